#!/usr/bin/env bash
# Prints the memory peaks of one level played by the game itself: headless, and in a window under a virtual
# display (when xvfb-run is installed). The peak resident size comes from /usr/bin/time; with --heap, the peak
# of the heap and its five largest holders come from heaptrack as well (slower). With --runs N each mode plays
# N times and the median peak is printed with the runs beside it. Measured, never asserted.
#
#   bench/memory-peaks.sh SKYRAIL [--level N] [--frames N] [--seed N] [--runs N] [--heap] [--headless-only]
#
# e.g. bench/memory-peaks.sh build/app/skyrail --level 78 --frames 900 --runs 3 --heap
set -u
usage() {
  sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}
[ $# -ge 1 ] || usage
exe="$1"
shift
level=78
frames=900
seed=1
runs=1
heap=0
windowed=1
while [ $# -gt 0 ]; do
  case "$1" in
    --level) level="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --heap) heap=1; shift ;;
    --headless-only) windowed=0; shift ;;
    *) echo "memory-peaks: unknown argument '$1'" >&2; usage ;;
  esac
done
case "$runs" in
  '' | *[!0-9]* | 0) echo "memory-peaks: --runs wants a whole number of 1 or more, not '$runs'" >&2; exit 2 ;;
esac
[ -x "$exe" ] || { echo "memory-peaks: '$exe' is not an executable" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "memory-peaks: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }
if [ "$heap" -eq 1 ] && ! command -v heaptrack >/dev/null; then
  echo "memory-peaks: heaptrack is missing (apt-get install heaptrack); the heap is left out" >&2
  heap=0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One run: its label, then the command that plays it (the data folder and run options are added here).
measure() {
  local label="$1"
  shift
  local data="$scratch/data-$label" kbs="" kb run
  for run in $(seq "$runs"); do
    rm -rf "$data" && mkdir -p "$data"
    "$@" /usr/bin/time -v "$exe" --level "$level" --frames "$frames" --seed "$seed" --data-dir "$data" $extra \
      >"$scratch/out-$label" 2>"$scratch/time-$label"
    kb=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$scratch/time-$label")
    if [ -z "$kb" ]; then
      echo "$label: the run did not finish (see below)"
      tail -5 "$scratch/time-$label"
      return
    fi
    kbs="$kbs $kb"
  done
  # The median of the runs (the lower middle one for an even count), then every run in MB.
  echo "$kbs" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk -v l="$label" -v lv="$level" -v f="$frames" -v all="$kbs" '
    { kb[NR] = $1 }
    END {
      m = kb[int((NR + 1) / 2)]
      n = split(all, each, " "); list = ""
      for (i = 1; i <= n; ++i) list = list (i > 1 ? ", " : "") sprintf("%.1f", each[i] / 1024)
      printf "%s level %s, %s frames: peak resident %.1f MB (%d kB)", l, lv, f, m / 1024, m
      if (NR > 1) printf "; median of %d runs: %s MB", NR, list
      printf "\n"
    }'
  if [ "$heap" -eq 1 ]; then
    rm -rf "$data" && mkdir -p "$data"
    "$@" heaptrack -o "$scratch/heap-$label" "$exe" --level "$level" --frames "$frames" --seed "$seed" \
      --data-dir "$data" $extra >/dev/null 2>&1
    local file="" f
    for f in "$scratch"/heap-"$label"*; do [ -e "$f" ] && file="$f"; done
    [ -n "$file" ] || { echo "$label: heaptrack wrote nothing"; return; }
    heaptrack_print "$file" 2>/dev/null | sed -n 's/^peak heap memory consumption: /  peak heap: /p'
    # The five largest allocation sites at the peak, each named by its first frame in the game's own code
    # (sites that share code may carry a neighbour's name).
    heaptrack_print -f "$file" --print-peaks 1 --print-allocators 0 --print-leaks 0 --print-temporary 0 \
      --peak-limit 5 --sub-peak-limit 0 2>/dev/null |
      awk '/peak memory consumed over/ { if (size != "") print "  " size " " (who == "" ? "(libraries)" : who);
                                         size = $1; who = ""; next }
           who == "" && /^[[:space:]]*(engine|content|skyrail|app)::/ { sub(/^[[:space:]]+/, ""); who = substr($0, 1, 110) }
           END { if (size != "") print "  " size " " (who == "" ? "(libraries)" : who) }'
  fi
}

extra="--headless"
measure headless
if [ "$windowed" -eq 1 ]; then
  if command -v xvfb-run >/dev/null; then
    extra=""
    measure windowed xvfb-run -a -s "-screen 0 1280x720x24"
  else
    echo "windowed: skipped, xvfb-run is missing (apt-get install xvfb)"
  fi
fi
