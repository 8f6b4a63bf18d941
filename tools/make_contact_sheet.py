#!/usr/bin/python3
"""Lays out every picture, frame by frame and magnified, with the key shown as
transparent over the night sky, into docs/contact-sheet.png."""

import os
import re

from PIL import Image, ImageDraw

import pixels

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PICTURES = os.path.join(ROOT, "assets", "pictures")
ICONS = os.path.join(ROOT, "assets", "icon")
OUT = os.path.join(ROOT, "docs", "contact-sheet.png")

# Frame counts, as the game sets them when it makes the sprites.
FRAMES = {129: 8, 134: 8, 136: 8, 137: 14, 140: 8, 142: 8}
BACKDROP = (14, 14, 30)
FRAME_EDGE = (46, 46, 78)
LABEL = (235, 235, 245)
WIDTH = 1240
MARGIN, GAP = 16, 6


def frames_of(path, count):
    img = Image.open(path).convert("RGB")
    h = img.height // count
    return [img.crop((0, i * h, img.width, (i + 1) * h)) for i in range(count)]


def on_backdrop(frame, scale):
    """The frame magnified, with the backdrop showing wherever the key is."""
    big = frame.resize((frame.width * scale, frame.height * scale), Image.NEAREST)
    art = Image.frombytes("L", big.size, bytes(
        0 if p == pixels.KEY else 255 for p in big.getdata()))
    out = Image.new("RGB", big.size, BACKDROP)
    out.paste(big, (0, 0), art)
    return out


def label(text):
    mask = pixels.text_mask(text)
    img = Image.new("RGB", mask.size, BACKDROP)
    img.paste(LABEL, (0, 0), mask)
    return img


def rows():
    """(label text, [tiles]) per picture, in resource order, then the icon."""
    out = []
    for name in sorted(os.listdir(PICTURES)):
        m = re.match(r"(\d+)-(.+)\.bmp$", name)
        if not m:
            continue
        number, title = int(m.group(1)), m.group(2)
        count = FRAMES.get(number, 1)
        frames = frames_of(os.path.join(PICTURES, name), count)
        w, h = frames[0].size
        scale = 3 if w < 50 else 2
        text = f"{number} {title}  {w}x{h}" + (f" x {count} frames" if count > 1 else "")
        out.append((text, [on_backdrop(f, scale) for f in frames]))
    icons = []
    for size in (16, 24, 32, 48, 256):
        img = Image.open(os.path.join(ICONS, f"skyraid-{size}.png")).convert("RGBA")
        tile = Image.new("RGB", img.size, BACKDROP)
        tile.paste(img, (0, 0), img)
        icons.append(tile)
    out.append(("128 icon  16, 24, 32, 48 and 256 px", icons))
    return out


def layout(entries):
    """Places label and tiles in reading order, wrapping long rows of frames."""
    placed, y = [], MARGIN
    for text, tiles in entries:
        lab = label(text)
        placed.append((lab, MARGIN, y))
        y += lab.height + GAP
        x, row_h = MARGIN, 0
        for tile in tiles:
            if x + tile.width > WIDTH - MARGIN and x > MARGIN:
                x, y = MARGIN, y + row_h + GAP
                row_h = 0
            placed.append((tile, x, y))
            x += tile.width + GAP
            row_h = max(row_h, tile.height)
        y += row_h + 2 * GAP + 4
    return placed, y + MARGIN


def main():
    placed, height = layout(rows())
    sheet = Image.new("RGB", (WIDTH, height), BACKDROP)
    d = ImageDraw.Draw(sheet)
    for img, x, y in placed:
        sheet.paste(img, (x, y))
        if img.height > 16:
            d.rectangle([x - 1, y - 1, x + img.width, y + img.height], outline=FRAME_EDGE)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    pixels.save_png(OUT, sheet)


if __name__ == "__main__":
    main()
