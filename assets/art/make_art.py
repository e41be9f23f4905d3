#!/usr/bin/env python3
"""Draws every picture of the game as SVG and renders the PNGs with rsvg-convert.

    python3 assets/art/make_art.py            # SVGs in assets/art/svg, PNGs in assets/sprites
    python3 assets/art/make_art.py --sheets   # also the contact sheets (docs/contact-sheet*.png),
                                              # and in build/art small and dimmed sheets, a
                                              # screen mock-up and previews of the levels, and in
                                              # build/art/sheets one sheet per group of screen art
    python3 assets/art/make_art.py home map   # only the pictures whose paths contain these words
    python3 assets/art/make_art.py --sheets-only   # the sheets from the PNGs as they are

Standard library only. Scale: a tile face is 152 px for one board cell of 1.2 units, so
the art is drawn at 133.33 px per world unit (tile 160x176: the face on top, its 16 px
thick edge below).
"""

import math
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
ROOT = os.path.dirname(ASSETS)
SVG_DIR = os.path.join(HERE, "svg")
TILE_DIR = os.path.join(ASSETS, "sprites", "tiles")
UI_DIR = os.path.join(ASSETS, "sprites", "ui")
SHEET_DIR = os.path.join(ROOT, "build", "art")
DOCS_DIR = os.path.join(ROOT, "docs")
# labels of the contact sheets; named by file so montage needs no font configuration
LABEL_FONT = os.path.join(ASSETS, "fonts", "DejaVuSans.ttf")

# One palette for everything: warm ivory tile faces, a dark brown ink for outlines.
FACE_TOP = "#fffaf0"
FACE_BOTTOM = "#f1e3c6"
EDGE = "#c49a5c"
EDGE_DARK = "#9c7238"
INK = "#5c4022"
GOLD = "#ffc21a"
PANEL = "#fff4dc"


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def rgb_hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in rgb)


def mix(c, other, t):
    a, b = hex_rgb(c), hex_rgb(other)
    return rgb_hex(tuple(x + (y - x) * t for x, y in zip(a, b)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def poly(points):
    return "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points) + " Z"


def circle_path(cx, cy, r):
    return "M%s %s a%s %s 0 1 0 %s 0 a%s %s 0 1 0 %s 0 Z" % (
        fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(2 * r), fmt(r), fmt(r), fmt(-2 * r))


def star_points(cx, cy, n, r_out, r_in, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular_polygon(cx, cy, n, r, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360.0 / n)),
             cy + r * math.sin(math.radians(rot + i * 360.0 / n))) for i in range(n)]


def crescent(c1, r1, c2, r2, steps=90):
    """Circle 1 minus circle 2, as a polygon (both circles must intersect)."""
    (x1, y1), (x2, y2) = c1, c2
    d = math.hypot(x2 - x1, y2 - y1)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(r1 * r1 - a * a)
    base = math.atan2(y2 - y1, x2 - x1)
    half1 = math.atan2(h, a)
    pts = []
    # outer arc of circle 1, the long way round, away from circle 2
    for i in range(steps + 1):
        t = base + half1 + (2 * math.pi - 2 * half1) * i / steps
        pts.append((x1 + r1 * math.cos(t), y1 + r1 * math.sin(t)))
    # inner arc of circle 2, from the end of the outer arc back to its start, through circle 1
    end, start = pts[-1], pts[0]
    base2 = math.atan2(y1 - y2, x1 - x2)
    t0 = math.atan2(end[1] - y2, end[0] - x2)
    t1 = math.atan2(start[1] - y2, start[0] - x2)
    wrap = lambda t: (t - base2 + math.pi) % (2 * math.pi) - math.pi + base2
    t0, t1 = wrap(t0), wrap(t1)
    for i in range(1, steps):
        t = t0 + (t1 - t0) * i / steps
        pts.append((x2 + r2 * math.cos(t), y2 + r2 * math.sin(t)))
    return pts


# --- Symbols -------------------------------------------------------------------------
# Each symbol is drawn in a 100x100 box. Parts are ("fill", path, colour) or
# ("line", path, colour, width). All parts get one common dark outline underneath (so
# overlapping parts read as one silhouette), then their gradient fill; "detail" parts are
# drawn last without outline: (kind, path, colour[, width]) with a plain colour.

OUTLINE = 4.5


def sym_heart(c):
    d = ("M50 90 C38 80 8 62 8 36 C8 18 22 9 34 9 C42 9 47 13 50 19 "
         "C53 13 58 9 66 9 C78 9 92 18 92 36 C92 62 62 80 50 90 Z")
    return [("fill", d, c)], [("fill", "M22 28 C24 20 31 17 37 19 C31 21 27 25 26 32 Z", "#ffffffb0")]


def sym_star(c):
    return ([("fill", poly(star_points(50, 54, 5, 47, 20)), c)],
            [("fill", poly(star_points(50, 54, 5, 16, 7)), lighten(c, 0.55))])


def sym_leaf(c):
    d = "M16 86 C10 46 36 14 90 10 C92 60 62 88 16 86 Z"
    vein = "M18 84 C38 64 58 42 78 24"
    ribs = "M40 64 L36 42 M52 52 L50 32 M46 60 L68 60 M58 48 L78 46"
    return ([("fill", d, c), ("line", "M18 84 L8 94", darken(c, 0.1), 6)],
            [("line", vein, darken(c, 0.45), 3.5), ("line", ribs, darken(c, 0.35), 2.5)])


def sym_drop(c):
    d = "M50 6 C56 20 82 44 82 64 C82 82 68 94 50 94 C32 94 18 82 18 64 C18 44 44 20 50 6 Z"
    return [("fill", d, c)], [("fill", "M30 64 C30 52 36 44 42 38 C40 48 38 56 40 70 C36 72 30 70 30 64 Z",
                               "#ffffffb8")]


def sym_moon(c):
    pts = crescent((46, 52), 42, (66, 40), 34)
    return ([("fill", poly(pts), c)],
            [("fill", circle_path(28, 66, 5), darken(c, 0.3)), ("fill", circle_path(40, 80, 3.5), darken(c, 0.3)),
             ("fill", circle_path(22, 46, 3), darken(c, 0.3))])


def sym_gem(c):
    outer = [(8, 36), (28, 12), (72, 12), (92, 36), (50, 92)]
    facets = "M8 36 L92 36 M28 12 L38 36 L50 12 L62 36 L72 12 M38 36 L50 92 L62 36"
    return ([("fill", poly(outer), c)],
            [("fill", poly([(28, 12), (50, 12), (38, 36), (8, 36)]), "#ffffff70"),
             ("line", facets, darken(c, 0.4), 2.5)])


def sym_bolt(c):
    pts = [(58, 4), (16, 56), (44, 56), (34, 96), (84, 38), (56, 38), (70, 4)]
    return [("fill", poly(pts), c)], [("fill", poly([(58, 10), (64, 10), (50, 40), (36, 50), (28, 50)]), "#ffffff90")]


def sym_mushroom(c):
    cap = "M6 58 C6 26 28 8 50 8 C72 8 94 26 94 58 C94 64 88 64 80 62 L20 62 C12 64 6 64 6 58 Z"
    stem = "M34 58 L66 58 C68 72 70 84 66 90 C60 95 40 95 34 90 C30 84 32 72 34 58 Z"
    dots = [circle_path(30, 36, 8), circle_path(58, 24, 7), circle_path(72, 46, 7), circle_path(48, 50, 5),
            circle_path(16, 52, 4)]
    return ([("fill", stem, "#f3e2c0"), ("fill", cap, c)],
            [("fill", d, "#fff8ea") for d in dots])


def sym_flower(c):
    petals = []
    for i in range(6):
        a = i * 60
        petals.append(("fill", '<ellipse cx="50" cy="25" rx="15" ry="22" transform="rotate(%d 50 50)"/>' % a, c))
    return petals, [("fill", circle_path(50, 50, 15), "#ffd54a"), ("fill", circle_path(45, 45, 5), "#fff3b0")]


def sym_fish(c):
    body = "M6 50 C20 24 56 18 74 46 L92 26 C88 40 88 60 92 74 L74 54 C56 82 20 76 6 50 Z"
    fin = "M36 30 C42 20 56 20 62 30 Z"
    return ([("fill", fin, darken(c, 0.15)), ("fill", body, c)],
            [("fill", circle_path(24, 46, 6.5), "#ffffff"), ("fill", circle_path(25.5, 46, 3.2), "#1d1d1d"),
             ("line", "M40 38 C46 46 46 56 40 64 M52 40 C57 47 57 55 52 62", darken(c, 0.35), 3)])


def sym_crown(c):
    pts = [(12, 80), (6, 28), (30, 50), (50, 16), (70, 50), (94, 28), (88, 80)]
    balls = [circle_path(6, 26, 6), circle_path(50, 14, 6), circle_path(94, 26, 6)]
    return ([("fill", poly(pts), c)] + [("fill", b, c) for b in balls],
            [("fill", poly([(12, 68), (88, 68), (88, 80), (12, 80)]), darken(c, 0.3)),
             ("fill", circle_path(50, 56, 6), "#ffd54a"), ("fill", circle_path(28, 60, 4), "#ffffffc0"),
             ("fill", circle_path(72, 60, 4), "#ffffffc0")])


def sym_cherries(c):
    stems = "M30 66 C34 44 46 24 62 10 M70 70 C68 48 66 30 62 10"
    return ([("line", stems, "#4e8a2a", 5), ("fill", "M62 10 C72 2 88 4 94 12 C84 20 70 20 62 10 Z", "#5aa02c"),
             ("fill", circle_path(28, 72, 19), c), ("fill", circle_path(70, 74, 19), c)],
            [("fill", circle_path(21, 66, 5), "#ffffffb0"), ("fill", circle_path(63, 68, 5), "#ffffffb0")])


def sym_bell(c):
    d = ("M50 12 C28 12 22 32 22 52 C22 64 16 70 8 76 C8 80 10 82 14 82 L86 82 C90 82 92 80 92 76 "
         "C84 70 78 64 78 52 C78 32 72 12 50 12 Z")
    return ([("fill", circle_path(50, 86, 9), darken(c, 0.2)), ("fill", circle_path(50, 10, 6), c), ("fill", d, c)],
            [("line", "M16 74 L84 74", darken(c, 0.35), 3), ("fill", "M32 54 C32 36 36 26 44 22 C40 32 40 44 40 56 Z",
                                                              "#ffffffa0")])


def sym_anchor(c):
    shaft = "M50 24 L50 88"
    bar = "M30 38 L70 38"
    arc = "M14 60 C18 80 34 90 50 90 C66 90 82 80 86 60"
    ring = circle_path(50, 15, 10)
    tips = [poly([(6, 64), (14, 48), (24, 62)]), poly([(94, 64), (86, 48), (76, 62)])]
    parts = [("line", shaft, c, 9), ("line", bar, c, 9), ("line", arc, c, 9), ("line", ring, c, 7)]
    parts += [("fill", t, c) for t in tips]
    return parts, []


def sym_key(c):
    # a chunky key: wide bow, thick shaft and two square bits, so it holds its own beside the bolder symbols
    parts = [("fill", '<circle cx="27" cy="50" r="25"/>', c),
             ("line", "M46 50 L94 50", c, 16),
             ("fill", poly([(70, 50), (82, 50), (82, 74), (70, 74)]), c),
             ("fill", poly([(86, 50), (96, 50), (96, 68), (86, 68)]), c)]
    return parts, [("fill", circle_path(24, 50, 9), FACE_BOTTOM), ("line", "M48 45 L90 45", lighten(c, 0.4), 3.5),
                   ("fill", circle_path(18, 38, 4), "#ffffffa0")]


def sym_donut(c):
    ring = circle_path(50, 50, 42) + " " + circle_path(50, 50, 15)
    sprinkles = ("M30 26 L36 22 M62 18 L68 22 M76 40 L80 46 M74 66 L70 72 M46 80 L52 82 "
                 "M22 58 L20 64 M24 40 L28 34")
    return ([("fill", '<path fill-rule="evenodd" d="%s"/>' % ring, c)],
            [("line", sprinkles, "#fff6d8", 3.5)])


def sym_cloud(c):
    parts = [("fill", circle_path(28, 58, 20), c), ("fill", circle_path(52, 42, 26), c),
             ("fill", circle_path(76, 56, 18), c),
             ("fill", "M28 78 L76 78 C86 78 94 70 94 60 L10 60 C10 70 18 78 28 78 Z", c)]
    return parts, [("fill", "M36 34 C40 24 50 20 58 22 C50 24 44 28 42 38 Z", "#ffffffc0")]


def sym_hexagon(c):
    outer = regular_polygon(50, 50, 6, 46, rot=0)
    inner = regular_polygon(50, 50, 6, 24, rot=0)
    spokes = " ".join("M%s %s L%s %s" % (fmt(a[0]), fmt(a[1]), fmt(b[0]), fmt(b[1])) for a, b in zip(inner, outer))
    return ([("fill", poly(outer), c)],
            [("fill", poly(inner), lighten(c, 0.3)), ("line", spokes, darken(c, 0.35), 2.5)])


def sym_note(c):
    heads = ['<ellipse cx="28" cy="76" rx="15" ry="11" transform="rotate(-22 28 76)"/>',
             '<ellipse cx="74" cy="66" rx="15" ry="11" transform="rotate(-22 74 66)"/>']
    return ([("line", "M40 72 L40 22 M86 62 L86 12", c, 7),
             ("fill", poly([(36, 16), (90, 4), (90, 20), (36, 32)]), c)] + [("fill", h, c) for h in heads],
            [("fill", '<ellipse cx="22" cy="72" rx="5" ry="3" transform="rotate(-22 22 72)"/>', "#ffffffa0"),
             ("fill", '<ellipse cx="68" cy="62" rx="5" ry="3" transform="rotate(-22 68 62)"/>', "#ffffffa0")])


def sym_snowflake(c):
    # thick arms and a solid heart: the thin version vanished at small sizes
    arms = []
    for i in range(6):
        a = math.radians(i * 60 - 90)
        ex, ey = 50 + 44 * math.cos(a), 50 + 44 * math.sin(a)
        arms.append("M50 50 L%s %s" % (fmt(ex), fmt(ey)))
        mx, my = 50 + 27 * math.cos(a), 50 + 27 * math.sin(a)
        for s in (-1, 1):
            b = a + s * math.radians(48)
            arms.append("M%s %s L%s %s" % (fmt(mx), fmt(my), fmt(mx + 15 * math.cos(b)), fmt(my + 15 * math.sin(b))))
    return [("line", " ".join(arms), c, 11), ("fill", poly(regular_polygon(50, 50, 6, 17)), c)], \
        [("fill", poly(regular_polygon(50, 50, 6, 8)), lighten(c, 0.55))]


def sym_apple(c):
    body = ("M50 28 C62 18 88 20 90 48 C92 72 74 94 62 92 C56 91 54 88 50 88 C46 88 44 91 38 92 "
            "C26 94 8 72 10 48 C12 20 38 18 50 28 Z")
    return ([("line", "M50 30 C50 22 52 14 56 8", "#6d4c2f", 5),
             ("fill", "M54 20 C58 8 74 4 84 8 C80 18 66 24 54 20 Z", "#5aa02c"), ("fill", body, c)],
            [("fill", "M22 44 C24 34 30 30 36 30 C30 36 28 42 28 52 Z", "#ffffffb0")])


# (symbol, colour): hue and brightness both spread, so that neither alone has to carry it. No hue
# family holds more than two types, and the two of a family differ in brightness and silhouette.
TILES = [
    (sym_heart, "#e5322d"),      # Tile1  red          red: heart, cherries
    (sym_star, "#ffc107"),       # Tile2  amber        yellow-orange: star, bolt
    (sym_leaf, "#8cc63f"),       # Tile3  lime         green: leaf, hexagon
    (sym_drop, "#1e6fd9"),       # Tile4  blue         blue: drop, moon
    (sym_moon, "#7b8cff"),       # Tile5  periwinkle
    (sym_gem, "#13c4d8"),        # Tile6  cyan         cyan-teal: gem, fish
    (sym_bolt, "#ff7a00"),       # Tile7  orange
    (sym_mushroom, "#9a4a2a"),   # Tile8  chestnut     brown: mushroom, key
    (sym_flower, "#f77fb4"),     # Tile9  pink         pink: flower, bell
    (sym_fish, "#00796b"),       # Tile10 deep teal
    (sym_crown, "#8e24aa"),      # Tile11 purple       purple: crown, donut
    (sym_cherries, "#a8101c"),   # Tile12 dark red
    (sym_bell, "#d81b8a"),       # Tile13 magenta
    (sym_anchor, "#263238"),     # Tile14 charcoal     dark: anchor, note
    (sym_key, "#6d4c2a"),        # Tile15 dark bronze
    (sym_donut, "#c59cf0"),      # Tile16 lilac
    (sym_cloud, "#e3e9ee"),      # Tile17 white        light grey: cloud, snowflake
    (sym_hexagon, "#2e7d32"),    # Tile18 forest green
    (sym_note, "#222222"),       # Tile19 black
    (sym_snowflake, "#6f8a9c"),  # Tile20 steel grey
]


class Defs:
    """Collects gradients so each colour is defined once per document."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.items = {}

    def gradient(self, colour):
        gid = "%s_g%s" % (self.prefix, colour.lstrip("#"))
        if gid not in self.items:
            self.items[gid] = (
                '<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="100">'
                '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, lighten(colour, 0.38), colour,
                                                                         darken(colour, 0.14)))
        return "url(#%s)" % gid

    def svg(self):
        return "".join(self.items.values())


def shape_element(spec, fill, stroke="none", width=0):
    """A path string or a ready element tag, with paint attributes added."""
    attrs = 'fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
        fill, stroke, fmt(width))
    if spec.startswith("<"):
        return spec.replace("/>", " %s/>" % attrs, 1) if spec.endswith("/>") else spec
    return '<path d="%s" %s/>' % (spec, attrs)


def split_alpha(colour):
    if len(colour) == 9:
        return colour[:7], int(colour[7:], 16) / 255.0
    return colour, 1.0


def symbol_svg(fn, colour, defs):
    parts, details = fn(colour)
    ink = darken(colour, 0.55) if colour != "#222222" else "#000000"
    out = []
    for p in parts:  # one outline for the whole silhouette
        if p[0] == "fill":
            out.append(shape_element(p[1], ink, ink, 2 * OUTLINE))
        else:
            out.append(shape_element(p[1], "none", ink, p[3] + 2 * OUTLINE))
    for p in parts:
        g = defs.gradient(p[2])
        if p[0] == "fill":
            out.append(shape_element(p[1], g))
        else:
            out.append(shape_element(p[1], "none", g, p[3]))
    for p in details:
        col, alpha = split_alpha(p[2])
        if p[0] == "fill":
            el = shape_element(p[1], col)
        else:
            el = shape_element(p[1], "none", col, p[3])
        out.append(el.replace("/>", ' opacity="%s"/>' % fmt(alpha), 1) if alpha < 1 else el)
    return "".join(out)


TILE_W, TILE_H = 160, 176


def tile_body(prefix):
    """The blank tile: ivory face with a bevel line on top of a darker 16 px edge."""
    return (
        '<defs><linearGradient id="%(p)s_face" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="%(ft)s"/><stop offset="1" stop-color="%(fb)s"/></linearGradient>'
        '<linearGradient id="%(p)s_edge" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="%(e)s"/><stop offset="1" stop-color="%(ed)s"/></linearGradient></defs>'
        '<rect x="4" y="18" width="152" height="154" rx="24" fill="url(#%(p)s_edge)" stroke="%(ink)s" stroke-width="3"/>'
        '<rect x="4" y="4" width="152" height="152" rx="24" fill="url(#%(p)s_face)" stroke="%(ink)s" stroke-width="3"/>'
        '<rect x="10" y="10" width="140" height="140" rx="19" fill="none" stroke="#ffffff" stroke-opacity="0.85" '
        'stroke-width="3"/>'
        '<path d="M12 130 C14 144 22 148 34 148 L126 148 C138 148 146 144 148 130" fill="none" stroke="%(e)s" '
        'stroke-opacity="0.45" stroke-width="3"/>'
        % {"p": prefix, "ft": FACE_TOP, "fb": FACE_BOTTOM, "e": EDGE, "ed": EDGE_DARK, "ink": INK})


def tile_inner(index):
    fn, colour = TILES[index]
    prefix = "t%d" % (index + 1)
    defs = Defs(prefix)
    sym = symbol_svg(fn, colour, defs)
    # the symbol's 100-unit box sits on the face, centred at (80, 80), 112 px wide
    return (tile_body(prefix) + "<defs>%s</defs>" % defs.svg() +
            '<g transform="translate(24 24) scale(1.12)">%s</g>' % sym)


def svg_doc(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (w, h, w, h, body))


# --- UI -------------------------------------------------------------------------------

def ui_tray():
    # 7 wells at 160 px pitch (one 1.2-unit slot each), centred on the tray
    w, h = 1240, 250
    wells = []
    for i in range(7):
        cx = w / 2 + (i - 3) * 160
        # a slot sits 0.1 units (13 px) above the tray's centre; the well holds the whole tile picture
        wells.append('<rect x="%s" y="20" width="152" height="184" rx="22" fill="url(#well)" stroke="#3b2816" '
                     'stroke-opacity="0.5" stroke-width="3"/>' % fmt(cx - 76))
    body = ('<defs><linearGradient id="wood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9a6a3a"/>'
            '<stop offset="1" stop-color="#6b4423"/></linearGradient>'
            '<linearGradient id="well" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3e2a17"/>'
            '<stop offset="1" stop-color="#5a3d22"/></linearGradient></defs>'
            '<rect x="6" y="14" width="%d" height="%d" rx="44" fill="#000000" opacity="0.25"/>'
            '<rect x="4" y="4" width="%d" height="%d" rx="44" fill="url(#wood)" stroke="%s" stroke-width="5"/>'
            '<rect x="14" y="14" width="%d" height="%d" rx="36" fill="none" stroke="#d9a86c" stroke-width="3" '
            'stroke-opacity="0.7"/>%s' % (w - 10, h - 18, w - 8, h - 14, INK, w - 28, h - 34, "".join(wells)))
    return w, h, body


def star_path(cx, cy, r):
    return poly(star_points(cx, cy, 5, r, r * 0.45))


def ui_star(lit):
    w = h = 120
    if lit:
        # a white halo and a dark outline keep the lit star apart from the gold bar it sits on
        body = ('<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff3a0"/>'
                '<stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="#f29d00"/></linearGradient></defs>'
                '<path d="%s" fill="#ffffff" stroke="#ffffff" stroke-width="18" stroke-linejoin="round"/>'
                '<path d="%s" fill="url(#s)" stroke="#7a3300" stroke-width="7" stroke-linejoin="round"/>'
                '<path d="%s" fill="#ffffff" opacity="0.55"/>'
                % (GOLD, star_path(60, 63, 49), star_path(60, 63, 49), star_path(60, 63, 16)))
    else:
        body = ('<path d="%s" fill="#5a534b" stroke="#2a241f" stroke-width="7" stroke-linejoin="round"/>'
                '<path d="%s" fill="#48423b"/>' % (star_path(60, 63, 49), star_path(60, 63, 28)))
    return w, h, body


def ui_starbar_frame():
    w, h = 720, 72
    body = ('<rect x="4" y="4" width="%d" height="%d" rx="32" fill="#3a2614" stroke="%s" stroke-width="6"/>'
            '<rect x="14" y="14" width="%d" height="%d" rx="22" fill="#24170b"/>'
            % (w - 8, h - 8, INK, w - 28, h - 28))
    return w, h, body


def ui_starbar_fill():
    # drawn to the frame's inner size; the game crops it with the fill amount
    w, h = 692, 44
    body = ('<defs><linearGradient id="f" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff08a"/>'
            '<stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="#ee9200"/></linearGradient></defs>'
            '<rect x="0" y="0" width="%d" height="%d" rx="22" fill="url(#f)"/>'
            '<rect x="12" y="6" width="%d" height="9" rx="4.5" fill="#ffffff" opacity="0.55"/>'
            % (GOLD, w, h, w - 24))
    return w, h, body


def ui_background():
    w, h = 1080, 1920
    dots = []
    # a quiet lattice of diamonds, low contrast so tiles stay the brightest things on screen
    for row in range(0, 26):
        for col in range(0, 16):
            x = col * 72 + (36 if row % 2 else 0)
            y = row * 78
            dots.append("M%d %d l12 12 l-12 12 l-12 -12 Z" % (x, y))
    body = ('<defs><linearGradient id="bg" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#2f6b74"/>'
            '<stop offset="0.55" stop-color="#21505e"/><stop offset="1" stop-color="#1a3a4c"/></linearGradient>'
            '<radialGradient id="glow" cx="0.5" cy="0.45" r="0.6"><stop offset="0" stop-color="#ffffff" '
            'stop-opacity="0.12"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
            '<rect width="%d" height="%d" fill="url(#bg)"/>'
            '<path d="%s" fill="#ffffff" opacity="0.05"/>'
            '<rect width="%d" height="%d" fill="url(#glow)"/>' % (w, h, " ".join(dots), w, h))
    return w, h, body


def badge(colour, glyph, size=160):
    """Round booster badge: coloured disc with outline, white glyph in a 100 box."""
    s = size / 160.0
    gid = "badge" + colour.lstrip("#")
    return ('<defs><linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>'
            '<g transform="scale(%s)"><circle cx="80" cy="86" r="72" fill="%s"/>'
            '<circle cx="80" cy="78" r="72" fill="url(#%s)" stroke="%s" stroke-width="5"/>'
            '<ellipse cx="80" cy="40" rx="48" ry="22" fill="#ffffff" opacity="0.25"/>'
            '<g transform="translate(30 28)">%s</g></g>'
            % (gid, lighten(colour, 0.35), colour, darken(colour, 0.15), fmt(s), darken(colour, 0.45),
               gid, darken(colour, 0.5), glyph))


def white_glyph(spec_parts):
    """Glyph parts (path, kind, width) drawn white over a dark shadow line."""
    out = []
    for d, kind, wd in spec_parts:
        if kind == "fill":
            out.append('<path d="%s" fill="#00000040" transform="translate(0 4)"/>' % d)
        else:
            out.append('<path d="%s" fill="none" stroke="#00000040" stroke-width="%s" stroke-linecap="round" '
                       'stroke-linejoin="round" transform="translate(0 4)"/>' % (d, fmt(wd)))
    for d, kind, wd in spec_parts:
        if kind == "fill":
            out.append('<path d="%s" fill="#ffffff"/>' % d)
        else:
            out.append('<path d="%s" fill="none" stroke="#ffffff" stroke-width="%s" stroke-linecap="round" '
                       'stroke-linejoin="round"/>' % (d, fmt(wd)))
    return "".join(out)


def ui_icon_rewind():
    glyph = white_glyph([("M76 50 A28 28 0 1 1 52 22", "line", 11), (poly([(40, 8), (64, 22), (40, 36)]), "fill", 0)])
    # arrow turning back: an open circle with its head pointing against the clock
    glyph = white_glyph([("M24 54 A28 28 0 1 0 48 24", "line", 11), (poly([(58, 10), (34, 24), (58, 38)]), "fill", 0)])
    return 160, 160, badge("#2f8fe0", glyph)


def ui_icon_hint():
    bulb = "M50 6 C30 6 18 22 18 38 C18 52 28 58 32 68 L68 68 C72 58 82 52 82 38 C82 22 70 6 50 6 Z"
    glyph = white_glyph([(bulb, "fill", 0), ("M36 78 L64 78", "line", 8), ("M40 90 L60 90", "line", 8)])
    glyph += '<path d="M40 40 C40 30 46 24 54 22" fill="none" stroke="#f7b500" stroke-width="5" stroke-linecap="round"/>'
    return 160, 160, badge("#f2a100", glyph)


def ui_icon_reload():
    # two arrows chasing round a circle: the board is shuffled
    glyph = white_glyph([("M18 46 A32 32 0 0 1 76 30", "line", 10), (poly([(86, 12), (88, 42), (62, 34)]), "fill", 0),
                         ("M82 54 A32 32 0 0 1 24 70", "line", 10), (poly([(14, 88), (12, 58), (38, 66)]), "fill", 0)])
    return 160, 160, badge("#e2583e", glyph)  # coral: the booster button under it is green


def ui_icon_pause():
    glyph = white_glyph([("M36 20 L36 80", "line", 16), ("M64 20 L64 80", "line", 16)])
    return 160, 160, badge("#8a5fd0", glyph)


def ui_icon_lock():
    glyph = white_glyph([("M32 44 L32 32 A18 18 0 0 1 68 32 L68 44", "line", 10),
                         ("M20 44 L80 44 L80 88 L20 88 Z", "fill", 0)])
    glyph += '<circle cx="50" cy="62" r="7" fill="#6e6e6e"/><path d="M50 64 L50 76" stroke="#6e6e6e" stroke-width="6" ' \
             'stroke-linecap="round"/>'
    return 160, 160, badge("#8a8a8a", glyph)


def ui_button(colour):
    w, h = 360, 130
    body = ('<defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>'
            '<rect x="4" y="16" width="%d" height="%d" rx="40" fill="%s" stroke="%s" stroke-width="4"/>'
            '<rect x="4" y="4" width="%d" height="%d" rx="40" fill="url(#b)" stroke="%s" stroke-width="4"/>'
            '<rect x="22" y="14" width="%d" height="26" rx="13" fill="#ffffff" opacity="0.3"/>'
            % (lighten(colour, 0.35), colour, darken(colour, 0.1), w - 8, h - 20, darken(colour, 0.4),
               darken(colour, 0.55), w - 8, h - 24, darken(colour, 0.55), w - 44))
    return w, h, body


def ui_panel():
    w, h = 900, 1000
    body = ('<rect x="10" y="22" width="%d" height="%d" rx="60" fill="#000000" opacity="0.3"/>'
            '<rect x="6" y="6" width="%d" height="%d" rx="60" fill="#c49a5c" stroke="%s" stroke-width="6"/>'
            '<rect x="30" y="30" width="%d" height="%d" rx="42" fill="%s" stroke="#e8cfa0" stroke-width="4"/>'
            % (w - 16, h - 28, w - 12, h - 24, INK, w - 60, h - 72, PANEL))
    return w, h, body


UI = {
    "Tray": ui_tray,
    "StarLit": lambda: ui_star(True),
    "StarUnlit": lambda: ui_star(False),
    "StarBarFrame": ui_starbar_frame,
    "StarBarFill": ui_starbar_fill,
    "Background": ui_background,
    "IconRewind": ui_icon_rewind,
    "IconHint": ui_icon_hint,
    "IconReload": ui_icon_reload,
    "IconPause": ui_icon_pause,
    "IconLock": ui_icon_lock,
    "Button": lambda: ui_button("#3fae49"),
    "ButtonBlue": lambda: ui_button("#2f8fe0"),
    "Panel": ui_panel,
}


# --- Rendering ------------------------------------------------------------------------

# no timestamps in the PNGs, so a rerun gives the same bytes
STABLE_PNG = ["-define", "png:exclude-chunks=date,time", "+set", "date:create", "+set", "date:modify"]


def render(svg_path, png_path):
    subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True)


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def optimise(png_path):
    # lossless: smallest PNG encoding, metadata stripped (deterministic, so reruns give the same bytes)
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", png_path], check=True)


def screen_pictures():
    """Every picture of the screen-art modules: {"sprites/ui/Name": function}."""
    sys.path.insert(0, HERE)
    import artkit
    import ads
    import home
    import kit
    import maps
    import skins
    out = {}
    for module in (kit, home, maps, skins, ads):
        out.update(module.PICTURES)
    return artkit, out


def svg_path_for(rel):
    """sprites/ui/X -> svg/X (beside the older UI sources); sprites/home/X -> svg/home/X; icon/X -> svg/icon/X."""
    parts = rel.split("/")
    if parts[0] == "sprites":
        parts = parts[1:]
    if parts[0] == "ui":
        parts = parts[1:]
    return os.path.join(SVG_DIR, *parts) + ".svg"


def build_screen_art(only=None):
    artkit, pictures = screen_pictures()
    for rel, fn in pictures.items():
        if only and not any(o in rel for o in only):
            continue
        artkit.reset_ids()
        w, h, body = fn()
        svg = svg_path_for(rel)
        png = os.path.join(ASSETS, rel + ".png")
        os.makedirs(os.path.dirname(svg), exist_ok=True)
        os.makedirs(os.path.dirname(png), exist_ok=True)
        write(svg, svg_doc(w, h, body))
        render(svg, png)
        optimise(png)


def build_sprites():
    for d in (SVG_DIR, TILE_DIR, UI_DIR):
        os.makedirs(d, exist_ok=True)
    for i in range(len(TILES)):
        name = "Tile%d" % (i + 1)
        svg = os.path.join(SVG_DIR, name + ".svg")
        write(svg, svg_doc(TILE_W, TILE_H, tile_inner(i)))
        render(svg, os.path.join(TILE_DIR, name + ".png"))
        optimise(os.path.join(TILE_DIR, name + ".png"))
    for name, fn in UI.items():
        w, h, body = fn()
        svg = os.path.join(SVG_DIR, name + ".svg")
        write(svg, svg_doc(w, h, body))
        render(svg, os.path.join(UI_DIR, name + ".png"))
        optimise(os.path.join(UI_DIR, name + ".png"))


def build_sheets():
    """Contact sheets (colour, greyscale, 64 px) and a mock-up of the game screen."""
    os.makedirs(SHEET_DIR, exist_ok=True)
    tiles = [os.path.join(TILE_DIR, "Tile%d.png" % (i + 1)) for i in range(len(TILES))]
    os.makedirs(DOCS_DIR, exist_ok=True)
    sheet = os.path.join(DOCS_DIR, "contact-sheet.png")
    small = os.path.join(SHEET_DIR, "contact-sheet-64.png")
    labelled = ["-font", LABEL_FONT, "-fill", "#ffffff", "-pointsize", "18"] + STABLE_PNG
    subprocess.run(["montage", "-label", "%t"] + tiles + ["-tile", "5x4", "-geometry", "+12+8", "-background",
                                                          "#21505e"] + labelled + [sheet], check=True)
    subprocess.run(["montage"] + tiles + ["-tile", "10x2", "-geometry", "64x70+6+6", "-background", "#21505e"]
                   + STABLE_PNG + [small], check=True)
    for src in (sheet, small):
        subprocess.run(["convert", src, "-colorspace", "Gray"] + STABLE_PNG + [src.replace(".png", "-grey.png")],
                       check=True)
    ui = [os.path.join(UI_DIR, n + ".png") for n in UI if n != "Background"]
    subprocess.run(["montage", "-label", "%t"] + ui + ["-tile", "5x", "-geometry", "260x260>+10+10", "-background",
                                                       "#21505e", "-font", LABEL_FONT, "-fill", "#ffffff",
                                                       "-pointsize", "18",
                                                       os.path.join(SHEET_DIR, "ui-sheet.png")], check=True)
    # grey-tinted copy: covered tiles are drawn at half brightness in the game
    subprocess.run(["convert", small, "-fill", "#808080", "-colorize", "0", "-evaluate", "multiply", "0.5",
                    small.replace(".png", "-dim.png")], check=True)
    write_mockup()


# one contact sheet per group of screen art: (name, background, files, cell size)
GROUP_SHEETS = [
    ("popups", "#21505e", ["PopupPanel", "PopupRibbon", "ButtonNormal", "ButtonSupport", "ButtonDisabled",
                           "ButtonClose", "DimPanel", "ToggleOn", "ToggleOff", "TabOn", "TabOff", "StarEmpty",
                           "StarEarned", "StarUnlit", "StarLit", "ChestClosed", "ChestOpen", "Coin",
                           "RewardRewind", "RewardHint", "RewardReload", "MarkX2", "AdOffer", "AdWaitPanel",
                           "ProgressFrame", "ProgressFill", "IconRewind", "IconHint", "IconReload", "IconPause",
                           "IconLock"], "sprites/ui", "260x260>"),
    ("home", "#21505e", ["HomeBackground0", "HomeBackground1", "HomeBackground2", "Logo", "PlayButton",
                         "TabIconStore", "TabIconHome", "TabIconEvent", "Dust", "IconGear", "IconHelp", "IconMap",
                         "IconTheme", "IconStore"], "sprites/home", "300x300>"),
    ("map", "#21505e", ["MapLocation%d" % i for i in range(1, 7)] +
     ["MapLock", "MapCurrent", "LevelButton", "LevelButtonLocked", "LevelStarOn", "LevelStarOff"],
     "sprites/map", "430x200>"),
    ("skins", "#21505e", ["Skin%d" % i for i in range(4)] + ["SkinThumb%d" % i for i in range(4)] +
     ["ThemeThumb0", "ThemeThumb1"], "sprites/skins", "220x390>"),
    ("howtoplay", "#21505e", ["Hand", "HowToPlay1", "HowToPlay2", "HowToPlay3"], "sprites/howtoplay", "380x220>"),
    ("ads", "#21505e", ["AdCard0", "AdCard1", "AdCard2", "AdBanner0", "AdBanner1", "AdBanner2", "NativeIcon0",
                        "NativeIcon1", "NativeIcon2", "NativeImage0", "NativeImage1", "NativeImage2", "AdChoices"],
     "sprites/ads", "360x360>"),
    ("icon", "#21505e", ["brindlemoor-%d" % s for s in (512, 256, 128, 64, 48, 32, 16)], "icon", "260x260>"),
]


def build_group_sheets():
    """build/art/sheets/<group>.png and <group>-grey.png: every picture of a group, labelled, at full size;
    docs/sheets/<group>.jpg and <group>-grey.jpg: the same, 1200 px wide."""
    out_dir = os.path.join(SHEET_DIR, "sheets")
    os.makedirs(out_dir, exist_ok=True)
    for name, bg, files, folder, geometry in GROUP_SHEETS:
        pngs = [os.path.join(ASSETS, folder, f + ".png") for f in files]
        sheet = os.path.join(out_dir, name + ".png")
        subprocess.run(["montage", "-font", LABEL_FONT, "-label", "%t"] + pngs +
                       ["-tile", "6x", "-geometry", geometry + "+10+10", "-background", bg, "-fill", "#ffffff",
                        "-pointsize", "16"] + STABLE_PNG + [sheet], check=True)
        subprocess.run(["convert", sheet, "-colorspace", "Gray"] + STABLE_PNG + [sheet.replace(".png", "-grey.png")],
                       check=True)
        # small JPEG copies in docs/sheets, for looking at without rendering
        os.makedirs(os.path.join(DOCS_DIR, "sheets"), exist_ok=True)
        small = os.path.join(DOCS_DIR, "sheets", name + ".jpg")
        subprocess.run(["convert", sheet, "-resize", "1200x>", "-strip", "-quality", "82", small], check=True)
        subprocess.run(["convert", small, "-colorspace", "Gray", "-strip", "-quality", "82",
                        small.replace(".jpg", "-grey.jpg")], check=True)


def write_mockup():
    """1080x1920 screen: background, tray with three tiles, a three-layer pile, boosters."""
    ppu = 160 / 1.2
    w, h = 1080, 1920
    parts = []
    _, _, bg = ui_background()
    parts.append(bg)

    def tile_at(index, x, y, dim=False, scale=1.0):
        inner = tile_inner(index)
        g = '<g transform="translate(%s %s) scale(%s)"%s>%s</g>' % (
            fmt(x - 80 * scale), fmt(y - 88 * scale), fmt(scale), ' filter="url(#dim)"' if dim else "", inner)
        parts.append(g)

    parts.append('<defs><filter id="dim" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="0.5 0 0 0 0 0 0.5 0 0 0 0 0 0.5 0 0 '
                 '0 0 0 1 0"/></filter></defs>')
    tw, th, tray = ui_tray()
    sx = (w - 1000) / 2.0
    parts.append('<g transform="translate(%s 250) scale(%s)">%s</g>' % (fmt(sx), fmt(1000.0 / tw), tray))
    for k, t in enumerate([0, 0, 4]):
        tile_at(t, sx + (1000.0 / tw) * (tw / 2 + (k - 3) * 160), 250 + (1000.0 / tw) * (th / 2 - 0.1 * 160 / 1.2), scale=1000.0 / tw)
    _, _, frame = ui_starbar_frame()
    parts.append('<g transform="translate(180 120)">%s</g>' % frame)
    parts.append('<g transform="translate(194 134)"><rect width="420" height="44" rx="22" fill="%s"/></g>' % GOLD)
    for k, lit in enumerate([True, True, False]):
        _, _, st = ui_star(lit)
        parts.append('<g transform="translate(%d 96)">%s</g>' % (420 + k * 150, st))
    # board: 6x5 bottom layer, 5x4 middle (dimmed where covered), 4x3 top
    scale = 0.9
    pitch = 1.2 * ppu * scale
    ox, oy = w / 2 - 2.5 * pitch, 1300
    import random
    rnd = random.Random(3)
    layers = [(6, 5, 0.0), (5, 4, 0.5), (4, 3, 1.0)]
    for li, (cols, rows, off) in enumerate(layers):
        for cx in range(cols):
            for cy in reversed(range(rows)):
                x = ox + (cx + off) * pitch
                y = oy - (cy + off) * pitch
                tile_at(rnd.randrange(20), x, y, dim=li < 2, scale=scale)
    for k, fn in enumerate([ui_icon_rewind, ui_icon_hint, ui_icon_reload]):
        _, _, b = fn()
        parts.append('<g transform="translate(%d 1660)">%s</g>' % (170 + k * 280, b))
    _, _, p = ui_icon_pause()
    parts.append('<g transform="translate(40 40) scale(0.6)">%s</g>' % p)
    svg = os.path.join(SHEET_DIR, "mockup.svg")
    write(svg, svg_doc(w, h, "".join(parts)))
    render(svg, os.path.join(SHEET_DIR, "mockup.png"))


def level_preview(path):
    """One level on a 9:16 screen as the game frames it: camera half-height 11 centred on the
    level, the tray 6.6 units above the camera centre, covered tiles at half brightness."""
    import json
    with open(path) as f:
        level = json.load(f)
    W, H = 540, 960
    ppu_screen = H / 22.0
    w, h = level["width"], level["height"]
    cam_x, cam_y = w * 0.6 - 0.6, h * 0.6 + 0.45
    to_px = lambda x, y: (W / 2 + (x - cam_x) * ppu_screen, H / 2 - (y - cam_y) * ppu_screen)
    k = ppu_screen / (160 / 1.2)
    _, _, bg = ui_background()
    parts = ['<g transform="scale(0.5)">%s</g>' % bg,
             '<defs><filter id="dim" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
             'values="0.5 0 0 0 0 0 0.5 0 0 0 0 0 0.5 0 0 0 0 0 1 0"/></filter></defs>']
    tw, th, tray = ui_tray()
    sx, sy = to_px(cam_x, cam_y + 6.6)
    parts.append('<g transform="translate(%s %s) scale(%s)">%s</g>' % (fmt(sx - tw * k / 2), fmt(sy - th * k / 2),
                                                                          fmt(k), tray))
    tiles = []
    for t in level["levelEditorTiles"]:
        off = 0.6 if t["layer"] % 2 == 0 else 0.0
        tiles.append((t["layer"], 1.2 * t["indexX"] + off, 1.2 * t["indexY"] + off))
    free = [not any(u[0] > a[0] and (u[1] - a[1]) ** 2 + (u[2] - a[2]) ** 2 < 1.0 for u in tiles) for a in tiles]
    order = sorted(range(len(tiles)), key=lambda i: (free[i], 0 if free[i] else tiles[i][0], tiles[i][1], -tiles[i][2]))
    defs = {}
    for i in order:
        kind = (i * 7 + tiles[i][0]) % level["numberOfItemTypes"]
        if kind not in defs:
            defs[kind] = tile_inner(kind)
        px, py = to_px(tiles[i][1], tiles[i][2])
        parts.append('<g transform="translate(%s %s) scale(%s)"%s>%s</g>' % (
            fmt(px - 80 * k), fmt(py - 88 * k), fmt(k), "" if free[i] else ' filter="url(#dim)"', defs[kind]))
    parts.append('<text x="20" y="%d" font-family="DejaVu Sans" font-weight="bold" font-size="34" fill="#ffffff">'
                 'Level %d</text>' % (H - 30, level["levelID"]))
    return svg_doc(W, H, "".join(parts))


def build_level_previews():
    levels = os.path.join(ASSETS, "Levels")
    out = os.path.join(SHEET_DIR, "levels")
    os.makedirs(out, exist_ok=True)
    pngs = []
    for n in range(1, 21):
        src = os.path.join(levels, "Map-1_Level-%d.json" % n)
        if not os.path.exists(src):
            continue
        svg = os.path.join(out, "Level-%d.svg" % n)
        write(svg, level_preview(src))
        pngs.append(svg.replace(".svg", ".png"))
        render(svg, pngs[-1])
    subprocess.run(["montage"] + pngs + ["-tile", "10x2", "-geometry", "270x480+4+4", "-background", "#111111",
                                         os.path.join(SHEET_DIR, "levels.png")], check=True)


def main():
    if not shutil.which("rsvg-convert"):
        sys.exit("rsvg-convert not found (Debian package librsvg2-bin)")
    if not shutil.which("optipng"):
        sys.exit("optipng not found (Debian package optipng)")
    only = [a for a in sys.argv[1:] if not a.startswith("--")]
    if "--sheets-only" not in sys.argv:
        if not only:
            build_sprites()
        build_screen_art(only)
    if "--sheets" in sys.argv or "--sheets-only" in sys.argv:
        build_sheets()
        build_group_sheets()
        build_level_previews()
        print("sheets in", SHEET_DIR)


if __name__ == "__main__":
    main()
