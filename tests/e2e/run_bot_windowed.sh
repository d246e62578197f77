#!/usr/bin/env bash
# The bot plays level 0 in a window on a virtual display: a screenshot in the middle of the level and one of
# the end window, both checked, and the run's report.
#   run_bot_windowed.sh SKYRAIL PNGCHECK OUTDIR
set -u
exe="$1"; check="$2"; out="$3"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipping the windowed run (tools/setup.sh test installs it)."
  exit 77
fi
rm -rf "$out" && mkdir -p "$out"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
run() {  # NAME FRAMES
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
    "$exe" --bot --level 0 --seed 1 --data-dir "$out/data-$1" --frames "$2" --screenshot "$out/$1.png" \
    >"$out/$1.txt" 2>&1
  status=$?
  cat "$out/$1.txt"
  [ $status -eq 0 ] || { echo "skyrail exited with status $status ($1)"; exit 1; }
}
# Mid-level: the intro is over and the first asteroids are falling, the level not yet done.
run mid 230
grep -q 'Scene "City_00" is loaded' "$out/mid.txt" || { echo "the city was never loaded"; exit 1; }
if grep -q '^{' "$out/mid.txt"; then echo "the level ended before the mid-level screenshot"; exit 1; fi
"$check" "$out/mid.png" 640 360 || exit 1
# To the end: the run stops once the end window has settled, and the last frame shows it.
run end 3000
grep -q '"outcome":"complete"' "$out/end.txt" || { echo "the bot did not complete level 0"; exit 1; }
exec "$check" "$out/end.png" 640 360
