# shellcheck shell=bash
# Shared by the DOSBox suite: a scratch C: drive with the image and the
# helpers, one DOSBox session per call of run_dos, and the checks.
# Source it with the build folder as $build.
. "$(dirname "${BASH_SOURCE[0]}")/../support/suite.sh"
needs dosbox
dos_dir=$build/dos

# C:\MIXER holds the program and the two helpers.
prepare_drive() {
  mkdir -p "$work/c/MIXER"
  cp "$dos_dir/27BRT40T.EXE" "$dos_dir/SCRDUMP.COM" "$dos_dir/KEYSTUFF.COM" \
    "$work/c/MIXER/"
}
mixer() { echo "$work/c/MIXER/$1"; }

# One DOSBox session: the arguments are the lines of its batch, run in
# C:\MIXER; extra lines of the [autoexec] section come before them from
# $dos_mounts. Every session is bounded, since a program that waits on the
# console would otherwise never end.
dos_mounts=""
run_dos() {
  {
    printf '[sdl]\noutput=surface\n[dosbox]\nmemsize=16\n[cpu]\ncycles=max\n'
    printf '[mixer]\nnosound=true\n[sblaster]\nsbtype=sb16\n'
    printf '[speaker]\npcspeaker=false\n'
    printf '[autoexec]\n@echo off\nmount c "%s"\n%s\nc:\ncd \\MIXER\n' \
      "$work/c" "$dos_mounts"
    printf '%s\n' "$@"
    printf 'exit\n'
  } >"$work/dosbox.conf"
  HOME=$work SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout 60 dosbox -conf "$work/dosbox.conf" >"$work/dosbox.log" 2>&1
  local status=$?
  [ "$status" = 124 ] && fail "DOSBox did not end within 60 s: $*"
  return 0
}

# A file in C:\MIXER against the expected bytes.
expect_file() {
  local name=$1 expected=$2
  if [ ! -f "$(mixer "$name")" ]; then
    fail "$name was not written"
  elif ! cmp -s "$(mixer "$name")" "$expected"; then
    fail "$name differs from what was expected:"
    diff <(od -c "$expected") <(od -c "$(mixer "$name")") | head -10
  fi
}
expect_absent() {
  [ ! -e "$(mixer "$1")" ] || fail "$1 exists"
}
# A line of output (CRs dropped) that must, or must not, appear.
expect_line() {
  tr -d '\r' <"$(mixer "$1")" | grep -qxF -- "$2" ||
    fail "$1 lacks the line '$2'"
}
expect_no_text() {
  ! grep -qF -- "$2" "$(mixer "$1")" || fail "$1 holds '$2'"
}

# Turns a SCRDUMP file into NAME.text (26 rows of 80 characters),
# NAME.attr (one hex digit per cell, ? for a background colour) and
# NAME.cursor (row and column).
decode_screen() {
  local dump=$1
  od -An -v -tu1 -w160 "$dump" | awk -v text="$dump.text" \
    -v attr="$dump.attr" -v cursor="$dump.cursor" '
    NR <= 26 {
      t = ""; a = ""
      for (i = 1; i < NF; i += 2) {
        c = $i; if (c == 0) c = 32; if (c < 32 || c > 126) c = 63
        t = t sprintf("%c", c)
        a = a ($(i + 1) < 16 ? sprintf("%x", $(i + 1)) : "?")
      }
      print t > text; print a > attr
    }
    NR == 27 { print $1, $2 > cursor }'
}

# Checks a whole screen: every text of the layout (lines of
# "row|column|attribute|text") in its place and colour, and nothing else
# on rows 0 to 24.
expect_screen() {
  local dump=$1 layout=$2 row col attr text r
  [ -f "$dump" ] || { fail "no screen saved in $dump"; return; }
  decode_screen "$dump"
  local -a want
  local blank
  blank=$(printf '%80s' '')
  for ((r = 0; r < 25; r++)); do want[r]=$blank; done
  while IFS='|' read -r row col attr text; do
    [ -n "$row" ] || continue
    want[row]="${want[row]:0:col}$text${want[row]:col+${#text}}"
    want[row]=${want[row]:0:80}
    local got_attr digits
    got_attr=$(sed -n "$((row + 1))p" "$dump.attr")
    digits=$(printf "%${#text}s" '' | tr ' ' "$(printf '%x' "$attr")")
    if [ "${got_attr:col:${#text}}" != "$digits" ]; then
      fail "row $row col $col: attributes ${got_attr:col:${#text}}," \
        "expected $attr for '$text'"
    fi
  done <<<"$layout"
  local got_text
  for ((r = 0; r < 25; r++)); do
    got_text=$(sed -n "$((r + 1))p" "$dump.text")
    if [ "$got_text" != "${want[r]}" ]; then
      fail "row $r: '$got_text'"
      echo "  expected: '${want[r]}'"
    fi
  done
}
expect_cursor() {
  local got
  got=$(cat "$1.cursor")
  [ "$got" = "$2 $3" ] || fail "cursor at $got, not $2 $3"
}
