#!/bin/bash
# The layer check on small trees of one include each: an include down the
# order or inside a folder passes, one up the order, across a shared layer
# or out of the core fails.
. "$(dirname "$0")/support/suite.sh"
check=$(dirname "$0")/check_layers.sh
order="base settings hw mixer+ui driver"

# name, including file, included path, expected status
cases=(
  "down_the_order driver/a.cpp settings/b.h 0"
  "same_folder hw/a.h hw/b.h 0"
  "base_alone base/a.cpp base/b.h 0"
  "up_the_order settings/a.cpp hw/b.h 1"
  "into_the_top hw/a.h driver/b.h 1"
  "across_a_shared_layer ui/a.cpp mixer/b.h 1"
  "out_of_the_core mixer/a.cpp platform/host/b.h 1"
  "no_folder driver/a.cpp b.h 1"
)
for row in "${cases[@]}"; do
  read -r label file included expected <<<"$row"
  tree=$work/$label
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include <stdint.h>\n#include "%s"\n' "$included" >"$tree/$file"
  "$check" "$tree" "$order" >"$tree.out"
  status=$?
  [ "$status" = "$expected" ] || fail "status $status, not $expected: $(cat "$tree.out")"
done
finish core_layers_check
