#!/usr/bin/env bash
# Where a frame's GPU time goes: runs the game in a virtual 1280x720 display on four cores with the renderer's
# pass timer on (SKYRAIL_PASS_TIMER=1), at the quality levels asked, and prints the medians (over the timed
# frames of a run, then over the runs) of the frame's milliseconds and of each pass's milliseconds and samples.
#
#   tools/gpu-passes.sh [BINARY[,BINARY...]] [RUNS]
#   QUALITIES="0 4" SCENES="menu home 78" CORES=0-3 SIZE=1280x720 SCALES="" tools/gpu-passes.sh build/app/skyrail 5
#
# Several binaries (a comma-separated list, e.g. the build before a change and after it) take turns run by
# run, so that both see the same load of a shared machine; the table gives a row for each.
# Scenes: "menu" is the menu of a first start (the welcome window over the home window), "home" the menu of a
# later start, a number that level played by the bot (its frames once the play is under way).
#
# SCALES (e.g. "auto 1 0.5") stores the scene resolution setting for the runs; empty leaves it unset.
# Each run starts from a fresh data folder whose store holds only the quality (and the scale).
set -euo pipefail
IFS=, read -r -a BINS <<<"${1:-build/app/skyrail}"
RUNS=${2:-5}
QUALITIES=${QUALITIES:-"0 4"}
SCENES=${SCENES:-"menu home 78"}
CORES=${CORES:-0-3}
SIZE=${SIZE:-1280x720}
SCALES=${SCALES:-""}
MENU_FRAMES=${MENU_FRAMES:-150}
LEVEL_FRAMES=${LEVEL_FRAMES:-420}
for tool in xvfb-run taskset sqlite3 python3; do
    command -v "$tool" >/dev/null || { echo "gpu-passes: $tool is missing" >&2; exit 1; }
done
for bin in "${BINS[@]}"; do
    [ -x "$bin" ] || { echo "gpu-passes: no game binary at $bin (make build first)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_one() {  # binary-index scene quality scale run -> the run's pass lines in $work/...
    local b=$1 scene=$2 quality=$3 scale=$4 run=$5
    local dir="$work/data-$b-$scene-$quality-$scale-$run"
    mkdir -p "$dir"
    sqlite3 "$dir/store.db" "CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);
        INSERT INTO store VALUES('quality','int',$quality);"
    [ "$scene" = home ] && sqlite3 "$dir/store.db" "INSERT INTO store VALUES('firstTimeOnMenu2','int',1);"
    if [ -n "$scale" ]; then
        local stored=0.0
        [ "$scale" = auto ] || stored=$(printf '%.3f' "$scale")
        sqlite3 "$dir/store.db" "INSERT INTO store VALUES('sceneScale','float',$stored);"
    fi
    local args=(--data-dir "$dir" --seed 1)
    local frames=$MENU_FRAMES
    if [ "$scene" != menu ] && [ "$scene" != home ]; then
        args+=(--level "$scene" --bot)
        frames=$LEVEL_FRAMES
    fi
    SKYRAIL_PASS_TIMER=1 xvfb-run -a -s "-screen 0 ${SIZE}x24" taskset -c "$CORES" \
        "${BINS[$b]}" "${args[@]}" --frames "$frames" 2>&1 >/dev/null | grep -E '^(passes )?frame ' \
        >"$work/lines-$b-$scene-$quality-$scale-$run" || true
}

echo "gpu-passes: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), cores $CORES, $SIZE, $RUNS runs" >&2
for scene in $SCENES; do
    for quality in $QUALITIES; do
        for scale in ${SCALES:-"-"}; do
            [ "$scale" = - ] && scale=""
            for run in $(seq 1 "$RUNS"); do
                for b in "${!BINS[@]}"; do
                    run_one "$b" "$scene" "$quality" "$scale" "$run"
                done
            done
        done
    done
done
echo "gpu-passes: load after $(cut -d' ' -f1-3 /proc/loadavg)" >&2

python3 - "$work" "$MENU_FRAMES" "$LEVEL_FRAMES" "${BINS[@]}" <<'PY'
import glob, os, statistics, sys
work, menu_frames, level_frames, bins = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
groups = {}
for path in sorted(glob.glob(os.path.join(work, "lines-*"))):
    _, b, scene, quality, scale, run = os.path.basename(path).split("-")
    frames, whole = [], []
    # The timed frames: the menu after it settled, the level once the play is under way.
    skip = menu_frames // 3 if scene in ("menu", "home") else level_frames // 2
    for line in open(path):
        f = line.split()
        if f[0] == "frame":
            if int(f[1]) >= skip:
                whole.append(float(f[3]))
        elif int(f[2]) >= skip:
            frames.append({f[i]: (float(f[i + 1]), int(f[i + 2])) for i in range(5, len(f), 3)})
    if frames and whole:
        groups.setdefault((scene, quality, scale, int(b)), []).append((whole, frames))
print("| scene | quality | scale | build | ms/frame (runs) | passes: ms, samples (ns/sample) |")
print("|---|---|---|---|---|---|")
for (scene, quality, scale, b), runs in sorted(groups.items()):
    per_run = [statistics.median(w) for w, _ in runs]
    names = list(runs[0][1][0])
    passes = []
    for n in names:
        ms = statistics.median(statistics.median(f[n][0] for f in r) for _, r in runs)
        samples = statistics.median(statistics.median(f[n][1] for f in r) for _, r in runs)
        passes.append((ms, n, samples))
    passes.sort(reverse=True)
    cells = []
    for ms, n, samples in passes:
        if ms < 0.05 and samples == 0:
            continue
        per = f" ({ms * 1e6 / samples:.0f})" if samples else ""
        cells.append(f"{n} {ms:.1f}, {samples / 1e3:.0f} k{per}")
    spread = f"{min(per_run):.1f}-{max(per_run):.1f}"
    print(f"| {scene if scene in ('menu', 'home') else 'level ' + scene} | {quality} | {scale or '-'} | "
          f"{bins[b]} | "
          f"{statistics.median(per_run):.1f} ({spread}) | {'; '.join(cells)} |")
PY
