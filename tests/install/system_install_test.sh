#!/bin/bash
# A build with the system preset, installed with DESTDIR into a stage: the
# settings folder is there, root's, mode 0755; bash-completion finds the
# completion; and the staged program, with the stage's folder in the place
# of /var/lib (a mount namespace of the suite's own), asks for the WSS port,
# saves an edit from the menu into that folder as root's file (under sudo
# too), and /AUTO then writes the saved settings to the simulated card.
#   system_install_test.sh SOURCE_DIR BUILD_DIR
. "$(dirname "$0")/../support/suite.sh"
needs tmux flock unshare mount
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

# Inside the namespace: the menu in a terminal, then /AUTO.
cat >"$work/inside.sh" <<'INSIDE'
set -u
stage=$1 work=$2
mount --bind "$stage/var/lib" /var/lib || { echo "FAIL: bind mount"; exit 1; }
bin=$stage/usr/bin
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
# As "sudo 27brt40t" runs it: in root's folder the new file stays root's.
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
stat -c 'file %U:%G' /var/lib/27brt40t/dosmixer.cfg
"$bin/cardsim" reset >/dev/null
"$bin/27brt40t" --ports=sim /AUTO >/dev/null
echo "auto status $?"
echo "wave $("$bin/cardsim" get sb 4)"
INSIDE
said=$(unshare -m --propagation private bash "$work/inside.sh" "$stage" "$work" 2>&1)
while IFS='|' read -r line; do
  grep -qxF -- "$line" <<<"$said" || fail "inside the stage: no '$line' in: $said"
done <<'LINES'
menu status 0
file root:root
auto status 0
wave cc
LINES
cfg=$stage$folder/dosmixer.cfg
grep -q $'^WaveVolume=6\r$' "$cfg" && grep -q $'^SSAddr=530\r$' "$cfg" ||
  fail "the saved file lacks the edit: $(head -3 "$cfg")"
check_owner_mode "$stage$folder" "root:root 755"

finish "system install"
