#!/bin/bash
# 27brt40t-cardsim's bash completion as built: it is bound to
# 27brt40t-cardsim once sourced; it offers the commands that
# 27brt40t-cardsim --help lists, and every block, mode and mode word that it
# offers is one that 27brt40t-cardsim itself takes; and in a real
# interactive bash, Tab after "27brt40t-cardsim mode sb-r" gives the mode.
#   cardsim_completion_test.sh BUILD_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/suite_helpers.sh"
. "$here/completion_helpers.sh" 27brt40t-cardsim

# The commands, as --help lists them, and the options.
listed=$(./27brt40t-cardsim --help | sed -n '/^Commands:/,/^$/s/^  \([a-z]*\) .*/\1/p')
[[ -n $listed ]] || fail "27brt40t-cardsim --help lists no commands"
[[ $(offers "27brt40t-cardsim " | paste -sd' ') == "$(paste -sd' ' <<<"$listed") --card --help --version" ]] ||
  fail "the first word offers [$(offers "27brt40t-cardsim " | paste -sd' ')], not --help's commands"

# Every block, mode and mode word offered is one that 27brt40t-cardsim takes.
for block in $(offers "27brt40t-cardsim get "); do
  ./27brt40t-cardsim get "$block" "$(./27brt40t-cardsim --help | sed -n "s/.* $block \([0-9]*\)-.*/\1/p")" \
    >/dev/null || fail "27brt40t-cardsim does not take the offered block $block"
done
modes=$(offers "27brt40t-cardsim mode ")
[[ -n $modes ]] || fail "no modes offered"
for mode in $modes; do
  words=$(offers "27brt40t-cardsim mode $mode ")
  [[ -z $words ]] && words=240  # a port's mode: no words offered
  for word in $words; do
    [[ $word == *: ]] && word+=3
    ./27brt40t-cardsim mode "$mode" "$word" >/dev/null ||
      fail "27brt40t-cardsim does not take the offered mode $mode $word"
  done
done
./27brt40t-cardsim reset >/dev/null

# label | text before the cursor | the words offered, joined by blanks
while IFS='|' read -r label line want; do
  got=$(offers "$line" | paste -sd' ')
  [[ $got == "$want" ]] || fail "$label: offered [$got], not [$want]"
done <<'CASES'
commands by their start|27brt40t-cardsim s|show set
options|27brt40t-cardsim --|--card --help --version
the blocks after get|27brt40t-cardsim get |sb codec tone
the blocks after set|27brt40t-cardsim set c|codec
no word after an index|27brt40t-cardsim get sb |
the modes by their start|27brt40t-cardsim mode sb|sb sb-readback sb-base
a mode's words|27brt40t-cardsim mode sb-readback |exact plus17 minus17
a count after the colon|27brt40t-cardsim mode codec-ready af|after:
the words by their start|27brt40t-cardsim mode codec-ready a|always after:
a port's mode takes any port|27brt40t-cardsim mode wss-base |
the knob's levels|27brt40t-cardsim knob |0 1 2 3 4 5 6 7
after --card FILE, as without it|27brt40t-cardsim --card x.card sh|show
a command no one knows|27brt40t-cardsim frob |
CASES

# Files after --card and trace, and off after trace.
touch "$work/given.card"
[[ $(offers "27brt40t-cardsim --card $work/giv") == "$work/given.card" ]] ||
  fail "--card does not offer the file: [$(offers "27brt40t-cardsim --card $work/giv")]"
[[ $(offers "27brt40t-cardsim trace o") == "off" ]] || fail "trace does not offer off"

# In an interactive bash on a terminal, as a user presses Tab.
if start_tab_terminal; then
  t send-keys "27brt40t-cardsim mode sb-r" Tab
  pane_shows "^> 27brt40t-cardsim mode sb-readback *$"
  t send-keys "p" Tab
  pane_shows "^> 27brt40t-cardsim mode sb-readback plus17 *$"
  t send-keys C-u "27brt40t-cardsim mode codec-ready af" Tab
  pane_shows '^> 27brt40t-cardsim mode codec-ready after:$'
fi

finish "27brt40t-cardsim completion"
