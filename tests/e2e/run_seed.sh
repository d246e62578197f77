#!/usr/bin/env bash
# The seed decides a run: the bot plays a level twice with one seed and once with another, each from a fresh
# store; the two runs with the same seed report the same, the other seed a different run.
#   run_seed.sh SKYRAIL OUTDIR LEVEL SKILL
set -u
exe="$1"; out="$2"; level="$3"; skill="$4"
rm -rf "$out" && mkdir -p "$out"
run() {  # NAME SEED
  "$exe" --headless --bot --bot-skill "$skill" --level "$level" --seed "$2" --data-dir "$out/data-$1" \
    >"$out/$1.txt" 2>"$out/$1.err" || { echo "skyrail exited with status $? ($1)"; cat "$out/$1.err"; exit 1; }
  # Everything but the wall-clock time and the seed itself.
  grep '^{' "$out/$1.txt" | sed -e 's/"wall_seconds":[0-9.]*,//' -e 's/"seed":[0-9]*,//'
}
a=$(run a 7); b=$(run b 7); c=$(run c 8)
echo "seed 7: $a"; echo "seed 7: $b"; echo "seed 8: $c"
[ -n "$a" ] || { echo "no report"; exit 1; }
[ "$a" = "$b" ] || { echo "the same seed gave two different runs"; exit 1; }
[ "$a" != "$c" ] || { echo "another seed gave the same run"; exit 1; }
grep -q '"seed":7,' "$out/a.txt" || { echo "the report does not give the seed"; exit 1; }
# Played again on the same store, the run starts from the best score the first one left.
score=$(grep -o '"score":[0-9]*' "$out/a.txt" | head -1 | cut -d: -f2)
if grep -q '"outcome":"complete"' "$out/a.txt"; then
  "$exe" --headless --bot --bot-skill "$skill" --level "$level" --seed 9 --data-dir "$out/data-a" >"$out/again.txt" 2>/dev/null
  grep -q "\"best_before\":$score," "$out/again.txt" || { echo "best_before is not the first run's $score: $(cat "$out/again.txt")"; exit 1; }
fi
exit 0
