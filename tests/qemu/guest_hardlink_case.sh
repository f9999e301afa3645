# Run inside the guest after /attack/lib.sh: with protected_hardlinks at 0,
# user 1000 swaps their settings file, again and again, for a second name
# of a file of root's (mode 0600, WaveVolume=7) and back, while root reads
# the name that the user typed under sudo. No run may print root's value:
# each reads the user's own file or refuses. values holds what was
# printed, refusals the lines of the runs that refused.
echo 0 >/proc/sys/fs/protected_hardlinks
printf '[SoundBlaster]\r\nWaveVolume=7\r\n' >/etc/secret.cfg
chmod 600 /etc/secret.cfg
as_user 1000 "printf '[SoundBlaster]\r\nWaveVolume=1\r\n' >/home/u/own.cfg &&
  cp /home/u/own.cfg /home/u/swap.cfg"
as_user 1000 'while :; do
  ln -f /etc/secret.cfg /home/u/x && mv -f /home/u/x /home/u/swap.cfg
  cp /home/u/own.cfg /home/u/y && mv -f /home/u/y /home/u/swap.cfg
done' &
swapper=$!
for run in $(seq 150); do
  SUDO_UID=1000 SUDO_GID=1000 $io --config=/home/u/swap.cfg --get=WaveVolume
done >values 2>refusals
kill $swapper
wait $swapper 2>/dev/null
echo 1 >/proc/sys/fs/protected_hardlinks
rm -f /etc/secret.cfg /home/u/own.cfg /home/u/swap.cfg /home/u/x /home/u/y
exit 0
