#!/bin/bash
# The script ways as a script sees them, on the simulated card: for each
# case its standard output, its standard error and its status, whole.
# Standard output holds only the values asked for, errors and notes go to
# stderr, and a run that went well prints nothing else; --check compares
# the card with the settings; the examples of --help run as shown, and the
# README and the man page show them.
#   script_ways_test.sh BUILD_DIR
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/suite_helpers.sh"

trim() { local text=${1#"${1%%[![:space:]]*}"}; echo "${text%"${text##*[![:space:]]}"}"; }

# A case: dosmixer.cfg from its lines (; between them, none: no file), a
# fresh card, the shell line before, then the words.
run_case() {  # cfg before words
  rm -f dosmixer.cfg
  if [[ -n $1 ]]; then tr ';' '\n' <<<"$1" >dosmixer.cfg; fi
  ./cardsim reset
  eval "$2" >/dev/null 2>&1
  eval "./27brt40t $3" >out.txt 2>err.txt </dev/null
}

wss="[Addr];SSAddr=530"
# label | dosmixer.cfg | before | words | status | stdout | stderr (\n between lines)
while IFS='|' read -r label cfg before words status out err; do
  label=$(trim "$label")
  [[ -z $label || $label == \#* ]] && continue
  cfg=$(trim "$cfg") before=$(trim "$before") words=$(trim "$words")
  status=$(trim "$status") out=$(trim "$out") err=$(trim "$err")
  cfg=${cfg//\$wss/$wss}
  run_case "$cfg" "$before" "$words"
  got=$?
  [[ $got == "$status" ]] || fail "status $got, not $status"
  [[ $(cat out.txt) == "$(printf '%b' "$out")" ]] ||
    fail "stdout is [$(cat out.txt)], not [$out]"
  [[ $(cat err.txt) == "$(printf '%b' "$err")" ]] ||
    fail "stderr is [$(cat err.txt)], not [$err]"
done <<'CASES'
# The values asked for, and nothing else.
get                  |                    |                  | --get=MasterVolume --get=bass | 0 | 4\n4 |
get, no named file   |                    |                  | --config=nope.cfg --get=Bass | 1 | | Error, Can't read configuration file "nope.cfg"!
set says nothing     |                    |                  | --set=WaveVolume=5 | 0 | |
set, no card there   |                    |                  | --set=SBAddr=240 | 1 | | Error, SB hardware may not exist at I/O port 240
set, debug on stderr |                    |                  | --set=WaveVolume=5 /DEBUG | 0 | | Note: DOS games may directroy control the volume.\n      This utility has no effect on those games!\nPlease specify the WSS port address\nfor configuration of the MPU401 volume!\nSB port=220\nSB wave mixer reg=aa\nSB opl3 mixer reg=88\nSB index22h=88
# A setting saved that an apply does not write: one note each.
tone chip off        | $wss               |                  | --set=Bass=8 | 0 | | 27brt40t: Bass is saved; the tone chip is off (xcToneCircuit=0)
no codec port        |                    |                  | --set=Bass=1 --set=bass=2 --set=Mpu401Volume=3 | 0 | | 27brt40t: Bass is saved; no WSS port is set (SSAddr=0)\n27brt40t: Mpu401Volume is saved; no WSS port is set (SSAddr=0)
rate not above 4000  | $wss;[I2S];I2S0Mode=2;I2S0SampleRate=4000 | | --set=I2S0Volume=6 | 0 | | 27brt40t: I2S0Volume is saved; I2S input 0 takes only a rate above 4000 (I2S0SampleRate=4000)
a switch turned off  | $wss               |                  | --set=VidFunc=0 --set=xcToneCircuit=0 | 0 | |
tone chip on         | $wss               |                  | --set=xcToneCircuit=1 --set=Bass=8 --set=Treble=6 | 0 | |
# Steps from the file's value, within the range.
step up              | [SoundBlaster];MasterVolume=6 | | --set=MasterVolume=+1 && ./27brt40t --get=MasterVolume | 0 | 7 |
step beyond the top  | [SoundBlaster];MasterVolume=6 | | --set=MasterVolume=+5 && ./27brt40t --get=MasterVolume | 0 | 8 |
steps in order       | $wss;[QB27BRT40];Bass=2;xcToneCircuit=1 |                  | --set=Bass=-1 --set=Bass=-4 --set=Treble=+2 && ./27brt40t --get=Bass --get=Treble | 0 | 0\n6 |
step, no digits      |                    |                  | --set=Bass=+ | 2 | | 27brt40t: --set=Bass=+: Bass takes 0 to 12, or a step +N or -N
# Balances: 0 to 16 from a script; a file keeps what it holds.
balance right only   |                    |                  | --set=WaveBalance=16 && ./27brt40t --get=WaveBalance | 0 | 16 |
balance beyond       |                    |                  | --set=WaveBalance=17 | 2 | | 27brt40t: --set=WaveBalance=17: WaveBalance takes 0 to 16, or a step +N or -N
balance of a file    | [SoundBlaster];WaveBalance=20 |    | --get=WaveBalance | 0 | 20 |
# The card against the settings.
check after /AUTO    | $wss               | ./27brt40t /AUTO | --check | 0 | |
check, a fresh card  |                    |                  | --check | 1 | WAVE: card 00, settings 88\nOPL3: card 00, settings 88\nCD: card 00, settings 88\nLINE-IN: card 00, settings 88\nMIC-IN: card 00, settings 04\nmaster: card 00, settings 88 |
check, WAVE changed  |                    | ./27brt40t /AUTO; ./cardsim set sb 4 0x44 | --check | 1 | WAVE: card 44, settings 88 |
check, WAVE read +17 |                    | ./27brt40t /AUTO; ./cardsim mode sb-readback plus17 | --check | 0 | |
check, MPU401 changed| $wss               | ./27brt40t /AUTO; ./cardsim set codec 16 0 | --check | 1 | MPU401: card 0000, settings 1010 |
check, card's bits   | $wss               | ./27brt40t /AUTO; ./cardsim set codec 39 0xe400 | --check | 0 | |
check, the tone chip | $wss;[QB27BRT40];xcToneCircuit=1 | ./27brt40t /AUTO; ./cardsim set tone 66 0 | --check | 0 | |
check, tone and more | $wss;[QB27BRT40];xcToneCircuit=1 | ./27brt40t /AUTO; ./cardsim set sb 0x26 0 | --check | 1 | OPL3: card 00, settings 88 | 27brt40t: bass and treble are unchecked: the tone chip answers nothing
check, another file  |                    | ./27brt40t /AUTO | --config=other.cfg --check | 1 | | Error, Can't read configuration file "other.cfg"!
check, no SB port    | [Addr];SBAddr=0    |                  | --check | 1 | | Error, Sound Blaster I/O address not known!
check, no card there |                    | ./27brt40t /AUTO | --check /SB:240 | 1 | WAVE: card ff, settings 88\nOPL3: card ff, settings 88\nCD: card ff, settings 88\nLINE-IN: card ff, settings 88\nMIC-IN: card ff, settings fc\nmaster: card ff, settings 88 |
check, not with set  |                    |                  | --check --set=Bass=1 | 2 | | 27brt40t: --set does not go with --check; use one of --set, --get, --show and --check
CASES

# --show prints on stdout what a save writes, with LF line ends.
label="show"
rm -f dosmixer.cfg
./27brt40t --set=WaveVolume=6 && ./27brt40t --show >out.txt 2>err.txt
cmp -s out.txt <(tr -d '\r' <dosmixer.cfg) || fail "stdout is not the saved file"
[[ ! -s err.txt ]] || fail "stderr: $(cat err.txt)"

# --check writes no register: the card's picture is the same after it,
# and its trace holds index selections and reads alone.
label="check writes nothing"
printf '[Addr]\nSSAddr=530\n[SoundBlaster]\nAnalogVolumeFunc=1\n' >dosmixer.cfg
./cardsim reset && ./27brt40t /AUTO && ./cardsim set sb 0x22 0
./cardsim show >before.txt
./27brt40t --trace="$work/check.trace" --check >/dev/null
./cardsim show >after.txt
cmp -s before.txt after.txt || fail "the card changed: $(diff before.txt after.txt | head -4)"
[[ -s check.trace ]] || fail "no trace"
others=$(grep -v -E '^(in[bw] |outb 0224 |outb 0530 )' check.trace)
[[ -z $others ]] || fail "writes beyond the index ports: $(head -3 <<<"$others")"

# The examples of --help, in order, on a fresh card without a file: each
# ends with status 0 and says nothing on stderr.
label="--help's examples"
rm -f dosmixer.cfg
./cardsim reset
examples=$(./27brt40t --help | sed -n '/^From a script:/,/^$/p' | grep '^    27brt40t ')
[[ $(wc -l <<<"$examples") -ge 4 ]] || fail "fewer than four examples: $examples"
while IFS= read -r example; do
  example=${example#    }
  eval "${example//27brt40t /./27brt40t }" >/dev/null 2>err.txt
  code=$?
  [[ $code == 0 && ! -s err.txt ]] || fail "'$example': status $code, $(cat err.txt)"
done <<<"$examples"
# The README and the man page show the same examples.
while IFS= read -r example; do
  example=${example#    }
  grep -qF -- "$example" "$source_dir/README.md" ||
    fail "the README lacks '$example'"
  grep -qF -- "$example" "$source_dir/man/27brt40t.1" ||
    fail "the man page lacks '$example'"
done <<<"$examples"

finish "script ways"
