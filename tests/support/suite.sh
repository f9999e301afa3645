# Shared by the shell suites: a temporary folder of the suite's own, gone
# at the end; fail, which names a failed check (with the case's label when
# one is set) and counts it; and needs, which skips the suite when a tool
# is missing. Source it first.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL${label:+ [$label]}: $*"
  failures=$((failures + 1))
}

# needs TOOL...: the suite reports itself skipped (77) without one of them.
needs() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
  done
}
