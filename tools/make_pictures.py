#!/usr/bin/python3
"""Draws the fifteen game pictures into assets/pictures/ as 24-bit BMPs.

Every sprite is described here in code: shapes drawn large and folded down with a
hard magenta key (pixels.Canvas), colour fields sampled per pixel (pixels.render_field),
or small pixel maps. Frames of an animation are stacked top to bottom."""

import math
import os
import sys

from PIL import Image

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
        "D...D",
        "DG.GD",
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
        "DD.....DD",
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
    # Roof launcher that the missiles leave from.
    c.rect(16.5, 0, 20.5, 3, (60, 65, 75))
    c.rect(17.3, 0.5, 19.7, 3, (160, 170, 185))
    c.rect(17.6, 0, 19.4, 1.2, (255, 150, 40))
    # Cabin with two windows.
    c.polygon([(8.5, 8), (12, 2.2), (25, 2.2), (29.5, 8)], outline)
    c.polygon([(9.8, 8), (12.8, 3), (24.3, 3), (28.2, 8)], green)
    c.polygon([(11.8, 7.5), (14, 3.9), (18, 3.9), (18, 7.5)], (160, 215, 255))
    c.polygon([(19.3, 7.5), (19.3, 3.9), (23.8, 3.9), (26.4, 7.5)], (110, 175, 240))
    c.line([(14.5, 4.8), (13.3, 6.8)], (235, 250, 255), 0.8)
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


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "129-alien-b": alien_b,
        "130-b-missile": b_missile,
        "131-player": player,
        "134-alien-j": alien_j,
        "135-j-missile": j_missile,
        "136-lg-explosion": lg_explosion,
        "137-meteor": meteor,
        "138-player-missile": player_missile,
        "139-life": life,
        "140-sm-explosion": sm_explosion,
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
