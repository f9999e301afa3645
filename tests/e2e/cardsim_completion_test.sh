#!/bin/bash
# cardsim's bash completion as built: it is bound to cardsim once sourced;
# it offers the commands that cardsim --help lists, and every block, mode
# and mode word that it offers is one that cardsim itself takes; and in a
# real interactive bash, Tab after "cardsim mode sb-r" gives the mode.
#   cardsim_completion_test.sh BUILD_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/suite_helpers.sh"
. "$here/completion_helpers.sh" cardsim

# The commands, as --help lists them, and the options.
listed=$(./cardsim --help | sed -n '/^Commands:/,/^$/s/^  \([a-z]*\) .*/\1/p')
[[ -n $listed ]] || fail "cardsim --help lists no commands"
[[ $(offers "cardsim " | paste -sd' ') == "$(paste -sd' ' <<<"$listed") --card --help --version" ]] ||
  fail "the first word offers [$(offers "cardsim " | paste -sd' ')], not --help's commands"

# Every block, mode and mode word offered is one that cardsim takes.
for block in $(offers "cardsim get "); do
  ./cardsim get "$block" "$(./cardsim --help | sed -n "s/.* $block \([0-9]*\)-.*/\1/p")" \
    >/dev/null || fail "cardsim does not take the offered block $block"
done
modes=$(offers "cardsim mode ")
[[ -n $modes ]] || fail "no modes offered"
for mode in $modes; do
  words=$(offers "cardsim mode $mode ")
  [[ -z $words ]] && words=240  # a port's mode: no words offered
  for word in $words; do
    [[ $word == *: ]] && word+=3
    ./cardsim mode "$mode" "$word" >/dev/null ||
      fail "cardsim does not take the offered mode $mode $word"
  done
done
./cardsim reset >/dev/null

# label | text before the cursor | the words offered, joined by blanks
while IFS='|' read -r label line want; do
  got=$(offers "$line" | paste -sd' ')
  [[ $got == "$want" ]] || fail "$label: offered [$got], not [$want]"
done <<'CASES'
commands by their start|cardsim s|show set
options|cardsim --|--card --help --version
the blocks after get|cardsim get |sb codec tone
the blocks after set|cardsim set c|codec
no word after an index|cardsim get sb |
the modes by their start|cardsim mode sb|sb sb-readback sb-base
a mode's words|cardsim mode sb-readback |exact plus17 minus17
a count after the colon|cardsim mode codec-ready af|after:
the words by their start|cardsim mode codec-ready a|always after:
a port's mode takes any port|cardsim mode wss-base |
the knob's levels|cardsim knob |0 1 2 3 4 5 6 7
after --card FILE, as without it|cardsim --card x.card sh|show
a command no one knows|cardsim frob |
CASES

# Files after --card and trace, and off after trace.
touch "$work/given.card"
[[ $(offers "cardsim --card $work/giv") == "$work/given.card" ]] ||
  fail "--card does not offer the file: [$(offers "cardsim --card $work/giv")]"
[[ $(offers "cardsim trace o") == "off" ]] || fail "trace does not offer off"

# In an interactive bash on a terminal, as a user presses Tab.
if start_tab_terminal; then
  t send-keys "cardsim mode sb-r" Tab
  pane_shows "^> cardsim mode sb-readback *$"
  t send-keys "p" Tab
  pane_shows "^> cardsim mode sb-readback plus17 *$"
  t send-keys C-u "cardsim mode codec-ready af" Tab
  pane_shows '^> cardsim mode codec-ready after:$'
fi

finish "cardsim completion"
