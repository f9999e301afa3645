#!/bin/bash
# The WSS port question in a real terminal: 530 opens the codec's controls,
# an empty reply or 12 leaves only the Sound Blaster's, and a reply that is
# no hexadecimal number asks again.
. "$(dirname "$0")/terminal_helpers.sh" "$1"

question_screen() {
  check "banner" "    DOS Mixer Setup Utility Version 9.03" "$(row 3)"
  check "warning" "      Warning: No WSS port address was specified!" "$(row 5)"
  check "question" "      Please specify the WSS port address" "$(row 7)"
  check "question 2" "       to enable volume controls:" "$(row 8)"
  check "cursor" "44,8" "$(t display -p '#{cursor_x},#{cursor_y}')"
}

for reply in 530 "" 12; do
  write_config "[SoundBlaster]" "WaveVolume=4"
  start_utility
  wait_for "to enable volume controls:" || continue
  question_screen
  [ -n "$reply" ] && literal "$reply"
  keys Enter
  wait_for "X. Exit" || continue
  if [ "$reply" = 530 ]; then
    check "reply $reply: MPU401 line" "      8. Set the MPU401 Volume   = 4" "$(row 13)"
    check "reply $reply: last line" "      A. Set the 3D Volume       = 4" "$(row 15)"
  else
    check "reply [$reply]: last line" "      7. Set the MIC-IN Volume   = 4" "$(row 12)"
    check "reply [$reply]: save line" "      S. Save changes now" "$(row 13)"
  fi
  keys x
  expect_exit 0
done
# A reply that is no hexadecimal number (0x530, 530h, zzz) gets one line
# and the question again; an empty reply then gives the Sound Blaster's
# controls alone, 530 the codec's too.
again="      That is no hexadecimal number: type the digits alone, as 530"
for row in "0x530|530" "530h|" "zzz|530"; do
  IFS='|' read -r first second <<<"$row"
  write_config "[SoundBlaster]" "WaveVolume=4"
  start_utility
  wait_for "to enable volume controls:" || continue
  literal "$first"
  keys Enter
  wait_for "That is no hexadecimal number" || continue
  question_screen
  check "$first: the line" "$again" "$(row 10)"
  [ -n "$second" ] && literal "$second"
  keys Enter
  wait_for "X. Exit" || continue
  if [ -n "$second" ]; then
    check "$first, $second: MPU401 line" "      8. Set the MPU401 Volume   = 4" "$(row 13)"
  else
    check "$first, empty: save line" "      S. Save changes now" "$(row 13)"
  fi
  keys x
  expect_exit 0
done
# Every byte typed is stored, as on DOS: a Tab or a byte from 0x80 up before
# 530 makes the reply no number, and the question comes again. Esc takes
# back the line typed so far.
for typed in tab high escape; do
  write_config "[SoundBlaster]" "WaveVolume=4"
  start_utility
  wait_for "to enable volume controls:" || continue
  case $typed in
  tab) keys Tab ;;
  high) keys -H e9 ;;
  escape) literal x && keys Escape && sleep 0.2 ;;
  esac
  literal 530
  keys Enter
  if [ "$typed" != escape ]; then
    wait_for "That is no hexadecimal number" || continue
    keys Enter
  fi
  wait_for "X. Exit" || continue
  if [ "$typed" = escape ]; then
    check "$typed: MPU401 line" "      8. Set the MPU401 Volume   = 4" "$(row 13)"
  else
    check "$typed: save line" "      S. Save changes now" "$(row 13)"
  fi
  keys x
  expect_exit 0
done
finish
