#!/usr/bin/env python3
"""Plays every level with the built-in player at every skill and several seeds, headless, and prints the table:
per level the runs won at each skill (on a boss level also "bN", the runs that beat the boss), the median play
time (seconds after the intro) of the expert's and the average player's won runs, and the expert's lowest health.

    tools/balance.py build/app/skyrail                 80 levels x 3 skills x 5 seeds, 6 at a time
    tools/balance.py SKYRAIL --levels 0-9 --seeds 3 --skills expert --jobs 4
    tools/balance.py SKYRAIL --json runs.jsonl         also keep every report line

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


def play(exe, level, skill, seed, scratch):
    data = tempfile.mkdtemp(prefix="run-", dir=scratch)
    try:
        done = subprocess.run([exe, "--headless", "--bot", "--level", str(level), "--seed", str(seed),
                               "--bot-skill", skill, "--data-dir", data],
                              capture_output=True, text=True, timeout=900)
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
    parser.add_argument("--jobs", type=int, default=6, help="runs at once (at most 6)")
    parser.add_argument("--json", help="write every report line to this file")
    args = parser.parse_args()
    levels = levels_of(args.levels)
    skills = [s for s in args.skills.split(",") if s]
    seeds = range(1, args.seeds + 1)
    jobs = max(1, min(6, args.jobs))

    scratch = tempfile.mkdtemp(prefix="skyrail-balance-")
    runs = []
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            futures = [pool.submit(play, args.skyrail, level, skill, seed, scratch)
                       for level in levels for skill in skills for seed in seeds]
            for f in concurrent.futures.as_completed(futures):
                runs.append(f.result())
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if args.json:
        with open(args.json, "w") as out:
            for r in sorted(runs, key=lambda r: (r["level"], r["skill"], r.get("seed", 0))):
                out.write(json.dumps(r) + "\n")

    head = "level " + " ".join("%8s" % s for s in skills) + "   expert s  average s  min hp  boss"
    print(head)
    totals = {s: [0, 0] for s in skills}
    problems = []
    for level in levels:
        cells = []
        for skill in skills:
            mine = [r for r in runs if r["level"] == level and r["skill"] == skill]
            won = sum(1 for r in mine if r["outcome"] == "complete")
            totals[skill][0] += won
            totals[skill][1] += len(mine)
            cell = "%d/%d" % (won, len(mine))
            if any(r.get("boss") for r in mine):
                cell += " b%d" % sum(1 for r in mine if r.get("boss_defeated"))
            cells.append("%8s" % cell)
            problems += [r for r in mine if r["outcome"] not in ("complete", "failed")]
        expert = [r for r in runs if r["level"] == level and r["skill"] == "expert" and r["outcome"] == "complete"]
        play_time = "%9.1f" % statistics.median(r["game_seconds"] - INTRO_SECONDS for r in expert) if expert else "        -"
        average = [r for r in runs if r["level"] == level and r["skill"] == "average" and r["outcome"] == "complete"]
        play_time += "  %9.1f" % statistics.median(r["game_seconds"] - INTRO_SECONDS for r in average) if average else "          -"
        low = "%7.0f" % min(r["min_health"] for r in expert) if expert else "      -"
        boss = next((r.get("boss") for r in runs if r["level"] == level and r.get("boss")), None) or ""
        print("%5d " % level + " ".join(cells) + "  " + play_time + " " + low + "  " + boss)
    print("all   " + " ".join("%5d/%-3d" % tuple(totals[s]) for s in skills))
    for r in problems:
        print("problem: %s" % json.dumps(r), file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
