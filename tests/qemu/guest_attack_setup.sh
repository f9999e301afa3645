# Run once inside the guest before the attack cases: a file of root's to
# aim at, user 1000's home, root's settings folder, a folder for login
# scripts, the link protections as Debian's kernel has them, and what the
# boot unit's first step makes: the lock and root's view of the port
# owners, for the runs with the port right alone.
mkdir -p /etc/profile.d /home/u /var/lib/27brt40t
printf "root's\n" >/etc/victim
chmod 644 /etc/victim
chown 1000:1000 /home/u
chmod 755 /home/u /var/lib/27brt40t
for knob in protected_symlinks=1 protected_hardlinks=1 protected_regular=2 \
  protected_fifos=1; do
  echo "${knob#*=}" >"/proc/sys/fs/${knob%=*}"
done
./27brt40t --prepare-ports
