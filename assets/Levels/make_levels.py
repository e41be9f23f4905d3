#!/usr/bin/env python3
"""Writes the level files of all six maps, checks them and prints a table of their sizes.

    python3 assets/Levels/make_levels.py              # write Map-M_Level-N.json, print the table
    python3 assets/Levels/make_levels.py --check      # only check, write nothing
    python3 assets/Levels/make_levels.py --greedy 400 # also estimate a greedy player's win rate
    python3 assets/Levels/make_levels.py --map 3      # only map 3 (with any of the above)

Map 1 is drawn by hand below: one list of rows per layer, top row first, '#' a tile, '.' empty.
Odd layers (1, 3, 5) use the level's grid of width x height; even layers sit half a tile up and
to the right, so their grid is one column and one row smaller. Every row is drawn symmetric.
Maps 2 to 6 are built from shape families, one set of families per map (see MAPS): each shape
is a rule over the centred coordinates of a cell, so its symmetry is exact.

How hard a level is, is measured by the game's own rules along a new player's journey:
`brindlemoor-levels journey` plays players through every level with one purse
(docs/level-rates.md). The hard levels (every fifth of maps 2 to 6) are tuned so that the typical
player wins about two attempts in five: fewer than half win at the first try, and nine in ten are
through within eight. One type more or less moves a hard level's first-try share by 0.1 to 0.2,
too coarse on its own, so the depth (layers) and the shape's own parameters (a smaller hole, a
pile in the middle of a ward, a wider spoke) tune it finer. Measure a single level's first-try
share with `brindlemoor-levels journey --model typical --players 1000 --attempts 1 FILE` (the share
not stuck); a level at 0.35 to 0.42 there keeps the curve along the whole journey. Every hard
level's deals must also stay winnable (`brindlemoor-levels solve`): the game draws again when a
draw is not proved winnable, and piles so deep that most draws are lost (map 5's diamonds at eight
layers) can use up its draws; fewer layers keep it well within them. Ordinary levels take the
typical player one or two attempts and the one after a hard level is a rest. Map 1 teaches the
game and has no hard level.
Standard library only.
"""

import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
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


# ---------------------------------------------------------------------------------------------
# Shapes of maps 2 to 6. A shape is member(layer, dx, dy) -> bool over centred coordinates in
# half tiles: a tile is 2 units wide, the board's centre is (0, 0), so odd layers have dx of the
# parity of width - 1 and even layers the other parity. Rules that only look at |dx| are mirror
# symmetric, rules that look at (dx, dy) and (-dx, -dy) alike are turn symmetric, exactly.


def grid_dims(width, height, layer):
    return (width, height) if layer % 2 else (width - 1, height - 1)


def centred(width, height, layer, x, y):
    if layer % 2:
        return 2 * x - (width - 1), 2 * y - (height - 1)
    return 2 * x + 1 - (width - 1), 2 * y + 1 - (height - 1)


def cells_of(width, height, layers, member):
    slots = []
    for layer in range(1, layers + 1):
        lw, lh = grid_dims(width, height, layer)
        for y in range(lh):
            for x in range(lw):
                if member(layer, *centred(width, height, layer, x, y)):
                    slots.append((x, y, layer))
    return slots


def mirror_partner(width, height, slot):
    x, y, layer = slot
    lw, _ = grid_dims(width, height, layer)
    return (lw - 1 - x, y, layer)


def turn_partner(width, height, slot):
    x, y, layer = slot
    lw, lh = grid_dims(width, height, layer)
    return (lw - 1 - x, lh - 1 - y, layer)


def whole_triples(width, height, slots, partner):
    """Takes tiles off the top until the count is a multiple of 3, keeping the symmetry: a tile
    that is its own partner (on the axis) counts one, a pair two."""
    slots = list(slots)
    for _ in range(4):
        rest = len(slots) % 3
        if rest == 0:
            return slots
        top = max(s[2] for s in slots)
        layer = [s for s in slots if s[2] == top] if sum(1 for s in slots if s[2] == top) > 2 else \
            [s for s in slots if s[2] >= top - 1]
        alone = [s for s in layer if partner(width, height, s) == s]
        pairs = [s for s in layer if partner(width, height, s) != s and partner(width, height, s) in slots]
        # the outermost first, so that the shape's middle stays whole
        far = lambda s: (-abs(centred(width, height, s[2], s[0], s[1])[0]) -
                         abs(centred(width, height, s[2], s[0], s[1])[1]), s)
        if rest == 1 and alone:
            slots.remove(min(alone, key=far))
        elif rest == 2 and pairs:
            s = min(pairs, key=far)
            slots.remove(s)
            slots.remove(partner(width, height, s))
        elif rest == 2 and len(alone) >= 2:
            for s in sorted(alone, key=far)[:2]:
                slots.remove(s)
        elif pairs:
            s = min(pairs, key=far)
            slots.remove(s)
            slots.remove(partner(width, height, s))
        else:
            raise ValueError("cannot trim the shape to whole triples")
    raise ValueError("cannot trim the shape to whole triples")


def ring_band(dx, dy, inner, outer):
    d = dx * dx + dy * dy
    return inner * inner <= d <= outer * outer


# Map 2, Reactor: round shapes, rings around a core, four-way mirror symmetric.

def dome(radius, shrink):
    """A round dome that narrows layer by layer."""
    return lambda layer, dx, dy: ring_band(dx, dy, 0, radius - shrink * (layer - 1))


def rings(radius, width, core):
    """Rings of the reactor, each layer's ring inside the one below; a core pile in the middle."""
    def member(layer, dx, dy):
        outer = radius - 2 * (layer - 1)
        return ring_band(dx, dy, outer - width, outer) or ring_band(dx, dy, 0, core - (layer - 1) // 2)
    return member


def spoked(radius, core):
    """A ring with four spokes on the odd layers; the even layers bridge the spokes and the ring."""
    def member(layer, dx, dy):
        r = radius - (layer - 1)
        ring = ring_band(dx, dy, r - 2, r)
        spoke = (abs(dx) <= 1 or abs(dy) <= 1) and ring_band(dx, dy, 0, r)
        hub = ring_band(dx, dy, 0, core)
        if layer % 2:
            return ring or spoke or hub
        return ring_band(dx, dy, r - 3, r - 1) or hub or (abs(abs(dx) - abs(dy)) <= 1 and ring_band(dx, dy, 0, r - 2))
    return member


def fuel_rods(radius, rods):
    """A round vessel; rods rise in a ring of piles from its floor."""
    def member(layer, dx, dy):
        if layer <= 2:
            return ring_band(dx, dy, 0, radius - layer + 1)
        d = math.hypot(dx, dy)
        return abs(d - rods) <= 1.6 and (abs(dx) <= 1.5 or abs(dy) <= 1.5 or abs(abs(dx) - abs(dy)) <= 1.5)
    return member


# Map 3, Upper Engine: towers standing on a low deck, mirrored left and right.

def towers(deck_rows, spots, base_layers=1):
    """A deck of the given half-heights on the lowest layers and towers on it: spots is a list of
    (x, y, half-size, height) in half tiles, mirrored across the middle."""
    def member(layer, dx, dy):
        if layer <= base_layers and abs(dy) <= deck_rows - (layer - 1):
            return True
        for sx, sy, size, height in spots:
            if layer <= height and abs(abs(dx) - sx) <= size and abs(dy - sy) <= size:
                return True
        return False
    return member


def skyline(width, heights):
    """A row of towers of the given heights, tallest where the list puts them, over a deck."""
    def member(layer, dx, dy):
        if layer == 1:
            return abs(dy) <= 4
        column = abs(dx) // 2
        if column >= len(heights):
            return False
        return layer <= heights[column] and dy >= -4 and dy <= 2 * heights[column] - 6 - layer
    return member


def gantry(span, legs, top):
    """Two legs rising from a deck and a beam across their tops."""
    def member(layer, dx, dy):
        if layer == 1:
            return abs(dy) <= 2 or (abs(dx) >= span - 2 and abs(dx) <= span and abs(dy) <= 8)
        leg = abs(abs(dx) - span + 1) <= 2 and abs(dy) <= 4 and layer <= legs
        beam = layer >= legs - 1 and layer <= legs + top and abs(dy) <= 1 and abs(dx) <= span
        return leg or beam
    return member


# Map 4, Lower Engine: spirals and swirls, the same when turned half round, never mirrored.

def spiral_arm(turns, gap, thick, start):
    """Cells near an Archimedean spiral r = start + gap * angle / (2 pi), as one arm."""
    steps = int(120 * turns) + 1
    points = []
    for i in range(steps):
        a = 2 * math.pi * turns * i / steps
        r = start + gap * a / (2 * math.pi)
        points.append((r * math.cos(a), r * math.sin(a)))
    def near(dx, dy, twist):
        c, s = math.cos(twist), math.sin(twist)
        x, y = dx * c + dy * s, -dx * s + dy * c
        return any((x - px) ** 2 + (y - py) ** 2 <= thick * thick for px, py in points)
    return near


def swirl(turns, gap, thick, start, twist):
    """Two spiral arms; every layer turns them a little further."""
    arm = spiral_arm(turns, gap, thick, start)
    def member(layer, dx, dy):
        t = twist * (layer - 1)
        return arm(dx, dy, t) or arm(-dx, -dy, t)
    return member


def vortex(radius, twist, thick):
    """A disc on the floor and two bent blades above it that turn with the height."""
    def member(layer, dx, dy):
        if layer == 1:
            return ring_band(dx, dy, 0, radius)
        a = twist * (layer - 2)
        c, s = math.cos(a), math.sin(a)
        for sx, sy in ((dx, dy), (-dx, -dy)):
            x, y = sx * c + sy * s, -sx * s + sy * c
            # a blade: a bent bar from the hub to the rim
            if 0 <= x <= radius and abs(y - 0.12 * x * x / max(radius, 1)) <= thick:
                return True
        return ring_band(dx, dy, 0, 2)
    return member


def yin_yang(radius, shrink):
    """A disc split by an S into two halves that rise one layer apart."""
    def member(layer, dx, dy):
        r = radius - shrink * (layer - 1)
        if not ring_band(dx, dy, 0, r):
            return False
        if layer == 1:
            return True
        upper = dy > 0 if dx == 0 else dx > 0
        lobe = (dx - r / 2) ** 2 + dy * dy <= (r / 2) ** 2
        lobe_other = (dx + r / 2) ** 2 + dy * dy <= (r / 2) ** 2
        side = (dy > 0 and not lobe) or lobe_other
        side_turned = (-dy > 0 and not lobe_other) or lobe
        return side if layer % 2 == 0 else side_turned
    return member


# Map 5, Security: walls, lattices and diamonds, mirrored both ways.

def lattice(half_width, half_height, shrink):
    """A lattice of walls two tiles apart on the odd layers, with checkered lids on the even
    layers; every layer up is smaller."""
    def member(layer, dx, dy):
        k = shrink * (layer - 1)
        if abs(dx) > half_width - k or abs(dy) > half_height - k:
            return False
        if layer % 2:
            return (dx // 2) % 2 == 0 or (dy // 2) % 2 == 0
        return ((dx + dy) // 2) % 2 == 0
    return member


def diamonds(size, step, hole):
    """Nested diamonds: each layer's band lies inside the one below."""
    def member(layer, dx, dy):
        m = abs(dx) + abs(dy)
        outer = size - step * (layer - 1)
        return outer - 4 <= m <= outer or m <= hole - (layer - 1)
    return member


def corridors(half_width, half_height, layers_of_walls):
    """Walls along the rows on odd layers and along the columns on even ones, woven together."""
    def member(layer, dx, dy):
        if abs(dx) > half_width or abs(dy) > half_height:
            return False
        if layer > layers_of_walls:
            return abs(dx) <= 2 and abs(dy) <= 2 + 2 * (layers_of_walls + 2 - layer)
        if layer % 2:
            return abs(dy) % 4 == 0 or abs(dx) == half_width
        return abs(dx) % 4 == 1
    return member


def shield(half_width, top, point, layers):
    """A shield: flat top, sides running to a point, an emblem rising in the middle."""
    def member(layer, dx, dy):
        if dy > top or dy < -point:
            return False
        edge = half_width if dy >= 0 else half_width * (dy + point) / point
        inset = layer - 1
        return abs(dx) <= edge - inset and dy <= top - inset
    return member


# Map 6, Med Bay: crosses, capsules, hearts and stepped piles, the hardest of the game.

def cross(arm, thick, shrink):
    """A plus sign that narrows its arms layer by layer."""
    def member(layer, dx, dy):
        a = arm - shrink * (layer - 1)
        t = thick - (layer - 1) // 3
        return (abs(dx) <= t and abs(dy) <= a) or (abs(dy) <= t and abs(dx) <= a)
    return member


def capsule(half_length, radius, shrink):
    """A pill standing upright: a bar with round ends, narrowing upwards."""
    def member(layer, dx, dy):
        r = radius - shrink * (layer - 1)
        y = max(0, abs(dy) - half_length)
        return dx * dx + y * y <= r * r
    return member


def heart(size, shrink):
    """A heart, mirrored left and right, narrowing upwards."""
    def member(layer, dx, dy):
        s = size - shrink * (layer - 1)
        if s <= 0:
            return False
        x, y = abs(dx) / s, (dy + 0.2 * s) / s
        return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0
    return member


def ziggurat(half_width, half_height, step):
    """A stepped pile: each layer a smaller rectangle."""
    def member(layer, dx, dy):
        k = step * (layer - 1)
        return abs(dx) <= half_width - k and abs(dy) <= half_height - k
    return member


def ward(arm, thick, spots):
    """A cross on the floor with piles rising at its four ends."""
    def member(layer, dx, dy):
        if layer <= 2:
            return (abs(dx) <= thick and abs(dy) <= arm) or (abs(dy) <= thick and abs(dx) <= arm)
        for sx, sy, size, height in spots:
            if layer <= height and ((abs(abs(dx) - sx) <= size and abs(dy - sy) <= size) or
                                    (abs(abs(dy) - sx) <= size and abs(dx - sy) <= size)):
                return True
        return False
    return member


def square_spiral(period, twist, hub, shrink=0):
    """Two arms winding out from a hub, period tiles from one turn of an arm to the next; every
    layer turns them by twist of a full turn and, with shrink, reaches shrink half tiles less far."""
    def arm(layer, dx, dy):
        r = max(abs(dx), abs(dy)) / 2.0
        t = (math.atan2(dy, dx) / (2 * math.pi) + twist * (layer - 1)) % 1.0
        return (r - period * t) % period < 1.0
    def member(layer, dx, dy):
        if max(abs(dx), abs(dy)) <= hub:
            return True
        if max(abs(dx), abs(dy)) > 10 - shrink * (layer - 1):
            return False
        return arm(layer, dx, dy) or arm(layer, -dx, -dy)
    return member


def gear(radius, teeth, slant, layers_of_teeth):
    """A wheel with slanted teeth round a hub; the slant makes it turn one way."""
    def member(layer, dx, dy):
        d = math.hypot(dx, dy)
        a = math.atan2(dy, dx) + slant * d / max(radius, 1)
        tooth = math.cos(teeth * a) > 0.2
        if layer == 1:
            return d <= radius - 2
        if layer <= layers_of_teeth:
            r = radius - (layer - 2)
            return (r - 3 <= d <= r and tooth) or d <= 2 + (layer % 2)
        return d <= 3 - (layer - layers_of_teeth)
    return member




# ---------------------------------------------------------------------------------------------
# Maps 2 to 6: thirty levels each, (width, height, layers, types, shape, symmetry). Within a map the
# levels grow; every fifth is a hard one and the one after it a rest. M = mirror symmetric
# (left-right), T = the same turned half round.
M, T = mirror_partner, turn_partner

MAPS = {
    # Reactor: domes, rings around a core, spokes, fuel rods.
    2: [
        (7, 7, 3, 6, dome(6, 2), M),
        (7, 7, 3, 7, rings(7, 3, 2), M),
        (9, 9, 3, 7, dome(8, 2), M),
        (9, 9, 3, 8, spoked(9, 2), M),
        (9, 9, 8, 15, rings(9, 3, 5), M),
        (7, 7, 3, 6, dome(6, 1.5), M),
        (9, 9, 4, 8, fuel_rods(8, 5), M),
        (9, 9, 4, 8, spoked(9, 3), M),
        (9, 9, 4, 9, dome(9, 2), M),
        (9, 9, 6, 18, rings(9, 3, 4), M),
        (9, 9, 3, 7, spoked(8, 2), M),
        (9, 9, 5, 9, fuel_rods(8, 6), M),
        (9, 11, 4, 9, dome(10, 2), M),
        (9, 9, 4, 10, rings(9, 4, 3), M),
        (9, 9, 5, 18, spoked(9, 4), M),
        (7, 7, 4, 7, dome(7, 1.5), M),
        (9, 9, 6, 10, fuel_rods(9, 5), M),
        (9, 11, 5, 10, rings(10, 3, 4), M),
        (9, 9, 5, 11, dome(9, 1.5), M),
        (9, 9, 6, 18, spoked(9, 2.5), M),
        (9, 9, 4, 9, rings(8, 3, 2), M),
        (9, 9, 6, 11, fuel_rods(8, 4), M),
        (9, 11, 5, 11, dome(10, 1.5), M),
        (9, 9, 5, 12, rings(9, 4, 5), M),
        (9, 11, 8, 16, spoked(10, 4), M),
        (9, 9, 4, 9, dome(8, 2), M),
        (9, 11, 7, 12, fuel_rods(9, 6), M),
        (9, 11, 6, 12, rings(10, 4, 5), M),
        (9, 11, 6, 13, dome(10, 1.2), M),
        (9, 11, 8, 18, spoked(10, 3), M),
    ],
    # Upper Engine: towers on decks, gantries, skylines; mirrored left and right.
    3: [
        (9, 9, 4, 8, towers(4, [(4, 2, 2, 4)]), M),
        (9, 9, 5, 8, towers(6, [(0, 0, 2, 5), (6, 4, 1, 3)]), M),
        (9, 9, 5, 9, gantry(7, 4, 1), M),
        (9, 11, 5, 9, skyline(9, [5, 3, 4, 2, 2]), M),
        (9, 11, 6, 15, towers(4, [(5, 4, 2, 6), (0, -4, 2, 3)]), M),
        (9, 9, 4, 8, towers(6, [(4, 0, 2, 4)]), M),
        (9, 9, 6, 10, gantry(7, 5, 1), M),
        (9, 11, 6, 10, skyline(9, [6, 4, 5, 3, 2]), M),
        (9, 11, 6, 10, towers(6, [(6, 6, 2, 6), (0, 0, 2, 5), (6, -6, 2, 4)]), M),
        (9, 11, 7, 16, towers(4, [(4, 4, 2, 7), (4, -4, 2, 7)]), M),
        (9, 9, 5, 9, gantry(6, 4, 1), M),
        (9, 11, 7, 11, skyline(9, [7, 5, 6, 3, 2]), M),
        (9, 11, 6, 11, towers(6, [(0, 6, 2, 6), (6, 0, 2, 6), (0, -6, 2, 4)]), M),
        (9, 9, 7, 11, gantry(7, 6, 1), M),
        (9, 11, 6, 15, towers(4, [(6, 4, 2, 8), (0, -4, 2, 8)]), M),
        (9, 9, 5, 9, towers(6, [(4, 2, 2, 5)]), M),
        (9, 11, 7, 12, skyline(9, [7, 6, 7, 4, 3]), M),
        (9, 11, 7, 12, towers(6, [(6, 6, 2, 7), (2, 0, 1, 6), (6, -6, 2, 5)]), M),
        (9, 9, 8, 12, gantry(7, 6, 2), M),
        (9, 11, 7, 15, towers(4, [(4, 6, 2, 8), (4, -2, 1, 8), (0, -8, 1, 6)]), M),
        (9, 11, 6, 10, skyline(9, [6, 3, 4, 2, 2]), M),
        (9, 11, 8, 13, towers(6, [(0, 6, 2, 8), (6, 0, 2, 7), (0, -6, 2, 6)]), M),
        (9, 9, 8, 13, gantry(6, 7, 1), M),
        (9, 11, 8, 13, skyline(9, [8, 6, 7, 5, 3]), M),
        (9, 11, 9, 13, towers(4, [(6, 6, 2, 9), (0, 0, 1, 9), (6, -6, 1, 7)]), M),
        (9, 9, 6, 10, towers(6, [(4, 0, 2, 6)]), M),
        (9, 11, 9, 12, towers(6, [(4, 6, 2, 9), (4, -6, 1, 9)]), M),
        (9, 11, 8, 14, skyline(9, [8, 7, 8, 5, 4]), M),
        (9, 9, 9, 12, gantry(7, 8, 1), M),
        (9, 11, 9, 13, towers(4, [(6, 6, 1, 10), (0, 0, 2, 10), (6, -6, 1, 8), (0, -8, 1, 6)]), M),
    ],
    # Lower Engine: double spirals, vortices and gears; the same turned half round, never mirrored.
    4: [
        (7, 7, 3, 8, square_spiral(4, 0.125, 1), T),
        (9, 9, 3, 9, square_spiral(4, 0.125, 1), T),
        (9, 9, 4, 9, vortex(8, 0.7, 1.5), T),
        (9, 9, 4, 10, gear(9, 4, 1.2, 4), T),
        (9, 9, 9, 20, square_spiral(4, 0.25, 1), T),
        (7, 7, 4, 8, square_spiral(3, 0.125, 0), T),
        (9, 9, 5, 10, vortex(8, 0.5, 1.8), T),
        (9, 9, 5, 10, gear(9, 6, 1.5, 5), T),
        (9, 9, 4, 11, square_spiral(4, 0.125, 2), T),
        (9, 11, 9, 14, square_spiral(4, 0.25, 1, 1), T),
        (9, 9, 4, 9, vortex(8, 0.9, 1.5), T),
        (9, 9, 5, 11, square_spiral(3, 0.125, 1), T),
        (9, 9, 6, 11, gear(9, 4, 2.0, 5), T),
        (9, 9, 5, 12, square_spiral(4, 0.375, 1), T),
        (9, 11, 9, 17, square_spiral(4, 0.125, 1, 1), T),
        (9, 9, 4, 9, gear(8, 6, 1.0, 4), T),
        (9, 9, 6, 12, vortex(8, 0.6, 2.0), T),
        (9, 11, 5, 12, square_spiral(3, 0.25, 1, 1), T),
        (9, 9, 6, 13, square_spiral(4, 0.125, 2, 1), T),
        (9, 11, 7, 16, square_spiral(4, 0.25, 2, 1), T),
        (9, 9, 5, 10, vortex(8, 0.8, 1.6), T),
        (9, 9, 6, 12, gear(9, 6, 1.8, 6), T),
        (9, 11, 6, 13, square_spiral(3, 0.125, 1, 1), T),
        (9, 9, 7, 14, square_spiral(4, 0.125, 1, 1), T),
        (9, 11, 6, 19, square_spiral(4, 0.375, 1, 1.2), T),
        (9, 9, 5, 10, square_spiral(4, 0.25, 1), T),
        (9, 9, 7, 13, vortex(8, 0.5, 2.2), T),
        (9, 11, 7, 14, square_spiral(3, 0.25, 2, 1.5), T),
        (9, 9, 7, 14, gear(9, 4, 1.5, 7), T),
        (9, 11, 8, 14, square_spiral(4, 0.125, 2, 1.5), T),
    ],
    # Security: lattices, nested diamonds, woven corridors, shields; mirrored both ways.
    5: [
        (9, 9, 3, 9, lattice(8, 8, 2), M),
        (9, 9, 4, 9, diamonds(10, 2, 2), M),
        (9, 9, 4, 10, shield(8, 6, 8, 4), M),
        (9, 9, 4, 10, corridors(8, 8, 3), M),
        (9, 11, 6, 16, diamonds(9, 1, 5), M),
        (9, 9, 4, 9, diamonds(9, 2, 0), M),
        (9, 11, 5, 11, shield(8, 8, 10, 5), M),
        (9, 9, 5, 11, corridors(8, 8, 4), M),
        (9, 9, 5, 12, lattice(8, 8, 1), M),
        (9, 11, 7, 20, diamonds(12, 1.2, 7), M),
        (9, 9, 4, 10, shield(8, 6, 8, 4), M),
        (9, 11, 5, 12, corridors(8, 10, 4), M),
        (9, 11, 5, 12, lattice(8, 10, 1.5), M),
        (9, 9, 6, 13, diamonds(10, 1.5, 3), M),
        (9, 11, 7, 18, shield(8, 8, 10, 6), M),
        (9, 9, 4, 10, lattice(8, 8, 2), M),
        (9, 11, 6, 13, corridors(8, 8, 4), M),
        (9, 11, 6, 13, diamonds(11, 1.5, 4), M),
        (9, 11, 7, 14, lattice(8, 10, 1), M),
        (9, 11, 7, 18, shield(8, 8, 9, 8), M),
        (9, 9, 5, 11, diamonds(10, 2, 2), M),
        (9, 11, 7, 14, corridors(6, 10, 5), M),
        (9, 11, 7, 14, lattice(8, 10, 1), M),
        (9, 11, 7, 15, diamonds(12, 1.5, 5), M),
        (9, 11, 8, 18, shield(8, 8, 10, 8), M),
        (9, 9, 5, 10, corridors(8, 8, 4), M),
        (9, 11, 7, 15, lattice(8, 10, 1.2), M),
        (9, 11, 8, 16, diamonds(12, 1.2, 5), M),
        (9, 11, 8, 16, corridors(6, 10, 6), M),
        (9, 11, 8, 20, lattice(8, 10, 1), M),
    ],
    # Med Bay: crosses, capsules, hearts, stepped piles and wards; the hardest of the game.
    6: [
        (9, 9, 4, 10, cross(8, 3, 1), M),
        (9, 11, 4, 10, capsule(4, 6, 1), M),
        (9, 9, 4, 11, heart(9, 1.5), M),
        (9, 11, 4, 11, ziggurat(8, 10, 2), M),
        (9, 9, 6, 18, ward(8, 2, [(6, 0, 2, 6)]), M),
        (9, 9, 4, 10, cross(8, 2, 1), M),
        (9, 11, 5, 12, capsule(4, 7, 1), M),
        (9, 9, 5, 12, heart(9, 1.2), M),
        (9, 11, 5, 12, ziggurat(8, 10, 1.5), M),
        (9, 9, 7, 17, ward(8, 2, [(6, 0, 2, 7), (0, 0, 1, 3)]), M),
        (9, 9, 5, 11, cross(8, 3, 1.5), M),
        (9, 11, 6, 13, capsule(4, 7, 0.8), M),
        (9, 9, 6, 13, heart(10, 1.2), M),
        (9, 11, 6, 14, ziggurat(7, 9, 1.2), M),
        (9, 9, 7, 17, ward(8, 2, [(6, 0, 2, 7), (0, 0, 2, 3)]), M),
        (9, 9, 5, 11, heart(9, 1.5), M),
        (9, 9, 6, 14, cross(8, 3, 0.8), M),
        (9, 11, 6, 14, capsule(5, 7, 0.8), M),
        (9, 11, 7, 15, ziggurat(6, 10, 1), M),
        (9, 9, 8, 17, ward(8, 2, [(6, 0, 2, 8), (0, 0, 2, 3)]), M),
        (9, 11, 5, 12, capsule(4, 6, 1), M),
        (9, 9, 7, 15, heart(9, 1), M),
        (9, 9, 7, 15, cross(8, 3, 0.7), M),
        (9, 11, 7, 16, ziggurat(6, 8, 0.8), M),
        (9, 9, 9, 16, ward(8, 3, [(5, 0, 2, 9), (0, 0, 1, 4)]), M),
        (9, 9, 5, 12, cross(8, 2, 1), M),
        (9, 11, 8, 15, capsule(4, 6, 0.6), M),
        (9, 9, 8, 16, heart(9, 0.9), M),
        (9, 11, 7, 14, ziggurat(6, 8, 0.7), M),
        (9, 9, 10, 16, ward(8, 2, [(6, 0, 2, 10), (0, 0, 1, 5)]), M),
    ],
}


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
    if level["mapID"] == 1 and level["levelID"] == 1:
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


def level_record(map_id, level_id, width, height, n_types, n_layers, slots):
    slots = sorted(slots, key=lambda s: (s[2], -s[1], s[0]))  # layer by layer, top row first, left to right
    return {
        "width": width,
        "height": height,
        "mapID": map_id,
        "levelID": level_id,
        "numberOfItemTypes": n_types,
        "numberOfLayers": n_layers,
        "numberOfTiles": len(slots),
        "levelEditorTiles": [{"indexX": x, "indexY": y, "layer": l} for x, y, l in slots],
    }


def all_levels(only_map=None):
    """(map, level, record) of every level, map by map."""
    if only_map in (None, 1):
        for i, (width, height, n_types, layers) in enumerate(LEVELS, start=1):
            yield 1, i, level_record(1, i, width, height, n_types, len(layers), slots_of(width, height, layers))
    for map_id, levels in sorted(MAPS.items()):
        if only_map not in (None, map_id):
            continue
        for i, (width, height, n_layers, n_types, shape, partner) in enumerate(levels, start=1):
            slots = whole_triples(width, height, cells_of(width, height, n_layers, shape), partner)
            yield map_id, i, level_record(map_id, i, width, height, n_types, n_layers, slots)


def to_json(level):
    head = ", ".join('"%s": %d' % (k, v) for k, v in level.items() if k != "levelEditorTiles")
    tiles = ",\n".join('  {"indexX": %d, "indexY": %d, "layer": %d}' % (t["indexX"], t["indexY"], t["layer"])
                       for t in level["levelEditorTiles"])
    text = "{%s,\n \"levelEditorTiles\": [\n%s\n]}\n" % (head, tiles)
    assert json.loads(text) == level
    return text


def main():
    args = sys.argv[1:]
    write = "--check" not in args
    games = int(args[args.index("--greedy") + 1]) if "--greedy" in args else 0
    only_map = int(args[args.index("--map") + 1]) if "--map" in args else None
    failed = False
    print("map  level  grid   layers  tiles  types" + ("  greedy wins" if games else ""))
    for map_id, i, level in all_levels(only_map):
        faults = check(level)
        rate = ""
        if games and not faults:
            rate = "  %10.0f%%" % (100 * win_rate(level, games, seed=100 * map_id + i))
        print("%3d  %5d  %dx%-3d  %6d  %5d  %5d%s%s" % (
            map_id, i, level["width"], level["height"], level["numberOfLayers"], level["numberOfTiles"],
            level["numberOfItemTypes"], rate, "  FAULTS: " + "; ".join(faults) if faults else ""))
        failed |= bool(faults)
        if write and not faults:
            with open(os.path.join(HERE, "Map-%d_Level-%d.json" % (map_id, i)), "w") as f:
                f.write(to_json(level))
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
