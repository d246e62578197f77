#!/usr/bin/env bash
# skyrail --level N on a virtual display: the loading scene leads to the level's city, drawn after its intro.
#   level_to_city.sh SKYRAIL PNGCHECK OUTDIR LEVEL SCENE
set -u
exe="$1"; check="$2"; out="$3"; level="$4"; scene="$5"
. "$(dirname "$0")/../windowed.sh"
windowed_setup "$out" xvfb-run
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  "$exe" --data-dir "$out/data" --seed 1 --level "$level" --frames 300 --screenshot "$out/city.png" >"$out/log.txt" 2>&1
status=$?
cat "$out/log.txt"
[ $status -eq 0 ] || { echo "skyrail exited with status $status"; exit 1; }
grep -q "Scene \"$scene\" is loaded" "$out/log.txt" || { echo "the scene $scene was never loaded"; exit 1; }
exec "$check" "$out/city.png" 640 360
