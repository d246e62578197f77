#!/usr/bin/env bash
# A replay in a window on a virtual display: the title tells the speed and the pause; 4 plays it at 4x, Space
# pauses it, Space again plays on, Escape ends it with status 0.
#   run_playback_window.sh SKYRAIL OUTDIR
set -u
exe="$1"; out="$2"
. "$(dirname "$0")/../windowed.sh"
windowed_setup "$out" xvfb-run xdotool
export SDL_AUDIODRIVER=dummy
"$exe" --headless --bot --level 0 --seed 1 --data-dir "$out/data" >/dev/null 2>&1 || { echo "the bot's run failed"; exit 1; }
run=$(ls "$out"/data/replays/run-*.skyreplay | head -1)

cat >"$out/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -u
exe="$1"; out="$2"; run="$3"
"$exe" --replay "$run" >"$out/game.txt" 2>&1 &
game=$!
fail() { echo "$*"; kill -TERM "$game" 2>/dev/null; wait "$game"; exit 1; }
window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --name 'replay of level 0' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || fail "no replay window"
title() { xdotool getwindowname "$window"; }
# Waits up to 20 s for the title to match PATTERN (a slow build answers a key a few frames late).
until_title() {
  for _ in $(seq 1 100); do
    case "$(title)" in $1) return 0 ;; esac
    sleep 0.2
  done
  return 1
}
case "$(title)" in *" 1x"*) ;; *) fail "the title does not say 1x: $(title)" ;; esac
# Keys reach the replay once its level runs.
for _ in $(seq 1 150); do
  grep -q 'Scene "City_00" is loaded' "$out/game.txt" 2>/dev/null && break
  sleep 0.2
done
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" 4
until_title '* 4x*' || fail "4 did not set 4x: $(title)"
xdotool key --window "$window" space
until_title '*paused*' || fail "Space did not pause: $(title)"
xdotool key --window "$window" space
for _ in $(seq 1 100); do
  case "$(title)" in *paused*) sleep 0.2 ;; *) break ;; esac
done
case "$(title)" in *paused*) fail "Space did not play on: $(title)" ;; esac
xdotool key --window "$window" Escape
wait "$game"
status=$?
[ $status -eq 0 ] || { echo "Escape ended it with status $status"; exit 1; }
INNER
chmod +x "$out/inner.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$out/inner.sh" "$exe" "$out" "$run" || { tail -5 "$out/game.txt"; exit 1; }
echo "the replay window: 4x, paused, playing on, ended by Escape"
