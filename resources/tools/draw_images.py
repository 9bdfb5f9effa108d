#!/usr/bin/env python3
"""Draws every image of the two resource bundles.

Usage: draw_images.py [RESOURCES_DIR]   (default: the parent of this folder)

Python 3 standard library only: shapes are signed distance functions,
which give one-sample anti-aliasing; PNG is written with zlib and the
animated GIF with our own LZW coder. The output is deterministic, so
re-running it leaves the tree unchanged.
"""

import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------
# Shapes: functions (x, y) -> signed distance in pixels, negative inside.


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2


def box(x0, y0, x1, y1, rad=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - rad, (y1 - y0) / 2 - rad

    def f(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - rad
    return f


def frame(x0, y0, x1, y1, w, rad=0.0):
    """Outline of a box, w wide, centred on the box edge."""
    b = box(x0, y0, x1, y1, rad)
    return lambda x, y: abs(b(x, y)) - w / 2


def segment(ax, ay, bx, by, w):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def f(x, y):
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - w / 2
    return f


def polygon(pts):
    n = len(pts)

    def f(x, y):
        d = float("inf")
        inside = False
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            ll = ex * ex + ey * ey
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / ll)) if ll else 0.0
            d = min(d, math.hypot(wx - t * ex, wy - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -d if inside else d
    return f


def arc(cx, cy, r, w, a0, a1):
    """Round-capped arc from angle a0 to a1 (degrees, clockwise on screen
    because y grows downwards)."""
    a0r, a1r = math.radians(a0), math.radians(a1)
    span = (a1r - a0r) % (2 * math.pi)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0r, a1r)]

    def f(x, y):
        a = (math.atan2(y - cy, x - cx) - a0r) % (2 * math.pi)
        if a <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - w / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - w / 2
    return f


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def intersect(*fs):
    return lambda x, y: max(f(x, y) for f in fs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def scaled(f, s):
    """A shape designed in units drawn at s pixels per unit."""
    return lambda x, y: f(x / s, y / s) * s


# ---------------------------------------------------------------------------
# Canvas with premultiplied RGBA floats.


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def draw(self, shape, color, opacity=1.0, bbox=None):
        """Composites shape over the canvas. color is (r, g, b) or a
        function (x, y) -> (r, g, b, a); opacity a number or a function."""
        x0, y0, x1, y1 = bbox or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        for j in range(y0, y1):
            y = j + 0.5
            for i in range(x0, x1):
                x = i + 0.5
                cov = 0.5 - shape(x, y)
                if cov <= 0.0:
                    continue
                cov = min(cov, 1.0)
                if callable(color):
                    r, g, b, a = color(x, y)
                else:
                    (r, g, b), a = color, 1.0
                a *= cov * (opacity(x, y) if callable(opacity) else opacity)
                if a <= 0.0:
                    continue
                p = self.px[j * self.w + i]
                k = 1.0 - a
                p[0] = r / 255.0 * a + p[0] * k
                p[1] = g / 255.0 * a + p[1] * k
                p[2] = b / 255.0 * a + p[2] * k
                p[3] = a + p[3] * k

    def rgba_rows(self):
        rows = []
        for j in range(self.h):
            row = bytearray()
            for i in range(self.w):
                r, g, b, a = self.px[j * self.w + i]
                if a <= 0.0:
                    row += b"\0\0\0\0"
                    continue
                row += bytes(min(255, int(round(c / a * 255))) for c in (r, g, b))
                row.append(min(255, int(round(a * 255))))
            rows.append(bytes(row))
        return rows


def write_png(path, canvas):
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + row for row in canvas.rgba_rows())
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def lerp(c0, c1, t):
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def vgradient(top, bottom, y0, y1, alpha=1.0):
    def f(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return lerp(top, bottom, t) + (alpha,)
    return f


# ---------------------------------------------------------------------------
# Animated GIF (one global palette, index 0 transparent).


def lzw_encode(indices, min_size):
    clear, eoi = 1 << min_size, (1 << min_size) + 1
    out = bytearray()
    acc = nbits = 0

    def emit(code, size):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    def fresh():
        return {bytes([i]): i for i in range(clear)}, eoi + 1, min_size + 1

    table, nxt, size = fresh()
    emit(clear, size)
    w = b""
    for k in indices:
        wk = w + bytes([k])
        if wk in table:
            w = wk
            continue
        emit(table[w], size)
        if nxt < 4096:
            table[wk] = nxt
            nxt += 1
            # The decoder adds its entries one code late, so it widens
            # its codes one entry after us.
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table, nxt, size = fresh()
        w = bytes([k])
    if w:
        emit(table[w], size)
    emit(eoi, size)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def write_gif(path, w, h, palette, frames, delay_cs):
    """frames: lists of palette indices, w*h each; index 0 is transparent."""
    bits = max(1, (len(palette) - 1).bit_length())
    pal = list(palette) + [(0, 0, 0)] * ((1 << bits) - len(palette))
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", w, h, 0x80 | 0x70 | (bits - 1), 0, 0)
    for c in pal:
        data += bytes(c)
    data += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop forever
    min_size = max(2, bits)
    for fr in frames:
        # Disposal 2: clear to transparent before the next frame.
        data += b"\x21\xf9\x04" + bytes([(2 << 2) | 1]) + struct.pack("<H", delay_cs) + b"\x00\x00"
        data += b"\x2c" + struct.pack("<HHHHB", 0, 0, w, h, 0)
        data.append(min_size)
        code = lzw_encode(fr, min_size)
        for i in range(0, len(code), 255):
            block = code[i:i + 255]
            data.append(len(block))
            data += block
        data.append(0)
    data.append(0x3B)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(bytes(data))


# ---------------------------------------------------------------------------
# Tab-bar icons, designed on a 16 unit grid.

# The "white" variants sit on the light box (237/219 grey): dark glyphs.
# The "black" variants sit on the dark box (77/64 grey): light glyphs.
GLYPH_ON_LIGHT = (88, 88, 88)
GLYPH_ON_DARK = (214, 214, 214)
BULB_GLOW_LIGHT = (255, 206, 84)
BULB_GLOW_DARK = (250, 196, 64)


def bulb(size, outline, glow):
    s = size / 16.0
    c = Canvas(size, size)
    glass_out = union(circle(8, 6.4, 5.0), polygon([(5.0, 8.6), (11.0, 8.6), (10.2, 11.4), (5.8, 11.4)]))
    glass_in = union(circle(8, 6.4, 3.7), polygon([(6.3, 8.4), (9.7, 8.4), (9.1, 10.2), (6.9, 10.2)]))
    c.draw(scaled(glass_in, s), glow, 0.9)
    c.draw(scaled(subtract(glass_out, glass_in), s), outline)
    # Filament: a small zig-zag in the neck.
    c.draw(scaled(union(segment(6.9, 7.6, 8.0, 9.0, 0.9), segment(8.0, 9.0, 9.1, 7.6, 0.9)), s), outline, 0.85)
    c.draw(scaled(box(5.8, 12.1, 10.2, 13.2, 0.5), s), outline)
    c.draw(scaled(box(6.6, 13.9, 9.4, 15.0, 0.55), s), outline)
    return c


def magnifier(size, color):
    s = size / 16.0
    c = Canvas(size, size)
    c.draw(scaled(ring(6.8, 6.8, 4.3, 1.6), s), color)
    c.draw(scaled(segment(10.1, 10.1, 13.7, 13.7, 2.4), s), color)
    return c


def searching(size, color):
    """Spinner arc whose tail fades out; the widget rotates it."""
    s = size / 16.0
    c = Canvas(size, size)
    start, sweep = -90.0, 300.0

    def fade(x, y):
        a = (math.degrees(math.atan2(y / s - 8, x / s - 8)) - start) % 360.0
        return 0.12 + 0.88 * min(1.0, a / sweep) if a <= sweep else 1.0

    c.draw(scaled(arc(8, 8, 5.6, 2.0, start, start + sweep), s), color, fade)
    return c


def nomatch():
    c = Canvas(16, 16)
    c.draw(circle(8, 8, 6.8), vgradient((252, 186, 84), (240, 146, 40), 1, 15))
    c.draw(box(7.05, 3.6, 8.95, 9.6, 0.95), (255, 255, 255))
    c.draw(circle(8, 11.9, 1.1), (255, 255, 255))
    return c


# ---------------------------------------------------------------------------
# Preview window title bar.


def close_glyph():
    return union(segment(4.6, 4.6, 11.4, 11.4, 1.4), segment(11.4, 4.6, 4.6, 11.4, 1.4))


def max_glyph():
    return union(frame(3.5, 3.5, 12.5, 12.5, 1.1), box(3.0, 3.0, 13.0, 5.2))


def restore_glyph():
    front = union(frame(3.0, 6.0, 10.0, 13.0, 1.1), box(2.5, 5.5, 10.5, 7.6))
    back = union(frame(6.0, 3.0, 13.0, 10.0, 1.1), box(5.5, 2.5, 13.5, 4.6))
    return union(front, subtract(back, box(2.0, 5.0, 11.0, 14.0)))


def title_button(glyph, color):
    c = Canvas(16, 16)
    c.draw(glyph, color)
    return c


# The close button's hover and pressed backgrounds are red, so its glyph
# turns white there; the other buttons darken on a blue-grey background.
BUTTON_STATES = {
    "TitleCloseButton": {"": (102, 102, 102), "-hover": (255, 255, 255),
                         "-down": (236, 236, 236), "-disable": (190, 190, 190)},
    "TitleMaxButton": {"": (102, 102, 102), "-hover": (56, 62, 76),
                       "-down": (32, 36, 46), "-disable": (190, 190, 190)},
    "TitleRestoreButton": {"": (102, 102, 102), "-hover": (56, 62, 76),
                           "-down": (32, 36, 46), "-disable": (190, 190, 190)},
}
GLYPHS = {"TitleCloseButton": close_glyph, "TitleMaxButton": max_glyph,
          "TitleRestoreButton": restore_glyph}


def app_icon(letter, top, bottom):
    c = Canvas(34, 34)
    tile = box(3, 3, 31, 31, 6)
    c.draw(tile, vgradient(top, bottom, 3, 31))
    # A faint highlight on the upper half gives the tile some depth.
    c.draw(intersect(tile, lambda x, y: y - 17), (255, 255, 255), 0.08)
    white = (255, 255, 255)
    if letter == "Z":
        # The diagonal runs into both bars and is clipped to their width.
        diagonal = intersect(polygon([(21.56, 11.5), (25.16, 11.5), (12.44, 22.5), (8.84, 22.5)]),
                             box(10, 9.5, 24, 24.5))
        glyph = union(box(10, 9.5, 24, 12.6), box(10, 21.4, 24, 24.5), diagonal)
    elif letter == "P":
        # The straight and round parts overlap so no seam shows between them.
        outer = union(box(11, 9, 17.5, 19.2), intersect(circle(17.5, 14.1, 5.1), lambda x, y: 16.5 - x))
        inner = union(box(14.2, 12.2, 17.5, 16.0), intersect(circle(17.5, 14.1, 1.9), lambda x, y: 16.5 - x))
        glyph = union(box(11, 9, 14.2, 25), subtract(outer, inner))
    else:
        glyph = union(box(9.5, 9, 24.5, 12.2), box(15.4, 9, 18.6, 25))
    c.draw(glyph, white)
    return c


# ---------------------------------------------------------------------------
# Preview window shadow. Each piece is 2 x 20 px deep: the outer 20 px fade
# out from the window edge, the inner 20 px lie over the window itself and
# stay clear because the shadow is painted after the title bar.

SHADOW_DEPTH = 20.0
SHADOW_ALPHA = 0.30


def shadow_alpha(d):
    if d <= 0.0 or d >= SHADOW_DEPTH:
        return 0.0
    return SHADOW_ALPHA * (1.0 - d / SHADOW_DEPTH) ** 2


def shadow_piece(w, h, dist):
    """dist(x, y): distance of a pixel centre outside the window, 0 inside."""
    c = Canvas(w, h)
    c.draw(lambda x, y: -1.0, lambda x, y: (0, 0, 0, shadow_alpha(dist(x, y))))
    return c


def shadow_pieces():
    D = SHADOW_DEPTH

    def corner(fx, fy):
        # fx/fy: where the window lies, as functions giving the outside gap.
        return lambda x, y: math.hypot(fx(x), fy(y)) if fx(x) > 0 or fy(y) > 0 else 0.0

    before = lambda v: max(0.0, D - v)        # window begins at D
    after = lambda v: max(0.0, v - D)         # window ends at D
    return {
        "lefttop.png": shadow_piece(40, 40, corner(before, before)),
        "righttop.png": shadow_piece(40, 40, corner(after, before)),
        "leftbottom.png": shadow_piece(40, 40, corner(before, after)),
        "rightbottom.png": shadow_piece(40, 40, corner(after, after)),
        "top.png": shadow_piece(80, 40, lambda x, y: before(y)),
        "bottom.png": shadow_piece(80, 40, lambda x, y: after(y)),
        "left.png": shadow_piece(40, 85, lambda x, y: before(x)),
        "right.png": shadow_piece(40, 80, lambda x, y: after(x)),
    }


# ---------------------------------------------------------------------------
# Local pages.

BLUE = (67, 134, 231)
PALE_BLUE = (226, 236, 251)


def loading_background():
    c = Canvas(220, 160)
    c.draw(circle(110, 84, 70), PALE_BLUE, 0.85)
    for (x, y, r) in ((38, 40, 4), (186, 52, 3), (176, 130, 5), (50, 128, 2.5)):
        c.draw(circle(x, y, r), BLUE, 0.35)
    # A page with text lines.
    c.draw(box(72, 30, 148, 132, 6), (0, 0, 0), 0.06, bbox=(66, 26, 156, 140))
    c.draw(box(70, 28, 146, 128, 6), (255, 255, 255))
    c.draw(frame(70, 28, 146, 128, 1.5, 6), (196, 208, 226))
    c.draw(box(82, 42, 120, 49, 3.5), BLUE)
    for y, x1 in ((60, 134), (72, 128), (84, 134), (96, 112), (108, 124)):
        c.draw(box(82, y, x1, y + 5, 2.5), (214, 222, 234))
    # A magnifier over the page's corner.
    c.draw(circle(142, 108, 15), (255, 255, 255), 0.75)
    c.draw(ring(142, 108, 15, 6), BLUE)
    c.draw(segment(153, 119, 168, 134, 8), BLUE)
    c.draw(arc(142, 108, 9, 2.2, 200, 260), (255, 255, 255), 0.9)
    return c


def loading_gif():
    """Three dots with a pulse running left to right."""
    w, h, n = 40, 30, 12
    light, strong = (190, 211, 243), BLUE
    levels = 16
    palette = [(255, 255, 255)] + [tuple(int(round(v)) for v in lerp(light, strong, k / (levels - 1)))
                                   for k in range(levels)]
    frames = []
    for f in range(n):
        idx = [0] * (w * h)
        for d, cx in enumerate((8.5, 20.0, 31.5)):
            phase = 2 * math.pi * (f / n - d / 3.0)
            t = max(0.0, math.cos(phase)) ** 2
            r = 3.0 + 1.4 * t
            level = 1 + int(round(t * (levels - 1)))
            for j in range(h):
                for i in range(w):
                    # Hard edges: GIF has one-bit transparency and the
                    # page colour behind it is not known here.
                    if math.hypot(i + 0.5 - cx, j + 0.5 - 15.0) <= r:
                        idx[j * w + i] = level
        frames.append(idx)
    return w, h, palette, frames


def error_sprite():
    """200 x 120 sprite; the page shows the 175 x 75 window at (10, 35)."""
    c = Canvas(200, 120)
    grey, dark = (214, 219, 227), (168, 176, 189)
    cloud = union(circle(80, 74, 17), circle(101, 64, 23), circle(124, 76, 15),
                  box(62, 74, 138, 91, 8.5))
    c.draw(cloud, grey)
    c.draw(lambda x, y: abs(cloud(x, y)) - 0.7, dark, 0.6)
    # Unplugged cable under the cloud, with sparks in the gap.
    c.draw(segment(40, 100, 78, 100, 2.4), dark)
    c.draw(box(78, 94, 88, 106, 2), dark)
    c.draw(box(88, 96.5, 93, 98.5), dark)
    c.draw(box(88, 101.5, 93, 103.5), dark)
    c.draw(box(108, 94, 118, 106, 2), dark)
    c.draw(segment(118, 100, 160, 100, 2.4), dark)
    c.draw(segment(100.5, 93.5, 99.5, 90.5, 1.6), (250, 131, 71))
    c.draw(segment(100.5, 106.5, 99.5, 109.5, 1.6), (250, 131, 71))
    # Warning badge on the cloud.
    c.draw(circle(134, 56, 11), (250, 131, 71))
    c.draw(box(132.8, 49.0, 135.2, 58.5, 1.2), (255, 255, 255))
    c.draw(circle(134, 62.2, 1.5), (255, 255, 255))
    return c


def refresh_icon():
    c = Canvas(16, 16)
    c.draw(arc(8, 8.4, 5.0, 1.8, -20, 260), BLUE)
    c.draw(polygon([(9.6, 0.9), (14.9, 3.3), (10.6, 7.2)]), BLUE)
    return c


# ---------------------------------------------------------------------------
# Donate panel pictures.


def heart_shape(left, right, r, tip):
    """Two lobes joined to the tip along their tangents, so no notch shows."""
    def tangent(c, side):
        dx, dy = tip[0] - c[0], tip[1] - c[1]
        theta = math.atan2(dy, dx)
        alpha = math.acos(r / math.hypot(dx, dy))
        a = theta + side * alpha
        return (c[0] + r * math.cos(a), c[1] + r * math.sin(a))
    body = polygon([left, tangent(left, 1), tip, tangent(right, -1), right])
    return union(circle(left[0], left[1], r), circle(right[0], right[1], r), body)


def reward_sprite():
    c = Canvas(500, 300)
    # Heart, 150 x 130 at (0, 0).
    heart = heart_shape((52, 50), (98, 50), 30, (75, 118))
    c.draw(heart, vgradient((255, 124, 86), (236, 74, 44), 20, 116))
    c.draw(arc(52, 50, 19, 5, 200, 260), (255, 255, 255), 0.55)
    # Medal, 170 x 130 at (180, 0).
    c.draw(polygon([(238, 8), (258, 8), (276, 60), (256, 60)]), (67, 134, 231))
    c.draw(polygon([(292, 8), (272, 8), (254, 60), (274, 60)]), (92, 179, 77))
    c.draw(circle(265, 80, 36), vgradient((255, 214, 92), (236, 160, 34), 44, 116))
    c.draw(ring(265, 80, 28, 3), (255, 240, 190))
    star = [(265 + 18 * math.cos(math.radians(-90 + k * 36)) * (1 if k % 2 == 0 else 0.45),
             80 + 18 * math.sin(math.radians(-90 + k * 36)) * (1 if k % 2 == 0 else 0.45))
            for k in range(10)]
    c.draw(polygon(star), (255, 255, 255))
    # Web payment, 70 x 70 at (430, 0).
    c.draw(box(432, 2, 498, 68, 10), (67, 134, 231))
    c.draw(frame(446, 16, 484, 44, 3, 2), (255, 255, 255))
    c.draw(box(462, 44, 468, 52), (255, 255, 255))
    c.draw(box(452, 52, 478, 56, 2), (255, 255, 255))
    # Member level icons, 48 px apart by 60 px steps, at y = 160.
    tiers = [(176, 176, 176), (205, 127, 50), (170, 182, 198), (118, 136, 210)]
    for k, col in enumerate(tiers):
        x = 60 * k + 24
        c.draw(circle(x, 184, 22), col)
        c.draw(ring(x, 184, 18, 1.5), (255, 255, 255), 0.7)
        c.draw(polygon([(x - 10, 174), (x - 5, 174), (x, 186), (x + 5, 174), (x + 10, 174), (x + 2.5, 194), (x - 2.5, 194)]),
               (255, 255, 255))
    # "v" badge, 20 x 20 at (250, 160).
    c.draw(circle(260, 170, 9.5), (241, 98, 40))
    c.draw(polygon([(254, 165), (257, 165), (260, 172), (263, 165), (266, 165), (261.5, 176), (258.5, 176)]),
           (255, 255, 255))
    # Member frame at (0, 230); the style sheet shifts it 53 px right.
    c.draw(frame(2, 232, 106, 298, 2, 6), (67, 134, 231))
    c.draw(box(2, 232, 106, 250, 6), (67, 134, 231), 0.15)
    return c


def qrcode():
    """A code-like picture; the page does not show it."""
    c = Canvas(186, 186)
    c.draw(box(0, 0, 186, 186), (255, 255, 255))
    n, m, q = 29, 6, 6
    dark = (34, 34, 34)
    seed = 0x2545F491

    def finder(ox, oy):
        c.draw(box(q + ox * m, q + oy * m, q + (ox + 7) * m, q + (oy + 7) * m), dark)
        c.draw(box(q + (ox + 1) * m, q + (oy + 1) * m, q + (ox + 6) * m, q + (oy + 6) * m), (255, 255, 255))
        c.draw(box(q + (ox + 2) * m, q + (oy + 2) * m, q + (ox + 5) * m, q + (oy + 5) * m), dark)

    for y in range(n):
        for x in range(n):
            if (x < 8 and y < 8) or (x > n - 9 and y < 8) or (x < 8 and y > n - 9):
                continue
            if y == 6 or x == 6:
                on = (x + y) % 2 == 0
            else:
                seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
                on = (seed >> 16) & 1
            if on:
                c.draw(box(q + x * m, q + y * m, q + (x + 1) * m, q + (y + 1) * m), dark,
                       bbox=(q + x * m, q + y * m, q + (x + 1) * m, q + (y + 1) * m))
    for ox, oy in ((0, 0), (n - 7, 0), (0, n - 7)):
        finder(ox, oy)
    return c


# ---------------------------------------------------------------------------


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..")
    tb = os.path.join(root, "tellbox")
    tab = os.path.join(tb, "qanda", "tabbar")
    icons = os.path.join(tb, "qanda", "icons")

    for size in (16, 32):
        write_png(os.path.join(tab, "bulb_white_%d.png" % size), bulb(size, GLYPH_ON_LIGHT, BULB_GLOW_LIGHT))
        write_png(os.path.join(tab, "bulb_black_%d.png" % size), bulb(size, GLYPH_ON_DARK, BULB_GLOW_DARK))
        write_png(os.path.join(tab, "searching_white_%d.png" % size), searching(size, GLYPH_ON_LIGHT))
        write_png(os.path.join(tab, "searching_black_%d.png" % size), searching(size, GLYPH_ON_DARK))
        # Drawn on both themes' boxes, so a mid blue that reads on either.
        for state, col in (("normal", (110, 134, 172)), ("hover", (67, 134, 231)), ("click", (40, 98, 186))):
            write_png(os.path.join(tab, "search_%s_%d.png" % (state, size)), magnifier(size, col))
    write_png(os.path.join(tab, "nomatch.png"), nomatch())

    for name, states in BUTTON_STATES.items():
        for suffix, col in states.items():
            write_png(os.path.join(icons, name + suffix + ".png"), title_button(GLYPHS[name](), col))
    for app, letter, top, bottom in (("zefro", "Z", (74, 144, 240), (36, 104, 214)),
                                     ("prezo", "P", (246, 140, 82), (222, 92, 40)),
                                     ("tabu", "T", (70, 184, 118), (30, 144, 84))):
        write_png(os.path.join(icons, "title-%s.png" % app), app_icon(letter, top, bottom))

    for name, canvas in shadow_pieces().items():
        write_png(os.path.join(tb, "qanda", "shadow", name), canvas)

    res = os.path.join(tb, "Resources", "icon")
    write_png(os.path.join(res, "loading-background.png"), loading_background())
    write_gif(os.path.join(res, "loading-gif.gif"), *loading_gif(), delay_cs=10)
    write_png(os.path.join(res, "404.png"), error_sprite())
    write_png(os.path.join(res, "refresh.png"), refresh_icon())

    img = os.path.join(root, "donatemoney", "give_pannel", "css", "img")
    write_png(os.path.join(img, "ui_reward.png"), reward_sprite())
    write_png(os.path.join(img, "qrcode.png"), qrcode())


if __name__ == "__main__":
    main()
