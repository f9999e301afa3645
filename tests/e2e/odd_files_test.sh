#!/bin/bash
# Settings files that are no regular file (a FIFO with no writer, a link to
# a device that never ends) read as no file at once: the run ends as it
# would with no file at all, and nothing waits.
. "$(dirname "$0")/suite_helpers.sh" "$1"
./cardsim reset >/dev/null

run() {  # run WORDS...: the output and status, or a note that it hung
  timeout 10 ./27brt40t "$@" </dev/null 2>&1
  local status=$?
  [ $status -eq 124 ] && echo "(hung)"
  echo "status $status"
}

# name|how it is made|the words
cases=(
  "dosmixer.cfg|mkfifo dosmixer.cfg|/HELP"
  "dosmixer.cfg|mkfifo dosmixer.cfg|/AUTO /WSS:530"
  "system.ini|mkfifo system.ini|/AUTO"
  "dosmixer.cfg|ln -s /dev/zero dosmixer.cfg|/AUTO /WSS:530"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name make words <<<"$row"
  rm -f dosmixer.cfg system.ini
  # shellcheck disable=SC2086  # the words are meant to split
  expected=$(run $words)
  rm -f dosmixer.cfg system.ini
  ./cardsim reset >/dev/null
  $make
  # shellcheck disable=SC2086
  actual=$(run $words)
  if [ "$expected" != "$actual" ]; then
    fail "[$make] $words: expected [$expected], got [$actual]"
  fi
  [ -p "$name" ] || [ -L "$name" ] || {
    fail "[$make] $words: $name was replaced"
  }
done
finish "odd files"
