#!/bin/bash
# The DOS program finds dosmixer.cfg next to itself, under its own name and
# under another, and a save there replaces the file whole (67 lines, no
# temporary file left). Skipped when DOSBox or the DOS image is missing.
set -u
build=$1
image="$build/dos/27BRT40T.EXE"
stuff="$build/dos/KEYSTUFF.COM"
if ! command -v dosbox >/dev/null || [ ! -e "$image" ] || [ ! -e "$stuff" ]; then
  echo "skipped: needs dosbox and the DOS image"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/MIXER"
cp "$image" "$work/MIXER/27BRT40T.EXE"
cp "$image" "$work/MIXER/OTHER.EXE"
cp "$stuff" "$work/KEYSTUFF.COM"
printf '[Addr]\r\nSBAddr=240\r\n' >"$work/MIXER/DOSMIXER.CFG"
cat >"$work/run.conf" <<CONF
[sdl]
output=surface
[autoexec]
mount c "$work"
c:
C:\\MIXER\\27BRT40T.EXE /AUTO > C:\\OWN.TXT
C:\\MIXER\\OTHER.EXE /AUTO > C:\\OTHER.TXT
C:\\KEYSTUFF.COM SX
C:\\MIXER\\OTHER.EXE /WSS:530 > C:\\SAVE.TXT
exit
CONF
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 \
  dosbox -conf "$work/run.conf" -noconsole >/dev/null 2>&1
status=0
# Without a card at 240 the apply step names the port the file gave.
for out in OWN OTHER; do
  if ! grep -q "I/O port 240" "$work/$out.TXT" 2>/dev/null; then
    echo "FAIL $out: the file's SB port was not used"
    cat "$work/$out.TXT" 2>/dev/null
    status=1
  fi
done
cfg="$work/MIXER/DOSMIXER.CFG"
lines=$(grep -c $'\r$' "$cfg")
if [ "$lines" -ne 67 ] || ! grep -q $'^SBAddr=240\r$' "$cfg" ||
  ! grep -q $'^SSAddr=530\r$' "$cfg"; then
  echo "FAIL save: $lines lines"
  head -5 "$cfg"
  status=1
fi
if ls "$work/MIXER" | grep -qi '\.tmp$'; then
  echo "FAIL save: the temporary file was left"
  status=1
fi
[ $status -eq 0 ] && echo "dos config path: ok"
exit $status
