#!/bin/bash
# --show prints what S would save, and --get each value as the saved file
# holds it: for a few configurations, the file that S in the menu writes is
# --show's text with CR LF line ends, and every KEY=VALUE line of it is what
# --get=KEY prints. Neither of them touches the card.
. "$(dirname "$0")/terminal_helpers.sh" "$1"

# The file that S saves, in the menu, with the given options. Where no card
# answers, S and the exit each keep the read-back error on the screen until
# a key.
save_from_menu() {
  start_utility "$@"
  wait_for "Enter the index:"
  keys s
  if [[ " $* " == *" /SB:240 "* ]]; then
    wait_for "Press any key to return to the menu."
    keys Enter x
    wait_for "Press any key to leave the menu."
    keys Enter
    expect_exit 0
  else
    keys x
    expect_exit 0
  fi
}

hand_made=(
  "[addr]" "ssaddr=530" "; a comment line" "[SoundBlaster]"
  "mastervolume=7" "VidFunc=7" "VidName=camera" "WaveMute=3"
  "MicinVolume= 3" "[I2S]" "I2S0Mode=9" "I2S0SampleRate=48000"
  "I2S1NAME=\"Tape\"" "[QB27BRT40]" "bass=11" "xcToneCircuit=1")

# label | the settings file's lines (an array's name, or none) | options
while IFS='|' read -r label lines options; do
  rm -f "$work/dosmixer.cfg" "$work/system.ini" "$work/27brt40t.card"
  case $label in
    *system.ini*) printf '[QBRVESTA.DRV]\r\nIOADDRESS=1328\r\n' >"$work/system.ini" ;;
  esac
  [[ $lines == none ]] || eval 'write_config "${'"$lines"'[@]}"'
  # shellcheck disable=SC2086
  (cd "$work" && ./27brt40t $options --show >show.txt) ||
    fail "--show: status $?"
  [[ -e $work/27brt40t.card ]] && fail "--show made the card"
  save_from_menu $options
  check "S saved --show's text" "$(sed 's/$/\r/' "$work/show.txt" | od -c)" \
    "$(od -c <"$work/dosmixer.cfg")"
  cp "$work/dosmixer.cfg" "$work/saved.cfg"
  rm -f "$work/27brt40t.card"
  while IFS='=' read -r key value; do
    [[ $key =~ ^[A-Za-z0-9]+$ ]] || continue
    # shellcheck disable=SC2086
    got=$(cd "$work" && ./27brt40t $options "--get=$key"; echo .)
    check "--get=$key" "${value%$'\r'}" "${got%$'\n.'}"
  done <"$work/saved.cfg"
  [[ -e $work/27brt40t.card ]] && fail "--get made the card"
  cmp -s "$work/saved.cfg" "$work/dosmixer.cfg" || fail "--get changed the file"
done <<'CASES'
no file, the port in system.ini|none|
a hand-made file|hand_made|
a hand-made file under options|hand_made|/SB:240 /WSS:604
CASES

finish
