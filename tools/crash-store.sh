#!/usr/bin/env bash
# Kills a saving game with SIGKILL again and again and checks the save after each kill:
#   tools/crash-store.sh N [BUILD]
# runs N trials that kill the writer at a random moment, then one trial at every file sync of its first two
# flushes (killed just before the sync and just after it). After each kill the store must open without
# being set aside, pass SQLite's integrity check, and hold for every key its old or its new value.
# Needs the skyrail_crash_store tool of a build tree (default: build). Long: not part of the tests or CI.
set -euo pipefail
trials=${1:?usage: tools/crash-store.sh N [BUILD]}
build=${2:-build}
cd "$(dirname "$0")/.."
tool="$build/tools/skyrail_crash_store"
[ -x "$tool" ] || { echo "no $tool: build it with cmake --build $build --target skyrail_crash_store" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/skyrail-crash-XXXXXX")
trap 'rm -rf "$work"' EXIT
dir="$work/data"
mkdir -p "$dir"

last=0            # the last generation known to be on disk
failed=0
damaged=0
neither=0
kills_mid_flush=0
run_trial() {     # run_trial LABEL COMMAND...: runs a writer until it dies, then checks
    local label=$1
    shift
    # (In a subshell whose errors go nowhere, so that the shell's "Killed" notes do not fill the output.)
    ( "$@" > "$work/out" 2>/dev/null || true ) 2>/dev/null
    local reported
    reported=$(tail -n 1 "$work/out" | sed -n 's/^committed //p')
    [ -n "$reported" ] && last=$reported
    [ -s "$dir/store.db-journal" ] && kills_mid_flush=$((kills_mid_flush + 1))
    local line
    if ! line=$("$tool" check "$dir" "$last"); then
        failed=$((failed + 1))
        echo "$label: $line"
    fi
    [[ $line == *"set_aside=1"* || $line != *"integrity=ok"* ]] && damaged=$((damaged + 1))
    local n=${line##*neither_old_nor_new=}
    neither=$((neither + ${n%% *}))
    last=$(sed -n 's/.*generation=\([0-9]*\).*/\1/p' <<<"$line")
}

random_writer() {  # a writer killed after a random 0 to 150 ms
    "$tool" write "$dir" &
    local pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 150)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

start=$(date +%s)
for ((i = 1; i <= trials; i++)); do
    run_trial "random trial $i" random_writer > "$work/log" 2>&1 || true
    cat "$work/log"
done
syncs=$("$tool" syncs "$dir")
last=$(sed -n 's/.*generation=\([0-9]*\).*/\1/p' <<<"$("$tool" check "$dir" 0 || true)")
sync_trials=0
for ((k = 1; k <= 2 * syncs; k++)); do
    for when in before after; do
        run_trial "sync $k $when" "$tool" write "$dir" "$k" "$when"
        sync_trials=$((sync_trials + 1))
    done
done
echo "crash-store: $trials random kills and $sync_trials kills at the $((2 * syncs)) syncs of two flushes" \
     "in $(($(date +%s) - start)) s; $kills_mid_flush left a journal behind; last generation $last"
echo "crash-store: $failed failed checks, $damaged damaged stores, $neither values neither old nor new"
[ "$failed" -eq 0 ]
