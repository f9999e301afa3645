#!/bin/bash
# What S prints stays on the menu's screen, under the menu, with one line
# under it, until a key; then the menu is drawn again. A save that failed
# keeps the edit unsaved: X asks, and the status is 1. The exit's own
# messages wait for a key too, and stand on the normal screen afterwards.
. "$(dirname "$0")/terminal_helpers.sh" "$1"

return_line="Press any key to return to the menu."
leave_line="Press any key to leave the menu."

# The row that reads exactly the text, or nothing.
row_of() { screen | grep -n -x -F -- "$1" | head -1 | cut -d: -f1; }

# Each case: its label, the file's lines, the arguments, what S prints, and
# whether the save fails. WAVE goes from 4 to 6, then S.
cases=(
  "read-only file|SSAddr=530|read-only||Error, Can't open configuration file \"$work/dosmixer.cfg\" for writing!|fails"
  "missing folder|SSAddr=530||--config=$work/none/dosmixer.cfg /WSS:530|Error, Can't open configuration file \"$work/none/dosmixer.cfg\" for writing!|fails"
  "read-back error|SSAddr=530 SBAddr=240|||Error, SB hardware may not exist at I/O port 240|"
  "/DEBUG after S|SSAddr=530||/DEBUG|SB wave mixer reg=cc|"
)
for row in "${cases[@]}"; do
  IFS='|' read -r label addresses spoil args message failing <<<"$row"
  write_config "[Addr]" $addresses "[SoundBlaster]" "WaveVolume=4"
  [ "$spoil" = read-only ] && chmod a-w "$work/dosmixer.cfg"
  cp "$work/dosmixer.cfg" "$work/before.cfg"
  edit_wave $args
  keys s
  wait_for "$return_line" || continue
  # The output runs from under the prompt row (or scrolls it away) to the
  # line; a message longer than a row wraps, as the PC's console wraps it.
  line=$(row_of "$return_line")
  output=$(screen | sed -n "1,$((line - 1))p" | tail -4 | tr -d '\n')
  [[ "$output" == *"$message"* ]] ||
    fail "$label: [$message] is not right above the line"
  check "$label: cursor" "$((${#return_line} - 1)),$((line - 1))" \
    "$(t display -p '#{cursor_x},#{cursor_y}')"
  [[ "$(screen_colours)" == *$'\e[93m'"$return_line"* ]] ||
    fail "$label: the line is not yellow"
  # Ctrl-Left is one key of two codes, 0 and s: taken whole, it saves
  # nothing more.
  keys C-Left
  wait_for_row 19 "      Enter the index:"
  screen | grep -qF "$message" && fail "$label: the message outlived the key"
  keys x
  if [ -n "$failing" ]; then
    wait_for "Do you want to save the modifications (Y/N) ?"
    keys n
    expect_exit 1
    cmp -s "$work/before.cfg" "$work/dosmixer.cfg" || fail "$label: file changed"
    chmod u+w "$work/dosmixer.cfg"
  else
    wait_for "$leave_line"
    keys Enter
    expect_exit 0
    wait_for "$message"
    screen | grep -qF "$leave_line" && fail "$label: the line went along"
  fi
done

# Nothing printed but the apply's empty line: the menu is drawn again at
# once, and the next key acts.
write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "WaveVolume=4"
start_utility
wait_for "Enter the index:"
keys s 3
wait_for "Current wave volume =4"
keys Enter x
expect_exit 0

# A save that failed, then one that went through: status 0.
chmod a-w "$work/dosmixer.cfg"
edit_wave
keys s
wait_for "$return_line"
chmod u+w "$work/dosmixer.cfg"
keys Space s x
expect_exit 0
grep -q $'^WaveVolume=6\r$' "$work/dosmixer.cfg" || fail "the second save"
finish
