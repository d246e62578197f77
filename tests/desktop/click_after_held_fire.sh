#!/usr/bin/env bash
# A player at a desktop, on a virtual display: level 0 is played with the left mouse button held (fire) and
# swept over the sky until the end window opens. The pointer, still held, goes onto the end window's button
# (NEXT after a cleared level, RETRY after a failed one); then the button is let go and clicked at once, so
# that the release and the click reach the game together. That one click must load the next scene.
#   click_after_held_fire.sh SKYRAIL OUTDIR
set -u
exe="$1"; out="$2"
. "$(dirname "$0")/../windowed.sh"
windowed_setup "$out" xvfb-run xdotool
export SDL_AUDIODRIVER=dummy

cat >"$out/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
exe="$1"; out="$2"
"$exe" --level 0 --seed 3 --data-dir "$out/data" --frames 1000000 >"$out/game.txt" 2>&1 &
game=$!
# A stopped run exits with 128 + the signal; that is how it should end here.
finish() { kill -TERM "$game" 2>/dev/null; wait "$game" || true; }
loads() { grep -c 'Scene "Loading" is loaded' "$out/game.txt"; }
for _ in $(seq 1 900); do
  grep -q 'Level 0 is running' "$out/game.txt" && break
  kill -0 "$game" 2>/dev/null || { echo "the game stopped before the level ran"; exit 1; }
  sleep 0.2
done
grep -q 'Level 0 is running' "$out/game.txt" || { echo "the level never started"; finish; exit 1; }
window=$(xdotool search --sync --name '^Skyrail' | head -n 1)
[ -n "$window" ] || { echo "no game window"; finish; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool mousemove --window "$window" 640 250 mousedown 1
# Fire held and swept to and fro over the sky until the level ends (at most ten minutes on a busy machine).
ended=0
for _ in $(seq 1 120); do
  for x in $(seq 250 30 1030) $(seq 1030 -30 250); do
    xdotool mousemove --window "$window" "$x" $((120 + (x % 7) * 30))
    sleep 0.04
    grep -q '^\(\[[a-z]*\] \)\?Level 0: the robot' "$out/game.txt" && { ended=1; break 2; }
  done
done
[ $ended = 1 ] || { echo "the level did not end"; xdotool mouseup 1; finish; exit 1; }
# NEXT after a cleared level, RETRY (left of it) after a failed one.
if grep -q 'Level 0: .*health 0 of' "$out/game.txt"; then button="RETRY"; x=440; else button="NEXT"; x=640; fi
echo "the end window is open; fire is let go and $button clicked at once" >"$out/button.txt"
before=$(loads)
sleep 1  # the window pops in, still held
xdotool mousemove --window "$window" "$x" 550 sleep 0.3 mouseup 1 click 1
for _ in $(seq 1 60); do
  [ "$(loads)" -gt "$before" ] && break
  sleep 0.25
done
after=$(loads)
echo "scene loads before the click: $before, after: $after" >>"$out/button.txt"
finish
INNER
chmod +x "$out/inner.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$out/inner.sh" "$exe" "$out"
status=$?
cat "$out/game.txt"
[ -f "$out/button.txt" ] && cat "$out/button.txt"
[ $status -eq 0 ] || exit 1
line=$(grep 'scene loads before the click' "$out/button.txt")
before=$(echo "$line" | sed -E 's/.*before the click: ([0-9]+),.*/\1/')
after=$(echo "$line" | sed -E 's/.*after: ([0-9]+)$/\1/')
[ "$after" -gt "$before" ] || { echo "the first click on the end window's button did nothing"; exit 1; }
echo "the first click after held fire pressed the end window's button"
