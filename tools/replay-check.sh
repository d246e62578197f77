#!/usr/bin/env bash
# Plays runs and checks that each kept replay plays back headless to the same outcome, score and frames with
# "replay": "match". Bot runs of mixed levels, skills, frame rates and a campaign through the menu, and (with
# xvfb-run and xdotool) runs in a window driven by real key and mouse events.
#   tools/replay-check.sh [SKYRAIL] [OUTDIR] [quick]
# "quick" plays four bot runs only (the ctest). Prints one line per replay and a closing count.
set -u
exe="${1:-build/app/skyrail}"; out="${2:-/tmp/skyrail-replay-check}"; quick="${3:-}"
rm -rf "$out" && mkdir -p "$out"
passed=0; failed=0
field() { printf '%s' "$1" | grep -o "\"$2\":[^,}]*" | head -1 | cut -d: -f2; }

# Replays every run kept in DATA (oldest first) against the report lines in LINES (one per run, same order;
# empty for a person's runs, whose replays are checked against the recording's own frame count).
check_runs() {
  local name="$1" data="$2" lines="$3" i=0 run line want
  for run in $(ls "$data"/replays/run-*.skyreplay 2>/dev/null | sort); do
    i=$((i + 1))
    local t0 t1
    t0=$(date +%s.%N)
    line=$("$exe" --replay "$run" --headless 2>/dev/null | grep '^{')
    t1=$(date +%s.%N)
    local ok=1 why=""
    [ "$(field "$line" replay)" = '"match"' ] || { ok=0; why="replay $(field "$line" replay) at $(field "$line" desyncFrame)"; }
    [ "$(field "$line" framesPlayed)" = "$(field "$line" framesRecorded)" ] || { ok=0; why="$why; played $(field "$line" framesPlayed) of $(field "$line" framesRecorded)"; }
    if [ -n "$lines" ]; then
      want=$(sed -n "${i}p" "$lines")
      for key in level outcome score frames; do
        [ "$(field "$line" $key)" = "$(field "$want" $key)" ] || { ok=0; why="$why; $key $(field "$line" $key) vs $(field "$want" $key)"; }
      done
    fi
    local size secs
    size=$(stat -c %s "$run")
    secs=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
    if [ $ok -eq 1 ]; then
      passed=$((passed + 1))
      echo "match    $name run $i: level $(field "$line" level) $(field "$line" outcome) score $(field "$line" score) frames $(field "$line" framesPlayed), $size bytes, replayed in ${secs}s"
    else
      failed=$((failed + 1))
      echo "MISMATCH $name run $i: $why"
    fi
  done
  [ $i -gt 0 ] || { failed=$((failed + 1)); echo "MISSING  $name: no run was kept"; }
}

bot_run() {  # name, then skyrail's options
  local name="$1"; shift
  local dir="$out/$name"
  mkdir -p "$dir"
  "$exe" --headless --bot --data-dir "$dir/data" "$@" >"$dir/stdout.txt" 2>"$dir/stderr.txt"
  grep '^{' "$dir/stdout.txt" >"$dir/lines.txt"
  check_runs "$name" "$dir/data" "$dir/lines.txt"
}

if [ "$quick" = quick ]; then
  bot_run expert-0 --level 0 --seed 1
  bot_run novice-25 --level 25 --bot-skill novice --seed 2
  bot_run average-campaign --campaign 2 --level 3 --bot-skill average --seed 3 --fps 60
  bot_run novice-survivor --mode survivor --city 0 --bot-skill novice --seed 1
else
  bot_run expert-0 --level 0 --seed 1
  bot_run expert-9-sentinel --level 9 --seed 2
  bot_run expert-19 --level 19 --seed 3
  bot_run expert-29 --level 29 --seed 4
  bot_run expert-44 --level 44 --seed 5 --fps 60
  bot_run expert-79 --level 79 --seed 6
  bot_run average-5 --level 5 --bot-skill average --seed 7
  bot_run average-14 --level 14 --bot-skill average --seed 8 --fps 60
  bot_run average-25 --level 25 --bot-skill average --seed 9
  bot_run average-39 --level 39 --bot-skill average --seed 10
  bot_run novice-2 --level 2 --bot-skill novice --seed 11
  bot_run novice-25 --level 25 --bot-skill novice --seed 12
  bot_run novice-33 --level 33 --bot-skill novice --seed 13 --fps 60
  bot_run campaign-expert --campaign 3 --seed 14
  bot_run campaign-average --campaign 2 --level 6 --bot-skill average --seed 15
  bot_run novice-survivor --mode survivor --city 0 --bot-skill novice --seed 1
  bot_run average-survivor-city1 --mode survivor --city 1 --bot-skill average --seed 3
fi

# A person at the keyboard and mouse, in a window on a virtual display.
if [ "$quick" != quick ] && command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  cat >"$out/person.sh" <<'INNER'
#!/usr/bin/env bash
set -u
exe="$1"; dir="$2"; level="$3"; key="$4"
mkdir -p "$dir"
SDL_AUDIODRIVER=dummy "$exe" --level "$level" --data-dir "$dir/data" >"$dir/game.txt" 2>&1 &
game=$!
for _ in $(seq 1 900); do
  grep -q "Level $level is running" "$dir/game.txt" && break
  sleep 0.2
done
window=$(xdotool search --sync --name '^Skyrail' | head -n 1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool keydown --window "$window" "$key"
xdotool mousemove --window "$window" 560 210 mousedown 1
for x in 580 620 660 700 740 700 660 620 580 540 500; do
  sleep 0.4
  xdotool mousemove --window "$window" "$x" 220
done
xdotool keyup --window "$window" "$key"
for x in 520 560 600 640; do
  sleep 0.4
  xdotool mousemove --window "$window" "$x" 180
done
xdotool mouseup 1
sleep 1
kill -TERM "$game"
wait "$game"
INNER
  chmod +x "$out/person.sh"
  xvfb-run -a -s "-screen 0 1280x720x24" "$out/person.sh" "$exe" "$out/person-0" 0 Right
  check_runs person-0 "$out/person-0/data" ""
  xvfb-run -a -s "-screen 0 1280x720x24" "$out/person.sh" "$exe" "$out/person-4" 4 Left
  check_runs person-4 "$out/person-4/data" ""
fi
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
