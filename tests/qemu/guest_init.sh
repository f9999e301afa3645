#!/bin/sh
# /init of the test guest. Runs every case under /cases in name order, each
# in a folder of its own with a fresh copy of the program, and sends the
# results (/out, one folder per case) as a tar stream over the second
# serial port. Then the guest powers off.
#
# A case folder holds "run", a shell script run in the case's folder with
# the program at ./27brt40t, and optionally the dosmixer.cfg to start from.
# Its results: stdout, stderr, status, the mixer before and after
# (peek.before, peek.after), and every file the run left in its folder.
/bin/busybox --install -s /bin
export PATH=/bin TERM=linux TERMINFO_DIRS=/lib/terminfo HOME=/
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
stty -F /dev/ttyS0 rows 25 cols 80
stty -F /dev/ttyS1 raw -echo
mkdir -p /out /work /run/lock /tmp
chmod 1777 /work /run/lock /tmp

for case in /cases/*/; do
  name=$(basename "$case")
  work=/work/$name
  out=/out/$name
  mkdir -p "$work" "$out"
  cp /opt/27brt40t /opt/27brt40t-cardsim "$work/"
  [ -e "$case/dosmixer.cfg" ] && cp "$case/dosmixer.cfg" "$work/"
  chmod -R a+rwX "$work"
  sb_mixer_peek >"$out/peek.before" 2>&1
  (cd "$work" && sh "$case/run" >"$out/stdout" 2>"$out/stderr")
  echo $? >"$out/status"
  sb_mixer_peek >"$out/peek.after" 2>&1
  for file in "$work"/*; do
    case "${file##*/}" in
      27brt40t | 27brt40t-cardsim | 27brt40t.card) ;;
      *) cp "$file" "$out/" ;;
    esac
  done
done

echo done >/out/done
tar -c -C /out . >/dev/ttyS1
poweroff -f
