# Run inside the guest after /attack/lib.sh: the software watchdog loaded
# with a margin of 3 s, then every name that root opens, named as a device
# whose open starts the watchdog's count: the trace under sudo, the
# settings file, the simulated card's state file (in the program and in
# cardsim), a link of the user's to it beside their copy of the program, a
# device node as the card. Each step's status and lines go to STEP.result.
# The guest must live past the margin: an open would have reset it.
insmod /attack/watchdog.ko && insmod /attack/softdog.ko soft_margin=3 &&
  [ -c /dev/watchdog ] || exit 90
step() {  # step NAME COMMAND...
  local name=$1
  shift
  "$@" >"$name.out" 2>&1
  echo "$? $(tr '\n' '|' <"$name.out")" >"$name.result"
  rm -f "$name.out"
}
mkdir -p /home/u/m && cp ./27brt40t /home/u/m/ && chown -R 1000:1000 /home/u/m
as_user 1000 'ln -s /dev/watchdog /home/u/m/27brt40t.card'
step trace env SUDO_UID=1000 SUDO_GID=1000 $io --trace=/dev/watchdog /AUTO
step config $io --config=/dev/watchdog /AUTO
step cardsim ./cardsim --card /dev/watchdog show
step card-link env SUDO_UID=1000 SUDO_GID=1000 /home/u/m/27brt40t --ports=sim /AUTO
mknod node.card c 10 130
step card-node ./cardsim --card node.card show
rm -f node.card
step legitimate env SUDO_UID=1000 SUDO_GID=1000 $io --trace=/home/u/ok.trace /AUTO
stat -c %u /home/u/ok.trace >ok.owner
sleep 5
dmesg | grep -c -E 'watchdog did not stop|Initiating system reboot' >armed.count
rm -rf /home/u/m
exit 0
