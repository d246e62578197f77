#!/usr/bin/env bash
# A player at a desktop, on a virtual display: the game runs level 0 in its window; once the level runs, the
# Right arrow key is held while the left mouse button is held and dragged over the play area. The run's
# report in the log must show that the robot rode to the right and that shots flew.
#   keys_and_mouse.sh SKYRAIL OUTDIR
set -u
exe="$1"; out="$2"
. "$(dirname "$0")/../windowed.sh"
windowed_setup "$out" xvfb-run xdotool
export SDL_AUDIODRIVER=dummy

cat >"$out/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
exe="$1"; out="$2"
"$exe" --level 0 --seed 3 --data-dir "$out/data" --frames 100000 >"$out/game.txt" 2>&1 &
game=$!
# A stopped run exits with 128 + the signal; that is how it should end here.
finish() { kill -TERM "$game" 2>/dev/null; wait "$game" || true; }
# The intro plays first; the level runs once the log says so.
for _ in $(seq 1 900); do
  grep -q 'Level 0 is running' "$out/game.txt" && break
  kill -0 "$game" 2>/dev/null || { echo "the game stopped before the level ran"; exit 1; }
  sleep 0.2
done
grep -q 'Level 0 is running' "$out/game.txt" || { echo "the level never started"; finish; exit 1; }
window=$(xdotool search --sync --name '^Skyrail' | head -n 1)
[ -n "$window" ] || { echo "no game window"; finish; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
# Hold Right, and at the same time hold the left button over the open sky up and to the left of the robot,
# dragging it a little while it is held.
xdotool keydown --window "$window" Right
xdotool mousemove --window "$window" 560 210 mousedown 1
for x in 580 600 620 640 660 640 620; do
  sleep 0.3
  xdotool mousemove --window "$window" "$x" 200
done
sleep 0.5
xdotool mouseup 1
xdotool keyup --window "$window" Right
sleep 0.5
finish
INNER
chmod +x "$out/inner.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$out/inner.sh" "$exe" "$out"
status=$?
cat "$out/game.txt"
[ $status -eq 0 ] || exit 1
report=$(grep -E '^(\[[a-z]+\] )?Level 0: the robot rode' "$out/game.txt" | tail -n 1)
[ -n "$report" ] || { echo "the run's report is missing"; exit 1; }
ridden=$(echo "$report" | sed -E 's/.*rode (-?[0-9.]+) units.*/\1/')
shots=$(echo "$report" | sed -E 's/.* ([0-9]+) shots fired.*/\1/')
echo "ridden $ridden units, $shots shots"
awk -v r="$ridden" 'BEGIN { exit !(r > 1.0) }' || { echo "the robot did not ride to the right"; exit 1; }
[ "$shots" -gt 0 ] || { echo "no shot flew"; exit 1; }
echo "keys and mouse together: the robot rode right while it fired"
