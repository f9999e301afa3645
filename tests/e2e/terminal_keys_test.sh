#!/bin/bash
# Keys in a real terminal: cursor and function keys, and Ctrl and Alt
# with them, arrive as the two DOS codes, unknown escape sequences as one
# lone 0; the live figure of the hardware volume control follows the
# control.
. "$(dirname "$0")/terminal_helpers.sh" "$1"

write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "DDDVolume=2"

# Up is 0 and 0x48 (H): two redraws, nothing else. Ctrl-Up is no known key:
# its final A must not open slot A. F7 is 0 and 0x41 (A): it opens slot A.
start_utility
wait_for "Enter the index:"
keys Up Down C-Up Home
keys 2
wait_for "Current Master Mute =0"
check "arrows and Ctrl-Up open nothing" " Current Master Mute =0" "$(row 19)"
keys Enter
wait_for_row 20 ""
keys F7
wait_for "Current 3D volume =2"
check "F7 as 0 and A: the 3D prompt" \
  " Please select the new volume [0 to 8] :" "$(row 20)"
literal 7
keys Enter
wait_for "A. Set the 3D Volume       = 7"
keys x n
expect_exit 0

# Modified function keys and Alt keys give 0 and the PC scan code: Alt-N is
# 0x31 (1, the master volume), Ctrl-F4 0x61 (a, the 3D volume), Shift-F5
# 0x58 (X, exit) and Alt-1 0x78 (x, exit).
for quit in S-F5 M-1; do
  start_utility
  wait_for "Enter the index:"
  keys M-n
  wait_for "Current master volume" || continue
  keys Enter
  wait_for_row 20 ""
  keys C-F4
  wait_for "Current 3D volume =2" || continue
  keys Enter
  wait_for_row 20 ""
  keys "$quit"
  expect_exit 0
done

# Ctrl-Left is 0 and 0x73 (s): it saves, as on the PC. Alt-, is 0 and 0x33
# (3): the WAVE prompt. Ctrl-Shift-Up is no key: a lone 0.
write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "WaveVolume=4"
start_utility
wait_for "Enter the index:"
keys C-S-Up M-,
wait_for "Current wave volume =4"
literal 6
keys Enter
wait_for "3. Set the WAVE Volume     = 6"
keys C-Left
for _ in $(seq 100); do
  grep -q $'^WaveVolume=6\r$' "$work/dosmixer.cfg" && break
  sleep 0.05
done
grep -q $'^WaveVolume=6\r$' "$work/dosmixer.cfg" || fail "Ctrl-Left did not save"
keys x
expect_exit 0

# The hardware volume control drives the master volume: key 1 does
# nothing, the figure in row 5, column 35 follows 27brt40t-cardsim knob, and
# turning it never leads to the save question.
write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "AnalogVolumeFunc=1"
27brt40t-cardsim knob 2 >/dev/null
start_utility
wait_for "Enter the index:"
wait_for_row 5 "                                   2"
for level in 7 0 5; do
  27brt40t-cardsim knob "$level" >/dev/null
  wait_for_row 5 "                                   $level"
done
keys 1
wait_for_row 6 "      1. Set the Master Volume   = 5"
screen | grep -q "Current master volume" && fail "key 1 opened the editor"
keys x
expect_exit 0
screen | grep -q "Do you want" && fail "the control's turns counted as edits"
finish
