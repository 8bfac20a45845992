#!/usr/bin/env bash
# The installed game runs from anywhere, and the desktop finds its entry and icon.
source "$(dirname "$0")/common.sh"
build=$(realpath "$2")
bin=$(realpath "$bin")
prefix="$work/prefix"
export SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null LC_ALL=C.UTF-8

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "the install"
entry="$prefix/share/applications/glimmerdrop.desktop"
desktop-file-validate "$entry" || fail "the desktop entry"
grep -qx 'Exec=glimmerdrop' "$entry" && grep -qx 'Icon=glimmerdrop' "$entry" || fail "what the entry names"
icon="$prefix/share/icons/hicolor/scalable/apps/glimmerdrop.svg"
grep -q '<svg' "$icon" || fail "the icon"
[[ -d $prefix/share/glimmerdrop/assets && ! -L $prefix/share/glimmerdrop/assets ]] || fail "the assets are not copied"
# The clips' decoder is a program that the game starts from beside its bin folder; the game itself links no video
# library.
decoder="$prefix/lib/glimmerdrop/glimmerdrop-video"
# ldd's lists are read whole: under pipefail, a grep -q that stops at its match breaks ldd's pipe and fails the check.
[[ -x $decoder ]] || fail "the clips' decoder"
decoderNeeds=$(ldd "$decoder") && gameNeeds=$(ldd "$prefix/bin/glimmerdrop") || fail "ldd"
[[ $decoderNeeds == *libavcodec* ]] || fail "the clips' decoder"
[[ $decoderNeeds != *'not found'* ]] || fail "what the clips' decoder needs: $(grep 'not found' <<<"$decoderNeeds")"
[[ $gameNeeds != *libavcodec* ]] || fail "the game links the video libraries"

# From a folder of its own, so that nothing is found by a path relative to the tree.
mkdir "$work/elsewhere" && cd "$work/elsewhere"
Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$work/display" 2>/dev/null &
eventually "the display" test -s "$work/display"
export DISPLAY=:$(<"$work/display")

PATH="$prefix/bin:$PATH" glimmerdrop --user-dir "$work/user" --size 450x800 --verbose 2>"$work/log" &
game=$!
eventually "the menu" grep -q "Scene: menu" "$work/log"
window=$(xdotool search --name "Glimmer Drop")

# A new player's Play leads into the first level.
click_starts_level() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    grep -q 'Scene: game' "$work/log"
}
read -r x y < <(printf '%s\n' start 'until button Play' 'run 2' ui |
    "$bin/glimmerdrop-drive" --user-dir "$work/scout" --size 450x800 | tail -n 1 | python3 -c '
import json, sys
x, y, w, h = next(b["rect"] for b in json.load(sys.stdin)["buttons"] if b["name"] == "Play")
print(x + w // 2, y + h // 2)')
eventually "a level" click_starts_level "$x" "$y"

kill -TERM $game
wait $game || fail "the game ended with code $?: $(tail "$work/log")"
! grep "Fault in" "$work/log" || fail "a fault was counted"
