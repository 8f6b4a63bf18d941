#!/usr/bin/python3
"""Writes the small pictures the engine and platform tests embed (tests/data/)."""
import pathlib
import struct

MAGENTA = (255, 0, 255)
RED = (255, 0, 0)
BLUE = (0, 0, 255)
GREEN = (0, 255, 0)


def write_bmp(path, rows):
    """rows: top-to-bottom lists of (r, g, b); written as a 24-bit bottom-up BMP."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        pixels += line
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    path.write_bytes(header + info + pixels)


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / 'tests' / 'data'
    out.mkdir(parents=True, exist_ok=True)
    # 4 x 6, two frames of 4 x 3: frame 0 red, frame 1 blue; a magenta corner in each.
    frames = [[RED] * 4 for _ in range(3)] + [[BLUE] * 4 for _ in range(3)]
    frames[0][0] = MAGENTA
    frames[5][3] = MAGENTA
    write_bmp(out / '9001-two-frames.bmp', frames)
    # 3 x 2, opaque green with one magenta pixel in the middle of the top row.
    plain = [[GREEN] * 3 for _ in range(2)]
    plain[0][1] = MAGENTA
    write_bmp(out / '9002-green.bmp', plain)
    # Not a picture at all: must load as nothing.
    (out / '9003-broken.bmp').write_bytes(b'BM this is not a bitmap')


if __name__ == '__main__':
    main()
