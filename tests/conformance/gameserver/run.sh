#!/usr/bin/env bash
# Drives the game server stand-in with the official JavaScript client: run.sh BIN_DIR WORK_DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/client.sh"
use_client "$1" "$2"
exec node --experimental-websocket --test --test-reporter=tap "$here/conformance.test.mjs"
