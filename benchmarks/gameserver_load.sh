#!/usr/bin/env bash
# Runs gameserver_load.mjs with the official JavaScript client of the conformance test.
set -euo pipefail
usage="Usage: gameserver_load.sh BIN_DIR WORK_DIR [PLAYERS TEAMS SECONDS [BOARD_ROWS]] [--check]"
case ${1-} in
    -h | --help) echo "$usage" && exit 0 ;;
esac
if (($# < 2)); then
    echo "$usage" >&2
    exit 2
fi
here=$(dirname "$(realpath "$0")")
source "$here/../tests/conformance/gameserver/client.sh"
use_client "$1" "$2"
shift 2
exec node --experimental-websocket "$here/gameserver_load.mjs" "$@"
