#!/bin/bash
# The Linux program on real ports: a QEMU guest with QEMU's Sound Blaster 16
# at 220 and no codec anywhere runs the built 27brt40t --ports=io in one
# boot, case after case; the results come back out and are checked here.
#   qemu_sb16_suite.sh BUILD_DIR [CASES]
# CASES, a regular expression, runs only the cases whose names match it
# (with the cases that they need): qemu_sb16_suite.sh build 'lock|^45-'.
. "$(dirname "$0")/qemu_lib.sh" "$@" || exit 1
. "$(dirname "$0")/attack_cases.sh"
qemu_check_tools
qemu_fetch_kernel

# The status of a run whose mixer does not read back what was written.
readback_error_status=1

root=$work/root
power_on="04=88 0A=00 22=88 26=88 28=FF 2E=FF"
io="./27brt40t --ports=io"
# The mixer at its power-on values before a run, so that every run starts
# from the same bytes (index 0A is read before it is written).
fresh="sb_mixer_peek reset >/dev/null"

# A result file of a case, or with no FILE the names in the case's folder.
result() {
  if [ -n "$2" ]; then cat "$work/out/$1/$2" 2>/dev/null; else ls "$work/out/$1"; fi
}

check() {  # check CASE FILE EXPECTED
  local got
  got=$(result "$1" "$2")
  [ "$got" = "$3" ] || case_fail "$1" "$2 is [$got], not [$3]"
}

check_same() {  # check_same CASE FILE EXPECTED-FILE
  cmp -s "$work/out/$1/$2" "$3" ||
    case_fail "$1" "$2 differs from ${3##*/}: $(diff <(od -c "$3" 2>&1) \
      <(od -c "$work/out/$1/$2" 2>&1) | head -8)"
}

qemu_new_root "$root"
keys=$work/keys
mkdir -p "$keys"

# ---- The mixer as the guest starts ----
qemu_add_case "$root" 00-power-on true

# ---- /AUTO for a few configurations: the bytes read back from the mixer ----
# name | dosmixer.cfg lines (; between them) | mixer after the run
auto_cases=(
  "auto-defaults|[Addr];SBAddr=220|04=88 0A=04 22=88 26=88 28=88 2E=88"
  "auto-levels|[SoundBlaster];WaveVolume=6;WaveBalance=4;MasterVolume=2;Opl3Volume=7;Opl3Balance=12;Aux1Volume=1;LineinVolume=0;MicinVolume=3|04=C6 0A=02 22=44 26=6E 28=22 2E=00"
  "auto-mutes|[SoundBlaster];WaveMute=1;MasterVolume=8;MasterBalance=0;Aux1Mute=1;LineinVolume=5;LineinBalance=16;MicinVolume=8|04=00 0A=06 22=E0 26=88 28=00 2E=0A"
  "auto-codec-absent|[Addr];SBAddr=220;SSAddr=530;[SoundBlaster];MasterVolume=7;MicinMute=1;Mpu401Volume=5;[QB27BRT40];xcToneCircuit=1;Bass=9;Treble=3|04=88 0A=00 22=EE 26=88 28=88 2E=88"
)
for row in "${auto_cases[@]}"; do
  IFS='|' read -r name cfg _ <<<"$row"
  IFS=';' read -r -a lines <<<"$cfg"
  qemu_add_case "$root" "10-$name" "$fresh; $io /AUTO" "${lines[@]}"
done

# ---- /AUTO /DEBUG, and the port trace of /AUTO, against the simulated
# card with no codec at 530: its block moved out of the way, so that 530 to
# 537 read as an empty bus does ----
codec_cfg=("[Addr]" "SSAddr=530" "[SoundBlaster]" "WaveVolume=5" "Mpu401Volume=3"
  "[QB27BRT40]" "xcToneCircuit=1" "Bass=4")
empty_codec="./cardsim reset && ./cardsim mode wss-base f000"
qemu_add_case "$root" 20-debug-io "$fresh; $io /AUTO /DEBUG" "${codec_cfg[@]}"
qemu_add_case "$root" 21-debug-sim "$empty_codec && ./27brt40t /AUTO /DEBUG" \
  "${codec_cfg[@]}"
qemu_add_case "$root" 22-trace-io "$fresh; $io --trace=\$PWD/port.trace /AUTO" \
  "${codec_cfg[@]}"
qemu_add_case "$root" 23-trace-sim \
  "$empty_codec && ./27brt40t --trace=\$PWD/port.trace /AUTO" "${codec_cfg[@]}"
qemu_needs 20-debug-io 21-debug-sim
qemu_needs 22-trace-io 23-trace-sim

# ---- No card at 240: the read-back error ----
qemu_add_case "$root" 30-no-card "$fresh; $io /AUTO /SB:240" "[Addr]" "SBAddr=220"

# ---- An ordinary user: refused before anything is touched ----
qemu_add_case "$root" 40-not-root "$fresh; run_as_user 1000 $io /AUTO" \
  "[SoundBlaster]" "WaveVolume=6" "MasterVolume=2" "Aux1Volume=1" "LineinVolume=0"

# ---- Ports of the system board's, and a port that the kernel keeps for
# itself: refused by name, before any access; the cases after them show
# that the guest lives on ----
qemu_add_case "$root" 45-pci-conf1 "$fresh; $io /AUTO /SB:CF4" "[Addr]" "SBAddr=220"
qemu_add_case "$root" 46-kernel-owned-serial "$fresh; $io /AUTO /SB:3F8" "[Addr]" "SBAddr=220"

# ---- The menu on the serial console: S and X as loaded, then an edit,
# S and X ----
menu_cfg=("[Addr]" "SBAddr=220" "SSAddr=530" "[SoundBlaster]" "WaveVolume=4" "Opl3Volume=2")
menu_run() {
  printf '%s\n' "$fresh" "echo '@@keys $1' >/dev/ttyS0" \
    "$io </dev/ttyS0 >/dev/ttyS0 2>menu.stderr"
}
qemu_add_case "$root" 50-menu-as-loaded "$(menu_run as-loaded)" "${menu_cfg[@]}"
qemu_add_case "$root" 51-menu-edit "$(menu_run edit)" "${menu_cfg[@]}"
qemu_needs 51-menu-edit 50-menu-as-loaded
# No codec answers at 530: S and the exit say so, and the line stays until
# a key.
saved_keys=("send s" "wait Press any key to return to the menu." "send q" "settle"
  "send x" "wait Press any key to leave the menu." "send q")
printf '%s\n' "wait Enter the index:" "${saved_keys[@]}" >"$keys/as-loaded.keys"
printf '%s\n' "wait Enter the index:" "send 3" "wait Current wave volume =4" \
  "wait Please select the new volume [0 to 8] :" "send 6\\r" \
  "wait Enter the index:" "${saved_keys[@]}" >"$keys/edit.keys"

# ---- From a script: --set writes as S does; --get and --show need no
# right to the ports ----
script_cfg=("[Addr]" "SBAddr=220" "[SoundBlaster]" "WaveVolume=6")
qemu_add_case "$root" 60-script-set \
  "$fresh; $io --set=WaveVolume=2 --set=masterVOLUME=7" "${script_cfg[@]}"
qemu_add_case "$root" 61-script-read-as-user \
  "$fresh; run_as_user 1000 $io --get=WaveVolume && run_as_user 1000 $io --show >show.txt" \
  "${script_cfg[@]}"
qemu_add_case "$root" 62-script-set-as-user \
  "$fresh; run_as_user 1000 $io --set=WaveVolume=2" "${script_cfg[@]}"

# ---- --check: the card against the settings, on the real mixer; one
# register changed by another program; a codec port where there is none ----
qemu_add_case "$root" 63-check-agrees "$fresh; $io /AUTO >/dev/null; $io --check" \
  "${script_cfg[@]}"
qemu_add_case "$root" 64-check-differs \
  "$fresh; $io /AUTO >/dev/null; sb_mixer_peek 04=44 >/dev/null; $io --check" \
  "${script_cfg[@]}"
qemu_add_case "$root" 65-check-no-codec "$fresh; $io /AUTO >/dev/null; $io --check" \
  "[Addr]" "SBAddr=220" "SSAddr=530"
qemu_add_case "$root" 66-check-as-user "$fresh; run_as_user 1000 $io --check" \
  "${script_cfg[@]}"

# ---- The attacks of other local users on privileged runs ----
attack_add_cases "$root" "$keys"

start=$(date +%s%N)
qemu_boot "$root" "$work/out" || exit 1
echo "guest boot and cases: $((($(date +%s%N) - start) / 1000000)) ms"

# ---- The checks ----
check 00-power-on peek.before "$power_on"
printf '\n' >"$work/blank-line"
printf '\nError, no WSS codec answers at port 530\n' >"$work/no-codec"
for row in "${auto_cases[@]}"; do
  IFS='|' read -r name _ mixer <<<"$row"
  if [[ $name == *codec-absent ]]; then
    check "10-$name" status 1
    check_same "10-$name" stdout "$work/no-codec"
  else
    check "10-$name" status 0
    check_same "10-$name" stdout "$work/blank-line"
  fi
  check "10-$name" peek.after "$mixer"
done

# No codec answers at 530 on either back end: the writes go out, then one
# line, and status 1.
check 20-debug-io status 1
grep -qx "Error, no WSS codec answers at port 530" "$work/out/20-debug-io/stdout" ||
  case_fail 20-debug-io "no line on the codec"
check 21-debug-sim status 1
# The real ports' run says first what the kernel's list of owners gave,
# for the SB block and then the codec's.
owners=$(grep '^Kernel owners of ports' "$work/out/20-debug-io/stdout" |
  sed -E 's/\([0-9]+ entries\)/(N entries)/')
[ "$owners" = "Kernel owners of ports 220-22f, from /proc/ioports (N entries): free
Kernel owners of ports 530-537, from /proc/ioports (N entries): free" ] ||
  case_fail 20-debug-io "the owners' lines: [$owners]"
grep -v '^Kernel owners of ports' "$work/out/20-debug-io/stdout" >"$work/debug-io.stdout"
cmp -s "$work/debug-io.stdout" "$work/out/21-debug-sim/stdout" ||
  case_fail 20-debug-io "the output differs from the simulated card's: $(
    diff "$work/debug-io.stdout" "$work/out/21-debug-sim/stdout" | head -8)"
dump="WSS port=530
$(for i in 0 1 2 3 4 5 6 7; do echo "WSS base$i=ff"; done)
mpu401 mixer reg=ffff
SB port=220
SB wave mixer reg=aa
SB opl3 mixer reg=88
SB index22h=88"
[ "$(tr -d '\r' <"$work/out/20-debug-io/stdout" | tail -14)" = "$dump" ] ||
  case_fail 20-debug-io "the dump is not the ports' bytes: $(tail -c 300 "$work/out/20-debug-io/stdout")"
check 20-debug-io peek.after "04=AA 0A=04 22=88 26=88 28=88 2E=88"
check 22-trace-io status 1
check 23-trace-sim status 1
[ "$(tail -1 "$work/out/22-trace-io/port.trace")" = "inb 0530 ff" ] ||
  case_fail 22-trace-io "the trace does not end with the read of the codec's index"
check_same 22-trace-io port.trace "$work/out/23-trace-sim/port.trace"
[ "$(head -3 "$work/out/22-trace-io/port.trace")" = $'outb 0224 04\noutb 0225 aa\ninb 0225 aa' ] ||
  case_fail 22-trace-io "the trace does not start with the WAVE write and its read-back"

check 30-no-card status "$readback_error_status"
check 30-no-card stdout "$(printf '\nError, SB hardware may not exist at I/O port 240\n')"
check 30-no-card peek.after "$power_on"

check 40-not-root status 1
check 40-not-root peek.after "$power_on"
[ "$(wc -l <"$work/out/40-not-root/stderr")" = 1 ] ||
  case_fail 40-not-root "stderr is not one line: $(result 40-not-root stderr)"
grep -q "cap_sys_rawio" "$work/out/40-not-root/stderr" ||
  case_fail 40-not-root "the line does not say what is needed: $(result 40-not-root stderr)"
check 40-not-root stdout ""
check 40-not-root "" "$(printf '%s\n' dosmixer.cfg peek.after peek.before status stderr stdout)"
check_same 40-not-root dosmixer.cfg "$root/cases/40-not-root/dosmixer.cfg"

check 45-pci-conf1 status 1
check 45-pci-conf1 stdout ""
check 45-pci-conf1 stderr "27brt40t: refused the Sound Blaster port cf4: its ports cf4-d03 reach the system board's, 0-ff and cf8-cff, which are never written"
check 45-pci-conf1 peek.after "$power_on"
check 46-kernel-owned-serial status 1
check 46-kernel-owned-serial stderr "27brt40t: ports 3f8-3ff belong to the kernel's serial, not to a sound card; choose the card's own port"
check 46-kernel-owned-serial peek.after "$power_on"

loaded=$work/out/50-menu-as-loaded/dosmixer.cfg
sed $'s/^WaveVolume=4\r$/WaveVolume=6\r/' "$loaded" >"$work/edited.cfg"
cmp -s "$loaded" "$work/edited.cfg" && case_fail 50-menu-as-loaded "no WAVE line in the saved file"
check 50-menu-as-loaded status 0
check 51-menu-edit status 0
check_same 51-menu-edit dosmixer.cfg "$work/edited.cfg"
check 51-menu-edit peek.after "04=CC 0A=04 22=88 26=44 28=88 2E=88"
check 51-menu-edit menu.stderr ""

check 60-script-set status 0
check 60-script-set peek.after "04=44 0A=04 22=EE 26=88 28=88 2E=88"
grep -q $'^WaveVolume=2\r$' "$work/out/60-script-set/dosmixer.cfg" &&
  grep -q $'^MasterVolume=7\r$' "$work/out/60-script-set/dosmixer.cfg" ||
  case_fail 60-script-set "the saved file lacks the two settings"
check 61-script-read-as-user status 0
check 61-script-read-as-user stdout 6
check 61-script-read-as-user stderr ""
check 61-script-read-as-user peek.after "$power_on"
grep -q '^WaveVolume=6$' "$work/out/61-script-read-as-user/show.txt" ||
  case_fail 61-script-read-as-user "--show lacks WaveVolume=6"
check 62-script-set-as-user status 1
check 62-script-set-as-user peek.after "$power_on"
grep -q "cap_sys_rawio" "$work/out/62-script-set-as-user/stderr" ||
  case_fail 62-script-set-as-user "no line on the right: $(result 62-script-set-as-user stderr)"
check_same 62-script-set-as-user dosmixer.cfg "$root/cases/62-script-set-as-user/dosmixer.cfg"

check 63-check-agrees status 0
check 63-check-agrees stdout ""
check 63-check-agrees stderr ""
check 63-check-agrees peek.after "04=CC 0A=04 22=88 26=88 28=88 2E=88"
check 64-check-differs status 1
check 64-check-differs stdout "WAVE: card 44, settings cc"
check 64-check-differs stderr ""
check 64-check-differs peek.after "04=44 0A=04 22=88 26=88 28=88 2E=88"
# No codec answers at 530: its registers read as an empty bus, and only the
# bits that the settings set there differ.
check 65-check-no-codec status 1
check 65-check-no-codec stdout "MPU401: card ffff, settings 1010
3D: card ffff, settings e4ff
3D switch: card ffff, settings ff3f"
# An ordinary user reads no port, as for /AUTO.
check 66-check-as-user status 1
check 66-check-as-user stdout ""
grep -q "cap_sys_rawio" "$work/out/66-check-as-user/stderr" ||
  case_fail 66-check-as-user "no line on the right: $(result 66-check-as-user stderr)"

attack_checks

finish
