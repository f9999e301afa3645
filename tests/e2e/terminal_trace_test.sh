#!/bin/bash
# The port trace while the menu polls the volume control: a trace file that
# is removed is made again by its name, for the card's own trace and for
# --trace, and a trace that 27brt40t-cardsim turns off and on again goes on.
. "$(dirname "$0")/terminal_helpers.sh" "$1"

write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "AnalogVolumeFunc=1"

wait_for_lines() {  # wait_for_lines FILE: up to 10 s for a traced line
  for _ in $(seq 200); do
    grep -qE '^(inb|inw|outb|outw) ' "$work/$1" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "$1 has no trace lines"
}

27brt40t-cardsim reset
27brt40t-cardsim trace card.trace
start_utility --trace=option.trace
wait_for "Enter the index:"
wait_for_lines card.trace
wait_for_lines option.trace
for name in card.trace option.trace; do
  rm "$work/$name"
  [[ $name == card.trace ]] && 27brt40t-cardsim trace card.trace
  wait_for_lines "$name"
done
# Off, and the same name again, while the menu goes on polling.
27brt40t-cardsim trace off
rm "$work/card.trace"
27brt40t-cardsim trace card.trace
wait_for_lines card.trace
keys x
expect_exit 0
finish
