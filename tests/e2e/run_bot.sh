#!/usr/bin/env bash
# The bot plays a level headless, unpaced, to its end: skyrail prints one JSON report line and exits 0.
#   run_bot.sh SKYRAIL OUTDIR LEVEL [OUTCOME [SKILL]]
# With OUTCOME (complete, failed), the report must give that outcome; SKILL is the bot's (expert by default).
# No error may be logged on the way.
set -u
exe="$1"; out="$2"; level="$3"; want="${4:-}"; skill="${5:-expert}"
rm -rf "$out" && mkdir -p "$out"
"$exe" --headless --bot --bot-skill "$skill" --level "$level" --seed 1 --data-dir "$out/data" \
  >"$out/stdout.txt" 2>"$out/stderr.txt"
status=$?
cat "$out/stdout.txt"
cat "$out/stderr.txt" >&2
fail() { echo "level $level: $*"; exit 1; }
[ $status -eq 0 ] || fail "skyrail exited with status $status"
[ "$(grep -c '^{' "$out/stdout.txt")" -eq 1 ] || fail "expected exactly one report line"
line=$(grep '^{' "$out/stdout.txt")
for key in '"level":'"$level"',' '"outcome":"' '"score":' '"frames":' '"game_seconds":' '"wall_seconds":' \
           '"seed":1,' '"skill":"'"$skill"'"' '"asteroids":' '"wheels":' '"bonuses":{"score":' '"min_health":' \
           '"best_before":0,' '"boss":' '"boss_defeated":'; do
  case "$line" in *"$key"*) ;; *) fail "the report has no $key" ;; esac
done
case "$line" in *'"outcome":"complete"'* | *'"outcome":"failed"'*) ;; *) fail "the run did not end" ;; esac
if [ -n "$want" ]; then
  case "$line" in *"\"outcome\":\"$want\""*) ;; *) fail "the outcome is not $want" ;; esac
fi
if grep -q '^error' "$out/stdout.txt" "$out/stderr.txt"; then fail "errors were logged"; fi
exit 0
