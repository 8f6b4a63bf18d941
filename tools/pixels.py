"""Helpers shared by the asset generators: file writers, a seeded random source,
supersampled drawing with a hard colour key, and the Unifont lettering."""

import io
import math
import struct

from PIL import Image, ImageDraw, ImageFont

KEY = (255, 0, 255)
UNIFONT = "/usr/share/fonts/opentype/unifont/unifont.otf"


class Rng:
    """xorshift32: our own noise source, so every run draws the same numbers."""

    def __init__(self, seed):
        self.state = (seed & 0xFFFFFFFF) or 0x9E3779B9

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def uniform(self, lo=0.0, hi=1.0):
        return lo + (hi - lo) * (self.next() / 4294967296.0)

    def randint(self, lo, hi):
        """An integer from lo to hi, both included."""
        return lo + self.next() % (hi - lo + 1)


def is_near_key(rgb):
    r, g, b = rgb[:3]
    return r >= 200 and g <= 60 and b >= 200


def away_from_key(rgb):
    """Nudges a colour that the eye (or a sloppy blitter) could take for the key."""
    r, g, b = rgb[:3]
    if is_near_key((r, g, b)):
        g = 80
    return (r, g, b)


def write_bmp24(path, img):
    """24-bit BI_RGB BMP, bottom-up, BITMAPINFOHEADER: what the resource loader expects."""
    img = img.convert("RGB")
    w, h = img.size
    stride = (w * 3 + 3) & ~3
    pad = b"\0" * (stride - w * 3)
    px = img.load()
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(w):
            r, g, b = px[x, y]
            row += bytes((b, g, r))
        rows.append(bytes(row) + pad)
    data = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(head + info + data)


def write_bmp32_alpha(path, img):
    """32-bit BMP with a BITMAPV4HEADER and BI_BITFIELDS masks, so the alpha survives."""
    img = img.convert("RGBA")
    w, h = img.size
    px = img.load()
    data = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = px[x, y]
            data += bytes((b, g, r, a))
    masks = (0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    # "Win " colour space; the endpoints and gammas that follow are unused by it.
    info = struct.pack("<IiiHHIIiiII", 108, w, h, 1, 32, 3, len(data), 2835, 2835, 0, 0)
    info += struct.pack("<4I", *masks) + struct.pack("<I", 0x57696E20) + b"\0" * 48
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(head + info + bytes(data))


def png_bytes(img):
    # No text chunks, no timestamps: the same picture always gives the same bytes.
    out = io.BytesIO()
    img.save(out, format="PNG", optimize=False, compress_level=9)
    return out.getvalue()


def save_png(path, img):
    with open(path, "wb") as f:
        f.write(png_bytes(img))


def _ico_dib(img):
    """One icon image as Windows keeps it in an .ico: a BITMAPINFOHEADER of twice the
    height, the 32-bit BGRA rows bottom-up, then the 1-bit AND mask (set = transparent)
    for systems that ignore the alpha."""
    w, h = img.size
    px = img.load()
    colour = bytearray()
    mask = bytearray()
    mask_stride = ((w + 31) // 32) * 4
    for y in range(h - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(w):
            r, g, b, a = px[x, y]
            colour += bytes((b, g, r, a))
            if a == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return info + bytes(colour) + bytes(mask)


def write_ico(path, images):
    """A Windows icon file holding every given RGBA image: 256-pixel ones as PNG, the
    smaller ones as 32-bit DIBs with an AND mask, smallest first."""
    images = sorted(images, key=lambda img: img.size[0])
    blobs = [png_bytes(img) if img.size[0] >= 256 else _ico_dib(img.convert("RGBA")) for img in images]
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries = b""
    for img, blob in zip(images, blobs):
        w, h = img.size
        # A width or height of 256 is written as 0.
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(head + entries + b"".join(blobs))


class Canvas:
    """An RGBA drawing surface SS times larger than the sprite. Shapes are drawn with
    hard edges at the large size; keyed() folds it down so that a sprite pixel is art
    when at least half of it is covered, and magenta otherwise. Colours only ever mix
    with other art colours, never with the key."""

    SS = 4

    def __init__(self, w, h, ss=SS, zoom=1.0):
        self.w, self.h = w, h
        # zoom lets one drawing serve at two sizes (the car and its life icon).
        self.ss = ss * zoom
        self.fold = ss
        self.img = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.img)

    def s(self, *coords):
        """Sprite coordinates to canvas coordinates."""
        return [c * self.ss for c in coords]

    def ellipse(self, x0, y0, x1, y1, fill):
        self.draw.ellipse(self.s(x0, y0, x1, y1), fill=_rgba(fill))

    def rect(self, x0, y0, x1, y1, fill):
        self.draw.rectangle(self.s(x0, y0, x1, y1), fill=_rgba(fill))

    def polygon(self, pts, fill):
        self.draw.polygon([(x * self.ss, y * self.ss) for x, y in pts], fill=_rgba(fill))

    def line(self, pts, fill, width):
        self.draw.line([(x * self.ss, y * self.ss) for x, y in pts], fill=_rgba(fill),
                       width=max(1, round(width * self.ss)), joint="curve")

    def circle(self, cx, cy, r, fill):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, fill)

    def keyed(self, threshold=0.5):
        return fold_keyed(self.img, self.fold, threshold)


def _rgba(c):
    return tuple(c) if len(c) == 4 else (c[0], c[1], c[2], 255)


def fold_keyed(big, ss, threshold=0.5):
    w, h = big.size[0] // ss, big.size[1] // ss
    src = big.load()
    out = Image.new("RGB", (w, h), KEY)
    dst = out.load()
    n = ss * ss
    for y in range(h):
        for x in range(w):
            r = g = b = a = 0
            for sy in range(y * ss, y * ss + ss):
                for sx in range(x * ss, x * ss + ss):
                    pr, pg, pb, pa = src[sx, sy]
                    r += pr * pa
                    g += pg * pa
                    b += pb * pa
                    a += pa
            if a >= threshold * 255 * n:
                dst[x, y] = away_from_key((round(r / a), round(g / a), round(b / a)))
    return out


def shade(c, f):
    """Scales a colour towards black (f < 1) or white (f > 1)."""
    if f <= 1:
        return tuple(max(0, min(255, round(v * f))) for v in c[:3])
    t = f - 1
    return tuple(max(0, min(255, round(v + (255 - v) * t))) for v in c[:3])


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def text_mask(text, size=16):
    """The text drawn by Unifont with hard pixels: an 'L' image, 255 where inked."""
    font = ImageFont.truetype(UNIFONT, size)
    w = math.ceil(font.getlength(text))
    mask = Image.new("L", (w, size), 0)
    d = ImageDraw.Draw(mask)
    d.fontmode = "1"
    d.text((0, 0), text, font=font, fill=255)
    return mask


def ink_box(mask):
    return mask.getbbox()


def _hash2(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def noise2(x, y, seed=0):
    """Smooth value noise from 0 to 1, the same for the same arguments on any machine."""
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = _hash2(ix, iy, seed)
    b = _hash2(ix + 1, iy, seed)
    c = _hash2(ix, iy + 1, seed)
    d = _hash2(ix + 1, iy + 1, seed)
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy


def render_field(w, h, colour_at, ss=4, threshold=0.5):
    """Keyed sprite from a function of continuous coordinates: colour_at(x, y) gives an
    (r, g, b) or None for empty. Each pixel is sampled ss x ss times."""
    out = Image.new("RGB", (w, h), KEY)
    px = out.load()
    n = ss * ss
    for y in range(h):
        for x in range(w):
            r = g = b = k = 0
            for j in range(ss):
                for i in range(ss):
                    c = colour_at(x + (i + 0.5) / ss, y + (j + 0.5) / ss)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        k += 1
            if k >= threshold * n:
                px[x, y] = away_from_key((round(r / k), round(g / k), round(b / k)))
    return out
