#!/usr/bin/python3
"""Draws the fifteen game pictures into assets/pictures/ as 24-bit BMPs.

Every sprite is described here in code: shapes drawn large and folded down with a
hard magenta key (pixels.Canvas), colour fields sampled per pixel (pixels.render_field),
or small pixel maps. Frames of an animation are stacked top to bottom."""

import math
import os
import sys

from PIL import Image, ImageDraw

import pixels
from pixels import KEY, Canvas, mix, shade

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "pictures")
TAU = 2 * math.pi


def stack(frames):
    w, h = frames[0].size
    sheet = Image.new("RGB", (w, h * len(frames)), KEY)
    for i, f in enumerate(frames):
        sheet.paste(f, (0, i * h))
    return sheet


def from_map(rows, palette):
    """A small picture from rows of characters; '.' is the key."""
    h, w = len(rows), len(rows[0])
    img = Image.new("RGB", (w, h), KEY)
    px = img.load()
    for y, row in enumerate(rows):
        assert len(row) == w, f"row {y} is {len(row)} wide, not {w}"
        for x, ch in enumerate(row):
            if ch != ".":
                px[x, y] = palette[ch]
    return img


# --- Kind B: a green blob whose eyes ride on stalks -------------------------------

def alien_b_frame(i):
    c = Canvas(32, 34)
    phase = TAU * i / 8
    stretch = math.sin(phase)            # -1 shrunk .. +1 stretched
    squash = 0.8 * math.sin(phase + math.pi)  # the body sags while the stalks grow

    dark, body, light, spot = (20, 110, 30), (70, 200, 60), (170, 250, 130), (40, 150, 45)

    # Stalks first, so the body covers their roots.
    for side in (-1, 1):
        root = (16 + 5 * side, 19)
        length = 9.5 + 4.5 * stretch
        sway = 1.2 * math.sin(phase + side)
        tip = (16 + (8.5 + sway) * side, 19 - length)
        mid = ((root[0] + tip[0]) / 2 + 1.2 * side, (root[1] + tip[1]) / 2)
        c.line([root, mid, tip], dark, 2.6)
        c.line([root, mid, tip], body, 1.3)
        ex, ey = tip
        c.circle(ex, ey - 0.5, 4.0, dark)
        c.circle(ex, ey - 0.5, 3.2, (245, 250, 235))
        c.circle(ex - 0.3 * side, ey + 0.5, 1.6, (20, 20, 30))

    top = 15 + squash
    c.ellipse(2, top, 30, 33.5, dark)
    c.ellipse(3, top + 1, 29, 32.5, body)
    c.ellipse(6, top + 2, 17, top + 7, light)
    c.circle(24, top + 5, 1.5, spot)
    c.circle(6.5, 27, 1.3, spot)
    # Three feet that wobble out of step with each other.
    for k, fx in enumerate((7, 16, 25)):
        drop = 0.8 * math.sin(phase + k * 2.1)
        c.ellipse(fx - 3.5, 29 + drop, fx + 3.5, 33.8, dark)
        c.ellipse(fx - 2.5, 29.5 + drop, fx + 2.5, 33, body)

    # The red mouth opens wider as the stalks shrink.
    gape = 2.2 - 1.2 * stretch
    my = top + 10
    c.ellipse(9, my - 1, 23, my + 3 + gape, (150, 10, 20))
    c.ellipse(10, my, 22, my + 2 + gape, (235, 40, 40))
    c.ellipse(11.5, my + 1, 20.5, my + 1.6 + gape, (90, 0, 15))
    c.polygon([(12.5, my + 0.8), (14.5, my + 0.8), (13.5, my + 2.8)], (255, 255, 240))
    c.polygon([(17.5, my + 0.8), (19.5, my + 0.8), (18.5, my + 2.8)], (255, 255, 240))
    return c.keyed()


def alien_b():
    return stack([alien_b_frame(i) for i in range(8)])


# --- Kind J: a pale blue jellyfish ---------------------------------------------

def alien_j_frame(i):
    c = Canvas(33, 33)
    phase = TAU * i / 8
    pulse = 0.8 * math.sin(phase)
    rim, bell, glow, deep = (70, 120, 210), (150, 200, 255), (215, 240, 255), (110, 165, 240)

    top = 1.5 - pulse
    c.ellipse(3.5 + pulse, top, 29.5 - pulse, 27 + pulse, rim)
    c.ellipse(4.5 + pulse, top + 1, 28.5 - pulse, 26 + pulse, bell)
    c.rect(0, 15.5, 33, 33, (0, 0, 0, 0))

    # Tentacles sway as a wave running down from the bell.
    for k, x0 in enumerate((7, 11.75, 16.5, 21.25, 26)):
        pts = []
        for step in range(9):
            t = step / 8
            y = 14 + t * 17.5
            x = x0 + 3.4 * t * math.sin(phase - 2.6 * t + k * 0.9)
            pts.append((x, y))
        col = glow if k % 2 else bell
        c.line(pts, rim, 2.6)
        c.line(pts, col, 1.2)

    # Frilled rim: a row of scallops under the bell.
    for k in range(6):
        x = 6.5 + k * 4
        c.circle(x, 15.3, 2.4, rim)
        c.circle(x, 15.0, 1.6, deep)
    c.ellipse(8, top + 2.5, 16, top + 6.5, glow)
    c.circle(20.5, top + 4.5, 1.2, glow)
    # Two round dark eyes with a glint.
    for ex in (12.5, 20.5):
        c.circle(ex, 10.5, 2.1, (20, 30, 80))
        c.circle(ex - 0.6, 9.9, 0.7, (255, 255, 255))
    return c.keyed()


def alien_j():
    return stack([alien_j_frame(i) for i in range(8)])


# --- Kind T: a goggled pilot on a yellow flying machine, flying to the right ----

FLAME_LENGTHS = (7.5, 4.5, 8.5, 5.5, 8.0, 3.5, 7.0, 6.0)


def alien_t_frame(i):
    c = Canvas(33, 17)
    yellow, amber, pale, dark = (250, 210, 40), (200, 140, 20), (255, 245, 160), (110, 70, 10)

    # Exhaust out of the tail, flickering in length and heat.
    n = FLAME_LENGTHS[i]
    tail = 9
    c.polygon([(tail, 8.6), (tail - n, 10.6 + 0.6 * (i % 2)), (tail, 13.4)], (230, 60, 20))
    c.polygon([(tail, 9.4), (tail - n * 0.7, 10.9), (tail, 12.6)], (255, 160, 30))
    c.polygon([(tail, 10.1), (tail - n * 0.4, 11.0), (tail, 11.9)], (255, 250, 200))
    if i % 2 == 0:
        c.circle(tail - n - 0.3, 9.6, 0.8, (255, 120, 30))

    # Pilot: helmet, goggles looking ahead, a scarf streaming back.
    flap = (0.0, 0.8, 1.4, 0.8, 0.0, -0.6, -1.0, -0.6)[i]
    c.polygon([(14, 6.2), (8.5, 4.6 + flap), (7.5, 6.4 + flap), (14, 7.8)], (220, 40, 50))
    c.circle(17, 5, 4.0, (60, 40, 30))
    c.circle(17, 5, 3.3, (140, 90, 60))
    c.ellipse(14, 1.2, 20.5, 4.3, (90, 60, 40))
    c.rect(14.5, 3.7, 21.2, 5.4, (40, 40, 50))
    c.circle(19.5, 4.6, 1.7, (40, 40, 50))
    c.circle(19.5, 4.6, 1.1, (120, 230, 255))
    c.circle(19.2, 4.2, 0.45, (255, 255, 255))
    c.ellipse(15.5, 6.5, 20, 8.8, (230, 180, 140))

    # Windscreen, then the hull over the pilot's lap.
    c.polygon([(21.5, 8.5), (23.5, 4.5), (24.5, 4.5), (24, 8.5)], (170, 230, 255))
    c.polygon([(8.5, 9), (27, 8.2), (32.8, 11), (28, 14.2), (10.5, 14.2), (8, 12)], dark)
    c.polygon([(9.3, 9.6), (26.8, 8.9), (31.5, 11), (27.6, 13.4), (10.9, 13.4), (8.9, 11.8)],
              yellow)
    c.polygon([(10, 12), (29.5, 12), (27.6, 13.4), (10.9, 13.4)], amber)
    c.line([(10.5, 9.9), (26, 9.4)], pale, 0.9)
    c.circle(24, 11, 0.9, (255, 90, 40))
    c.circle(14, 11, 0.9, (255, 90, 40))
    # Little skid under the machine.
    c.line([(12, 14), (12, 16.3), (25, 16.3), (26.5, 15)], dark, 1.0)
    return c.keyed()


def alien_t():
    return stack([alien_t_frame(i) for i in range(8)])


# --- Missiles --------------------------------------------------------------------

def b_missile():
    return from_map([
        ".DGD.",
        "DGLGD",
        "DGLGD",
        ".GLG.",
        ".GLG.",
        ".GLG.",
        ".GLG.",
        ".GLG.",
        ".GLG.",
        ".GLG.",
        ".GLG.",
        ".GLG.",
        ".DLD.",
        "..L..",
        "..G..",
        "..W..",
    ], {"D": (20, 110, 40), "G": (60, 210, 80), "L": (170, 255, 160), "W": (230, 255, 220)})


def j_missile():
    return from_map([
        ".DD...DD.",
        "DPD...DPD",
        ".DPDKDPD.",
        "..DPPPD..",
        "...KPK...",
        "..DPPPD..",
        ".DPLLPPD.",
        "DPLWLPPPD",
        "DPLLPPPPD",
        "DPLPPPPPD",
        "DPPPPPPKD",
        "DPPPPPPKD",
        ".DPPPPKD.",
        ".DPPPKKD.",
        "..DPKKD..",
        "...DKD...",
    ], {"P": (255, 110, 190), "L": (255, 200, 230), "W": (255, 255, 255),
        "D": (170, 40, 120), "K": (110, 20, 70)})


def player_missile():
    return from_map([
        "..W..",
        "..Y..",
        ".YOY.",
        ".OLO.",
        ".OLO.",
        ".OLO.",
        ".OLO.",
        ".OLO.",
        ".OLO.",
        ".OLO.",
        ".OLO.",
        ".OLO.",
        "ROLOR",
        "RDODR",
        "RDODR",
        "R.y.R",
        "..Y..",
        "..y..",
    ], {"W": (255, 255, 230), "Y": (255, 235, 110), "O": (255, 140, 20), "L": (255, 210, 130),
        "R": (220, 70, 20), "D": (150, 60, 10), "y": (255, 180, 40)})


def t_missile():
    c = Canvas(16, 14)
    # Smoke puffs left behind as it drops from a machine flying right.
    for x, y, r, g in ((1.6, 1.4, 1.2, 110), (4.2, 2.6, 1.6, 150), (7.0, 3.6, 1.9, 195)):
        c.circle(x, y, r, (g, g, g + 12))
    c.polygon([(6.5, 3.2), (13.5, 3.2), (12, 6.5), (8, 6.5)], (70, 72, 80))
    c.polygon([(7.5, 4), (12.5, 4), (11.5, 6.2), (8.5, 6.2)], (120, 124, 134))
    c.ellipse(5.5, 5, 14.5, 14, (55, 58, 66))
    c.ellipse(6.3, 5.8, 13.7, 13.2, (150, 155, 168))
    c.ellipse(7.4, 7, 10.4, 9.8, (225, 228, 236))
    c.rect(6.3, 7.3, 13.7, 8.1, (95, 98, 110))
    return c.keyed()


# --- The car and its life icon ---------------------------------------------------

def draw_car(c):
    outline, green, light, shadow = (15, 70, 25), (60, 190, 70), (160, 245, 140), (35, 130, 50)
    # Cabin with two windows.
    c.polygon([(8.5, 8), (12, 2.2), (25, 2.2), (29.5, 8)], outline)
    c.polygon([(9.8, 8), (12.8, 3), (24.3, 3), (28.2, 8)], green)
    c.polygon([(11.8, 7.5), (14, 3.9), (18, 3.9), (18, 7.5)], (160, 215, 255))
    c.polygon([(19.3, 7.5), (19.3, 3.9), (23.8, 3.9), (26.4, 7.5)], (110, 175, 240))
    c.line([(14.5, 4.8), (13.3, 6.8)], (235, 250, 255), 0.8)
    # Roof launcher that the missiles leave from: a squat turret and its barrel.
    c.rect(16.9, 0, 20.1, 2.5, (50, 55, 65))
    c.rect(17.7, 0, 19.3, 2.5, (185, 195, 210))
    c.ellipse(14.2, 1.3, 22.8, 4.6, (50, 55, 65))
    c.ellipse(15.0, 1.9, 22.0, 4.0, (140, 150, 165))
    c.rect(15.8, 2.2, 18, 2.9, (210, 220, 235))
    # Body.
    c.polygon([(0, 8.5), (1.5, 7.2), (34, 7.2), (37, 9.5), (37, 13.2), (0, 13.2)], outline)
    c.polygon([(0.8, 8.6), (2, 8), (33.6, 8), (36.2, 9.8), (36.2, 12.6), (0.8, 12.6)], green)
    c.rect(1.5, 8.3, 33.5, 9.1, light)
    c.rect(0.8, 11.3, 36.2, 12.6, shadow)
    c.line([(18.6, 8.6), (18.6, 12)], shadow, 0.7)
    c.rect(35.4, 9.4, 37, 10.8, (255, 240, 120))
    c.rect(0, 9, 1.4, 10.6, (230, 50, 40))
    # Wheels in their arches.
    for wx in (8.5, 28.5):
        c.circle(wx, 13.2, 5.0, (10, 35, 15))
        c.circle(wx, 13.5, 4.3, (35, 35, 40))
        c.circle(wx, 13.5, 2.2, (165, 170, 180))
        c.circle(wx, 13.5, 0.9, (70, 70, 80))


def player():
    c = Canvas(37, 18)
    draw_car(c)
    return c.keyed()


def life():
    c = Canvas(25, 12, zoom=2 / 3)
    draw_car(c)
    return c.keyed()


# --- Explosions: a fireball that grows, then smoke that thins away --------------

FIRE_RAMP = ((0.0, (120, 15, 10)), (0.25, (220, 50, 20)), (0.5, (255, 130, 30)),
             (0.72, (255, 215, 70)), (0.9, (255, 250, 210)), (1.0, (255, 255, 255)))


def ramp(stops, t):
    t = max(0.0, min(1.0, t))
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0))
    return stops[-1][1]


def explosion_at(u, v, t):
    """Colour of the explosion at offset (u, v) from its centre, in large-frame pixels,
    at frame t; None where there is nothing."""
    r = math.hypot(u, v)
    a = math.atan2(v, u)
    lumps = pixels.noise2(2.2 * math.cos(a) + 7, 2.2 * math.sin(a) + 7, seed=11 + min(t, 4))
    if t < 4:
        radius = (5.0, 9.0, 12.5, 15.0)[t] * (0.78 + 0.36 * lumps)
        if r > radius:
            return None
        heat = (1.25, 1.15, 1.0, 0.85)[t] * (1 - r / radius) ** 0.7
        heat += 0.35 * (pixels.noise2(u / 3.0 + 40, v / 3.0 + 40, seed=t) - 0.5)
        return ramp(FIRE_RAMP, heat)
    # Smoke rises a little and breaks into thinner and thinner wisps.
    k = t - 4
    rise = 1.5 * k
    radius = (15.0, 15.8, 16.2, 16.5)[k] * (0.8 + 0.3 * lumps)
    if math.hypot(u, v + rise) > radius:
        return None
    puff = pixels.noise2(u / 3.2 + 20, (v + rise) / 3.2 + 20, seed=5)
    fine = pixels.noise2(u / 1.6 + 3, (v + rise) / 1.6 + 3, seed=6)
    density = 0.75 * puff + 0.25 * fine
    if density < (0.2, 0.4, 0.5, 0.58)[k]:
        return None
    # Puffs are lit from above: lighter where the smoke above is thinner.
    above = pixels.noise2(u / 3.2 + 20, (v + rise - 1.5) / 3.2 + 20, seed=5)
    grey = (75, 100, 122, 138)[k] + 60 * (density - 0.5) + 90 * (puff - above)
    c = (grey, grey - 2, grey + 4)
    if k == 0:
        glow = max(0.0, 1 - math.hypot(u, v + rise) / 11)
        c = mix(c, (200, 70, 25), 0.8 * glow)
        if fine > 0.7 and glow > 0.2:
            c = (255, 170, 50)  # last embers glowing in the smoke
    return tuple(max(0, min(255, round(x))) for x in c)


def explosion(w, h, scale):
    frames = []
    cx, cy = w / 2, h / 2
    for t in range(8):
        frames.append(pixels.render_field(
            w, h, lambda x, y, t=t: explosion_at((x - cx) * scale, (y - cy) * scale, t)))
    return stack(frames)


def lg_explosion():
    return explosion(33, 34, 1.0)


def sm_explosion():
    return explosion(17, 17, 2.0)


# --- Meteor: a lumpy grey-blue rock turning once in fourteen frames -------------

CRATERS = ((5.0, -4.0, 3.4), (-6.0, 3.5, 2.6), (2.5, 7.0, 2.0), (-3.0, -8.5, 1.7),
           (9.5, 4.0, 1.5))
LIGHT = (-0.55, -0.6, 0.58)


def rock_radius(phi):
    return 15.4 * (1 + 0.17 * math.cos(2 * phi + 0.7) + 0.09 * math.cos(3 * phi + 2.1)
                   + 0.05 * math.cos(5 * phi + 1.3))


def meteor_at(u, v, angle):
    ca, sa = math.cos(angle), math.sin(angle)
    ru, rv = ca * u + sa * v, -sa * u + ca * v   # into the rock's own frame
    r = math.hypot(ru, rv)
    radius = rock_radius(math.atan2(rv, ru))
    if r > radius:
        return None
    # Light a bulging shape: the normal leans out towards the rim.
    q = r / radius
    nz = math.sqrt(max(0.0, 1 - q * q))
    nx, ny = (u / max(r, 1e-6)) * q, (v / max(r, 1e-6)) * q
    lit = max(0.0, nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2])
    tone = 0.3 + 0.85 * lit
    tone *= 0.82 + 0.32 * pixels.noise2(ru / 2.5 + 50, rv / 2.5 + 50, seed=9)
    for cu, cv, cr in CRATERS:
        du, dv = ru - cu, rv - cv
        d = math.hypot(du, dv)
        if d < cr:
            # Back into screen space to tell the shadowed wall from the lit one.
            su, sv = ca * du - sa * dv, sa * du + ca * dv
            toward = (su * LIGHT[0] + sv * LIGHT[1]) / max(d, 1e-6)
            tone *= 0.62 - 0.25 * toward * (d / cr)
            break
    base = (118, 130, 160)
    return tuple(max(0, min(255, round(c * tone))) for c in base)


def meteor():
    frames = []
    for k in range(14):
        angle = TAU * k / 14
        frames.append(pixels.render_field(
            50, 41, lambda x, y, a=angle: meteor_at(x - 25, y - 20.5, a)))
    return stack(frames)


# --- Ground: a night desert under a stormy sky, drawn opaque -------------------

def ground():
    W, H, S = 600, 79, 4
    img = Image.new("RGB", (W * S, H * S))
    d = ImageDraw.Draw(img)

    def y_line(y0, y1, top, bottom):
        for y in range(y0 * S, y1 * S):
            t = (y - y0 * S) / max(1, (y1 - y0) * S - 1)
            d.line([(0, y), (W * S, y)], fill=mix(top, bottom, t))

    def poly(pts, fill):
        d.polygon([(x * S, y * S) for x, y in pts], fill=fill)

    def oval(x0, y0, x1, y1, fill):
        d.ellipse([x0 * S, y0 * S, x1 * S, y1 * S], fill=fill)

    # Sky: black at the top, so the strip meets the star field without a seam.
    y_line(0, 44, (0, 0, 6), (34, 30, 92))

    # Clouds: heaps of ovals, dark underneath and caught by light on top.
    # The cloud that throws the lightning is lit up by its own flash.
    dim = ((26, 26, 62), (52, 54, 104), (84, 88, 150))
    flash = ((60, 58, 128), (112, 110, 184), (176, 176, 236))
    clouds = ((60, 9, 1.0, dim), (205, 6, 1.3, dim), (430, 8, 1.5, flash), (555, 12, 0.8, dim))
    for cx, cy, k, (under, body, top) in clouds:
        lobes = ((-22, 2, 14, 5), (-8, -1, 15, 7), (8, 0, 16, 6), (22, 3, 12, 4))
        for dx, dy, rx, ry in lobes:
            oval(cx + (dx - rx) * k, cy + dy - ry * k + 1, cx + (dx + rx) * k,
                 cy + dy + ry * k + 1, under)
        for dx, dy, rx, ry in lobes:
            oval(cx + (dx - rx) * k, cy + dy - ry * k, cx + (dx + rx) * k,
                 cy + dy + ry * k - 1, body)
        for dx, dy, rx, ry in lobes[1:3]:
            oval(cx + (dx - rx * 0.6) * k, cy + dy - ry * k, cx + (dx + rx * 0.5) * k,
                 cy + dy - ry * k * 0.2, top)

    # The bolt forks down from the cloud's belly to the hills.
    bolt = ((429, 14), (425, 18), (431, 21), (426, 26), (433, 29), (430, 34))
    fork = ((431, 21), (439, 24), (437, 28), (441, 31))
    for pts, core in ((bolt, 1.2), (fork, 0.8)):
        line = [(x * S, y * S) for x, y in pts]
        d.line(line, fill=(90, 100, 210), width=round(core * 3.4 * S), joint="curve")
        d.line(line, fill=(180, 190, 255), width=round(core * 1.8 * S), joint="curve")
        d.line(line, fill=(255, 255, 235), width=round(core * 0.9 * S), joint="curve")

    # Far hills, then the nearer dunes.
    far = [(x, 30 + 5 * math.sin(x / 47) + 3 * math.sin(x / 19 + 1)) for x in range(0, 601, 3)]
    poly(far + [(600, 79), (0, 79)], (66, 38, 104))
    poly([(x, y + 1.2) for x, y in far] + [(600, 79), (0, 79)], (54, 30, 88))
    near = [(x, 39 + 3 * math.sin(x / 70 + 2) + 2 * math.sin(x / 29)) for x in range(0, 601, 3)]
    poly(near + [(600, 79), (0, 79)], (150, 96, 190))
    for y in range(40 * S, H * S):
        t = (y - 40 * S) / ((H - 40) * S)
        row = mix((140, 86, 182), (88, 50, 128), t)
        d.line([(0, y), (W * S, y)], fill=row)
    poly(near + [(x, y + 2.5) for x, y in reversed(near)], (150, 96, 190))

    # A small pond with the lightning mirrored in it.
    oval(296, 55, 370, 70, (96, 56, 130))
    oval(299, 56.5, 367, 68.5, (24, 38, 104))
    oval(305, 59, 350, 63, (40, 62, 150))
    for x0, x1, y in ((318, 332, 60), (326, 346, 62.5), (340, 352, 65)):
        d.line([(x0 * S, y * S), (x1 * S, y * S)], fill=(150, 170, 250), width=S // 2)
    for rx in (298, 303, 364):
        d.line([(rx * S, 57 * S), ((rx + 1) * S, 51 * S)], fill=(60, 130, 90), width=S)
        d.line([((rx + 2) * S, 57 * S), ((rx + 3) * S, 53 * S)], fill=(60, 130, 90), width=S)

    # Saguaro cactus: trunk and two arms, lit from the left.
    def limb(x0, y0, x1, y1):
        d.rounded_rectangle([x0 * S, y0 * S, x1 * S, y1 * S], radius=2 * S,
                            fill=(28, 96, 58))
        d.rounded_rectangle([x0 * S, y0 * S, (x1 - 1.6) * S, y1 * S], radius=2 * S,
                            fill=(52, 150, 88))
        d.line([((x0 + 1.2) * S, (y0 + 2) * S), ((x0 + 1.2) * S, (y1 - 2) * S)],
               fill=(110, 205, 130), width=S // 2)
    limb(108, 20, 114, 52)
    limb(100, 27, 105, 40)
    limb(100, 36, 110, 40)
    limb(117, 24, 122, 36)
    limb(112, 33, 122, 37)
    limb(468, 34, 472, 48)
    limb(464, 38, 467, 44)
    limb(464, 42, 470, 45)
    oval(100, 50.5, 124, 53.5, (80, 44, 116))

    img = img.resize((W, H), Image.BOX)
    px = img.load()

    # Grain: a scatter of lighter and darker sand, and a few stars low in the sky.
    rng = pixels.Rng(132)
    for _ in range(1400):
        x, y = rng.randint(0, W - 1), rng.randint(42, H - 1)
        if 55 <= y <= 70 and 296 <= x <= 370:
            continue
        f = 1.18 if rng.next() & 1 else 0.82
        px[x, y] = shade(px[x, y], f) if f < 1 else shade(px[x, y], 1.08)
    for _ in range(14):
        x, y = rng.randint(0, W - 1), rng.randint(0, 24)
        r, g, b = px[x, y]
        if b < 60:  # clear sky only, not in a cloud
            v = rng.randint(120, 230)
            px[x, y] = (v, v, v)
    # Ripples in the sand.
    for k in range(9):
        x0 = rng.randint(0, W - 60)
        y0 = rng.randint(46, 76)
        for x in range(x0, x0 + rng.randint(25, 55)):
            y = round(y0 + 1.2 * math.sin(x / 6))
            if 0 <= y < H and not (54 <= y <= 71 and 294 <= x <= 372):
                px[x, y] = shade(px[x, y], 0.84)
    return img


# --- Lettering: Unifont glyphs blown up into blocks -----------------------------

def bold_mask(text):
    """Unifont's strokes are one pixel thin; large letters want them two wide. Each
    glyph is thickened on its own and set one pixel apart, so no two letters merge."""
    glyphs = []
    for ch in text:
        m = pixels.text_mask(ch)
        box = pixels.ink_box(m)
        if box is None:
            glyphs.append(None)
            continue
        m = m.crop((box[0], 0, box[2], m.height))
        thick = Image.new("L", (m.width + 1, m.height), 0)
        thick.paste(m, (0, 0))
        src, dst = m.load(), thick.load()
        for y in range(m.height):
            for x in range(m.width):
                inked = lambda i: 0 <= i < m.width and src[i, y]
                # Grow each stroke one pixel right, but never shut a one-pixel gap:
                # M and W would fill in.
                if src[x, y] and not inked(x + 1) and not inked(x + 2):
                    dst[x + 1, y] = 255
        glyphs.append(thick)
    width = sum(g.width + 1 if g else 4 for g in glyphs) - 1
    out = Image.new("L", (width, 16), 0)
    x = 0
    for g in glyphs:
        if g:
            out.paste(g, (x, 0))
            x += g.width + 1
        else:
            x += 4
    return out.crop(pixels.ink_box(out))


def big_letters(text, sx, sy):
    """Bold letters, each font pixel grown to an sx x sy block. Returns the block mask
    (L image) and the font-pixel mask it came from."""
    mask = bold_mask(text)
    return mask.resize((mask.width * sx, mask.height * sy), Image.NEAREST), mask


def paint_letters(img, at, text, sx, sy, face, edge_light, edge_dark, shadow, drop):
    """Blocky letters with a vertical colour ramp, bevelled blocks and a drop shadow."""
    block, small = big_letters(text, sx, sy)
    x0, y0 = at
    px = img.load()
    bm = block.load()
    w, h = block.size
    for y in range(h):
        for x in range(w):
            if bm[x, y]:
                for dx, dy in ((drop, drop), (drop - 1, drop), (drop, drop - 1)):
                    if 0 <= x0 + x + dx < img.width and 0 <= y0 + y + dy < img.height:
                        px[x0 + x + dx, y0 + y + dy] = shadow
    sm = small.load()
    for y in range(h):
        for x in range(w):
            if not bm[x, y]:
                continue
            c = ramp(face, y / (h - 1))
            fx, fy, ix, iy = x // sx, y // sy, x % sx, y % sy
            # Bevel each block only where it meets the outside of the letter.
            open_left = fx == 0 or not sm[fx - 1, fy]
            open_up = fy == 0 or not sm[fx, fy - 1]
            open_right = fx == small.width - 1 or not sm[fx + 1, fy]
            open_down = fy == small.height - 1 or not sm[fx, fy + 1]
            if (open_up and iy == 0) or (open_left and ix == 0):
                c = edge_light
            elif (open_down and iy == sy - 1) or (open_right and ix == sx - 1):
                c = edge_dark
            px[x0 + x, y0 + y] = c
    return w, h


def flat_text(img, at, text, scale, colour, shadow):
    mask = pixels.text_mask(text)
    mask = mask.resize((mask.width * scale, mask.height * scale), Image.NEAREST)
    x0, y0 = at
    img.paste(shadow, (x0 + scale // 2 + 1, y0 + scale // 2 + 1), mask)
    img.paste(colour, (x0, y0), mask)
    return mask.size


PURPLE = ((0.0, (236, 190, 255)), (0.45, (178, 92, 240)), (1.0, (92, 30, 160)))
WHITE = ((0.0, (255, 255, 255)), (0.6, (246, 246, 252)), (1.0, (196, 200, 220)))


# The title picture's prompt, one per language: "press Enter to begin".
TITLE_PROMPTS = {"zh": "按 回车键 开始游戏", "en": "Press Enter to play"}


def title(language):
    img = Image.new("RGB", (316, 225), KEY)
    block, _ = big_letters("Skyraid", 5, 6)
    x = (316 - block.width) // 2
    paint_letters(img, (x - 2, 22), "Skyraid", 5, 6, PURPLE, (250, 225, 255), (70, 20, 120),
                  (48, 16, 84), 4)
    # A rule of little stars between the name and the prompt.
    for k in range(9):
        cx, cy = 38 + k * 30, 140
        r = 2 if k % 2 else 1
        for dx in range(-r, r + 1):
            img.putpixel((cx + dx, cy), (200, 170, 255))
        for dy in range(-r, r + 1):
            img.putpixel((cx, cy + dy), (200, 170, 255))
    prompt = TITLE_PROMPTS[language]
    w = pixels.text_mask(prompt).width * 2
    assert w <= 316, f"the prompt {prompt!r} is wider than the picture"
    flat_text(img, ((316 - w) // 2, 168), prompt, 2, (255, 226, 120), (120, 60, 20))
    return img


def game_over():
    img = Image.new("RGB", (259, 152), KEY)
    for k, word in enumerate(("GAME", "OVER")):
        block, _ = big_letters(word, 7, 6)
        x = (259 - block.width) // 2
        paint_letters(img, (x - 2, 8 + k * 74), word, 7, 6, WHITE, (255, 255, 255),
                      (150, 156, 186), (60, 64, 110), 4)
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "129-alien-b": alien_b,
        "130-b-missile": b_missile,
        "131-player": player,
        "132-ground": ground,
        "133-game-over": game_over,
        "134-alien-j": alien_j,
        "135-j-missile": j_missile,
        "136-lg-explosion": lg_explosion,
        "137-meteor": meteor,
        "138-player-missile": player_missile,
        "139-life": life,
        "140-sm-explosion": sm_explosion,
        "141-title.zh": lambda: title("zh"),
        "141-title.en": lambda: title("en"),
        "143-t-missile": t_missile,
        "142-alien-t": alien_t,
    }
    only = set(sys.argv[1:])
    for name, make in pictures.items():
        if only and name not in only:
            continue
        pixels.write_bmp24(os.path.join(OUT, name + ".bmp"), make())


if __name__ == "__main__":
    main()
