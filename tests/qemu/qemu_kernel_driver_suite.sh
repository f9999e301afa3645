#!/bin/bash
# A kernel driver keeps its ports. A guest with Debian's 686 kernel and
# QEMU's Sound Blaster 16 at 220 loads the kernel's own snd-sb16, from the
# kernel package's modules, and the 32-bit build of the program, as root
# and as a user with cap_sys_rawio on a copy of the file, leaves those
# ports alone; once the driver is unloaded (and root's view of the port
# owners made again) it sets the card. Before anything is loaded, a block
# of the system board's and a block that the kernel keeps for itself are
# refused by name, and the guest lives on.
here=$(dirname "$0")
. "$here/qemu_lib.sh" "$@" || exit 1
. "$here/guest_686.sh"
qemu_system=qemu-system-i386
g686_build_programs
g686_fetch
qemu_check_tools

root=$work/root

result() {  # result CASE FILE
  cat "$work/out/$1/$2" 2>/dev/null
}

qemu_new_root "$root"
cp "$qemu_programs/tests/qemu/set_rawio_cap" "$root/bin/"
mkdir -p "$root/mods"
modules=$(g686_module_order snd-sb16) || skip "the kernel package lacks a module"
load=() unload=()
for file in $modules; do
  cp "$file" "$root/mods/"
  name=$(basename "$file" .ko)
  load+=("insmod /mods/$name.ko")
  unload=("rmmod $name" "${unload[@]}")
done
load[-1]+=" port=0x220 irq=5 dma8=1 dma16=5 isapnp=0"
all_of() {  # the commands, each only when the one before went through
  local line=$1
  shift
  for command in "$@"; do line+=" && $command"; done
  echo "$line"
}

io="./27brt40t --ports=io"
# A user with the port right on the file, in the port group: its own copy,
# beside the same settings, is gone again when the run ends.
cap_user() {
  echo "cp 27brt40t cap && set_rawio_cap cap && run_as_user 1000:29 ./cap --ports=io $*; s=\$?; rm -f cap; exit \$s"
}
fresh="sb_mixer_peek reset >/dev/null"
cfg=("[SoundBlaster]" "WaveVolume=6" "WaveBalance=4" "MasterVolume=2" "Opl3Volume=7"
  "Opl3Balance=12" "Aux1Volume=1" "LineinVolume=0" "MicinVolume=3")
levels="04=C6 0A=02 22=44 26=6E 28=22 2E=00"
sound_driver="ports 220-22f belong to the kernel driver %s; set the card with alsamixer, or unload the driver (modprobe -r snd-sb16)"
root_owner=$(printf "$sound_driver" SoundBlaster)
user_owner=$(printf "$sound_driver" "Sound Blaster 16")
held="held by %s (220-22f)"

# name | run | status | stderr, after "27brt40t: " | stdout, its entry
# counts as N | mixer after: "same" as before, its bytes, or - to ignore
cases=(
  "00-nothing-pci-conf1|$io /AUTO /SB:CF4|1|refused the Sound Blaster port cf4: its ports cf4-d03 reach the system board's, 0-ff and cf8-cff, which are never written||same"
  "01-nothing-serial|$io /AUTO /SB:3F8|1|ports 3f8-3ff belong to the kernel's serial, not to a sound card; choose the card's own port||same"
  "10-load-driver|$(all_of "${load[@]}" "cat /proc/ioports")|0|||-"
  "11-driver-root|$io /AUTO /DEBUG|1|$root_owner|Kernel owners of ports 220-22f, from /proc/ioports (N entries): $(printf "$held" SoundBlaster)|same"
  "12-driver-cap-user|$(cap_user /AUTO /DEBUG)|1|$user_owner|Kernel owners of ports 220-22f, from /proc/asound/cards (1 card) and sysfs (N devices with ports), as /proc/ioports shows no addresses without CAP_SYS_ADMIN: $(printf "$held" "Sound Blaster 16")|same"
  "20-unload-driver|$(all_of "${unload[@]}" "cat /proc/ioports" "./27brt40t --prepare-ports")|0|||-"
  "21-unloaded-root|$fresh; $io /AUTO|0|||$levels"
  "22-unloaded-cap-user|$fresh; $(cap_user /AUTO)|0|||$levels"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name run _ <<<"$row"
  qemu_add_case "$root" "$name" "$run" "${cfg[@]}"
done
# The driver's cases run after its load, the last ones after its unload.
for name in 11-driver-root 12-driver-cap-user 20-unload-driver; do
  qemu_needs "$name" 10-load-driver
done
for name in 21-unloaded-root 22-unloaded-cap-user; do
  qemu_needs "$name" 20-unload-driver
done

start=$(date +%s%N)
qemu_boot "$root" "$work/out" || exit 1
echo "guest boot and cases: $((($(date +%s%N) - start) / 1000000)) ms"

for row in "${cases[@]}"; do
  IFS='|' read -r name _ status stderr stdout mixer <<<"$row"
  [ "$(result "$name" status)" = "$status" ] ||
    case_fail "$name" "status $(result "$name" status), not $status; stderr: $(result "$name" stderr)"
  [ -n "$stderr" ] && [ "$(result "$name" stderr)" != "27brt40t: $stderr" ] &&
    case_fail "$name" "stderr [$(result "$name" stderr)]"
  got=$(result "$name" stdout | sed -E 's/\(([0-9]+) (entries|devices)/(N \2/')
  if [ "$status" = 1 ] && [ "$got" != "$stdout" ]; then
    case_fail "$name" "stdout [$got], not [$stdout]"
  fi
  case $mixer in
    -) ;;
    same) [ "$(result "$name" peek.after)" = "$(result "$name" peek.before)" ] ||
      case_fail "$name" "the mixer changed: $(result "$name" peek.before) to $(result "$name" peek.after)" ;;
    *) [ "$(result "$name" peek.after)" = "$mixer" ] ||
      case_fail "$name" "the mixer is $(result "$name" peek.after), not $mixer" ;;
  esac
done
# The driver did hold the ports while it was loaded, and gave them back.
grep -q '^ *0220-022f : SoundBlaster$' "$work/out/10-load-driver/stdout" ||
  case_fail 10-load-driver "the driver holds no 220-22f: $(result 10-load-driver stdout)"
grep -q 'SoundBlaster' "$work/out/20-unload-driver/stdout" &&
  case_fail 20-unload-driver "the driver still holds ports"

finish
