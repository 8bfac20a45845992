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
refuses "$work/user" "${game[@]}"
echo quit >&"${first[1]}"
