#!/bin/bash
# Error lines show the bytes of a name from outside that a terminal would
# act on escaped: an argument's, a settings file's name, a trace name from a
# corrupted card file. Each gives one line, with \x1b where the escape was.
. "$(dirname "$0")/suite_helpers.sh" "$1"
esc=$'\e'

# how|the program and its words
cases=(
  "a host option|27brt40t --ports=${esc}[2J"
  "a setting's word|27brt40t --set=VidName=a${esc}[2J"
  "a settings file's name|27brt40t --config=${esc}[2J/x.cfg /AUTO"
  "a trace name in the card|27brt40t /AUTO"
  "a cardsim word|cardsim get ${esc}[2J 1"
)
for row in "${cases[@]}"; do
  IFS='|' read -r label words <<<"$row"
  rm -f 27brt40t.card dosmixer.cfg
  ./cardsim reset
  if [[ $label == "a trace name in the card" ]]; then
    # The trace field as a damaged file may hold it: a FIFO's name with an
    # escape in it, which the run cannot write.
    mkfifo "$work/t${esc}[2J"
    ./cardsim trace "$work/t${esc}[2J"
  fi
  # shellcheck disable=SC2086  # the words are meant to split
  ./$words </dev/null >out.txt 2>&1
  grep -q "$esc" out.txt && fail "an escape byte reached the output: $(od -c out.txt | head -3)"
  grep -qF '\x1b[2J' out.txt || fail "no escaped byte: $(cat out.txt)"
  [ "$(grep -c 'x1b' out.txt)" = 1 ] || fail "not one line: $(cat out.txt)"
  rm -f "$work/t${esc}[2J"
done
finish "escaped lines"
