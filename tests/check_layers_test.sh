#!/bin/bash
# The layer check on small trees of one include each: an include down the
# order or inside a folder passes, one up the order, across a shared layer
# or out of the layers fails. The core is checked alone and with no file
# at the root; the Linux rooms stand on it, inside platform/host, with the
# build's build_config.h.
. "$(dirname "$0")/support/suite.sh"
check=$(dirname "$0")/check_layers.sh
core="base settings hw mixer+ui driver"
host="base driver platform/host/process
      platform/host/files+platform/host/privilege platform/host"

# name, order, including file, included path, expected status
cases=(
  "down_the_order core driver/a.cpp settings/b.h 0"
  "same_folder core hw/a.h hw/b.h 0"
  "base_alone core base/a.cpp base/b.h 0"
  "up_the_order core settings/a.cpp hw/b.h 1"
  "into_the_top core hw/a.h driver/b.h 1"
  "across_a_shared_layer core ui/a.cpp mixer/b.h 1"
  "out_of_the_core core mixer/a.cpp platform/host/b.h 1"
  "no_folder core driver/a.cpp b.h 1"
  "build_config_in_the_core core driver/a.cpp build_config.h 1"
  "room_onto_the_core host platform/host/files/a.cpp base/b.h 0"
  "room_down host platform/host/privilege/a.cpp platform/host/process/b.h 0"
  "top_into_a_room host platform/host/a.cpp platform/host/files/b.h 0"
  "inside_a_room host platform/host/files/a.h platform/host/files/b.h 0"
  "build_config_in_a_room host platform/host/privilege/a.cpp build_config.h 0"
  "room_up_to_the_top host platform/host/process/a.cpp platform/host/b.h 1"
  "room_up host platform/host/process/a.h platform/host/privilege/b.h 1"
  "across_side_by_side_rooms host platform/host/files/a.cpp platform/host/privilege/b.h 1"
  "into_a_room_not_listed host platform/host/a.cpp platform/host/extra/b.h 1"
  "room_of_code_not_listed host platform/host/extra/a.cpp base/b.h 1"
  "core_into_a_room host driver/a.h platform/host/process/b.h 1"
  "other_root_file host platform/host/a.cpp config.h 1"
)
for row in "${cases[@]}"; do
  read -r label order file included expected <<<"$row"
  tree=$work/$label
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include <stdint.h>\n#include "%s"\n' "$included" >"$tree/$file"
  if [ "$order" = core ]; then
    "$check" "$tree" "$core" >"$tree.out"
  else
    "$check" "$tree" "$host" build_config.h >"$tree.out"
  fi
  status=$?
  [ "$status" = "$expected" ] ||
    fail "status $status, not $expected: $(cat "$tree.out")"
done
finish core_layers_check
