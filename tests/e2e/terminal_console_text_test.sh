#!/bin/bash
# What the exit prints comes out on the normal screen after the exit, all
# of a long flood. A failed save's error shows on the menu's screen while
# the menu is up, and not after the exit; it keeps the old file and leaves
# no other.
. "$(dirname "$0")/terminal_helpers.sh" "$1"

cardsim reset >/dev/null
printf 'set -g history-limit 5000\n' >>"$work/tmux.conf"
# The pane's whole text, wrapped lines joined, without the blank rows below.
whole_pane() { t capture-pane -p -J -S - | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }

# A flood of time-out messages and the dump at the exit: every line, the
# first ones included, as /AUTO prints the same application.
write_config "[Addr]" "SSAddr=530" "[QB27BRT40]" "xcToneCircuit=1"
cardsim mode codec-ready never
(cd "$work" && ./27brt40t /AUTO /DEBUG | tr -d '\r' | sed 's/ *$//') \
  >"$work/expected"
start_utility /DEBUG
wait_for "Enter the index:"
keys x
wait_for "Press any key to leave the menu."
keys Enter
expect_exit 0
whole_pane >"$work/shown"
cmp -s "$work/expected" "$work/shown" ||
  fail "the flood is not all there: $(diff "$work/expected" "$work/shown" | head -5)"
cardsim mode codec-ready always

# A save that fails while the menu is up: over a file-size limit, a folder
# put in the file's place, a read-only file. The message is on the menu's
# screen (wrapped at 80 columns) until a key; nothing but the old settings
# is left.
wait_for_wrapped() {  # wait_for_wrapped TEXT: up to 10 s
  for _ in $(seq 200); do
    screen | tr -d '\n' | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "screen never showed [$1]"
  screen | sed 's/^/  | /'
}
write_error="Error, Can't write configuration file \"$work/dosmixer.cfg\"!"
open_error="Error, Can't open configuration file \"$work/dosmixer.cfg\" for writing!"
folder_error="Error, configuration file \"$work/dosmixer.cfg\" is not a regular file, nothing saved!"
for case in limit rename read-only; do
  write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "WaveVolume=4"
  LIMITS=""
  [ "$case" = limit ] && LIMITS="ulimit -f 1;"
  LIMITS=$LIMITS COLS=200 edit_wave
  if [ "$case" = rename ]; then
    rm "$work/dosmixer.cfg"
    mkdir "$work/dosmixer.cfg"
  fi
  [ "$case" = read-only ] && chmod a-w "$work/dosmixer.cfg"
  keys s
  # A folder in the file's place is a change under the menu: overwrite.
  if [ "$case" = rename ]; then
    wait_for "The settings file has changed since the menu read it."
    keys o
  fi
  case $case in
    limit) message=$write_error ;;
    rename) message=$folder_error ;;
    read-only) message=$open_error ;;
  esac
  wait_for_wrapped "$message"
  keys Space x
  wait_for "Do you want to save the modifications (Y/N) ?"
  keys n
  expect_exit 1
  screen | tr -d '\n' | grep -qF "$message" && fail "$case: shown after the exit"
  screen | grep -q "Enter the index:" && fail "$case: the menu is left"
  if [ "$case" = rename ]; then
    rmdir "$work/dosmixer.cfg" || fail "rename: the directory changed"
  else
    grep -q $'^WaveVolume=4\r$' "$work/dosmixer.cfg" || fail "$case: old file lost"
    chmod u+w "$work/dosmixer.cfg"
  fi
  leftover=$(cd "$work" && ls -A | grep -v -x -e 27brt40t -e cardsim \
    -e tmux.conf -e run.sh -e pid -e status -e 'stty\..*' -e expected \
    -e shown -e 27brt40t.card -e dosmixer.cfg)
  check "$case: files left" "" "$leftover"
done
finish
