#!/usr/bin/env bash
# Runs gameserver_load.mjs with the official JavaScript client of the conformance test, installed from its lock file:
# gameserver_load.sh BIN_DIR WORK_DIR [PLAYERS TEAMS SECONDS [--check]]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
client=$here/../tests/conformance/gameserver
bin=$(realpath "$1")
mkdir -p "$2"
work=$(realpath "$2")
shift 2

stamp="$work/node_modules/.installed-from"
lock_hash=$(sha256sum "$client/package-lock.json" | cut -d' ' -f1)
if [[ ! -f $stamp || $(cat "$stamp") != "$lock_hash" ]]; then
    cp "$client/package.json" "$client/package-lock.json" "$work/"
    (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    echo "$lock_hash" >"$stamp"
fi
GLIMMER_SERVICES="$bin/glimmerdrop-services" GLIMMER_NODE_MODULES="$work/node_modules" \
    exec node --experimental-websocket "$here/gameserver_load.mjs" "$@"
