# Shared by the terminal suites: the utility and cardsim copied into a
# temporary folder with their own dosmixer.cfg and simulated card, run in an
# 80x25 tmux pane on a socket of the suite's own. Source it with the build
# directory as $1.
. "$(dirname "${BASH_SOURCE[0]}")/../support/suite.sh"
needs tmux
build=$(cd "$1" && pwd)
socket_base="mixer-ui-$$-$RANDOM"
socket="$socket_base-0"
runs=0
cp "$build/27brt40t" "$build/cardsim" "$work/"
printf 'set -g default-terminal tmux-256color\nset -g history-limit 0\n' \
  >"$work/tmux.conf"

at_exit 'tmux -L "$socket" kill-server 2>/dev/null'

t() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }

check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    fail "$1: expected [$2], got [$3]"
  fi
}

# Writes dosmixer.cfg from lines given as arguments, CR LF as the writer.
write_config() {
  printf '%s\r\n' "$@" >"$work/dosmixer.cfg"
}

# Starts the utility with the given arguments in a fresh WxH pane (80x25 by
# default, or COLS/ROWS), under the shell commands in LIMITS if set, and
# through the command in AS (another user's setpriv) if set. The pane notes
# the terminal's settings before and after, the utility's pid and its exit
# status, then stays for capture.
start_utility() {
  rm -f "$work"/status "$work"/pid "$work"/stty.*
  # A fresh socket per run: a server that is still going away must not
  # take the new pane with it.
  t kill-server 2>/dev/null
  runs=$((runs + 1))
  socket="$socket_base-$runs"
  cat >"$work/run.sh" <<RUN
cd "$work"
stty -g >stty.before
sh -c '${LIMITS:-} echo \$\$ >pid; exec ${AS:-} ./27brt40t "\$@"' 27brt40t $*
echo \$? >status.tmp
stty -g >stty.after
mv status.tmp status
exec sleep 600
RUN
  t new-session -d -x "${COLS:-80}" -y "${ROWS:-25}" "bash $work/run.sh"
  wait_for_file pid
}

wait_for_file() {  # wait_for_file NAME: up to 10 s
  for _ in $(seq 200); do
    [ -e "$work/$1" ] && return 0
    sleep 0.05
  done
  fail "no $1 after 10 s"
  return 1
}

screen() { t capture-pane -p; }
screen_colours() { t capture-pane -p -e; }
row() { screen | sed -n "$(($1 + 1))p"; }

# Waits up to 10 s until the screen holds the text.
wait_for() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "screen never showed [$1]"
  screen | sed 's/^/  | /'
  return 1
}

# Waits up to 10 s until row N reads exactly the text.
wait_for_row() {
  for _ in $(seq 200); do
    [ "$(row "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  fail "row $1 never read [$2], it reads [$(row "$1")]"
  return 1
}

keys() { t send-keys "$@"; }
literal() { t send-keys -l -- "$1"; }

# Waits for the utility's end; checks its status and the terminal's state.
expect_exit() {  # expect_exit STATUS
  wait_for_file status || return 1
  check "exit status" "$1" "$(cat "$work/status")"
  check "terminal settings restored" "$(cat "$work/stty.before")" \
    "$(cat "$work/stty.after")"
}

cardsim() { (cd "$work" && ./cardsim "$@"); }

# Starts the utility (with the arguments given, if any) and sets the WAVE
# volume from 4 to 6 through the menu.
edit_wave() {
  start_utility "$@"
  wait_for "Enter the index:"
  keys 3
  wait_for "Current wave volume =4"
  literal 6
  keys Enter
  wait_for "3. Set the WAVE Volume     = 6"
}
