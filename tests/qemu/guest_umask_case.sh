# Run inside the guest after /attack/lib.sh: under umask 000, what root
# makes (a settings file in its own folder; under sudo a settings file and
# a trace in the user's folder; the lock and its folder) gets its fixed
# mode all the same, never writable by others; each run still works.
umask 000
rm -f dosmixer.cfg
$io --set=WaveVolume=3 >/dev/null && stat -c '%u %a' dosmixer.cfg >root.mode
SUDO_UID=1000 SUDO_GID=1000 $io --config=/home/u/new.cfg \
  --trace=/home/u/new.trace --set=WaveVolume=2 >/dev/null &&
  stat -c '%u %a' /home/u/new.cfg /home/u/new.trace >sudo.mode
rm -rf "$lockdir" /run/27brt40t
$io --prepare-ports &&
  stat -c '%u:%g %a' "$lockdir" "$lock" /run/27brt40t /run/27brt40t/ioports \
    >prepared.mode
rm -f /home/u/new.cfg /home/u/new.trace
exit 0
