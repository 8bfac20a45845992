#!/usr/bin/env bash
# Runs gameserver_load.mjs with the official JavaScript client of the conformance test:
# gameserver_load.sh BIN_DIR WORK_DIR [PLAYERS TEAMS SECONDS [--check]]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../tests/conformance/gameserver/client.sh"
use_client "$1" "$2"
shift 2
exec node --experimental-websocket "$here/gameserver_load.mjs" "$@"
