#!/usr/bin/env bash
# Runs skyrail in a window on a virtual display, writes a screenshot and checks it.
#   run_windowed.sh SKYRAIL PNGCHECK OUTDIR [skyrail options...]
set -u
exe="$1"; check="$2"; out="$3"; shift 3
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipping the windowed run (tools/setup.sh test installs it)."
  exit 77
fi
rm -rf "$out" && mkdir -p "$out"
# Under the sanitizers the windowed run loads the system's GL, X11 and D-Bus libraries, whose own one-time
# allocations are reported as leaks; leaks of our code are caught by the unit tests, which keep the check.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" xvfb-run -a -s "-screen 0 1280x720x24" \
  "$exe" --data-dir "$out/data" --seed 1 --screenshot "$out/shot.png" "$@" >"$out/log.txt" 2>&1
status=$?
cat "$out/log.txt"
if [ $status -ne 0 ]; then
  echo "skyrail exited with status $status"
  exit 1
fi
exec "$check" "$out/shot.png" 640 360
