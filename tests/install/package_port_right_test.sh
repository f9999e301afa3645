#!/bin/bash
# The Debian package's port right for the port group, its debconf question
# answered as an admin would, in a chroot: a copy-on-write overlay of this
# machine's own root (a tmpfs takes every change, and goes with the suite's
# mount namespace), where the maintainer scripts run as on a real system,
# with its debconf, dpkg-statoverride, setcap and groupadd. dpkg --root
# gives the scripts another root through DPKG_ROOT, but the program would
# then be a file of that root, its group looked up here; the chroot has one
# of each.
#   install (yes, preseeded), an unpack of the upgrade before and after its
#   configure, dpkg-reconfigure off and on, remove, purge, and a fresh
#   install with the default (no): at each step the program's owner, mode
#   and capability, the settings folder's, and what dpkg-statoverride
#   lists; with the right, a member of the group saves into the system's
#   settings file and root reads it, a user outside the group cannot run
#   the program; the purge leaves nothing behind.
#   package_port_right_test.sh SOURCE_DIR BUILD_DIR
. "$(dirname "$0")/../support/suite.sh"
needs cpack dpkg unshare mount chroot
[[ $(id -u) == 0 ]] || skip "the chroot needs root"
if [[ -z ${PORT_RIGHT_NAMESPACE:-} ]]; then
  unshare -m true 2>/dev/null || skip "no mount namespace here"
  unshare -m --propagation private env PORT_RIGHT_NAMESPACE=1 \
    bash "$0" "$@"
  exit $?
fi
. "$(dirname "$0")/system_tree.sh"
(cd "$system_tree" && cpack -G DEB) >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB failed"; exit 1; }
deb=$system_tree/package/27brt40t_9.03_$(dpkg --print-architecture).deb

dpkg -s 27brt40t >/dev/null 2>&1 && skip "27brt40t is installed on this machine"
layer=$work/layer
mkdir -p "$layer"
mount -t tmpfs tmpfs "$layer" || skip "no tmpfs here"
at_exit "umount -R '$layer'"
root=$layer/merged
mkdir -p "$layer/upper" "$layer/work" "$root"
mount -t overlay overlay \
  -o "lowerdir=/,upperdir=$layer/upper,workdir=$layer/work" "$root" ||
  skip "no overlay file system here"
mount --bind /dev "$root/dev" && mount -t proc proc "$root/proc" &&
  mount -t tmpfs tmpfs "$root/run" && mount -t tmpfs tmpfs "$root/tmp" ||
  { fail "the chroot's mounts"; exit 1; }
for tool in setcap getcap dpkg-statoverride debconf-set-selections \
  dpkg-reconfigure groupadd useradd runuser; do
  chroot "$root" sh -c "command -v $tool" >/dev/null || skip "$tool is missing"
done
group=$(sed -n 's/^MIXER_PORT_GROUP:[A-Z]*=//p' "$system_tree/CMakeCache.txt")
cp "$deb" "$root/tmp/27brt40t.deb"
# The man pages' index is not made again at each step.
rm -f "$root/var/lib/man-db/auto-update"

in_root() {  # command...: its output in $work/chroot.log
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive "$@" >"$work/chroot.log" 2>&1
}
step() {  # what, command...
  local what=$1
  shift
  in_root "$@" || fail "$what: $* failed: $(tail -3 "$work/chroot.log")"
}
answer() {  # true or false
  step "the answer $1" sh -c "echo '27brt40t 27brt40t/port-group-right boolean $1' |
    debconf-set-selections"
}
chroot "$root" useradd -m -G "$group" member && chroot "$root" useradd -m other ||
  { fail "the chroot's users"; exit 1; }

program=/usr/bin/27brt40t
settings=/var/lib/27brt40t
owner_mode() { chroot "$root" stat -c '%U:%G %a' "$1" 2>&1; }
capability() { chroot "$root" getcap "$1" 2>&1 | sed 's/^[^ ]* //'; }
override() { chroot "$root" dpkg-statoverride --list "$1"; }
# What a state is: the program's owner and mode, its capability, the
# settings folder's owner and mode (or "gone"), and whether both overrides
# are listed.
expect() {  # label program_owner_mode capability folder_owner_mode overrides
  label=$1
  [[ $(owner_mode $program) == "$2" ]] ||
    fail "the program is '$(owner_mode $program)', not '$2'"
  [[ $(capability $program) == "$3" ]] ||
    fail "the program's capability is '$(capability $program)', not '$3'"
  local folder=gone
  [[ -e $root$settings ]] && folder=$(owner_mode $settings)
  [[ $folder == "$4" ]] || fail "the settings folder is '$folder', not '$4'"
  local want_program="" want_folder=""
  if [[ $5 == listed ]]; then
    want_program="root $group 750 $program"
    want_folder="root $group 2775 $settings"
  fi
  [[ $(override $program) == "$want_program" ]] ||
    fail "dpkg-statoverride lists '$(override $program)' for the program"
  [[ $(override $settings) == "$want_folder" ]] ||
    fail "dpkg-statoverride lists '$(override $settings)' for the folder"
  label=""
}
on="root:$group 750|cap_sys_rawio=ep|root:$group 2775|listed"
off="root:root 755||root:root 755|none"
expect_state() {  # label state
  local IFS='|'
  # shellcheck disable=SC2086
  expect "$1" $2
}

# A member of the group sets a level on the simulated card into the
# system's settings file, which the folder lets them make; root reads it
# back. A user outside the group cannot run the program. (runuser, since
# setpriv would ask for the program with root's rights still held.)
member_saves() {  # label level
  label=$1
  step "the member's save" runuser -u member -- \
    $program --ports=sim --config=$settings/dosmixer.cfg --set=MasterVolume="$2"
  [[ $(owner_mode $settings/dosmixer.cfg) == "member:$group 664" ]] ||
    fail "the member's file is '$(owner_mode $settings/dosmixer.cfg)'"
  step "root's read" $program --ports=sim --config=$settings/dosmixer.cfg \
    --get=MasterVolume
  [[ $(cat "$work/chroot.log") == "$2" ]] ||
    fail "root reads MasterVolume '$(cat "$work/chroot.log")', not $2"
  in_root runuser -u other -- $program --version &&
    fail "a user outside the group runs the program: $(cat "$work/chroot.log")"
  label=""
}

answer true
step "the install" dpkg -i /tmp/27brt40t.deb
expect_state "the install, yes" "$on"
member_saves "the install, yes" 5

# dpkg itself puts the registered owner and mode on the upgrade's new file;
# its configure gives the capability back.
step "the upgrade's unpack" dpkg --unpack /tmp/27brt40t.deb
expect_state "the upgrade, unpacked" "root:$group 750||root:$group 2775|listed"
step "the upgrade's configure" dpkg --configure 27brt40t
expect_state "the upgrade" "$on"
member_saves "the upgrade" 6

answer false
step "reconfigure off" dpkg-reconfigure -fnoninteractive 27brt40t
expect_state "reconfigure off" "$off"
[[ $(owner_mode $settings/dosmixer.cfg) == "root:root 644" ]] ||
  fail "reconfigure off leaves the settings file '$(owner_mode $settings/dosmixer.cfg)'"
answer true
step "reconfigure on" dpkg-reconfigure -fnoninteractive 27brt40t
expect_state "reconfigure on" "$on"
[[ $(owner_mode $settings/dosmixer.cfg) == "root:$group 664" ]] ||
  fail "reconfigure on leaves the settings file '$(owner_mode $settings/dosmixer.cfg)'"
member_saves "reconfigure on" 7

# A removal keeps the settings and what the admin chose, as dpkg keeps a
# removed package's configuration.
step "the removal" dpkg -r 27brt40t
label="the removal"
[[ -e $root$program ]] && fail "the program is still there"
[[ $(owner_mode $settings) == "root:$group 2775" ]] ||
  fail "the settings folder is '$(owner_mode $settings)'"
[[ $(override $program) == "root $group 750 $program" ]] ||
  fail "the removal forgot the program's override"
label=""

step "the purge" dpkg -P 27brt40t
label="the purge"
[[ -z $(override $program)$(override $settings) ]] ||
  fail "the purge left the overrides: $(override $program) $(override $settings)"
[[ -e $root$settings ]] && fail "the purge left the settings folder"
in_root debconf-show 27brt40t
[[ -z $(cat "$work/chroot.log") ]] || fail "the purge left the answer: $(cat "$work/chroot.log")"
# Of what the install, the steps and the purge changed, only the records
# of dpkg, debconf and the logs stay (and the users made here).
left=$(cd "$layer/upper" && find . ! -type d ! -path './var/lib/dpkg/*' \
  ! -path './var/cache/debconf/*' ! -path './var/log/*' ! -path './home/*' \
  ! -path './etc/passwd*' ! -path './etc/group*' ! -path './etc/shadow*' \
  ! -path './etc/gshadow*' ! -path './etc/subuid*' ! -path './etc/subgid*' \
  ! -path './var/lib/man-db/*' ! -path './var/mail/*' ! -path './etc/.pwd.lock' \
  ! -path './var/lib/systemd/deb-systemd-helper-*' -print)
[[ -z $left ]] || fail "the purge left: $left"
label=""

# A fresh install asks again; its default is no.
step "the fresh install" dpkg -i /tmp/27brt40t.deb
expect_state "the fresh install, the default" "$off"
step "the second purge" dpkg -P 27brt40t

finish "package_port_right"
