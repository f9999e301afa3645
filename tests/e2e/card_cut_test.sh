#!/bin/bash
# The simulated card's state file cut, removed or replaced while a run
# holds the card: what the run wrote is lost, and it ends with one line
# that says so and status 2, never with a bus error. strace holds the run
# for a moment once it has given up its capabilities, which comes after
# the card's lock is taken and checked, the settings loaded and the blocks
# claimed, and right before the first port access: the file changes while
# the lock is held, and the run goes on without a look at the file at each
# access.
. "$(dirname "$0")/suite_helpers.sh" "$1"
needs strace
strace -o /dev/null true 2>/dev/null || skip "strace cannot trace here"

card=$work/27brt40t.card
printf '%s\r\n' "[Addr]" "SSAddr=530" "[QB27BRT40]" "xcToneCircuit=1" \
  >dosmixer.cfg

# Runs the way with a pause before its first port access; once strace
# says that the run is there, does what the row says to the card's file.
run_and() {
  local change=$1
  shift
  rm -f "$card" strace.log
  ./27brt40t-cardsim reset
  # A sanitized build's leak check cannot run under ptrace.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    strace -o strace.log -e trace=capset \
    -e inject=capset:delay_exit=500000:when=1 \
    ./27brt40t --ports=sim "$@" >out.txt 2>&1 &
  local run=$! waited
  for ((waited = 0; waited < 200; waited++)); do
    grep -q '^capset(' strace.log 2>/dev/null && break
    sleep 0.02
  done
  eval "$change"
  wait "$run"
  status=$?
}

# way, what happens to the file, the line's end
while IFS='|' read -r way change said; do
  label="$way, $change"
  run_and "$change" $way
  # Beside the empty line that /AUTO always prints, one line.
  [[ $status == 2 && $(grep -v '^$' out.txt) == \
    "27brt40t: card state file $card was $said while in use" ]] ||
    fail "status $status, output $(head -c 300 out.txt)"
done <<'ROWS'
/AUTO|truncate -s 100 "$card"|cut short
/AUTO|truncate -s 0 "$card"|cut short
/AUTO|cp "$card" new.card && mv new.card "$card"|replaced
/AUTO|rm "$card"|removed
--set=WaveVolume=7|truncate -s 1000 "$card"|cut short
--set=WaveVolume=7|cp "$card" new.card && mv new.card "$card"|replaced
ROWS

# Nothing that the run reads after a cut is used: the run stops at the
# first access after it, before the trace takes it.
label="trace after a cut"
run_and 'truncate -s 100 "$card"' /AUTO --trace=t.trace
[[ $status == 2 && -e t.trace && ! -s t.trace ]] ||
  fail "status $status, trace $(head -3 t.trace 2>&1)"

# The same pause with nothing done to the file: the run is whole.
label="file left alone"
run_and ":" /AUTO
[[ $status == 0 && $(grep -c . out.txt) == 0 ]] || fail "status $status, output $(cat out.txt)"
[[ $(./27brt40t-cardsim get tone 70) == 05 ]] || fail "tone 70 is $(./27brt40t-cardsim get tone 70)"

finish "card cut"
