#!/bin/bash
# Benchmark: /AUTO on the real ports (QEMU's Sound Blaster 16, no codec)
# against /AUTO on the simulated card set to answer the same way, both in
# the same QEMU guest, so that both runs make the same port accesses.
#
#   tests/qemu/qemu_bench.sh BUILD [RUNS]
. "$(dirname "$0")/qemu_lib.sh" "$1" || exit 1
runs=${2:-50}
qemu_check_tools
qemu_fetch_kernel

root=$work/root
qemu_new_root "$root"

# Prints the microseconds per run of the command, over the runs. The
# guest's clock is read from /proc/uptime, in hundredths of a second.
timed="now() { read up _ </proc/uptime; echo \${up%.*}\${up#*.}; }
t() { start=\$(now); i=0; while [ \$i -lt $runs ]; do \"\$@\" >/dev/null || exit 1; i=\$((i + 1)); done; echo \$(( (\$(now) - start) * 10000 / $runs )); }"
empty_codec="./27brt40t-cardsim reset && ./27brt40t-cardsim mode wss-base f000"
# name | dosmixer.cfg lines (; between them)
configs=(
  "mixer-only|[Addr];SBAddr=220"
  "with-codec-port|[Addr];SSAddr=530;[QB27BRT40];xcToneCircuit=1;Bass=4"
)
for row in "${configs[@]}"; do
  IFS='|' read -r name cfg <<<"$row"
  IFS=';' read -r -a lines <<<"$cfg"
  qemu_add_case "$root" "$name-io" "$timed; t ./27brt40t --ports=io /AUTO" "${lines[@]}"
  qemu_add_case "$root" "$name-sim" "$timed; $empty_codec && t ./27brt40t /AUTO" "${lines[@]}"
  qemu_add_case "$root" "$name-trace" "./27brt40t --ports=io --trace=\$PWD/port.trace /AUTO" \
    "${lines[@]}"
done

qemu_boot "$root" "$work/out" || exit 1
printf '%-16s %9s %12s %12s %7s\n' "/AUTO" "accesses" "io (us/run)" "sim (us/run)" "io/sim"
for row in "${configs[@]}"; do
  name=${row%%|*}
  io=$(cat "$work/out/$name-io/stdout") sim=$(cat "$work/out/$name-sim/stdout")
  accesses=$(wc -l <"$work/out/$name-trace/port.trace")
  printf '%-16s %9s %12s %12s %7s\n' "$name" "$accesses" "$io" "$sim" \
    "$(awk -v a="$io" -v b="$sim" 'BEGIN { printf "%.2f", a / b }')"
done
