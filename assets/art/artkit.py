"""Shared drawing pieces for the screen art (pop-ups, home, map, skins, ads, icon).

Everything returns SVG text; a picture function returns (width, height, body) like the
ones in make_art.py. Ids inside a picture are made unique by Doc so pictures can be nested
into one another (thumbnails, contact sheets, ad cards) without clashing.
"""

import math
import random

import make_art as base
from make_art import GOLD, INK, PANEL, circle_path, darken, fmt, lighten, mix, poly, regular_polygon, star_points

WOOD = "#c49a5c"
WOOD_DARK = "#9c7238"
GREEN = "#3fae49"
BLUE = "#2f8fe0"
RED = "#e0503c"
FONT = "DejaVu Sans"

_ids = [0]


def uid(stem):
    _ids[0] += 1
    return "%s%d" % (stem, _ids[0])


def reset_ids():
    # every picture starts counting afresh, so its SVG does not depend on what was drawn before it
    _ids[0] = 0


def lin(stops, x2=0, y2=1, x1=0, y1=0):
    """(defs, url) of a linear gradient; stops are colours spread evenly or (offset, colour[, opacity])."""
    gid = uid("lg")
    out = []
    for i, s in enumerate(stops):
        if isinstance(s, str):
            s = (i / max(1, len(stops) - 1), s)
        op = ' stop-opacity="%s"' % fmt(s[2]) if len(s) > 2 else ""
        out.append('<stop offset="%s" stop-color="%s"%s/>' % (fmt(s[0]), s[1], op))
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), "".join(out)), "url(#%s)" % gid)


def rad(stops, cx=0.5, cy=0.5, r=0.5):
    gid = uid("rg")
    out = []
    for i, s in enumerate(stops):
        if isinstance(s, str):
            s = (i / max(1, len(stops) - 1), s)
        op = ' stop-opacity="%s"' % fmt(s[2]) if len(s) > 2 else ""
        out.append('<stop offset="%s" stop-color="%s"%s/>' % (fmt(s[0]), s[1], op))
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>'
            % (gid, fmt(cx), fmt(cy), fmt(r), "".join(out)), "url(#%s)" % gid)


def vgrad(top, bottom, mid=None):
    """A three-stop top-to-bottom gradient in the tile symbols' manner."""
    if mid is None:
        return lin([lighten(top, 0.0), bottom])
    return lin([top, mid, bottom])


def rect(x, y, w, h, r, fill, stroke="none", sw=0, extra=""):
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="%s"%s/>'
            % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), fill, stroke, fmt(sw), extra))


def path(d, fill, stroke="none", sw=0, extra=""):
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
            'stroke-linecap="round"%s/>' % (d, fill, stroke, fmt(sw), extra))


def circle(cx, cy, r, fill, stroke="none", sw=0, extra=""):
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"%s/>'
            % (fmt(cx), fmt(cy), fmt(r), fill, stroke, fmt(sw), extra))


def group(body, dx=0, dy=0, s=1.0, extra=""):
    t = []
    if dx or dy:
        t.append("translate(%s %s)" % (fmt(dx), fmt(dy)))
    if s != 1.0:
        t.append("scale(%s)" % fmt(s))
    return '<g%s%s>%s</g>' % (' transform="%s"' % " ".join(t) if t else "", extra, body)


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(s, x, y, size, fill="#ffffff", outline=INK, ow=None, anchor="middle", weight="bold", extra=""):
    """Bold label with a round outline under it (drawn as a separate stroked copy)."""
    if ow is None:
        ow = max(2, size * 0.16)
    common = ('x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" text-anchor="%s"%s'
              % (fmt(x), fmt(y), FONT, weight, fmt(size), anchor, extra))
    out = ""
    if outline:
        out += ('<text %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>'
                % (common, outline, outline, fmt(ow), esc(s)))
    return out + '<text %s fill="%s">%s</text>' % (common, fill, esc(s))


def star(cx, cy, r, ratio=0.48, rot=-90):
    return poly(star_points(cx, cy, 5, r, r * ratio, rot))


def drop_shadow(x, y, w, h, r, dy=10, opacity=0.3):
    return rect(x, y + dy, w, h, r, "#000000", extra=' opacity="%s"' % fmt(opacity))


def shine(x, y, w, h, opacity=0.3):
    return rect(x, y, w, h, h / 2, "#ffffff", extra=' opacity="%s"' % fmt(opacity))


def button(w, h, colour, flat=False, radius=None):
    """A chunky button: a darker base under a gradient face, a shine bar on top."""
    r = radius if radius is not None else min(40, h * 0.32)
    depth = 6 if flat else 12
    d, g = lin([lighten(colour, 0.35 if not flat else 0.08), colour, darken(colour, 0.1 if not flat else 0.02)])
    body = "<defs>%s</defs>" % d
    body += rect(4, 4 + depth, w - 8, h - 8 - depth, r, darken(colour, 0.4), darken(colour, 0.55), 4)
    body += rect(4, 4, w - 8, h - 8 - depth, r, g, darken(colour, 0.55), 4)
    if not flat:
        body += shine(22, 14, w - 44, min(26, h * 0.2))
    return body


def badge(colour, glyph, size):
    """Round icon badge (the booster icons' look) at any size; glyph drawn in a 100 box."""
    return group(base.badge(colour, glyph, 160), s=size / 160.0)


def white_glyph(parts):
    return base.white_glyph(parts)


def panel(w, h, r=60, inner=PANEL):
    """The pop-up panel: wooden frame with ink outline, ivory inside with a soft top shade."""
    d, g = lin([lighten(inner, 0.4), inner, mix(inner, WOOD, 0.12)])
    return ("<defs>%s</defs>" % d + drop_shadow(10, 10, w - 20, h - 24, r, dy=12) +
            rect(6, 6, w - 12, h - 24, r, WOOD, INK, 6) +
            rect(14, 14, w - 28, h - 44, r - 8, "none", "#e8c48c", 3, ' opacity="0.8"') +
            rect(30, 30, w - 60, h - 72, r - 18, g, "#e8cfa0", 4))


def tile(index, x, y, scale=1.0, dim=False):
    """A game tile (its picture as in sprites/tiles) placed with its face centre at (x, y)."""
    inner = base.tile_inner(index)
    # tile ids repeat when the same type is drawn twice: harmless, the definitions are identical
    return '<g transform="translate(%s %s) scale(%s)"%s>%s</g>' % (
        fmt(x - 80 * scale), fmt(y - 80 * scale), fmt(scale), ' filter="url(#dim)"' if dim else "", inner)


DIM_FILTER = ('<defs><filter id="dim" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
              'values="0.5 0 0 0 0 0 0.5 0 0 0 0 0 0.5 0 0 0 0 0 1 0"/></filter></defs>')


def soft_glow(cx, cy, r, colour="#ffffff", opacity=0.5):
    d, g = rad([(0, colour, opacity), (1, colour, 0)])
    return "<defs>%s</defs>" % d + circle(cx, cy, r, g)


def sparkles(rnd, n, w, h, colour="#ffffff", rmin=2, rmax=6, opacity=0.5, y0=0):
    out = []
    for _ in range(n):
        x, y, r = rnd.uniform(0, w), rnd.uniform(y0, h), rnd.uniform(rmin, rmax)
        out.append(path(star(x, y, r, 0.35, rnd.uniform(-90, -60)), colour))
    return '<g opacity="%s">%s</g>' % (fmt(opacity), "".join(out))


def rng(seed):
    return random.Random(seed)


def hills(w, y, amp, colour, seed, steps=12, bottom=None, outline=None):
    """A rolling hill line across the width, filled to the bottom."""
    r = random.Random(seed)
    bottom = bottom if bottom is not None else y + 2000
    pts = []
    for i in range(steps + 1):
        pts.append((w * i / steps, y + r.uniform(-amp, amp)))
    d = "M%s %s" % (fmt(-20), fmt(pts[0][1]))
    for i in range(1, len(pts)):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i]
        mx = (x0 + x1) / 2
        d += " C%s %s %s %s %s %s" % (fmt(mx), fmt(y0), fmt(mx), fmt(y1), fmt(x1 + (20 if i == steps else 0)), fmt(y1))
    d += " L%s %s L-20 %s Z" % (fmt(w + 20), fmt(bottom), fmt(bottom))
    return path(d, colour, outline or "none", 4 if outline else 0)


def gear_path(cx, cy, r_out, r_in, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4) - 90 + 360.0 / (teeth * 8))
        rr = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts)


__all__ = [n for n in dir() if not n.startswith("__")] + [
    "GOLD", "INK", "PANEL", "circle_path", "darken", "fmt", "lighten", "mix", "poly", "regular_polygon",
    "star_points", "math"]
