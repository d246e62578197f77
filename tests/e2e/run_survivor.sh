#!/usr/bin/env bash
# A survivor run headless: the bot plays it to the robot's death and reports the time survived; the same seed
# gives the same run, another seed another; each run goes on the city's board; bad values of --mode and
# --city are refused with the usage and status 2.
#   run_survivor.sh SKYRAIL OUTDIR
set -u
exe="$1"; out="$2"
rm -rf "$out" && mkdir -p "$out"
run() {  # NAME SEED DATA [CITY]
  "$exe" --headless --bot --bot-skill novice --mode survivor --city "${4:-0}" --seed "$2" --data-dir "$out/$3" \
    >"$out/$1.txt" 2>"$out/$1.err" || { echo "skyrail exited with status $? ($1)"; cat "$out/$1.err"; exit 1; }
  grep '^{' "$out/$1.txt" | sed -e 's/"wall_seconds":[0-9.]*,//' -e 's/"seed":[0-9]*,//'
}
a=$(run a 7 data-a); b=$(run b 7 data-b); c=$(run c 8 data-a)
echo "seed 7: $a"; echo "seed 7: $b"; echo "seed 8: $c"
[ -n "$a" ] || { echo "no report"; exit 1; }
[ "$a" = "$b" ] || { echo "the same seed gave two different runs"; exit 1; }
[ "$a" != "$c" ] || { echo "another seed gave the same run"; exit 1; }
echo "$a" | grep -q '"outcome":"failed"' || { echo "a survivor run ends only with the robot's death"; exit 1; }
echo "$a" | grep -q '"mode":"survivor","city":0,"seconds_survived":' || { echo "no time survived in the report"; exit 1; }
seconds=$(echo "$a" | sed -n 's/.*"seconds_survived":\([0-9]*\).*/\1/p')
[ "$seconds" -ge 60 ] || { echo "the novice survived only $seconds s"; exit 1; }
# The first run on a store takes the first place; the second goes above or below it.
grep -q "1st place on the board of city 1" "$out/a.txt" || { echo "the first run is not on the board"; cat "$out/a.txt"; exit 1; }
grep -Eq "(1st|2nd) place on the board of city 1" "$out/c.txt" || { echo "the second run is not on the board"; exit 1; }
d=$(run d 7 data-d 1)
echo "city 1: $d"
echo "$d" | grep -q '"city":1,' || { echo "the second city's run does not say so"; exit 1; }
grep -q "1st place on the board of city 2" "$out/d.txt" || { echo "the second city's board is not its own"; exit 1; }
for bad in "--mode endless" "--mode survivor --city 2" "--city 1" "--mode survivor --level 3"; do
  # shellcheck disable=SC2086
  "$exe" --headless $bad >"$out/bad.txt" 2>&1
  status=$?
  [ "$status" -eq 2 ] || { echo "\"$bad\" exited with $status, not 2"; exit 1; }
  grep -q "^Usage" "$out/bad.txt" || { echo "\"$bad\" did not show the usage"; exit 1; }
done
exit 0
