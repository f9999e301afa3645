#!/bin/bash
# The menu beside a script's --set (a key binding), as root and as another
# user: S after a --set says that the file changed and asks whether to
# overwrite it (O) or reload it (R, the edits then dropped, and said so);
# X without edits gives the card what the file holds now.
. "$(dirname "$0")/terminal_helpers.sh" "$1"

changed="The settings file has changed since the menu read it."
dropped="The menu's edits are dropped: it shows the settings file as it is now."
master_line() { screen | grep -F "1. Set the Master Volume"; }

# who|the runner of both programs
users=("root|")
if [ "$(id -u)" = 0 ]; then
  users+=("user 1234|setpriv --reuid=1234 --regid=1234 --clear-groups")
fi
for row in "${users[@]}"; do
  IFS='|' read -r who as <<<"$row"
  # answer|the file's MasterVolume and WaveVolume afterwards|the card's
  # WAVE and master after the exit (sb 4, sb 22)
  for case in "o|4 6|cc 88" "r|1 4|88 22" "x|1 4|88 22"; do
    IFS='|' read -r answer file card <<<"$case"
    label="$who, $answer"
    cardsim reset >/dev/null
    write_config "[Addr]" "SSAddr=530" "[SoundBlaster]" "MasterVolume=4"
    [ -n "$as" ] && chown -R 1234:1234 "$work"
    if [ "$answer" = x ]; then
      AS=$as start_utility
      wait_for "Enter the index:"
    else
      AS=$as edit_wave
    fi
    (cd "$work" && $as ./27brt40t --set=MasterVolume=1) ||
      fail "the script's --set failed"
    if [ "$answer" = x ]; then
      keys x
    else
      keys s
      wait_for "$changed"
      wait_for "O: overwrite it with the menu's values, R: reload it (edits lost)"
      keys "$answer"
      if [ "$answer" = r ]; then
        wait_for "$dropped"
        wait_for "Press any key to return to the menu."
        keys Space
        wait_for "Enter the index:"
        check "the menu shows the file" "      1. Set the Master Volume   = 1" "$(master_line)"
      fi
      wait_for "Enter the index:"
      keys x
    fi
    expect_exit 0
    screen | grep -q "Can't open configuration file" && fail "a false line on the file"
    got=$(tr -d '\r' <"$work/dosmixer.cfg" | sed -n 's/^\(MasterVolume\|WaveVolume\)=//p' | tr '\n' ' ')
    check "the file" "$file " "$got"
    check "the card" "$card" "$(cardsim get sb 4) $(cardsim get sb 0x22)"
  done
done
chown -R 0:0 "$work"
finish
