#!/bin/bash
# A card that another program holds does not end the menu. S waits for the
# card as long as any run does, then writes neither the file nor the card:
# it says that the card is busy, and the edit stays unsaved for another S.
# Y at the exit does the same and goes back to the menu. The volume poll
# skips its readings meanwhile and follows the control once the card is
# free. (/AUTO under a held card: the card lock suite.)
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

# S while another program holds the card: nothing written; S once the card
# is free saves the edit.
cardsim reset >/dev/null
write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "WaveVolume=4"
edit_wave
hold_card
keys s
wait_for "$busy_line"
wait_for "Press any key to return to the menu."
grep -q $'^WaveVolume=4\r$' "$work/dosmixer.cfg" || fail "S: the file was written"
check "S: the card untouched" "00" "$(cardsim get sb 4)"
keys Space
wait_for "Enter the index:"
screen | grep -qF "$busy_line" && fail "S: the message outlived the key"
release_card
keys s
wait_for "Enter the index:"
for _ in $(seq 100); do
  grep -q $'^WaveVolume=6\r$' "$work/dosmixer.cfg" && break
  sleep 0.05
done
grep -q $'^WaveVolume=6\r$' "$work/dosmixer.cfg" || fail "S again: the file was not saved"
# Saved: X asks nothing, and the exit's apply gives the card the edit.
keys x
expect_exit 0
screen | grep -q "Do you want" && fail "S: the edit did not count as saved"
check "X: the card has the edit" "cc" "$(cardsim get sb 4)"

# Y at the exit while another program holds the card: nothing written, and
# the menu stays with the edit; Y once the card is free saves and leaves.
cardsim reset >/dev/null
write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "WaveVolume=4"
edit_wave
hold_card
keys x
wait_for "Do you want to save the modifications (Y/N) ?"
keys y
wait_for "$busy_line"
wait_for "Press any key to return to the menu."
keys Enter
wait_for "Enter the index:"
grep -q $'^WaveVolume=4\r$' "$work/dosmixer.cfg" || fail "X: the file was written"
check "X: the card untouched" "00" "$(cardsim get sb 4)"
release_card
keys x
wait_for "Do you want to save the modifications (Y/N) ?"
keys y
expect_exit 0
grep -q $'^WaveVolume=6\r$' "$work/dosmixer.cfg" || fail "X again: the file was not saved"
check "X again: the card has the edit" "cc" "$(cardsim get sb 4)"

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

# A card file removed and made anew under the menu is seen when the lock
# is next taken: one line, and the new card gets the settings.
cardsim reset >/dev/null
write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "WaveVolume=4"
edit_wave
rm "$work/27brt40t.card"
cardsim reset >/dev/null
keys s
wait_for "27brt40t: card state file $work/27brt40t.card was removed or made"
wait_for "Press any key to return to the menu."
check "made anew: the new card has the edit" "cc" "$(cardsim get sb 4)"
keys Space x
expect_exit 0
finish
