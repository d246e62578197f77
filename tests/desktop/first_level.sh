#!/usr/bin/env bash
# A new player's first level, on a virtual display with a fresh data folder: the first start's info pages,
# PLAY, PLAY again for level 0; once the level runs, the arrow keys ride the robot and the left mouse button,
# held and moved over the sky where the asteroids fall, aims and fires. The three hints must show one after
# the other and go, shots must fly and asteroids die (the run's report), and the stored flag must say the
# hints were shown. A picture of each hint and of the health bar just after a hit is kept in OUTDIR/shots.
#   first_level.sh SKYRAIL OUTDIR
set -u
exe="$1"; out="$2"
. "$(dirname "$0")/../windowed.sh"
windowed_setup "$out" xvfb-run xdotool sqlite3
mkdir -p "$out/pictures" "$out/shots"
export SDL_AUDIODRIVER=dummy

cat >"$out/inner.sh" <<INNER
#!/usr/bin/env bash
set -u
export XDG_PICTURES_DIR="$out/pictures"
"$exe" --data-dir "$out/data" --seed 3 --frames 100000 >"$out/game.txt" 2>&1 &
game=\$!
wait_for() {
  for _ in \$(seq 1 \$((\$2 * 5))); do
    grep -q "\$1" "$out/game.txt" && return 0
    kill -0 \$game 2>/dev/null || { echo "the game stopped before: \$1" >>"$out/errors.txt"; return 1; }
    sleep 0.2
  done
  echo "never saw: \$1" >>"$out/errors.txt"; return 1
}
# The game's screenshot key; the picture is kept under the given name.
shot() {
  xdotool key --window "\$window" p
  for _ in \$(seq 1 40); do
    newest=\$(ls "$out/pictures/Skyrail/"*.png 2>/dev/null | head -1)
    [ -n "\$newest" ] && break
    sleep 0.25
  done
  if [ -n "\$newest" ]; then mv "\$newest" "$out/shots/\$1.png"; else echo "no picture of \$1" >>"$out/errors.txt"; fi
}
finish() { kill -TERM \$game 2>/dev/null; wait \$game || true; }
wait_for 'Scene "Menu" is loaded' 30 || { finish; exit 1; }
sleep 3
window=\$(xdotool search --sync --name '^Skyrail' | head -n 1)
xdotool windowfocus --sync "\$window" 2>/dev/null || true
click() { xdotool mousemove --window "\$window" "\$1" "\$2" click 1; sleep "\${3:-1.5}"; }
click 640 521; click 640 521; click 640 521   # the three welcome pages
click 640 497 2                               # PLAY on the home window
click 870 497                                 # PLAY on the play window: level 0, the only one open
wait_for 'Level 0 is running' 60 || { finish; exit 1; }
wait_for 'Hint 1 of 3 shows' 20 && sleep 0.4 && shot hint_1_move
xdotool keydown --window "\$window" Right; sleep 1.2; xdotool keyup --window "\$window" Right
wait_for 'Hint 1 of 3 is done' 10
wait_for 'Hint 2 of 3 shows' 10 && sleep 0.4 && shot hint_2_aim_and_fire
# Hold the left button over the sky where the first asteroids come down, sweeping it, and ride to and fro.
xdotool mousemove --window "\$window" 640 300 mousedown 1
wait_for 'Hint 2 of 3 is done' 10
wait_for 'Hint 3 of 3 shows' 10 && sleep 0.4 && shot hint_3_city
xdotool mouseup 1
# Now let an asteroid through: the bar just after the hit.
wait_for 'The city was hit' 60 && sleep 0.25 && shot health_after_hit
xdotool mousemove --window "\$window" 640 300 mousedown 1
# Hold the aim over the sky above the robot, where the asteroids come down at it, a while at each place.
for round in 1 2 3 4 5 6 7 8; do
  for at in "640 300" "700 250" "590 340"; do xdotool mousemove --window "\$window" \$at; sleep 1; done
done
xdotool mouseup 1
wait_for 'Hint 3 of 3 has had its time' 10
finish
INNER
chmod +x "$out/inner.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$out/inner.sh"
cat "$out/game.txt"
fail() { echo "FAILED: $*"; exit 1; }
[ -f "$out/errors.txt" ] && { cat "$out/errors.txt"; fail "the run lost its way"; }
# The hints came in order, each once, and went.
order=$(grep -oE 'Hint [0-9] of 3 shows' "$out/game.txt" | cut -c6 | tr -d '\n')
[ "$order" = "123" ] || fail "the hints came in the order $order"
gone=$(grep -cE 'Hint [0-9] of 3 (is done|has had its time)' "$out/game.txt")
[ "$gone" -eq 3 ] || fail "$gone of the 3 hints went"
grep -q 'Hint 1 of 3 shows: Move: the Left and Right arrow keys' "$out/game.txt" || fail "the move hint is not for the keys"
# Shots flew and asteroids died.
report=$(grep -E '^(\[[a-z]+\] )?Level 0: the robot rode' "$out/game.txt" | tail -n 1)
[ -n "$report" ] || fail "the run's report is missing"
shots=$(echo "$report" | sed -E 's/.* ([0-9]+) shots fired.*/\1/')
score=$(echo "$report" | sed -E 's/.*score ([0-9]+).*/\1/')
echo "$shots shots, score $score"
[ "$shots" -gt 0 ] || fail "no shot flew"
[ "$score" -gt 0 ] || fail "no asteroid died"
[ "$(sqlite3 "$out/data/store.db" "select value from store where key='hintsShown'")" = "1" ] ||
  fail "the store does not remember that the hints were shown"
for name in hint_1_move hint_2_aim_and_fire hint_3_city health_after_hit; do
  [ -s "$out/shots/$name.png" ] || fail "no picture of $name"
done
echo "A new player's first level: the hints came and went, shots flew and asteroids died."
