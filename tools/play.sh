#!/usr/bin/env bash
# Starts the game in a window, or headless when there is no display to open one on.
set -u
exe="$1"; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running a short headless session instead (skyrail --headless --frames 300)."
  exec "$exe" --headless --frames 300 "$@"
fi
exec "$exe" "$@"
