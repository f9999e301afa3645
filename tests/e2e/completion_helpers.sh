# Shared by the suites of the bash completions: what a completion offers,
# and an interactive bash in tmux to press Tab in. Source it after
# suite_helpers.sh with the program's name as $1; it sets completion to
# the built completion of that program, and stops the suite when there is
# none or it is not bound to the program once sourced.
completion_program=$1
completion=$build/$completion_program.bash-completion
[[ -f $completion ]] || { fail "no $completion"; exit 1; }
bound=$(bash --norc --noprofile -c 'source "$1"; complete -p "$2"' - \
  "$completion" "$completion_program")
[[ $bound == "complete -F _$completion_program $completion_program" ]] ||
  fail "complete -p: '$bound'"

# The words the completion offers for the text before the cursor.
offers() {
  bash --norc --noprofile -c '
    source "$1"
    COMP_LINE=$3 COMP_POINT=${#3}
    "_$2"
    printf "%s\n" "${COMPREPLY[@]}"' - "$completion" "$completion_program" "$1"
}

# An interactive bash on a terminal that has sourced the completion, at an
# empty prompt "> ": t drives it, pane_shows waits for what it shows. False
# without tmux, with a note.
start_tab_terminal() {
  if ! command -v tmux >/dev/null; then
    echo "note: no tmux; the interactive Tab was not tried"
    return 1
  fi
  socket="completion-$completion_program-$$"
  at_exit 't kill-server 2>/dev/null'
  t new-session -d -x 100 -y 20 "bash --norc --noprofile -i"
  t send-keys "PS1='> '; source '$completion'; clear" Enter
  pane_shows '^> *$'
}
t() { tmux -L "$socket" -f /dev/null "$@"; }
# Waits up to 5 s until the pane holds a line that matches the pattern.
pane_shows() {
  for _ in $(seq 100); do
    t capture-pane -p | grep -q -- "$1" && return 0
    sleep 0.05
  done
  fail "the pane never showed $1: $(t capture-pane -p | grep -v '^$')"
  return 1
}
