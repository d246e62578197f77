#!/usr/bin/env bash
# The real executable: a bot run is kept and plays back headless to the same outcome, score and frames with
# "replay": "match"; a cut or foreign file gives its error and exit status 5, plays nothing and writes nothing;
# --replay cannot be mixed with --bot; a run killed by SIGSEGV leaves its replay beside a crash report.
#   run_replay.sh SKYRAIL OUTDIR
set -u
exe="$1"; out="$2"
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }
field() { printf '%s' "$1" | grep -o "\"$2\":[^,}]*" | head -1; }

"$exe" --headless --bot --level 1 --bot-skill average --seed 4 --data-dir "$out/data" >"$out/bot.txt" 2>"$out/bot.err" \
  || fail "the bot's run exited with $?"
run=$(ls "$out"/data/replays/run-*.skyreplay | head -1)
[ -f "$run" ] || fail "no run was kept"
[ -f "$out/data/replays/best-level01.skyreplay" ] || fail "the completed run was not kept as the level's best"
bot=$(grep '^{' "$out/bot.txt")

store_sum=$(sha256sum "$out/data/store.db" | cut -d' ' -f1)
listing=$(ls -l "$out/data" "$out/data/replays")
"$exe" --replay "$run" --headless --data-dir "$out/data" >"$out/replay.txt" 2>"$out/replay.err" \
  || fail "the replay exited with $?"
line=$(grep '^{' "$out/replay.txt")
for key in level outcome score frames; do
  [ "$(field "$line" $key)" = "$(field "$bot" $key)" ] || fail "$key differs: $line vs $bot"
done
[ "$(field "$line" replay)" = '"replay":"match"' ] || fail "the replay did not match: $line"

# Cut short, foreign, missing: status 5, a message, nothing played (no report line) and nothing written.
head -c 3000 "$run" >"$out/cut.skyreplay"
cp "$out/data/store.db" "$out/foreign.skyreplay"
for bad in cut foreign missing; do
  "$exe" --replay "$out/$bad.skyreplay" --headless --data-dir "$out/data" >"$out/$bad.txt" 2>"$out/$bad.err"
  status=$?
  [ $status -eq 5 ] || fail "$bad: exit status $status, not 5"
  [ ! -s "$out/$bad.txt" ] || fail "$bad: something was played: $(cat "$out/$bad.txt")"
  grep -q "nothing was played" "$out/$bad.err" || fail "$bad: no clear message: $(cat "$out/$bad.err")"
done
grep -q "cut short" "$out/cut.err" || fail "the cut file is not called cut short: $(cat "$out/cut.err")"
grep -q "is not a Skyrail replay" "$out/foreign.err" || fail "the foreign file: $(cat "$out/foreign.err")"
[ "$(sha256sum "$out/data/store.db" | cut -d' ' -f1)" = "$store_sum" ] || fail "a replay changed store.db"
[ "$(ls -l "$out/data" "$out/data/replays")" = "$listing" ] || fail "a replay wrote into the data folder"

"$exe" --replay "$run" --bot --headless >/dev/null 2>&1
[ $? -eq 2 ] || fail "--replay with --bot was not refused as a bad command line"

# A crash in the middle of a run: the run beside a report, and the replay plays up to the crash.
"$exe" --headless --bot --level 9 --seed 2 --fps 30 --data-dir "$out/crash" >"$out/crash.out" 2>"$out/crash.err" &
pid=$!
# Struck once the level runs (a slow build takes a while to get there), so a run is under way.
for _ in $(seq 1 300); do
  grep -q 'Level 9 is running' "$out/crash.out" 2>/dev/null && break
  sleep 0.1
done
sleep 0.3
kill -SEGV $pid
wait $pid
report=$(ls "$out"/crash/crash-*.txt 2>/dev/null | head -1)
[ -n "$report" ] || fail "no crash report: $(tail -3 "$out/crash.err")"
grep -q SIGSEGV "$report" || fail "the report does not name the signal: $(cat "$report")"
replay="${report%.txt}.skyreplay"
[ -f "$replay" ] || fail "no replay beside the crash report"
"$exe" --replay "$replay" --headless >"$out/crash-replay.txt" 2>&1 || fail "the crash's replay: $(tail -3 "$out/crash-replay.txt")"
grep -q '"replay":"match"' "$out/crash-replay.txt" || fail "the crash's replay: $(tail -1 "$out/crash-replay.txt")"
echo "replays: match, bad files refused, store untouched, crash kept"
