#!/bin/bash
# The Linux program in a real terminal: with no port anywhere it asks for
# the WSS port; an edit saved with S lands in dosmixer.cfg beside the
# executable, is loaded again at the next start, and a write-protected file
# is left as it was.
. "$(dirname "$0")/../support/suite.sh"
needs tmux
build=$1
session="settings_save_$$"
at_exit 'tmux kill-session -t "$session" 2>/dev/null'
cp "$build/27brt40t" "$work/27brt40t"
cfg="$work/dosmixer.cfg"

# A failed check, with what the terminal shows.
fail_on_screen() {
  fail "$*"
  tmux capture-pane -p -t "$session" 2>/dev/null | grep -v '^$'
}

# Starts the program in a fresh 80x25 terminal; its exit status goes to a
# file when it ends.
start() {
  rm -f "$work/status"
  tmux kill-session -t "$session" 2>/dev/null
  tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work' && ./27brt40t $*; echo \$? >'$work/status'; sleep 60"
}

# Waits (up to 10 s) until the screen shows the text.
wait_for() {
  for _ in $(seq 100); do
    tmux capture-pane -p -t "$session" | grep -qF -- "$1" && return 0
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

keys() { tmux send-keys -t "$session" "$@"; }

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
