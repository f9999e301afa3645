#!/bin/bash
# The menu in a real terminal: rows, columns and colours as on the PC text
# screen; other terminal sizes; the last messages left on the normal screen.
. "$(dirname "$0")/terminal_helpers.sh" "$1"

config=("[Addr]" "SSAddr=530" "[SoundBlaster]" "MasterVolume=6" "WaveVolume=3")
expected=(
  "" "" ""
  "    DOS Mixer Setup Utility Version 9.03"
  "    for Quillon Brimtone 80QR Adapter"
  ""
  "      1. Set the Master Volume   = 6"
  "      2. Set the Master Mute     = 0"
  "      3. Set the WAVE Volume     = 3"
  "      4. Set the OPL3 Volume     = 4"
  "      5. Set the CD Volume       = 4"
  "      6. Set the LINE-IN Volume  = 4"
  "      7. Set the MIC-IN Volume   = 4"
  "      8. Set the MPU401 Volume   = 4"
  "      9. Set the Video Volume    = 4"
  "      A. Set the 3D Volume       = 4"
  "      S. Save changes now"
  "      X. Exit"
  ""
  "      Enter the index:"
  "" "" "" "" ""
)

check_menu_rows() {  # check_menu_rows LABEL
  for i in "${!expected[@]}"; do
    check "$1 row $i" "${expected[$i]}" "$(row "$i")"
  done
}

# 80x25: every row, the cursor on the prompt's last blank, the colours.
write_config "${config[@]}"
start_utility
wait_for "Enter the index:"
check_menu_rows "80x25"
check "cursor" "22,19" "$(t display -p '#{cursor_x},#{cursor_y}')"
colours=$(screen_colours)
[[ "$colours" == *$'\e[93mDOS Mixer'* ]] || fail "banner not bright yellow"
[[ "$colours" == *$'\e[97m1. Set the Master'* ]] || fail "menu not bright white"
# Every cell has a black background, the cleared ones grey on black too, not
# the terminal's own colours: black is set in the first cell and kept.
blank_row=$(t capture-pane -p -e -N | head -1)
check "blank row" $'\e[37m\e[40m'"$(printf '%80s' '')" "$blank_row"
backgrounds=$(t capture-pane -p -e -N | grep -o $'\e\[[0-9;]*m' |
  grep -v -x -e $'\e\[3[0-7]m' -e $'\e\[9[0-7]m' | sort -u)
check "backgrounds set" $'\e[40m' "$backgrounds"
keys x
expect_exit 0

# A larger terminal shows the screen at the top left; a smaller one asks
# to be made larger (the screen size suite has more).
COLS=120 ROWS=40 start_utility
wait_for "Enter the index:"
check_menu_rows "120x40"
keys x
expect_exit 0
COLS=40 ROWS=12 start_utility
wait_for "The menu needs 80x21; this"
t resize-window -x 80 -y 25
wait_for "Enter the index:"
check_menu_rows "40x12, then 80x25"
keys 3
literal 5
keys Enter x y
expect_exit 0
grep -q $'^WaveVolume=5\r$' "$work/dosmixer.cfg" || fail "40x12: edit not saved"

# After the exit the last application's notes and dump wait for a key on
# the menu's screen, then stand on the normal screen, and stay there.
start_utility /DEBUG
wait_for "Enter the index:"
keys x
wait_for "Press any key to leave the menu."
keys Enter
expect_exit 0
wait_for "Note: DOS games may directroy control the volume."
wait_for "SB port=220"
screen | grep -q "Enter the index:" && fail "the menu is left on the normal screen"

# A flood of time-out messages before the dump: the end of what was printed
# is what stays on the normal screen.
write_config "[Addr]" "SSAddr=530" "[QB27BRT40]" "xcToneCircuit=1"
27brt40t-cardsim mode codec-ready never
start_utility /DEBUG
wait_for "Enter the index:"
keys x
wait_for "Press any key to leave the menu."
keys Enter
expect_exit 0
wait_for "SB index22h="
27brt40t-cardsim mode codec-ready always

# A terminal that cannot place the cursor is refused as an unknown one is.
mkdir "$work/terminfo"
printf 'nocup|no cursor addressing,\n\tam, cols#80, lines#25, bel=^G, cr=\\r,\n\tcud1=\\n, ind=\\n, clear=\\E[H\\E[J,\n' |
  tic -o "$work/terminfo" - || fail "tic failed"
for term in dumb nocup no-such-terminal; do
  LIMITS="TERM=$term TERMINFO=$work/terminfo; export TERM TERMINFO;" \
    start_utility
  expect_exit 1
  check "TERM=$term" "The mixer menu cannot drive this terminal (see TERM)." \
    "$(screen | grep -v '^$')"
done
finish
