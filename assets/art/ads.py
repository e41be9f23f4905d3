"""House advertisements (sprites/ads) and the application icon (icon/)."""

from artkit import *  # noqa: F401,F403
import maps
import skins

W, H = 1080, 1920

# what each house ad promotes: 0 the maps, 1 the skins, 2 the remove-ads offer; the same words as the
# ad network's creatives, which draws them itself only when a picture is missing
HEADLINES = [("Six maps to explore", "From Electrical to Med Bay: every win", "opens the way to the next map.",
              "Play now"),
             ("A new look for your board", "Pick a background skin in Themes", "and play in your colours.",
              "See skins"),
             ("Play without breaks", "Switch the ads off for good in the store,", "with the gold you win.",
              "Open store")]
BANNER_LINES = ["Every win opens the way to the next map", "Pick a background skin in Themes",
                "Switch the ads off for good in the store"]
COLOURS = [("#2f6b74", "#14303c"), ("#7a4a5e", "#2e1a2a"), ("#3e8a4a", "#16361e")]


def burst(cx, cy, r, colour, opacity, n=16):
    rays = []
    for i in range(n):
        a = math.radians(i * 360.0 / n)
        b1, b2 = a - math.radians(180.0 / n / 2), a + math.radians(180.0 / n / 2)
        rays.append(poly([(cx, cy), (cx + r * math.cos(b1), cy + r * math.sin(b1)),
                          (cx + r * math.cos(b2), cy + r * math.sin(b2))]))
    return path(" ".join(rays), colour, extra=' opacity="%s"' % fmt(opacity))


def no_ads_sign(size):
    """'AD' on a screen, struck through: the remove-ads offer's mark (drawn in a 200 box)."""
    body = rect(20, 40, 160, 120, 20, "#ffffff", INK, 8)
    body += text("AD", 100, 124, 64, "#e0503c", None)
    body += circle(100, 100, 92, "none", "#e0503c", 18) + path("M36 164 L164 36", "none", "#e0503c", 18)
    return group(body, s=size / 200.0)


def promo_art(i, w, h):
    """The promoted thing, centred in a w x h box."""
    if i == 0:
        out = ""
        for k, (dx, dy, rot) in enumerate([(-0.18, -0.1, -8), (0.18, -0.02, 7), (0.0, 0.12, -2)]):
            _, _, loc = maps.location([4, 1, 0][k])
            s = w * 0.62 / maps.LW
            out += '<g transform="translate(%s %s) rotate(%d) scale(%s) translate(-430 -200)">%s</g>' % (
                fmt(w / 2 + dx * w), fmt(h / 2 + dy * h), rot, fmt(s), loc)
        return out
    if i == 1:
        out = ""
        s = min(w / 820.0, h / 460.0)
        for k in range(3):
            _, _, th = skins.skin_thumb(k + 1)
            out += group(th, w / 2 + (k - 1) * 250 * s - 110 * s, h / 2 - 195 * s, s)
        return out
    s = min(w, h) * 0.8
    return burst(w / 2, h / 2, max(w, h) * 0.6, "#ffffff", 0.08) + group(no_ads_sign(s), (w - s) / 2, (h - s) / 2)


def cta(w, h, label, size):
    """The call-to-action pill: the game's main button with its label."""
    return button(w, h, GREEN, radius=h * 0.42) + text(label, w / 2, h * 0.5 + size * 0.3, size, "#ffffff", INK,
                                                       size * 0.18)


def ad_card(i):
    top, bottom = COLOURS[i]
    headline, line1, line2, action = HEADLINES[i]
    d, g = lin([top, bottom])
    body = "<defs>%s</defs>" % d + rect(0, 0, W, H, 0, g)
    body += burst(540, 900, 1400, "#ffffff", 0.06, 24)
    body += skins.lattice(lambda x, y: "M%d %d l12 12 l-12 12 l-12 -12 Z" % (x, y), "#ffffff", 0.04)
    # the top 180 px stay quiet: the ad mark, the reward timer and the close button sit there
    body += text("Brindlemoor", 540, 290, 76, GOLD, INK, 14)
    _, _, rib = __import__("kit").popup_ribbon()
    body += group(rib, 15, 340, 1.3)
    body += text(headline, 540, 460, 64 if len(headline) < 22 else 50, "#ffffff", INK, 12)
    body += group(promo_art(i, 960, 720), 60, 560)
    body += text(line1, 540, 1390, 42, "#fff4dc", INK, 9)
    body += text(line2, 540, 1448, 42, "#fff4dc", INK, 9)
    body += group(cta(560, 150, action, 60), 260, 1530)
    body += tile(0, 150, 1790, 0.7) + tile(8, 540, 1810, 0.7) + tile(2, 930, 1790, 0.7)
    return W, H, body


def ad_banner(i):
    w, h = 1080, 160
    top, bottom = COLOURS[i]
    headline, line1, line2, action = HEADLINES[i]
    d, g = lin([top, bottom])
    body = "<defs>%s</defs>" % d + rect(0, 0, w, h, 0, g) + rect(0, 0, w, 6, 0, GOLD)
    body += group(native_icon_body(i), 40, 14, 136 / 160.0)
    body += text(headline, 196, 72, 42, "#ffffff", INK, 8, anchor="start")
    body += text(BANNER_LINES[i], 196, 118, 26, "#fff4dc", INK, 5, anchor="start")
    body += group(cta(230, 96, action, 31), 830, 32)
    return w, h, body


def native_icon_body(i):
    top, bottom = COLOURS[i]
    d, g = lin([lighten(top, 0.2), bottom])
    clip = uid("ni")
    body = ('<defs>%s<clipPath id="%s"><rect x="6" y="6" width="148" height="148" rx="32"/></clipPath></defs>'
            % (d, clip) + rect(6, 6, 148, 148, 32, g))
    if i == 0:
        inner = group(maps.map_current()[2], 20, 18, 1.0)
    elif i == 1:
        inner = tile(8, 58, 66, 0.5) + tile(3, 102, 94, 0.5)
    else:
        inner = group(no_ads_sign(120), 20, 20)
    return body + '<g clip-path="url(#%s)">%s</g>' % (clip, inner) + rect(6, 6, 148, 148, 32, "none", INK, 6)


def native_icon(i):
    return 160, 160, native_icon_body(i)


def native_image(i):
    w, h = 800, 420
    top, bottom = COLOURS[i]
    d, g = lin([top, bottom])
    clip = uid("nimg")
    inner = rect(0, 0, w, h, 0, g) + burst(400, 210, 600, "#ffffff", 0.07) + promo_art(i, w, h)
    return w, h, ('<defs>%s<clipPath id="%s"><rect width="%d" height="%d" rx="24"/></clipPath></defs>' % (d, clip, w, h)
                  + '<g clip-path="url(#%s)">%s</g>' % (clip, inner))


def ad_choices():
    # the small "about this ad" mark in the corner of a native ad
    body = circle(24, 24, 21, "#ffffff", "#3a8fd0", 3)
    body += circle(24, 14, 3.5, "#3a8fd0") + path("M24 21 L24 35", "none", "#3a8fd0", 6)
    return 48, 48, body


def app_icon_body():
    """512 box: the teal board with three tiles in a pile, the heart on top."""
    d, g = lin(["#3f8a94", "#21505e", "#163642"])
    body = "<defs>%s</defs>" % d + rect(0, 0, 512, 512, 110, g)
    body += soft_glow(256, 230, 260, "#ffffff", 0.25)
    body += tile(4, 178, 300, 1.35, dim=False) + tile(2, 334, 300, 1.35)
    body += tile(0, 256, 200, 1.6)
    return body


def app_icon_small_body():
    """512 box, for 48 px and below: one heart tile filling the board, no pile to blur together."""
    d, g = lin(["#3f8a94", "#21505e", "#163642"])
    return "<defs>%s</defs>" % d + rect(0, 0, 512, 512, 110, g) + tile(0, 256, 236, 2.7)


def app_icon(size):
    body = app_icon_body() if size > 48 else app_icon_small_body()
    return size, size, DIM_FILTER + group(body, s=size / 512.0)


def app_icon_maskable(size):
    """The web app's icon for launchers that cut their own shape: the board fills the square, and the
    pile stays inside the middle circle of 80% that every such shape keeps."""
    d, g = lin(["#3f8a94", "#21505e", "#163642"])
    body = "<defs>%s</defs>" % d + rect(0, 0, 512, 512, 0, g)
    body += soft_glow(256, 230, 260, "#ffffff", 0.25)
    pile = tile(4, 178, 300, 1.35, dim=False) + tile(2, 334, 300, 1.35) + tile(0, 256, 200, 1.6)
    # The pile spans about 110..400 x 70..420; 0.72 around the middle brings it inside the circle.
    body += group(pile, dx=256 * (1 - 0.72), dy=256 * (1 - 0.72) + 8, s=0.72)
    return size, size, DIM_FILTER + group(body, s=size / 512.0)


PICTURES = {}
for _i in range(3):
    PICTURES["sprites/ads/AdCard%d" % _i] = (lambda i=_i: ad_card(i))
    PICTURES["sprites/ads/AdBanner%d" % _i] = (lambda i=_i: ad_banner(i))
    PICTURES["sprites/ads/NativeIcon%d" % _i] = (lambda i=_i: native_icon(i))
    PICTURES["sprites/ads/NativeImage%d" % _i] = (lambda i=_i: native_image(i))
PICTURES["sprites/ads/AdChoices"] = ad_choices
for _s in (16, 32, 48, 64, 128, 192, 256, 512):
    PICTURES["icon/brindlemoor-%d" % _s] = (lambda s=_s: app_icon(s))
PICTURES["icon/brindlemoor-maskable-512"] = lambda: app_icon_maskable(512)
