#!/bin/bash
# The manual pages: clean under mandoc's lint, rendered by man without a
# warning, with the sections a reader looks for, and in step with what
# the programs themselves print.
#   man_pages_test.sh MAN_DIR BUILD_DIR
set -u
man_dir=$1
build=$2
. "$(dirname "$0")/../support/suite.sh"
needs mandoc man

# Wide lines, so that no phrase is broken or hyphenated.
render() {
  LC_ALL=C.UTF-8 MANWIDTH=400 man --warnings -l -P cat "$man_dir/$1" \
    2>"$work/$1.err" | col -b >"$work/$1.txt"
}

for page in 27brt40t.1 cardsim.1; do
  lint=$(mandoc -T lint -W warning "$man_dir/$page" 2>&1)
  [[ $? == 0 && -z $lint ]] || fail "mandoc -T lint $page: $lint"
  render "$page" || fail "man -l $page: status $?"
  [[ -s $work/$page.err ]] && fail "man -l $page: $(head -3 "$work/$page.err")"
done

# Lines each rendered page must hold: its headings and its anchors.
while IFS='|' read -r page line; do
  grep -qF -- "$line" "$work/$page.txt" || fail "$page lacks '$line'"
done <<'ROWS'
27brt40t.1|NAME
27brt40t.1|SYNOPSIS
27brt40t.1|   Host options
27brt40t.1|KEYS
27brt40t.1|ENVIRONMENT
27brt40t.1|FILES
27brt40t.1|EXIT STATUS
27brt40t.1|EXAMPLES
27brt40t.1|--ports=sim | io
27brt40t.1|--trace=file
27brt40t.1|--config=file
27brt40t.1|--help, -h
27brt40t.1|--version
27brt40t.1|--set=key=value
27brt40t.1|--get=key
27brt40t.1|--show
27brt40t.1|FROM A SCRIPT
27brt40t.1|--check
27brt40t.1|--prepare-ports
27brt40t.1|SETTINGS
27brt40t.1|27brt40t --set=WaveVolume=6 --set=MasterVolume=5
27brt40t.1|27brt40t --get=MasterVolume
27brt40t.1|27brt40t --set=MasterVolume=+1
27brt40t.1|27brt40t --check || 27brt40t /AUTO
27brt40t.1|27brt40t-restore.service
27brt40t.1|alsactl(1), alsamixer(1), amixer(1), cardsim(1)
cardsim.1|NAME
cardsim.1|COMMANDS
cardsim.1|ENVIRONMENT
cardsim.1|FILES
cardsim.1|EXIT STATUS
cardsim.1|EXAMPLES
cardsim.1|27brt40t(1), alsactl(1), amixer(1)
cardsim.1|--version
27brt40t.1|27brt40t 9.03
cardsim.1|27brt40t 9.03
ROWS

# Every option of the help text, and every cardsim command, is described.
if [[ -x $build/27brt40t && -x $build/cardsim ]]; then
  for option in $("$build/27brt40t" /HELP | tr -d '\r' | grep -o '/[A-Z]*:*[a-z]*'); do
    grep -qE "^     $option( |,|$)" "$work/27brt40t.1.txt" ||
      fail "27brt40t.1 has no entry for $option"
  done
  for command in $("$build/cardsim" --help | awk '/^Commands:/ {on = 1; next} /^$/ {on = 0} on {print $1}'); do
    grep -qE "^     $command( |$)" "$work/cardsim.1.txt" ||
      fail "cardsim.1 has no entry for $command"
  done
  # The page's example error is the one cardsim gives.
  mkdir "$work/sim" && cp "$build/cardsim" "$work/sim/"
  error=$("$work/sim/cardsim" get sb 300 2>&1)
  grep -qF -- "$error" "$work/cardsim.1.txt" ||
    fail "cardsim.1 does not show the error cardsim gives: '$error'"
fi

finish "man pages"
