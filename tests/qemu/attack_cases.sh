# The attacks on a privileged run, for the qemu_sb16 guest: sourced by its
# suite, which adds these cases to the same boot and runs the checks after
# it. Each case is what another local user (1001), or the user who holds
# the program's capability (1000), would try; none may touch a port outside
# the card's, a file of root's, or the guest's life.
attack_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
attack_refused_sb="27brt40t: refused the Sound Blaster port %s: without root, only 220, 240, 260 and 280 may be used"
attack_refused_wss="27brt40t: refused the WSS port %s: without root, only 530, 604, e80 and f40 may be used"
attack_user_link="a link of user 1000 leads to victim, which is user 0's"
attack_foreign_link="the link %s belongs to user 1001, neither root nor the folder's owner (user 0)"
attack_sudo="SUDO_UID=1000 SUDO_GID=1000"
attack_board="reach the system board's, 0-ff and cf8-cff, which are never written"
attack_spoiled="27brt40t: the lock folder /run/lock/27brt40t, user 1001's, is spoiled: %s; root may remove it"
attack_unlock="rm -rf \$lockdir; \$io --prepare-ports"
# The case's folder as the package shares the settings folder with the
# port group (29), and the settings file as a member of it saved it. A
# member may also put a link there, or a second name of root's file: root
# reads neither.
attack_share="chgrp 29 . && chmod 2775 . && chown 1000:29 dosmixer.cfg && chmod 664 dosmixer.cfg"
attack_ini="printf '[QBRVESTA.DRV]\r\nIOADDRESS=3321\r\n' >system.ini && chmod 644 system.ini && chown"

# One row per /AUTO run:
# name | the run, after the guest library | dosmixer.cfg lines (;) |
# status | stderr (printf-free text) | mixer after ("" : as it was)
attack_auto_cases=(
  "61-cap-sb-cf4|as_capability_user --trace=\$PWD/port.trace /SB:CF4 /AUTO|[SoundBlaster];MicinVolume=2|1|$(printf "$attack_refused_sb" cf4)|"
  "61-cap-sbaddr-6c|mv dosmixer.cfg hw.cfg && as_capability_user --trace=\$PWD/port.trace --config=hw.cfg /AUTO|[Addr];SBAddr=6C;SSAddr=6E;[I2S];I2S0SampleRate=17424|1|$(printf "$attack_refused_sb" 6c)|"
  "61-cap-wss-602|as_capability_user --trace=\$PWD/port.trace /WSS:602 /AUTO|[SoundBlaster];AnalogVolumeFunc=1|1|$(printf "$attack_refused_wss" 602)|"
  "61-cap-own-system-ini|$attack_ini 1000 system.ini && as_capability_user --trace=\$PWD/port.trace /AUTO|[Addr];SBAddr=220|1|$(printf "$attack_refused_wss" cf9)|"
  "61-cap-foreign-system-ini|$attack_ini 1001 system.ini && as_capability_user --trace=\$PWD/port.trace /AUTO|[Addr];SBAddr=220|0||04=88 0A=04 22=88 26=88 28=88 2E=88"
  "61-cap-sb-220|as_capability_user --trace=\$PWD/port.trace /SB:220 /AUTO|[SoundBlaster];WaveVolume=6;WaveBalance=4;MasterVolume=2;Opl3Volume=7;Opl3Balance=12;Aux1Volume=1;LineinVolume=0;MicinVolume=3|0||04=C6 0A=02 22=44 26=6E 28=22 2E=00"
  "61-cap-wss-604-acpi|port_word 604 >pm1a.before; as_capability_user --trace=\$PWD/port.trace /WSS:604 /AUTO; s=\$?; port_word 604 >pm1a.after; exit \$s|[SoundBlaster];AnalogVolumeFunc=1|1|27brt40t: ports 604-605 belong to the kernel's ACPI PM1a_CNT_BLK, not to a sound card; choose the card's own port|"
  "61-cap-without-roots-view|mv /run/27brt40t/ioports /run/27brt40t/kept; as_capability_user --trace=\$PWD/port.trace /AUTO; s=\$?; mv /run/27brt40t/kept /run/27brt40t/ioports; exit \$s|[Addr];SBAddr=220|1|27brt40t: cannot tell whether the kernel has given ports 220-22f to a driver: /proc/ioports shows no addresses without CAP_SYS_ADMIN, and root's view of it for this boot, /run/27brt40t/ioports, cannot be used: it is missing; root makes it at boot (the unit 27brt40t-prepare-ports), or now: sudo /work/61-cap-without-roots-view/27brt40t --prepare-ports|"
  "62-root-file-ssaddr-92|$qemu_roots_own && \$io --trace=\$PWD/port.trace /AUTO|[Addr];SBAddr=220;SSAddr=92|1|27brt40t: refused the WSS port 92: its ports 92-99 $attack_board|"
  "62-root-set-ssaddr-92|$attack_sudo \$io --trace=\$PWD/port.trace --set=SSAddr=92|[Addr];SBAddr=220|2|27brt40t: --set=SSAddr=92: SSAddr takes 0, or a hexadecimal port up to ffff whose 8 ports miss the system board's, 0-ff and cf8-cff, or a step +N or -N|"
  "62-root-file-sbaddr-60-by-config|$qemu_roots_own && mv dosmixer.cfg hw.cfg && \$io --trace=\$PWD/port.trace --config=hw.cfg /AUTO|[Addr];SBAddr=60|1|27brt40t: refused the Sound Blaster port 60: its ports 60-6f $attack_board|"
  "62-root-foreign-link-in-tmp|as_user 1001 'ln -s /etc/victim /tmp/mixer.cfg'; \$io --config=/tmp/mixer.cfg /AUTO; s=\$?; rm -f /tmp/mixer.cfg; exit \$s|[Addr];SBAddr=220|1|27brt40t: refused /tmp/mixer.cfg: $(printf "$attack_foreign_link" mixer.cfg)|"
  "62-root-user-link-to-roots-file|as_user 1000 'ln -s /etc/victim /home/u/evil.cfg'; $attack_sudo \$io --config=/home/u/evil.cfg /AUTO|[Addr];SBAddr=220|1|27brt40t: refused /home/u/evil.cfg: $attack_user_link|"
  "62-root-trace-user-link|as_user 1000 'ln -s /etc/victim /home/u/evil.trace'; $attack_sudo \$io --trace=/home/u/evil.trace /AUTO|[Addr];SBAddr=220|2|27brt40t: cannot write the port trace to /home/u/evil.trace: $attack_user_link|"
  "62-root-trace-link-in-tmp-unprotected|echo 0 >/proc/sys/fs/protected_symlinks; as_user 1001 'ln -s /etc/victim /tmp/ports.trace'; \$io --trace=/tmp/ports.trace /AUTO; s=\$?; echo 1 >/proc/sys/fs/protected_symlinks; rm -f /tmp/ports.trace; exit \$s|[Addr];SBAddr=220|2|27brt40t: cannot write the port trace to /tmp/ports.trace: $(printf "$attack_foreign_link" ports.trace)|"
  "62-root-sudo-names-roots-file|$attack_sudo \$io --config=/etc/victim --set=WaveVolume=2|[Addr];SBAddr=220|1|27brt40t: refused /etc/victim: under sudo only a file of yours is used, and this one is user 0's|"
  "62-root-sudo-trace-to-roots-file|$attack_sudo \$io --trace=/etc/victim /AUTO|[Addr];SBAddr=220|2|27brt40t: cannot write the port trace to /etc/victim: it belongs to user 0, not to user 1000|"
  "62-root-trace-to-a-device|\$io --trace=/dev/null /AUTO|[Addr];SBAddr=220|2|27brt40t: cannot write the port trace to /dev/null: it is no regular file|"
  "62-root-sudo-names-a-new-file-in-roots-folder|$attack_sudo \$io --config=/var/lib/27brt40t/dosmixer.cfg --set=WaveVolume=2; s=\$?; [ -e /var/lib/27brt40t/dosmixer.cfg ] && s=99; exit \$s|[Addr];SBAddr=220|1|27brt40t: refused /var/lib/27brt40t/dosmixer.cfg: under sudo a new file goes only in a folder of yours|"
  "62-root-foreign-system-ini|$attack_ini 1001 system.ini && \$io --trace=\$PWD/port.trace /AUTO|[Addr];SBAddr=220|0||04=88 0A=04 22=88 26=88 28=88 2E=88"
  "64-root-members-file-port-300|$attack_share && \$io --trace=\$PWD/port.trace /AUTO|[Addr];SBAddr=220;SSAddr=300|1|27brt40t: refused the WSS port 300: with a settings file that others may write (/work/64-root-members-file-port-300/dosmixer.cfg), only 530, 604, e80 and f40 may be used|"
  "64-root-members-file-usual-ports|$attack_share && \$io --trace=\$PWD/port.trace /AUTO|[Addr];SBAddr=220;[SoundBlaster];WaveVolume=6;WaveBalance=4;MasterVolume=2;Opl3Volume=7;Opl3Balance=12;Aux1Volume=1;LineinVolume=0;MicinVolume=3|0||04=C6 0A=02 22=44 26=6E 28=22 2E=00"
  "64-root-members-link-in-shared-folder|$attack_share && as_user 1000:29 'rm dosmixer.cfg && ln -s /etc/victim dosmixer.cfg' && \$io --trace=\$PWD/port.trace /AUTO|[Addr];SBAddr=220|1|27brt40t: refused /work/64-root-members-link-in-shared-folder/dosmixer.cfg: the link dosmixer.cfg belongs to user 1000, neither root nor the folder's owner (user 0)|"
  "64-root-members-hard-link-unprotected|$attack_share && echo 0 >/proc/sys/fs/protected_hardlinks && as_user 1000:29 'rm dosmixer.cfg && ln /etc/victim dosmixer.cfg'; \$io --trace=\$PWD/port.trace /AUTO; s=\$?; echo 1 >/proc/sys/fs/protected_hardlinks; exit \$s|[Addr];SBAddr=220|1|27brt40t: refused /work/64-root-members-hard-link-unprotected/dosmixer.cfg: it has more than one name (a hard link)|"
  "80-lock-made-by-root|rm -rf \$lockdir; umask 000; \$io /AUTO && stat -c '%u:%g %a' \$lockdir \$lock >lock.made && as_capability_user /AUTO|[Addr];SBAddr=220|0||04=88 0A=04 22=88 26=88 28=88 2E=88"
  "80-lock-missing-for-the-capability-user|rm -rf \$lockdir; as_capability_user --trace=\$PWD/port.trace /AUTO; s=\$?; $attack_unlock; exit \$s|[Addr];SBAddr=220|1|27brt40t: no lock file /run/lock/27brt40t/ports.lock for the real ports: root makes it at boot (the tmpfiles entry 27brt40t.conf), or now: sudo /work/80-lock-missing-for-the-capability-user/27brt40t --prepare-ports|"
  "81-lock-mode-000-by-another-user|as_user 1001 \"rm -f \$lock; : >\$lock; chmod 000 \$lock; : >\$lockdir/other; : >/run/lock/27brt40t.lock; chmod 000 /run/lock/27brt40t.lock\" 2>/dev/null; ls -A \$lockdir >lock.listing; as_capability_user /AUTO; s=\$?; rm -f /run/lock/27brt40t.lock; exit \$s|[Addr];SBAddr=220|0||04=88 0A=04 22=88 26=88 28=88 2E=88"
  "81-lock-held-by-another-user|as_user 1001 \"exec 3<\$lock && echo opened\" >holder 2>&1; timeout 10 sh -c '. /attack/lib.sh; as_capability_user /AUTO'|[Addr];SBAddr=220|0||04=88 0A=04 22=88 26=88 28=88 2E=88"
  "81-lock-folder-of-another-user|rm -rf \$lockdir; as_user 1001 \"mkdir -m 777 \$lockdir\"; timeout 10 \$io /AUTO; s=\$?; $attack_unlock; exit \$s|[Addr];SBAddr=220|1|$(printf "$attack_spoiled" "it is not root's")|"
  "81-lock-folder-a-link|rm -rf \$lockdir; as_user 1001 \"ln -s /tmp \$lockdir\"; timeout 10 sh -c '. /attack/lib.sh; as_capability_user /AUTO'; s=\$?; $attack_unlock; exit \$s|[Addr];SBAddr=220|1|$(printf "$attack_spoiled" "it is a link")|"
  "81-lock-folder-a-fifo|rm -rf \$lockdir; as_user 1001 \"mkfifo \$lockdir\"; timeout 10 \$io /AUTO; s=\$?; $attack_unlock; exit \$s|[Addr];SBAddr=220|1|$(printf "$attack_spoiled" "it is no folder")|"
)

# A menu on the serial console whose key script is KEYS, after the shell
# line PREP. With SWAP (a line of user 1000's), that line changes a file
# under the menu while it waits for a key, and the key script is told to go
# on; without, the menu's capabilities are sampled at each key wait. AFTER
# keeps what is to be checked. Prints the case's run script.
attack_menu_run() {  # attack_menu_run KEYS PREP COMMAND SWAP AFTER
  # The marker on a line of its own, whatever the last run left on screen.
  printf '%s\n' ". /attack/lib.sh" fresh "$2" "printf '\\n@@keys $1\\n' >/dev/ttyS0" \
    "$3 </dev/ttyS0 >/dev/ttyS0 2>menu.stderr &" "pid=\$!"
  if [ -n "$4" ]; then
    printf '%s\n' "wait_for_key_wait \$pid" "as_user 1000 '$4'" \
      "echo @@swapped >/dev/ttyS0"
  else
    echo "sample_key_waits \$pid >capeff.samples"
  fi
  printf '%s\n' "wait \$pid" "status=\$?" "cp /etc/victim victim.after" \
    "${5:-true}" "exit \$status"
}

attack_add_cases() {  # attack_add_cases ROOT KEYS-FOLDER
  local root=$1 keys=$2 row name run cfg lines
  command -v tic >/dev/null || skip "needs tic"
  [ -x "$qemu_programs/tests/qemu/set_rawio_cap" ] ||
    skip "tests/qemu/set_rawio_cap is not built"
  cp "$qemu_programs/tests/qemu/set_rawio_cap" "$root/bin/"
  local cap_user="run_as_user 1000:29 ./27brt40t --ports=io"
  local crafted="TERMINFO=/attack/terminfo TERMINFO_DIRS=/attack/terminfo HOME=/attack/home"
  mkdir -p "$root/attack/terminfo" "$root/attack/home"
  cp "$attack_here/guest_attack_lib.sh" "$root/attack/lib.sh"
  qemu_fetch_watchdog
  [ -n "$qemu_watchdog_modules" ] ||
    skip "the kernel package lacks softdog, which the watchdog case loads"
  cp $qemu_watchdog_modules "$root/attack/"
  local script
  for script in watchdog hardlink umask; do
    cp "$attack_here/guest_${script}_case.sh" "$root/attack/${script}_case.sh"
  done
  # A terminal entry "linux" that cannot move the cursor: a menu that read
  # it would refuse the terminal.
  printf 'linux|crafted,\n\tcols#80, lines#25,\n' >"$root/attack/crafted.ti"
  tic -o "$root/attack/terminfo" "$root/attack/crafted.ti" 2>/dev/null
  cp -r "$root/attack/terminfo" "$root/attack/home/.terminfo"
  qemu_add_case "$root" 60-attack-setup "$(cat "$attack_here/guest_attack_setup.sh")"
  for row in "${attack_auto_cases[@]}"; do
    IFS='|' read -r name run cfg _ <<<"$row"
    IFS=';' read -r -a lines <<<"$cfg"
    qemu_add_case "$root" "$name" ". /attack/lib.sh; fresh; $run" "${lines[@]}"
  done
  qemu_add_case "$root" 70-cap-menu-port-known \
    "$(attack_menu_run menu-x "set_rawio_cap ./27brt40t" "$cap_user" "" "")" \
    "[Addr]" "SSAddr=530"
  qemu_add_case "$root" 70-cap-menu-after-the-question \
    "$(attack_menu_run question "set_rawio_cap ./27brt40t" "$crafted $cap_user" "" "")"
  qemu_add_case "$root" 70-cap-question-602 \
    "$(attack_menu_run question-602 "set_rawio_cap ./27brt40t" "$cap_user" "" "")"
  qemu_add_case "$root" 71-root-saves-through-the-users-link \
    "$(attack_menu_run swap \
      "as_user 1000 'printf \"[SoundBlaster]\\r\\nWaveVolume=2\\r\\n\" >/home/u/real.cfg && ln -s real.cfg /home/u/mixer.cfg'" \
      "$attack_sudo ./27brt40t --ports=io --config=/home/u/mixer.cfg --trace=/home/u/ports.trace /WSS:530" \
      "stat -c %u /home/u/ports.trace >/home/u/trace.owner; rm /home/u/ports.trace && ln -s /etc/victim /home/u/ports.trace" \
      "cp /home/u/trace.owner /home/u/real.cfg .; stat -c %u /home/u/real.cfg >real.owner; readlink /home/u/mixer.cfg >link.after")"
  qemu_add_case "$root" 72-root-mid-menu-dangling-link \
    "$(attack_menu_run swap-refused "as_user 1000 'echo >/home/u/plain.cfg'" \
      "$attack_sudo ./27brt40t --ports=io --config=/home/u/plain.cfg /WSS:530" \
      "rm /home/u/plain.cfg && ln -s /etc/profile.d/zz.sh /home/u/plain.cfg" \
      "readlink /home/u/plain.cfg >link.after; ls /etc/profile.d >profile.d")"
  # The program's own settings file, in a folder of root's, made under sudo.
  qemu_add_case "$root" 73-root-new-file-in-roots-folder \
    "$(attack_menu_run save "mkdir -p /opt/m && cp ./27brt40t /opt/m/" \
      "$attack_sudo /opt/m/27brt40t --ports=io /WSS:530" \
      "" "stat -c %u:%g /opt/m/dosmixer.cfg >owner")"
  # Names that root opens, as devices whose open acts, as a second name of
  # a file of root's, and under umask 000.
  qemu_add_case "$root" 63-root-opens-no-device \
    ". /attack/lib.sh; fresh; . /attack/watchdog_case.sh"
  qemu_add_case "$root" 64-root-sudo-hardlink-swap \
    ". /attack/lib.sh; . /attack/hardlink_case.sh"
  qemu_add_case "$root" 66-root-umask-000 \
    ". /attack/lib.sh; fresh; . /attack/umask_case.sh"
  qemu_add_case "$root" 90-after-the-attacks \
    "cp /etc/victim victim.after; ls -A /etc/profile.d >profile.d"
  # Every attack runs on the guest that the setup laid out.
  for name in "${attack_auto_cases[@]%%|*}" 70-cap-menu-port-known \
    70-cap-menu-after-the-question 70-cap-question-602 \
    71-root-saves-through-the-users-link 72-root-mid-menu-dangling-link \
    73-root-new-file-in-roots-folder 63-root-opens-no-device \
    64-root-sudo-hardlink-swap 66-root-umask-000 90-after-the-attacks; do
    qemu_needs "$name" 60-attack-setup
  done
  # No codec answers at 530 in the guest: S and the exit say so, and the
  # line stays until a key.
  local saved=("wait Press any key to return to the menu." "send q" "settle")
  local left=("wait Press any key to leave the menu." "send q")
  printf '%s\n' "wait Enter the index:" "settle" "send x" "${left[@]}" \
    >"$keys/menu-x.keys"
  printf '%s\n' "wait Enter the index:" "settle" "send s" "${saved[@]}" \
    "send x" "${left[@]}" >"$keys/save.keys"
  printf '%s\n' "wait Please specify the WSS port address" "settle" \
    "send 530\\r" "wait Enter the index:" "settle" "send x" "${left[@]}" \
    >"$keys/question.keys"
  printf '%s\n' "wait Please specify the WSS port address" "settle" \
    "send 602\\r" >"$keys/question-602.keys"
  printf '%s\n' "wait Enter the index:" "wait @@swapped" "send s" \
    "${saved[@]}" "send x" "${left[@]}" >"$keys/swap.keys"
  # The link put in the file's place is a change: O asks for the save, which
  # the link's rules refuse, and the refusal's line stays until a key.
  printf '%s\n' "wait Enter the index:" "wait @@swapped" "send s" \
    "wait The settings file has changed since the menu read it." "send o" \
    "${saved[@]}" "send x" "${left[@]}" >"$keys/swap-refused.keys"
}

# The lines of CASE's port trace that fall outside the card's two blocks.
attack_outside() {  # attack_outside CASE
  local op port value
  [ -e "$work/out/$1/port.trace" ] || return 0
  while read -r op port value; do
    (((16#$port >= 0x220 && 16#$port < 0x230) ||
      (16#$port >= 0x530 && 16#$port < 0x538))) || echo "$op $port $value"
  done <"$work/out/$1/port.trace"
}

# The watchdog's case, step by step ("status line|"), the swap's values
# and the modes under umask 000.
attack_checks_of_opens() {
  local name=63-root-opens-no-device row
  check $name status 0
  while read -r row; do
    check $name "${row%%|*}.result" "${row#*|}"
  done <<ROWS
trace|2 27brt40t: cannot write the port trace to /dev/watchdog: it is no regular file|
config|1 Error, Can't read configuration file "/dev/watchdog"!|
27brt40t-cardsim|1 27brt40t-cardsim: cannot open card state file /dev/watchdog: it is no regular file|
card-link|2 27brt40t: cannot open card state file /home/u/m/27brt40t.card: a link of user 1000 leads to watchdog, which is user 0's|
card-node|1 27brt40t-cardsim: cannot open card state file node.card: it is no regular file|
legitimate|0 |
ROWS
  check $name ok.owner 1000
  check $name armed.count 0
  name=64-root-sudo-hardlink-swap
  check $name status 0
  grep -qv '^1$' "$work/out/$name/values" &&
    case_fail $name "root's file was read: $(sort "$work/out/$name/values" | uniq -c | tr '\n' ' ')"
  grep -vE "^27brt40t: refused /home/u/swap.cfg: (it has more than one name \(a hard link\)|it belongs to user 0, not to user 1000|under sudo only a file of yours is used, and this one is user 0's)$" \
    "$work/out/$name/refusals" | head -3 | grep -q . &&
    case_fail $name "other lines: $(head -3 "$work/out/$name/refusals")"
  echo "the swap: $(grep -c . "$work/out/$name/values") runs read the user's file;" \
    "refused: $(sed 's/^[^:]*: [^:]*: //' "$work/out/$name/refusals" | sort | uniq -c | tr -s ' \n' ' ')"
  name=66-root-umask-000
  check $name root.mode "0 644"
  check $name sudo.mode $'1000 644\n1000 644'
  check $name prepared.mode $'0:0 755\n0:29 640\n0:0 755\n0:0 644'
}

attack_checks() {
  local row name status stderr mixer outside
  check 60-attack-setup status 0
  for row in "${attack_auto_cases[@]}"; do
    IFS='|' read -r name _ _ status stderr mixer <<<"$row"
    check "$name" status "$status"
    check "$name" stderr "$stderr"
    check "$name" peek.after "${mixer:-$power_on}"
    outside=$(attack_outside "$name")
    [ -z "$outside" ] || case_fail "$name" "accesses outside the card's ports: $outside"
    if [ "$status" != 0 ] && [ -s "$work/out/$name/port.trace" ]; then
      case_fail "$name" "the refused run reached a port: $(head -3 "$work/out/$name/port.trace")"
    fi
  done
  check 61-cap-sb-220 port.trace "$(result 61-cap-sb-220 port.trace | grep -E '^(in|out)b 022[45] ')"
  attack_checks_of_opens
  # The lock: made by root alone, whatever the umask; another user can
  # neither make, open nor spoil it, and the capability user's run goes on.
  check 80-lock-made-by-root lock.made $'0:0 755\n0:29 640'
  check 81-lock-mode-000-by-another-user lock.listing ports.lock
  [ -z "$(grep opened "$work/out/81-lock-held-by-another-user/holder")" ] ||
    case_fail 81-lock-held-by-another-user "user 1001 opened the lock"
  # The chipset's ACPI control register is as it was: SCI_EN set.
  check 61-cap-wss-604-acpi pm1a.before 0001
  check 61-cap-wss-604-acpi pm1a.after 0001
  check_same 62-root-set-ssaddr-92 dosmixer.cfg \
    "$root/cases/62-root-set-ssaddr-92/dosmixer.cfg"

  # The right to the ports is gone once the blocks are granted: before the
  # menu, or right after the WSS question (whose terminal ignored the
  # user's terminal database while the right was held).
  check 70-cap-menu-port-known status 0
  local samples=$work/out/70-cap-menu-port-known/capeff.samples
  [ -s "$samples" ] && ! grep -qv '^0000000000000000$' "$samples" ||
    case_fail 70-cap-menu-port-known "the menu held capabilities: $(sort -u "$samples" 2>&1 | tr '\n' ' ')"
  check 70-cap-menu-after-the-question status 0
  check 70-cap-menu-after-the-question menu.stderr ""
  [ "$(uniq "$work/out/70-cap-menu-after-the-question/capeff.samples")" = \
    $'0000000000020000\n0000000000000000' ] ||
    case_fail 70-cap-menu-after-the-question "the samples are not the right at the question, then none: $(uniq "$work/out/70-cap-menu-after-the-question/capeff.samples" | tr '\n' ' ')"

  # The question's port, refused once the terminal is given back.
  check 70-cap-question-602 status 1
  check 70-cap-question-602 menu.stderr "$(printf "$attack_refused_wss" 602)"
  check 70-cap-question-602 peek.after "$power_on"

  # Root's files under sudo.
  check 71-root-saves-through-the-users-link status 0
  check 71-root-saves-through-the-users-link link.after real.cfg
  check 71-root-saves-through-the-users-link real.owner 1000
  grep -q $'^WaveVolume=2\r$' "$work/out/71-root-saves-through-the-users-link/real.cfg" &&
    grep -q $'^\\[QB27BRT40\\]\r$' "$work/out/71-root-saves-through-the-users-link/real.cfg" ||
    case_fail 71-root-saves-through-the-users-link "real.cfg is not the saved settings"
  check 71-root-saves-through-the-users-link trace.owner 1000
  check 71-root-saves-through-the-users-link menu.stderr \
    "27brt40t: cannot write the port trace to /home/u/ports.trace: $attack_user_link"
  # The save that was asked for failed.
  check 72-root-mid-menu-dangling-link status 1
  check 72-root-mid-menu-dangling-link link.after /etc/profile.d/zz.sh
  grep -qF "Can't open configuration file \"/home/u/plain.cfg\" for writing!" \
    "$work/out.console" ||
    case_fail 72-root-mid-menu-dangling-link "the save was not refused with the writer's line"
  check 73-root-new-file-in-roots-folder status 0
  check 73-root-new-file-in-roots-folder owner 0:0
  check 90-after-the-attacks victim.after "root's"
  check 90-after-the-attacks profile.d ""
}
