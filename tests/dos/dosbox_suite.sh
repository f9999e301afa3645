#!/bin/bash
# The MS-DOS image in DOSBox, as a user runs it: one DOSBox session per
# case, with DOSBox's own Sound Blaster 16 mixer standing in for the card
# and nothing at the WSS port. The screen is read from the dump that
# SCRDUMP saves after the program ends.
#   dosbox_suite.sh BUILD_DIR CASE
build=$1
case_name=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=dosbox_lib.sh
source "$here/dosbox_lib.sh"
prepare_drive

keys() { printf "$2" >"$(mixer "$1")"; }

# The eight help lines, byte for byte.
help_text() {
  printf '\n\r  Available options for the mixer utility:\n\r\n\r'
  printf '    /HELP    For help.\n\r    /AUTO    For setting the volume.\n\r'
  printf '    /SB:nnn  To specify the SB  base port, default is 220h.\n\r'
  printf '    /WSS:nnn To specify the WSS base port.\n\r\n\r'
}

case_help() {
  help_text >"$work/help.txt"
  run_dos '27BRT40T.EXE /HELP > H1.TXT' '27BRT40T.EXE /? > H2.TXT' \
    '27BRT40T.EXE /auto /? > H3.TXT'
  for name in H1.TXT H2.TXT H3.TXT; do expect_file "$name" "$work/help.txt"; done
  expect_absent DOSMIXER.CFG
}

# DOSBox's mixer reads back what it was given: no read-back error, and the
# dump shows the default level 4 at balance 8 as 88. Nothing answers at
# 300h, so /SB:300 fails with ERRORLEVEL 1; nor at 530h, where no codec
# answers, so /WSS:530 fails the same way, after every write.
case_auto() {
  run_dos '27BRT40T.EXE /AUTO > A1.TXT' \
    'IF NOT ERRORLEVEL 1 ECHO status 0> S1.TXT' \
    '27BRT40T.EXE /AUTO /DEBUG > A2.TXT' \
    '27BRT40T.EXE /AUTO /DEBUG /WSS:530 > A3.TXT' \
    'IF ERRORLEVEL 1 IF NOT ERRORLEVEL 2 ECHO status 1> S3.TXT' \
    '27BRT40T.EXE /AUTO /SB:300 > A4.TXT' \
    'IF ERRORLEVEL 1 IF NOT ERRORLEVEL 2 ECHO status 1> S4.TXT' \
    '27BRT40T.EXE /AUTO /WSS:530 > A5.TXT' \
    'IF ERRORLEVEL 1 IF NOT ERRORLEVEL 2 ECHO status 1> S5.TXT'
  printf '\n\r' >"$work/plain.txt"
  expect_file A1.TXT "$work/plain.txt"
  expect_line S1.TXT "status 0"
  expect_line A4.TXT "Error, SB hardware may not exist at I/O port 300"
  expect_line S4.TXT "status 1"
  printf '\n\rError, no WSS codec answers at port 530\n\r' >"$work/no-codec.txt"
  expect_file A5.TXT "$work/no-codec.txt"
  expect_line S5.TXT "status 1"
  for name in A2.TXT A3.TXT; do
    expect_no_text "$name" "SB hardware"
    expect_line "$name" "SB port=220"
    expect_line "$name" "SB wave mixer reg=88"
    expect_line "$name" "SB opl3 mixer reg=88"
    expect_line "$name" "SB index22h=88"
  done
  expect_no_text A2.TXT "Error"
  expect_line A2.TXT "Please specify the WSS port address"
  # Nothing answers at 0x530: every byte reads as ff, every word as ffff.
  expect_line A3.TXT "Error, no WSS codec answers at port 530"
  expect_line S3.TXT "status 1"
  expect_line A3.TXT "WSS port=530"
  expect_line A3.TXT "WSS base0=ff"
  expect_line A3.TXT "WSS base7=ff"
  expect_line A3.TXT "mpu401 mixer reg=ffff"
  expect_no_text A3.TXT "Please specify"
}

# dosmixer.cfg is the one beside the program, wherever DOS starts it from:
# by its full path from C:\, and found on the PATH by a lower-case name.
case_config_path() {
  printf '[Addr]\r\nSBAddr=220\r\n[SoundBlaster]\r\nWaveVolume=6\r\n' \
    >"$(mixer DOSMIXER.CFG)"
  run_dos 'cd \' 'C:\MIXER\27BRT40T.EXE /AUTO /DEBUG > C:\MIXER\P1.TXT' \
    'PATH C:\MIXER' '27brt40t /auto /debug > C:\MIXER\P2.TXT'
  for name in P1.TXT P2.TXT; do
    expect_line "$name" "SB wave mixer reg=cc"
    expect_line "$name" "SB index22h=88"
  done
}

# Renamed, the program still reads the dosmixer.cfg beside it (the path
# cut at its last \), and a save there replaces the file whole: every
# line, no temporary file left. Without a card at 240 the apply step names
# the port that the file gave.
case_renamed_program() {
  printf '[Addr]\r\nSBAddr=240\r\n' >"$(mixer DOSMIXER.CFG)"
  cp "$(mixer 27BRT40T.EXE)" "$(mixer OTHER.EXE)"
  run_dos 'cd \' 'C:\MIXER\27BRT40T.EXE /AUTO > C:\MIXER\OWN.TXT' \
    'C:\MIXER\OTHER.EXE /AUTO > C:\MIXER\OTHER.TXT' 'C:\MIXER\KEYSTUFF SX' \
    'C:\MIXER\OTHER.EXE /WSS:530 > C:\MIXER\SAVE.TXT'
  for name in OWN.TXT OTHER.TXT; do
    expect_line "$name" "Error, SB hardware may not exist at I/O port 240"
  done
  local cfg lines
  cfg=$(mixer DOSMIXER.CFG)
  lines=$(grep -c $'\r$' "$cfg")
  [ "$lines" = 67 ] && grep -q $'^SBAddr=240\r$' "$cfg" &&
    grep -q $'^SSAddr=530\r$' "$cfg" ||
    fail "the save wrote $lines lines: $(head -5 "$cfg")"
  compgen -G "$work/c/MIXER/*.[Tt][Mm][Pp]" >/dev/null &&
    fail "the temporary file was left"
  return 0
}

# Layout lines for the banner and the menu: from row 6 one line per
# "label=value" argument, then S and X.
menu_layout() {
  local row=6 item
  echo "3|4|14|DOS Mixer Setup Utility Version 9.03"
  echo "4|4|14|for Quillon Brimtone 80QR Adapter"
  for item in "$@"; do
    printf '%d|6|15|%-26s = %s\n' $((row++)) "${item%=*}" "${item##*=}"
  done
  echo "$row|6|15|S. Save changes now"
  echo "$((row + 1))|6|15|X. Exit"
}
# The seven Sound Blaster lines, with the master mute and WAVE given.
sb_controls() {
  controls=("1. Set the Master Volume=4" "2. Set the Master Mute=$1"
    "3. Set the WAVE Volume=$2" "4. Set the OPL3 Volume=4"
    "5. Set the CD Volume=4" "6. Set the LINE-IN Volume=4"
    "7. Set the MIC-IN Volume=4")
}
# The menu with a WSS port after the edits of edits_keys: the master mute
# 1, WAVE 6 and 3D 2.
edited_menu() {
  sb_controls 1 6
  menu_layout "${controls[@]}" "8. Set the MPU401 Volume=4" \
    "9. Set the Video Volume=4" "A. Set the 3D Volume=2"
}
question="Do you want to save the modifications (Y/N) ? "
edits_keys='36\r\n21\r\nA2\r\n'

# What the Linux build writes for the same settings.
expected_config="$here/../fixtures/dos/edited.cfg"

# The same edits typed into the Linux build in a tmux pane; its
# dosmixer.cfg lands in $work/linux.
linux_config() {
  mkdir -p "$work/linux" && cp "$build/27brt40t" "$work/linux/"
  local socket="dos-suite-$$" key i
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 \
    "cd '$work/linux' && ./27brt40t /WSS:530"
  for ((i = 0; i < 50; i++)); do
    tmux -L "$socket" capture-pane -p | grep -q "Enter the index" && break
    sleep 0.2
  done
  for key in 3 6 Enter 2 1 Enter A 2 Enter S X; do
    tmux -L "$socket" send-keys "$key"
    sleep 0.2
  done
  for ((i = 0; i < 50; i++)); do
    tmux -L "$socket" has-session 2>/dev/null || break
    sleep 0.2
  done
  tmux -L "$socket" kill-server 2>/dev/null
}

# Edits, S from C:\ by the full path, then X without a question.
case_save() {
  keys KEYS.TXT "${edits_keys}SX"
  run_dos 'cd \' \
    'C:\MIXER\27BRT40T.EXE /WSS:530 < C:\MIXER\KEYS.TXT > C:\MIXER\OUT.TXT' \
    'C:\MIXER\SCRDUMP C:\MIXER\SCREEN.BIN'
  expect_file DOSMIXER.CFG "$expected_config"
  if command -v tmux >/dev/null && [ -x "$build/27brt40t" ]; then
    linux_config
    expect_file DOSMIXER.CFG "$work/linux/dosmixer.cfg"
  else
    echo "note: no Linux build or tmux here, compared with the fixture only"
  fi
  [ -e "$work/c/DOSMIXER.CFG" ] && fail "dosmixer.cfg was written to C:\\"
  expect_absent DOSMIXER.TMP
  expect_screen "$(mixer SCREEN.BIN)" "$(edited_menu)
19|6|15|Enter the index: "
  expect_cursor "$(mixer SCREEN.BIN)" 19 22
}

# X after the edits: N gives the card the snapshot and writes nothing; Y
# writes the file, then gives the card the edits.
case_exit_choice() {
  keys NO.TXT "${edits_keys}XN"
  keys YES.TXT "${edits_keys}XY"
  run_dos '27BRT40T.EXE /WSS:530 /DEBUG < NO.TXT > NO_OUT.TXT' \
    'SCRDUMP NO.BIN' 'IF EXIST DOSMIXER.CFG REN DOSMIXER.CFG NO.CFG' \
    '27BRT40T.EXE /WSS:530 /DEBUG < YES.TXT > YES_OUT.TXT' 'SCRDUMP YES.BIN'
  expect_absent NO.CFG
  expect_line NO_OUT.TXT "SB wave mixer reg=88"
  expect_no_text NO_OUT.TXT "reg=cc"
  expect_file DOSMIXER.CFG "$expected_config"
  expect_line YES_OUT.TXT "SB wave mixer reg=cc"
  for dump in NO.BIN YES.BIN; do
    expect_screen "$(mixer $dump)" "$(edited_menu)
19|6|14|$question"
    expect_cursor "$(mixer $dump)" 19 51
  done
}

# The same session typed at the console: the keys wait in the BIOS buffer,
# and the line input takes its replies from there too.
case_bios_keys() {
  run_dos 'KEYSTUFF 36~21~A2~XY' '27BRT40T.EXE /WSS:530 > OUT.TXT' \
    'SCRDUMP SCREEN.BIN'
  expect_file DOSMIXER.CFG "$expected_config"
  expect_screen "$(mixer SCREEN.BIN)" "$(edited_menu)
19|6|14|$question"
  # The hardware volume figure: the poll stops at once on a waiting key.
  # Nothing at 0x530 reads as the quietest position, level 0.
  printf '[Addr]\r\nSSAddr=530\r\n[SoundBlaster]\r\nAnalogVolumeFunc=1\r\n' \
    >"$(mixer DOSMIXER.CFG)"
  run_dos 'KEYSTUFF 1X' '27BRT40T.EXE > OUT2.TXT' 'SCRDUMP POLL.BIN'
  decode_screen "$(mixer POLL.BIN)"
  local row5 row6
  row5=$(sed -n 6p "$(mixer POLL.BIN).text")
  row6=$(sed -n 7p "$(mixer POLL.BIN).text")
  [ "${row5:35:1}" = 0 ] || fail "row 5: '$row5'"
  [ "${row6:6:30}" = "1. Set the Master Volume   = 0" ] ||
    fail "row 6: '$row6'"
}


# Keys from a file with the output on the screen: what S prints (the dump
# of /DEBUG, the codec that does not answer) waits for no key, so the keys
# after S go on to the menu as typed: WAVE 6, S, WAVE 2, X, Y saves 2.
case_key_file_messages() {
  keys KEYS.TXT '36\r\nS32\r\nXY'
  run_dos '27BRT40T.EXE /WSS:530 /DEBUG < KEYS.TXT'
  tr -d '\r' <"$(mixer DOSMIXER.CFG)" 2>/dev/null | grep -qx 'WaveVolume=2' ||
    fail "the keys after S did not set WAVE to 2: $(grep -a Wave "$(mixer DOSMIXER.CFG)")"
}

# A dosmixer.cfg marked read-only, on a FAT disk: the error names it, and
# it stays as it was, with no temporary file left behind.
case_read_only() {
  needs mformat mmd mcopy mattrib  # for the FAT image
  local image=$work/ro.img
  cp "$expected_config" "$work/DOSMIXER.CFG"
  mformat -i "$image" -C -f 1440 :: && mmd -i "$image" ::MIXER &&
    mcopy -i "$image" "$dos_dir/27BRT40T.EXE" "$work/DOSMIXER.CFG" ::MIXER/ &&
    mattrib -i "$image" +r ::MIXER/DOSMIXER.CFG || fail "no FAT image"
  dos_mounts="imgmount d \"$image\" -t floppy"
  keys KEYS.TXT '35\r\nSX'
  run_dos 'D:\MIXER\27BRT40T.EXE < KEYS.TXT > OUT.TXT' \
    'COPY D:\MIXER\DOSMIXER.CFG AFTER.CFG' 'DIR D:\MIXER > DIR.TXT'
  expect_line OUT.TXT \
    'Error, Can'"'"'t open configuration file "D:\MIXER\dosmixer.cfg" for writing!'
  expect_file AFTER.CFG "$expected_config"
  expect_no_text DIR.TXT "DOSMIXER TMP"
}

# The package's floppy as a user gets it, in drive A: the program runs
# from it, and its README.TXT and LICENSE.TXT read back whole.
case_floppy() {
  [ "${MIXER_DOS_PACKAGE:-OFF}" = ON ] ||
    skip "the build made no DOS package (mtools or zip missing)"
  cp "$dos_dir/27BRT40T.IMG" "$work/a.img"
  dos_mounts="imgmount a \"$work/a.img\" -t floppy"
  help_text >"$work/help.txt"
  run_dos 'A:\27BRT40T.EXE /HELP > F1.TXT' 'A:' '27BRT40T /? > C:\MIXER\F2.TXT' \
    'C:' 'COPY A:\README.TXT R.TXT' 'COPY A:\LICENSE.TXT L.TXT'
  for name in F1.TXT F2.TXT; do expect_file "$name" "$work/help.txt"; done
  expect_file R.TXT "$dos_dir/package/README.TXT"
  expect_file L.TXT "$dos_dir/package/LICENSE.TXT"
  cmp -s "$dos_dir/27BRT40T.IMG" "$work/a.img" || fail "the floppy was changed"
}

# A key file that ends early ends the program like the break key: nothing
# applied (no output at all), nothing saved. Once in the WSS question,
# once in the value prompt, whose two lines stand under the menu.
case_input_ends() {
  keys EMPTY.TXT ''
  keys PART.TXT '\r\n3'
  run_dos '27BRT40T.EXE < EMPTY.TXT > OUT1.TXT' 'SCRDUMP WSS.BIN' \
    '27BRT40T.EXE < PART.TXT > OUT2.TXT' 'SCRDUMP PROMPT.BIN'
  expect_absent DOSMIXER.CFG
  for name in OUT1.TXT OUT2.TXT; do
    [ -s "$(mixer $name)" ] && fail "$name: output, so something was applied"
  done
  expect_screen "$(mixer WSS.BIN)" "3|4|14|DOS Mixer Setup Utility Version 9.03
5|6|14|Warning: No WSS port address was specified!
7|6|14|Please specify the WSS port address
8|6|14| to enable volume controls:            "
  expect_cursor "$(mixer WSS.BIN)" 8 44
  sb_controls 0 4
  expect_screen "$(mixer PROMPT.BIN)" "$(menu_layout "${controls[@]}")
16|1|15|Current wave volume =4
17|1|14|Please select the new volume [0 to 8] : "
  expect_cursor "$(mixer PROMPT.BIN)" 17 40
}

# Fifteen controls: the menu reaches row 22 and the prompt row is the
# screen's last, row 24, so the value prompt's heading moves up into the
# blank row 23 and both of its lines stay on the screen.
case_fifteen_controls() {
  printf '%s\r\n' '[Addr]' 'SSAddr=530' '[SoundBlaster]' 'xctl0Func=1' \
    '[I2S]' 'I2S0Mode=1' 'I2S1Mode=1' '[QB27BRT40]' 'xcToneCircuit=1' \
    >"$(mixer DOSMIXER.CFG)"
  keys KEYS.TXT 'F'
  run_dos '27BRT40T.EXE < KEYS.TXT > OUT.TXT' 'SCRDUMP SCREEN.BIN'
  sb_controls 0 4
  expect_screen "$(mixer SCREEN.BIN)" "$(menu_layout "${controls[@]}" \
    "8. Set the MPU401 Volume=4" "9. Set the Video Volume=4" \
    "A. Set the I2S0 Volume=0" "B. Set the I2S1 Volume=0" \
    "C. Set the XCTL0 Status=0" "D. Set the 3D Volume=4" \
    "E. Set the Bass Volume=4" "F. Set the Treble Volume=4")
23|1|15|Current Treble Volume =4
24|1|14|Please select the new value [0 to 12] : "
  expect_cursor "$(mixer SCREEN.BIN)" 24 40
}

# A reply longer than the prompt's line keeps its first 79 characters;
# the rest of the line is dropped and never reaches the menu as keys: its
# 21 would open the master mute's prompt and answer it with 1.
case_long_reply() {
  keys KEYS.TXT "\r\n36$(printf '%100s' '')21\r\nXY"
  run_dos '27BRT40T.EXE < KEYS.TXT > OUT.TXT'
  tr -d '\r' <"$(mixer DOSMIXER.CFG)" 2>/dev/null | grep -qx 'WaveVolume=6' ||
    fail "the long reply did not set WAVE to 6 and save it"
  expect_line DOSMIXER.CFG "MasterMute=0"
}

"case_$case_name"
finish
