#!/usr/bin/env bash
# Starts the game in a window. Without a display to open one on, the built-in player plays the first level
# headless instead and prints its result line, in a scratch data folder so that the player's own progress is
# left alone.
set -u
exe="$1"; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the built-in player plays level 0 headless instead (skyrail --headless --bot --level 0)."
  data=$(mktemp -d "${TMPDIR:-/tmp}/skyrail-play.XXXXXX") || exit 1
  "$exe" --headless --bot --level 0 --data-dir "$data" "$@"
  status=$?
  rm -rf "$data"
  exit $status
fi
exec "$exe" "$@"
