# Sourced by the conformance test and the load test: use_client BIN_DIR WORK_DIR installs the official JavaScript
# client into WORK_DIR from its lock file alone, and again only when that changes, then exports the stand-ins' program
# and the client's modules for node.
use_client() {
    local lock_dir bin work stamp lock_hash
    lock_dir=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
    bin=$(realpath "$1")
    mkdir -p "$2"
    work=$(realpath "$2")
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        echo "Node.js and npm are missing: run scripts/install-packages --tests" >&2
        exit 1
    fi
    stamp="$work/node_modules/.installed-from"
    lock_hash=$(sha256sum "$lock_dir/package-lock.json" | cut -d' ' -f1)
    # The conformance and load tests share WORK_DIR and may start together: one installs, the other waits for it.
    local lock_fd
    exec {lock_fd}>"$work/.install-lock"
    flock "$lock_fd"
    if [[ ! -f $stamp || $(cat "$stamp") != "$lock_hash" ]]; then
        cp "$lock_dir/package.json" "$lock_dir/package-lock.json" "$work/"
        (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
        echo "$lock_hash" >"$stamp"
    fi
    exec {lock_fd}>&-
    export GLIMMER_SERVICES="$bin/glimmerdrop-services" GLIMMER_NODE_MODULES="$work/node_modules"
}
