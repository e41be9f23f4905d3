#!/usr/bin/env python3
"""Rates every shipped level with `brindlemoor-levels rate` and writes the table and the curve:
docs/level-strength.md and docs/level-strength.png (drawn as SVG, rendered with rsvg-convert from
librsvg2-bin). Fails when a level breaks the bounds the game keeps: every level won at least
half the time with the starting boosters, and the first ten levels of map 1 more than 95 % of
the time without them.

    python3 scripts/rate_levels.py [--deals N] [--jobs J] [--bin build/bin/brindlemoor-levels]

Standard library only. The rates repeat: the tool deals from a fixed seed.
"""

import concurrent.futures
import os
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "assets", "Levels")
DOCS = os.path.join(ROOT, "docs")
LINE = re.compile(r".*Map-(\d+)_Level-(\d+)\.json: (\d+) tiles?, (\d+) layers?, (\d+) types?; wins ([\d.]+)% "
                  r"without boosters, ([\d.]+)% with boosters \(([\d.]+) boosters a deal; (\d+) deals?\)$")
MAP_NAMES = ["Electrical", "Reactor", "Upper Engine", "Lower Engine", "Security", "Med Bay"]
MIN_WITH_BOOSTERS = 50.0
FIRST_LEVELS_WITHOUT = 95.0


def option(name, default):
    args = sys.argv[1:]
    return args[args.index(name) + 1] if name in args else default


def rate_one(tool, deals, path):
    start = time.monotonic()
    run = subprocess.run([tool, "rate", "--deals", str(deals), path], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("%s: %s%s" % (path, run.stdout, run.stderr))
    m = LINE.match(run.stdout.strip())
    if not m:
        sys.exit("unexpected line: %s" % run.stdout)
    values = [int(v) if "." not in v else float(v) for v in m.groups()]
    return values + [time.monotonic() - start]


def plot(rows, path):
    """The curve: both win rates level by level through the game, maps marked."""
    W, H, left, right, top, bottom = 1600, 640, 70, 20, 50, 60
    n = len(rows)
    x = lambda i: left + (W - left - right) * i / max(n - 1, 1)
    y = lambda rate: top + (H - top - bottom) * (100 - rate) / 100
    parts = ['<rect width="%d" height="%d" fill="#ffffff"/>' % (W, H)]
    for rate in range(0, 101, 10):
        parts.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#dddddd"/>' % (left, y(rate), W - right, y(rate)))
        parts.append('<text x="%d" y="%.1f" font-size="14" text-anchor="end" font-family="DejaVu Sans">%d%%</text>'
                     % (left - 8, y(rate) + 5, rate))
    parts.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#c0392b" stroke-dasharray="6 4"/>'
                 % (left, y(MIN_WITH_BOOSTERS), W - right, y(MIN_WITH_BOOSTERS)))
    first = {}
    for i, r in enumerate(rows):
        first.setdefault(r[0], i)
    for map_id, i in sorted(first.items()):
        parts.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" stroke="#999999"/>' % (x(i) - 0.5, top, x(i) - 0.5, H - bottom))
        parts.append('<text x="%.1f" y="%d" font-size="15" font-family="DejaVu Sans">map %d %s</text>'
                     % (x(i) + 6, top - 10, map_id, MAP_NAMES[map_id - 1]))
    for column, colour, label in ((6, "#1f6fb2", "with the starting boosters"), (5, "#e67e22", "without boosters")):
        points = " ".join("%.1f,%.1f" % (x(i), y(r[column])) for i, r in enumerate(rows))
        parts.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (points, colour))
    parts.append('<text x="%d" y="%d" font-size="15" font-family="DejaVu Sans" fill="#e67e22">without boosters</text>'
                 % (left + 10, H - 20))
    parts.append('<text x="%d" y="%d" font-size="15" font-family="DejaVu Sans" fill="#1f6fb2">with the starting '
                 'boosters</text>' % (left + 200, H - 20))
    parts.append('<text x="%d" y="%d" font-size="15" font-family="DejaVu Sans" fill="#c0392b">lowest allowed with '
                 'boosters</text>' % (left + 440, H - 20))
    parts.append('<text x="%d" y="%d" font-size="15" font-family="DejaVu Sans" text-anchor="end">levels in the order '
                 'they are played</text>' % (W - right, H - 20))
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>\n' % (W, H, "".join(parts))
    svg_path = path.replace(".png", ".svg")
    with open(svg_path, "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-o", path, svg_path], check=True)
    os.remove(svg_path)


def main():
    deals = int(option("--deals", "100"))
    jobs = int(option("--jobs", "4"))
    tool = option("--bin", os.path.join(ROOT, "build", "bin", "brindlemoor-levels"))
    names = [f for f in os.listdir(LEVELS) if re.fullmatch(r"Map-\d+_Level-\d+\.json", f)]
    names.sort(key=lambda f: tuple(int(v) for v in re.findall(r"\d+", f)))
    start = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        rows = list(pool.map(lambda f: rate_one(tool, deals, os.path.join(LEVELS, f)), names))
    wall = time.monotonic() - start

    faults = []
    for r in rows:
        if r[6] < MIN_WITH_BOOSTERS:
            faults.append("map %d level %d: %.1f%% with boosters" % (r[0], r[1], r[6]))
        if r[0] == 1 and r[1] <= 10 and r[5] <= FIRST_LEVELS_WITHOUT:
            faults.append("map 1 level %d: %.1f%% without boosters" % (r[1], r[5]))

    out = ["# How strong a player the levels need",
           "",
           "Made by `python3 scripts/rate_levels.py --deals %d` from `brindlemoor-levels rate`: the automatic "
           "player plays each level on %d deals of the game's own deal (seed 1), once without boosters and "
           "once with the boosters a new player starts with (six of each; on map 1 levels 1 to 4 only those "
           "the lessons have shown). It sees every tile in sight, remembers what it has seen, searches ahead "
           "before each pick and uses a booster only when no pick it can see leads on. The curve is "
           "[level-strength.png](level-strength.png). How a new player fares along the journey, with the purse "
           "they really hold, is in [level-rates.md](level-rates.md)." % (deals, deals),
           "",
           "Bounds: no level below %.0f %% with boosters; map 1 levels 1 to 10 above %.0f %% without. %s"
           % (MIN_WITH_BOOSTERS, FIRST_LEVELS_WITHOUT, "All met." if not faults else "NOT MET: " + "; ".join(faults)),
           "",
           "| map | levels | tiles | types | lowest without boosters | mean without | lowest with boosters | mean with |",
           "|---|---|---|---|---|---|---|---|"]
    for map_id in sorted({r[0] for r in rows}):
        m = [r for r in rows if r[0] == map_id]
        out.append("| %d %s | %d | %d-%d | %d-%d | %.0f %% | %.0f %% | %.0f %% | %.0f %% |" % (
            map_id, MAP_NAMES[map_id - 1], len(m), min(r[2] for r in m), max(r[2] for r in m),
            min(r[4] for r in m), max(r[4] for r in m), min(r[5] for r in m), sum(r[5] for r in m) / len(m),
            min(r[6] for r in m), sum(r[6] for r in m) / len(m)))
    out += [
            "",
            "| level | tiles | layers | types | wins without boosters | wins with boosters | boosters a deal |",
            "|---|---|---|---|---|---|---|"]
    for r in rows:
        out.append("| %d-%d | %d | %d | %d | %.1f %% | %.1f %% | %.2f |" % (r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]))
    with open(os.path.join(DOCS, "level-strength.md"), "w") as f:
        f.write("\n".join(out) + "\n")
    plot(rows, os.path.join(DOCS, "level-strength.png"))
    # The time stays out of the files, so that a rerun writes them again unchanged.
    print("%d levels rated in %.0f s with %d processes, %.1f s a level on average, %.1f s at most; "
          "docs/level-strength.md, docs/level-strength.png" % (len(rows), wall, jobs, sum(r[9] for r in rows) / len(rows),
                                                         max(r[9] for r in rows)))
    if faults:
        sys.exit("bounds not met:\n  " + "\n  ".join(faults))


if __name__ == "__main__":
    main()
