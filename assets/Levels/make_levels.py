#!/usr/bin/env python3
"""Writes the level files of map 1 from the layer drawings below, checks them and estimates
how often a simple greedy player wins each one.

    python3 assets/Levels/make_levels.py            # write Map-1_Level-N.json, print the table
    python3 assets/Levels/make_levels.py --check    # only check and simulate, write nothing

Drawings: one list of rows per layer, top row first, '#' a tile, '.' empty. Odd layers
(1, 3, 5) use the level's grid of width x height; even layers sit half a tile up and to the
right, so their grid is one column and one row smaller. Every row is drawn symmetric.
Standard library only.
"""

import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MAP_ID = 1
MAX_W, MAX_H, STACK, COMBO = 9, 11, 7, 3
# sprite sizes at the art's 133.33 px per unit, pivots at the picture centres
TRAY_HALF_HEIGHT = 250 / (160 / 1.2) / 2  # sprites/ui/Tray.png
TILE_TOP = (176 / 2 - 4) / (160 / 1.2)  # tile face top above the tile's centre

# (width, height, number of types, layers bottom first)
LEVELS = [
    # 1: picking. The top layer's bottom row holds the three lesson tiles.
    (4, 3, 3, [
        ["####",
         "####",
         "####"],
        ["###",
         "###"],
    ]),
    # 2: rewind
    (5, 4, 4, [
        [".###.",
         "#####",
         "#####",
         ".###."],
        [".##.",
         "####",
         ".##."],
    ]),
    # 3: hint
    (5, 5, 4, [
        [".###.",
         "#####",
         "##.##",
         "#####",
         ".###."],
        [".##.",
         "#..#",
         "#..#",
         ".##."],
        [".....",
         ".....",
         ".#.#.",
         ".....",
         "....."],
    ]),
    # 4: reload
    (6, 5, 5, [
        ["##..##",
         "######",
         ".####.",
         "######",
         "##..##"],
        ["#.#.#",
         ".###.",
         ".###.",
         "#.#.#"],
    ]),
    # 5
    (6, 6, 6, [
        [".####.",
         "######",
         "##..##",
         "##..##",
         "######",
         ".####."],
        ["#...#",
         ".#.#.",
         ".....",
         ".#.#.",
         "#...#"],
        ["......",
         ".####.",
         ".#..#.",
         ".#..#.",
         ".####.",
         "......"],
    ]),
    # 6
    (7, 6, 6, [
        ["#######",
         "#######",
         "#######",
         ".#####.",
         "..###..",
         "...#..."],
        ["##..##",
         "######",
         ".####.",
         "..##..",
         "......"],
        [".......",
         ".##.##.",
         "..###..",
         "...#...",
         ".......",
         "......."],
    ]),
    # 7
    (7, 7, 7, [
        ["#######",
         "#.....#",
         "#.###.#",
         "#.###.#",
         "#.###.#",
         "#.....#",
         "#######"],
        ["##..##",
         "#....#",
         "..##..",
         "..##..",
         "#....#",
         "##..##"],
        [".......",
         ".......",
         "..###..",
         "..#.#..",
         "..###..",
         ".......",
         "......."],
    ]),
    # 8
    (8, 8, 7, [
        ["##....##",
         "###..###",
         ".######.",
         "..####..",
         "..####..",
         ".######.",
         "###..###",
         "##....##"],
        ["#..#..#",
         ".#...#.",
         "..###..",
         "..#.#..",
         "..###..",
         ".#...#.",
         "#..#..#"],
        ["........",
         "........",
         "...##...",
         "..#..#..",
         "..#..#..",
         "...##...",
         "........",
         "........"],
    ]),
    # 9
    (7, 8, 8, [
        ["..###..",
         ".#####.",
         "#######",
         "###.###",
         "###.###",
         "#######",
         ".#####.",
         "..###.."],
        ["..##..",
         ".####.",
         "##..##",
         "##..##",
         "##..##",
         ".####.",
         "..##.."],
        [".......",
         "...#...",
         "..#.#..",
         ".#.#.#.",
         ".#.#.#.",
         "..#.#..",
         "...#...",
         "......."],
    ]),
    # 10
    (9, 8, 9, [
        ["###...###",
         "####.####",
         "#########",
         ".#######.",
         ".#######.",
         "..#####..",
         "...###...",
         "....#...."],
        ["##....##",
         "###..###",
         ".######.",
         "..####..",
         "...##...",
         "........",
         "........"],
        [".........",
         ".##...##.",
         ".###.###.",
         "..#####..",
         "...###...",
         "....#....",
         ".........",
         "........."],
    ]),
    # 11
    (7, 9, 10, [
        [".#####.",
         "#######",
         "##...##",
         "##.#.##",
         "#######",
         "##.#.##",
         "##...##",
         "#######",
         ".#####."],
        ["######",
         "#....#",
         "#....#",
         "#.##.#",
         "#.##.#",
         "#....#",
         "#....#",
         "######"],
        [".......",
         ".#...#.",
         "...#...",
         "..###..",
         ".......",
         "..###..",
         "...#...",
         ".#...#.",
         "......."],
        ["......",
         "......",
         "..##..",
         "......",
         "......",
         "..##..",
         "......",
         "......"],
    ]),
    # 12
    (8, 9, 10, [
        ["########",
         "#......#",
         "#.####.#",
         "#.#..#.#",
         "#.#..#.#",
         "#.#..#.#",
         "#.####.#",
         "#......#",
         "########"],
        ["#######",
         "#.....#",
         "#.....#",
         "#.....#",
         "#.....#",
         "#.....#",
         "#.....#",
         "#######"],
        ["........",
         ".######.",
         ".#....#.",
         ".#.##.#.",
         ".#.##.#.",
         ".#.##.#.",
         ".#....#.",
         ".######.",
         "........"],
        [".......",
         ".......",
         "..###..",
         "..#.#..",
         "..#.#..",
         "..###..",
         ".......",
         "......."],
    ]),
    # 13
    (9, 9, 10, [
        ["....#....",
         "...###...",
         "..#####..",
         ".#######.",
         "####.####",
         ".#######.",
         "..#####..",
         "...###...",
         "....#...."],
        ["...##...",
         "..####..",
         ".######.",
         "########",
         "########",
         ".######.",
         "..####..",
         "...##..."],
        [".........",
         "....#....",
         "...###...",
         "..##.##..",
         ".##...##.",
         "..##.##..",
         "...###...",
         "....#....",
         "........."],
        ["........",
         "........",
         "...##...",
         "..#..#..",
         "..#..#..",
         "...##...",
         "........",
         "........"],
    ]),
    # 14
    (9, 9, 11, [
        ["##.....##",
         "###...###",
         ".###.###.",
         "..#####..",
         "...###...",
         "..#####..",
         ".###.###.",
         "###...###",
         "##.....##"],
        ["##....##",
         "###..###",
         ".######.",
         "..####..",
         "..####..",
         ".######.",
         "###..###",
         "##....##"],
        [".........",
         ".##...##.",
         ".###.###.",
         "..#####..",
         "...#.#...",
         "..#####..",
         ".###.###.",
         ".##...##.",
         "........."],
    ]),
    # 15
    (9, 10, 12, [
        [".#######.",
         "#########",
         "##.....##",
         "##.###.##",
         "##.###.##",
         "##.###.##",
         "##.###.##",
         "##.....##",
         "#########",
         ".#######."],
        ["########",
         "#......#",
         "#......#",
         "#..##..#",
         "#..##..#",
         "#..##..#",
         "#......#",
         "#......#",
         "########"],
        [".........",
         ".#.....#.",
         ".........",
         "...#.#...",
         "...#.#...",
         "...#.#...",
         "...#.#...",
         ".........",
         ".#.....#.",
         "........."],
        ["........",
         "........",
         "........",
         "...##...",
         "........",
         "...##...",
         "........",
         "........",
         "........"],
    ]),
    # 16
    (9, 11, 13, [
        ["...###...",
         "..#####..",
         ".#######.",
         "#########",
         "####.####",
         "###...###",
         "####.####",
         "#########",
         ".#######.",
         "..#####..",
         "...###..."],
        ["..####..",
         ".#....#.",
         "#......#",
         "#......#",
         "#......#",
         "#......#",
         "#......#",
         "#......#",
         ".#....#.",
         "..####.."],
        [".........",
         "...###...",
         "..#####..",
         ".##...##.",
         ".#.....#.",
         ".#.....#.",
         ".#.....#.",
         ".##...##.",
         "..#####..",
         "...###...",
         "........."],
        ["........",
         "........",
         "........",
         ".#....#.",
         ".#....#.",
         ".#....#.",
         ".#....#.",
         "........",
         "........",
         "........"],
    ]),
    # 17
    (9, 10, 13, [
        ["###...###",
         "###...###",
         "###...###",
         "#########",
         "#########",
         "#########",
         "#########",
         "###...###",
         "###...###",
         "###...###"],
        ["#......#",
         "#......#",
         "#......#",
         "########",
         "########",
         "########",
         "#......#",
         "#......#",
         "#......#"],
        [".........",
         ".#.....#.",
         ".#.....#.",
         ".#.....#.",
         ".#######.",
         ".#######.",
         ".#.....#.",
         ".#.....#.",
         ".#.....#.",
         "........."],
        ["........",
         "........",
         "........",
         "........",
         "..####..",
         "........",
         "........",
         "........",
         "........"],
    ]),
    # 18
    (9, 11, 14, [
        ["#########",
         "#.......#",
         "#.#####.#",
         "#.#...#.#",
         "#.#.#.#.#",
         "#.#.#.#.#",
         "#.#.#.#.#",
         "#.#...#.#",
         "#.#####.#",
         "#.......#",
         "#########"],
        ["########",
         "#......#",
         "#......#",
         "#......#",
         "#......#",
         "#......#",
         "#......#",
         "#......#",
         "#......#",
         "########"],
        [".........",
         ".#######.",
         ".#.....#.",
         ".#.###.#.",
         ".#.#.#.#.",
         ".#.#.#.#.",
         ".#.#.#.#.",
         ".#.###.#.",
         ".#.....#.",
         ".#######.",
         "........."],
        ["........",
         "........",
         "..####..",
         "..#..#..",
         "..#..#..",
         "..#..#..",
         "..#..#..",
         "..####..",
         "........",
         "........"],
        [".........",
         ".........",
         ".........",
         ".........",
         "....#....",
         "....#....",
         "....#....",
         ".........",
         ".........",
         ".........",
         "........."],
    ]),
    # 19
    (9, 11, 14, [
        ["###...###",
         "####.####",
         "#########",
         "#########",
         ".#######.",
         "..#####..",
         ".#######.",
         "#########",
         "#########",
         "####.####",
         "###...###"],
        ["##....##",
         "#......#",
         "#......#",
         "#......#",
         ".#....#.",
         ".#....#.",
         "#......#",
         "#......#",
         "#......#",
         "##....##"],
        [".........",
         ".##...##.",
         ".#.....#.",
         ".........",
         "..#####..",
         "...#.#...",
         "..#####..",
         ".........",
         ".#.....#.",
         ".##...##.",
         "........."],
        ["........",
         "........",
         ".##..##.",
         "........",
         "..####..",
         "..####..",
         "........",
         ".##..##.",
         "........",
         "........"],
        [".........",
         ".........",
         ".........",
         "...#.#...",
         "....#....",
         "...###...",
         "....#....",
         "...#.#...",
         ".........",
         ".........",
         "........."],
    ]),
    # 20
    (9, 10, 14, [
        ["##.....##",
         "###...###",
         "####.####",
         "#########",
         ".#######.",
         ".#######.",
         "#########",
         "####.####",
         "###...###",
         "##.....##"],
        ["#......#",
         "##....##",
         "###..###",
         ".######.",
         "..####..",
         ".######.",
         "###..###",
         "##....##",
         "#......#"],
        [".........",
         "#.......#",
         ".##...##.",
         "..#####..",
         "...###...",
         "...###...",
         "..#####..",
         ".##...##.",
         "#.......#",
         "........."],
        ["........",
         "........",
         ".#....#.",
         "..#..#..",
         "........",
         "..#..#..",
         ".#....#.",
         "........",
         "........"],
        [".........",
         ".........",
         ".........",
         "....#....",
         "...#.#...",
         "...#.#...",
         "....#....",
         ".........",
         ".........",
         "........."],
    ]),
]


def slots_of(width, height, layers):
    """Slots (indexX, indexY, layer) from the drawings; row 0 of a drawing is the top row."""
    slots = []
    for li, rows in enumerate(layers, start=1):
        w = width if li % 2 else width - 1
        h = height if li % 2 else height - 1
        if len(rows) != h or any(len(r) != w for r in rows):
            raise ValueError("layer %d must be %d rows of %d" % (li, h, w))
        for r, row in enumerate(rows):
            if row != row[::-1]:
                raise ValueError("layer %d row %d is not symmetric: %s" % (li, r, row))
            for x, ch in enumerate(row):
                if ch == "#":
                    slots.append((x, h - 1 - r, li))
                elif ch != ".":
                    raise ValueError("layer %d row %d: unexpected %r" % (li, r, ch))
    return slots


def position(slot):
    x, y, layer = slot
    off = 0.6 if layer % 2 == 0 else 0.0
    return 1.2 * x + off, 1.2 * y + off


def check(level):
    """The rules every level file must meet; returns a list of faults."""
    faults = []
    tiles = level["levelEditorTiles"]
    n = level["numberOfTiles"]
    if n != len(tiles):
        faults.append("numberOfTiles %d but %d slots" % (n, len(tiles)))
    if n % COMBO:
        faults.append("numberOfTiles %d is not a multiple of 3" % n)
    if not 1 <= level["numberOfItemTypes"] <= 20:
        faults.append("numberOfItemTypes %d outside 1..20" % level["numberOfItemTypes"])
    if n < COMBO * level["numberOfItemTypes"]:
        faults.append("too few tiles to deal every type")
    if not 1 <= level["width"] <= MAX_W or not 1 <= level["height"] <= MAX_H:
        faults.append("grid %dx%d exceeds %dx%d" % (level["width"], level["height"], MAX_W, MAX_H))
    seen = set()
    for t in tiles:
        key = (t["indexX"], t["indexY"], t["layer"])
        if key in seen:
            faults.append("slot %s twice" % (key,))
        seen.add(key)
        if not 1 <= t["layer"] <= level["numberOfLayers"]:
            faults.append("slot %s: layer outside 1..%d" % (key, level["numberOfLayers"]))
        if not (0 <= t["indexX"] < level["width"] and 0 <= t["indexY"] < level["height"]):
            faults.append("slot %s outside the %dx%d grid" % (key, level["width"], level["height"]))
    if {t["layer"] for t in tiles} != set(range(1, level["numberOfLayers"] + 1)):
        faults.append("some layer is empty")
    # on a 9:16 screen the camera centres on the level and the tray rests 6.6 units above that
    # centre; the top of the board's highest tile picture must stay below the tray
    if tiles:
        top = max(position((t["indexX"], t["indexY"], t["layer"]))[1] for t in tiles) + TILE_TOP
        tray_bottom = 0.6 * level["height"] + 0.45 + 6.6 - TRAY_HALF_HEIGHT
        if top > tray_bottom:
            faults.append("board top %.2f reaches the tray (%.2f)" % (top, tray_bottom))
    if level["levelID"] == 1:
        top = max(t["layer"] for t in tiles)
        low = min(t["indexY"] for t in tiles if t["layer"] == top)
        if sum(1 for t in tiles if t["layer"] == top and t["indexY"] == low) < 3:
            faults.append("tutorial 1 needs three slots in the lowest row of the top layer")
    return faults


def deal(n_tiles, n_types, rnd):
    """The game's deal: whole triples of a random choice of types, spread at random."""
    chosen = rnd.sample(range(20), n_types)
    per = 3 * (n_tiles // (3 * n_types))
    types = [t for t in chosen for _ in range(per)]
    extra = (n_tiles - per * n_types) // 3
    rnd.shuffle(chosen)
    for t in chosen[:extra]:
        types += [t] * 3
    rnd.shuffle(types)
    return types


def coverers(slots):
    """For each tile, the tiles of higher layers closer than 1.0 (the covering rule)."""
    pos = [position(s) for s in slots]
    above = [[] for _ in slots]
    for i, (xi, yi) in enumerate(pos):
        for j, (xj, yj) in enumerate(pos):
            if slots[j][2] > slots[i][2] and (xi - xj) ** 2 + (yi - yj) ** 2 < 1.0:
                above[i].append(j)
    return above


def greedy_game(slots, above, types, rnd):
    """A player who takes a free tile of a type already in the tray (the fullest group first),
    else a free tile of the type with the most free tiles. True when the level is cleared."""
    covers = [[] for _ in slots]
    count = [len(a) for a in above]
    for i, a in enumerate(above):
        for j in a:
            covers[j].append(i)
    on_board = set(range(len(slots)))
    tray = {}
    while on_board:
        free = [i for i in on_board if count[i] == 0]
        by_type = {}
        for i in free:
            by_type.setdefault(types[i], []).append(i)
        in_tray = [t for t in by_type if tray.get(t, 0) > 0]
        if in_tray:
            t = max(in_tray, key=lambda t: (tray[t], len(by_type[t]), rnd.random()))
        else:
            t = max(by_type, key=lambda t: (len(by_type[t]), rnd.random()))
        # within the type, the tile that frees the most others
        pick = max(by_type[t], key=lambda i: (sum(1 for k in covers[i] if count[k] == 1), slots[i][2], rnd.random()))
        on_board.discard(pick)
        for k in covers[pick]:
            count[k] -= 1
        tray[t] = tray.get(t, 0) + 1
        if tray[t] == COMBO:
            del tray[t]
        elif sum(tray.values()) >= STACK:
            return False
    return True


def win_rate(level, games, seed):
    slots = [(t["indexX"], t["indexY"], t["layer"]) for t in level["levelEditorTiles"]]
    above = coverers(slots)
    rnd = random.Random(seed)
    wins = 0
    for _ in range(games):
        wins += greedy_game(slots, above, deal(level["numberOfTiles"], level["numberOfItemTypes"], rnd), rnd)
    return wins / games


def make_level(level_id, spec):
    width, height, n_types, layers = spec
    slots = slots_of(width, height, layers)
    slots.sort(key=lambda s: (s[2], -s[1], s[0]))  # layer by layer, top row first, left to right
    return {
        "width": width,
        "height": height,
        "mapID": MAP_ID,
        "levelID": level_id,
        "numberOfItemTypes": n_types,
        "numberOfLayers": len(layers),
        "numberOfTiles": len(slots),
        "levelEditorTiles": [{"indexX": x, "indexY": y, "layer": l} for x, y, l in slots],
    }


def to_json(level):
    head = ", ".join('"%s": %d' % (k, v) for k, v in level.items() if k != "levelEditorTiles")
    tiles = ",\n".join('  {"indexX": %d, "indexY": %d, "layer": %d}' % (t["indexX"], t["indexY"], t["layer"])
                       for t in level["levelEditorTiles"])
    text = "{%s,\n \"levelEditorTiles\": [\n%s\n]}\n" % (head, tiles)
    assert json.loads(text) == level
    return text


def main():
    write = "--check" not in sys.argv
    games = 400
    failed = False
    print("level  grid   layers  tiles  types  greedy wins")
    for i, spec in enumerate(LEVELS, start=1):
        level = make_level(i, spec)
        faults = check(level)
        rate = 0.0 if faults else win_rate(level, games, seed=i)
        print("%5d  %dx%-3d  %6d  %5d  %5d  %10.0f%%%s" % (
            i, level["width"], level["height"], level["numberOfLayers"], level["numberOfTiles"],
            level["numberOfItemTypes"], 100 * rate, "  FAULTS: " + "; ".join(faults) if faults else ""))
        failed |= bool(faults)
        if write and not faults:
            with open(os.path.join(HERE, "Map-%d_Level-%d.json" % (MAP_ID, i)), "w") as f:
                f.write(to_json(level))
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
