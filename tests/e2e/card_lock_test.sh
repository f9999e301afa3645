#!/bin/bash
# One writer at a time: two /AUTO runs on one simulated card at once must
# leave it as one run after the other would, never with their index and
# data writes crossed. And a run that cannot have the card in time says so.
. "$(dirname "$0")/suite_helpers.sh" "$1"
holder=
at_exit 'kill $holder 2>/dev/null'
trials=60

# Two settings that differ in every level, both with a codec and tones.
printf '%s\r\n' "[Addr]" "SSAddr=530" "[SoundBlaster]" "MasterVolume=1" \
  "WaveVolume=2" "Opl3Volume=3" "Aux1Volume=5" "LineinVolume=6" \
  "MicinVolume=1" "[Tone]" "xcToneCircuit=1" "Bass=2" "Treble=3" >a.cfg
printf '%s\r\n' "[Addr]" "SSAddr=530" "[SoundBlaster]" "MasterVolume=7" \
  "WaveVolume=6" "Opl3Volume=5" "Aux1Volume=2" "LineinVolume=1" \
  "MicinVolume=3" "[Tone]" "xcToneCircuit=1" "Bass=9" "Treble=10" >b.cfg

auto() { ./27brt40t --config="$work/$1.cfg" /AUTO >/dev/null; }

# The card after the two runs one after the other, in either order.
./cardsim reset; auto a; auto b; ./cardsim show >ab.txt
./cardsim reset; auto b; auto a; ./cardsim show >ba.txt
cmp -s ab.txt ba.txt && fail "the two orders cannot be told apart"

crossed=0
for _ in $(seq "$trials"); do
  ./cardsim reset
  auto a &
  auto b
  wait
  ./cardsim show >both.txt
  cmp -s both.txt ab.txt || cmp -s both.txt ba.txt || crossed=$((crossed + 1))
done
[[ $crossed == 0 ]] || fail "$crossed of $trials pairs crossed their writes"

# A card held too long: the second run gives up with one line, status 1,
# and writes nothing.
./cardsim reset
./cardsim show >before.txt
# The holder is one process, so that killing it gives the lock back.
(
  exec 9<27brt40t.card
  flock 9
  exec sleep 30
) &
holder=$!
for _ in $(seq 100); do
  flock -n 27brt40t.card true || break
  sleep 0.05
done
# Each way that reads the settings or writes them waits its 5 seconds,
# then gives the one line; the card and the settings file stay as they
# were.
cp a.cfg a.before
for words in "/AUTO" "--set=Bass=9" "--show"; do
  label="held card, $words"
  started=$SECONDS
  ./27brt40t --config="$work/a.cfg" $words >out.txt 2>err.txt
  status=$?
  [[ $status == 1 ]] || fail "status $status"
  [[ $(cat err.txt) == "27brt40t: the card is busy: another program holds $work/27brt40t.card" ]] ||
    fail "stderr [$(cat err.txt)]"
  [[ -s out.txt ]] && fail "stdout [$(head -3 out.txt)]"
  ((SECONDS - started < 25)) || fail "waited $((SECONDS - started)) s"
  ./cardsim show >after.txt
  cmp -s before.txt after.txt || fail "the card was written"
  cmp -s a.before a.cfg || fail "the settings file was written"
done
label=
kill "$holder"
wait "$holder" 2>/dev/null

finish "card lock"
