#!/bin/bash
# ./start.sh on a machine without googletest, in a copy of the tree: CMake
# leaves the test suites out and says so, the build shows its progress and
# makes the two programs and their bash completions alone, and the utility
# runs. (googletest is
# hidden from CMake's search, which is what a machine without it gives.)
#   start_test.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../support/suite.sh"
needs git
source_dir=$(cd "$1" && pwd)

tree=$work/tree
mkdir "$tree"
# tar keeps the links among the fixtures as links.
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  tar --null -T - -cf -) | tar -xf - -C "$tree" ||
  fail "the tree could not be copied"
cmake -S "$tree" -B "$tree/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  >"$work/seed.log" 2>&1 || { cat "$work/seed.log"; fail "configure failed"; }
(cd "$tree" && ./start.sh /HELP) >"$work/out" 2>&1
status=$?

[ "$status" = 0 ] || { cat "$work/out"; fail "status $status"; }
grep -q "Test suites skipped: googletest was not found" "$work/out" ||
  fail "no word on the test suites"
grep -q "Built target 27brt40t" "$work/out" || fail "no build progress shown"
grep -q "Built target cardsim" "$work/out" || fail "cardsim not built"
for completion in 27brt40t cardsim; do
  bash --norc --noprofile -c 'source "$1" && complete -p "$2"' - \
    "$tree/build/$completion.bash-completion" "$completion" >/dev/null 2>&1 ||
    fail "start.sh did not build the bash completion of $completion"
done
grep -qF "    /AUTO    For setting the volume." "$work/out" ||
  fail "the utility did not run"
for made in tests/unit_tests dos/27BRT40T.EXE; do
  [ -e "$tree/build/$made" ] && fail "$made was built"
done
[ -e "$tree/build/CTestTestfile.cmake" ] && grep -q unit_tests \
  "$tree/build/CTestTestfile.cmake" && fail "the suites were registered"
finish "start.sh without googletest"
