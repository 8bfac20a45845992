#!/usr/bin/env bash
# Drives the game server stand-in with the official JavaScript client: run.sh BIN_DIR WORK_DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
bin=$(realpath "$1")
mkdir -p "$2"
work=$(realpath "$2")

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    echo "Node.js and npm are missing: run scripts/install-packages --tests" >&2
    exit 1
fi

# Installed from the lock file alone, and again only when it changes.
mkdir -p "$work"
stamp="$work/node_modules/.installed-from"
lock_hash=$(sha256sum "$here/package-lock.json" | cut -d' ' -f1)
if [[ ! -f $stamp || $(cat "$stamp") != "$lock_hash" ]]; then
    cp "$here/package.json" "$here/package-lock.json" "$work/"
    (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    echo "$lock_hash" >"$stamp"
fi

GLIMMER_SERVICES="$bin/glimmerdrop-services" GLIMMER_NODE_MODULES="$work/node_modules" \
    exec node --experimental-websocket --test --test-reporter=tap "$here/conformance.test.mjs"
