#!/usr/bin/env python3
"""Draws the program's icons (plain shapes, no outside artwork) into resources/icons; the
about window's picture is draw_about.py's."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'icons')


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(bg) for _ in range(w * h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            a = c[3] / 255.0
            p = self.px[y * self.w + x]
            for i in range(3):
                p[i] = int(p[i] * (1 - a) + c[i] * a)
            p[3] = max(p[3], c[3])

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.dot(x, y, c)

    def span(self, lo, hi, size):
        """The pixel indices whose centres may lie within lo..hi, clipped to the canvas."""
        return range(max(0, int(math.floor(lo)) - 1), min(size, int(math.ceil(hi)) + 1))

    def circle(self, cx, cy, r, c, inner=0):
        for y in self.span(cy - r, cy + r, self.h):
            for x in self.span(cx - r, cx + r, self.w):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if inner <= d <= r:
                    self.dot(x, y, c)

    def polygon(self, pts, c):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        for y in self.span(min(ys), max(ys), self.h):
            for x in self.span(min(xs), max(xs), self.w):
                if inside(pts, x + 0.5, y + 0.5):
                    self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, width, c):
        r = width / 2
        for y in self.span(min(y0, y1) - r, max(y0, y1) + r, self.h):
            for x in self.span(min(x0, x1) - r, max(x0, x1) + r, self.w):
                if segment_distance(x + 0.5, y + 0.5, x0, y0, x1, y1) <= r:
                    self.dot(x, y, c)

    def png(self):
        raw = b''.join(b'\0' + bytes(v for p in self.px[y * self.w:(y + 1) * self.w] for v in p)
                       for y in range(self.h))

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
        return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def inside(pts, x, y):
    result = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def segment_distance(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))


BLUE, ICE, GREEN, GREY, DARK, YELLOW, ORANGE, RED, WHITE = (
    (40, 90, 170, 255), (150, 210, 240, 255), (40, 150, 60, 255), (140, 140, 140, 255), (60, 60, 60, 255),
    (250, 200, 30, 255), (240, 130, 30, 255), (200, 40, 40, 255), (255, 255, 255, 255))


def program_icon(size):
    c = Canvas(size, size)
    s = size / 32.0
    c.circle(16 * s, 16 * s, 15 * s, BLUE)
    c.line(3 * s, 12 * s, 29 * s, 12 * s, 2 * s, WHITE)
    c.line(3 * s, 20 * s, 29 * s, 20 * s, 2 * s, WHITE)
    c.polygon([(17 * s, 4 * s), (10 * s, 17 * s), (15 * s, 17 * s), (13 * s, 28 * s), (22 * s, 14 * s),
               (17 * s, 14 * s)], YELLOW)
    return c


def arrow(direction):
    c = Canvas(18, 18)
    pts = [(4, 6), (14, 6), (9, 13)] if direction == 'down' else [(12, 4), (12, 14), (5, 9)]
    c.polygon(pts, DARK)
    return c


def new_calculation():
    c = Canvas(32, 32)
    c.polygon([(6, 2), (20, 2), (27, 9), (27, 30), (6, 30)], WHITE)
    c.line(6, 2, 20, 2, 1.5, DARK); c.line(20, 2, 27, 9, 1.5, DARK); c.line(27, 9, 27, 30, 1.5, DARK)
    c.line(27, 30, 6, 30, 1.5, DARK); c.line(6, 30, 6, 2, 1.5, DARK)
    c.circle(22, 24, 6, GREEN)
    c.line(22, 20, 22, 28, 2, WHITE); c.line(18, 24, 26, 24, 2, WHITE)
    return c


def archive():
    c = Canvas(32, 32)
    c.rect(4, 14, 28, 29, ORANGE)
    c.rect(2, 10, 30, 15, (200, 100, 20, 255))
    c.rect(12, 18, 20, 21, DARK)
    c.polygon([(16, 1), (9, 8), (13, 8), (13, 12), (19, 12), (19, 8), (23, 8)], BLUE)
    return c


def tree():
    c = Canvas(32, 32)
    c.line(8, 6, 8, 26, 2, DARK); c.line(8, 16, 20, 16, 2, DARK); c.line(8, 26, 20, 26, 2, DARK)
    c.rect(3, 2, 13, 9, BLUE); c.rect(18, 12, 29, 20, GREEN); c.rect(18, 22, 29, 30, GREEN)
    return c


def lightning():
    c = Canvas(32, 32)
    c.polygon([(19, 1), (6, 18), (14, 18), (11, 31), (26, 12), (18, 12), (22, 1)], YELLOW)
    c.line(19, 1, 6, 18, 1, ORANGE); c.line(11, 31, 26, 12, 1, ORANGE)
    return c


def wrench():
    c = Canvas(32, 32)
    c.line(8, 24, 21, 11, 5, GREY)
    c.circle(23, 9, 7, GREY)
    c.circle(25.5, 6.5, 3.2, (0, 0, 0, 0))
    c.polygon([(23, 4), (28, 2), (30, 9), (26, 11)], (0, 0, 0, 0))
    c.circle(7, 25, 4, GREY)
    return c


def gear():
    c = Canvas(32, 32)
    for k in range(8):
        a = k * math.pi / 4
        c.line(16 + 9 * math.cos(a), 16 + 9 * math.sin(a), 16 + 14 * math.cos(a), 16 + 14 * math.sin(a), 5, DARK)
    c.circle(16, 16, 11, DARK)
    c.circle(16, 16, 4.5, (0, 0, 0, 0))
    for y in range(32):
        for x in range(32):
            if math.hypot(x + 0.5 - 16, y + 0.5 - 16) <= 4.5:
                c.px[y * 32 + x] = [0, 0, 0, 0]
    return c


def support():
    c = Canvas(32, 32)
    c.circle(16, 16, 14, BLUE)
    c.circle(16, 16, 11, WHITE)
    c.line(12, 12, 16, 9, 3, BLUE); c.line(16, 9, 20, 12, 3, BLUE); c.line(20, 12, 16, 17, 3, BLUE)
    c.line(16, 17, 16, 20, 3, BLUE)
    c.circle(16, 24.5, 2, BLUE)
    return c


# Network tree pictures, 24 x 27 as the tree shows them.
TREE_W, TREE_H = 24, 27


def substation():
    c = Canvas(TREE_W, TREE_H)
    c.rect(2, 11, 22, 25, (215, 215, 215, 255))
    c.line(2, 11, 22, 11, 1.2, DARK); c.line(2, 25, 22, 25, 1.2, DARK)
    c.line(2, 11, 2, 25, 1.2, DARK); c.line(22, 11, 22, 25, 1.2, DARK)
    c.circle(9, 18, 4, BLUE, inner=2.8); c.circle(15, 18, 4, BLUE, inner=2.8)
    for x in (6, 12, 18):
        c.line(x, 2, x, 11, 1.2, DARK)
    c.line(4, 4, 20, 4, 1.2, DARK)
    return c


def segment():
    c = Canvas(TREE_W, TREE_H)
    c.line(2, 8, 22, 8, 1.5, GREY); c.line(2, 14, 22, 14, 1.5, GREY); c.line(2, 20, 22, 20, 1.5, GREY)
    c.line(4, 5, 4, 23, 2, DARK); c.line(20, 5, 20, 23, 2, DARK)
    c.polygon([(9, 16), (15, 16), (12, 24)], ORANGE)
    return c


# One colour per voltage class, so that lines of different classes tell apart at a glance.
POLE_COLOURS = {
    '1': (120, 80, 40, 255), '6': (160, 170, 30, 255), '10': (40, 150, 60, 255), '35': (30, 140, 150, 255),
    '110': (40, 90, 170, 255), '150': (90, 60, 170, 255), '220': (160, 50, 160, 255), '330': (200, 40, 40, 255),
    '400': (220, 100, 30, 255), '500': (240, 130, 30, 255), '800': (200, 170, 20, 255), '1150': (60, 60, 60, 255),
    '': (140, 140, 140, 255),
}


def pole(voltage):
    """A pole for the lowest classes, a lattice tower with more crossarms as the class rises."""
    c = Canvas(TREE_W, TREE_H)
    colour = POLE_COLOURS[voltage]
    kv = int(voltage) if voltage else 0
    if voltage and kv < 35:
        c.line(12, 3, 12, 26, 3, colour)
        arms = 1 if kv < 6 else 2
        for k in range(arms):
            y = 5 + 5 * k
            c.line(5, y, 19, y, 2, colour)
            c.circle(5.5, y + 2, 1.3, DARK); c.circle(18.5, y + 2, 1.3, DARK)
    else:
        c.line(12, 2, 5, 26, 2, colour); c.line(12, 2, 19, 26, 2, colour)
        for y in (10, 16, 22):
            t = (y - 2) / 24.0
            c.line(12 - 7 * t, y, 12 + 7 * t, y, 1, colour)
        arms = 1 if not voltage else (2 if kv < 220 else 3 if kv < 500 else 4)
        for k in range(arms):
            y = 4 + 4 * k
            width = 10 - k if arms > 1 else 10
            c.line(12 - width, y, 12 + width, y, 1.6, colour)
            c.circle(12 - width + 0.5, y + 1.8, 1.1, DARK); c.circle(12 + width - 0.5, y + 1.8, 1.1, DARK)
        if not voltage:
            c.circle(12, 20, 3.5, WHITE); c.circle(12, 20, 3.5, DARK, inner=2.6)
    return c


def ico(images):
    header = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b'', b''
    for size, data in images:
        entries += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        blobs += data
        offset += len(data)
    return header + entries + blobs


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {
        'arrow_down.png': arrow('down'), 'arrow_left.png': arrow('left'), 'libreoffice.png': new_calculation(),
        'upload.png': archive(), 'tree.png': tree(), 'lightning.png': lightning(), 'wrench.png': wrench(),
        'settings.png': gear(), 'support.png': support(),
        'powersubstation.png': substation(), 'linedown.png': segment(),
    }
    for voltage in POLE_COLOURS:
        files['powerlinepole%s.png' % voltage] = pole(voltage)
    for name, canvas in files.items():
        with open(os.path.join(OUT, name), 'wb') as f:
            f.write(canvas.png())
    with open(os.path.join(OUT, 'icon.ico'), 'wb') as f:
        f.write(ico([(16, program_icon(16).png()), (32, program_icon(32).png()), (48, program_icon(48).png())]))


if __name__ == '__main__':
    main()
