#!/usr/bin/env bash
# The bot plays in a window on a virtual display: a screenshot in the middle of level 0, and one of the end
# window of a run that ends soon (a novice in a late level: the full first level takes a few minutes of
# software-drawn frames), both checked, and the run's report.
#   run_bot_windowed.sh SKYRAIL PNGCHECK OUTDIR
set -u
exe="$1"; check="$2"; out="$3"
. "$(dirname "$0")/../windowed.sh"
windowed_setup "$out" xvfb-run
run() {  # NAME FRAMES LEVEL [ARGS...]
  local name="$1" frames="$2" level="$3"; shift 3
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
    "$exe" --bot --level "$level" --seed 1 --data-dir "$out/data-$name" --frames "$frames" \
    --screenshot "$out/$name.png" "$@" \
    >"$out/$name.txt" 2>&1
  status=$?
  cat "$out/$name.txt"
  [ $status -eq 0 ] || { echo "skyrail exited with status $status ($name)"; exit 1; }
}
# Mid-level: the intro is over and the first asteroids are falling, the level not yet done.
run mid 230 0
grep -q 'Scene "City_00" is loaded' "$out/mid.txt" || { echo "the city was never loaded"; exit 1; }
if grep -q '^{' "$out/mid.txt"; then echo "the level ended before the mid-level screenshot"; exit 1; fi
"$check" "$out/mid.png" 640 360 || exit 1
# To the end: the run stops once the end window has settled, and the last frame shows it. Software-drawn
# frames are slow on a small machine, so the novice plays the late level it loses soonest when played
# headless with the same seed.
end_level=79
end_frames=100000
for level in $(seq 70 79); do
  line=$("$exe" --headless --bot --bot-skill novice --level "$level" --seed 1 --data-dir "$out/probe-$level" 2>/dev/null |
         grep '^{"level"')
  case "$line" in *'"outcome":"failed"'*) ;; *) continue ;; esac
  frames=$(printf '%s\n' "$line" | sed 's/.*"frames":\([0-9]*\).*/\1/')
  if [ "$frames" -lt "$end_frames" ]; then end_level=$level; end_frames=$frames; fi
done
run end 3000 "$end_level" --bot-skill novice
grep -q '"outcome":"failed"' "$out/end.txt" ||
  { echo "the novice's run of level $end_level did not end in the end window"; exit 1; }
exec "$check" "$out/end.png" 640 360
