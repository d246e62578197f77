#!/usr/bin/env bash
# The installed game runs from anywhere: installs the build tree into a scratch prefix, moves the whole prefix
# elsewhere, and from another working directory lets the bot play level 0 headless with the moved binary.
#   run_install.sh BUILD OUTDIR
set -u
build="$1"; out="$2"
rm -rf "$out" && mkdir -p "$out"
fail() { echo "install: $*"; exit 1; }
cmake --install "$build" --prefix "$out/prefix" > "$out/install.txt" 2>&1 || { cat "$out/install.txt"; fail "cmake --install failed"; }
for f in bin/skyrail share/applications/skyrail.desktop share/skyrail/content/waves/City_00/Spawns_0.json; do
  [ -e "$out/prefix/$f" ] || fail "the install has no $f"
done
ls "$out/prefix/share/icons/hicolor/"*/apps/skyrail.* > /dev/null 2>&1 || fail "the install has no icon"
grep -q '^Exec=skyrail' "$out/prefix/share/applications/skyrail.desktop" || fail "the menu entry does not start skyrail"
for size in 48 64 128 256; do
  png="$out/prefix/share/icons/hicolor/${size}x${size}/apps/skyrail.png"
  [ -f "$png" ] || fail "the install has no ${size}x${size} icon"
  # A PNG's header holds its width and height (big-endian, bytes 16 to 23).
  dims=$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')
  side=$(printf '%08x' "$size")
  [ "$dims" = "$side$side" ] || fail "the ${size}x${size} icon is not ${size}x${size} ($dims)"
done
metainfo="$out/prefix/share/metainfo/org.skyrail.skyrail.metainfo.xml"
[ -f "$metainfo" ] || fail "the install has no metainfo file"
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$metainfo" > "$out/appstream.txt" 2>&1 || { cat "$out/appstream.txt"; fail "the metainfo file does not validate"; }
fi
man="$out/prefix/share/man/man6/skyrail.6"
[ -f "$man" ] || fail "the install has no manual page"
if command -v groff > /dev/null; then
  warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$man" 2>&1)
  [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
fi
# A moved prefix still finds its content: nothing points back at the source tree or the first prefix.
mv "$out/prefix" "$out/moved"
mkdir -p "$out/elsewhere"
cd "$out/elsewhere" || fail "no working directory"
"$out/moved/bin/skyrail" --version | grep -q '^skyrail ' || fail "--version printed no version"
"$out/moved/bin/skyrail" --headless --bot --level 0 --seed 1 --data-dir "$out/data" > "$out/stdout.txt" 2> "$out/stderr.txt"
status=$?
cat "$out/stdout.txt"
[ $status -eq 0 ] || { cat "$out/stderr.txt"; fail "the installed game exited with status $status"; }
grep -q '^{"level":0,"outcome":"complete"' "$out/stdout.txt" || fail "the installed game did not clear level 0"
exit 0
