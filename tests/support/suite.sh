# The harness of the shell suites (end-to-end, DOSBox, QEMU, install).
# Source it first. It gives
#   $work          a temporary folder of the suite's own, removed at the end
#                  (KEEP_WORK=1 keeps it and names it, for a look afterwards)
#   at_exit LINE   a shell line to run at the end, the last given first,
#                  before $work goes
#   fail WHAT      names a failed check, with the case's $label when one is
#                  set, and counts it
#   skip WHY       ends the suite as skipped (status 77), saying why
#   needs TOOL...  skips the suite unless every tool is on the PATH
#   finish [NAME]  ends the suite: status 1 when a check failed, else 0
# Only test.sh installs what a suite needs; a suite skips without it.
set -u
work=$(mktemp -d)
failures=0
suite_exit_lines=()

suite_end() {
  local i
  for ((i = ${#suite_exit_lines[@]} - 1; i >= 0; i--)); do
    eval "${suite_exit_lines[i]}"
  done
  if [ -n "${KEEP_WORK:-}" ]; then
    echo "work folder kept: $work"
  else
    rm -rf --one-file-system "$work"
  fi
}
trap suite_end EXIT

at_exit() {
  suite_exit_lines+=("$1")
}

fail() {
  echo "FAIL${label:+ [$label]}: $*"
  failures=$((failures + 1))
}

skip() {
  echo "SKIP: $*"
  exit 77
}

needs() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is missing"
  done
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "${1:+$1: }all checks passed"
  exit 0
}
