#!/bin/bash
# The bash completion as built: it is bound to 27brt40t once sourced; after
# --set= and --get= it offers every key of the settings file, the keys that
# --show prints, and after a key a step and the values that --set takes;
# its options are the ones --help describes; and in a real
# interactive bash, Tab after "--set=Ma" offers the Master keys.
#   completion_test.sh BUILD_DIR
. "$(dirname "$0")/suite_helpers.sh"
completion=$build/27brt40t.bash-completion
[[ -f $completion ]] || { fail "no $completion"; exit 1; }

# The words the completion offers for the text before the cursor.
offers() {
  bash --norc --noprofile -c '
    source "$1"
    COMP_LINE=$2 COMP_POINT=${#2}
    _27brt40t
    printf "%s\n" "${COMPREPLY[@]}"' - "$completion" "$1"
}

bound=$(bash --norc --noprofile -c 'source "$1"; complete -p 27brt40t' - "$completion")
[[ $bound == "complete -F _27brt40t 27brt40t" ]] || fail "complete -p: '$bound'"

keys=$(./27brt40t --show | sed -n 's/^\([A-Za-z0-9]*\)=.*/\1/p')
[[ -n $keys ]] || fail "--show printed no keys"
[[ $(offers "27brt40t --set=") == "$(sed 's/$/=/' <<<"$keys")" ]] ||
  fail "the keys after --set= are not --show's"
[[ $(offers "27brt40t --get=") == "$keys" ]] ||
  fail "the keys after --get= are not --show's"

# label | text before the cursor | the words offered, joined by blanks
while IFS='|' read -r label line want; do
  got=$(offers "$line" | paste -sd' ')
  [[ $got == "$want" ]] || fail "$label: offered [$got], not [$want]"
done <<'CASES'
keys after --set=Ma|27brt40t --set=Ma|MasterVolume= MasterBalance= MasterMute=
in any case|27brt40t --set=bAs|Bass=
after --get=|27brt40t -v --get=treb|Treble
the values that begin so|27brt40t --set=Bass=1|1 10 11 12
a step and every value|27brt40t --set=masterMUTE=|+1 -1 0 1
a step in a wide range|27brt40t --set=I2S0SampleRate=|+1 -1
the step down|27brt40t --set=WaveBalance=-|-1
no values for a name|27brt40t --set=VidName=|
no key in a value|27brt40t --set=Bass=1=|
the back ends|27brt40t --ports=|sim io
host words|27brt40t --s|--set= --show
DOS-style words in any case|27brt40t /a|/AUTO
CASES

# Every option offered is one that --help describes.
usage=$(./27brt40t --help)
for word in $(offers "27brt40t -") $(offers "27brt40t /"); do
  grep -qF -- "${word%=}" <<<"$usage" || fail "--help does not describe $word"
done

# In an interactive bash on a terminal, as a user presses Tab.
if command -v tmux >/dev/null; then
  socket="completion-$$"
  t() { tmux -L "$socket" -f /dev/null "$@"; }
  at_exit 't kill-server 2>/dev/null'
  t new-session -d -x 100 -y 20 "bash --norc --noprofile -i"
  # Waits up to 5 s until the pane holds a line that matches the pattern.
  pane_shows() {
    for _ in $(seq 100); do
      t capture-pane -p | grep -q -- "$1" && return 0
      sleep 0.05
    done
    fail "the pane never showed $1: $(t capture-pane -p | grep -v '^$')"
    return 1
  }
  t send-keys "PS1='> '; source '$completion'; clear" Enter
  pane_shows '^> *$'
  # One Tab fills in what the Master keys share; two more list them.
  t send-keys "27brt40t --set=Ma" Tab
  pane_shows '^> 27brt40t --set=Master$'
  t send-keys Tab Tab
  pane_shows '^MasterBalance= *MasterMute= *MasterVolume= *$'
  t send-keys "V" Tab
  pane_shows '^> 27brt40t --set=MasterVolume=$'
else
  echo "note: no tmux; the interactive Tab was not tried"
fi

finish "completion"
