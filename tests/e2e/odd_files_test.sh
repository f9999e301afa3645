#!/bin/bash
# Settings files that are no regular file (a FIFO with no writer, a link to
# a device that never ends) read as no file at once: the run ends as it
# would with no file at all, and nothing waits. A save never replaces one:
# one line, status 1, and the name stays what it was.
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

# What stands under the name|how it is made|the words of the save. The
# devices are root's to make; the suites run as root.
save_cases=(
  "a link to a device|mknod devnode c 1 3 && ln -s devnode dosmixer.cfg|--set=Bass=3"
  "a device|mknod dev2 c 1 3|--config=dev2 --set=Bass=3"
  "a FIFO|mkfifo dosmixer.cfg|--set=Bass=3"
  "a folder|mkdir dosmixer.cfg|--set=Bass=3"
)
for row in "${save_cases[@]}"; do
  IFS='|' read -r label make words <<<"$row"
  if [ "$(id -u)" != 0 ] && [[ $make == mknod* ]]; then
    echo "note: not root, [$label] left out"
    continue
  fi
  rm -rf dosmixer.cfg devnode dev2 pipe
  eval "$make"
  before=$(ls -l --time-style=+ | sort)
  # shellcheck disable=SC2086
  timeout 10 ./27brt40t $words </dev/null >out.txt 2>&1
  status=$?
  [ "$status" = 1 ] || fail "status $status"
  [ "$(grep -c . out.txt)" = 1 ] && grep -q "is not a regular file" out.txt ||
    fail "the output is not one line: $(cat out.txt)"
  rm -f out.txt
  [ "$(ls -l --time-style=+ | sort)" = "$before" ] ||
    fail "the folder changed: $(ls -l --time-style=+)"
done
rm -rf dosmixer.cfg devnode dev2
finish "odd files"
