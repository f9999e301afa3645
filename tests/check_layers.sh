#!/bin/bash
# Keeps the core's layers in order: a core file includes, by its path from
# the root, only files of its own folder and of the layers below it.
# Usage: check_layers.sh SOURCE-DIR "LAYERS"
# LAYERS lists the core folders from the ground up; folders joined by "+"
# share a layer and may not include each other ("base settings hw mixer+ui").
set -u
src=$1
declare -A rank
level=0
for layer in $2; do
  for dir in ${layer//+/ }; do rank[$dir]=$level; done
  level=$((level + 1))
done
status=0
for dir in "${!rank[@]}"; do
  for f in "$src/$dir"/*.h "$src/$dir"/*.cpp; do
    [ -e "$f" ] || continue
    while IFS= read -r included; do
      used=${included%%/*}
      if [ "$used" = "$dir" ]; then
        continue
      elif [ "$used" = "$included" ]; then
        echo "${f#$src/}: includes \"$included\" not by its path from the root"
      elif [ -z "${rank[$used]+set}" ]; then
        echo "${f#$src/}: the core includes \"$included\", outside the core"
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
