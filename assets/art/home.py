"""The home screen (sprites/home): a background per tab, tab icons, play button, dust, logo, buttons."""

from artkit import *  # noqa: F401,F403

W, H = 1080, 1920


def moor_backdrop(sky_top, sky_bottom, hill_cols, seed, sun=None, stars=0):
    """Sky gradient, an optional sun or moon, and layered moorland hills in the lower part."""
    d, g = lin([sky_top, sky_bottom])
    body = "<defs>%s</defs>" % d + rect(0, 0, W, H, 0, g)
    r = rng(seed)
    if stars:
        for _ in range(stars):
            x, y = r.uniform(0, W), r.uniform(0, H * 0.6)
            body += circle(x, y, r.uniform(1.5, 4), "#ffffff", extra=' opacity="%s"' % fmt(r.uniform(0.25, 0.7)))
    if sun:
        cx, cy, rr, col = sun
        body += soft_glow(cx, cy, rr * 3, col, 0.35) + circle(cx, cy, rr, col, extra=' opacity="0.9"')
    for i, col in enumerate(hill_cols):
        body += hills(W, 1180 + i * 170, 60 - i * 8, col, seed + i, steps=6 + i)
    return body


def home_background(tab):
    if tab == 0:
        # the store: a warm wooden wall with shelves of faint coins
        d, g = lin(["#7a4a2a", "#5a341c", "#3e2412"])
        body = "<defs>%s</defs>" % d + rect(0, 0, W, H, 0, g)
        for x in range(0, W, 120):
            body += rect(x, 0, 4, H, 0, "#000000", extra=' opacity="0.12"')
        for y in (520, 900, 1280, 1660):
            body += rect(0, y, W, 34, 0, "#8e5a32", INK, 4) + rect(0, y + 34, W, 16, 0, "#000000",
                                                                  extra=' opacity="0.2"')
        r = rng(31)
        coins = ""
        for y in (520, 900, 1280, 1660):
            x = 40
            while x < W - 60:
                x += r.uniform(60, 160)
                coins += circle(x, y - 22, 22, GOLD, INK, 3)
        body += '<g opacity="0.22">%s</g>' % coins
        body += soft_glow(540, 760, 620, "#ffd27a", 0.25)
    elif tab == 1:
        body = moor_backdrop("#5fb0c4", "#f3d6a0", ["#7aa35a", "#5a8a48", "#3e6e3c", "#2d5232"], 11,
                             sun=(800, 420, 90, "#fff3c0"))
        # a cottage on the middle hill
        body += group(rect(0, 40, 120, 90, 6, "#e9d6b0", INK, 5) + path("M-14 44 L60 -20 L134 44 Z", "#b3472d", INK, 5)
                      + rect(44, 80, 32, 50, 4, "#6b4423", INK, 4) + rect(12, 60, 24, 24, 3, "#ffe9a0", INK, 3)
                      + rect(86, 0, 18, 30, 2, "#8a5a3a", INK, 4), 180, 1160, 1.0)
        r = rng(5)
        clouds = ""
        for _ in range(4):
            x, y, s = r.uniform(0, W), r.uniform(160, 720), r.uniform(0.8, 1.4)
            clouds += group(circle(0, 0, 40, "#ffffff") + circle(50, -18, 52, "#ffffff") + circle(100, 0, 40, "#ffffff")
                            + rect(0, 0, 100, 40, 20, "#ffffff"), x, y, s)
        body += '<g opacity="0.7">%s</g>' % clouds
    else:
        # events: the moor at dusk with strings of festival lights, not open yet
        body = moor_backdrop("#1d2350", "#7a4a78", ["#3a3566", "#2c2a52", "#1f1e3e", "#15142c"], 23,
                             sun=(240, 460, 70, "#fff1c8"), stars=90)
        for k, (y0, sag) in enumerate([(300, 120), (560, 90)]):
            line = "M-20 %d Q540 %d 1100 %d" % (y0, y0 + sag * 2, y0)
            body += path(line, "none", "#0c0b1c", 4)
            cols = ["#ff6b6b", "#ffd166", "#6bd3ff", "#b98bff", "#7be07b"]
            for i in range(11):
                t = (i + 0.5) / 11
                x = (1 - t) ** 2 * -20 + 2 * (1 - t) * t * 540 + t * t * 1100
                y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (y0 + sag * 2) + t * t * y0
                c = cols[(i + k) % len(cols)]
                body += soft_glow(x, y + 18, 34, c, 0.5) + circle(x, y + 18, 13, c, "#0c0b1c", 3)
    return W, H, body


def tab_icon(kind):
    s = 120
    if kind == "store":
        glyph = (path("M18 34 L82 34 L76 88 L24 88 Z", "#e0503c", INK, 5) +
                 path("M36 40 L36 28 A14 14 0 0 1 64 28 L64 40", "none", INK, 6) +
                 circle(50, 62, 14, GOLD, INK, 4) + path(star(50, 62, 8, 0.45), "#fff3a0"))
    elif kind == "home":
        glyph = (path("M14 50 L50 14 L86 50 Z", "#b3472d", INK, 5) + rect(24, 48, 52, 40, 4, "#fff4dc", INK, 5) +
                 rect(42, 62, 16, 26, 3, "#8a5230", INK, 4) + rect(64, 18, 10, 22, 2, "#8a5230", INK, 4))
    else:
        glyph = (rect(14, 20, 72, 68, 10, "#fff4dc", INK, 5) + rect(14, 20, 72, 20, 8, "#2f8fe0", INK, 5) +
                 path("M32 12 L32 28 M68 12 L68 28", "none", INK, 7) + path(star(50, 64, 18, 0.45), GOLD, INK, 4))
    return s, s, group(glyph, 10, 10, 1.0)


def play_button():
    w, h = 560, 200
    body = button(w, h, GREEN, radius=70)
    # a play mark at the left end; the middle stays free for the label the game draws
    body += circle(100, 90, 54, darken(GREEN, 0.25), darken(GREEN, 0.55), 4)
    body += path(poly([(84, 60), (128, 90), (84, 120)]), "#ffffff", "#ffffff", 8)
    return w, h, body


def dust():
    return 32, 32, soft_glow(16, 16, 16, "#fff6d0", 0.9) + circle(16, 16, 4, "#ffffff", extra=' opacity="0.9"')


def logo():
    w, h = 900, 360
    d, g = lin(["#fff2a0", "#ffc21a", "#f08c00"])
    body = "<defs>%s</defs>" % d
    # a wooden sign under the name, and three tiles peeking over it
    body += drop_shadow(40, 110, 820, 200, 60, dy=14)
    body += rect(40, 110, 820, 200, 60, WOOD, INK, 7) + rect(58, 128, 784, 164, 46, "none", "#e8c48c", 4)
    body += tile(0, 120, 96, 0.62) + tile(8, 450, 70, 0.62) + tile(2, 780, 96, 0.62)
    body += text("Brindlemoor", 450, 258, 122, g, INK, 20)
    return w, h, body


def round_icon(colour, glyph):
    return 120, 120, badge(colour, glyph, 120)


def icon_gear():
    d = gear_path(50, 50, 40, 30, 8) + " " + circle_path(50, 50, 13)
    glyph = ('<path d="%s" fill="#00000040" fill-rule="evenodd" transform="translate(0 4)"/>'
             '<path d="%s" fill="#ffffff" fill-rule="evenodd"/>' % (d, d))
    return round_icon("#7d8a96", glyph)


def icon_help():
    glyph = ('<text x="50" y="84" font-family="%s" font-weight="bold" font-size="86" text-anchor="middle" '
             'fill="#00000040" transform="translate(0 4)">?</text>'
             '<text x="50" y="84" font-family="%s" font-weight="bold" font-size="86" text-anchor="middle" '
             'fill="#ffffff">?</text>' % (FONT, FONT))
    return round_icon("#2f8fe0", glyph)


def icon_map():
    glyph = white_glyph([("M10 22 L36 12 L64 24 L90 14 L90 80 L64 90 L36 78 L10 88 Z", "fill", 0)])
    glyph += path("M36 12 L36 78 M64 24 L64 90", "none", "#c9b48c", 4)
    glyph += path("M20 66 Q40 40 56 56 T82 30", "none", "#e0503c", 5, ' stroke-dasharray="2 9"')
    return round_icon("#3fae49", glyph)


def icon_theme():
    pal = "M50 10 C20 10 8 32 8 52 C8 76 28 90 48 90 C58 90 60 82 56 74 C52 66 58 60 66 60 L78 60 C88 60 92 52 92 44 C92 24 74 10 50 10 Z"
    glyph = white_glyph([(pal, "fill", 0)])
    for (x, y, c) in [(30, 40, "#e5322d"), (50, 28, "#ffc107"), (72, 38, "#1e6fd9"), (28, 64, "#72b83a")]:
        glyph += circle(x, y, 8, c)
    return round_icon("#9b2fc4", glyph)


def icon_store():
    glyph = white_glyph([("M16 34 L84 34 L78 90 L22 90 Z", "fill", 0),
                         ("M34 40 L34 26 A16 16 0 0 1 66 26 L66 40", "line", 8)])
    glyph += circle(50, 62, 13, GOLD, "#b8860b", 4)
    return round_icon("#f07a1a", glyph)


PICTURES = {
    "sprites/home/HomeBackground0": lambda: home_background(0),
    "sprites/home/HomeBackground1": lambda: home_background(1),
    "sprites/home/HomeBackground2": lambda: home_background(2),
    "sprites/home/TabIconStore": lambda: tab_icon("store"),
    "sprites/home/TabIconHome": lambda: tab_icon("home"),
    "sprites/home/TabIconEvent": lambda: tab_icon("event"),
    "sprites/home/PlayButton": play_button,
    "sprites/home/Dust": dust,
    "sprites/home/Logo": logo,
    "sprites/home/IconGear": icon_gear,
    "sprites/home/IconHelp": icon_help,
    "sprites/home/IconMap": icon_map,
    "sprites/home/IconTheme": icon_theme,
    "sprites/home/IconStore": icon_store,
}
