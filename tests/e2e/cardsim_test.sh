#!/bin/bash
# cardsim's commands, run from a copy of the tools in a temporary folder so
# that the card's state file lands there.
. "$(dirname "$0")/suite_helpers.sh" "$1"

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
set codec 16 0x1008|  MPU401        16     1008  16    8
set codec 17 0x9c1c|  video         17     9c1c  28    28    left muted
set codec 7 0x8484|  I2S0          7      8484  4     4     muted
set codec 6 0x0180|  I2S1          6      0180  1     0     right muted
set codec 39 0xe5ff|  3D            39     e5ff  level 5 (bits 10-8), on
set codec 39 0x0000|  3D            39     0000  level 0 (bits 10-8), on
set codec 44 0x0040|  3D            39     0000  level 0 (bits 10-8), off (bit 12, or bit 6 of 44)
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

# Bad arguments: one line on standard error naming what was wrong, status
# 2, and no state file made (they run where there is none yet).
mkdir fresh && cp cardsim fresh/
while IFS='|' read -r command message; do
  got=$(cd fresh && eval "./cardsim $command" 2>&1 >/dev/null)
  code=$?
  [[ $code == 2 && $got == "cardsim: $message" ]] ||
    fail "cardsim $command: status $code, '$got'; want 2, 'cardsim: $message'"
  [[ -e fresh/27brt40t.card || -e fresh/other.card ]] &&
    fail "cardsim $command made a state file" && rm -f fresh/*.card
done <<'ROWS'
|no command (see cardsim --help)
bogus|'bogus' is no command (see cardsim --help)
show now|show: wrong number of words; usage: cardsim show
get|get: wrong number of words; usage: cardsim get sb|codec|tone INDEX
get sb|get: wrong number of words; usage: cardsim get sb|codec|tone INDEX
get sb 256|get sb: index 256 is not in 0-255
get sb 300|get sb: index 300 is not in 0-255
get sb -1|get sb: index '-1' is not a number
get sb 4x|get sb: index '4x' is not a number
get sb 0x0x5|get sb: index '0x0x5' is not a number
get sb ''|get sb: index '' is not a number
get sb 99999999999999999999999|get sb: index 99999999999999999999999 is not in 0-255
get codec 64|get codec: index 64 is not in 0-63
get tone 63|get tone: index 63 is not in 64-70
get tone 71|get tone: index 71 is not in 64-70
get dsp 1|get: 'dsp' is no register block (sb, codec or tone)
set sb 4 256|set sb: value 256 is not in 0-255
set codec 1 0x10000|set codec: value 0x10000 is not in 0-65535
set codec 64 1|set codec: index 64 is not in 0-63
set tone 66|set: wrong number of words; usage: cardsim set sb|codec|tone INDEX VALUE
knob 8|knob: level 8 is not in 0-7
knob -1|knob: level '-1' is not a number
mode sb maybe|mode sb: 'maybe' is not present or absent
mode sb-readback 17|mode sb-readback: '17' is not exact, plus17 or minus17
mode codec-ready sometimes|mode codec-ready: 'sometimes' is not always, never or after:N
mode codec-ready after:0|mode codec-ready after:0: N 0 is not in 1-65535
mode codec-ready after:x|mode codec-ready after:x: N 'x' is not a number
mode codec-ready after:65536|mode codec-ready after:65536: N 65536 is not in 1-65535
mode sb-base 1ff|mode sb-base: port 1ff is not in 200-fff0
mode sb-base 0x10000|mode sb-base: port 0x10000 is not in 200-fff0
mode wss-base zz|mode wss-base: port 'zz' is not a number
mode dsp on|mode: 'dsp' is no mode (sb, sb-readback, codec-ready, sb-base or wss-base)
trace|trace: wrong number of words; usage: cardsim trace FILE|off
trace ''|trace: the file name is empty
trace $(printf '%01100d' 0)|trace: the full file name is longer than 1023 characters
--card|--card needs a FILE
--card other.card get sb 256|get sb: index 256 is not in 0-255
ROWS
expect "get sb 4" 0 "00"

# --help: the usage on standard output, status 0, no state file made.
for command in "--help" "-h" "--card other.card --help"; do
  out=$(cd fresh && ./cardsim $command 2>/dev/null)
  code=$?
  [[ $code == 0 && $out == "usage: cardsim [--card FILE] COMMAND"* &&
    $out == *"mode MODE SETTING"* && $out == *"Exit status: "* ]] ||
    fail "cardsim $command: status $code, output '${out:0:80}...'"
  [[ -n $(cd fresh && ./cardsim $command 2>&1 >/dev/null) ]] &&
    fail "cardsim $command wrote to standard error"
  [[ -e fresh/27brt40t.card || -e fresh/other.card ]] &&
    fail "cardsim $command made a state file"
done

# Output that cannot be written is a failure, not a success.
for command in "show" "get sb 4" "--help"; do
  ./cardsim $command >/dev/full 2>/dev/null
  code=$?
  [[ $code == 1 ]] || fail "cardsim $command >/dev/full: status $code, want 1"
done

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

finish "cardsim"
