#!/usr/bin/env bash
# How long the bot survives a survivor run: the median, lowest and highest time of each skill over a few
# seeds, per city. Not run in CI; for tuning the rising curve (game/enemies/SurvivorWaves.cpp).
#
#   tools/survivor-balance.sh                 city 0, seeds 1 to 5, every skill
#   SEEDS="1 2 3 4 5 6 7" CITIES="0 1" tools/survivor-balance.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${SKYRAIL:-$root/build/app/skyrail}
seeds=${SEEDS:-1 2 3 4 5}
cities=${CITIES:-0}
[ -x "$game" ] || { echo "survivor-balance: no game at $game (build it first: make build)" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '%-5s %-8s %8s %8s %8s   %s\n' city skill median lowest highest "minutes by seed"
for city in $cities; do
  for skill in novice average expert; do
    times=()
    for seed in $seeds; do
      dir="$scratch/$city-$skill-$seed"
      mkdir -p "$dir"
      line=$("$game" --headless --bot --bot-skill "$skill" --mode survivor --city "$city" --seed "$seed" \
               --data-dir "$dir" 2>/dev/null | tail -1)
      s=$(printf '%s' "$line" | sed -n 's/.*"seconds_survived":\([0-9.]*\).*/\1/p')
      times+=("${s:-0}")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v city="$city" -v skill="$skill" -v all="${times[*]}" '
      { t[NR] = $1 }
      END {
        n = split(all, by, " "); shown = ""
        for (i = 1; i <= n; i++) shown = shown sprintf("%.1f ", by[i] / 60)
        printf "%-5s %-8s %7.1fm %7.1fm %7.1fm   %s\n", city, skill, t[int((NR + 1) / 2)] / 60, t[1] / 60, t[NR] / 60, shown
      }'
  done
done
