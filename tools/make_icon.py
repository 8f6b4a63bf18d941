#!/usr/bin/python3
"""Draws the program icon, three toy building blocks, into assets/icon/: PNGs with
alpha at every size, the 48-pixel one again as a 32-bit BMP for the window, and all
sizes in one Windows icon file, skyraid.ico."""

import os

from PIL import Image, ImageDraw

import pixels

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "icon")
SIZES = (16, 24, 32, 48, 256)
OVERSAMPLE = 8

# Each block: left and top of its front face, and its colour, in units of the icon.
BLOCKS = (
    (0.03, 0.55, (232, 62, 52)),    # red, bottom left
    (0.45, 0.55, (52, 122, 232)),   # blue, bottom right
    (0.24, 0.16, (250, 200, 40)),   # yellow, on top of both
)
FACE, DEPTH = 0.40, 0.12


def draw_block(d, n, left, top, colour, outline, width):
    def pts(*uv):
        return [(u * n, v * n) for u, v in uv]

    right, bottom = left + FACE, top + FACE
    top_face = pts((left, top), (left + DEPTH, top - DEPTH), (right + DEPTH, top - DEPTH),
                   (right, top))
    side = pts((right, top), (right + DEPTH, top - DEPTH), (right + DEPTH, bottom - DEPTH),
               (right, bottom))
    front = pts((left, top), (right, top), (right, bottom), (left, bottom))
    d.polygon(top_face, fill=pixels.shade(colour, 1.4), outline=outline, width=width)
    d.polygon(side, fill=pixels.shade(colour, 0.62), outline=outline, width=width)
    d.polygon(front, fill=colour, outline=outline, width=width)
    # A raised panel on the front face, like the letters on a wooden block.
    inset = FACE * 0.22
    panel = pts((left + inset, top + inset), (right - inset, top + inset),
                (right - inset, bottom - inset), (left + inset, bottom - inset))
    d.polygon(panel, fill=pixels.shade(colour, 1.18), outline=pixels.shade(colour, 0.75),
              width=width)


def icon(size):
    n = size * OVERSAMPLE
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # One final pixel of outline at small sizes, a little more on the big one.
    width = max(OVERSAMPLE, round(n / 48))
    for left, top, colour in BLOCKS:
        draw_block(d, n, left, top, colour, (30, 24, 40, 255), width)
    # Fold down premultiplied, so the transparent black never darkens the edges.
    return img.convert("RGBa").resize((size, size), Image.BOX).convert("RGBA")


def main():
    os.makedirs(OUT, exist_ok=True)
    images = [icon(size) for size in SIZES]
    for img in images:
        size = img.size[0]
        pixels.save_png(os.path.join(OUT, f"skyraid-{size}.png"), img)
        if size == 48:
            pixels.write_bmp32_alpha(os.path.join(OUT, "128-icon.bmp"), img)
    pixels.write_ico(os.path.join(OUT, "skyraid.ico"), images)


if __name__ == "__main__":
    main()
