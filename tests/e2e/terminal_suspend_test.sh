#!/bin/bash
# Ctrl-Z gives the terminal back and stops the program, as in other
# terminal programs; fg brings the menu back, drawn whole, with a reply
# typed so far kept. Run under a shell that does job control.
. "$(dirname "$0")/terminal_helpers.sh" "$1"

# Like start_utility, but the shell stops with the job and continues it
# (fg) once the file "go" appears; stopped.status holds the stop's status
# and stty.stopped the terminal while the job stood still.
start_job() {
  rm -f "$work"/status "$work"/pid "$work"/stty.* "$work"/stopped.status "$work"/go
  t kill-server 2>/dev/null
  runs=$((runs + 1))
  socket="$socket_base-$runs"
  cat >"$work/run.sh" <<RUN
set -m
cd "$work"
stty -g >stty.before
sh -c 'echo \$\$ >pid; exec ./27brt40t "\$@"' 27brt40t $*
echo \$? >stopped.status
while [ ! -e go ]; do sleep 0.05; done
stty -g >stty.stopped
fg %1 >/dev/null
echo \$? >status.tmp
stty -g >stty.after
mv status.tmp status
exec sleep 600
RUN
  t new-session -d -x 80 -y 25 "bash $work/run.sh"
  wait_for_file pid
}

write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "WaveVolume=4"
27brt40t-cardsim reset >/dev/null
start_job
wait_for "Enter the index:"
keys 3
wait_for "Current wave volume =4"
literal 5
keys C-z
wait_for_file stopped.status
check "stopped" "148" "$(cat "$work/stopped.status")"
check "the normal screen while stopped" "0" "$(t display -p '#{alternate_on}')"
touch "$work/go"
wait_for_file stty.stopped
check "the terminal as found while stopped" "$(cat "$work/stty.before")" \
  "$(cat "$work/stty.stopped")"
wait_for_row 20 " Please select the new volume [0 to 8] :5"
check "the menu again" "    DOS Mixer Setup Utility Version 9.03" "$(row 3)"
# The reply goes on from where it was: 5, then 2 taken back, then Enter.
literal 2
keys BSpace Enter
wait_for "3. Set the WAVE Volume     = 5"
keys x y
expect_exit 0
grep -q $'^WaveVolume=5\r$' "$work/dosmixer.cfg" || fail "the edit after fg"
finish
