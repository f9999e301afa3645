#!/bin/bash
# Builds the utility, 27brt40t-cardsim and their bash completions
# (build/27brt40t.bash-completion, build/27brt40t-cardsim.bash-completion), then
# starts the utility on the simulated card. Arguments go to the program
# (for example ./start.sh /AUTO /DEBUG).
# What the build needs (a C++ compiler, CMake, make, the ncurses headers)
# is installed first when it is missing, as root with apt-get. The
# test suites are not built here; ./test.sh builds and runs them.
set -e
cd "$(dirname "$0")"

need=()
command -v c++ >/dev/null || need+=(g++)
command -v cmake >/dev/null || need+=(cmake)
command -v make >/dev/null || need+=(make)
[ -e /usr/include/curses.h ] || need+=(libncurses-dev)
. .ci/install_needed.sh
install_needed "the build stops where they are needed"

cmake -S . -B build
cmake --build build -j"$(nproc)" --target 27brt40t 27brt40t-cardsim bash_completion
exec build/27brt40t "$@"
