#!/usr/bin/env python3
"""Three copies of the game saving to one data folder at once, round after round:

    tools/two-copies.py [ROUNDS] [BUILD]

Each round starts three headless bot runs together, each on a different level, all with --data-dir on one
folder stocked with power-ups (tools/stock.sh), and waits for them. The bot spends power-ups where they pay
and a first clear earns one (a boss level one of each). Afterwards every stock must equal what it started at
plus what was earned minus what was spent, and every rising key (the unlocked level, the cleared flags, the
best scores) must stand at the highest value any run reached. Prints one line; exits 1 when anything is off.
"""
import json
import os
import random
import sqlite3
import subprocess
import sys
import tempfile

KINDS = ["energy", "sphere", "pulsar", "laser", "laser_fan"]  # stock ids 01_powerup to 05_powerup
START_STOCK = 60
LEVELS = list(range(0, 30))


def first_clear_reward(level):
    if level % 10 == 9:
        return [1] * 5
    reward = [0] * 5
    reward[level % 5] = 1
    return reward


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 30
    build = sys.argv[2] if len(sys.argv) > 2 else "build"
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    game = os.path.join(root, build, "app", "skyrail")
    if not os.access(game, os.X_OK):
        print(f"two-copies: no {game}: build it first (make build)", file=sys.stderr)
        return 2
    rng = random.Random(20260102)
    with tempfile.TemporaryDirectory(prefix="skyrail-copies-") as folder:
        subprocess.run([os.path.join(root, "tools", "stock.sh"), folder, str(START_STOCK)], check=True)
        stock = [START_STOCK] * 5
        cleared = set()
        best = {}
        unlocked = 0
        runs = failures = 0
        for round_ in range(rounds):
            levels = rng.sample(LEVELS, 3)
            copies = [
                subprocess.Popen(
                    [game, "--headless", "--bot", "--level", str(level), "--seed", str(rng.randrange(1 << 30)),
                     "--bot-skill", rng.choice(["novice", "average", "expert"]), "--data-dir", folder],
                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
                for level in levels
            ]
            for level, copy in zip(levels, copies):
                out, _ = copy.communicate()
                lines = [l for l in out.splitlines() if l.startswith("{")]
                if copy.returncode != 0 or not lines:
                    failures += 1
                    print(f"two-copies: round {round_} level {level} ended with status {copy.returncode}",
                          file=sys.stderr)
                    continue
                report = json.loads(lines[-1])
                runs += 1
                for i, kind in enumerate(KINDS):
                    stock[i] -= report["powerups_used"][kind]
                if report["outcome"] == "complete":
                    if level not in cleared:
                        stock = [s + r for s, r in zip(stock, first_clear_reward(level))]
                        cleared.add(level)
                    unlocked = max(unlocked, min(level + 1, 79))
                    # A level's best score is kept from its cleared runs.
                    best[level] = max(best.get(level, 0), report["score"])

        db = sqlite3.connect(os.path.join(folder, "store.db"))
        rows = dict(db.execute("SELECT key, value FROM store WHERE kind = 'int'").fetchall())
        db.close()
        wrong = []
        on_disk_stock = [rows.get(f"powerUpCount_0{i + 1}_powerup", 0) for i in range(5)]
        if on_disk_stock != stock:
            wrong.append(f"stock {on_disk_stock} on disk, {stock} earned minus spent")
        if rows.get("unlockedLevels", 0) != unlocked:
            wrong.append(f"unlockedLevels {rows.get('unlockedLevels', 0)}, highest reached {unlocked}")
        lost_clears = [l for l in cleared if rows.get(f"levelCleared_{l}", 0) != 1]
        if lost_clears:
            wrong.append(f"cleared levels not marked: {sorted(lost_clears)}")
        lower = {l: (rows.get(f"challengeScore_{l}", 0), s) for l, s in best.items()
                 if rows.get(f"challengeScore_{l}", 0) != s}
        if lower:
            wrong.append(f"best scores off (disk, highest): {lower}")
        spent = sum(START_STOCK for _ in range(5)) + sum(sum(first_clear_reward(l)) for l in cleared) - sum(stock)
        verdict = "all equal" if not wrong and not failures else "; ".join(wrong) or f"{failures} runs failed"
        print(f"two-copies: {rounds} rounds of 3 copies on one folder, {runs} runs, {len(cleared)} first clears, "
              f"{spent} power-ups spent; stock on disk {on_disk_stock}, expected {stock}; unlocked "
              f"{rows.get('unlockedLevels', 0)} of {unlocked}; {len(best)} best scores checked: {verdict}")
        return 0 if not wrong and not failures else 1


if __name__ == "__main__":
    sys.exit(main())
