#!/usr/bin/env bash
# Runs skyrail in a window on a virtual display, writes a screenshot and checks it.
#   run_windowed.sh SKYRAIL PNGCHECK OUTDIR [skyrail options...]
set -u
exe="$1"; check="$2"; out="$3"; shift 3
. "$(dirname "$0")/../windowed.sh"
windowed_setup "$out" xvfb-run
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" xvfb-run -a -s "-screen 0 1280x720x24" \
  "$exe" --data-dir "$out/data" --seed 1 --screenshot "$out/shot.png" "$@" >"$out/log.txt" 2>&1
status=$?
cat "$out/log.txt"
if [ $status -ne 0 ]; then
  echo "skyrail exited with status $status"
  exit 1
fi
exec "$check" "$out/shot.png" 640 360
