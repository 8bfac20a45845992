#!/usr/bin/env bash
source "$(dirname "$0")/common.sh"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
game=("$bin/glimmerdrop" --user-dir "$work/user")
drive=("$bin/glimmerdrop-drive" --user-dir "$work/user")

[[ $("${game[@]}" --version) == "Glimmer Drop "[0-9]* ]] || fail "no version"
[[ $("${game[@]}" --help) == *--user-dir* ]] || fail "no help"

refuses --bogus "${game[@]}" --bogus
refuses 540x960 "${game[@]}" --size large
echo '{"links.terms": ' >"$work/cut.json"
refuses cut.json "${game[@]}" --settings "$work/cut.json"
refuses display "${game[@]}"
[[ ! -e $work/user ]] || fail "with no display, the game still made $(find "$work/user")"
mkdir "$work/bin" && cp "$bin/glimmerdrop" "$work/bin"
refuses asset "$work/bin/glimmerdrop" --user-dir "$work/user"

# The driver answers each line with one line, and the same folder is the same player.
answers=$(printf '%s\n' 'set "a key" text "two words"' start 'run 1' | "${drive[@]}")
[[ $answers == $'{"ok":true}\n{"ok":true}\n{"ok":true}' ]] || fail "the driver said $answers"
answers=$(printf '%s\n' 'get "a key"' dance 'get nothing' | "${drive[@]}") && fail "a failed command left exit code 0"
[[ $answers == '{"ok":true,"value":"two words"}'*'"ok":false'*'{"ok":true,"value":null}' ]] || fail "the driver said $answers"

coproc first { "${drive[@]}"; }
echo state >&"${first[1]}"
read -r _ <&"${first[0]}"
# Past the display, which an offscreen one stands for, the folder is refused.
SDL_VIDEODRIVER=offscreen refuses "$work/user" "${game[@]}"
echo quit >&"${first[1]}"

# The stand-ins alone keep their records in the folder they are given, never in the player's own, and keep off a
# folder that a game is using.
export XDG_DATA_HOME=$work/xdg/data XDG_CACHE_HOME=$work/xdg/cache XDG_STATE_HOME=$work/xdg/state
"$bin/glimmerdrop-services" --user-dir "$work/services" >"$work/published" 2>"$work/services.log" &
services=$!
eventually "the stand-ins' settings" grep -q '}' "$work/published"
kill "$services"
wait "$services" || true
compgen -G "$work/services/stand_in_*" >/dev/null || fail "no records in the folder given to the stand-ins"
[[ ! -e $work/xdg ]] || fail "the stand-ins wrote into the player's folders: $(find "$work/xdg")"
mkfifo "$work/commands"
"$bin/glimmerdrop-drive" --user-dir "$work/held" <"$work/commands" >"$work/answers" &
held=$!
exec {commands}>"$work/commands"
echo state >&"$commands"
eventually "the driver's answer" test -s "$work/answers"
refuses "$work/held" "$bin/glimmerdrop-services" --user-dir "$work/held"
exec {commands}>&-
wait "$held"

[[ $("$(dirname "$0")/../../scripts/test" --help) == Usage:* ]] || fail "scripts/test has no usage"
