#!/bin/bash
# Compiles every core file as freestanding real-mode code against the narrow
# C library header, so that nothing hosted creeps into the core.
set -u
cxx=$1
src=$2
status=0
# Only the compiler's own freestanding headers (stdint.h, stdarg.h) are seen.
gccinc=$("$cxx" -print-file-name=include)
for f in "$src"/{driver,settings,ui,mixer,hw}/*.cpp; do
  [ -e "$f" ] || continue
  if ! "$cxx" -m16 -std=c++17 -ffreestanding -fno-exceptions -fno-rtti \
      -nostdinc -isystem "$gccinc" -fsyntax-only -Wall -Wextra \
      -I"$src" -I"$src/platform" -I"$src/platform/dos" "$f"; then
    echo "not freestanding: ${f#$src/}"
    status=1
  fi
done
exit $status
