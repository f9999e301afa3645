#!/bin/bash
# A terminal with fewer rows than the screen needs (the menu's rows with the
# editor's lines below), or fewer than 80 columns, shows one line instead
# and drops the keys until it is made larger; then the screen is drawn and
# the keys act again. Ctrl-C still ends the program.
. "$(dirname "$0")/terminal_helpers.sh" "$1"

# Fifteen controls: the prompt on row 24, the last row of 80x25.
fifteen=("[Addr]" "SSAddr=530" "[SoundBlaster]" "xctl0Func=1" "[I2S]"
  "I2S0Mode=1" "I2S1Mode=1" "[QB27BRT40]" "xcToneCircuit=1")

write_config "${fifteen[@]}"
ROWS=24 start_utility
wait_for_row 0 "The menu needs 80x25; this terminal is 80x24."
keys 3
sleep 0.3
t resize-window -x 80 -y 25
wait_for_row 24 "      Enter the index:"
screen | grep -q "Current wave volume" && fail "a key typed meanwhile acted"
keys 3
wait_for "Current wave volume =4"
# Made smaller while a reply is typed: the reply waits with the screen.
literal 6
t resize-window -x 70 -y 25
wait_for_row 0 "The menu needs 80x25; this terminal is 70x25."
t resize-window -x 80 -y 25
wait_for_row 24 " Please select the new volume [0 to 8] :6"
keys Enter
wait_for "3. Set the WAVE Volume     = 6"
keys x n
expect_exit 0

# Ten controls and the editor's two lines need 21 rows; Ctrl-C ends the
# wait.
write_config "[Addr]" "SSAddr=530"
COLS=60 ROWS=20 start_utility
wait_for_row 0 "The menu needs 80x21; this terminal is 60x20."
keys C-c
expect_exit 130
finish
