#!/usr/bin/env bash
# verify must notice a level that can't be won, and calibrate --failing must mend that one alone.
set -euo pipefail
levels=$1/glimmerdrop-levels
folder=$(mktemp -d)
trap 'rm -r "$folder"' EXIT
cp "$1"/../share/glimmerdrop/assets/levels/* "$folder"
sed -i -E 's/^(62 [0-9]+) [0-9]+/\1 1/' "$folder/calibration.txt"

"$levels" --folder "$folder" show 62 | grep -x 'LIMIT 0/1'
if "$levels" --folder "$folder" verify 61 62 >"$folder/out"; then exit 1; fi
grep 'level 62: its recorded seed loses' "$folder/out"
"$levels" --folder "$folder" calibrate 61 62 --failing | grep -x '1 calibrated'
"$levels" --folder "$folder" verify 61 62
