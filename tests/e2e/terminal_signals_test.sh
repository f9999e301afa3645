#!/bin/bash
# A signal that ends the program at once still gives the terminal back: the
# normal screen, the settings as found, and the signal's own status; one
# that its caller ignores stays ignored. A card state file cut short under
# the menu is named in one line, status 2.
. "$(dirname "$0")/terminal_helpers.sh" "$1"

write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "WaveVolume=4"
27brt40t-cardsim reset >/dev/null
export LIMITS="ulimit -c 0;"

back_on_normal_screen() {  # back_on_normal_screen LABEL
  check "$1: normal screen" "0" "$(t display -p '#{alternate_on}')"
  screen | grep -q "Enter the index:" && fail "$1: the menu is left on screen"
}

# Each ends the program with 128 + its number.
for signal in BUS SEGV FPE ILL ABRT PIPE USR1 USR2 ALRM QUIT VTALRM XFSZ STKFLT \
  PWR RTMIN RTMIN+3 RTMAX; do
  edit_wave
  kill -s "$signal" "$(cat "$work/pid")"
  expect_exit "$((128 + $(kill -l "$signal")))"
  back_on_normal_screen "SIG$signal"
  check "SIG$signal: card untouched" "00" "$(27brt40t-cardsim get sb 4)"
done

# A signal that the program's caller ignores stays ignored: the bus
# error's handler and the terminal's handlers go in only where it was not.
LIMITS='ulimit -c 0; trap "" BUS USR1;' edit_wave
for signal in BUS USR1; do
  kill -s "$signal" "$(cat "$work/pid")"
  sleep 0.3
  kill -0 "$(cat "$work/pid")" 2>/dev/null || fail "ignored SIG$signal ended the menu"
done
kill -s TERM "$(cat "$work/pid")"
expect_exit 143
back_on_normal_screen "ignored signals, then SIGTERM"

# The hardware volume poll reads the card state while the menu waits. A
# state file cut to nothing faults at the next access; one cut within its
# page does not, and is seen at the next access all the same.
for size in 0 100; do
  write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "AnalogVolumeFunc=1"
  rm -f "$work/27brt40t.card"
  27brt40t-cardsim reset >/dev/null
  COLS=200 start_utility
  wait_for "Enter the index:"
  truncate -s "$size" "$work/27brt40t.card"
  expect_exit 2
  back_on_normal_screen "state file cut to $size bytes"
  wait_for "27brt40t: card state file $work/27brt40t.card was cut short while in use"
done
finish
