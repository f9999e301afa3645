# Shared by the QEMU suites: a Linux guest with QEMU's Sound Blaster 16 at
# 220, booted from an initramfs of busybox, the built programs and our
# static helpers. Source it with the build directory as $1 and, for a
# suite, a case filter as $2 (see qemu_select_cases). The suite skips
# (77) when QEMU, busybox or a guest kernel cannot be had.
. "$(dirname "${BASH_SOURCE[0]}")/../support/suite.sh"
qemu_build=$(cd "$1" && pwd)
qemu_filter=${2:-}
# Each case's folder and settings file are everyone's to write in the
# guest (the users' cases need it), so a run as root takes the settings as
# others' and holds its ports to the usual places. A case about root's own
# choice of a port makes them root's alone first.
qemu_roots_own="chmod 755 . && chmod 644 dosmixer.cfg"
qemu_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
qemu_cache=$qemu_build/qemu-guest
qemu_bios=/usr/share/qemu/qboot.rom
# What a guest is made of; a suite for another guest sets these after
# sourcing: the QEMU that runs it, its kernel, its busybox, and the build
# whose programs and helpers it runs.
qemu_system=qemu-system-x86_64
qemu_kernel=$qemu_cache/vmlinux
qemu_busybox=$(command -v busybox)
qemu_programs=$qemu_build
# The machine's own arguments: a guest reset ends QEMU. A suite or a
# benchmark adds what it needs.
qemu_machine_args=(-no-reboot)

qemu_check_tools() {
  local tool
  for tool in "$qemu_system" cpio gzip python3 ldd; do
    command -v "$tool" >/dev/null || skip "needs $tool"
  done
  [ -e "$qemu_bios" ] || skip "needs $qemu_bios"
  # The guest has no libraries of its own for busybox.
  [ -x "$qemu_busybox" ] || skip "needs busybox"
  ldd "$qemu_busybox" >/dev/null 2>&1 &&
    skip "needs a static busybox (busybox-static)"
  local program
  for program in 27brt40t 27brt40t-cardsim tests/qemu/sb_mixer_peek tests/qemu/run_as_user; do
    [ -x "$qemu_programs/$program" ] || skip "$program is not built"
  done
}

qemu_kernel_package() {
  apt-cache depends linux-image-amd64 2>/dev/null |
    awk '$1 == "Depends:" && $2 ~ /^linux-image-[0-9]/ { print $2; exit }'
}

qemu_download() {  # qemu_download PACKAGE
  [ -n "$1" ] &&
    (cd "$qemu_cache/kernel" && apt-get download -q "$1" >download.log 2>&1)
}

# The guest suites run side by side and share the cache: one at a time
# fetches and unpacks into it, so that none reads a package or a kernel
# that another is still writing. The lock goes with the suite's end too.
qemu_with_cache() {  # qemu_with_cache COMMAND...
  mkdir -p "$qemu_cache"
  local lock status
  exec {lock}>>"$qemu_cache/fetch.lock"
  flock "$lock"
  "$@"
  status=$?
  exec {lock}>&-
  return $status
}

# The guest kernel: the image that linux-image-amd64 depends on, fetched
# once into the build folder and unpacked to an ELF kernel there. Nothing
# is installed on this machine.
qemu_fetch_kernel() {
  qemu_with_cache qemu_fetch_kernel_unlocked
}

qemu_fetch_kernel_unlocked() {
  qemu_vmlinux=$qemu_cache/vmlinux
  [ -s "$qemu_vmlinux" ] && return 0
  mkdir -p "$qemu_cache/kernel"
  local package deb
  package=$(qemu_kernel_package)
  deb=$(ls "$qemu_cache/kernel/${package}"_*.deb 2>/dev/null | head -1)
  if [ -z "$deb" ]; then
    if ! qemu_download "$package"; then
      # Package lists that are missing or out of date: read them afresh once.
      [ "$(id -u)" = 0 ] && apt-get update -qq >/dev/null 2>&1 &&
        package=$(qemu_kernel_package) && qemu_download "$package" ||
        skip "cannot download the kernel package ${package:-of linux-image-amd64}"
    fi
    deb=$(ls "$qemu_cache/kernel/${package}"_*.deb | head -1)
  fi
  # Only the kernel image is taken out of the package, not its modules:
  # the guest needs none.
  rm -rf "$qemu_cache/kernel/root"
  mkdir -p "$qemu_cache/kernel/root"
  dpkg --fsys-tarfile "$deb" |
    tar -x -C "$qemu_cache/kernel/root" --wildcards './boot/vmlinuz-*' ||
    skip "cannot unpack $deb"
  python3 "$qemu_here/extract_vmlinux.py" "$qemu_cache"/kernel/root/boot/vmlinuz-* \
    "$qemu_vmlinux" || skip "cannot find the ELF kernel in $deb"
  rm -rf "$qemu_cache/kernel/root"
}

# The software watchdog (softdog, and the watchdog core that it needs) from
# the same kernel package, for the case whose open of /dev/watchdog must
# never happen: an open starts the count, and the guest resets when it runs
# out. Sets qemu_watchdog_modules to the two files, in load order; empty
# when the package cannot be had or lacks them.
qemu_fetch_watchdog() {
  qemu_with_cache qemu_fetch_watchdog_unlocked
}

qemu_fetch_watchdog_unlocked() {
  local folder=$qemu_cache/watchdog package deb module
  qemu_watchdog_modules=""
  if [ ! -s "$folder/softdog.ko" ]; then
    package=$(qemu_kernel_package)
    deb=$(ls "$qemu_cache/kernel/${package}"_*.deb 2>/dev/null | head -1)
    if [ -z "$deb" ]; then
      mkdir -p "$qemu_cache/kernel"
      qemu_download "$package" || return 0
      deb=$(ls "$qemu_cache/kernel/${package}"_*.deb 2>/dev/null | head -1)
    fi
    rm -rf "$folder" && mkdir -p "$folder/root"
    dpkg --fsys-tarfile "$deb" | tar -x -C "$folder/root" --wildcards \
      './lib/modules/*/kernel/drivers/watchdog/watchdog.ko*' \
      './lib/modules/*/kernel/drivers/watchdog/softdog.ko*' 2>/dev/null
    find "$folder/root" -name '*.ko.xz' -exec xz -d {} + 2>/dev/null
    for module in watchdog softdog; do
      find "$folder/root" -name "$module.ko" -exec mv {} "$folder/" \;
    done
    rm -rf "$folder/root"
  fi
  [ -s "$folder/watchdog.ko" ] && [ -s "$folder/softdog.ko" ] &&
    qemu_watchdog_modules="$folder/watchdog.ko $folder/softdog.ko"
  return 0
}

# Copies the libraries that ldd lists for a program.
qemu_copy_libraries() {  # qemu_copy_libraries ROOT PROGRAM
  local lib
  for lib in $(ldd "$2" | grep -o '/[^ ]*'); do
    [ -e "$1$lib" ] || cp -L --parents "$lib" "$1"
  done
}

# Copies a dynamically linked program and its libraries.
qemu_copy_program() {  # qemu_copy_program ROOT PROGRAM DESTINATION
  cp "$2" "$1/$3"
  qemu_copy_libraries "$1" "$2"
}

# A fresh guest root: busybox as /init's shell, the programs in /opt, the
# helpers in /bin, terminfo for the console, and the port group (audio, 29,
# as Debian numbers it), whose members may take the real ports' lock.
qemu_new_root() {  # qemu_new_root ROOT
  local root=$1
  rm -rf "$root"
  mkdir -p "$root"/{bin,opt,proc,sys,dev,cases,etc,lib/terminfo/l}
  printf 'root:x:0:\naudio:x:29:\n' >"$root/etc/group"
  cp "$qemu_busybox" "$root/bin/busybox"
  ln -s busybox "$root/bin/sh"
  cp "$qemu_here/guest_init.sh" "$root/init"
  chmod 755 "$root/init"
  qemu_copy_program "$root" "$qemu_programs/27brt40t" opt/27brt40t
  # The menu loads ncurses itself: its libraries are those of the probe
  # that the build linked with it.
  qemu_copy_libraries "$root" "$qemu_programs/curses_probe/probe"
  qemu_copy_program "$root" "$qemu_programs/27brt40t-cardsim" opt/27brt40t-cardsim
  cp "$qemu_programs"/tests/qemu/{sb_mixer_peek,run_as_user} "$root/bin/"
  [ ! -x "$qemu_programs/tests/qemu/port_word" ] ||
    cp "$qemu_programs/tests/qemu/port_word" "$root/bin/"
  cp "$(find /lib/terminfo /usr/share/terminfo -name linux -path '*/l/*' 2>/dev/null |
    head -1)" "$root/lib/terminfo/l/linux"
}

# A case for the guest: its run script and, when lines are given, the
# dosmixer.cfg it starts from (CR LF, as the program writes it).
qemu_add_case() {  # qemu_add_case ROOT NAME RUN-SCRIPT [CFG-LINE...]
  local dir=$1/cases/$2
  mkdir -p "$dir"
  printf '%s\n' "$3" >"$dir/run"
  shift 3
  [ $# -gt 0 ] && printf '%s\r\n' "$@" >"$dir/dosmixer.cfg"
  return 0
}

# The cases of a filtered run: those whose names match the filter (an
# extended regular expression; none given: every case), and the cases
# that they need, which qemu_needs names. The others are dropped from
# ROOT before the boot, and their checks are not made.
declare -A qemu_case_needs=()
qemu_needs() {  # qemu_needs CASE OTHER...: CASE reads OTHER's results, or OTHER prepares the guest for it
  local name=$1
  shift
  qemu_case_needs[$name]="${qemu_case_needs[$name]:-} $*"
}

qemu_select_cases() {  # qemu_select_cases ROOT
  qemu_root=$1
  [ -n "$qemu_filter" ] || return 0
  local -A keep=()
  local dir name other
  local -a queue=()
  for dir in "$1"/cases/*/; do
    name=$(basename "$dir")
    grep -qE -- "$qemu_filter" <<<"$name" && queue+=("$name")
  done
  [ ${#queue[@]} -gt 0 ] || { echo "no case matches '$qemu_filter'"; exit 2; }
  while [ ${#queue[@]} -gt 0 ]; do
    name=${queue[0]}
    queue=("${queue[@]:1}")
    [ -n "${keep[$name]:-}" ] && continue
    keep[$name]=1
    for other in ${qemu_case_needs[$name]:-}; do queue+=("$other"); done
  done
  for dir in "$1"/cases/*/; do
    name=$(basename "$dir")
    [ -n "${keep[$name]:-}" ] || rm -rf "$dir"
  done
  echo "cases: $(ls "$1/cases" | tr '\n' ' ')"
}

# True when CASE ran in the guest (a filtered run drops cases).
qemu_ran() {
  [ -d "$qemu_root/cases/$1" ]
}

# A check of CASE failed; nothing when CASE did not run.
case_fail() {  # case_fail CASE WHAT
  qemu_ran "$1" || return 0
  label=$1 fail "$2"
}

# Boots the guest on ROOT and unpacks its results into OUT. Key scripts for
# the console are taken from ROOT/../keys. The console goes to OUT.console.
qemu_boot() {  # qemu_boot ROOT OUT
  local root=$1 out=$2 image=$1.cpio.gz
  qemu_select_cases "$root"
  (cd "$root" && find . | cpio -o -H newc --quiet | gzip -1) >"$image"
  rm -rf "$out" "$out.tar"
  mkdir -p "$out" "$root/../keys"
  python3 "$qemu_here/guest_console.py" --log "$out.console" \
    --keys "$root/../keys" --timeout ${QEMU_TIMEOUT:-180} -- \
    "$qemu_system" -accel tcg -nodefaults -no-user-config -display none \
    "${qemu_machine_args[@]}" -m 256 -bios "$qemu_bios" -kernel "$qemu_kernel" \
    -initrd "$image" -append "console=ttyS0 quiet panic=-1" \
    -audiodev none,id=snd0 -device sb16,iobase=0x220,audiodev=snd0 \
    -serial "file:$out.tar"
  local status=$?
  tar -x -C "$out" -f "$out.tar" 2>/dev/null
  if [ ! -e "$out/done" ]; then
    echo "the guest gave no results (guest_console status $status); its console:"
    tail -c 3000 "$out.console" | tr -d '\033' | sed 's/^/  | /'
    sed "s/^/  qemu: /" "$out.console.qemu"
    return 1
  fi
  # The checks of the cases that a filter dropped read files that are not
  # there; the complaints of their tools are left out.
  [ -z "$qemu_filter" ] || exec 2>/dev/null
}
