#!/usr/bin/env bash
# The attract mode on a virtual display: a level's best run is kept; the menu, left untouched for 30 s, plays
# it; a key press returns to the menu, and the store is byte for byte what it was before the attract mode began.
#   run_attract.sh SKYRAIL OUTDIR
set -u
exe="$1"; out="$2"
. "$(dirname "$0")/../windowed.sh"
windowed_setup "$out" xvfb-run xdotool
export SDL_AUDIODRIVER=dummy
"$exe" --headless --bot --level 0 --seed 1 --data-dir "$out/data" >/dev/null 2>&1 || { echo "the bot's run failed"; exit 1; }
[ -f "$out/data/replays/best-level00.skyreplay" ] || { echo "no best run was kept"; exit 1; }

cat >"$out/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
exe="$1"; out="$2"
# A first start settles what a first start stores (it measures the quality level, keeps the window).
"$exe" --data-dir "$out/data" --frames 300 >"$out/first.txt" 2>&1
"$exe" --data-dir "$out/data" --screenshot "$out/menu.png" >"$out/game.txt" 2>&1 &
game=$!
finish() { kill -TERM "$game" 2>/dev/null; wait "$game" || true; }
waitfor() {
  for _ in $(seq 1 "$2"); do
    grep -q "$1" "$out/game.txt" && return 0
    kill -0 "$game" 2>/dev/null || return 1
    sleep 0.5
  done
  return 1
}
waitfor 'Scene "Menu" is loaded' 120 || { echo "the menu never came"; finish; exit 1; }
sleep 3
sha256sum "$out/data/store.db" | cut -d' ' -f1 >"$out/before.txt"
waitfor 'attract mode plays' 120 || { echo "the idle menu played nothing"; finish; exit 1; }
sleep 4
window=$(xdotool search --name '^Skyrail' | head -n 1)
xdotool key --window "$window" x
waitfor 'The replay has ended' 20 || { echo "a key did not end the attract mode"; finish; exit 1; }
sleep 2
sha256sum "$out/data/store.db" | cut -d' ' -f1 >"$out/after.txt"
finish
INNER
chmod +x "$out/inner.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$out/inner.sh" "$exe" "$out" || { grep -v '^Hint' "$out/game.txt" | tail -20; exit 1; }
grep -q 'The attract mode plays the kept run of level 0' "$out/game.txt" || { echo "not the kept run"; exit 1; }
[ "$(cat "$out/before.txt")" = "$(cat "$out/after.txt")" ] || { echo "the attract mode changed store.db"; exit 1; }
echo "attract mode: the kept run played, a key returned to the menu, the store unchanged"
