#!/bin/bash
# The system install in a QEMU guest with QEMU's Sound Blaster 16 at 220:
# a build with the system preset, installed into the guest's root as a
# package would lay it out. The guest has no systemd, so each case runs
# what a unit runs (its ExecStartPre, then its ExecStart, when its
# ConditionPathExists holds), in the order that systemd would:
# - at boot, without a settings file, root's view of the port owners is
#   made by its own unit all the same;
# - at boot, the boot unit writes the settings to the card;
# - the guest suspends itself to RAM (echo mem >/sys/power/state, as
#   systemd-suspend.service does) and QEMU's monitor wakes it; the mixer as
#   QEMU's card holds it after the wake-up is kept, then the resume unit
#   runs, as once suspend.target is reached after the wake-up, and the
#   mixer is read again;
# - QEMU's card keeps its mixer through the sleep, where an ISA card comes
#   back at its power-on levels: a second sleep puts the mixer at its
#   power-on values after the wake-up (index 00, the mixer's reset) before
#   the resume unit runs, so the restore is seen;
# - the simulated card of that build, attacked by other local users: root
#   reads no variable for its state folder, a run with the capability
#   neither, and a user's run refuses a folder that another user made.
# S3 needs SeaBIOS (QEMU's default BIOS) and the kernel's bzImage: the
# other suites boot the ELF kernel with qboot, which cannot resume.
#   qemu_resume_suite.sh SOURCE_DIR BUILD_DIR [CASES]
source_arg=$1
shift
. "$(dirname "$0")/qemu_lib.sh" "$@" || exit 1
[[ $(id -u) == 0 ]] || skip "the guest's owners need root"
qemu_bios=/usr/share/seabios/bios-256k.bin
[[ -e $qemu_bios ]] || skip "needs SeaBIOS ($qemu_bios, Debian: seabios)"
qemu_fetch_kernel
set -- "$source_arg" "$qemu_build"
. "$(dirname "$0")/../install/system_tree.sh"
qemu_programs=$system_tree
qemu_check_tools

# The kernel as its package ships it: a bzImage resumes from S3 through
# SeaBIOS, the extracted ELF kernel does not.
qemu_kernel=$qemu_cache/vmlinuz
unpack_bzimage() {
  [[ -s $qemu_kernel ]] && return 0
  deb=$(ls "$qemu_cache"/kernel/linux-image-*.deb 2>/dev/null | head -1)
  [[ -n $deb ]] || skip "no kernel package in $qemu_cache/kernel"
  dpkg --fsys-tarfile "$deb" | tar -x -O --wildcards './boot/vmlinuz-*' \
    >"$qemu_kernel.new" && mv "$qemu_kernel.new" "$qemu_kernel" ||
    skip "cannot unpack the bzImage of $deb"
}
qemu_with_cache unpack_bzimage
# S3 on, and no -no-reboot: the wake-up goes through a reset of the machine.
qemu_machine_args=(-global PIIX4_PM.disable_s3=0)

root=$work/root
keys=$work/keys
mkdir -p "$keys"
qemu_new_root "$root"
cp "$system_tree/tests/qemu/set_rawio_cap" "$root/bin/"
DESTDIR=$root cmake --install "$system_tree" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "the install into the guest failed"; exit 1; }
rm -rf "$root/usr/share/doc" "$root/usr/share/27brt40t"  # not needed there
units=/usr/lib/systemd/system
# The users: root and user 1000 with their homes, user 1001 the attacker.
mkdir -p "$root/etc" "$root/root" "$root/home/u" "$root/home/v"
printf '%s\n' "root:x:0:0:root:/root:/bin/sh" "u:x:1000:1000:u:/home/u:/bin/sh" \
  "v:x:1001:1001:v:/home/v:/bin/sh" >"$root/etc/passwd"
printf '%s\n' "root:x:0:" "u:x:1000:" "v:x:1001:" >"$root/etc/group"
# What systemd does for a unit: when its condition holds, each ExecStartPre
# in turn, then its ExecStart, each only after the one before went through.
cat >"$root/bin/run_unit" <<'UNIT'
#!/bin/sh
unit=/usr/lib/systemd/system/$1
condition=$(sed -n 's/^ConditionPathExists=//p' "$unit")
if [ -n "$condition" ] && [ ! -e "$condition" ]; then
  echo "$1: condition $condition failed"
  exit 0
fi
sed -n 's/^ExecStartPre=//p; s/^ExecStart=//p' "$unit" >/tmp/unit.commands
while read -r command; do
  $command || exit
done </tmp/unit.commands
UNIT
# Suspends the guest to RAM; the console's key script wakes it.
cat >"$root/bin/sleep_and_wake" <<'SLEEP'
#!/bin/sh
printf '\n@@keys wake\n' >/dev/ttyS0
echo mem >/sys/power/state
SLEEP
chmod 755 "$root/bin/run_unit" "$root/bin/sleep_and_wake"
printf '%s\n' wake >"$keys/wake.keys"

settings=("[Addr]" "SBAddr=220" "[SoundBlaster]" "WaveVolume=6" "WaveBalance=4"
  "MasterVolume=2" "Opl3Volume=7" "Aux1Volume=1" "LineinVolume=0" "MicinVolume=3")
set_mixer="04=C6 0A=02 22=44 26=EE 28=22 2E=00"
power_on="04=88 0A=00 22=88 26=88 28=FF 2E=FF"
peek="sb_mixer_peek"
# The kernel's count of wake-ups from S3 so far.
wakes="dmesg | grep -c 'ACPI: PM: Waking up from system sleep state S3' >wakes"

# At boot without a settings file: root's view of the port owners is made
# all the same, by its own unit; the restore's condition fails.
qemu_add_case "$root" 05-boot-view-without-settings \
  "rm -rf /run/27brt40t && run_unit 27brt40t-prepare-ports.service &&
  run_unit 27brt40t-restore.service >restore.said &&
  stat -c '%u:%g %a' /run/27brt40t/ioports >view.stat"
qemu_add_case "$root" 10-boot \
  "cp dosmixer.cfg /var/lib/27brt40t/ && $peek reset >/dev/null && run_unit 27brt40t-restore.service" \
  "${settings[@]}"
qemu_add_case "$root" 20-resume \
  "sleep_and_wake; echo \$? >sleep.status; $peek >woke.peek; run_unit 27brt40t-resume.service; $wakes"
qemu_add_case "$root" 21-resume-after-power-loss \
  "sleep_and_wake; echo \$? >sleep.status; $peek reset >woke.peek; run_unit 27brt40t-resume.service; $wakes"
qemu_needs 20-resume 10-boot
qemu_needs 21-resume-after-power-loss 10-boot

# ---- The simulated card's folder, attacked ----
# (user 1001 lays out /tmp; the program is the installed one, whose default
# is the real ports, so each run names --ports=sim.)
sim="/usr/bin/27brt40t --ports=sim"
as_user="run_as_user"
qemu_add_case "$root" 30-state-root-reads-no-variable \
  "$as_user 1001 /bin/sh -c 'mkdir -p /tmp/evil && ln -s /var/lib/27brt40t /tmp/evil/27brt40t'
  XDG_STATE_HOME=/tmp/evil HOME=/tmp/evil SUDO_UID=1000 SUDO_GID=1000 $sim --set=WaveVolume=2
  echo \$? >set.status
  ls -A /var/lib/27brt40t >system.folder; cp /var/lib/27brt40t/dosmixer.cfg system.cfg
  ls -A /root/.local/state/27brt40t >state.folder
  stat -c %a /root/.local /root/.local/state /root/.local/state/27brt40t >state.modes"
qemu_add_case "$root" 31-state-capability-reads-no-variable \
  "cp /usr/bin/27brt40t ./27brt40t-cap && set_rawio_cap ./27brt40t-cap &&
  chown 1000:1000 /home/u && $as_user 1000 /bin/sh -c 'mkdir -p /tmp/mine &&
  XDG_STATE_HOME=/tmp/mine HOME=/tmp/mine ./27brt40t-cap --ports=sim --set=WaveVolume=3'
  echo \$? >set.status; rm ./27brt40t-cap
  ls -A /tmp/mine >variables.folder; ls -A /home/u/.local/state/27brt40t >state.folder"
qemu_add_case "$root" 32-state-folder-of-another-user \
  "mkdir -p /tmp/shared && chmod 1777 /tmp/shared && chown 1000:1000 /home/u &&
  $as_user 1001 /bin/sh -c 'mkdir -m 777 /tmp/shared/27brt40t && ln -s /home/u/.profile /tmp/shared/27brt40t/dosmixer.cfg'
  echo keep >/home/u/.profile
  $as_user 1000 /bin/sh -c 'XDG_STATE_HOME=/tmp/shared $sim --set=WaveVolume=4'
  echo \$? >set.status; cp /home/u/.profile profile.after"
qemu_add_case "$root" 33-state-user-after-root \
  "chown 1000:1000 /home/u && $as_user 1000 /bin/sh -c 'export HOME=/home/u; $sim --set=WaveVolume=5 >/dev/null && /usr/bin/27brt40t-cardsim get sb 4' >user.wave
  echo \$? >set.status; /usr/bin/27brt40t-cardsim get sb 4 >root.wave"
qemu_needs 30-state-root-reads-no-variable 10-boot
qemu_needs 33-state-user-after-root 30-state-root-reads-no-variable

start=$(date +%s%N)
qemu_boot "$root" "$work/out" || exit 1
echo "guest boot and cases: $((($(date +%s%N) - start) / 1000000)) ms"

result() { cat "$work/out/$1/$2" 2>/dev/null; }
check() {  # check CASE FILE EXPECTED
  local got
  got=$(result "$1" "$2")
  [[ $got == "$3" ]] || case_fail "$1" "$2 is [$got], not [$3]"
}

check 05-boot-view-without-settings status 0
check 05-boot-view-without-settings view.stat "0:0 644"
check 05-boot-view-without-settings restore.said \
  "27brt40t-restore.service: condition /var/lib/27brt40t/dosmixer.cfg failed"
check 10-boot status 0
check 10-boot peek.after "$set_mixer"
for name in 20-resume 21-resume-after-power-loss; do
  check $name sleep.status 0
  check $name peek.before "$set_mixer"
  check $name status 0
  check $name peek.after "$set_mixer"
  check $name stderr ""
done
check 20-resume wakes 1
check 21-resume-after-power-loss wakes 2
if qemu_ran 20-resume; then
  woke=$(result 20-resume woke.peek)
  echo "QEMU's card after the wake-up: $woke (set before the sleep: $set_mixer)"
  [[ $woke == "$set_mixer" || $woke == "$power_on" ]] ||
    case_fail 20-resume "after the wake-up the mixer holds neither the settings nor the power-on values: $woke"
fi
check 21-resume-after-power-loss woke.peek "$power_on"

check 30-state-root-reads-no-variable set.status 0
check 30-state-root-reads-no-variable system.folder dosmixer.cfg
check 30-state-root-reads-no-variable state.folder "$(printf '%s\n' 27brt40t.card dosmixer.cfg)"
check 30-state-root-reads-no-variable state.modes "$(printf '%s\n' 700 700 700)"
grep -q $'^WaveVolume=6\r$' "$work/out/30-state-root-reads-no-variable/system.cfg" 2>/dev/null ||
  case_fail 30-state-root-reads-no-variable "the system's settings file changed"
check 31-state-capability-reads-no-variable set.status 0
check 31-state-capability-reads-no-variable variables.folder ""
check 31-state-capability-reads-no-variable state.folder "$(printf '%s\n' 27brt40t.card dosmixer.cfg)"
check 32-state-folder-of-another-user set.status 2
check 32-state-folder-of-another-user stderr \
  "27brt40t: refused /tmp/shared/27brt40t: it is user 1001's, not yours"
check 32-state-folder-of-another-user profile.after keep
check 33-state-user-after-root set.status 0
check 33-state-user-after-root user.wave aa
check 33-state-user-after-root root.wave 44

finish "system install in a guest"
