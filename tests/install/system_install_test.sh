#!/bin/bash
# A build with the system preset, installed with DESTDIR into a stage: the
# settings folder is there, root's, mode 0755; bash-completion finds the
# completions; and the staged program on the simulated card, with the
# stage's folder in the place of /var/lib (a mount namespace of the suite's
# own), asks for the WSS port and saves an edit from the menu, under sudo,
# into root's own state folder (made 0700, the variables unread), never
# into the system's folder; /AUTO then writes the saved settings to the
# simulated card; and a user's run afterwards has a card of their own.
#   system_install_test.sh SOURCE_DIR BUILD_DIR
. "$(dirname "$0")/../support/suite.sh"
needs tmux flock unshare mount setpriv getent
[[ $(id -u) == 0 ]] || skip "the stage's owners need root"
unshare -m true 2>/dev/null || skip "no mount namespace here"
. "$(dirname "$0")/system_tree.sh"

stage=$work/stage
DESTDIR=$stage cmake --install "$system_tree" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "the staged install failed"; }
folder=$(sed -n 's/^MIXER_CONFIG_DIR:[A-Z]*=//p' "$system_tree/CMakeCache.txt")
[[ $folder == /var/lib/27brt40t ]] || fail "the system preset's folder is '$folder'"
check_owner_mode() {  # path, owner:group mode
  local got
  got=$(stat -c '%U:%G %a' "$1" 2>&1)
  [[ $got == "$2" ]] || fail "$1: '$got', not '$2'"
}
[[ -d $stage$folder ]] || fail "no settings folder $folder in the stage"
check_owner_mode "$stage$folder" "root:root 755"
[[ -z $(ls -A "$stage$folder") ]] || fail "the settings folder is not empty"

# bash-completion looks in share/bash-completion/completions of each data
# folder, /usr/share among them.
if [[ -r /usr/share/bash-completion/bash_completion ]]; then
  for program in 27brt40t cardsim; do
    bound=$(XDG_DATA_DIRS=$stage/usr/share bash --norc --noprofile -c '
      source /usr/share/bash-completion/bash_completion
      __load_completion "$1" && complete -p "$1"' - "$program" 2>&1)
    [[ $bound == "complete -F _$program $program" ]] ||
      fail "bash-completion does not find the installed completion of $program: $bound"
  done
else
  echo "note: bash-completion is not installed; its finding was not tried"
fi

# Inside the namespace: the stage's folder in the place of /var/lib and a
# scratch folder in the place of root's home (the one that the password
# database names); the menu in a terminal on the simulated card, then
# /AUTO, then a user's run. $XDG_STATE_HOME and $HOME name a folder that
# another user could have made (as "sudo -E" would pass them): root's run
# must not read them.
root_home=$(getent passwd 0 | cut -d: -f6)
[[ $root_home == /* ]] || skip "the password database gives root no home"
mkdir -p "$work/root-home" "$work/evil" "$work/user"
chown 65534:65534 "$work/evil" "$work/user"
chmod 711 "$work"  # the user reaches the staged programs
cat >"$work/inside.sh" <<'INSIDE'
set -u
stage=$1 work=$2 root_home=$3
mount --bind "$stage/var/lib" /var/lib &&
  mount --bind "$work/root-home" "$root_home" || { echo "FAIL: bind mount"; exit 1; }
bin=$stage/usr/bin
export XDG_STATE_HOME=$work/evil HOME=$work/evil
t() { tmux -L "system-install-$$" -f /dev/null "$@"; }
shows() {
  for _ in $(seq 200); do
    t capture-pane -p | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  echo "FAIL: the menu never showed '$1':"; t capture-pane -p | grep -v '^$'
  t kill-server; exit 1
}
env -u SUDO_UID -u SUDO_GID "$bin/cardsim" reset >/dev/null
# As "sudo 27brt40t --ports=sim" runs it: the settings go to root's own
# state folder.
t new-session -d -x 80 -y 25 "env SUDO_UID=65534 SUDO_GID=65534 TERM=screen \
  $bin/27brt40t --ports=sim; echo \$? >$work/menu-status; sleep 60"
shows "No WSS port address was specified"
t send-keys 530 Enter
shows "3. Set the WAVE Volume     = 4"
t send-keys 3
shows "0 to 8"
t send-keys 6 Enter
shows "3. Set the WAVE Volume     = 6"
t send-keys s x
for _ in $(seq 200); do [[ -s $work/menu-status ]] && break; sleep 0.05; done
t kill-server
echo "menu status $(cat "$work/menu-status" 2>/dev/null)"
state=$root_home/.local/state/27brt40t
stat -c 'file %U:%G' "$state/dosmixer.cfg"
echo "folders $(stat -c %a "$root_home/.local" "$root_home/.local/state" "$state" |
  paste -sd' ')"
ls "$state" | sed 's/^/root has /'
find /var/lib/27brt40t "$work/evil" -mindepth 1 | sed 's/^/left /'
"$bin/cardsim" reset >/dev/null
"$bin/27brt40t" --ports=sim /AUTO >/dev/null
echo "auto status $?"
echo "wave $("$bin/cardsim" get sb 4)"
# A user's run after root's: a card and settings of their own, in their
# own state folder; root's card stays as it was.
as_user() {
  setpriv --reuid=65534 --regid=65534 --clear-groups \
    env -u XDG_STATE_HOME HOME="$work/user" "$@"
}
as_user "$bin/27brt40t" --ports=sim --set=WaveVolume=2 >/dev/null
echo "user status $?"
echo "user wave $(as_user "$bin/cardsim" get sb 4)"
ls "$work/user/.local/state/27brt40t" | sed 's/^/user has /'
echo "root wave $("$bin/cardsim" get sb 4)"
INSIDE
said=$(unshare -m --propagation private bash "$work/inside.sh" "$stage" "$work" \
  "$root_home" 2>&1)
while IFS='|' read -r line; do
  grep -qxF -- "$line" <<<"$said" || fail "inside the stage: no '$line' in: $said"
done <<'LINES'
menu status 0
file root:root
folders 700 700 700
root has 27brt40t.card
root has dosmixer.cfg
auto status 0
wave cc
user status 0
user wave 44
user has 27brt40t.card
user has dosmixer.cfg
root wave cc
LINES
grep -q '^left ' <<<"$said" &&
  fail "the simulated card's run wrote in the system's folder or the variables' folder: $said"
cfg=$work/root-home/.local/state/27brt40t/dosmixer.cfg
grep -q $'^WaveVolume=6\r$' "$cfg" && grep -q $'^SSAddr=530\r$' "$cfg" ||
  fail "the saved file lacks the edit: $(head -3 "$cfg")"
check_owner_mode "$stage$folder" "root:root 755"
[[ -z $(ls -A "$stage$folder") ]] || fail "the settings folder is not empty"

# The help says where the simulated card's files go in this build.
"$stage/usr/bin/27brt40t" --help >"$work/help.txt"
grep -qF 'in /var/lib/27brt40t; with' "$work/help.txt" &&
  grep -qF -- '--ports=sim, in the simulated card'"'"'s folder' "$work/help.txt" &&
  grep -qF '27brt40t.card   the simulated card, in $XDG_STATE_HOME/27brt40t' "$work/help.txt" ||
  fail "--help does not say where the simulated card's files go: $(grep -A6 '^Files:' "$work/help.txt")"

finish "system install"
