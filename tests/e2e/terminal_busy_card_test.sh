#!/bin/bash
# A card that another program holds does not end the menu. S waits for the
# card as long as any run does, then still writes the file (it needs no
# card), says that the card is busy and goes on; the edit counts as saved.
# The exit does the same, and ends with status 1. The volume poll skips
# its readings meanwhile and follows the control once the card is free.
# (/AUTO under a held card: the card lock suite.)
. "$(dirname "$0")/terminal_helpers.sh" "$1"
holder=
at_exit 'kill $holder 2>/dev/null'

# The path behind it wraps onto the next row.
busy_line="27brt40t: the card is busy: another program holds"

# The holder is one process, so that killing it gives the lock back.
hold_card() {
  (
    exec 9<"$work/27brt40t.card"
    flock 9
    exec sleep 60
  ) &
  holder=$!
  for _ in $(seq 100); do
    flock -n "$work/27brt40t.card" true || return 0
    sleep 0.05
  done
  fail "the card was never held"
}

release_card() {
  kill "$holder"
  wait "$holder" 2>/dev/null
  holder=
}

# S while another program holds the card.
cardsim reset >/dev/null
write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "WaveVolume=4"
edit_wave
hold_card
keys s
wait_for "$busy_line"
wait_for "Press any key to return to the menu."
grep -q $'^WaveVolume=6\r$' "$work/dosmixer.cfg" || fail "S: the file was not saved"
check "S: the card untouched" "00" "$(cardsim get sb 4)"
keys Space
wait_for "Enter the index:"
screen | grep -qF "$busy_line" && fail "S: the message outlived the key"
release_card
# Saved: X asks nothing, and the exit's apply gives the card the edit.
keys x
expect_exit 0
screen | grep -q "Do you want" && fail "S: the edit did not count as saved"
check "X: the card has the edit" "cc" "$(cardsim get sb 4)"

# The exit while another program holds the card: the file is saved, the
# card is not set, and the status says so.
cardsim reset >/dev/null
write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "WaveVolume=4"
edit_wave
hold_card
keys x
wait_for "Do you want to save the modifications (Y/N) ?"
keys y
wait_for "$busy_line"
wait_for "Press any key to leave the menu."
keys Enter
expect_exit 1
grep -q $'^WaveVolume=6\r$' "$work/dosmixer.cfg" || fail "X: the file was not saved"
check "X: the card untouched" "00" "$(cardsim get sb 4)"
release_card

# The volume poll under a held card: the menu stays, the figure waits, and
# follows the control again once the card is free.
write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "AnalogVolumeFunc=1"
cardsim knob 2 >/dev/null
start_utility
wait_for_row 5 "                                   2"
hold_card
cardsim knob 6 >/dev/null
sleep 10
check "poll: the program still runs" "" "$(cat "$work/status" 2>/dev/null)"
check "poll: the figure waits" "                                   2" "$(row 5)"
release_card
wait_for_row 5 "                                   6"
keys x
expect_exit 0
finish
