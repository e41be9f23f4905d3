#!/usr/bin/env python3
"""Plays new players through every shipped level with `brindlemoor-levels journey` (three player
models), solves every level's deals with `brindlemoor-levels solve`, and writes the page and the
picture: docs/level-rates.md and docs/level-rates.png (drawn as SVG, rendered with rsvg-convert
from librsvg2-bin). Fails when the typical player's curve breaks the bounds written at the top of
the page, or when a level hands out a deal that the solver does not prove winnable.

    python3 scripts/journey_levels.py [--players N] [--deals D] [--budget P] [--seeds 1,3,7]
                                      [--other-players M] [--bin build/bin/brindlemoor-levels]

N typical players (the curve's), M careless and strong ones (the strong player searches and is slow).

The first seed makes the page; the typical player's curve is checked again on every other seed, so
a level that meets the bounds only by the luck of one seed's players shows up.

Standard library only. Everything repeats: the tool plays and deals from fixed seeds.
"""

import concurrent.futures
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "assets", "Levels")
DOCS = os.path.join(ROOT, "docs")
MAP_NAMES = ["Electrical", "Reactor", "Upper Engine", "Lower Engine", "Security", "Med Bay"]
MODELS = ["careless", "typical", "strong"]
COLOURS = {"careless": "#e67e22", "typical": "#1f6fb2", "strong": "#27ae60"}
LEVEL = re.compile(r"(\w+) (\d+)-(\d+): attempts (\d+) median, (\d+) p90; ([\d.]+) boosters spent; (\d+) gold, "
                   r"(\d+) boosters after; ([\d.]+) ads; (\d+)% stuck; (\d+)% empty purse$")
LONGEST = re.compile(r"(\w+): \d+ players; longest run of levels with an empty purse (\d+)$")
BREACH = re.compile(r"typical: curve broken at (.*)$")
SOLVED = re.compile(r".*Map-(\d+)_Level-(\d+)\.json: (\d+) tiles, (\d+) layers, (\d+) types; first draw ([\d.]+)% "
                    r"winnable, ([\d.]+)% lost, ([\d.]+)% unsettled; dealt ([\d.]+)% winnable; solver ([\d.]+) ms "
                    r"mean, ([\d.]+) ms max; deal ([\d.]+) ms mean, ([\d.]+) ms max; (\d+) positions")


def option(name, default):
    args = sys.argv[1:]
    return args[args.index(name) + 1] if name in args else default


def level_files():
    names = [f for f in os.listdir(LEVELS) if re.fullmatch(r"Map-\d+_Level-\d+\.json", f)]
    names.sort(key=lambda f: tuple(int(v) for v in re.findall(r"\d+", f)))
    return [os.path.join(LEVELS, f) for f in names]


def journey(tool, model, players, seed=1):
    run = subprocess.run([tool, "journey", "--model", model, "--players", str(players), "--seed", str(seed), LEVELS],
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("journey %s: %s%s" % (model, run.stdout, run.stderr))
    rows, longest, breaches = [], 0, []
    for line in run.stdout.splitlines():
        if m := LEVEL.match(line):
            v = m.groups()
            rows.append({"map": int(v[1]), "level": int(v[2]), "median": int(v[3]), "p90": int(v[4]),
                         "spent": float(v[5]), "gold": int(v[6]), "held": int(v[7]), "ads": float(v[8]),
                         "stuck": int(v[9]), "empty": int(v[10])})
        elif m := LONGEST.match(line):
            longest = int(m.group(2))
        elif m := BREACH.match(line):
            breaches.append(m.group(1))
    return model, rows, longest, breaches


def solve(tool, deals, budget, path):
    run = subprocess.run([tool, "solve", "--deals", str(deals), "--budget", str(budget), path],
                         capture_output=True, text=True)
    m = SOLVED.match(run.stdout.strip())
    if run.returncode != 0 or not m:
        sys.exit("%s: %s%s" % (path, run.stdout, run.stderr))
    return [float(v) for v in m.groups()]


def plot(journeys, path):
    """Two panels: attempts per level for the three players (the typical one's 90th percentile as a
    band), and the typical player's purse over the journey."""
    typical = journeys["typical"][0]
    n = len(typical)
    W, left, right = 1600, 70, 70
    x = lambda i: left + (W - left - right) * i / max(n - 1, 1)
    parts = []
    # Panel 1: attempts, 1 .. 12 on a plain scale.
    top1, h1 = 60, 360
    y1 = lambda a: top1 + h1 * (1 - (min(a, 12) - 1) / 11)
    # Panel 2: boosters held (left axis) and gold / 10 (right axis), 0 .. the largest.
    top2, h2 = top1 + h1 + 90, 260
    most = max([r["held"] for r in typical] + [r["gold"] / 10 for r in typical] + [1])
    y2 = lambda v: top2 + h2 * (1 - v / most)
    H = top2 + h2 + 70
    parts.append('<rect width="%d" height="%d" fill="#ffffff"/>' % (W, H))
    text = lambda x_, y_, s, size=14, anchor="start", fill="#000000": parts.append(
        '<text x="%.1f" y="%.1f" font-size="%d" text-anchor="%s" fill="%s" font-family="DejaVu Sans">%s</text>'
        % (x_, y_, size, anchor, fill, s))
    for a in (1, 2, 4, 8, 12):
        parts.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#dddddd"/>' % (left, y1(a), W - right, y1(a)))
        text(left - 8, y1(a) + 5, str(a) if a < 12 else "12+", anchor="end")
    for bound, label in ((2, "ordinary levels at most 2"), (4, "hard levels 2 to 4"), (8, "90th percentile at most 8")):
        parts.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#c0392b" stroke-dasharray="6 4"/>'
                     % (left, y1(bound), W - right, y1(bound)))
        text(W - right + 4, y1(bound) + 5, str(bound), fill="#c0392b")
    text(left, top1 - 30, "Attempts a level takes (median; the blue band reaches the typical player's 90th "
         "percentile). Dashed: the curve's bounds.", 16)
    first = {}
    for i, r in enumerate(typical):
        first.setdefault(r["map"], i)
        if r["map"] > 1 and r["level"] % 5 == 0:
            parts.append('<rect x="%.1f" y="%d" width="3" height="%d" fill="#f4d03f" opacity="0.6"/>'
                         % (x(i) - 1.5, top1, h1))
    for map_id, i in sorted(first.items()):
        for top, h in ((top1, h1), (top2, h2)):
            parts.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" stroke="#999999"/>' % (x(i), top, x(i), top + h))
        text(x(i) + 6, top1 - 8, "map %d %s" % (map_id, MAP_NAMES[map_id - 1]))
    band = [(x(i), y1(r["p90"])) for i, r in enumerate(typical)] + \
           [(x(i), y1(r["median"])) for i, r in reversed(list(enumerate(typical)))]
    parts.append('<polygon points="%s" fill="#1f6fb2" opacity="0.18"/>' % " ".join("%.1f,%.1f" % p for p in band))
    for model in MODELS:
        rows = journeys[model][0]
        points = " ".join("%.1f,%.1f" % (x(i), y1(r["median"])) for i, r in enumerate(rows))
        parts.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2.2"/>' % (points, COLOURS[model]))
    for k, model in enumerate(MODELS):
        text(left + 10 + 190 * k, top1 + h1 + 30, "%s player" % model, 15, fill=COLOURS[model])
    text(left + 600, top1 + h1 + 30, "yellow: hard levels (every fifth, maps 2 to 6)", 15)
    # Panel 2.
    for k in range(0, 5):
        v = most * k / 4
        parts.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#dddddd"/>' % (left, y2(v), W - right, y2(v)))
        text(left - 8, y2(v) + 5, "%.0f" % v, anchor="end", fill="#8e44ad")
        text(W - right + 8, y2(v) + 5, "%.0f" % (10 * v), fill="#b7950b")
    text(left, top2 - 20, "The typical player's purse after each level (median): boosters held (left) and gold "
         "(right); thin: the share of players with no booster left, 0 to 100 %.", 16)
    for key, scale, colour in (("held", 1, "#8e44ad"), ("gold", 0.1, "#b7950b")):
        points = " ".join("%.1f,%.1f" % (x(i), y2(r[key] * scale)) for i, r in enumerate(typical))
        parts.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2.2"/>' % (points, colour))
    points = " ".join("%.1f,%.1f" % (x(i), top2 + h2 * (1 - r["empty"] / 100)) for i, r in enumerate(typical))
    parts.append('<polyline points="%s" fill="none" stroke="#c0392b" stroke-width="1"/>' % points)
    text(W - right, H - 20, "levels in the order they are played", anchor="end")
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>\n' % (W, H, "".join(parts))
    svg_path = path.replace(".png", ".svg")
    with open(svg_path, "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-o", path, svg_path], check=True)
    os.remove(svg_path)


def main():
    players = int(option("--players", "200"))
    seeds = [int(v) for v in option("--seeds", "1,3,7").split(",")]
    others_n = int(option("--other-players", "30"))
    deals = int(option("--deals", "100"))
    budget = int(option("--budget", "1000000"))
    tool = option("--bin", os.path.join(ROOT, "build", "bin", "brindlemoor-levels"))
    files = level_files()
    # Three at a time: the machine is shared.
    with concurrent.futures.ThreadPoolExecutor(3) as pool:
        runs = [(m, seeds[0]) for m in MODELS] + [("typical", s) for s in seeds[1:]]
        done = list(pool.map(lambda r: journey(tool, r[0], players if r[0] == "typical" else others_n, r[1]),
                             runs))
        journeys = {m: (rows, longest, breaches) for m, rows, longest, breaches in done[:len(MODELS)]}
        others = [(s, done[len(MODELS) + i][3]) for i, s in enumerate(seeds[1:])]
        solved = list(pool.map(lambda f: solve(tool, deals, budget, f), files))

    typical, longest, breaches = journeys["typical"]
    breaches = breaches + ["seed %d: %s" % (s, b) for s, bs in others for b in bs]
    unsolved = ["%d-%d (%.0f %%)" % (s[0], s[1], s[8]) for s in solved if s[8] < 100]
    out = [
        "# How hard the levels are, along a new player's journey",
        "",
        "The curve we tune to, for the typical player: a rest level (the one after each hard one) in 1 "
        "attempt; ordinary levels at most 2 median attempts; hard levels (every fifth of a map, from map 2 on: "
        "map 1 teaches the game and keeps every level gentle) 2 to 4; no level whose 90th percentile passes 8 "
        "attempts; the purse never empty for more than three levels in a row (90th percentile of players). "
        "Every level hands out only deals that can be won with perfect play.",
        "",
        "The rewards (gold by stars, the gift chest, the advertisement gift, the store's prices) stay as "
        "the game's rules set them, and the curve is met by the levels alone: their layouts, depth and "
        "number of types. So the purse grows along the journey (the typical player ends it with %d gold and "
        "%d boosters, median) and is never what stops a player; a hard level stays hard because a player "
        "spends at most two boosters on an attempt, and two boosters do not carry a bad deal of a deep "
        "level. Cutting the rewards to hold the purse down would change rules players and outside "
        "suites read as written, for a curve the levels can meet on their own."
        % (typical[-1]["gold"], typical[-1]["held"]),
        "",
        "Curve: %s" % (("met, on the seed of this page (%d) and again on %s, %d typical players each." %
                        (seeds[0], ", ".join(str(s) for s in seeds[1:]) or "no other seed", players))
                       if not breaches else "NOT MET: " + "; ".join(breaches)),
        "",
        "Deals: %s" % ("every shipped level's dealt deals were proved winnable." if not unsolved else
                       "not proved winnable on every deal: " + ", ".join(unsolved)),
        "",
        "Made by `python3 scripts/journey_levels.py --players %d --other-players %d --deals %d --budget %d "
        "--seeds %s` from "
        "`brindlemoor-levels journey` and `brindlemoor-levels solve`; the picture is "
        "[level-rates.png](level-rates.png). The strong player's win rates with six of each booster at every "
        "level are in [level-strength.md](level-strength.md)." % (players, others_n, deals, budget,
                                                                  ",".join(str(s) for s in seeds)),
        "",
        "## The journey",
        "",
        "Each of %d typical players (%d careless and %d strong ones) starts a new record (no gold, six of each booster) and plays every "
        "level in order with one purse: gold by stars for each win, the gift chest that stars fill, the "
        "advertisement gift every ten minutes of play, the store (out of a booster the level allows, the "
        "player buys its pack of three when the gold reaches), and after a loss a revive for an advertisement "
        "(once an attempt) and then a retry, up to 30 attempts. A player spends at most two boosters on one "
        "attempt and keeps the rest for later. The star clock counts 1.2 s a pick for the careless player, "
        "1.8 s for the typical one and 2.5 s for the strong one, 4 s a booster." % (players, others_n, others_n),
        "",
        "- careless: picks the free tile whose type is closest to a triple, reaches for a booster only when "
        "the next pick would fill the stack.",
        "- typical: remembers every tile it has seen, weighs each pick by the best pick it leaves, and uses a "
        "booster when no pick keeps the stack open.",
        "- strong: searches ahead over every tile it has seen (the rater's player).",
        "",
        "| model | median attempts, mean over levels | levels with median above 2 | largest 90th percentile "
        "| boosters spent a level | advertisements a level | longest empty purse | players stuck somewhere |",
        "|---|---|---|---|---|---|---|---|",
    ]
    for model in MODELS:
        rows, run, _ = journeys[model]
        out.append("| %s | %.2f | %d | %d | %.2f | %.2f | %d levels | %s |" % (
            model, sum(r["median"] for r in rows) / len(rows), sum(r["median"] > 2 for r in rows),
            max(r["p90"] for r in rows), sum(r["spent"] for r in rows) / len(rows),
            sum(r["ads"] for r in rows) / len(rows), run,
            ", ".join("%d-%d (%d %%)" % (r["map"], r["level"], r["stuck"]) for r in rows if r["stuck"]) or "none"))
    out += [
        "",
        "## Winnable deals",
        "",
        "The solver sees every tile and searches the picks without boosters, depth first with the most "
        "promising pick first, remembering lost positions. The game deals again when a draw is not proved "
        "winnable within its budget (at most 32 draws, 5000 positions a draw and 100000 a deal). First draw: what a "
        "single draw gives; dealt: what the game hands out. Both solved here with a budget of %d positions."
        % budget,
        "",
        "| map | levels | first draw winnable | first draw proved lost | lowest level, first draw | dealt winnable "
        "| lowest level, dealt | solver mean | solver slowest | game's deal mean | game's deal slowest |",
        "|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for map_id in sorted({int(s[0]) for s in solved}):
        m = [s for s in solved if int(s[0]) == map_id]
        out.append("| %d %s | %d | %.1f %% | %.1f %% | %.0f %% | %.1f %% | %.0f %% | %.1f ms | %.0f ms | %.1f ms "
                   "| %.0f ms |" % (
                       map_id, MAP_NAMES[map_id - 1], len(m), sum(s[5] for s in m) / len(m),
                       sum(s[6] for s in m) / len(m), min(s[5] for s in m), sum(s[8] for s in m) / len(m),
                       min(s[8] for s in m), sum(s[9] for s in m) / len(m), max(s[10] for s in m),
                       sum(s[11] for s in m) / len(m), max(s[12] for s in m)))
    out += [
        "",
        "## Level by level",
        "",
        "Attempts are median / 90th percentile; the purse is the typical player's median after the level.",
        "",
        "| level | tiles | layers | types | careless | typical | strong | typical boosters spent | typical gold after "
        "| typical boosters after | typical ads | dealt winnable |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for i, r in enumerate(typical):
        s = solved[i]
        c, t, g = journeys["careless"][0][i], r, journeys["strong"][0][i]
        mark = " (hard)" if r["map"] > 1 and r["level"] % 5 == 0 else ""
        out.append("| %d-%d%s | %d | %d | %d | %d / %d | %d / %d | %d / %d | %.2f | %d | %d | %.2f | %.0f %% |" % (
            r["map"], r["level"], mark, s[2], s[3], s[4], c["median"], c["p90"], t["median"], t["p90"],
            g["median"], g["p90"], t["spent"], t["gold"], t["held"], t["ads"], s[8]))
    with open(os.path.join(DOCS, "level-rates.md"), "w") as f:
        f.write("\n".join(out) + "\n")
    plot(journeys, os.path.join(DOCS, "level-rates.png"))
    print("docs/level-rates.md, docs/level-rates.png")
    if breaches or unsolved:
        sys.exit("bounds not met:\n  " + "\n  ".join(breaches + ["deals not proved: " + ", ".join(unsolved)]
                                                     if unsolved else breaches))


if __name__ == "__main__":
    main()
