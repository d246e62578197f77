#!/usr/bin/env bash
# In a window on a virtual display, the bot goes from a fresh store through the menu (the news window of the
# first start, PLAY on home, PLAY in the play window) into the first level, whose frame is written and
# checked. The whole level would take minutes of software-drawn frames: the run stops during its intro.
#   windowed.sh SKYRAIL PNGCHECK OUTDIR
set -u
exe="$1"; check="$2"; out="$3"
. "$(dirname "$0")/../windowed.sh"
windowed_setup "$out" xvfb-run
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  "$exe" --bot --campaign 2 --seed 1 --data-dir "$out/data" --frames 200 --screenshot "$out/city.png" \
  >"$out/log.txt" 2>&1
status=$?
cat "$out/log.txt"
[ $status -eq 0 ] || { echo "skyrail exited with status $status"; exit 1; }
for scene in Menu Loading City_00; do
  grep -q "Scene \"$scene\" is loaded" "$out/log.txt" || { echo "the scene $scene was never loaded"; exit 1; }
done
if grep -q '^error' "$out/log.txt"; then echo "errors were logged"; exit 1; fi
exec "$check" "$out/city.png" 640 360
