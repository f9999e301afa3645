# Shared by the suites that run the programs without a terminal: the
# utility and cardsim copied into a temporary folder of the suite's own,
# which becomes the current directory, and fail, which names a failed check
# (with the case's label when one is set) and counts it. Source it with the
# build directory as $1.
set -u
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/cardsim" "$build/27brt40t" "$work/"
cd "$work" || exit 1
failures=0

fail() {
  echo "FAIL${label:+ [$label]}: $*"
  failures=$((failures + 1))
}
