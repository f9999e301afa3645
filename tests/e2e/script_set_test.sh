#!/bin/bash
# --set from a script, on the simulated card: each case's saved file, byte
# for byte, is the file it started from with its changed lines; the card
# hears the settings once, exactly as /AUTO of the saved file writes them,
# and the lines that /AUTO prints come on stderr;
# a refused word leaves the file and the card alone; two runs at once lose
# neither one's setting.
#   script_set_test.sh BUILD_DIR
. "$(dirname "$0")/suite_helpers.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

# A file in the writer's own form whose every value survives a load, so a
# save without changes gives it back byte for byte.
sed -e 's/^Opl3Volume=-32768\r$/Opl3Volume=4\r/' \
  -e 's/^VidVolume=-1\r$/VidVolume=4\r/' \
  "$source_dir/tests/fixtures/settings/written.cfg" >base.cfg

# The base with KEY=VALUE lines put in place of those keys' lines.
expected_file() {
  local change script=(-e "")
  for change in "$@"; do
    script+=(-e "s/^${change%%=*}=.*\r\$/${change}\r/")
  done
  sed "${script[@]}" base.cfg
}

# Runs the utility on a card just reset, its port trace into $2.
run_on_fresh_card() {  # args, trace
  ./cardsim reset && ./cardsim trace "$work/$2"
  rm -f "$work/$2"
  # shellcheck disable=SC2086
  ./27brt40t $1 >out.txt 2>err.txt </dev/null
}

trim() { local text=${1#"${1%%[![:space:]]*}"}; echo "${text%"${text##*[![:space:]]}"}"; }

# label | words | status | saved file: changed lines | card | stderr holds
while IFS='|' read -r label words status changes card said; do
  label=$(trim "$label") status=$(trim "$status") card=$(trim "$card")
  said=$(trim "$said")
  [[ -z $label || $label == \#* ]] && continue
  cp base.cfg dosmixer.cfg
  cp base.cfg other.cfg
  saved=dosmixer.cfg config=
  case $label in
    read-only*) chmod 0444 dosmixer.cfg ;;
    *--config*) saved=other.cfg config=--config=other.cfg ;;
  esac
  run_on_fresh_card "$words" set.trace
  got=$?
  chmod 0644 dosmixer.cfg
  [[ $got == "$status" ]] || fail "status $got, not $status: $(cat err.txt)"
  # shellcheck disable=SC2086
  cmp -s "$saved" <(expected_file $changes) ||
    fail "$saved is not the base with '$changes': $(diff <(expected_file $changes) "$saved" | head -5)"
  [[ $saved == dosmixer.cfg ]] || cmp -s dosmixer.cfg base.cfg ||
    fail "dosmixer.cfg changed beside --config"
  if [[ -n $said ]]; then
    [[ $(wc -l <err.txt) == 1 ]] && grep -qF -- "$said" err.txt ||
      fail "stderr is not one line with '$said': $(cat err.txt)"
  fi
  if [[ $card == written ]]; then
    [[ -s out.txt ]] && fail "stdout: $(head -2 out.txt)"
    grep -v ' is saved; ' err.txt >set-err.txt
    run_on_fresh_card "$config /AUTO" auto.trace
    cmp -s set.trace auto.trace ||
      fail "the card's trace differs from /AUTO's of the saved file"
    # The card's lines are /AUTO's, on stderr and without the empty ones.
    cmp -s set-err.txt <(grep . out.txt) || fail "the lines differ from /AUTO's"
  elif [[ -s set.trace ]]; then
    fail "the card was written: $(head -2 set.trace)"
  fi
  [[ -z $(ls -A | grep -E '^\.dosmixer|\.tmp$') ]] || fail "a temporary file is left"
done <<'CASES'
# label                 | words                                    | st | changes                      | card      | stderr
one key                 | --set=Bass=8                             |0| Bass=8                         |written|
several keys            | --set=Bass=8 --set=Treble=6 --set=WaveVolume=2|0| Bass=8 Treble=6 WaveVolume=2|written|
odd case                | --set=mAsTeRvOlUmE=3 --set=BASS=1        |0| MasterVolume=3 Bass=1          |written|
in order, the last wins | --set=Bass=3 --set=bass=9                |0| Bass=9                         |written|
with /AUTO              | /AUTO --set=Treble=6                     |0| Treble=6                       |written|
the top of a range      | --set=Treble=12                          |0| Treble=12                      |written|
the bottom of a range   | --set=Bass=0 --set=MicinVolume=0         |0| Bass=0 MicinVolume=0           |written|
just above the top      | --set=Treble=13                          |2|                                |untouched|Treble takes 0 to 12
a step below the bottom | --set=Bass=-20                           |0| Bass=0                         |written|
the mic's own top       | --set=MicinVolume=6                      |2|                                |untouched|MicinVolume takes 0 to 5
not edited by the menu  | --set=MasterBalance=3 --set=I2S0NAME=Tape|0| MasterBalance=3 I2S0NAME=TAPE  |written|
no card at the port     | --set=SBAddr=240                         |1| SBAddr=240                     |written|
the system board's port| --set=SSAddr=92                          |2|                                |untouched|SSAddr takes 0, or a hexadecimal port up to ffff whose 8 ports miss the system board's
an unknown key          | --set=Loudness=3                         |2|                                |untouched|no setting is called Loudness
one bad word of several | --set=Bass=8 --set=Treble=13             |2|                                |untouched|Treble takes 0 to 12
read-only file          | --set=Bass=8                             |1|                                |untouched|
with --config           | --config=other.cfg --set=Bass=8          |0| Bass=8                         |written|
CASES

# Two scripts at once, each setting its own key: the card is held from one
# run's load to its end, so the second loads what the first saved and the
# file keeps both.
./cardsim reset && ./cardsim trace off
for pair in $(seq 20); do
  cp base.cfg dosmixer.cfg
  ./27brt40t --set=Bass=$((pair % 13)) >/dev/null &
  ./27brt40t --set=Treble=$((pair % 13)) >/dev/null &
  wait
  cmp -s dosmixer.cfg <(expected_file "Bass=$((pair % 13))" "Treble=$((pair % 13))") ||
    { fail "pair $pair: one run's setting was lost"; break; }
done

finish "script --set"
