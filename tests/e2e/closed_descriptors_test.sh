#!/bin/bash
# A run started with standard input, output or error closed: the first
# file that it opens would take that number and the program's own lines
# with it. The card's state file, the settings file and the trace stay
# what they were, and the next run reads the card as before.
. "$(dirname "$0")/suite_helpers.sh" "$1"

# closed|program and words
cases=(
  "1|27brt40t /AUTO"
  "1|27brt40t /AUTO /DEBUG /WSS:530"
  "2|27brt40t /AUTO /SB:300"
  "1 2|27brt40t --set=Bass=3"
  "0|27brt40t --show"
  "1|cardsim show"
)
for row in "${cases[@]}"; do
  IFS='|' read -r closed words <<<"$row"
  label="$words, closed: $closed"
  rm -f 27brt40t.card dosmixer.cfg port.trace
  ./cardsim reset
  ./cardsim trace "$work/port.trace"
  ./27brt40t --set=WaveVolume=6 >/dev/null
  cp 27brt40t.card card.before
  cp dosmixer.cfg cfg.before
  # What stays open goes nowhere.
  close=""
  for fd in 0 1 2; do
    if [[ " $closed " == *" $fd "* ]]; then close+=" $fd>&-"
    elif [ "$fd" != 0 ]; then close+=" $fd>/dev/null"; fi
  done
  # shellcheck disable=SC2086  # the words are meant to split
  eval "./$words $close"
  head -c 8 27brt40t.card | grep -q '^27BRTSIM' ||
    fail "the card's magic is now $(head -c 8 27brt40t.card | od -c | head -1)"
  ./cardsim show >/dev/null || fail "the card cannot be read afterwards"
  grep -q $'^WaveVolume=6\r$' dosmixer.cfg || fail "the settings file changed"
  trace_line='^(in|out)[bw] [0-9a-f]{4} [0-9a-f]+$'
  grep -qvE "$trace_line" port.trace &&
    fail "the trace holds other lines: $(grep -vE "$trace_line" port.trace | head -2)"
done
finish "closed descriptors"
