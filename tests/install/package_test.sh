#!/bin/bash
# The Debian package of a build with the system preset: cpack -G DEB makes
# it, lintian finds no error in it (and every warning it gives is listed in
# docs/packaging.md), and dpkg installs it into a throw-away root, its maintainer
# scripts run against that root through DPKG_ROOT: the files with their
# owners and modes, the boot and resume units enabled; an upgrade keeps the
# admin's choice for each; a removal masks both and keeps the user's
# settings; a purge leaves no file.
#   package_test.sh SOURCE_DIR BUILD_DIR
. "$(dirname "$0")/../support/suite.sh"
needs cpack dpkg dpkg-deb lintian flock gzip dpkg-statoverride getcap
[[ $(id -u) == 0 ]] || skip "dpkg --root needs root"
. "$(dirname "$0")/system_tree.sh"

(cd "$system_tree" && cpack -G DEB) >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB failed"; exit 1; }
deb=$system_tree/package/27brt40t_9.03_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { fail "no $deb"; exit 1; }

lintian --no-tag-display-limit "$deb" >"$work/lintian.txt" 2>&1
grep '^E: ' "$work/lintian.txt" && fail "lintian reports errors"
for tag in $(sed -n 's/^W: [^:]*: \([a-z0-9-]*\).*/\1/p' "$work/lintian.txt"); do
  grep -qF -- "$tag" "$source_dir/docs/packaging.md" ||
    fail "lintian warns '$tag', which docs/packaging.md does not list"
done
sed -n 's/^W: /lintian warns: /p' "$work/lintian.txt"
# The menu loads ncurses itself: the package names it all the same.
dpkg-deb -f "$deb" Depends | grep -qE '(^|, )libncurses[a-z]*[0-9]+( |,|$)' ||
  fail "the package does not depend on ncurses: $(dpkg-deb -f "$deb" Depends)"

root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" \
  "$root/etc" "$root/var/cache/debconf"
touch "$root/var/lib/dpkg/status"
# debconf, under DPKG_ROOT, keeps its answers in the root, as its own
# configuration there says.
cp /etc/debconf.conf "$root/etc/debconf.conf"
# The root holds none of the libraries the package needs; the scripts run
# here, with DPKG_ROOT naming the root.
in_root() {
  dpkg --root="$root" --force-script-chrootless --force-depends "$@" \
    >>"$work/dpkg.log" 2>&1 || fail "dpkg $*: $(tail -3 "$work/dpkg.log")"
}
# The units, and the targets that want each once it is enabled.
units=(27brt40t-prepare-ports.service 27brt40t-restore.service 27brt40t-resume.service)
wanted_by() {  # unit
  case $1 in
    *restore* | *prepare-ports*) echo multi-user.target ;;
    *) echo suspend.target hibernate.target hybrid-sleep.target suspend-then-hibernate.target ;;
  esac
}
enabled() {  # unit: every link that enabling it makes is there
  local target
  for target in $(wanted_by "$1"); do
    [[ $(readlink "$root/etc/systemd/system/$target.wants/$1") == /usr/lib/systemd/system/$1 ]] ||
      return 1
  done
}
all_enabled() {  # what: the units that are not
  local unit
  for unit in "${units[@]}"; do enabled "$unit" || fail "$1: $unit is not enabled"; done
}

in_root -i "$deb"
# path | owner:group mode | what it must equal, uncompressed (or nothing)
rows=$(cat <<'ROWS'
usr/bin/27brt40t|root:root 755|
usr/bin/27brt40t-cardsim|root:root 755|
usr/lib/systemd/system/27brt40t-prepare-ports.service|root:root 644|
usr/lib/systemd/system/27brt40t-restore.service|root:root 644|
usr/lib/systemd/system/27brt40t-resume.service|root:root 644|
usr/lib/tmpfiles.d/27brt40t.conf|root:root 644|$tree/27brt40t.tmpfiles
usr/share/bash-completion/completions/27brt40t|root:root 644|$tree/27brt40t.bash-completion
usr/share/bash-completion/completions/27brt40t-cardsim|root:root 644|$tree/27brt40t-cardsim.bash-completion
usr/share/man/man1/27brt40t.1.gz|root:root 644|$source/man/27brt40t.1
usr/share/man/man1/27brt40t-cardsim.1.gz|root:root 644|$source/man/27brt40t-cardsim.1
usr/share/doc/27brt40t/README.md|root:root 644|$source/README.md
usr/share/doc/27brt40t/copyright|root:root 644|$source/packaging/debian/copyright
usr/share/doc/27brt40t/changelog.gz|root:root 644|$source/packaging/debian/changelog
usr/share/lintian/overrides/27brt40t|root:root 644|$source/packaging/debian/lintian-overrides
usr/share/27brt40t/package|root:root 644|$source/packaging/debian/package-note
var/lib/27brt40t|root:root 755|
ROWS
)
for doc in "$source_dir"/docs/*.md; do
  rows+=$'\n'"usr/share/doc/27brt40t/docs/${doc##*/}|root:root 644|$doc"
done
for file in 27BRT40T.IMG 27BRT40T.ZIP; do  # when the build made them
  [[ -f $system_tree/dos/$file ]] &&
    rows+=$'\n'"usr/share/27brt40t/dos/$file|root:root 644|\$tree/dos/$file"
done
while IFS='|' read -r path owner_mode original; do
  original=${original//\$tree/$system_tree}
  original=${original//\$source/$source_dir}
  got=$(stat -c '%U:%G %a' "$root/$path" 2>&1)
  [[ $got == "$owner_mode" ]] || fail "$path: '$got', not '$owner_mode'"
  unpack=cat
  [[ $path == *.gz ]] && unpack="gzip -dc"
  [[ -z $original ]] || cmp -s <($unpack "$root/$path") "$original" ||
    fail "$path differs from $original"
done <<<"$rows"
# The licence in Debian's machine-readable copyright: Expat, the holders
# and the terms of LICENSE (its words; the lines are wrapped otherwise).
copyright=$root/usr/share/doc/27brt40t/copyright
words() { tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$copyright" || fail "the copyright file is not in the machine-readable format"
grep -qx 'License: Expat' "$copyright" || fail "the copyright file names no Expat licence"
holders=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
grep -qxF "Copyright: $holders" "$copyright" ||
  fail "the copyright file does not name LICENSE's holders ($holders)"
# The terms: what follows the second "License: Expat", the stand-alone
# paragraph, its lines indented by one blank and its empty ones a ".".
terms=$(sed -n '/^License: Expat$/,$p' "$copyright" |
  sed '1,/^License: Expat$/d; s/^ \.$//; s/^ //' | words)
[[ $terms == "$(sed -n '/^Permission/,$p' "$source_dir/LICENSE" | words)" ]] ||
  fail "the copyright file's Expat terms are not LICENSE's: $terms"
# unit | a line that it holds
unit_lines=(
  "27brt40t-prepare-ports.service|ExecStart=/usr/bin/27brt40t --prepare-ports"
  "27brt40t-restore.service|Wants=27brt40t-prepare-ports.service"
  "27brt40t-resume.service|ExecStartPre=/usr/bin/27brt40t --prepare-ports"
)
for unit in 27brt40t-restore.service 27brt40t-resume.service; do
  unit_lines+=("$unit|ExecStart=/usr/bin/27brt40t --ports=io /AUTO"
    "$unit|ConditionPathExists=/var/lib/27brt40t/dosmixer.cfg")
done
for row in "${unit_lines[@]}"; do
  unit=${row%%|*} line=${row#*|}
  grep -qxF -- "$line" "$root/usr/lib/systemd/system/$unit" ||
    fail "$unit lacks '$line'"
done
grep -q '^ConditionPathExists' "$root/usr/lib/systemd/system/27brt40t-prepare-ports.service" &&
  fail "root's view of the port owners waits for a settings file"
"$root/usr/bin/27brt40t" --version | grep -q '^27brt40t 9.03 ' ||
  fail "the packaged program does not run"
# The port group's right is asked for, and no by default: no override, no
# capability (package_port_right_test.sh answers yes).
overrides=$(DPKG_ROOT=$root dpkg-statoverride --list)
[[ -z $overrides ]] || fail "the default answer registered overrides: $overrides"
[[ -z $(getcap "$root/usr/bin/27brt40t") ]] ||
  fail "the default answer gave the program a capability"
grep -qx 'Template: 27brt40t/port-group-right' "$root/var/lib/dpkg/info/27brt40t.templates" ||
  fail "the package asks no question of the port group's right"
all_enabled "the install"
# The install lays out the lock's folder at once, as the boot does.
if command -v systemd-tmpfiles >/dev/null; then
  got=$(stat -c '%U:%G %a' "$root/run/lock/27brt40t" 2>&1)
  [[ $got == "root:root 755" ]] || fail "the lock's folder after the install: '$got'"
fi

# An upgrade enables the units again, unless the admin turned one off: the
# resume unit is turned off and on alone, the boot unit staying as it was.
in_root -i "$deb"
all_enabled "the upgrade"
if command -v systemctl >/dev/null; then
  for unit in "${units[@]}"; do
    systemctl --root="$root" --quiet disable "$unit"
    in_root -i "$deb"
    enabled "$unit" && fail "the upgrade enabled $unit, which the admin disabled"
    for other in "${units[@]}"; do
      [[ $other == "$unit" ]] || enabled "$other" ||
        fail "disabling $unit turned $other off"
    done
    systemctl --root="$root" --quiet enable "$unit"
  done
else
  echo "note: no systemctl; an admin's disable was not tried"
fi

printf 'MasterVolume=2\r\n' >"$root/var/lib/27brt40t/dosmixer.cfg"
in_root --remove 27brt40t
[[ -e $root/usr/bin/27brt40t || -e $root/usr/share/doc/27brt40t ]] &&
  fail "the removal left the package's files"
for unit in "${units[@]}"; do
  [[ $(readlink "$root/etc/systemd/system/$unit") == /dev/null ]] ||
    fail "the removal did not mask $unit"
done
grep -q MasterVolume=2 "$root/var/lib/27brt40t/dosmixer.cfg" ||
  fail "the removal did not keep the user's settings"

in_root --purge 27brt40t
# debconf's own files stay, the answer gone from them.
left=$(cd "$root" && find . \( -path ./var/lib/dpkg -o -path ./var/cache/debconf \) \
  -prune -o ! -type d ! -path ./etc/debconf.conf -print)
[[ -z $left ]] || fail "the purge left: $left"
[[ -e $root/var/lib/27brt40t ]] && fail "the purge left the settings folder"
grep -q 27brt40t "$root"/var/cache/debconf/*.dat && fail "the purge left the debconf answer"
[[ -e $root/run/lock/27brt40t || -e $root/run/27brt40t ]] &&
  fail "the purge left the lock's folder or the view's"

finish "package"
