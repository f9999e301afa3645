#!/bin/bash
# The Linux program on real ports: a QEMU guest with QEMU's Sound Blaster 16
# at 220 and no codec anywhere runs the built 27brt40t in one boot, case
# after case; the results come back out and are checked here.
. "$(dirname "$0")/qemu_lib.sh" "$1"
qemu_check_tools
qemu_fetch_kernel

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
failures=0

fail() {
  echo "FAIL [$1]: $2"
  failures=$((failures + 1))
}

check_file() {  # check_file CASE FILE EXPECTED-FILE
  cmp -s "$work/out/$1/$2" "$3" ||
    fail "$1" "$2 differs: $(diff <(od -c "$3") <(od -c "$work/out/$1/$2") | head -8)"
}

result() { cat "$work/out/$1/$2" 2>/dev/null; }

check() {  # check CASE FILE EXPECTED
  local got
  got=$(result "$1" "$2")
  [ "$got" = "$3" ] || fail "$1" "$2 is [$got], not [$3]"
}

qemu_new_root "$root"

# ---- The cases: name, run script, dosmixer.cfg lines ----
qemu_add_case "$root" 00-power-on 'true'
qemu_add_case "$root" 01-help './27brt40t /HELP'

start=$(date +%s%N)
qemu_boot "$root" "$work/out" || exit 1
echo "guest boot and cases: $((($(date +%s%N) - start) / 1000000)) ms"

# ---- The checks ----
check 00-power-on peek.before "04=88 0A=00 22=88 26=88 28=FF 2E=FF"
check 01-help status 0
check_file 01-help stdout "$qemu_here/../fixtures/driver/help.txt"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
