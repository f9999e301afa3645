#!/bin/bash
# 27brt40t /AUTO on the simulated card: run from a copy in a temporary
# folder with its own dosmixer.cfg, then the card's registers read back with
# cardsim, the console output compared, and the port trace followed.
. "$(dirname "$0")/suite_helpers.sh" "$1"
# The line end of what the program prints on Linux: LF alone, where DOS
# has "\n\r".
nr=$'\n'

# A new case: a power-on card and a dosmixer.cfg of the given lines.
begin() {
  label=$1
  shift
  rm -f 27brt40t.card port.trace
  printf '%s\r\n' "$@" >dosmixer.cfg
  ./cardsim reset
}

# Runs the utility; its output goes to out.txt, its status to status.
run() {
  ./27brt40t "$@" >out.txt 2>&1
  status=$?
}

# Words "block index=value": each register as cardsim get shows it.
expect_registers() {
  local row block index value got
  for row in "$@"; do
    block=${row%% *} index=${row#* } value=${index#*=} index=${index%=*}
    got=$(./cardsim get "$block" "$index")
    [[ $got == "$value" ]] || fail "$block $index is $got, not $value"
  done
}

expect_output() {
  local want=$1
  [[ $(cat out.txt; echo .) == "$want." ]] ||
    fail "output $(od -c out.txt | head -20)"
}

# ---- The worked example: the defaults, a WSS port at 530 ----
begin "worked example" "[Addr]" "SSAddr=530"
for row in "sb 0x0a 0xff" "codec 39 0xffff" "codec 44 0xffff" "codec 17 0x1234" \
  "codec 1 0xa5f0" "tone 64 0xaa" "tone 66 0xaa" "tone 70 0xaa"; do
  ./cardsim set $row
done
./cardsim trace port.trace
run /AUTO
[[ $status == 0 ]] || fail "status $status"
expect_output "$nr"
expect_registers "sb 0x04=88" "sb 0x26=88" "sb 0x28=88" "sb 0x2e=88" \
  "sb 0x0a=fc" "sb 0x22=88" "codec 16=1010" "codec 17=1234" \
  "codec 39=e4ff" "codec 44=ff3f" "codec 1=a5f3" "codec 32=0000" \
  "tone 64=00" "tone 65=00" "tone 66=06" "tone 67=06" "tone 68=00" \
  "tone 69=00" "tone 70=05"
./cardsim show | grep -q "frames taken 7, broken 0" || fail "frames: $(./cardsim show | grep frames)"
want_start="outb 0224 04
outb 0225 88
inb 0225 88
outb 0224 26
outb 0225 88
outb 0224 28
outb 0225 88
outb 0224 2e
outb 0225 88
outb 0224 0a
inb 0225 ff
outb 0224 0a
outb 0225 fc
outb 0224 22
outb 0225 88
outb 0530 10
outw 0532 1010
outb 0530 27
inw 0532 ffff
outb 0530 27
outw 0532 e4ff
outb 0530 2c
inw 0532 ffff
outb 0530 2c
outw 0532 ff3f
inb 0530 ac
inb 0530 ac
outb 0530 81
inb 0532 f0
inb 0533 a5
inb 0530 81
inb 0530 81
outb 0530 81
outb 0532 f2
outb 0533 a5"
[[ $(head -35 port.trace) == "$want_start" ]] ||
  fail "trace starts: $(head -35 port.trace | diff - <(echo "$want_start"))"
# Seven frames of one waiting read and 84 waiting writes, five accesses
# each, then the one read of the index port that sees the codec there.
[[ $(tail -1 port.trace) == "inb 0530 81" ]] ||
  fail "the trace does not end with the codec's index: $(tail -1 port.trace)"
[[ $(wc -l <port.trace) == $((25 + 7 * 85 * 5 + 1)) ]] ||
  fail "trace has $(wc -l <port.trace) lines"
[[ $(grep -c '^outb 0532 f[0-3]$' port.trace) == $((7 * 84)) ]] ||
  fail "$(grep -c '^outb 0532' port.trace) steps on register 1"
bad=$(grep -Evx '(inb|outb) [0-9a-f]{4} [0-9a-f]{2}|(inw|outw) [0-9a-f]{4} [0-9a-f]{4}' port.trace)
[[ -z $bad ]] || fail "trace lines out of form: $bad"

# cardsim's own accesses leave no trace.
before=$(wc -l <port.trace)
./cardsim get sb 4 >/dev/null
./cardsim set codec 16 0
[[ $(wc -l <port.trace) == "$before" ]] || fail "cardsim traced its accesses"

# ---- /AUTO /DEBUG: the notes and the register dump ----
begin "debug dump" "[Addr]" "SSAddr=530"
run /AUTO /DEBUG
want="${nr}Note: DOS games may directroy control the volume.${nr}"
want+="      This utility has no effect on those games!${nr}${nr}"
want+="WSS port=530${nr}WSS base0=81${nr}WSS base1=ff${nr}WSS base2=03${nr}"
want+="WSS base3=00${nr}WSS base4=ff${nr}WSS base5=ff${nr}WSS base6=ff${nr}"
want+="WSS base7=ff${nr}mpu401 mixer reg=1010${nr}SB port=220${nr}"
want+="SB wave mixer reg=88${nr}SB opl3 mixer reg=88${nr}SB index22h=88${nr}"
expect_output "$want"

# An error printed by the apply makes the status 1, for a batch file.
expect_status() {
  [[ $status == "$1" ]] || fail "status $status, not $1"
}

# ---- The mixer's read-back of WAVE, by mode ----
missing="Error, SB hardware may not exist at I/O port 220$nr"
while IFS='|' read -r mode complaint; do
  begin "sb $mode"
  ./cardsim mode $mode
  run /AUTO
  expect_output "$nr${complaint:+$missing}"
  expect_status $((${#complaint} > 0))
done <<'ROWS'
sb-readback exact|
sb-readback plus17|
sb-readback minus17|
sb absent|yes
sb-base 240|yes
ROWS
begin "sb port option" "[Addr]" "SBAddr=260"
./cardsim mode sb-base 240
run /AUTO /SB:240
expect_output "$nr"
expect_status 0
expect_registers "sb 0x22=88"
begin "no sb port" "[Addr]" "SBAddr=0"
run /AUTO
expect_output "${nr}Error, Sound Blaster I/O address not known!$nr"
expect_status 1

# ---- A WSS port where no codec answers: the card's codec stands at 530,
# or nowhere. The writes go out all the same; one line, status 1 ----
while IFS='|' read -r base words complaint; do
  begin "codec at $base, $words"
  ./cardsim mode wss-base "$base"
  run /AUTO $words
  expect_output "$nr${complaint:+Error, no WSS codec answers at port $complaint$nr}"
  expect_status $((${#complaint} > 0))
done <<'ROWS'
530|/WSS:530|
604|/WSS:604|
530|/WSS:604|604
f000|/WSS:E80|e80
ROWS
begin "codec at 530, /WSS:604 /DEBUG"
run /AUTO /WSS:604 /DEBUG
grep -qx "WSS base0=ff" out.txt && grep -qx "mpu401 mixer reg=ffff" out.txt &&
  grep -q "^Error, no WSS codec answers at port 604$" out.txt ||
  fail "the dump shows a codec: $(cat out.txt)"
expect_status 1

# ---- The codec's ready flag, as the tone frames wait for it ----
# A time-out writes nothing, so the count of reads runs on into the next
# wait: with after:1025 every second of the 595 waiting accesses gets through.
while IFS='|' read -r ready messages; do
  begin "codec-ready $ready" "[Addr]" "SSAddr=530"
  ./cardsim mode codec-ready "$ready"
  run /AUTO
  want=$nr
  for ((i = 0; i < messages; i++)); do want+="Error, WSS registers not ready!$nr"; done
  expect_output "$want"
  expect_status $((messages > 0))
done <<'ROWS'
always|0
after:1024|0
after:1025|298
never|595
ROWS
expect_registers "codec 16=1010" "tone 66=06"
./cardsim show | grep -q "frames taken 0, broken 0" || fail "frames without a ready codec"

# ---- Bass and treble, the XCTL outputs and the volume control ----
begin "tone and controls" "[Addr]" "SSAddr=530" "[SoundBlaster]" \
  "AnalogVolumeFunc=1" "xctl0Func=1" "xctl0Status=1" "[QB27BRT40]" \
  "xcToneCircuit=1" "Bass=9" "Treble=13"
./cardsim knob 3
run /AUTO
expect_output "$nr"
expect_registers "tone 66=09" "tone 67=0c" "codec 41=301b" "codec 32=00f0" \
  "codec 1=0103"
./cardsim show | grep -q "frames taken 9, broken 0" || fail "$(./cardsim show | grep frames)"

# ---- A port of the system board's in the file: refused at the load, on
# the simulated card as on the real ports, before any access ----
# file's [Addr] line | the line's end
while IFS='|' read -r line said; do
  label="the file's $line"
  begin "$label" "[Addr]" "$line"
  ./cardsim trace "$work/port.trace"
  run /AUTO
  [[ $status == 1 && $(wc -l <out.txt) == 1 ]] &&
    grep -qx "27brt40t: refused the $said, which are never written" out.txt ||
    fail "status $status, output $(cat out.txt)"
  [[ -s port.trace ]] && fail "the card was reached: $(head -2 port.trace)"
done <<'ROWS'
SSAddr=92|WSS port 92: its ports 92-99 reach the system board's, 0-ff and cf8-cff
SBAddr=60|Sound Blaster port 60: its ports 60-6f reach the system board's, 0-ff and cf8-cff
SSAddr=CFC|WSS port cfc: its ports cfc-d03 reach the system board's, 0-ff and cf8-cff
ROWS
./cardsim trace off

# ---- Root and a card file of another user's: its trace name, which that
# user chose, leads nowhere ----
if [[ $(id -u) == 0 ]]; then
  label="another user's card as root"
  begin "$label" "[Addr]" "SBAddr=220"
  printf "root's\n" >victim
  ./cardsim trace "$work/victim"
  chown 1234 27brt40t.card
  run /AUTO
  [[ $status == 0 && $(cat victim) == "root's" ]] ||
    fail "status $status, the victim holds $(head -c 80 victim)"
  [[ $(grep -c "not writing the card's trace to $work/victim" out.txt) == 1 ]] ||
    fail "output $(cat out.txt)"
  rm -f victim
fi

# ---- A damaged state file stops the utility with one line ----
label="damaged state file"
head -c 64 27brt40t.card >cut && mv cut 27brt40t.card
run /AUTO
[[ $status == 2 && $(wc -l <out.txt) == 1 ]] &&
  grep -q "^27brt40t: .*27brt40t.card is not a card state file (wrong size" out.txt ||
  fail "status $status, output $(cat out.txt)"
run /HELP
[[ $status == 0 ]] || fail "help needs no card, status $status"

finish "auto"
