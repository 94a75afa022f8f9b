#!/usr/bin/env python3
"""Draws the program's embedded images into resources/: the application icon
"favicon-varlune.png" (200 x 200, RGBA: an accent-blue key cap bearing "VL" in white) and the language flags
"flag-en.png" and "flag-fr.png" (78 x 48, twice the 39 x 24 inner rectangle of the onboarding's
language button). Each pixel averages 4 x 4 samples, so edges are smooth and the output is the
same on every run.

Run: tools/generate-images.py [--check] [output folder]
With --check nothing is written; the exit status tells whether the files match."""
import math
import pathlib
import struct
import sys
import zlib

SAMPLES = 4


def rgb(hex_text):
    value = int(hex_text.lstrip("#"), 16)
    return (value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF)


# The paper theme's accent.
ACCENT = rgb("#1A3EF2")


def in_rounded_rect(x, y, left, top, right, bottom, radius):
    if x < left or x > right or y < top or y > bottom:
        return False
    dx = max(left + radius - x, 0.0, x - (right - radius))
    dy = max(top + radius - y, 0.0, y - (bottom - radius))
    return dx * dx + dy * dy <= radius * radius


def in_polygon(x, y, points):
    """Even-odd rule."""
    inside = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


# The tray shows this picture at 16, 20 and 32 pixels (12.5, 10 and 6.25 units a pixel): flat
# areas and straight strokes about 32 units wide (2.5 pixels at 16) that survive a plain
# resampling, a V whose notch stays open, an L whose foot reaches well past its stem, and no
# thin rims. The letters keep above y = 145, clear of the Caps Lock band that the tray draws
# over the bottom 22 % (the key's darker front lip sits there).
LETTER_V = [(14, 28), (45, 28), (58, 79), (71, 28), (102, 28), (73, 142), (43, 142)]
LETTER_L = [(118, 28), (150, 28), (150, 110), (188, 110), (188, 142), (118, 142)]
KEY_LIP_TOP = 150
KEY_RADIUS = 40
LETTER = (255, 255, 255)
KEY_LIP = rgb("#0F2380")


def favicon_colour(x, y):
    """The icon's colour at a point, or None outside it; later layers cover earlier ones."""
    if not in_rounded_rect(x, y, 0, 0, 200, 200, KEY_RADIUS):
        return None
    if in_polygon(x, y, LETTER_V) or in_polygon(x, y, LETTER_L):
        return LETTER
    if y >= KEY_LIP_TOP:
        return KEY_LIP
    return ACCENT


def flag_fr_colour(x, y, width, height):
    third = width / 3
    if x < third:
        return rgb("#0055A4")
    if x < 2 * third:
        return (255, 255, 255)
    return rgb("#EF4135")


def flag_en_colour(x, y, width, height):
    """The Union Flag: St Andrew's and St Patrick's saltires counterchanged under St George's
    cross, proportions in units of height / 30, diagonals running corner to corner."""
    blue, red, white = rgb("#012169"), rgb("#C8102E"), (255, 255, 255)
    unit = height / 30
    cx, cy = width / 2, height / 2
    dx, dy = x - cx, y - cy
    if abs(dx) <= 3 * unit or abs(dy) <= 3 * unit:
        return red
    if abs(dx) <= 5 * unit or abs(dy) <= 5 * unit:
        return white
    # Signed distances to the diagonals, positive above the one from top left to bottom right
    # (d1) and below the other (d2).
    length = math.hypot(width, height)
    d1 = (dx * height - dy * width) / length
    d2 = (dx * height + dy * width) / length
    if abs(d1) <= 3 * unit or abs(d2) <= 3 * unit:
        # The red stripe lies below the diagonal at the hoist and above it at the fly.
        if abs(d1) <= 3 * unit:
            side = -d1 if dx < 0 else d1
        else:
            side = d2 if dx < 0 else -d2
        if 0 <= side <= 2 * unit:
            return red
        return white
    return blue


def render(width, height, colour_at):
    rows = []
    for j in range(height):
        row = bytearray()
        for i in range(width):
            r = g = b = a = 0
            for sj in range(SAMPLES):
                for si in range(SAMPLES):
                    c = colour_at(i + (si + 0.5) / SAMPLES, j + (sj + 0.5) / SAMPLES)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = SAMPLES * SAMPLES
            if a == 0:
                row += bytes(4)
            else:
                # Colour averaged over the covered samples, alpha from the coverage.
                row += bytes([(r + a // 2) // a, (g + a // 2) // a, (b + a // 2) // a,
                              (a * 255 + n // 2) // n])
        rows.append(bytes(row))
    return rows


def png_bytes(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def images():
    fw, fh = 78, 48
    yield "favicon-varlune.png", png_bytes(200, 200, render(200, 200, favicon_colour))
    yield "flag-en.png", png_bytes(fw, fh, render(fw, fh, lambda x, y: flag_en_colour(x, y, fw, fh)))
    yield "flag-fr.png", png_bytes(fw, fh, render(fw, fh, lambda x, y: flag_fr_colour(x, y, fw, fh)))


def main(args):
    check = "--check" in args
    rest = [a for a in args if a != "--check"]
    folder = pathlib.Path(rest[0]) if rest else pathlib.Path(__file__).resolve().parent.parent / "resources"
    stale = []
    for name, data in images():
        target = folder / name
        if check:
            if not target.exists() or target.read_bytes() != data:
                stale.append(name)
        else:
            target.write_bytes(data)
    if stale:
        print("generate-images: out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
