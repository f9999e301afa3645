#!/bin/bash
# Builds the utility and starts it on the simulated card. Arguments go to the
# program (for example ./start.sh /AUTO /DEBUG).
set -e
cd "$(dirname "$0")"
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
exec build/27brt40t "$@"
