#!/bin/bash
# The programs load the C library and what they call, and no C++ runtime:
# neither libstdc++ nor the libm that comes with it, in the build tree or
# in a build with the system preset, which the package ships. Nor do they
# load ncurses or its terminfo library, which only the menu uses and loads
# itself, nor libcap: the real ports' capabilities are the kernel's own
# calls. /AUTO and the script ways load none of them at any start.
#   libraries_test.sh SOURCE_DIR BUILD_DIR
. "$(dirname "$0")/../support/suite.sh"
build=$2
needs ldd
# The sanitizers' runtime brings the C++ library with it.
ldd "$build/27brt40t" | grep -q libasan && skip "a sanitized build"
. "$(dirname "$0")/system_tree.sh"

for program in "$build/27brt40t" "$build/27brt40t-cardsim" \
  "$system_tree/27brt40t" "$system_tree/27brt40t-cardsim"; do
  libraries=$(ldd "$program") || fail "ldd $program: status $?"
  while read -r unwanted; do
    grep -q "$unwanted" <<<"$libraries" &&
      fail "$program loads $(grep "$unwanted" <<<"$libraries" | xargs)"
  done <<'ROWS'
libstdc++
libm\.so
libncurses
libtinfo
libcap
ROWS
done
finish libraries
