#!/bin/bash
# Compiles every core file as freestanding real-mode code against the narrow
# C library header, so that nothing hosted creeps into the core.
# Usage: check_freestanding.sh CXX SOURCE-DIR "CORE-DIRS" FLAGS...
set -u
cxx=$1
src=$2
dirs=$3
shift 3
status=0
for dir in $dirs; do
  for f in "$src/$dir"/*.cpp; do
    [ -e "$f" ] || continue
    if ! "$cxx" "$@" -fsyntax-only \
        -I"$src" "$f"; then
      echo "not freestanding: ${f#$src/}"
      status=1
    fi
  done
done
exit $status
