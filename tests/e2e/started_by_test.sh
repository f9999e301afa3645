#!/bin/bash
# However the program is started, its settings file is the one beside the
# file that runs: by its whole name, by ./name and .//name, found on PATH,
# through a name with .. or // in it, through a link in another folder
# (whose own settings file must not be read), through a linked folder, and
# through another user's link in a folder that a group may write; a second
# name (a hard link) in another folder runs from there. Each way as
# another user (no privilege: the name the program was started by serves
# where it holds no link) and as root (the kernel's own name).
#   started_by_test.sh BUILD_DIR
. "$(dirname "$0")/../support/suite.sh"
build=$(cd "$1" && pwd)
mkdir "$work/a" "$work/b"
cp "$build/27brt40t" "$work/a/"
ln -s "$work/a/27brt40t" "$work/b/link"
ln "$work/a/27brt40t" "$work/b/second"
printf '[SoundBlaster]\r\nWaveVolume=3\r\n' >"$work/a/dosmixer.cfg"
printf '[SoundBlaster]\r\nWaveVolume=7\r\n' >"$work/b/dosmixer.cfg"
ln -s a "$work/c"
# A copy whose name, started as .//NAME from d, would read as /NAME: the
# folder $work/a, whose settings are not its own.
deep="$work/d/${work#/}/a"
mkdir -p "$deep"
ln "$work/a/27brt40t" "$deep/27brt40t"
printf '[SoundBlaster]\r\nWaveVolume=7\r\n' >"$deep/dosmixer.cfg"
chmod -R a+rwX "$work"

users=("self|")
if [ "$(id -u)" = 0 ]; then
  users+=("user 1234|setpriv --reuid=1234 --regid=1234 --clear-groups")
  # Another user's link in a folder that a group may write, which the
  # program's own walk would refuse to follow for a settings file.
  mkdir "$work/shared"
  ln -s "$work/a" "$work/shared/tool"
  chown -h 1236 "$work/shared/tool"
  chown 1235:1300 "$work/shared"
  chmod 2775 "$work/shared"
fi

# label | folder to start in | the command | WaveVolume read
cases=(
  "whole name|b|$work/a/27brt40t|3"
  "./name|a|./27brt40t|3"
  "on PATH|b|PATH=$work/a 27brt40t|3"
  "with ..|b|../a/27brt40t|3"
  "a link elsewhere|b|./link|3"
  "a link by its whole name|a|$work/b/link|3"
  "a second name elsewhere|a|$work/b/second|7"
  ".//name|d|.//${work#/}/a/27brt40t|7"
  "a name with //|b|$work//a/27brt40t|3"
  "through a linked folder|b|$work/c/27brt40t|3"
)
[ -d "$work/shared" ] &&
  cases+=("through another's link in a shared folder|b|$work/shared/tool/27brt40t|3")
for who in "${users[@]}"; do
  IFS='|' read -r user as <<<"$who"
  for row in "${cases[@]}"; do
    IFS='|' read -r label folder command want <<<"$row"
    label="$user, $label"
    got=$(cd "$work/$folder" &&
      eval "$as env $command --ports=sim --get=WaveVolume" 2>&1 </dev/null)
    [ "$got" = "$want" ] || fail "expected WaveVolume $want, got [$got]"
  done
done
finish "started by"
