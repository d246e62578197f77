#!/usr/bin/env bash
# Lets the built-in player play every level at every skill under a sanitizer build and counts what went wrong:
#   tools/soak.sh [SEEDS] [JOBS] [BUILD]
# plays levels 0 to 79 at the three skills with seeds 1 to SEEDS (default 2), JOBS runs at once (default 4),
# with BUILD/app/skyrail (default build-asan, made by `make asan-test`). Each run gets a scratch data folder.
# A run counts as a report when the sanitizers print one, as stuck when it has not ended after 20 minutes, and as
# broken when it ends without its result line or with a status other than 0. Long: not part of the tests or CI.
set -euo pipefail
seeds=${1:-2}
jobs=${2:-4}
build=${3:-build-asan}
case "$seeds$jobs" in
  *[!0-9]*) echo "soak.sh: SEEDS and JOBS must be whole numbers" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
exe="$build/app/skyrail"
[ -x "$exe" ] || { echo "soak.sh: no $exe: build it with make asan-test" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/skyrail-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
export exe work
one_run() {  # one_run LEVEL SKILL SEED: prints "LEVEL SKILL SEED VERDICT SECONDS"
    local level=$1 skill=$2 seed=$3 name="$1-$2-$3"
    mkdir -p "$work/$name"
    local start status=0
    start=$(date +%s)
    ASAN_OPTIONS=detect_leaks=1:halt_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
      timeout 1200 "$exe" --headless --bot --level "$level" --bot-skill "$skill" --seed "$seed" \
      --data-dir "$work/$name" > "$work/$name.out" 2> "$work/$name.err" || status=$?
    local verdict=ok
    if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/$name.err"; then
      verdict=report
      cp "$work/$name.err" "sanitizer-$name.log"
    elif [ "$status" -eq 124 ] || [ "$status" -eq 3 ]; then
      verdict=stuck
    elif [ "$status" -ne 0 ] || ! grep -q '^{' "$work/$name.out"; then
      verdict=broken
    fi
    rm -rf "${work:?}/$name"
    echo "$level $skill $seed $verdict $(( $(date +%s) - start ))"
}
export -f one_run

for level in $(seq 0 79); do
  for skill in novice average expert; do
    for seed in $(seq 1 "$seeds"); do echo "$level $skill $seed"; done
  done
done | xargs -P "$jobs" -n 3 bash -c 'one_run "$@"' _ > "$work/verdicts"

runs=$(wc -l < "$work/verdicts")
for v in report stuck broken; do
  n=$(awk -v v=$v '$4 == v' "$work/verdicts" | wc -l)
  echo "$v: $n"
  awk -v v=$v '$4 == v { print "  level " $1 " " $2 " seed " $3 }' "$work/verdicts"
done
echo "runs: $runs, longest $(sort -k5 -n "$work/verdicts" | tail -n 1 | awk '{ print $5 " s (level " $1 " " $2 ")" }')"
! grep -qvE ' ok [0-9]+$' "$work/verdicts"
