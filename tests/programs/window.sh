#!/usr/bin/env bash
# The real window, on a display of its own: the mouse, the keyboard, the wheel, a resize and the close button.
source "$(dirname "$0")/common.sh"
export SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null LC_ALL=C.UTF-8
x11="$(dirname "$0")/x11.py"
shots=${GLIMMER_WINDOW_SHOTS:-$work/shots}
mkdir -p "$shots"

Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$work/display" 2>/dev/null &
eventually "the display" test -s "$work/display"
export DISPLAY=:$(<"$work/display")

# The driver learns where the buttons lie at this size, and leaves a player who has seen the tutorials, so that
# Escape in a level asks to quit at once.
centre() {
    python3 -c '
import json, sys
name = sys.argv[1]
for line in sys.stdin:
    for button in json.loads(line).get("buttons", []):
        if button["name"] == name:
            x, y, w, h = button["rect"]
            print(x + w // 2, y + h // 2)
            sys.exit()
sys.exit("no button " + name)' "$1" <"$work/scout"
}
printf '%s\n' start 'until button Play' ui 'tap Play' 'until scene game' 'until ready' 'key Escape' 'until button Quit' 'run 1' \
    ui 'tap Quit' 'until scene Map' 'until ready' quit |
    "$bin/glimmerdrop-drive" --user-dir "$work/user" --size 450x800 --skip-tutorials >"$work/scout" ||
    fail "the driver: $(grep -v '"ok":true' "$work/scout")"
read -r play_x play_y < <(centre Play)
read -r quit_x quit_y < <(centre Quit)

"$bin/glimmerdrop" --user-dir "$work/user" --size 360x640 --verbose 2>"$work/log" &
game=$!
eventually "the menu" grep -q "Scene: menu" "$work/log"
window=$(xdotool search --name "Glimmer Drop")
xdotool windowsize --sync "$window" 450 800

logged() { grep -qF "$1" "$work/log"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
picture() { python3 "$x11" picture "$window" "$shots/$1.png"; }

click_until() {
    click "$1" "$2"
    logged "$3"
}
eventually "Play to answer the mouse" click_until "$play_x" "$play_y" "Scene: game"

# A wide window: the level fills it, with no undrawn band at the side.
xdotool windowsize --sync "$window" 800 500
drawn_wide() {
    picture wide
    (($(python3 "$x11" colours "$shots/wide.png") > 100))
}
eventually "the level to fill the wide window" drawn_wide
xdotool windowsize --sync "$window" 450 800

eventually "the level to start" logged "SetCurrentGameState : Playing"
xdotool key --window "$window" Escape
eventually "Escape to ask before leaving the level" logged "Quit added to popup stack"
eventually "Quit to lead to the map" click_until "$quit_x" "$quit_y" "Scene: Map"

# The map opens on the level's popup; Escape closes it. Then it waits, still, until the wheel scrolls it.
eventually "the level's popup on the map" logged "MenuPlay added to popup stack"
xdotool key --window "$window" Escape
share() { python3 "$x11" changed "$shots/$1.png" "$shots/$2.png"; }
still() {
    picture before
    sleep 0.5
    picture still
    (($(share before still) < 10))
}
eventually "the map to stand still" still
xdotool mousemove --window "$window" 225 400
for _ in $(seq 8); do xdotool click 4; done
scrolled() {
    picture scrolled
    (($(share still scrolled) > 50))
}
eventually "the wheel to scroll the map" scrolled

python3 "$x11" close "$window"
code=0
wait $game || code=$?
((code == 0)) || fail "the game ended with code $code on the close button: $(tail "$work/log")"
! grep "Fault in" "$work/log" || fail "a fault was counted"

# A window that another program destroys ends the game as the close button does, with what it keeps at quit kept.
"$bin/glimmerdrop" --user-dir "$work/user" --size 360x640 --verbose 2>"$work/log" &
game=$!
eventually "the menu again" grep -q "Scene: menu" "$work/log"
window=$(xdotool search --name "Glimmer Drop")
before=$(date +%s)
xdotool windowclose "$window"
code=0
wait $game || code=$?
((code == 0)) || fail "the game ended with code $code on a destroyed window: $(tail -n 3 "$work/log")"
! grep -F "X Error" "$work/log" || fail "Xlib's error ended the game"
exited=$(printf '%s\n' 'get ExitDateTime' | "$bin/glimmerdrop-drive" --user-dir "$work/user")
[[ $exited =~ \"value\":\"([0-9]+)\" ]] && ((BASH_REMATCH[1] >= before)) || fail "the time of quitting was not kept: $exited"
