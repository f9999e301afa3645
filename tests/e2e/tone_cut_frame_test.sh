#!/bin/bash
# A tone frame cut off by hand on codec register 1, then /AUTO: the frames
# the utility sends after it are all heard. The cut frame stops after its
# separator, in the value half, where the next frame's lead-in looks like
# value bits.
. "$(dirname "$0")/suite_helpers.sh" "$1"

./27brt40t-cardsim reset
./27brt40t-cardsim set tone 64 0x55
for v in 2 3 2 3 1 3 1 3 1 0 0 1 1 0 2 3 1 0 0 1 1 0 0 1 1 0 0 1 1 0 0 1 1 \
  0 2 3 1 0 0 1 1 1 3 1 3 1 3; do
  ./27brt40t-cardsim set codec 1 "$v"
done
./27brt40t /AUTO /WSS:530 >out.txt 2>&1 || {
  fail "/AUTO ended with status $?"
  cat out.txt
  finish
}
got=$(./27brt40t-cardsim get tone 64)
[[ $got == 00 ]] || fail "tone register 64 is $got after /AUTO, not 00"
finish "tone frames after a cut one"
