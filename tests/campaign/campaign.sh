#!/usr/bin/env bash
# From a fresh store the bot goes through the menu and plays twelve level runs headless, each reported on its
# own line, going on from level 0 as a player does. A second run reads the progress back through the game:
# its bot opens the menu (the rate question comes up at this second start, with three levels unlocked, and is
# closed), picks the highest unlocked level and plays it.
#   campaign.sh SKYRAIL OUTDIR
set -u
exe="$1"; out="$2"
. "$(dirname "$0")/runs.sh"
rm -rf "$out" && mkdir -p "$out"
fail() { echo "$*"; exit 1; }
play() {  # NAME RUNS
  "$exe" --headless --bot --campaign "$2" --seed 1 --data-dir "$out/data" >"$out/$1.txt" 2>"$out/$1.err"
  status=$?
  cat "$out/$1.txt"
  cat "$out/$1.err" >&2
  [ $status -eq 0 ] || fail "skyrail exited with status $status ($1)"
  if grep -q '^error' "$out/$1.txt" "$out/$1.err"; then fail "errors were logged ($1)"; fi
}
play campaign 12
check_runs "$out/campaign.txt" 0 12 || fail "the campaign did not go on as a player would"
# Within the first city the bot never needs the menu again: NEXT and RETRY lead from level to level.
[ "$(cat "$out/campaign.txt" "$out/campaign.err" | grep -c 'Scene "Menu" is loaded')" -eq 1 ] || fail "the menu was opened more than once"
unlocked=$after
play again 1
check_runs "$out/again.txt" "$unlocked" 1 || fail "the second start did not go on at level $unlocked"
echo "twelve runs from a fresh store; the game goes on at level $unlocked"
exit 0
