"""The map pop-ups (sprites/map): six location pictures, lock, current-map marker, level buttons."""

from artkit import *  # noqa: F401,F403

LW, LH = 860, 400

# one look per location: wall colours and a light colour; the names are drawn by the game
LOCATIONS = [
    ("Electrical", "#3d4a2a", "#6b7a3a", "#ffd23a"),
    ("Reactor", "#1f3d4a", "#2f6274", "#5ff0d8"),
    ("Upper Engine", "#4a2f22", "#7a4a2e", "#ff9a3a"),
    ("Lower Engine", "#2a2f4a", "#444c7a", "#ff7a3a"),
    ("Security", "#3a2230", "#6a3448", "#ff5a5a"),
    ("Med Bay", "#2a4a48", "#4f8a84", "#eaffff"),
]


def room(wall_top, wall_bottom, light):
    """Back wall, floor and a soft light: the shared frame of every location picture."""
    d, g = lin([wall_bottom, wall_top])
    d2, f = lin([darken(wall_top, 0.2), darken(wall_top, 0.5)])
    return ("<defs>%s%s</defs>" % (d, d2) + rect(0, 0, LW, LH, 0, g) +
            rect(0, 290, LW, 110, 0, f) + path("M0 290 L860 290", "none", darken(wall_top, 0.6), 4) +
            soft_glow(430, 160, 360, light, 0.3))


def location(i):
    name, top, bottom, light = LOCATIONS[i]
    body = room(top, bottom, light)
    r = rng(40 + i)
    if i == 0:  # switchboards, cables and a big bolt sign
        for k in range(4):
            x = 70 + k * 190
            body += rect(x, 90, 150, 190, 12, "#c9c2a8", INK, 5) + rect(x + 16, 110, 118, 60, 6, "#3a3a2a", INK, 4)
            for j in range(3):
                body += circle(x + 36 + j * 38, 210, 12, [light, "#e5322d", "#72b83a"][(j + k) % 3], INK, 3)
        body += path("M0 60 C200 120 300 20 460 70 S760 40 860 90", "none", "#222218", 10)
        body += path(poly([(430, 120), (392, 200), (424, 200), (404, 270), (470, 180), (436, 180), (460, 120)]),
                     light, INK, 6)
    elif i == 1:  # the glowing core in its cage
        body += soft_glow(430, 190, 220, light, 0.8)
        body += rect(330, 60, 200, 240, 100, "#0e2a30", INK, 6)
        body += rect(360, 90, 140, 180, 70, light, INK, 5, ' opacity="0.9"')
        for x in (360, 400, 430, 460, 500):
            body += path("M%d 70 L%d 290" % (x, x), "none", INK, 5)
        body += rect(300, 280, 260, 40, 10, "#4c5a60", INK, 5)
        for x in (120, 740):
            body += rect(x - 50, 120, 100, 170, 14, "#4c5a60", INK, 5) + rect(x - 30, 140, 60, 40, 6, light, INK, 3)
    elif i in (2, 3):  # an engine lying on its side, exhaust glow at one end
        y = 170 if i == 2 else 210
        body += rect(160, y - 90, 480, 180, 70, "#9aa0a8", INK, 6)
        for x in range(220, 620, 70):
            body += path("M%d %d L%d %d" % (x, y - 88, x, y + 88), "none", "#6a7078", 6)
        body += path(poly([(640, y - 70), (740, y - 110), (740, y + 110), (640, y + 70)]), "#6a7078", INK, 6)
        body += soft_glow(790, y, 140, light, 0.9)
        body += path("M740 %d Q860 %d 740 %d Z" % (y - 90, y, y + 90), light, INK, 4, ' opacity="0.9"')
        if i == 2:  # the upper deck: portholes onto the stars above the engine
            for y in (135, 240):
                body += circle(78, y, 42, "#0c1430", INK, 8) + circle(78, y, 42, "none", "#b0b8c0", 4)
                body += sparkles(rng(60 + y), 6, 56, 56, "#ffffff", 2, 4, 0.9).replace(
                    "<g ", '<g transform="translate(50 %d)" ' % (y - 28), 1)
        else:  # the lower deck: big cogs turning beside the engine
            body += group(path(gear_path(0, 0, 70, 56, 10), "#7a6a5a", INK, 5) + circle(0, 0, 20, "#4a3e34", INK, 4),
                          90, 120)
            body += group(path(gear_path(0, 0, 44, 34, 8), "#8a7a6a", INK, 5) + circle(0, 0, 12, "#4a3e34", INK, 4),
                          120, 240)
        pipe_y = 60 if i == 2 else 340
        body += path("M0 %d L860 %d" % (pipe_y, pipe_y), "none", "#5a5f66", 26)
        body += path("M0 %d L860 %d" % (pipe_y, pipe_y), "none", INK, 3, ' stroke-dasharray="4 90"')
    elif i == 4:  # a wall of camera screens
        for row in range(2):
            for col in range(4):
                x, y = 90 + col * 180, 50 + row * 120
                body += rect(x, y, 150, 100, 10, "#20242c", INK, 5)
                body += rect(x + 12, y + 12, 126, 76, 4, mix(light, "#304050", 0.7), "none", 0)
                body += path(poly([(x + 30, y + 80), (x + 70, y + 40), (x + 110, y + 80)]), mix(light, "#ffffff", 0.3),
                             extra=' opacity="0.6"')
        body += rect(200, 290, 460, 50, 10, "#4a3a40", INK, 5)
        body += circle(700, 60, 18, light, INK, 4)
    else:  # beds and a big cross
        body += rect(340, 40, 180, 180, 20, "#ffffff", INK, 6)
        body += path("M430 70 L430 190 M370 130 L490 130", "none", "#e5322d", 40)
        for x in (90, 600):
            body += rect(x, 220, 180, 60, 12, "#f4f4f4", INK, 5) + rect(x, 200, 60, 36, 10, "#dfe9f2", INK, 4)
            body += path("M%d 280 L%d 320 M%d 280 L%d 320" % (x + 10, x + 10, x + 170, x + 170), "none", INK, 6)
    body += sparkles(r, 14, LW, 280, "#ffffff", 2, 5, 0.5)
    # the map pop-up writes the name and the stars along the bottom: a shade keeps light text readable there
    d, shade = lin([(0, "#000000", 0), (0.45, "#000000", 0.35), (1, "#000000", 0.6)])
    body += "<defs>%s</defs>" % d + rect(0, 250, LW, 150, 0, shade)
    # rounded frame with the wooden rim of the pop-ups
    clip = uid("loc")
    return LW, LH, ('<defs><clipPath id="%s"><rect x="8" y="8" width="%d" height="%d" rx="40"/></clipPath></defs>'
                    % (clip, LW - 16, LH - 16) + '<g clip-path="url(#%s)">%s</g>' % (clip, body) +
                    rect(8, 8, LW - 16, LH - 16, 40, "none", WOOD, 12) + rect(4, 4, LW - 8, LH - 8, 44, "none", INK, 6)
                    + rect(16, 16, LW - 32, LH - 32, 34, "none", INK, 3, ' opacity="0.6"'))


def padlock(size):
    d, g = lin(["#ffe27a", "#f2b10a", "#c07a00"])
    body = "<defs>%s</defs>" % d
    body += path("M30 52 L30 36 A20 20 0 0 1 70 36 L70 52", "none", INK, 18)
    body += path("M30 52 L30 36 A20 20 0 0 1 70 36 L70 52", "none", "#b8bcc4", 9)
    body += rect(16, 48, 68, 46, 12, g, INK, 6)
    body += circle(50, 66, 7, INK) + rect(46, 68, 8, 16, 3, INK)
    body += rect(24, 54, 52, 8, 4, "#ffffff", extra=' opacity="0.45"')
    return group(body, s=size / 100.0)


def map_lock():
    return 120, 120, group(padlock(100), 10, 6)


def map_current():
    d, g = lin(["#ff8a6a", "#e0503c", "#b3321e"])
    body = "<defs>%s</defs>" % d
    body += '<ellipse cx="60" cy="108" rx="22" ry="7" fill="#000000" opacity="0.3"/>'
    body += path("M60 106 C44 82 20 64 20 42 C20 20 38 6 60 6 C82 6 100 20 100 42 C100 64 76 82 60 106 Z", g, INK, 6)
    body += circle(60, 42, 18, "#ffffff", INK, 4) + path(star(60, 43, 12, 0.45), GOLD)
    return 120, 120, body


def level_button(locked):
    w, h = 200, 220
    if locked:
        face_t, face_b, edge, ink = "#8c867e", "#6e6860", "#4e4a44", "#2e2a26"
    else:
        face_t, face_b, edge, ink = "#fffaf0", "#f1e3c6", "#c49a5c", INK
    d, g = lin([face_t, face_b])
    body = "<defs>%s</defs>" % d
    body += rect(6, 22, 188, 194, 30, edge, ink, 4)
    body += rect(6, 4, 188, 200, 30, g, ink, 4)
    if locked:
        body += group(padlock(100), 50, 40, 1.0)
    else:
        body += rect(14, 12, 172, 184, 24, "none", "#ffffff", 3, ' opacity="0.85"')
        # a shelf for the star row: the number sits above it (centre 90 px from the top), the stars on it
        body += rect(20, 152, 160, 48, 24, "#e8d3a8", "#c9a86c", 3)
    return w, h, body


def level_star(on):
    if on:
        body = path(star(24, 26, 21, 0.5), "#ffc21a", "#8a3c00", 4) + path(star(21, 21, 6, 0.4), "#ffffff",
                                                                          extra=' opacity="0.8"')
    else:
        body = path(star(24, 26, 21, 0.5), "#5a534b", "#2a241f", 4)
    return 48, 48, body


PICTURES = {"sprites/map/MapLocation%d" % (i + 1): (lambda i=i: location(i)) for i in range(6)}
PICTURES.update({
    "sprites/map/MapLock": map_lock,
    "sprites/map/MapCurrent": map_current,
    "sprites/map/LevelButton": lambda: level_button(False),
    "sprites/map/LevelButtonLocked": lambda: level_button(True),
    "sprites/map/LevelStarOn": lambda: level_star(True),
    "sprites/map/LevelStarOff": lambda: level_star(False),
})
