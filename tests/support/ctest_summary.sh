#!/bin/bash
# The end of a test run in one place: how many suites passed, failed and
# were skipped, each skipped one with its reason, each failed one by name.
#   ctest_summary.sh CTEST_OUTPUT LAST_TEST_LOG [NAME=passed|failed]...
# CTEST_OUTPUT is what ctest printed (one "Test #N: name ... result" line
# per suite); LAST_TEST_LOG is its Testing/Temporary/LastTest.log, which
# holds each suite's output, the reason for a skip among it. Further
# arguments are runs of their own, such as the sanitizer run. The status
# is 1 when anything failed.
set -u
output=$1
log=$2
shift 2

# name<TAB>result, one a suite.
results=$(sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) \.*\** *\([A-Za-z][A-Za-z ]*[a-z]\).*/\1\t\2/p' \
  "$output")

# The reason a suite gave for its skip: its first line that says so, else
# its last line.
reason() {
  awk -v name="$1" '
    $0 ~ "^[0-9]+/[0-9]+ Test: " name "$" { inside = 1; next }
    inside && /^<end of output>/ { exit }
    inside && /^(SKIP|[Ss]kipped)/ && found == "" { found = $0 }
    inside && NF && !/^(Output:|---)/ && !/^\[/ { last = $0 }
    END { print (found != "" ? found : last) }' "$log"
}

passed=$(grep -c $'\tPassed$' <<<"$results")
skipped=$(grep -c $'\tSkipped$' <<<"$results")
failed=$(grep -v -c -e $'\tPassed$' -e $'\tSkipped$' <<<"$results")
for run in "$@"; do
  if [ "${run#*=}" = passed ]; then passed=$((passed + 1)); else
    failed=$((failed + 1)); fi
done

echo
echo "==== $passed passed, $failed failed, $skipped skipped ===="
if [ "$skipped" -gt 0 ]; then
  echo "Skipped:"
  while IFS=$'\t' read -r name _; do
    echo "  $name: $(reason "$name")"
  done < <(grep $'\tSkipped$' <<<"$results")
fi
if [ "$failed" -gt 0 ]; then
  echo "Failed:"
  grep -v -e $'\tPassed$' -e $'\tSkipped$' <<<"$results" |
    sed 's/\t/: /; s/^/  /'
  for run in "$@"; do
    [ "${run#*=}" = passed ] || echo "  ${run%=*}"
  done
  exit 1
fi
