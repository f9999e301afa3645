#!/bin/bash
# The bash completion as built: it is bound to 27brt40t once sourced; after
# --set= and --get= it offers every key of the settings file, the keys that
# --show prints, and after a key a step and the values that --set takes;
# its options are the ones --help describes; and in a real
# interactive bash, Tab after "--set=Ma" offers the Master keys.
#   completion_test.sh BUILD_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/suite_helpers.sh"
. "$here/completion_helpers.sh" 27brt40t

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
if start_tab_terminal; then
  # One Tab fills in what the Master keys share; two more list them.
  t send-keys "27brt40t --set=Ma" Tab
  pane_shows '^> 27brt40t --set=Master$'
  t send-keys Tab Tab
  pane_shows '^MasterBalance= *MasterMute= *MasterVolume= *$'
  t send-keys "V" Tab
  pane_shows '^> 27brt40t --set=MasterVolume=$'
fi

finish "completion"
