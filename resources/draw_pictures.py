#!/usr/bin/env python3
"""Draws the wizard's side picture (side.bmp) and the program icon
(diskette.ico) straight into BMP and ICO bytes, so they can be redrawn
without any image library. Run from anywhere; writes beside this script."""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- side picture
W, H = 130, 210
SS = 4  # samples per pixel along each axis


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(lerp(a, b, t) for a, b in zip(c1, c2))


def hexrgb(s):
    return tuple(int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0.0, 0.0, 0.0)] * w for _ in range(h)]

    def blend(self, x, y, color, alpha):
        if 0 <= x < self.w and 0 <= y < self.h and alpha > 0:
            self.px[y][x] = mix(self.px[y][x], color, min(alpha, 1.0))

    def fill(self, inside, color, alpha=1.0, box=None):
        """Anti-aliased fill of the region where inside(x, y) holds.
        color may be a function of (x, y) for gradients."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        step = 1.0 / SS
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    c = color(x + 0.5, y + 0.5) if callable(color) else color
                    self.blend(x, y, c, alpha * hits / (SS * SS))


def in_polygon(pts):
    def inside(x, y):
        res = False
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                res = not res
            j = i
        return res
    return inside


def bbox(pts, pad=1):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)


def near_segment(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def inside(x, y):
        t = ((x - ax) * dx + (y - ay) * dy) / ll if ll else 0
        t = max(0.0, min(1.0, t))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= r * r
    return inside


def bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d
                 for a, b, c, d in zip(p0, p1, p2, p3))


def draw_side():
    cv = Canvas(W, H)
    top, bottom = hexrgb("0a2350"), hexrgb("1d5fa8")
    glow = hexrgb("5fa8ea")
    # Background: deep blue to a lighter blue, with a soft glow where the
    # quill stands.
    for y in range(H):
        for x in range(W):
            t = y / (H - 1)
            c = mix(top, bottom, t ** 1.2)
            d = math.hypot((x - 78) / 90.0, (y - 70) / 110.0)
            g = max(0.0, 1.0 - d) ** 2 * 0.55
            cv.px[y][x] = mix(c, glow, g)

    # Faint light rays from the upper right.
    for k in range(6):
        a = math.radians(200 + k * 9)
        ox, oy = 150, -30
        ex, ey = ox + math.cos(a) * 400, oy - math.sin(a) * 400
        cv.fill(near_segment(ox, oy, ex, ey, 3 + k % 3), (1, 1, 1), 0.05)

    # A large, faint Q behind the quill: a ring with its tail.
    cv.fill(lambda x, y: 40 * 40 <= (x - 66) ** 2 + (y - 78) ** 2 <= 47 * 47,
            (1, 1, 1), 0.10, (15, 27, 117, 129))
    cv.fill(near_segment(88, 108, 112, 134, 3.5), (1, 1, 1), 0.10, (80, 100, 120, 142))

    # A drafting grid in the lower part, fading upwards: the drawing board.
    grid_top = 120
    for gx in range(-4, W + 4, 10):
        cv.fill(lambda x, y, gx=gx: abs(x - gx) < 0.35 and y > grid_top,
                (0.75, 0.88, 1.0), 0.22, (gx - 1, grid_top, gx + 2, H))
    for gy in range(grid_top + 4, H, 10):
        fade = min(1.0, (gy - grid_top) / 40.0)
        cv.fill(lambda x, y, gy=gy: abs(y - gy) < 0.35, (0.75, 0.88, 1.0), 0.22 * fade,
                (0, gy - 1, W, gy + 2))

    # The stroke the quill has just drawn: a curve across the board.
    stroke = [bezier((14, 186), (40, 150), (70, 196), (96, 160), i / 40.0) for i in range(41)]
    for (ax, ay), (bx, by) in zip(stroke, stroke[1:]):
        cv.fill(near_segment(ax, ay, bx, by, 1.2), hexrgb("f4d27a"), 0.95,
                (min(ax, bx) - 3, min(ay, by) - 3, max(ax, bx) + 3, max(ay, by) + 3))

    # The quill: a feather along a curved spine from the nib (lower left)
    # to the tip (upper right).
    spine = [bezier((96, 160), (92, 120), (98, 70), (122, 22), i / 60.0) for i in range(61)]
    left, right = [], []
    for i, (sx, sy) in enumerate(spine):
        t = i / 60.0
        if i < 60:
            nx, ny = spine[i + 1][0] - sx, spine[i + 1][1] - sy
        else:
            nx, ny = sx - spine[i - 1][0], sy - spine[i - 1][1]
        ln = math.hypot(nx, ny) or 1
        nx, ny = -ny / ln, nx / ln
        # Vane width: none at the nib, widest at two thirds, round at the tip.
        wl = 0 if t < 0.18 else 15 * math.sin(math.pi * min(1, (t - 0.18) / 0.82) ** 0.8)
        wr = 0 if t < 0.22 else 10 * math.sin(math.pi * min(1, (t - 0.22) / 0.78) ** 0.9)
        left.append((sx - nx * wl, sy - ny * wl))
        right.append((sx + nx * wr, sy + ny * wr))
    vane = left + right[::-1]
    white, shade = hexrgb("ffffff"), hexrgb("b9d6f2")

    def vane_colour(x, y):
        t = max(0.0, min(1.0, (160 - y) / 140.0))
        return mix(shade, white, t)
    cv.fill(in_polygon(vane), vane_colour, 0.93, bbox(vane))
    # Barbs: thin darker lines slanting back from the spine.
    for i in range(14, 58, 3):
        sx, sy = spine[i]
        ex, ey = left[min(60, i + 4)]
        cv.fill(near_segment(sx, sy, ex, ey, 0.4), hexrgb("8fb3d9"), 0.7, bbox([(sx, sy), (ex, ey)], 2))
        ex, ey = right[min(60, i + 4)]
        cv.fill(near_segment(sx, sy, ex, ey, 0.4), hexrgb("8fb3d9"), 0.7, bbox([(sx, sy), (ex, ey)], 2))
    # The shaft, and the gold nib at its end.
    for (ax, ay), (bx, by) in zip(spine, spine[1:]):
        cv.fill(near_segment(ax, ay, bx, by, 0.8), hexrgb("e8eef6"), 1.0, bbox([(ax, ay), (bx, by)], 2))
    nib = [(94.2, 148), (98.2, 148), (96.4, 163)]
    cv.fill(in_polygon(nib), hexrgb("e9b949"), 1.0, bbox(nib))

    # A gleam on the board where the nib touches it.
    cv.fill(lambda x, y: (x - 96.5) ** 2 + (y - 161) ** 2 < 9, hexrgb("fff2c4"), 0.35, (90, 155, 103, 167))

    # Sparks where the ink flows.
    for sx, sy, r in ((104, 152, 1.3), (108, 160, 0.9), (101, 146, 0.8), (89, 168, 0.9)):
        cv.fill(lambda x, y, sx=sx, sy=sy, r=r: (x - sx) ** 2 + (y - sy) ** 2 <= r * r,
                hexrgb("fff6d8"), 0.9, (sx - 3, sy - 3, sx + 3, sy + 3))

    # Darker towards the foot, so the picture rests on the page's buttons.
    for y in range(H - 40, H):
        t = (y - (H - 40)) / 40.0
        for x in range(W):
            cv.blend(x, y, hexrgb("061634"), 0.45 * t * t)

    # A light edge on the right, where the picture meets the page.
    for y in range(H):
        cv.blend(W - 1, y, (1, 1, 1), 0.35)
        cv.blend(W - 2, y, (1, 1, 1), 0.12)
    return cv


# Ordered dithering hides the banding of five bits per channel.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def write_bmp555(cv, path):
    row = W * 2
    pad = (4 - row % 4) % 4
    data = bytearray()
    for y in range(H - 1, -1, -1):  # bottom-up
        for x in range(W):
            d = (BAYER[y % 4][x % 4] + 0.5) / 16.0
            r, g, b = (max(0, min(31, int(c * 31 + d))) for c in cv.px[y][x])
            data += struct.pack("<H", (r << 10) | (g << 5) | b)
        data += b"\0" * pad
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 16, 0, len(data), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(head + info + data)


# ------------------------------------------------------------------------ icon
# The standard 16-colour palette.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, SILVER, GREY, BLUE, WHITE, RED = 0, 4, 7, 8, 12, 15, 9
CLEAR = None


def diskette(n):
    """A 3.5-inch diskette as an n x n grid of palette indexes (None: clear)."""
    g = [[CLEAR] * n for _ in range(n)]
    s = n / 32.0

    def rect(x0, y0, x1, y1, c):
        for y in range(int(round(y0 * s)), int(round(y1 * s))):
            for x in range(int(round(x0 * s)), int(round(x1 * s))):
                if 0 <= x < n and 0 <= y < n:
                    g[y][x] = c

    rect(1, 1, 31, 31, BLACK)           # outline
    rect(2, 2, 30, 30, NAVY)            # body
    rect(3, 2, 29, 3, BLUE)             # top light edge
    rect(2, 3, 3, 29, BLUE)             # left light edge
    rect(8, 1, 24, 13, BLACK)           # shutter outline
    rect(9, 2, 23, 12, SILVER)          # metal shutter
    rect(9, 11, 23, 12, GREY)
    rect(17, 3, 21, 10, NAVY)           # the slot in the shutter
    rect(6, 16, 26, 31, BLACK)          # label outline
    rect(7, 17, 25, 31, WHITE)          # label
    rect(9, 20, 23, 21, GREY)           # lines on the label
    rect(9, 24, 23, 25, GREY)
    rect(9, 27, 19, 28, GREY)
    rect(9, 17, 25, 18, RED)            # the label's coloured band
    # The clipped corner at the top right.
    for i in range(int(round(3 * s))):
        for j in range(int(round(3 * s)) - i):
            g[int(round(1 * s)) + i][n - 1 - int(round(1 * s)) - j] = CLEAR
    return g


# At 16 x 16 the scaled drawing loses its label lines: drawn by hand.
SMALL = [
    "................",
    ".KKKKKKKKKKKKK..",
    ".KBBKSSSSNNSKNK.",
    ".KBNKSSSSNNSKNNK",
    ".KBNKSSSSNNSKNNK",
    ".KBNKSSSSSSSKNNK",
    ".KBNKKKKKKKKKNNK",
    ".KBNNNNNNNNNNNNK",
    ".KBKKKKKKKKKKKNK",
    ".KBKWWWWWWWWWKNK",
    ".KBKRRRRRRRRRKNK",
    ".KBKWWWWWWWWWKNK",
    ".KBKWGGGGGGGWKNK",
    ".KBKWWWWWWWWWKNK",
    ".KBKWGGGGGWWWKNK",
    ".KKKKKKKKKKKKKKK",
]
SMALL_KEY = {".": CLEAR, "K": BLACK, "N": NAVY, "B": BLUE, "S": SILVER, "G": GREY,
             "W": WHITE, "R": RED}


def icon_image(n):
    g = [[SMALL_KEY[ch] for ch in row] for row in SMALL] if n == 16 else diskette(n)
    pal = b"".join(struct.pack("<BBBB", b, gg, r, 0) for r, gg, b in PALETTE)
    xor_row = ((n * 4 + 31) // 32) * 4
    and_row = ((n + 31) // 32) * 4
    xor = bytearray()
    andm = bytearray()
    for y in range(n - 1, -1, -1):
        row = bytearray(xor_row)
        mrow = bytearray(and_row)
        for x in range(n):
            c = g[y][x]
            v = 0 if c is None else c
            row[x // 2] |= v << (4 if x % 2 == 0 else 0)
            if c is None:
                mrow[x // 8] |= 0x80 >> (x % 8)
        xor += row
        andm += mrow
    info = struct.pack("<IiiHHIIiiII", 40, n, n * 2, 1, 4, 0, len(xor) + len(andm), 0, 0, 16, 0)
    return info + pal + bytes(xor) + bytes(andm)


def write_ico(path):
    images = [icon_image(32), icon_image(16)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, img in zip((32, 16), images):
        out += struct.pack("<BBBBHHII", n, n, 16, 0, 1, 4, len(img), offset)
        offset += len(img)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    write_bmp555(draw_side(), os.path.join(HERE, "side.bmp"))
    write_ico(os.path.join(HERE, "diskette.ico"))
