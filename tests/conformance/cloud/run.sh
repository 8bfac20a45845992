#!/usr/bin/env bash
# Installs the vendor's Node client from the lock file into a folder of its own, then drives the stand-in with it.
# Usage: run.sh BIN_FOLDER
set -euo pipefail
here=$(dirname "$(realpath "$0")")
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

command -v npm >/dev/null || { echo "npm is missing: run scripts/install-packages --tests" >&2; exit 1; }
cp "$here/package.json" "$here/package-lock.json" "$here/conformance.test.js" "$work"
cd "$work"
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
GLIMMER_SERVICES="$bin/glimmerdrop-services" TMPDIR="$work" node --test
