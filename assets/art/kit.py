"""Pop-up kit and the pictures of results and rewards (sprites/ui)."""

from artkit import *  # noqa: F401,F403


def popup_panel():
    w, h = 900, 1200
    return w, h, panel(w, h)


def popup_ribbon():
    w, h = 800, 170
    col = "#e0503c"
    d1, g = lin([lighten(col, 0.3), col, darken(col, 0.12)])
    tail = darken(col, 0.3)
    body = "<defs>%s</defs>" % d1
    # folded tails behind the band, then the band with its ink outline
    for side in (0, 1):
        if side == 0:
            pts = [(6, 54), (120, 54), (120, 150), (6, 150), (44, 102)]
            fold = [(80, 132), (120, 150), (120, 132)]
        else:
            pts = [(w - 6, 54), (w - 120, 54), (w - 120, 150), (w - 6, 150), (w - 44, 102)]
            fold = [(w - 80, 132), (w - 120, 150), (w - 120, 132)]
        body += path(poly(pts), tail, INK, 5)
        body += path(poly(fold), darken(col, 0.55), INK, 4)
    band = "M80 20 Q400 -4 720 20 L720 132 Q400 108 80 132 Z"
    body += path(band, g, INK, 6)
    body += path("M100 36 Q400 14 700 36 L700 50 Q400 28 100 50 Z", "#ffffff", extra=' opacity="0.3"')
    body += path("M96 118 Q400 94 704 118", "none", darken(col, 0.35), 4, ' opacity="0.7"')
    return w, h, body


def button_normal():
    return 360, 130, button(360, 130, GREEN)


def button_support():
    return 360, 130, button(360, 130, BLUE)


def button_disabled():
    # darker and flat: a pressed-in grey slab with no shine, so it reads as "not now" in grey too
    return 360, 130, button(360, 130, "#5f5b56", flat=True)


def button_close():
    w = h = 110
    col = "#e0503c"
    d, g = lin([lighten(col, 0.35), col, darken(col, 0.15)])
    body = "<defs>%s</defs>" % d
    body += circle(55, 60, 49, darken(col, 0.45), INK, 4)
    body += circle(55, 53, 49, g, INK, 4)
    body += path("M30 30 A34 20 0 0 1 80 30", "none", "#ffffff", 7, ' opacity="0.35"')
    x = "M38 36 L72 70 M72 36 L38 70"
    body += path(x, "none", "#00000040", 14, ' transform="translate(0 3)"')
    body += path(x, "none", "#ffffff", 13)
    return w, h, body


def dim_panel():
    return 64, 64, rect(0, 0, 64, 64, 0, "#0b1216")


def toggle(on):
    w, h = 180, 90
    if on:
        col = GREEN
        d, g = lin([darken(col, 0.25), col, lighten(col, 0.2)])
        body = "<defs>%s</defs>" % d + rect(4, 6, w - 8, h - 12, 39, g, INK, 5)
        body += path("M40 30 L40 60", "none", "#ffffff", 9)  # "I" mark on the empty side
        kx = w - 48
    else:
        col = "#48433e"
        d, g = lin([darken(col, 0.35), col, lighten(col, 0.06)])
        body = "<defs>%s</defs>" % d + rect(4, 6, w - 8, h - 12, 39, g, INK, 5)
        body += circle(w - 44, 45, 13, "none", "#9c958b", 7)  # "O" mark on the empty side
        kx = 48
    # the knob dims with the switch, so on and off differ in brightness as well as in the knob's side
    d2, kg = lin(["#ffffff", "#f4ead6", "#d8c7a4"] if on else ["#d9d2c6", "#bdb4a6", "#9f9584"])
    body += "<defs>%s</defs>" % d2
    body += circle(kx, 49, 34, "#00000040")
    body += circle(kx, 45, 34, kg, INK, 5)
    body += circle(kx - 8, 34, 10, "#ffffff", extra=' opacity="0.8"')
    return w, h, body


def tab(on):
    w, h = 300, 110
    if on:
        top, col = 4, "#fff4dc"
        d, g = lin(["#ffffff", col, "#f1dcb0"])
        body = "<defs>%s</defs>" % d
        body += path("M6 %d Q6 %d 36 %d L264 %d Q294 %d 294 %d L294 110 L6 110 Z" % (
            top + 30, top, top, top, top, top + 30), g, INK, 6)
        body += rect(34, top + 10, 232, 12, 6, "#ffffff", extra=' opacity="0.6"')
    else:
        top, col = 24, "#8a6a44"
        d, g = lin([darken(col, 0.05), darken(col, 0.3)])
        body = "<defs>%s</defs>" % d
        body += path("M10 %d Q10 %d 40 %d L260 %d Q290 %d 290 %d L290 110 L10 110 Z" % (
            top + 28, top, top, top, top, top + 28), g, INK, 6)
    return w, h, body


def star_picture(earned, size):
    """A big star; earned: gold with a white rim and a deep outline, empty: a dark socket."""
    s = size / 240.0
    if earned:
        d, g = lin(["#fff6b0", GOLD, "#f08c00"])
        body = "<defs>%s</defs>" % d
        body += path(star(120, 128, 108, 0.5), "#ffffff", "#ffffff", 26)  # white halo lifts it off gold
        body += path(star(120, 128, 108, 0.5), g, "#8a3c00", 12)
        body += path(star(120, 128, 70, 0.5), "none", "#ffe680", 5, ' opacity="0.8"')
        body += path(star(104, 100, 26, 0.45), "#ffffff", extra=' opacity="0.7"')
    else:
        d, g = lin(["#3f3a35", "#5a534b"])
        body = "<defs>%s</defs>" % d
        body += path(star(120, 128, 108, 0.5), g, "#2a241f", 12)
        body += path(star(120, 134, 80, 0.5), "#2e2925", extra=' opacity="0.8"')
    return size, size, group(body, s=s)


def chest(open_):
    w, h = 360, 320
    wood = "#b36b32"
    d, g = lin([lighten(wood, 0.25), wood, darken(wood, 0.2)])
    d2, gold = lin(["#fff0a0", GOLD, "#d98a00"])
    body = "<defs>%s%s</defs>" % (d, d2)
    body += '<ellipse cx="180" cy="300" rx="150" ry="16" fill="#000000" opacity="0.25"/>'
    if open_:
        body += soft_glow(180, 150, 170, "#fff2a8", 0.9)
        # lid thrown back
        body += path("M44 150 L70 40 Q180 10 290 40 L316 150 Z", darken(wood, 0.25), INK, 6)
        body += path("M70 60 Q180 34 290 60", "none", gold, 14)
        body += path("M70 60 Q180 34 290 60", "none", INK, 3)
    # box
    body += rect(40, 150, 280, 146, 18, g, INK, 6)
    if open_:
        body += rect(54, 150, 252, 30, 10, darken(wood, 0.5), INK, 4)
        for i, (cx, cy) in enumerate([(110, 150), (160, 138), (210, 146), (250, 150), (135, 158), (190, 158)]):
            body += circle(cx, cy, 20, gold, INK, 4) + circle(cx - 5, cy - 6, 6, "#ffffff", extra=' opacity="0.7"')
        body += sparkles(rng(7), 10, 360, 140, "#ffffff", 5, 12, 0.9)
    else:
        body += path("M40 160 L40 110 Q40 40 180 40 Q320 40 320 110 L320 160 Z", g, INK, 6)
        body += path("M60 96 Q80 58 180 56 Q280 58 300 96", "none", "#ffffff", 8, ' opacity="0.25"')
        body += rect(40, 146, 280, 22, 6, gold, INK, 5)
        body += path("M120 44 L120 150 M240 44 L240 150", "none", gold, 18)
        body += path("M111 46 L111 148 M129 46 L129 148 M231 46 L231 148 M249 46 L249 148", "none", INK, 3)
    body += path("M120 168 L120 296 M240 168 L240 296", "none", gold, 18)
    body += path("M111 170 L111 294 M129 170 L129 294 M231 170 L231 294 M249 170 L249 294", "none", INK, 3)
    # lock plate
    body += rect(152, 140, 56, 64, 12, gold, INK, 5) + circle(180, 164, 8, INK) + rect(176, 166, 8, 20, 3, INK)
    return w, h, body


def coin_picture(size=96):
    """A thick gold coin seen slightly from below: rim, raised star, edge band and a glint."""
    d, face = lin(["#fff3a6", "#ffc21a", "#e79500"], x2=0.6, y2=1)
    d2, edge = lin(["#d48a00", "#a35d00"])
    body = "<defs>%s%s</defs>" % (d, d2)
    body += '<ellipse cx="48" cy="56" rx="42" ry="36" fill="%s" stroke="%s" stroke-width="4"/>' % (edge, INK)
    body += '<ellipse cx="48" cy="46" rx="42" ry="38" fill="%s" stroke="%s" stroke-width="4"/>' % (face, INK)
    body += '<ellipse cx="48" cy="46" rx="31" ry="28" fill="none" stroke="#d68600" stroke-width="4"/>'
    body += path(star(48, 47, 20, 0.48), "#ffe066", "#b86a00", 3.5)
    body += path("M20 34 A30 26 0 0 1 44 16", "none", "#ffffff", 5, ' opacity="0.8"')
    body += path(star(74, 22, 7, 0.3), "#ffffff")
    return 96, 96, group(body, s=size / 96.0)


def reward(which):
    glyphs = {"Rewind": base.ui_icon_rewind, "Hint": base.ui_icon_hint, "Reload": base.ui_icon_reload}
    _, _, b = glyphs[which]()
    # booster pictures for the reward pop-ups: the game's icon on a soft burst
    rays = []
    for i in range(12):
        a = math.radians(i * 30)
        b1, b2 = a - math.radians(7), a + math.radians(7)
        rays.append(poly([(100, 100), (100 + 100 * math.cos(b1), 100 + 100 * math.sin(b1)),
                          (100 + 100 * math.cos(b2), 100 + 100 * math.sin(b2))]))
    # warm gold rays fading out, visible on the ivory panel and on dark backgrounds alike
    d, fade = rad([(0, "#ffb300", 0.9), (0.55, "#ffc94a", 0.55), (1, "#ffd86a", 0)])
    body = "<defs>%s</defs>" % d + path(" ".join(rays), fade)
    body += soft_glow(100, 100, 80, "#fff6c8", 0.6)
    body += group(b, 32, 30, 0.85)
    return 200, 200, body


def mark_x2():
    w, h = 150, 100
    body = path(poly(star_points(75, 50, 12, 50, 38)), "#e0503c", INK, 5)
    body += text("x2", 75, 68, 52, "#ffffff", INK, 10)
    return w, h, body


def ad_offer():
    w = h = 140
    col = "#f07a1a"
    glyph = (rect(10, 20, 80, 56, 10, "#ffffff") + rect(20, 29, 60, 38, 5, darken(col, 0.3)) +
             path(poly([(42, 36), (62, 48), (42, 60)]), "#ffffff") + path("M36 88 L64 88", "none", "#ffffff", 8))
    body = group(base.badge(col, glyph, 160), s=140 / 160.0)
    return w, h, body


def ad_wait_panel():
    w, h = 700, 260
    d, g = lin(["#2b4f5c", "#173440"])
    body = "<defs>%s</defs>" % d
    body += drop_shadow(8, 8, w - 16, h - 20, 44, dy=10)
    body += rect(6, 6, w - 12, h - 20, 44, g, INK, 6)
    body += rect(18, 18, w - 36, h - 44, 34, "none", "#5f95a3", 3, ' opacity="0.7"')
    # a clock on the left; the game writes the countdown to its right
    body += circle(120, 120, 66, "#fff4dc", INK, 6) + circle(120, 120, 52, "none", "#e8cfa0", 4)
    for i in range(12):
        a = math.radians(i * 30)
        body += path("M%s %s L%s %s" % (fmt(120 + 44 * math.cos(a)), fmt(120 + 44 * math.sin(a)),
                                        fmt(120 + 50 * math.cos(a)), fmt(120 + 50 * math.sin(a))), "none", INK, 4)
    body += path("M120 120 L120 80 M120 120 L148 134", "none", INK, 8) + circle(120, 120, 7, "#e0503c")
    return w, h, body


def progress_frame():
    w, h = 640, 60
    return w, h, (rect(4, 4, w - 8, h - 8, 26, "#3a2614", INK, 6) + rect(14, 12, w - 28, h - 24, 18, "#24170b"))


def progress_fill():
    w, h = 612, 36
    d, g = lin(["#c8f27a", "#6cc63a", "#3f9a24"])
    stripes = " ".join("M%d 0 l18 0 l-24 36 l-18 0 Z" % x for x in range(0, w + 40, 40))
    clip = uid("pc")
    body = ('<defs>%s<clipPath id="%s"><rect width="%d" height="%d" rx="18"/></clipPath></defs>' % (d, clip, w, h) +
            '<g clip-path="url(#%s)">' % clip + rect(0, 0, w, h, 18, g) +
            path(stripes, "#ffffff", extra=' opacity="0.16"') + rect(12, 5, w - 24, 8, 4, "#ffffff", extra=' opacity="0.5"')
            + "</g>")
    return w, h, body


PICTURES = {
    "sprites/ui/PopupPanel": popup_panel,
    "sprites/ui/PopupRibbon": popup_ribbon,
    "sprites/ui/ButtonNormal": button_normal,
    "sprites/ui/ButtonSupport": button_support,
    "sprites/ui/ButtonDisabled": button_disabled,
    "sprites/ui/ButtonClose": button_close,
    "sprites/ui/DimPanel": dim_panel,
    "sprites/ui/ToggleOn": lambda: toggle(True),
    "sprites/ui/ToggleOff": lambda: toggle(False),
    "sprites/ui/TabOn": lambda: tab(True),
    "sprites/ui/TabOff": lambda: tab(False),
    "sprites/ui/StarEmpty": lambda: star_picture(False, 240),
    "sprites/ui/StarEarned": lambda: star_picture(True, 240),
    "sprites/ui/ChestClosed": lambda: chest(False),
    "sprites/ui/ChestOpen": lambda: chest(True),
    "sprites/ui/Coin": coin_picture,
    "sprites/ui/RewardRewind": lambda: reward("Rewind"),
    "sprites/ui/RewardHint": lambda: reward("Hint"),
    "sprites/ui/RewardReload": lambda: reward("Reload"),
    "sprites/ui/MarkX2": mark_x2,
    "sprites/ui/AdOffer": ad_offer,
    "sprites/ui/AdWaitPanel": ad_wait_panel,
    "sprites/ui/ProgressFrame": progress_frame,
    "sprites/ui/ProgressFill": progress_fill,
}
