#!/usr/bin/env bash
# The command line as a user meets it: every exit status with its message, --version, a display that cannot
# be reached, and a missing sound device that leaves one warning line and none of the sound library's own.
#   run_cli.sh SKYRAIL OUTDIR
set -u
exe="$1"; out="$2"
rm -rf "$out" && mkdir -p "$out"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# expect STATUS TEXT ARGS...: skyrail ARGS exits with STATUS and says TEXT on stdout or stderr.
expect() {
  local want="$1" text="$2"; shift 2
  "$exe" --data-dir "$out/data" "$@" >"$out/stdout.txt" 2>"$out/stderr.txt"
  local status=$?
  [ $status -eq "$want" ] || fail "skyrail $* exited with $status, not $want"
  grep -qF -- "$text" "$out/stdout.txt" "$out/stderr.txt" || {
    fail "skyrail $* did not say: $text"; cat "$out/stdout.txt" "$out/stderr.txt"; }
}

expect 0 "skyrail " --version
expect 0 "Usage: skyrail" --help
expect 0 "Exit status:" --help
expect 2 "is out of range" --frames 99999999999999
expect 2 "unknown option" --fly
expect 2 "--screenshot needs a window" --headless --screenshot "$out/shot.png"
[ -e "$out/shot.png" ] && fail "a headless run wrote a screenshot"
expect 2 "there is no scene" --headless --scene Nowhere --frames 1
expect 0 "" --headless --frames 2

# Stopped by a signal: progress is saved and the status says it was stopped, not done.
"$exe" --headless --data-dir "$out/data" >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!
sleep 1
kill -INT $pid
wait $pid
status=$?
[ $status -eq 130 ] || fail "a run stopped with SIGINT exited with $status, not 130"

# A display that is named but does not answer.
n=90; while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
env -u WAYLAND_DISPLAY DISPLAY=":$n" "$exe" --data-dir "$out/data" --frames 2 >"$out/stdout.txt" 2>"$out/stderr.txt"
status=$?
[ $status -eq 1 ] || fail "an unreachable display exited with $status, not 1"
grep -q "the display could not be opened (DISPLAY=:$n)" "$out/stderr.txt" || fail "unreachable display: $(cat "$out/stderr.txt")"
grep -q "no display is set" "$out/stderr.txt" && fail "an unreachable display was taken for no display at all"
# No display at all.
env -u WAYLAND_DISPLAY -u DISPLAY "$exe" --data-dir "$out/data" --frames 2 >"$out/stdout.txt" 2>"$out/stderr.txt"
status=$?
[ $status -eq 1 ] || fail "no display exited with $status, not 1"
grep -q "no display is set" "$out/stderr.txt" || fail "no display: $(cat "$out/stderr.txt")"
[ "$(grep -vc '^Settings and progress' "$out/stderr.txt" "$out/stdout.txt" | awk -F: '{s+=$2} END {print s}')" -eq 1 ] ||
  fail "more than the one line about the display: $(cat "$out/stdout.txt" "$out/stderr.txt")"

# No sound device: one warning of the game's own, nothing from the sound library.
if command -v xvfb-run >/dev/null 2>&1; then
  SDL_AUDIODRIVER=alsa AUDIODEV=hw:97,0 xvfb-run -a -s "-screen 0 640x480x24" \
    "$exe" --data-dir "$out/data" --frames 3 >"$out/stdout.txt" 2>"$out/stderr.txt"
  status=$?
  [ $status -eq 0 ] || fail "a run without a sound device exited with $status"
  grep -q "^warning: No sound device" "$out/stderr.txt" || fail "no warning about the sound device: $(cat "$out/stderr.txt")"
  grep -q "ALSA lib" "$out/stderr.txt" "$out/stdout.txt" && fail "the sound library's own lines reached the terminal"
fi
exit $failed
