#!/bin/bash
# Compiles every core file as freestanding real-mode code against the narrow
# C library header, so that nothing hosted creeps into the core, after the
# check that no include runs up the layers.
# Usage: check_freestanding.sh CXX SOURCE-DIR "LAYERS" FLAGS...
# LAYERS as check_layers.sh takes them: "base settings hw mixer+ui driver".
set -u
cxx=$1
src=$2
layers=$3
shift 3
status=0
"$(dirname "$0")/check_layers.sh" "$src" "$layers" || status=1
for dir in ${layers//+/ }; do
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
