#!/usr/bin/env python3
"""Draws the editor's tool-bar icons (16 x 16 PNG files) into resources/icons/editor_*.png.

Pictures with detail are pixel art below; geometric ones are drawn by small rasterisers.
Run it again after changing an icon: python3 scripts/editor_icons.py
"""
import math
import os
import struct
import zlib

SIZE = 16
PALETTE = {
    '.': None,
    'k': (0, 0, 0), 'd': (64, 64, 64), 'g': (128, 128, 128), 'l': (192, 192, 192), 'w': (255, 255, 255),
    'y': (240, 200, 40), 's': (230, 190, 140), 'r': (220, 40, 40), 'o': (240, 140, 30),
    'G': (40, 170, 60), 'c': (40, 180, 220), 'b': (40, 90, 200), 'm': (190, 50, 190),
}
FILL = PALETTE['b']
INK = PALETTE['k']


def blank():
    return [[None] * SIZE for _ in range(SIZE)]


def from_art(rows):
    assert len(rows) == SIZE and all(len(r) == SIZE for r in rows), rows
    return [[PALETTE[ch] for ch in row] for row in rows]


def overlay(base, rows, left, top):
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if PALETTE[ch] is not None:
                base[top + j][left + i] = PALETTE[ch]
    return base


PENCIL = [
    "................",
    "............kk..",
    "...........k**k.",
    "..........k***k.",
    ".........k***k..",
    "........k***k...",
    ".......k***k....",
    "......k***k.....",
    ".....k***k......",
    "....k***k.......",
    "...kss*k........",
    "...ksssk........",
    "..kdssk.........",
    "..kddk..........",
    "..kkk...........",
    "................",
]


def pencil(body):
    """The pencil with its body painted by body(row) -> palette character."""
    return from_art([row.replace('*', body(j)) for j, row in enumerate(PENCIL)])


PLUS = ["..k..", "..k..", "kkkkk", "..k..", "..k.."]
MINUS = [".....", ".....", "kkkkk", ".....", "....."]
RAINBOW = "rrooyyGGccbbmmrr"

ART = {
    'fill': [
        "................",
        "......kkkk......",
        ".....k....k.....",
        "....k......k....",
        "..kkkkkkkkkkkk..",
        "..kbbbbbbbbbbkb.",
        "..kwwwwwwwwwwkb.",
        "..kwwwwwwwwwwkb.",
        "...kwwwwwwwwk.b.",
        "...kwwwwwwwwk.b.",
        "...kwwwwwwwwk.bb",
        "....kwwwwwwk..bb",
        "....kwwwwwwk....",
        "....kkkkkkkk....",
        "................",
        "................",
    ],
    'airbrush': [
        "................",
        "......kk........",
        ".....kggk...b...",
        ".....kkkk.b..b..",
        "....kwwwwk..b.b.",
        "....kllllk.b..b.",
        "....kwwwwk..b...",
        "....kllllk......",
        "....kwwwwk......",
        "....kllllk......",
        "....kwwwwk......",
        "....kllllk......",
        "....kwwwwk......",
        "....kkkkkk......",
        "................",
        "................",
    ],
    'mask_view': [
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kwwkkwwkkwwkkk.",
        ".kwwkkwwkkwwkkk.",
        ".kkkwwkkwwkkwwk.",
        ".kkkwwkkwwkkwwk.",
        ".kwwkkwwkkwwkkk.",
        ".kwwkkwwkkwwkkk.",
        ".kkkwwkkwwkkwwk.",
        ".kkkwwkkwwkkwwk.",
        ".kwwkkwwkkwwkkk.",
        ".kwwkkwwkkwwkkk.",
        ".kkkwwkkwwkkwwk.",
        ".kkkwwkkwwkkwwk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    ],
}

# Pixel digits, 5 wide and 7 high, and the multiplication sign, 5 x 5.
DIGITS = {
    '4': ["...k.", "..kk.", ".k.k.", "k..k.", "kkkkk", "...k.", "...k."],
    '6': [".kkk.", "k....", "k....", "kkkk.", "k...k", "k...k", ".kkk."],
    '8': [".kkk.", "k...k", "k...k", ".kkk.", "k...k", "k...k", ".kkk."],
}
TIMES = ["k...k", ".k.k.", "..k..", ".k.k.", "k...k"]


def plot(img, x, y, colour):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        img[y][x] = colour


def line(img, x0, y0, x1, y1, colour=INK):
    steps = max(abs(x1 - x0), abs(y1 - y0))
    for k in range(steps + 1):
        t = k / steps if steps else 0
        plot(img, round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t), colour)


def rect(img, left, top, right, bottom, filled):
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            edge = x in (left, right) or y in (top, bottom)
            if edge:
                plot(img, x, y, INK)
            elif filled:
                plot(img, x, y, FILL)


def ellipse(img, cx, cy, rx, ry, filled, outline=INK, fill=FILL):
    def inside(x, y):
        return ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0

    for y in range(SIZE):
        for x in range(SIZE):
            if not inside(x, y):
                continue
            edge = not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge:
                plot(img, x, y, outline)
            elif filled:
                plot(img, x, y, fill)


def squiggle():
    img = blank()
    points = [(x, round(8 - 4 * math.sin((x - 1) * 2 * math.pi / 13))) for x in range(1, 15)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        line(img, x0, y0, x1, y1)
    return img


def zoom(digit):
    img = blank()
    overlay(img, [r.replace('k', 'd') for r in TIMES], 1, 7)
    for left in (8, 9):  # twice, one pixel apart: a bold digit
        overlay(img, DIGITS[digit], left, 4)
    return img


def dot(diameter):
    """A solid black dot of about that many pixels across, centred."""
    img = blank()
    if diameter <= 2:
        rect(img, 7, 7, 8, 8, False)
    else:
        ellipse(img, 8, 8, diameter / 2, diameter / 2, True, outline=INK, fill=INK)
    return img


def icons():
    yield 'pen', pencil(lambda j: 'y')
    yield 'fill', from_art(ART['fill'])
    yield 'airbrush', from_art(ART['airbrush'])
    yield 'hue_pen', pencil(lambda j: RAINBOW[j])
    yield 'lighten_pen', overlay(pencil(lambda j: 'w'), PLUS, 1, 1)
    yield 'darken_pen', overlay(pencil(lambda j: 'd'), MINUS, 1, 1)
    yield 'mask_pick', overlay(pencil(lambda j: 'l'), ["kkkk", "kwwk", "kwwk", "kkkk"], 1, 1)

    yield 'freehand', squiggle()
    img = blank(); line(img, 2, 13, 13, 2); yield 'line', img
    img = blank(); rect(img, 2, 3, 13, 12, False); yield 'rect', img
    img = blank(); rect(img, 2, 3, 13, 12, True); yield 'rect_filled', img
    img = blank(); ellipse(img, 8, 8, 6.5, 6.5, False); yield 'circle', img
    img = blank(); ellipse(img, 8, 8, 6.5, 6.5, True); yield 'circle_filled', img
    img = blank(); ellipse(img, 8, 8, 7.5, 4, False); yield 'ellipse', img
    img = blank(); ellipse(img, 8, 8, 7.5, 4, True); yield 'ellipse_filled', img

    for digit in '468':
        yield 'zoom' + digit, zoom(digit)
    yield 'mask_view', from_art(ART['mask_view'])

    for size, diameter in ((1, 2), (2, 4), (3, 7), (4, 10)):
        yield 'size%d' % size, dot(diameter)
    img = blank(); ellipse(img, 8, 8, 5.5, 5.5, True); yield 'brush_round', img
    img = blank(); rect(img, 3, 3, 12, 12, True); yield 'brush_square', img


def png(img):
    raw = b''.join(b'\x00' + b''.join(bytes(p + (255,)) if p else b'\x00\x00\x00\x00' for p in row)
                   for row in img)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    header = struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'icons')
    os.makedirs(folder, exist_ok=True)
    for name, img in icons():
        with open(os.path.join(folder, 'editor_%s.png' % name), 'wb') as f:
            f.write(png(img))


if __name__ == '__main__':
    main()
