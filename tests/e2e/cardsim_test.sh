#!/bin/bash
# cardsim's commands, run from a copy of the tools in a temporary folder so
# that the card's state file lands there.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/cardsim" "$build/27brt40t" "$work/"
cd "$work" || exit 1
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A table row: the command, the status it must end with, its exact output.
expect() {
  local command=$1 status=$2 output=$3 got code
  got=$(eval "./cardsim $command" 2>&1)
  code=$?
  [[ $code == "$status" && $got == "$output" ]] ||
    fail "cardsim $command: status $code, output '$got'; want $status, '$output'"
}

# A row for show: after the command, the picture holds this line.
expect_shown() {
  local command=$1 line=${2//\$work/$work}
  ./cardsim $command || fail "cardsim $command: status $?"
  ./cardsim show | grep -qxF -- "$line" ||
    fail "after cardsim $command the picture lacks '$line'"
}

while IFS='|' read -r command status output; do
  expect "$command" "$status" "$output"
done <<'ROWS'
get sb 4|0|00
get sb 0xff|0|00
get codec 41|0|0000
get tone 66|0|06
get tone 70|0|05
set sb 0x04 0x88|0|
get sb 4|0|88
set codec 16 0x1010|0|
get codec 0x10|0|1010
set codec 63 65535|0|
get codec 63|0|ffff
set tone 67 12|0|
get tone 67|0|0c
knob 0|0|
get codec 41|0|1c00
knob 3|0|
get codec 41|0|1000
set codec 41 0x201b|0|
get codec 41|0|201b
--card other.card get tone 64|0|00
ROWS
[[ -f other.card ]] || fail "--card other.card made no state file"

while IFS='|' read -r command line; do
  expect_shown "$command" "$line"
done <<'ROWS'
set sb 0x22 0xec|  master        22     ec    7     6
set sb 0x0a 0xfc|  MIC-IN        0a     fc    level 4 (bits 2-1)
set codec 1 0x0102|XCTL outputs    XCTL0 (bit 1) 1, XCTL1 (bit 0) 0
knob 2|Volume control  position 5 of 0-7, 0 loudest (read as level 2)
set tone 66 0x0b|Tone chip       bass (66) 0b, treble (67) 0c
mode sb absent|Modes           sb absent, sb-readback exact, codec-ready always
mode sb-readback minus17|Modes           sb absent, sb-readback minus17, codec-ready always
mode codec-ready after:5|Modes           sb absent, sb-readback minus17, codec-ready after:5
mode codec-ready never|Modes           sb absent, sb-readback minus17, codec-ready never
mode sb-base 240|Ports           SB mixer 240 (index 244, data 245), codec 530 (index 530, data 532 and 533)
mode wss-base 0xE80|Ports           SB mixer 240 (index 244, data 245), codec e80 (index e80, data e82 and e83)
trace port.trace|Trace           $work/port.trace
trace off|Trace           off
trace /tmp/x.trace|Trace           /tmp/x.trace
reset|Modes           sb present, sb-readback exact, codec-ready always
reset|Ports           SB mixer 220 (index 224, data 225), codec 530 (index 530, data 532 and 533)
reset|Trace           off
reset|Tone chip       bass (66) 06, treble (67) 06
ROWS
expect "get sb 0x22" 0 "00"
expect "get codec 41" 0 "0000"

# Bad arguments: a usage line and status 2; the card stays as it was.
while read -r command; do
  got=$(eval "./cardsim $command" 2>&1)
  code=$?
  [[ $code == 2 && $got == "usage: cardsim"* ]] ||
    fail "cardsim $command: status $code, output '$got'; want a usage line"
done <<'ROWS'

bogus
show now
get
get sb
get sb 256
get sb -1
get sb 4x
get sb 0x0x5
get sb ''
get codec 64
get tone 63
get tone 71
get dsp 1
set sb 4 256
set codec 1 0x10000
set tone 66
knob 8
knob -1
mode sb maybe
mode codec-ready after:0
mode codec-ready after:x
mode sb-base 1ff
mode sb-base 0x10000
mode wss-base zz
trace
--card
ROWS
expect "get sb 4" 0 "00"

# A damaged or foreign state file: one line naming it, status 1, no crash.
while IFS='|' read -r damage reason; do
  cp 27brt40t.card good.card
  eval "$damage"
  got=$(./cardsim --card bad.card show 2>&1)
  code=$?
  [[ $code == 1 && $(wc -l <<<"$got") == 1 && $got == *"bad.card is not a card state file ($reason"* ]] ||
    fail "state file after '$damage': status $code, output '$got'"
done <<'ROWS'
head -c 100 good.card >bad.card|wrong size
: >bad.card|wrong size
{ cat good.card; echo x; } >bad.card|wrong size
head -c $(stat -c %s good.card) /dev/urandom >bad.card|bad magic
{ head -c 8 good.card; printf '\x09\0\0\0'; tail -c +13 good.card; } >bad.card|unknown layout version
ROWS
mkdir locked.card
got=$(./cardsim --card locked.card show 2>&1)
[[ $? == 1 && $got == "cardsim: "*"locked.card"* ]] ||
  fail "a directory as state file: '$got'"

[[ $failures == 0 ]] && echo "cardsim: all checks passed"
exit $((failures > 0))
