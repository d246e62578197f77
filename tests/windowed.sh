# Sourced by the test scripts that run the game in a window on a virtual display:
#   windowed_setup OUTDIR TOOL...
# skips the test (status 77) when one of the tools is missing, starts OUTDIR empty, and leaves the leak check
# to the unit tests: under the sanitizers a windowed run loads the system's GL, X11 and D-Bus libraries, whose
# own one-time allocations would be reported as leaks.
windowed_setup() {
  local out="$1" tool
  shift
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$tool is not installed: skipping the windowed run (tools/setup.sh test installs it)."
      exit 77
    fi
  done
  rm -rf "$out" && mkdir -p "$out"
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}
