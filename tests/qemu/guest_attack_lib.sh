# Sourced by the attack cases inside the test guest (as /attack/lib.sh).
# User 1000 is the one who runs the program (or sudo, for root's runs), in
# the port group (29) when it holds the right; user 1001 is another local
# user, the attacker, in no group of ours.
io="./27brt40t --ports=io"
lockdir=/run/lock/27brt40t
lock=$lockdir/ports.lock

fresh() {
  sb_mixer_peek reset >/dev/null
}

# The program as user 1000, from a copy of the file that carries the right
# to the ports, as after "chgrp audio; chmod 0750; setcap cap_sys_rawio+ep".
as_capability_user() {
  set_rawio_cap ./27brt40t && run_as_user 1000:29 ./27brt40t --ports=io "$@"
}

as_user() {  # as_user UID SHELL-LINE
  run_as_user "$1" /bin/sh -c "$2"
}

# True while PID waits for a key (poll or ppoll on its input).
waiting_for_key() {
  set -- $(cat "/proc/$1/syscall" 2>/dev/null)
  [ "${1:-}" = 7 ] || [ "${1:-}" = 271 ]
}

alive() {
  [ -e "/proc/$1/status" ] && ! grep -q '^State:.*Z' "/proc/$1/status"
}

wait_for_key_wait() {  # wait_for_key_wait PID
  while alive "$1" && ! waiting_for_key "$1"; do usleep 20000; done
}

# While PID lives: its effective capabilities, each time it waits for a key.
sample_key_waits() {  # sample_key_waits PID
  while alive "$1"; do
    waiting_for_key "$1" && sed -n 's/^CapEff:[[:space:]]*//p' "/proc/$1/status"
    usleep 20000
  done
}
