#!/bin/bash
# cmake --install into a temporary prefix, as a user or a packager runs
# it: the files land where GNUInstallDirs puts them, the boot unit names
# the installed program, and the installed programs work.
#   install_test.sh BUILD_DIR
set -u
. "$(dirname "$0")/../support/suite.sh"
build=$(cd "$1" && pwd)
cache_value() {
  sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
source_dir=$(cache_value CMAKE_HOME_DIRECTORY)
config_dir=$(cache_value MIXER_CONFIG_DIR)
default_ports=$(cache_value MIXER_DEFAULT_PORTS)
lock_dir=$(cache_value MIXER_LOCK_DIR)
run_dir=$(cache_value MIXER_RUN_DIR)

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install failed"; }

# What lands where: path under the prefix, and the file it must equal.
while IFS='|' read -r path original; do
  original=${original//\$build/$build}
  original=${original//\$source/$source_dir}
  if [[ ! -f $prefix/$path ]]; then
    fail "$path was not installed"
  elif [[ -n $original ]] && ! cmp -s "$prefix/$path" "$original"; then
    fail "$path differs from $original"
  fi
done <<'ROWS'
bin/27brt40t|
bin/cardsim|
share/man/man1/27brt40t.1|$source/man/27brt40t.1
share/man/man1/cardsim.1|$source/man/cardsim.1
share/doc/27brt40t/README.md|$source/README.md
share/doc/27brt40t/LICENSE|$source/LICENSE
lib/systemd/system/27brt40t-restore.service|
lib/systemd/system/27brt40t-resume.service|
lib/tmpfiles.d/27brt40t.conf|$build/27brt40t.tmpfiles
share/bash-completion/completions/27brt40t|$build/27brt40t.bash-completion
share/bash-completion/completions/cardsim|$build/cardsim.bash-completion
ROWS
for doc in "$source_dir"/docs/*.md; do
  cmp -s "$prefix/share/doc/27brt40t/docs/${doc##*/}" "$doc" ||
    fail "share/doc/27brt40t/docs/${doc##*/} is missing or differs"
done
for file in 27BRT40T.IMG 27BRT40T.ZIP; do
  [[ -f $build/dos/$file ]] || continue  # no DOS package in this build
  cmp -s "$prefix/share/27brt40t/dos/$file" "$build/dos/$file" ||
    fail "share/27brt40t/dos/$file is missing or differs"
done
[[ -e $prefix/share/doc/27brt40t/dos ]] &&
  fail "the DOS package is among the documents, which dpkg may leave out"
for program in 27brt40t cardsim; do
  [[ -x $prefix/bin/$program ]] || fail "bin/$program is not executable"
done
found=$(MANPATH=$prefix/share/man man -w 27brt40t 2>&1)
[[ $found == "$prefix/share/man/man1/27brt40t.1" ]] ||
  fail "man -w 27brt40t with the installed MANPATH: '$found'"

# The units run the installed program, and only with a settings file,
# after root's view of the port owners is made; they may write the lock's
# folder and the view's. The boot unit runs once; the resume unit after
# each wake-up from a sleep. A staged install (DESTDIR) names the final
# place, not the stage.
units=(27brt40t-restore.service 27brt40t-resume.service)
unit_lines() {  # unit, prefix where the program will be
  local settings=${config_dir:-$2/bin}/dosmixer.cfg
  printf '%s\n' "Type=oneshot" "ExecStartPre=$2/bin/27brt40t --prepare-ports" \
    "ExecStart=$2/bin/27brt40t --ports=io /AUTO" \
    "ReadWritePaths=-$lock_dir -$run_dir" "ConditionPathExists=$settings"
  case $1 in
    *restore*) printf '%s\n' "RemainAfterExit=yes" "WantedBy=multi-user.target" ;;
    *) echo "WantedBy=suspend.target hibernate.target hybrid-sleep.target suspend-then-hibernate.target" ;;
  esac
}
check_units() {  # unit folder, prefix
  local unit line
  for unit in "${units[@]}"; do
    while read -r line; do
      grep -qxF -- "$line" "$1/$unit" || fail "$1/$unit lacks '$line'"
    done < <(unit_lines "$unit" "$2")
  done
}
check_units "$prefix/lib/systemd/system" "$prefix"
# systemd's own reading of them, where systemd is there: not a word to say.
if command -v systemd-analyze >/dev/null; then
  said=$(timeout 60 systemd-analyze verify --man=no \
    "${units[@]/#/$prefix/lib/systemd/system/}" 2>&1)
  [[ $? == 0 && -z $said ]] || fail "systemd-analyze verify: $said"
fi
# The tmpfiles entry as systemd-tmpfiles lays it out in a root of its own:
# the lock's folder root's and only root's to write, the lock root's and
# the port group's, 0640, the view's folder root's.
if [[ $(id -u) == 0 ]] && command -v systemd-tmpfiles >/dev/null; then
  troot=$work/tmpfiles-root
  mkdir -p "$troot/etc"
  printf 'root:x:0:0::/root:/bin/sh\n' >"$troot/etc/passwd"
  printf 'root:x:0:\naudio:x:29:\n' >"$troot/etc/group"
  systemd-tmpfiles --root="$troot" --create \
    "$prefix/lib/tmpfiles.d/27brt40t.conf" >"$work/tmpfiles.log" 2>&1 ||
    fail "systemd-tmpfiles --create: $(cat "$work/tmpfiles.log")"
  while IFS='|' read -r path owner_mode; do
    got=$(stat -c '%u:%g %a' "$troot$path" 2>&1)
    [[ $got == "$owner_mode" ]] || fail "tmpfiles: $path is '$got', not '$owner_mode'"
  done <<ROWS
$lock_dir|0:0 755
$lock_dir/ports.lock|0:29 640
$run_dir|0:0 755
ROWS
fi

DESTDIR=$work/stage cmake --install "$build" --prefix /usr >/dev/null ||
  fail "the staged install failed"
check_units "$work/stage/usr/lib/systemd/system" /usr

# The installed programs, started from elsewhere, on the simulated card
# beside them. A build for the system (settings in a system directory, or
# the real ports by default) is not run: a test must not touch either.
cd "$work" || exit 1
if [[ -z $config_dir && $default_ports != io ]]; then
  "$build/27brt40t" /HELP >build-help.txt
  "$prefix/bin/27brt40t" /HELP >help.txt || fail "installed /HELP: status $?"
  cmp -s help.txt build-help.txt || fail "installed /HELP prints other text"
  "$prefix/bin/cardsim" show >show.txt || fail "installed cardsim show: $?"
  grep -q "^Ports  *SB mixer 220" show.txt || fail "cardsim show: $(head -3 show.txt)"
  [[ -f $prefix/bin/27brt40t.card ]] || fail "no card state beside cardsim"
  "$prefix/bin/27brt40t" --ports=sim /AUTO /WSS:530 >auto.txt ||
    fail "installed /AUTO: status $?"
  got=$("$prefix/bin/cardsim" get sb 0x22)
  [[ $got == 88 ]] || fail "after the installed /AUTO, master is '$got'"
else
  echo "note: a system build (settings in '$config_dir', ports" \
    "'$default_ports'); the installed programs were not run"
fi

finish "install"
