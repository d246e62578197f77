#!/usr/bin/env python3
"""Writes the wave files of all eighty levels: content/waves/City_00/Spawns_0.json to City_01/Spawns_49.json.

    tools/levelgen.py            write every file
    tools/levelgen.py --check    write nothing; exit 1 if a file differs from what would be written
    tools/levelgen.py --summary  print one line per level: waves, asteroids, peak, speeds, spread, kinds

The output is data to review, committed as it stands; the same script always writes the same files (each level
draws from its own fixed seed). A level's boss (bossObj, spawnBoss) is not decided here: whatever the file
holds is kept.

How a level is made. Its place on the campaign, d from 0 (level 0) to 1 (level 79), sets every knob a little
higher than the level before: the asteroids' speed, how many there are, how many may be alive at once, how far
beyond the robot's arc they enter and how often they drift across it. The first city brings one new thing at a
time (small asteroids at level 2, shooters at 4, armoured ones at 6, bonuses at 7, single spike wheels from 10,
jumping chains from 15); the second city mixes everything from its first level and keeps climbing.

Length comes from the number of asteroids (there are no timers: a wave starts when few enough are left), so
the totals climb steeply while the number alive at once climbs gently. The two threats that decide a run come
one at a time: an armoured asteroid never shares its wave nor follows one that had one, and the waves that come
with a jumping chain and the ten after it wait until no asteroid is left and bring their asteroids one by one,
none of them armoured, so that the robot can shoot the chain down while it rolls in (a single wheel brings a
shorter calm of the same kind). Groups of wheels come well apart, and those that may be rolling at the same
time come from the same end of the rail, so that the robot is never caught between two.

Angles are ring degrees: the robot's arc is 242 to 298 around its middle at 270, where the rail is nearest the
camera; 270 itself is never used, because the asteroids' drift rule asks which side of x = 0 an asteroid enters
on and at 270 the float cosine answers for the right half. A straight drop in the middle is written 269.
"""
import argparse
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WAVES = os.path.join(ROOT, "content", "waves")
# The campaign's shape, the same file the game's build reads (game/core/Campaign.h).
CAMPAIGN_FILE = os.path.join(ROOT, "game", "core", "Campaign.json")


def read_campaign(path):
    """The levels of each city and the levels per boss, from the campaign file; exits naming the problem."""
    try:
        with open(path) as f:
            data = json.load(f)
        cities = data["levelsPerCity"]
        per_boss = data["levelsPerBoss"]
        if (not isinstance(cities, list) or len(cities) < 1 or
                not all(isinstance(n, int) and not isinstance(n, bool) and n > 0 for n in cities + [per_boss])):
            raise ValueError("the level counts must be whole numbers above 0")
    except (OSError, ValueError, KeyError, TypeError) as e:
        sys.exit("levelgen: %s cannot be used (%s); no wave file was written" % (path, e))
    return cities, per_boss


LEVELS_PER_CITY, LEVELS_PER_BOSS = read_campaign(CAMPAIGN_FILE)
LEVELS = sum(LEVELS_PER_CITY)
FIRST_CITY = LEVELS_PER_CITY[0]
# The first level of every city.
CITY_STARTS = [sum(LEVELS_PER_CITY[:c]) for c in range(len(LEVELS_PER_CITY))]


def city_of(level):
    return max(c for c, first in enumerate(CITY_STARTS) if level >= first)


BOSS_LEVELS = {level for level in range(LEVELS)
               if (level - CITY_STARTS[city_of(level)]) % LEVELS_PER_BOSS == LEVELS_PER_BOSS - 1}
# The last waves before a boss that each carry a shield.
BOSS_SHIELD_WAVES = 5

MIDDLE = 270
STRAIGHT_DROP = 269  # dir 0 here sinks straight down (x < 0: no drift)

STANDARD, SMALL, ARMOURED, SHOOTER = ("Asteroids/Standard", "Asteroids/Small", "Asteroids/Armoured",
                                      "Asteroids/Shooter")
WHEEL = "SpikeWheel"
# Spike wheels enter beyond the arc and roll into it: from the right half (x > 0) they roll towards lower ring
# angles, from the left half towards higher ones, and leave at the map limits (200 and 340).
WHEEL_ANGLES = (222, 318)

# The first level (in the first city) at which each thing appears.
FIRST = {SMALL: 2, SHOOTER: 4, ARMOURED: 6, "bonus": 7, "wheel": 10, "chain": 15}

# Spike wheels in the waves (single ones from level 10, one jumping chain a level from 15). They need a
# wheel's volume large enough for a sideways shot from the gun (3.67 above the hub) to meet it on the ground.
WHEELS_READY = True
# Asteroids in all through the first city: a minute or so of play at first, two minutes by level 9 or so,
# and from there a gentler climb to the boss level at its end.
FIRST_CITY_TOTALS = ((0, 55), (4, 90), (5, 104), (9, 140), (14, 156), (29, 195))
# Waves after a jumping chain's that start only once no asteroid is left.
CHAIN_CALM = 10
# Waves after a single wheel's that start only once no asteroid is left.
WHEEL_CALM = 3
# The fewest wave steps between two groups of wheels, and between a chain and any other group.
WHEEL_GAP_WAVES = 12
CHAIN_GAP_WAVES = 24
# Wave steps within which two groups of wheels may be rolling at once: a wheel takes a minute to roll
# across the whole rail, and a wave lasts about two seconds.
WHEEL_OVERLAP_WAVES = 30


def lerp(a, b, t):
    return a + (b - a) * t


def through(knots, x):
    """The straight-line value at x through the (x, value) knots."""
    for (x0, v0), (x1, v1) in zip(knots, knots[1:]):
        if x <= x1:
            return lerp(v0, v1, (x - x0) / (x1 - x0))
    return knots[-1][1]


def campaign(level):
    """How far along the campaign a level is, 0 to 1: the first city climbs quickly at first and then more
    gently to 0.55, the second goes on from there to 1."""
    if level < FIRST_CITY:
        return 0.55 * (level / (FIRST_CITY - 1)) ** 0.75
    return 0.55 + 0.45 * (level - FIRST_CITY) / (LEVELS - 1 - FIRST_CITY)


def kinds_for(level, d, rng):
    """The kinds a wave of this level draws from, with their weights."""
    weights = {STANDARD: 1.0}
    if level >= FIRST[SMALL]:
        weights[SMALL] = lerp(0.25, 0.5, d)
    if level >= FIRST[SHOOTER]:
        weights[SHOOTER] = lerp(0.15, 0.28, d)
    if level >= FIRST[ARMOURED]:
        weights[ARMOURED] = lerp(0.08, 0.2, d)
    return weights


def pick(weights, rng):
    total = sum(weights.values())
    r = rng.random() * total
    for kind, w in weights.items():
        r -= w
        if r <= 0:
            return kind
    return next(iter(weights))


def speed_of(kind, base, rng):
    """A kind's speed (its sinking in units per second, its travel in degrees per second with dir). Speeds are
    whole numbers: between two, an asteroid takes the higher as often as the level's speed is near it, so that
    the share of fast ones grows level by level instead of all of them stepping up at once."""
    s = {STANDARD: base, SMALL: base + 1.5, SHOOTER: base - 0.5, ARMOURED: base - 1.5}[kind]
    return int(max(1, min(8, math.floor(s + rng.random()))))


def clear_of_middle(angle, direction):
    """No entry sits on x = 0, where float rounding would pick the half that decides its drift."""
    if angle % 180 == 90:
        return STRAIGHT_DROP if direction == 0 else angle + (1 if direction > 0 else -1)
    return angle


class Level:
    def __init__(self, level):
        self.level = level
        self.city = city_of(level)
        self.d = campaign(level)
        self.rng = random.Random(7919 * level + 17)
        d = self.d
        second = self.city == 1
        # Speeds: 2 at the start, 3.4 by the end of the first city, 4.2 by the end of the second.
        if second:
            self.base_speed = lerp(lerp(2.0, 4.6, campaign(FIRST_CITY)), 4.2,
                                   (level - FIRST_CITY) / (LEVELS - 1 - FIRST_CITY))
        else:
            self.base_speed = lerp(2.0, 4.6, d)
        # Asteroids in all: the length of the level comes from these.
        if second:
            self.total = int(round(lerp(150, 230, (level - FIRST_CITY) / (LEVELS - 1 - FIRST_CITY))))
        else:
            self.total = int(round(through(FIRST_CITY_TOTALS, level)))
        # How many may be alive at once, and the most a wave brings. The second city starts a little below
        # where the first ends (its asteroids are faster and of every kind) and climbs from there. The waves
        # of a level climb towards its peak as it goes on and only its last waves reach it, so that the crowd
        # grows level by level even where the most alive at once, a whole number, stays the same.
        if second:
            self.peak_climb = lerp(4, 6, (level - FIRST_CITY) / (LEVELS - 1 - FIRST_CITY))
        else:
            self.peak_climb = lerp(2, 5, level / (FIRST_CITY - 1))
        self.peak = int(round(self.peak_climb))
        self.wave_max = max(1.0, lerp(1.4, 4.0, d))
        # How far (ring degrees) either side of the middle they may enter: 16 is well inside the arc, 40 well
        # beyond its ends at 28 and still in view at a 4:3 window.
        self.spread = lerp(16, 40, d)
        # Share of the asteroids entering near the middle that drift out across the arc instead of in.
        self.across = lerp(0.15, 0.5, d) if level >= 4 else 0.0
        self.weights = kinds_for(level, d, self.rng)
        self.last_armoured = False

    def entry(self, kind, angle, direction):
        angle = int(round(angle))
        angle = clear_of_middle(angle, direction)
        return {"obj": kind, "dir": direction, "angle": angle, "speed": speed_of(kind, self.base_speed, self.rng)}

    def inward(self, angle):
        """The direction that takes an asteroid entering at `angle` towards the middle of the arc."""
        if abs(angle - MIDDLE) < 3:
            return 0
        return 1 if angle < MIDDLE else -1

    def direction(self, angle):
        """Far entries always come in towards the middle; near ones may drift out across the arc towards its
        end, so that the robot has to follow them. Over a fall of 32.5 units an asteroid travels dir x 32.5
        ring degrees, and half a speed more towards higher angles on the right half (x > 0): from the far
        right only dir -2 brings it well into the arc."""
        inward = self.inward(angle)
        if abs(angle - MIDDLE) <= 16:
            if abs(angle - MIDDLE) <= 10 and self.rng.random() < self.across:
                # Out to the left with dir -1 (32 degrees over the fall), out to the right with dir 0, which
                # on that half drifts half a speed (16 degrees) the same way: both end near the arc's end.
                return -1 if angle < MIDDLE else 0
            return inward
        if angle > MIDDLE + 36:
            return -2
        if self.level >= 12 and self.rng.random() < lerp(0.0, 0.35, self.d):
            return 2 * inward
        return inward

    def wave(self, size):
        rng = self.rng
        pattern = rng.choice(["rain", "pair", "sweep", "pincer"] if size > 1 else ["rain"])
        out = []
        s = self.spread
        if pattern == "rain" or size == 1:
            for _ in range(size):
                a = MIDDLE + rng.uniform(-s, s)
                out.append((pick(self.weights, rng), a))
        elif pattern == "pair":
            for i in range(size):
                off = rng.uniform(4, s)
                a = MIDDLE + (off if i % 2 else -off)
                out.append((pick(self.weights, rng), a))
        elif pattern == "sweep":
            side = rng.choice([-1, 1])
            start = MIDDLE + side * s
            step = (2 * s) / max(1, size)
            for i in range(size):
                out.append((pick(self.weights, rng), start - side * step * i))
        else:  # pincer: from both ends of the spread at once
            for i in range(size):
                side = -1 if i % 2 == 0 else 1
                a = MIDDLE + side * rng.uniform(0.6 * s, s)
                out.append((pick(self.weights, rng), a))
        # An armoured asteroid takes eight shots and costs half the robot's health if it lands: one at a time,
        # never in two waves running, and it comes down within easy reach of the middle.
        armoured = self.last_armoured
        for i, (kind, a) in enumerate(out):
            if kind != ARMOURED:
                continue
            if armoured:
                out[i] = (STANDARD, a)
            else:
                out[i] = (kind, MIDDLE + (a - MIDDLE) * 0.6)
                armoured = True
        self.last_armoured = any(kind == ARMOURED for kind, _ in out)
        return [self.entry(kind, a, self.direction(a)) for kind, a in out]

    def build(self):
        rng = self.rng
        waves = []
        count = 0
        introduced = [k for k, first in FIRST.items() if first == self.level and k in (SMALL, SHOOTER, ARMOURED)]
        # A new kind comes first on its own, in the middle, slowly.
        for kind in introduced:
            waves.append({"enemyOnScene": 0, "enemySpawn": [
                {"obj": kind, "dir": 0, "angle": STRAIGHT_DROP, "speed": speed_of(kind, self.base_speed, rng)}]})
            count += 1
        while count < self.total:
            # The size of this wave: growing a little through the level, never above the most a wave brings.
            progress = count / self.total
            mean = self.wave_max * lerp(0.6, 1.0, progress)
            size = int(round(mean + rng.uniform(-1.0, 0.6)))
            size = max(1, min(size, int(math.ceil(self.wave_max)), self.total - count))
            # The wave comes once few enough are left: what is alive and what it brings stay within the peak.
            peak = max(size, int(round(self.peak_climb * lerp(0.7, 1.0, progress))))
            threshold = max(0, peak - size)
            if self.level < 3:
                threshold = 0
            waves.append({"enemyOnScene": threshold, "enemySpawn": self.wave(size)})
            count += size
        waves[0]["enemyOnScene"] = 0
        groups = self.wheel_groups(len(waves))
        # A jumping chain needs a hundred hits and the robot's eyes on it: the waves that come with it and
        # after it each wait for the sky to clear and bring their asteroids one at a time, each once the one
        # before is gone, none of them armoured. A single wheel gets a shorter calm of the same kind.
        single = set()
        for g in groups[:-1]:  # the end marker never comes
            chain = any(e["enemyType"] == "SPIKE_WHEEL_JUMPING" for e in g["enemySpawnList"])
            calm = CHAIN_CALM if chain else WHEEL_CALM
            for i in range(max(0, g["indexSpawn"] - 1), min(len(waves), g["indexSpawn"] + calm)):
                w = waves[i]
                w["enemyOnScene"] = 0
                single.add(i)
                if chain:
                    w["enemySpawn"] = [self.entry(STANDARD, e["angle"], e["dir"]) if e["obj"] == ARMOURED else e
                                       for e in w["enemySpawn"]]
        # The last wave outside the calms brings the level to its peak.
        if self.level >= 3:
            last = max(i for i in range(len(waves)) if i not in single)
            waves[last]["enemyOnScene"] = max(0, self.peak - len(waves[last]["enemySpawn"]))
        waves = self.split(waves, groups, single)
        return waves, self.bonuses(len(waves)), groups

    @staticmethod
    def split(waves, groups, single):
        """Splits the waves numbered in `single` into waves of one asteroid each (all waiting for a clear sky),
        and moves the groups of wheels to the waves they came with."""
        out = []
        moved = []  # the new number of each old wave (its first part)
        for i, w in enumerate(waves):
            moved.append(len(out))
            if i in single:
                out.extend({"enemyOnScene": 0, "enemySpawn": [e]} for e in w["enemySpawn"])
            else:
                out.append(w)
        for g in groups[:-1]:  # the end marker never comes
            g["indexSpawn"] = moved[g["indexSpawn"] - 1] + 1
        return out

    def bonuses(self, wave_count):
        if self.level < FIRST["bonus"]:
            return []
        marks = []
        for i in range(1, wave_count):
            if self.rng.random() < 1 / 3:
                kind = "SHIELD" if self.rng.random() < 0.35 else "SCORE"
                marks.append({"index": i, "bonusType": kind})
        if self.level in BOSS_LEVELS:
            # The waves that lead up to a boss bring shields for the fight: the player who leaves them lying
            # on the rail meets the boss's missiles and beams with a few in hand.
            last = range(max(1, wave_count - BOSS_SHIELD_WAVES), wave_count)
            marks = [m for m in marks if m["index"] not in last]
            marks += [{"index": i, "bonusType": "SHIELD"} for i in last]
        return marks

    def wheel_groups(self, wave_count):
        if not WHEELS_READY or self.level < FIRST["wheel"]:
            return []
        rng = self.rng
        # A single wheel in the first wheel level, a few by the end of the first city, more in the second.
        if self.city == 0:
            count = int(round(lerp(1, 3, (self.level - FIRST["wheel"]) / (FIRST_CITY - 1 - FIRST["wheel"]))))
            chains = 1 if self.level >= FIRST["chain"] else 0
        else:
            t = (self.level - FIRST_CITY) / (LEVELS - 1 - FIRST_CITY)
            # A third wheel from level 47, a fourth from 63: apart from the steps of the peak (43 and 67).
            count = int(lerp(2, 4.99, t))
            chains = 1
        # Spread over the level, never in its first waves, each group at a later wave step than the last and
        # well clear of the one before: a few waves' time to shoot a wheel down before the next comes, and
        # the whole calm around a chain.
        def spaced(steps, chain_at):
            for i in range(1, len(steps)):
                gap = CHAIN_GAP_WAVES if (i in chain_at or i - 1 in chain_at) else WHEEL_GAP_WAVES
                if steps[i] - steps[i - 1] < gap:
                    return False
            return True

        for _ in range(1000):
            steps = sorted(rng.sample(range(4, max(5, wave_count - 1)), min(count, max(1, wave_count - 5))))
            chain_at = set(rng.sample(range(len(steps)), min(chains, len(steps))))
            if spaced(steps, chain_at):
                break
        else:
            raise RuntimeError("level %d: no room for %d groups of wheels in %d waves"
                               % (self.level, count, wave_count))
        # Wheels that may still be rolling at the same time come from the same side: from both at once they
        # would close in on the robot from either end of its arc, and it can face only one of them. Chains
        # always come from the right.
        def near(a, b):
            return abs(steps[a] - steps[b]) < WHEEL_OVERLAP_WAVES

        # Groups each near the next make a run that shares one side.
        runs = [[0]] if steps else []
        for i in range(1, len(steps)):
            if near(i, i - 1):
                runs[-1].append(i)
            else:
                runs.append([i])
        angles = {}
        for run in runs:
            angle = WHEEL_ANGLES[1] if any(i in chain_at for i in run) else rng.choice(WHEEL_ANGLES)
            angles.update((i, angle) for i in run)
        groups = []
        for i, step in enumerate(steps):
            kind = "SPIKE_WHEEL_JUMPING" if i in chain_at else "SPIKE_WHEEL_SIMPLE"
            groups.append({"indexSpawn": step,
                           "enemySpawnList": [{"enemyType": kind, "angle": angles[i], "obj": WHEEL}]})
        if groups:
            groups.append({"indexSpawn": 0, "enemySpawnList": []})  # the end marker: it never comes
        return groups


def path_of(level):
    city = city_of(level)
    return os.path.join(WAVES, "City_%02d" % city, "Spawns_%d.json" % (level - CITY_STARTS[city]))


def kept_boss(path):
    """The boss a file names already (set by whoever builds the bosses), or none."""
    try:
        with open(path) as f:
            old = json.load(f)
        return old.get("bossObj"), bool(old.get("spawnBoss", False))
    except (OSError, ValueError):
        return None, False


def render(level):
    waves, bonus, groups = Level(level).build()
    boss, spawn_boss = kept_boss(path_of(level))
    lines = ["{", '  "repeat": 0,', '  "waves": [']
    for i, w in enumerate(waves):
        lines.append('    { "enemyOnScene": %d, "enemySpawn": [' % w["enemyOnScene"])
        for j, e in enumerate(w["enemySpawn"]):
            comma = "," if j + 1 < len(w["enemySpawn"]) else ""
            lines.append('        { "obj": "%s", "dir": %d, "angle": %d, "speed": %d }%s'
                         % (e["obj"], e["dir"], e["angle"], e["speed"], comma))
        lines.append("    ] }" + ("," if i + 1 < len(waves) else ""))
    lines.append("  ],")
    lines.append('  "bonus": [' + ", ".join(
        '{ "index": %d, "bonusType": "%s" }' % (b["index"], b["bonusType"]) for b in bonus) + "],")
    if groups:
        lines.append('  "enemySpawnerList": [')
        for i, g in enumerate(groups):
            entries = ", ".join('{ "enemyType": "%s", "angle": %d, "obj": "%s" }'
                                % (e["enemyType"], e["angle"], e["obj"]) for e in g["enemySpawnList"])
            comma = "," if i + 1 < len(groups) else ""
            lines.append('    { "indexSpawn": %d, "enemySpawnList": [%s] }%s' % (g["indexSpawn"], entries, comma))
        lines.append("  ],")
    else:
        lines.append('  "enemySpawnerList": [],')
    lines.append('  "bossObj": %s,' % (json.dumps(boss) if boss else "null"))
    lines.append('  "spawnBoss": %s' % ("true" if spawn_boss else "false"))
    lines.append("}")
    return "\n".join(lines) + "\n"


def summary(level):
    lv = Level(level)
    waves, bonus, groups = lv.build()
    entries = [e for w in waves for e in w["enemySpawn"]]
    kinds = {}
    for e in entries:
        kinds[e["obj"].split("/")[1]] = kinds.get(e["obj"].split("/")[1], 0) + 1
    peak = max(w["enemyOnScene"] + len(w["enemySpawn"]) for w in waves)
    angles = [e["angle"] for e in entries]
    speeds = [e["speed"] for e in entries]
    wheels = sum(len(g["enemySpawnList"]) for g in groups)
    return ("%2d  waves %3d  asteroids %3d  peak %2d  speed %d-%d  angles %d-%d  bonus %2d  wheels %2d  %s"
            % (level, len(waves), len(entries), peak, min(speeds), max(speeds), min(angles), max(angles),
               len(bonus), wheels, " ".join("%s %d" % kv for kv in sorted(kinds.items()))))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="write nothing; fail if a file would change")
    parser.add_argument("--summary", action="store_true", help="print what every level holds")
    args = parser.parse_args()
    if args.summary:
        for level in range(LEVELS):
            print(summary(level))
        return 0
    stale = []
    for level in range(LEVELS):
        path = path_of(level)
        text = render(level)
        try:
            with open(path) as f:
                same = f.read() == text
        except OSError:
            same = False
        if args.check:
            if not same:
                stale.append(path)
        elif not same:
            with open(path, "w") as f:
                f.write(text)
    if stale:
        print("out of date (run tools/levelgen.py):\n  " + "\n  ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
