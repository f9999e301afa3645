#!/bin/bash
# One whole file per run: /AUTO runs again and again beside a menu that
# saves two settings in turn (Master and Bass 2/2, then 6/6). Each run
# writes the card from one saved file or the other, never Master from one
# and the Bass frame from the other; --show, run beside them, prints one
# file or the other, whole. TORN_LOAD_RUNS sets the number of runs.
. "$(dirname "$0")/terminal_helpers.sh" "$1"
needs tmux
cd "$work" || exit 1
trials=${TORN_LOAD_RUNS:-200}
feeder=
at_exit 'kill $feeder 2>/dev/null'

# The card's writes in a trace, the reads left out: a read gives what the
# card held before, which the other file may have left.
writes() { grep -v '^in' "$1"; }

# What the menu saves after the two edits and S.
save_in_menu() {  # save_in_menu LEVEL
  keys 1 "$1" Enter B "$1" Enter s
}

# The menu shows the new level before S has saved it: the file tells.
wait_for_save() {  # wait_for_save LEVEL
  local tries
  for ((tries = 0; tries < 200; tries++)); do
    grep -q "^Bass=$1"$'\r'"\$" dosmixer.cfg && return 0
    sleep 0.05
  done
  fail "no save of Bass=$1 landed"
}

write_config "[Addr]" "SSAddr=530" "[QB27BRT40]" "xcToneCircuit=1"
start_utility
wait_for "B. Set the Bass Volume     = 4"
save_in_menu 2
wait_for "B. Set the Bass Volume     = 2"
wait_for_save 2
cp dosmixer.cfg low.cfg
save_in_menu 6
wait_for "B. Set the Bass Volume     = 6"
wait_for_save 6
cp dosmixer.cfg high.cfg
cmp -s low.cfg high.cfg && fail "the two saved files are the same"

# Each file's writes, after the other file was applied.
for pair in low:high high:low; do
  ./27brt40t --config="$work/${pair#*:}.cfg" /AUTO >/dev/null
  ./27brt40t --config="$work/${pair%:*}.cfg" --trace="$work/${pair%:*}.trace" \
    /AUTO >/dev/null
  writes "${pair%:*}.trace" >"${pair%:*}.writes"
  ./27brt40t --config="$work/${pair%:*}.cfg" --show >"${pair%:*}.show"
done

(while :; do
  save_in_menu 2
  save_in_menu 6
  sleep 0.02
done) &
feeder=$!
mkdir traces shows
for run in $(seq "$trials"); do
  ./27brt40t --trace="$work/traces/$run" /AUTO >/dev/null
  ./27brt40t --show >"shows/$run"
done
kill "$feeder"
wait "$feeder" 2>/dev/null

seen_low=0 seen_high=0 torn=0 torn_shows=0
for run in $(seq "$trials"); do
  writes "traces/$run" >run.writes
  if cmp -s run.writes low.writes; then
    seen_low=1
  elif cmp -s run.writes high.writes; then
    seen_high=1
  else
    torn=$((torn + 1))
  fi
  cmp -s "shows/$run" low.show || cmp -s "shows/$run" high.show ||
    torn_shows=$((torn_shows + 1))
done
((torn == 0)) || fail "$torn of $trials runs wrote the card from neither file"
((torn_shows == 0)) || fail "$torn_shows of $trials --show runs printed neither file"
((seen_low && seen_high)) || fail "the runs never saw both files: no save landed"
finish
