#!/bin/bash
# The help way: /HELP and /? (and /? beside /AUTO) print the eight help lines
# byte for byte, with the LF line ends of Linux where the fixture has the
# DOS program's "\n\r", and end with status 0, writing no settings file;
# when standard output cannot take them the status is 1.
. "$(dirname "$0")/../support/suite.sh"
set -f  # no globbing: /? is a word, not a pattern
build=$1
fixture="$(dirname "$0")/../fixtures/driver/help.txt"
tr -d '\r' <"$fixture" >"$work/help.txt"
fixture=$work/help.txt
# A copy of its own, so that the settings file beside it is this test's.
cp "$build/27brt40t" "$work/27brt40t"
for words in "/HELP" "/?" "/help" "/AUTO /?"; do
  # shellcheck disable=SC2086  # the words are meant to split
  (cd "$work" && ./27brt40t $words) >"$work/out" </dev/null
  code=$?
  [ $code -eq 0 ] || fail "$words: exit status $code"
  if ! cmp -s "$fixture" "$work/out"; then
    fail "$words: output differs"
    od -c "$work/out" | head -20
  fi
done
# Output that cannot be written is a failure, said on standard error.
if [ -w /dev/full ]; then
  for words in "/HELP" "/AUTO"; do
    # shellcheck disable=SC2086
    (cd "$work" && ./27brt40t $words) >/dev/full 2>"$work/err" </dev/null
    code=$?
    if [ $code -ne 1 ] ||
      [ "$(cat "$work/err")" != "27brt40t: cannot write to standard output" ]; then
      fail "$words > /dev/full: exit status $code, $(cat "$work/err")"
    fi
  done
fi
[ -e "$work/dosmixer.cfg" ] && fail "help wrote dosmixer.cfg"
finish help
