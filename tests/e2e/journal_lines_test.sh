#!/bin/bash
# The journal reads every line of ours as text. What the program prints
# (/AUTO's read-back error, the /DEBUG dump, a refusal on stderr) goes
# through systemd-cat to a journald of the suite's own, in a mount
# namespace of its own so that the machine's journal is left alone, and
# journalctl gives back the same lines, none of them as "blob data". The
# DOS line ends, sent the same way, show that the check sees the fault.
. "$(dirname "$0")/suite_helpers.sh" "$1"
needs unshare systemd-cat journalctl
journald=$(ls /usr/lib/systemd/systemd-journald /lib/systemd/systemd-journald \
  2>/dev/null | head -1)
[ -n "$journald" ] || skip "no systemd-journald"
unshare -m true 2>/dev/null || skip "cannot make a mount namespace here (needs root)"

# name | how the bytes are made (in the suite's folder) | blob expected
cases=(
  "read-back error|./27brt40t-cardsim mode sb absent && ./27brt40t /AUTO|no"
  "debug dump|printf '[Addr]\\r\\nSSAddr=530\\r\\n' >dosmixer.cfg && ./27brt40t /AUTO /DEBUG|no"
  "refusal on stderr|./27brt40t --ports=dev /AUTO 2>&1|no"
  "dos line ends|printf '\\n\\rError, SB hardware may not exist at I/O port 220\\n\\r'|yes"
)
n=0
for row in "${cases[@]}"; do
  IFS='|' read -r _ make _ <<<"$row"
  ./27brt40t-cardsim reset
  rm -f dosmixer.cfg
  bash -c "$make" >"bytes.$n" 2>&1
  n=$((n + 1))
done

# Inside the namespace: a journald on fresh /run and /var/log takes each
# case's bytes under a tag of its own, and journalctl reads them back.
inside() {
  mount -t tmpfs none /run && mount -t tmpfs none /var/log || exit 3
  "$journald" >journald.log 2>&1 &
  local pid=$! i=0
  while [[ ! -S /run/systemd/journal/stdout ]] && ((i++ < 100)); do sleep 0.05; done
  for ((i = 0; i < n; i++)); do systemd-cat -t "mixer-case-$i" <"bytes.$i"; done
  journalctl --sync
  for ((i = 0; i < n; i++)); do
    journalctl -q -D /run/log/journal -t "mixer-case-$i" -o cat >"journal.$i"
    journalctl -q -D /run/log/journal -t "mixer-case-$i" -o short >"short.$i"
  done
  kill "$pid"
}
export -f inside
export journald n
timeout 60 unshare -m --propagation private bash -c inside ||
  skip "journald did not run in the namespace: $(tail -3 journald.log)"

i=0
for row in "${cases[@]}"; do
  IFS='|' read -r label _ blob <<<"$row"
  grep -q . "bytes.$i" || fail "the case printed nothing"
  if [[ $blob == yes ]]; then
    grep -q 'blob data' "short.$i" || fail "the journal took CR lines as text"
  else
    grep -q 'blob data' "short.$i" && fail "the journal holds blobs: $(cat "short.$i")"
    diff <(grep -v '^$' "bytes.$i") "journal.$i" >/dev/null ||
      fail "the journal's lines differ: $(diff <(grep -v '^$' "bytes.$i") "journal.$i" | head -6)"
  fi
  i=$((i + 1))
done
label=
finish "journal lines"
