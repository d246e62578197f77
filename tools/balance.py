#!/usr/bin/env python3
"""Plays every level with the built-in player at every skill and several seeds, headless, and prints the table:
per level the runs won at each skill (on a boss level also "rN", the runs that cleared the waves and reached the
boss, and "bN", the runs that beat it), the median play time (seconds after the intro) of each skill's won runs,
and the expert's lowest health. On a boss level the times and the health are those of the waves before the boss:
each of its runs is played once more from a copy of the level without its boss, which plays the same as the real
run up to the moment the boss would come.

    tools/balance.py build/app/skyrail                 80 levels x 3 skills x 5 seeds, 5 at a time
    tools/balance.py SKYRAIL --levels 0-9 --seeds 3 --skills expert --jobs 4
    tools/balance.py SKYRAIL --json runs.jsonl         also keep every report line
    tools/balance.py SKYRAIL --fps 60                  the same game stepped at 60 frames a second

Each run gets a scratch data folder of its own, so no run sees another's progress or best score.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

SKILLS = ["novice", "average", "expert"]
# Game seconds before the robot comes alive: the intro's sweep and the HUD's entry.
INTRO_SECONDS = 4.6


def levels_of(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        else:
            out.append(int(part))
    return out


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BOSS_LEVELS = {9, 19, 29, 39, 49, 59, 69, 79}


def content_without_bosses(scratch):
    """A content folder like the game's own whose wave files name no boss: the game ends such a level once its
    waves are cleared."""
    source = os.path.join(ROOT, "content")
    target = os.path.join(scratch, "content")
    os.mkdir(target)
    for name in os.listdir(source):
        if name != "waves":
            os.symlink(os.path.join(source, name), os.path.join(target, name))
    for city in sorted(os.listdir(os.path.join(source, "waves"))):
        os.makedirs(os.path.join(target, "waves", city))
        for name in os.listdir(os.path.join(source, "waves", city)):
            with open(os.path.join(source, "waves", city, name)) as f:
                data = json.load(f)
            data["bossObj"] = None
            data["spawnBoss"] = False
            with open(os.path.join(target, "waves", city, name), "w") as f:
                json.dump(data, f)
    return target


def play(exe, level, skill, seed, scratch, content=None, fps=None):
    data = tempfile.mkdtemp(prefix="run-", dir=scratch)
    env = dict(os.environ)
    if content:
        env["SKYRAIL_CONTENT_DIR"] = content
    try:
        done = subprocess.run([exe, "--headless", "--bot", "--level", str(level), "--seed", str(seed),
                               "--bot-skill", skill, "--data-dir", data] + (["--fps", str(fps)] if fps else []),
                              capture_output=True, text=True, timeout=900, env=env)
        for line in done.stdout.splitlines():
            if line.startswith("{"):
                return json.loads(line)
        return {"level": level, "skill": skill, "seed": seed, "outcome": "error",
                "status": done.returncode, "stderr": done.stderr[-400:]}
    except subprocess.TimeoutExpired:
        return {"level": level, "skill": skill, "seed": seed, "outcome": "stuck"}
    finally:
        shutil.rmtree(data, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description="The balance table of all levels and skills.")
    parser.add_argument("skyrail", help="the skyrail executable")
    parser.add_argument("--levels", default="0-79")
    parser.add_argument("--skills", default=",".join(SKILLS))
    parser.add_argument("--seeds", type=int, default=5, help="seeds 1 to N")
    parser.add_argument("--jobs", type=int, default=5, help="runs at once (at most one a processor)")
    parser.add_argument("--json", help="write every report line to this file")
    parser.add_argument("--fps", type=int, choices=[30, 60],
                        help="frames a second of the headless runs (default: the game's 1/30 s frames)")
    args = parser.parse_args()
    levels = levels_of(args.levels)
    skills = [s for s in args.skills.split(",") if s]
    seeds = range(1, args.seeds + 1)
    jobs = max(1, min(os.cpu_count() or 1, args.jobs))

    scratch = tempfile.mkdtemp(prefix="skyrail-balance-")
    runs = []
    try:
        no_bosses = content_without_bosses(scratch) if any(level in BOSS_LEVELS for level in levels) else None
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            futures = [pool.submit(play, args.skyrail, level, skill, seed, scratch, None, args.fps)
                       for level in levels for skill in skills for seed in seeds]
            waves_only = [pool.submit(play, args.skyrail, level, skill, seed, scratch, no_bosses, args.fps)
                          for level in levels if level in BOSS_LEVELS for skill in skills for seed in seeds]
            for f in concurrent.futures.as_completed(futures):
                runs.append(f.result())
            for f in concurrent.futures.as_completed(waves_only):
                runs.append(dict(f.result(), waves_only=True))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if args.json:
        with open(args.json, "w") as out:
            for r in sorted(runs, key=lambda r: (r["level"], r["skill"], r.get("waves_only", False), r.get("seed", 0))):
                out.write(json.dumps(r) + "\n")

    def median_time(won):
        return "%9.1f" % statistics.median(r["game_seconds"] - INTRO_SECONDS for r in won) if won else "        -"

    print("level " + " ".join("%12s" % s for s in skills) + " " + " ".join("%9s" % (s + " s") for s in skills) +
          "  min hp  boss")
    totals = {s: [0, 0] for s in skills}
    reached = {s: [0, 0] for s in skills}
    cleared = {}
    problems = []
    for level in levels:
        cells = []
        times = []
        for skill in skills:
            mine = [r for r in runs if r["level"] == level and r["skill"] == skill and not r.get("waves_only")]
            won = sum(1 for r in mine if r["outcome"] == "complete")
            totals[skill][0] += won
            totals[skill][1] += len(mine)
            cell = "%d/%d" % (won, len(mine))
            # The waves of a boss level are judged apart from its boss: the runs that reached the boss, and
            # how long they took to get there.
            waves = [r for r in runs if r["level"] == level and r["skill"] == skill and r.get("waves_only")]
            done = [r for r in (waves if level in BOSS_LEVELS else mine) if r["outcome"] == "complete"]
            if level in BOSS_LEVELS:
                cell += " r%d b%d" % (len(done), sum(1 for r in mine if r.get("boss_defeated")))
                reached[skill][0] += len(done)
                reached[skill][1] += len(waves)
            cells.append("%12s" % cell)
            times.append(median_time(done))
            problems += [r for r in mine + waves if r["outcome"] not in ("complete", "failed")]
        expert = [r for r in runs if r["level"] == level and r["skill"] == "expert" and r["outcome"] == "complete" and
                  r.get("waves_only", False) == (level in BOSS_LEVELS)]
        low = "%7.0f" % min(r["min_health"] for r in expert) if expert else "      -"
        boss = next((r.get("boss") for r in runs if r["level"] == level and r.get("boss")), None) or ""
        print("%5d " % level + " ".join(cells) + " " + " ".join(times) + " " + low + "  " + boss)
    print("won   " + " ".join("%12s" % ("%d/%d" % tuple(totals[s])) for s in skills))
    if any(level in BOSS_LEVELS for level in levels):
        print("reached " + " ".join("%10s" % ("%d/%d" % tuple(reached[s])) for s in skills) + "  (boss levels)")
        # Every level counted by what the brief of a level asks: its end, or on a boss level its boss.
        for s in skills:
            beaten = sum(1 for r in runs if r["skill"] == s and r["level"] in BOSS_LEVELS and not r.get("waves_only")
                         and r["outcome"] == "complete")
            cleared[s] = totals[s][0] - beaten + reached[s][0]
        print("cleared " + " ".join("%10s" % ("%d/%d" % (cleared[s], totals[s][1])) for s in skills) +
              "  (the other levels won, the boss reached on boss levels)")
    for r in problems:
        print("problem: %s" % json.dumps(r), file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
