"""Background skins (sprites/skins) with thumbnails, the two theme thumbnails, and how-to-play frames."""

from artkit import *  # noqa: F401,F403

W, H = 1080, 1920


def lattice(shape, colour, opacity, pitch_x=72, pitch_y=78):
    marks = []
    for row in range(0, H // pitch_y + 2):
        for col in range(0, W // pitch_x + 2):
            x = col * pitch_x + (pitch_x // 2 if row % 2 else 0)
            y = row * pitch_y
            marks.append(shape(x, y))
    return path(" ".join(marks), colour, extra=' opacity="%s"' % fmt(opacity))


def skin_body(i):
    """Quiet gradients darker than a dimmed tile, each with a faint pattern of its own."""
    if i == 0:
        return base.ui_background()[2]
    looks = {
        1: (["#7a4a5e", "#5a3248", "#3a2036"], lambda x, y: circle_path(x, y, 9), 0.06),  # plum dusk, dots
        2: (["#4e7a3e", "#35582e", "#22381f"],
            lambda x, y: "M%d %d c8 -14 22 -14 26 -18 c-2 14 -12 26 -26 18 Z" % (x, y), 0.07),  # moss, leaves
        3: (["#2c3a6e", "#1e2850", "#121830"], lambda x, y: poly(star_points(x, y, 4, 10, 3)), 0.08),  # night, stars
    }
    stops, shape, op = looks[i]
    d, g = lin(stops, x2=0.3, y2=1)
    d2, glow = rad([(0, "#ffffff", 0.12), (1, "#ffffff", 0)], cy=0.45, r=0.6)
    return ("<defs>%s%s</defs>" % (d, d2) + rect(0, 0, W, H, 0, g) + lattice(shape, "#ffffff", op) +
            rect(0, 0, W, H, 0, glow))


def skin(i):
    return W, H, skin_body(i)


def mini_screen(bg, tiles, tray=True, face_filter=""):
    """A phone screen in miniature: background, the tray, a small pile of tiles, rounded frame."""
    w, h = 220, 390
    k = w / float(W)
    clip = uid("thumb")
    inner = group(bg, s=k)
    if tray:
        tw, th, t = base.ui_tray()
        inner += group(t, (w - tw * 0.16) / 2, 40, 0.16)
    pile = ""
    for n, (t, cx, cy) in enumerate(tiles):
        pile += tile(t, cx, cy, 0.28, dim=n < len(tiles) - 4)
    inner += '<g%s>%s</g>' % (face_filter, pile)
    return w, h, ('<defs><clipPath id="%s"><rect x="6" y="6" width="%d" height="%d" rx="22"/></clipPath></defs>'
                  % (clip, w - 12, h - 12) + DIM_FILTER + '<g clip-path="url(#%s)">%s</g>' % (clip, inner) +
                  rect(6, 6, w - 12, h - 12, 22, "none", INK, 6))


THUMB_TILES = [(4, 70, 190), (12, 112, 190), (0, 154, 190), (9, 70, 232), (1, 112, 232), (16, 154, 232),
               (6, 91, 170), (3, 133, 170), (2, 91, 212), (8, 133, 212)]


def skin_thumb(i):
    return mini_screen(skin_body(i), THUMB_TILES)


def theme_thumb(i):
    # the themes dress the home screen: 0 the moor by day, 1 the moor at dusk with the tiles warmed by lamplight
    import home
    if i == 0:
        w, h, b = mini_screen(home.home_background(1)[2], THUMB_TILES, tray=False)
    else:
        filt = uid("warm")
        f = ('<defs><filter id="%s" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
             'values="0.95 0.1 0 0 0.02 0.05 0.85 0.05 0 0 0 0.1 0.7 0 0 0 0 0 1 0"/></filter></defs>' % filt)
        w, h, b = mini_screen(home.home_background(2)[2], THUMB_TILES, tray=False,
                              face_filter=' filter="url(#%s)"' % filt)
        b = f + b
    return w, h, b


# --- How to play: a pointing hand and three frames -------------------------------------

def hand_body():
    skin_c, ink = "#ffd7b0", INK
    d, g = lin(["#ffe6cc", skin_c, "#f0b88a"])
    palm = ("M62 150 C40 150 30 130 30 112 L30 84 C30 74 44 72 48 82 L48 30 C48 16 68 16 68 30 L68 74 "
            "C68 64 86 64 86 76 L86 82 C88 70 106 72 104 86 L104 92 C106 82 122 84 122 96 L120 120 "
            "C118 140 106 150 92 150 Z")
    body = "<defs>%s</defs>" % d
    body += path(palm, "#000000", extra=' opacity="0.25" transform="translate(4 6)"')
    body += path(palm, g, ink, 6)
    body += path("M68 74 L68 96 M86 82 L86 100 M104 92 L104 104", "none", darken(skin_c, 0.3), 4)
    body += path("M52 28 C54 22 62 22 64 28", "none", "#ffffff", 4, ' opacity="0.7"')
    body += rect(40, 146, 92, 14, 6, "#2f8fe0", ink, 4)
    return body


def hand():
    return 160, 160, group(hand_body(), 4, -4, 0.98)


FW, FH = 760, 440


def frame(step):
    """Tap a free tile (1), three alike leave the tray (2), a full tray loses (3)."""
    d, g = lin(["#2f6b74", "#1a3a4c"])
    body = "<defs>%s</defs>" % d + DIM_FILTER + rect(6, 6, FW - 12, FH - 12, 36, g, INK, 6)
    tw, th, t = base.ui_tray()
    k = 0.56
    tx, ty = (FW - tw * k) / 2, 300
    body += group(t, tx, ty, k)
    slot = lambda n: (tx + k * (tw / 2 + (n - 3) * 160), ty + k * (th / 2 - 13))
    if step == 1:
        # two layers: the lower four are covered (dimmed), the upper three are free; the hand taps a star
        for n, tt in enumerate([4, 12, 0, 9]):
            body += tile(tt, 245 + n * 90, 175, 0.56, dim=True)
        for n, tt in enumerate([16, 1, 8]):
            body += tile(tt, 290 + n * 90, 130, 0.56)
        for n, tt in enumerate([1, 1]):
            x, y = slot(n)
            body += tile(tt, x, y, k)
        body += group(hand_body(), 354, 140, 0.75)
    elif step == 2:
        for n in range(3):
            x, y = slot(n)
            body += tile(0, x, y, k)
        body += sparkles(rng(9), 18, 280, 100, "#fff6b0", 6, 14, 0.95, y0=0).replace(
            "<g ", '<g transform="translate(%s %s)" ' % (fmt(slot(0)[0] - 60), fmt(ty - 40)), 1)
        body += text("3 alike!", FW / 2, 170, 72, GOLD, INK, 12)
    else:
        for n, tt in enumerate([0, 0, 4, 4, 8, 12, 16]):
            x, y = slot(n)
            body += tile(tt, x, y, k)
        body += rect(tx - 8, ty - 8, tw * k + 16, th * k + 16, 30, "none", "#e0503c", 10)
        body += text("Tray full!", FW / 2, 170, 72, "#ff8a7a", INK, 12)
    return FW, FH, body


PICTURES = {"sprites/skins/Skin%d" % i: (lambda i=i: skin(i)) for i in range(4)}
PICTURES.update({"sprites/skins/SkinThumb%d" % i: (lambda i=i: skin_thumb(i)) for i in range(4)})
PICTURES.update({"sprites/skins/ThemeThumb%d" % i: (lambda i=i: theme_thumb(i)) for i in range(2)})
PICTURES.update({
    "sprites/howtoplay/Hand": hand,
    "sprites/howtoplay/HowToPlay1": lambda: frame(1),
    "sprites/howtoplay/HowToPlay2": lambda: frame(2),
    "sprites/howtoplay/HowToPlay3": lambda: frame(3),
})
