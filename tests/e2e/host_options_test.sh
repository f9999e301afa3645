#!/bin/bash
# The Linux program's own words: --help, --version, --ports, --trace and
# --config, and the refusal of a bad one, which touches nothing.
. "$(dirname "$0")/suite_helpers.sh" "$1"

# ---- Refused words: one line on stderr, status 2, no file made ----
forms="--ports=sim|io --trace=FILE --config=FILE --set=KEY=VALUE --get=KEY --show --check --prepare-ports --help -h --version"
while IFS='|' read -r label words line; do
  rm -f 27brt40t.card dosmixer.cfg t.trace
  # shellcheck disable=SC2086
  ./27brt40t $words >out.txt 2>err.txt
  status=$?
  [[ $status == 2 ]] || fail "status $status"
  [[ $(cat err.txt) == "$line" ]] || fail "stderr [$(cat err.txt)]"
  [[ -s out.txt ]] && fail "stdout [$(cat out.txt)]"
  ls 27brt40t.card dosmixer.cfg t.trace 2>/dev/null | grep -q . &&
    fail "files made: $(ls)"
done <<ROWS
unknown before /AUTO|--verbose /AUTO|27brt40t: unknown option --verbose; the host options are: $forms
bad back end|/AUTO --ports=port|27brt40t: bad option --ports=port; use --ports=sim|io
trace without a file|--trace /AUTO --trace=t.trace|27brt40t: bad option --trace; use --trace=FILE
bad word hides help|--ports=io --bogus --help|27brt40t: unknown option --bogus; the host options are: $forms
ROWS

# ---- Help and version: stdout, status 0, no card and no file ----
for words in --help -h "/AUTO --help" "--ports=io -h"; do
  label="help: $words"
  rm -f 27brt40t.card
  # shellcheck disable=SC2086
  ./27brt40t $words >out.txt 2>err.txt
  status=$?
  [[ $status == 0 ]] || fail "status $status"
  head -1 out.txt | grep -q '^Usage: 27brt40t ' || fail "$(head -1 out.txt)"
  for want in /AUTO /DEBUG /SB:nnn /WSS:nnn --ports=sim --trace=FILE \
    --config=FILE --version dosmixer.cfg 27brt40t.card "Exit status" \
    "128+N"; do
    grep -qF -- "$want" out.txt || fail "usage lacks $want"
  done
  [[ -s err.txt ]] && fail "stderr [$(cat err.txt)]"
  [[ -e 27brt40t.card ]] && fail "the card was made"
done
label="version"
./27brt40t --version >out.txt
[[ $? == 0 ]] || fail "status"
grep -qE '^27brt40t 9\.03 \(build [^ )]+\)$' out.txt || fail "$(cat out.txt)"
label="help to a full disk"
./27brt40t --help >/dev/full 2>/dev/null
[[ $? == 1 ]] || fail "status $?"

# ---- The DOS /HELP is untouched by the host words around it ----
label="/HELP among host words"
./27brt40t /HELP >want.txt
./27brt40t --ports=sim /HELP --trace=t.trace >out.txt
cmp -s want.txt out.txt || fail "differs"

# ---- --trace names the same accesses as the card's own trace ----
label="trace both ways"
./cardsim reset
printf '[Addr]\r\nSSAddr=530\r\n' >dosmixer.cfg
./cardsim trace card.trace
./27brt40t --trace=option.trace /AUTO >/dev/null
[[ -s option.trace ]] || fail "no option trace"
cmp -s card.trace option.trace || fail "traces differ"
grep -qE '^outw 0532 [0-9a-f]{4}$' option.trace || fail "no codec word"
# One file named both ways gets each line once.
label="one trace both ways"
./cardsim reset
./cardsim trace same.trace
./27brt40t --trace=same.trace /AUTO >/dev/null
cmp -s same.trace option.trace || fail "$(wc -l <same.trace) lines"
# A path with AUTO inside is only the trace's: no /AUTO, so no apply.
label="trace path is no option"
mkdir -p AUTO
./cardsim trace off
./27brt40t --trace=/AUTO/x /HELP >/dev/null 2>err.txt
[[ -s err.txt ]] && fail "$(cat err.txt)"

# ---- --config: the file read, the default one left alone ----
label="config"
./cardsim reset
printf '[SoundBlaster]\r\nWaveVolume=7\r\n[Addr]\r\nSSAddr=530\r\n' >other.cfg
printf '[SoundBlaster]\r\nWaveVolume=1\r\n' >dosmixer.cfg
./27brt40t --config="$work/other.cfg" /AUTO >/dev/null
[[ $(./cardsim get sb 4) == ee ]] || fail "WAVE $(./cardsim get sb 4)"
# A named file that is not there: one line, status 1, the card untouched.
label="config missing"
./cardsim reset
./cardsim show >card.before
./27brt40t --config="$work/typo.cfg" /AUTO >out.txt 2>err.txt
status=$?
[[ $status == 1 ]] || fail "status $status"
[[ $(cat out.txt err.txt) == "Error, Can't read configuration file \"$work/typo.cfg\"!" ]] ||
  fail "output [$(cat out.txt err.txt)]"
./cardsim show | cmp -s - card.before || fail "the card changed"
[[ -e typo.cfg ]] && fail "the file was made"
# --get and --show read a named file that is not there as no settings.
for way in --get=MasterVolume --show; do
  label="config missing, $way"
  ./27brt40t --config="$work/typo.cfg" "$way" >out.txt 2>err.txt
  status=$?
  [[ $status == 1 ]] || fail "status $status"
  [[ $(cat out.txt err.txt) == "Error, Can't read configuration file \"$work/typo.cfg\"!" ]] ||
    fail "output [$(cat out.txt err.txt)]"
  [[ -e typo.cfg ]] && fail "the file was made"
done

# ---- A FIFO trace, with no reader: refused in one line, no hang ----
label="fifo trace"
rm -f card.trace
mkfifo card.trace
./cardsim trace card.trace
timeout 10 ./27brt40t /AUTO >out.txt 2>err.txt
status=$?
[[ $status == 0 ]] || fail "status $status"
[[ $(cat err.txt) == "27brt40t: cannot write the port trace to $work/card.trace: it is a FIFO" ]] ||
  fail "stderr [$(cat err.txt)]"
label="fifo option trace"
./cardsim trace off
timeout 10 ./27brt40t --trace=card.trace /AUTO >out.txt 2>err.txt
status=$?
[[ $status == 2 ]] || fail "status $status"
[[ $(cat err.txt) == "27brt40t: cannot write the port trace to $work/card.trace: it is a FIFO" ]] ||
  fail "stderr [$(cat err.txt)]"

finish "host options"
