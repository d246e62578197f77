#!/usr/bin/env bash
# Plays a fixed set of bot runs headless and prints their report lines, without the one field that differs
# from run to run (`wall_seconds`), in a fixed order: the same game and the same bot print the same lines.
# Keep the output of one build and compare another's with diff, e.g. before and after a change to the bot:
#
#   tools/bot-lines.sh build/app/skyrail > before.txt
#   ... change, rebuild ...
#   tools/bot-lines.sh build/app/skyrail > after.txt && diff before.txt after.txt
#
# The runs: every skill on a spread of levels (the first, the boss levels of both cities, a few between)
# with two seeds each, then a six-run campaign through the menus from a fresh store. Each run has a scratch
# data folder of its own. A run that exits with a status other than 0 adds a line "# ... exited N".
#
#   tools/bot-lines.sh SKYRAIL [--jobs N] [--skills "novice average expert"] [--levels "0 3 9"] [--seeds "1 2"]
#                             [--campaign K]     (K runs; 0 leaves the campaign out)
set -u
usage() {
  sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}
[ $# -ge 1 ] || usage
exe="$1"
shift
jobs=4
skills="novice average expert"
levels="0 3 9 12 19 29 35 39 49 79"
seeds="1 2"
campaign=6
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs="$2"; shift 2 ;;
    --skills) skills="$2"; shift 2 ;;
    --levels) levels="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --campaign) campaign="$2"; shift 2 ;;
    *) echo "bot-lines: unknown argument '$1'" >&2; usage ;;
  esac
done
[ -x "$exe" ] || { echo "bot-lines: '$exe' is not an executable" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One run: its number (for the order), then the arguments for skyrail after --headless --bot.
play() {
  local n="$1"
  shift
  local data="$scratch/data-$n"
  mkdir -p "$data"
  "$exe" --headless --bot "$@" --data-dir "$data" >"$scratch/out-$n" 2>"$scratch/err-$n"
  local status=$?
  {
    grep '^{' "$scratch/out-$n" | sed -E 's/"wall_seconds":[-0-9.eE+]+,//'
    [ "$status" -eq 0 ] || echo "# $* exited $status"
  } >"$scratch/lines-$n"
}
export -f play
export exe scratch

# One line per run: its number, then its arguments (none holds a space).
n=0
{
  for skill in $skills; do
    for level in $levels; do
      for seed in $seeds; do
        n=$((n + 1))
        echo "$n --bot-skill $skill --level $level --seed $seed"
      done
    done
  done
  if [ "$campaign" -gt 0 ]; then
    n=$((n + 1))
    echo "$n --campaign $campaign --seed 1"
  fi
} >"$scratch/cmds"
total=$n

xargs -P "$jobs" -L 1 bash -c 'play "$@"' _ <"$scratch/cmds"

for i in $(seq 1 "$total"); do
  cat "$scratch/lines-$i"
done
