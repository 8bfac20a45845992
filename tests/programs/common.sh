# Sourced by the tests that run the real programs. Their one argument is the folder of those programs.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# eventually WHAT COMMAND...: two minutes at the most, however long each try takes.
eventually() {
    local deadline=$((SECONDS + 120))
    while ((SECONDS < deadline)); do
        "${@:2}" &>/dev/null && return
        sleep 0.1
    done
    fail "waited in vain for $1"
}

# refuses CAUSE COMMAND...: a failing exit, and one line that names the cause.
refuses() {
    "${@:2}" >/dev/null 2>"$work/said" </dev/null && fail "${*:2} succeeded"
    [[ $(wc -l <"$work/said") == 1 ]] && grep -qiF -- "$1" "$work/said" || fail "${*:2} said: $(cat "$work/said")"
}
