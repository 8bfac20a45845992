#!/usr/bin/env bash
# The real window, on a display of its own, with a real mouse.
source "$(dirname "$0")/common.sh"
export SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null LC_ALL=C.UTF-8

Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$work/display" 2>/dev/null &
eventually "the display" test -s "$work/display"
export DISPLAY=:$(<"$work/display")

# The driver knows where the button lies at this size.
read -r x y < <(printf '%s\n' start 'until button Play' 'run 2' ui |
    "$bin/glimmerdrop-drive" --user-dir "$work/scout" --size 450x800 | tail -n 1 | python3 -c '
import json, sys
x, y, w, h = next(b["rect"] for b in json.load(sys.stdin)["buttons"] if b["name"] == "Play")
print(x + w // 2, y + h // 2)')

"$bin/glimmerdrop" --user-dir "$work/user" --size 360x640 --verbose 2>"$work/log" &
game=$!
eventually "the menu" grep -q "Scene: menu" "$work/log"
window=$(xdotool search --name "Glimmer Drop")
xdotool windowsize --sync "$window" 450 800

click_leaves_menu() {
    xdotool mousemove --window "$window" "$x" "$y" click 1
    grep -qE 'Scene: (Map|game)' "$work/log"
}
eventually "Play to answer the mouse" click_leaves_menu

kill -TERM $game
wait $game || fail "the game ended with code $?: $(tail "$work/log")"
! grep "Fault in" "$work/log" || fail "a fault was counted"
