#!/bin/bash
# The DOS package as a user unpacks it: the zip's listing and files, the
# floppy's file system and files, README.TXT's form (CR LF line ends,
# plain ASCII, at most 78 columns) and topics, and LICENSE.TXT: the tree's
# LICENSE with CR LF line ends.
#   package_test.sh BUILD_DIR ON|OFF   (OFF: the build made no package)
. "$(dirname "$0")/../support/suite.sh"
build=$1
dos_dir=$build/dos
[ "$2" = ON ] || skip "the build made no DOS package (mtools or zip missing)"
needs unzip mdir mcopy
same() {  # what, got, expected
  cmp -s "$2" "$3" || fail "$1 differs from $3"
}

exe=$dos_dir/27BRT40T.EXE
readme=$dos_dir/package/README.TXT
license=$dos_dir/package/LICENSE.TXT
packed="27BRT40T.EXE LICENSE.TXT README.TXT "
# The licence as DOS reads it: the tree's own text, each line ending in CR LF.
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:[A-Z]*=//p' "$build/CMakeCache.txt")
sed 's/$/\r/' "$source_dir/LICENSE" >"$work/LICENSE.TXT"
same "LICENSE.TXT" "$license" "$work/LICENSE.TXT"
grep -q "^MIT License"$'\r'"$" "$license" || fail "LICENSE.TXT is not the MIT licence"

# The zip: exactly the three files, at its top, as built.
listing=$(unzip -Z1 "$dos_dir/27BRT40T.ZIP" | sort | tr '\n' ' ')
[ "$listing" = "$packed" ] || fail "zip holds: $listing"
mkdir "$work/zip" && unzip -q "$dos_dir/27BRT40T.ZIP" -d "$work/zip"
same "the zip's 27BRT40T.EXE" "$work/zip/27BRT40T.EXE" "$exe"
same "the zip's README.TXT" "$work/zip/README.TXT" "$readme"
same "the zip's LICENSE.TXT" "$work/zip/LICENSE.TXT" "$license"

# The floppy: 1.44 MB, FAT12, the same three files in its root.
floppy=$dos_dir/27BRT40T.IMG
[ "$(stat -c %s "$floppy")" = 1474560 ] || fail "floppy size $(stat -c %s "$floppy")"
[ "$(dd if="$floppy" bs=1 skip=54 count=8 status=none)" = "FAT12   " ] ||
  fail "the floppy's boot sector does not say FAT12"
files=$(mdir -i "$floppy" -b :: | sort | tr '\n' ' ')
[ "$files" = "$(sed 's|\([^ ]*\) |::/\1 |g' <<<"$packed")" ] ||
  fail "floppy holds: $files"
mkdir "$work/floppy"
mcopy -i "$floppy" ::27BRT40T.EXE ::README.TXT ::LICENSE.TXT "$work/floppy/"
same "the floppy's 27BRT40T.EXE" "$work/floppy/27BRT40T.EXE" "$exe"
same "the floppy's README.TXT" "$work/floppy/README.TXT" "$readme"
same "the floppy's LICENSE.TXT" "$work/floppy/LICENSE.TXT" "$license"

# README.TXT: every line ends in CR LF, plain printable ASCII, 78 columns.
LC_ALL=C awk '
  { line = $0 }
  line !~ /\r$/ { printf "line %d does not end in CR LF\n", NR }
  { sub(/\r$/, "", line) }
  line ~ /[^ -~]/ { printf "line %d is not plain ASCII\n", NR }
  length(line) > 78 { printf "line %d has %d columns\n", NR, length(line) }
' "$readme" >"$work/form.txt"
[ -s "$work/form.txt" ] && fail "README.TXT: $(head -3 "$work/form.txt")"
[ "$(tail -c 2 "$readme" | od -An -c | tr -d ' ')" = '\r\n' ] ||
  fail "README.TXT does not end in CR LF"

# What a DOS user looks for: lines README.TXT must hold (CRs dropped).
while IFS='|' read -r topic line; do
  tr -d '\r' <"$readme" | grep -qF -- "$line" ||
    fail "README.TXT lacks $topic: '$line'"
done <<'ROWS'
copying to C:\MIXER|COPY A:\27BRT40T.EXE C:\MIXER
the AUTOEXEC.BAT line|C:\MIXER\27BRT40T.EXE /AUTO
the /HELP option|/HELP, /?
the /AUTO option|/AUTO       Sends every setting to the card and ends.
the /SB option|/SB:nnn
the /WSS option|/WSS:nnn
the /DEBUG option|/DEBUG
the menu keys|1-9, A-F
the save key|S           Save DOSMIXER.CFG
the exit key|X           Leave.
the exit statuses|EXIT STATUS (ERRORLEVEL)
the /AUTO error status|1   /AUTO printed an error
the files written|DOSMIXER.CFG  The settings
the temporary file|DOSMIXER.TMP
the licence|LICENSE.TXT, beside
ROWS

finish "DOS package"
