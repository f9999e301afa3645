#!/bin/bash
# Saving and leaving in a real terminal: the file and the card's registers
# after S, after X answered N or Y, and S then X without a question.
. "$(dirname "$0")/terminal_helpers.sh" "$1"

write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "WaveVolume=4" \
  "Mpu401Volume=2"

# Mixer register 0x04 holds the WAVE level, codec register 16 the MPU401's.
registers() { echo "$(27brt40t-cardsim get sb 4) $(27brt40t-cardsim get codec 16)"; }

# The state that the loaded file gives the card, and the file in the
# writer's own layout: S without an edit.
start_utility
wait_for "Enter the index:"
keys s
wait_for "Enter the index:"
keys x
expect_exit 0
cp "$work/dosmixer.cfg" "$work/as_loaded.cfg"
loaded=$(registers)
echo "registers as loaded: $loaded"
sed $'s/^WaveVolume=4\r$/WaveVolume=6\r/; s/^Mpu401Volume=2\r$/Mpu401Volume=5\r/' \
  "$work/as_loaded.cfg" >"$work/edited.cfg"
cmp -s "$work/as_loaded.cfg" "$work/edited.cfg" && fail "no line to edit"

edit_wave_and_mpu() {
  edit_wave
  keys 8
  wait_for "Current mpu401 volume =2"
  literal 5
  keys Enter
  wait_for "8. Set the MPU401 Volume   = 5"
}

# An edit followed by S: the file byte for byte, the card's registers.
27brt40t-cardsim reset >/dev/null
edit_wave_and_mpu
check "card untouched before S" "00 0000" "$(registers)"
keys s
wait_for "Enter the index:"
for _ in $(seq 200); do
  [ "$(27brt40t-cardsim get sb 4)" = cc ] && break
  sleep 0.05
done
check "file after S" "$(od -c "$work/edited.cfg")" "$(od -c "$work/dosmixer.cfg")"
saved=$(registers)
echo "registers after the edit: $saved"
check "WAVE level 6 at balance 8" "cc" "${saved% *}"
[ "$saved" = "$loaded" ] && fail "S applied nothing new"
# S then X: no question, the saved settings applied once more.
27brt40t-cardsim reset >/dev/null
keys x
expect_exit 0
screen | grep -q "Do you want" && fail "S then X asked the question"
check "card after S then X" "$saved" "$(registers)"

# X after an edit, answered N: the card gets the snapshot, the file stays.
cp "$work/as_loaded.cfg" "$work/dosmixer.cfg"
27brt40t-cardsim reset >/dev/null
edit_wave_and_mpu
keys x
wait_for_row 19 "      Do you want to save the modifications (Y/N) ?"
keys Enter Escape q
literal "3"
wait_for_row 19 "      Do you want to save the modifications (Y/N) ?"
keys n
expect_exit 0
check "card after N" "$loaded" "$(registers)"
cmp -s "$work/as_loaded.cfg" "$work/dosmixer.cfg" || fail "N changed the file"

# X after an edit, answered Y: the file is written, the card gets the edit.
27brt40t-cardsim reset >/dev/null
edit_wave_and_mpu
keys x
wait_for "Do you want to save the modifications (Y/N) ?"
keys Y
expect_exit 0
check "card after Y" "$saved" "$(registers)"
check "file after Y" "$(od -c "$work/edited.cfg")" "$(od -c "$work/dosmixer.cfg")"
finish
