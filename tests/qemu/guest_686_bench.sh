#!/bin/bash
# Benchmark: /AUTO on the real ports against `alsactl restore` through the
# kernel's own snd-sb16, in the guest of the kernel driver suite (Debian's
# 686 kernel, QEMU's Sound Blaster 16 at 220). QEMU counts instructions as
# time (-icount shift=0,sleep=off), so that the figures do not depend on
# the machine's load. /AUTO runs first, on a whole settings file with and
# without the WSS port, while no driver holds the ports; then snd-sb16 is
# loaded, alsactl stores the card's controls once and restores them. Each
# is timed over RUNS runs, in total and to its first write to the card,
# and its system calls are counted in one run more. alsactl is a peer for
# the measurement only: its i386 packages are fetched with apt-get
# download into the build folder, and nothing is installed.
#   tests/qemu/guest_686_bench.sh BUILD [RUNS]
here=$(dirname "$0")
. "$here/qemu_lib.sh" "$1" || exit 1
. "$here/guest_686.sh"
runs=${2:-20}
qemu_system=qemu-system-i386
qemu_machine_args+=(-icount shift=0,sleep=off)
g686_build_programs
cmake --build "$qemu_programs" --target run_timed >"$g686_cache/build.log" 2>&1 ||
  { tail -20 "$g686_cache/build.log"; echo "run_timed does not build"; exit 1; }
g686_fetch
qemu_check_tools

# alsactl, the library it needs and the library's configuration, from the
# i386 lists of the 686 guest.
alsa=$g686_cache/alsa
if [ ! -x "$alsa/usr/sbin/alsactl" ]; then
  mkdir -p "$alsa/debs"
  (cd "$alsa/debs" &&
    apt-get "${g686_apt[@]}" -q download alsa-utils libasound2 libasound2-data) \
    >"$alsa/fetch.log" 2>&1 || skip "cannot download alsa-utils for i386"
  for deb in "$alsa"/debs/*.deb; do dpkg-deb -x "$deb" "$alsa"; done
  rm -rf "$alsa/debs"
fi

root=$work/root
qemu_new_root "$root"
cp "$qemu_programs/tests/qemu/run_timed" "$root/bin/"
mkdir -p "$root/usr/sbin" "$root/usr/lib32" "$root/usr/share" "$root/mods"
cp "$alsa/usr/sbin/alsactl" "$root/usr/sbin/"
cp -r "$alsa/usr/share/alsa" "$root/usr/share/"
# The guest's 32-bit libraries are the machine's lib32 ones, where its
# loader looks; libasound joins them.
for lib in $(LD_LIBRARY_PATH=$alsa/usr/lib/i386-linux-gnu \
  ldd "$alsa/usr/sbin/alsactl" | grep -o '/[^ ]*'); do
  case $lib in
    "$alsa"/*) cp -L "$lib" "$root/usr/lib32/" ;;
    *) [ -e "$root$lib" ] || cp -L --parents "$lib" "$root" ;;
  esac
done

load=()
for file in $(g686_module_order snd-sb16); do
  cp "$file" "$root/mods/"
  load+=("insmod /mods/$(basename "$file")")
done
load[-1]+=" port=0x220 irq=5 dma8=1 dma16=5 isapnp=0"

# The settings file that a user's menu saves, with its WSS port or none.
mapfile -t whole < <(tr -d '\r' <"$here/../fixtures/settings/written.cfg")
no_wss=("${whole[@]/#SSAddr=530/SSAddr=0}")

# The run script of a program that ends with STATUS, its event EVENT.
measure() {  # measure STATUS EVENT PROGRAM [ARGUMENT...]
  local timed="run_timed --status $1" event=$2
  shift 2
  echo "t=\$($timed total $runs $*) && f=\$($timed first $runs $event $*) &&
    c=\$($timed calls $*) && echo \"total \$t\" && echo \"first \$f\" &&
    echo \"calls \$c\""
}
ours="./27brt40t --ports=io /AUTO"
alsactl="/usr/sbin/alsactl -f /work/asound.state restore"
# QEMU's card has no codec: with the WSS port, /AUTO makes every write and
# then says, with status 1, that no codec answers there.
qemu_add_case "$root" 10-ours-wss "$(measure 1 capset "$ours")" "${whole[@]}"
qemu_add_case "$root" 11-ours-no-wss "$(measure 0 capset "$ours")" "${no_wss[@]}"
qemu_add_case "$root" 20-load-driver \
  "$(printf '%s && ' "${load[@]}")/usr/sbin/alsactl -f /work/asound.state store"
qemu_add_case "$root" 21-alsactl "$(measure 0 ctl-write "$alsactl")"

qemu_boot "$root" "$work/out" || exit 1

figure() {  # figure CASE WHAT: the median of that line
  sed -n "s/^$2 \(median \)\{0,1\}\([0-9]*\).*/\2/p" "$work/out/$1/stdout"
}
for name in 10-ours-wss 11-ours-no-wss 20-load-driver 21-alsactl; do
  [ "$(cat "$work/out/$name/status")" = 0 ] ||
    fail "$name: status $(cat "$work/out/$name/status"), $(head -c 300 "$work/out/$name/stderr")"
done
[ "$failures" = 0 ] || finish
printf '%-22s %12s %18s %7s\n' "run ($runs runs)" "total (us)" "first write (us)" "calls"
for row in "10-ours-wss|/AUTO, WSS port" "11-ours-no-wss|/AUTO, no WSS port" \
  "21-alsactl|alsactl restore"; do
  name=${row%%|*}
  printf '%-22s %12s %18s %7s\n' "${row#*|}" "$(figure "$name" total)" \
    "$(figure "$name" first)" "$(figure "$name" calls)"
done
for ours in 10-ours-wss 11-ours-no-wss; do
  awk -v label="$ours" -v at="$(figure 21-alsactl total)" -v af="$(figure 21-alsactl first)" \
    -v ot="$(figure "$ours" total)" -v of="$(figure "$ours" first)" \
    'BEGIN { printf "alsactl / %s: %.2fx in total, %.2fx to the first write\n", label, at / ot, af / of }'
done
