#!/bin/bash
# The installed units, as systemd rates them: each sandboxed to an
# exposure of 2.0 or less ("OK") in systemd-analyze security's offline
# reading; the boot unit ordered after the modules are loaded, the resume
# unit after every sleep target and wanted by each, and started anew at
# each wake-up.
#   unit_sandbox_test.sh BUILD_DIR
set -u
. "$(dirname "$0")/../support/suite.sh"
needs systemd-analyze
build=$(cd "$1" && pwd)
highest_exposure=2.0

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install failed"; exit 1; }
units=$work/prefix/lib/systemd/system
boot=$units/27brt40t-restore.service
resume=$units/27brt40t-resume.service

for unit in "$boot" "$resume"; do
  rating=$(timeout 60 systemd-analyze security --offline=true "$unit" 2>&1 | tail -1)
  exposure=$(sed -n 's/.*Overall exposure level for .*: \([0-9.]*\) \([A-Z]*\).*/\1 \2/p' <<<"$rating")
  if [[ -z $exposure ]]; then
    skip "systemd-analyze security --offline=true gives no rating here: $rating"
  fi
  read -r level word <<<"$exposure"
  awk -v level="$level" -v most="$highest_exposure" 'BEGIN { exit !(level <= most) }' ||
    fail "${unit##*/}: exposure $level ($word), above $highest_exposure"
  [[ $word == OK ]] || fail "${unit##*/}: systemd rates it $word, not OK: $rating"
  echo "${unit##*/}: exposure $level $word"
  # The default dependencies: no DefaultDependencies=no.
  grep -q '^DefaultDependencies=no' "$unit" && fail "${unit##*/}: the default dependencies are off"
done
# Both hold the same sandbox, line for line.
sandbox() { sed -n '/^# The sandbox:/,/^\[Install\]/p' "$1"; }
[[ -n $(sandbox "$boot") && $(sandbox "$boot") == "$(sandbox "$resume")" ]] ||
  fail "the two units' sandboxes differ"

# The drivers first: ordered after module loading.
grep -qx 'After=systemd-modules-load.service' "$boot" ||
  fail "the boot unit is not ordered after systemd-modules-load.service"

# After a resume: wanted by each sleep target and ordered after it, so that
# it starts when the target is reached, which is once the machine is back;
# it stays inactive afterwards, so the next resume starts it again.
sleep_targets="suspend.target hibernate.target hybrid-sleep.target suspend-then-hibernate.target"
grep -qx "After=$sleep_targets" "$resume" || fail "the resume unit is not ordered after $sleep_targets"
grep -qx "WantedBy=$sleep_targets" "$resume" || fail "the resume unit is not wanted by $sleep_targets"
grep -q '^RemainAfterExit=yes' "$resume" &&
  fail "the resume unit stays active, so it would run at the first resume alone"
grep -qx 'Type=oneshot' "$resume" || fail "the resume unit is no oneshot"

finish "unit sandbox"
