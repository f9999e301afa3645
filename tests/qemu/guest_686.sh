# Shared by the suites of the guest with Debian's 686 kernel, the only one
# of Debian's x86 kernels that carries ISA sound drivers (CONFIG_ISA). Its
# packages are fetched with apt-get into the build folder, from package
# lists of its own there: the machine's lists and packages are left alone.
# The program is built for 32-bit x86 with the m32 preset. Source it after
# qemu_lib.sh; it skips the suite (77) with the reason when a part cannot
# be had.
g686_cache=$qemu_cache/686
g686_apt=(-o APT::Architecture=i386 -o APT::Architectures::=i386
  -o "Dir::State::Lists=$g686_cache/lists" -o "Dir::Cache=$g686_cache/apt"
  -o Dir::State::status=/dev/null -o Debug::NoLocking=1)

# The 32-bit program and helpers, in a tree of their own under the build
# folder, made again on each run so that they are those of the sources.
g686_build_programs() {
  local source tree=$qemu_build/m32 log=$g686_cache/build.log
  source=$(cd "$qemu_here/../.." && pwd)
  mkdir -p "$g686_cache"
  echo 'int main() { return 0; }' | g++ -m32 -x c++ - -o "$g686_cache/probe" \
    >/dev/null 2>&1 || skip "g++ cannot build for 32-bit x86 (g++-multilib)"
  [ -e /usr/lib32/libncurses.so ] || skip "needs lib32ncurses-dev"
  (cd "$source" && cmake --preset m32 -B "$tree") >"$log" 2>&1 ||
    { tail -20 "$log"; echo "the 32-bit build does not configure"; exit 1; }
  cmake --build "$tree" -j4 --target 27brt40t 27brt40t-cardsim sb_mixer_peek \
    run_as_user set_rawio_cap >"$log" 2>&1 ||
    { tail -20 "$log"; echo "the 32-bit build failed"; exit 1; }
  qemu_programs=$tree
}

# The package that a Debian package of the i386 lists depends on by name.
g686_dependency() {  # g686_dependency PACKAGE PREFIX
  apt-cache "${g686_apt[@]}" depends "$1" 2>/dev/null |
    awk -v prefix="$2" '$1 == "Depends:" && index($2, prefix) == 1 { print $2; exit }'
}

# The kernel (its bzImage, booted as it is), its sound modules and a static
# i386 busybox, fetched once and kept in the cache.
g686_fetch() {
  qemu_kernel=$g686_cache/vmlinuz
  qemu_busybox=$g686_cache/busybox
  g686_modules=$g686_cache/modules
  [ -s "$qemu_kernel" ] && [ -x "$qemu_busybox" ] && [ -d "$g686_modules" ] && return 0
  command -v apt-get >/dev/null && command -v dpkg >/dev/null ||
    skip "needs apt-get and dpkg to fetch the 686 kernel"
  local log=$g686_cache/fetch.log debs=$g686_cache/debs kernel unpack
  mkdir -p "$g686_cache/lists/partial" "$g686_cache/apt/archives/partial" "$debs"
  apt-get "${g686_apt[@]}" -q update >"$log" 2>&1 ||
    skip "cannot read the i386 package lists: $(tail -1 "$log")"
  kernel=$(g686_dependency linux-image-686 linux-image-)
  [ -n "$kernel" ] || skip "no i386 package linux-image-686 in the lists"
  (cd "$debs" && apt-get "${g686_apt[@]}" -q download "$kernel" busybox-static) \
    >>"$log" 2>&1 || skip "cannot download $kernel and busybox-static"
  unpack=$g686_cache/unpack
  rm -rf "$unpack" "$g686_modules"
  mkdir -p "$unpack"
  dpkg --fsys-tarfile "$debs/${kernel}"_*.deb | tar -x -C "$unpack" \
    --wildcards './boot/vmlinuz-*' './lib/modules/*/kernel/sound/*' &&
    dpkg --fsys-tarfile "$debs"/busybox-static_*.deb | tar -x -C "$unpack" ./bin/busybox ||
    skip "cannot unpack $kernel or busybox-static"
  find "$unpack" -name '*.ko.xz' -exec xz -d {} + 2>/dev/null
  mv "$unpack"/lib/modules/*/kernel/sound "$g686_modules"
  mv "$unpack"/boot/vmlinuz-* "$qemu_kernel"
  mv "$unpack/bin/busybox" "$qemu_busybox"
  rm -rf "$unpack" "$debs"
}

# The module files that NAME needs, each once, dependencies first, from
# the "depends=" of each module's own information.
g686_module_order() {  # g686_module_order NAME
  g686_module_tree "$1" | awk '!seen[$0]++'
}

g686_module_tree() {
  local file dependency
  file=$(find "$g686_modules" \( -name "${1//_/-}.ko" -o -name "${1//-/_}.ko" \) | head -1)
  [ -n "$file" ] || { echo "missing module $1" >&2; return 1; }
  for dependency in $(grep -a -o -m1 'depends=[a-z0-9_,-]*' "$file" | head -1 |
    cut -d= -f2 | tr ',' ' '); do
    g686_module_tree "$dependency" || return 1
  done
  echo "$file"
}
