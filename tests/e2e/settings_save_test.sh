#!/bin/bash
# The Linux program in a real terminal: with no port anywhere it asks for
# the WSS port; an edit saved with S lands in dosmixer.cfg beside the
# executable, is loaded again at the next start, and a write-protected file
# is left as it was.
. "$(dirname "$0")/../support/suite.sh"
needs tmux
build=$1
# A socket of the suite's own, fresh for every start: a server that is
# still going away after its last session must not take the new one along.
socket_base="settings-save-$$-$RANDOM"
socket="$socket_base-0"
runs=0
t() { tmux -L "$socket" -f /dev/null "$@"; }
at_exit 't kill-server 2>/dev/null'
cp "$build/27brt40t" "$work/27brt40t"
cfg="$work/dosmixer.cfg"

# A failed check, with what the terminal shows.
fail_on_screen() {
  fail "$*"
  t capture-pane -p 2>/dev/null | grep -v '^$'
}

# Starts the program in a fresh 80x25 terminal; its exit status goes to a
# file when it ends.
start() {
  rm -f "$work/status"
  t kill-server 2>/dev/null
  runs=$((runs + 1))
  socket="$socket_base-$runs"
  t new-session -d -x 80 -y 25 \
    "cd '$work' && ./27brt40t $*; echo \$? >'$work/status'; sleep 60"
}

# Waits (up to 10 s) until the screen shows the text.
wait_for() {
  for _ in $(seq 100); do
    t capture-pane -p | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail_on_screen "waiting for: $1"
  return 1
}

wait_for_exit() {  # wait_for_exit [STATUS]: 0 by default
  for _ in $(seq 100); do
    [ -s "$work/status" ] && break
    sleep 0.1
  done
  [ "$(cat "$work/status" 2>/dev/null)" = "${1:-0}" ] || fail_on_screen "exit status"
}

keys() { t send-keys "$@"; }

# 1. The question, the reply 530, WAVE set to 6, saved, exit.
start
wait_for "Warning: No WSS port address was specified!"
keys 530 Enter
wait_for "3. Set the WAVE Volume     = 4"
keys 3
wait_for "0 to 8"
keys 6 Enter
wait_for "3. Set the WAVE Volume     = 6"
keys s x
wait_for_exit
[ "$(grep -c $'\r$' "$cfg")" = 67 ] || fail_on_screen "dosmixer.cfg is not 67 CR LF lines"
grep -q $'^SSAddr=530\r$' "$cfg" || fail_on_screen "SSAddr not saved"
grep -q $'^WaveVolume=6\r$' "$cfg" || fail_on_screen "WaveVolume not saved"
[ -e "$work/dosmixer.tmp" ] && fail_on_screen "temporary file left"

# 2. The next start loads it: no question, WAVE at 6. A write-protected
# file survives a save untouched; the error stays until a key, the edit
# stays unsaved, and the status says that the save failed.
cp "$cfg" "$work/before.cfg"
chmod 0444 "$cfg"
start
wait_for "3. Set the WAVE Volume     = 6"
keys 3
wait_for "0 to 8"
keys 2 Enter
wait_for "3. Set the WAVE Volume     = 2"
keys s
wait_for "Press any key to return to the menu."
keys Space x
wait_for "Do you want to save the modifications (Y/N) ?"
keys n
wait_for_exit 1
cmp -s "$work/before.cfg" "$cfg" || fail_on_screen "write-protected file changed"
[ -e "$work/dosmixer.tmp" ] && fail_on_screen "temporary file left"

finish "settings save"
