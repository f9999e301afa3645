#!/bin/bash
# Keeps the folders in their layers: a file includes, by its path from the
# root, only files of its own folder and of the layers below it.
# Usage: check_layers.sh SOURCE-DIR "LAYERS" ["ROOT-FILES"]
# LAYERS lists folders from the ground up; folders joined by "+" share a
# layer and may not include each other ("base settings hw mixer+ui"). A
# folder may lie inside another ("platform/host/files"): each is its own
# room, and only the files directly in it are its own. ROOT-FILES names
# the files at the root that every layer may include (the build's
# "build_config.h"); the core is checked with none.
set -u
src=$1
declare -A rank
level=0
for layer in $2; do
  for dir in ${layer//+/ }; do rank[$dir]=$level; done
  level=$((level + 1))
done
declare -A atRoot
for name in ${3:-}; do atRoot[$name]=1; done
status=0
for dir in "${!rank[@]}"; do
  # A room inside a listed folder is listed too, or its includes would go
  # unchecked.
  for room in "$src/$dir"/*/; do
    room=${room%/}
    compgen -G "$room/*.h" >/dev/null || compgen -G "$room/*.cpp" >/dev/null ||
      continue
    [ -n "${rank[${room#$src/}]+set}" ] && continue
    echo "${room#$src/}/: a folder of code that the layers do not list"
    status=1
  done
  for f in "$src/$dir"/*.h "$src/$dir"/*.cpp; do
    [ -e "$f" ] || continue
    while IFS= read -r included; do
      used=${included%/*}
      if [ "$used" = "$dir" ]; then
        continue
      elif [ "$used" = "$included" ]; then
        [ -n "${atRoot[$included]+set}" ] && continue
        echo "${f#$src/}: includes \"$included\" not by its path from the root"
      elif [ -z "${rank[$used]+set}" ]; then
        echo "${f#$src/}: includes \"$included\", from no folder of the layers"
      elif [ "${rank[$used]}" -ge "${rank[$dir]}" ]; then
        echo "${f#$src/}: includes \"$included\", a layer not below $dir/"
      else
        continue
      fi
      status=1
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f")
  done
done
exit $status
