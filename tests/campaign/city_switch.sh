#!/usr/bin/env bash
# The bot goes on into the second city through the menu. The store is prepared by the game itself: a run of
# level 30 opens the second city, and a run of level 0 then leaves the first city selected. The campaign
# starts in the menu on the first city, and the bot must show the second city to play its highest unlocked
# level there, then go on with NEXT within it.
#   city_switch.sh SKYRAIL OUTDIR
set -u
exe="$1"; out="$2"
. "$(dirname "$0")/runs.sh"
rm -rf "$out" && mkdir -p "$out"
fail() { echo "$*"; exit 1; }
run() {  # NAME ARGS...
  local name="$1"; shift
  "$exe" --headless --bot --seed 1 --data-dir "$out/data" "$@" >"$out/$name.txt" 2>"$out/$name.err"
  status=$?
  cat "$out/$name.txt"
  cat "$out/$name.err" >&2
  [ $status -eq 0 ] || fail "skyrail exited with status $status ($name)"
  if grep -q '^error' "$out/$name.txt" "$out/$name.err"; then fail "errors were logged ($name)"; fi
}
run open_second_city --level 30
grep -q '"level":30,"outcome":"complete"' "$out/open_second_city.txt" || fail "setting up: level 30 was not cleared"
run back_to_first_city --level 0
grep -q '"level":0,"outcome":"complete"' "$out/back_to_first_city.txt" || fail "setting up: level 0 was not cleared"
run campaign --campaign 2
cat "$out/campaign.txt" "$out/campaign.err" | grep -q 'Scene "Menu" is loaded' || fail "the campaign did not start in the menu"
cat "$out/campaign.txt" "$out/campaign.err" | grep -q 'Scene "City_01" is loaded' || fail "the second city was never loaded"
if cat "$out/campaign.txt" "$out/campaign.err" | grep -q 'Scene "City_00" is loaded'; then fail "the first city was played"; fi
check_runs "$out/campaign.txt" 31 2 || fail "the campaign did not go on at level 31 in the second city"
exit 0
