#!/bin/bash
# The installed boot unit, as systemd rates it: ordered after the modules
# are loaded, and sandboxed to an exposure of 2.0 or less ("OK") in
# systemd-analyze security's offline reading.
#   unit_sandbox_test.sh BUILD_DIR
set -u
. "$(dirname "$0")/../support/suite.sh"
needs systemd-analyze
build=$(cd "$1" && pwd)
highest_exposure=2.0

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install failed"; exit 1; }
unit=$work/prefix/lib/systemd/system/27brt40t-restore.service

rating=$(timeout 60 systemd-analyze security --offline=true "$unit" 2>&1 | tail -1)
exposure=$(sed -n 's/.*Overall exposure level for .*: \([0-9.]*\) \([A-Z]*\).*/\1 \2/p' <<<"$rating")
if [[ -z $exposure ]]; then
  skip "systemd-analyze security --offline=true gives no rating here: $rating"
fi
read -r level word <<<"$exposure"
awk -v level="$level" -v most="$highest_exposure" 'BEGIN { exit !(level <= most) }' ||
  fail "exposure $level ($word), above $highest_exposure"
[[ $word == OK ]] || fail "systemd rates it $word, not OK: $rating"
echo "exposure: $level $word"

# The drivers first: ordered after module loading, with the default
# dependencies (no DefaultDependencies=no).
grep -qx 'After=systemd-modules-load.service' "$unit" ||
  fail "not ordered after systemd-modules-load.service"
grep -q '^DefaultDependencies=no' "$unit" && fail "the default dependencies are off"

finish "unit sandbox"
