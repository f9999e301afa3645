#!/bin/bash
# Every way out gives the terminal back as it was: Ctrl-C in the menu and
# in a line, SIGTERM, SIGHUP. None of them applies or saves anything. Without
# a terminal the menu refuses with one line.
. "$(dirname "$0")/terminal_helpers.sh" "$1"

write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "WaveVolume=4"
cp "$work/dosmixer.cfg" "$work/original.cfg"

nothing_applied_or_saved() {  # nothing_applied_or_saved LABEL
  check "$1: card untouched" "00" "$(27brt40t-cardsim get sb 4)"
  cmp -s "$work/original.cfg" "$work/dosmixer.cfg" || fail "$1: file changed"
}

27brt40t-cardsim reset >/dev/null
edit_wave
keys C-c
expect_exit 130
nothing_applied_or_saved "Ctrl-C in the menu"

edit_wave
keys 3
wait_for "Current wave volume =6"
literal 12
keys C-c
expect_exit 130
nothing_applied_or_saved "Ctrl-C in a line"

for signal in TERM:143 HUP:129; do
  edit_wave
  kill -s "${signal%:*}" "$(cat "$work/pid")"
  expect_exit "${signal#*:}"
  nothing_applied_or_saved "SIG${signal%:*}"
done

# An error while the menu is up: a card state that can no longer be used
# (cut short under the menu) ends the program with its message, on a
# terminal given back as it was.
start_utility
wait_for "Enter the index:"
truncate -s 100 "$work/27brt40t.card"
keys s
wait_for_file status
[ "$(cat "$work/status")" -ne 0 ] || fail "error: status 0"
check "error: terminal settings restored" "$(cat "$work/stty.before")" \
  "$(cat "$work/stty.after")"
wait_for "27brt40t:"
rm -f "$work/27brt40t.card"
27brt40t-cardsim reset >/dev/null
cp "$work/original.cfg" "$work/dosmixer.cfg"  # S saved before it applied

# No terminal: one line on standard error and a non-zero status, before
# anything is drawn; /HELP needs none.
output=$(cd "$work" && ./27brt40t </dev/null 2>"$work/err")
status=$?
[ "$status" -ne 0 ] || fail "no terminal: status 0"
check "no terminal: nothing on standard output" "" "$output"
check "no terminal: one line" "1" "$(wc -l <"$work/err")"
nothing_applied_or_saved "no terminal"
(cd "$work" && ./27brt40t /HELP </dev/null >"$work/help") ||
  fail "/HELP without a terminal failed"
grep -q "Available options" "$work/help" || fail "/HELP printed no help"
finish
