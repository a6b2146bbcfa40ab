#!/usr/bin/env python3
"""Draws the explanatory pictures of the wind-angle picker and the ice dialog
(plain shapes, no outside artwork) into resources/icons:

  conductorheight.jpg  a span of an iced line seen from the side, with the
                       plan view of the wind crossing the wire
  ang0.png .. ang90.png  the wind arrow at 0, 30, 45, 60 and 90 degrees to the wire
  gm.png               the cross-section of an iced wire: wire diameter d,
                       ice sleeve diameter D, wall thickness b
"""
import math
import os

from draw_icons import OUT, Canvas, BLUE, ICE, GREEN, GREY, DARK, WHITE

SKY = (235, 244, 252, 255)
GROUND = (120, 170, 90, 255)
WIND = (40, 110, 200, 255)
ARC = (220, 90, 30, 255)

# A 5 x 7 pixel font for the few letters the pictures carry.
GLYPHS = {
    'b': ['10000', '10000', '11110', '10001', '10001', '10001', '11110'],
    'd': ['00001', '00001', '01111', '10001', '10001', '10001', '01111'],
    'D': ['11110', '10001', '10001', '10001', '10001', '10001', '11110'],
    'h': ['10000', '10000', '10110', '11001', '10001', '10001', '10001'],
    'v': ['00000', '00000', '10001', '10001', '10001', '01010', '00100'],
}


def text(c, x, y, word, scale, colour):
    for k, letter in enumerate(word):
        for row, bits in enumerate(GLYPHS[letter]):
            for col, bit in enumerate(bits):
                if bit == '1':
                    c.rect(x + (k * 6 + col) * scale, y + row * scale,
                           x + (k * 6 + col + 1) * scale, y + (row + 1) * scale, colour)


def arrow(c, x0, y0, x1, y1, width, colour):
    """A shaft from (x0, y0) with its head at (x1, y1)."""
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    head = 3.5 * width
    bx, by = x1 - ux * head, y1 - uy * head
    c.line(x0, y0, bx, by, width, colour)
    c.polygon([(x1, y1), (bx - uy * head * 0.6, by + ux * head * 0.6), (bx + uy * head * 0.6, by - ux * head * 0.6)],
              colour)


def arc(c, cx, cy, r, a0, a1, width, colour):
    """Arc round (cx, cy) from angle a0 to a1 (degrees, counter-clockwise on screen)."""
    steps = max(2, int(abs(a1 - a0) / 3))
    pts = [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
            cy - r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        c.line(xa, ya, xb, yb, width, colour)


def wind_angle(angle):
    """The wire across the picture and the wind arriving at angle degrees to it."""
    c = Canvas(140, 110, WHITE)
    cx, cy = 76, 78
    c.line(6, cy, 134, cy, 7, ICE)
    c.line(6, cy, 134, cy, 3, DARK)
    a = math.radians(angle)
    # The wind blows towards the wire's centre from the upper left.
    sx, sy = cx - 58 * math.cos(a), cy - 58 * math.sin(a)
    if angle == 0:
        sy = cy - 16
        arrow(c, sx, sy, cx + 20, sy, 3, WIND)
    else:
        arrow(c, sx, sy, cx - 8 * math.cos(a), cy - 8 * math.sin(a), 3, WIND)
        arc(c, cx, cy, 34, 180 - angle, 180, 2, ARC)
    return c


def iced_wire_section():
    c = Canvas(200, 200, WHITE)
    cx, cy, wire, sleeve = 100, 96, 26, 66
    c.circle(cx, cy, sleeve, ICE)
    c.circle(cx, cy, sleeve, (90, 160, 200, 255), inner=sleeve - 2)
    c.circle(cx, cy, wire, GREY)
    for k in range(6):
        a = k * math.pi / 3
        c.circle(cx + 15 * math.cos(a), cy + 15 * math.sin(a), 9, (170, 170, 170, 255))
    c.circle(cx, cy, 9, (110, 110, 110, 255))
    # D across the sleeve below, d across the wire, b along the wall on the right.
    c.line(cx - sleeve, cy + sleeve + 12, cx + sleeve, cy + sleeve + 12, 2, DARK)
    for x in (cx - sleeve, cx + sleeve):
        c.line(x, cy + 20, x, cy + sleeve + 18, 1, DARK)
    text(c, cx - 5, cy + sleeve + 17, 'D', 2, DARK)
    c.line(cx - wire, cy, cx + wire, cy, 2, DARK)
    text(c, cx - 5, cy + 6, 'd', 2, WHITE)
    c.line(cx + wire, cy, cx + sleeve, cy, 2, ARC)
    for x in (cx + wire, cx + sleeve):
        c.line(x, cy - 5, x, cy + 5, 2, ARC)
    text(c, cx + (wire + sleeve) // 2 - 5, cy - 20, 'b', 2, ARC)
    return c


def span_with_wind():
    c = Canvas(600, 300, SKY)
    c.rect(0, 250, 600, 300, GROUND)
    # Two towers on the ground.
    for base in (70, 530):
        c.polygon([(base - 22, 250), (base + 22, 250), (base + 6, 40), (base - 6, 40)], (90, 90, 90, 255))
        c.polygon([(base - 14, 246), (base + 14, 246), (base + 3, 48), (base - 3, 48)], SKY)
        for y in range(60, 245, 24):
            half = 6 + (y - 40) * 16 / 210.0
            c.line(base - half, y, base + half, y + 22, 2, (90, 90, 90, 255))
            c.line(base + half, y, base - half, y + 22, 2, (90, 90, 90, 255))
        c.line(base - 40, 70, base + 40, 70, 5, (90, 90, 90, 255))
    # The sagging wire with its ice coat, hanging from the cross-arm ends.
    def sag(x):
        t = (x - 110) / 380.0
        return 76 + 70 * 4 * t * (1 - t)
    pts = [(110 + 380 * i / 60.0, sag(110 + 380 * i / 60.0)) for i in range(61)]
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        c.line(xa, ya, xb, yb, 9, ICE)
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        c.line(xa, ya, xb, yb, 3, DARK)
    for x in (110, 490):
        c.line(x, 70, x, 76, 2, DARK)
    # Height of the wire over the ground at mid-span.
    low = sag(300)
    arrow(c, 300, 250, 300, low + 8, 2, ARC)
    arrow(c, 300, low + 40, 300, 246, 2, ARC)
    text(c, 308, 196, 'h', 3, ARC)
    # Plan view: the wire from above and the wind crossing it.
    c.rect(410, 120, 590, 236, WHITE)
    c.line(410, 120, 590, 120, 2, GREY); c.line(590, 120, 590, 236, 2, GREY)
    c.line(590, 236, 410, 236, 2, GREY); c.line(410, 236, 410, 120, 2, GREY)
    c.line(420, 200, 580, 200, 6, ICE)
    c.line(420, 200, 580, 200, 2, DARK)
    arrow(c, 452, 136, 496, 194, 3, WIND)
    arc(c, 500, 200, 24, 180 - 53, 180, 2, ARC)
    text(c, 426, 140, 'v', 3, WIND)
    return c


# --- Baseline JPEG (JFIF) writer: 4:4:4 colour, the standard tables. ---

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7,
          14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46,
          53, 60, 61, 54, 47, 55, 62, 63]
LUMA_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22,
          29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103,
          121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_Q = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99, 47, 66,
            99, 99, 99, 99, 99, 99] + [99] * 32
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], bytes.fromhex(
    '01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a3435363738'
    '393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a92939495969798999aa2a3a4a5'
    'a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa'))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    '000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728292a353637'
    '38393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a92939495969798999aa2a3'
    'a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9fa'))
COS = [[(math.sqrt(0.5) if u == 0 else 1.0) * 0.5 * math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)]
       for u in range(8)]


def scaled(table, quality):
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (q * scale + 50) // 100)) for q in table]


def huffman_codes(spec):
    bits, values = spec
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out, self.acc, self.count = bytearray(), 0, 0

    def put(self, code, length):
        self.acc = (self.acc << length) | code
        self.count += length
        while self.count >= 8:
            self.count -= 8
            byte = (self.acc >> self.count) & 0xff
            self.out.append(byte)
            if byte == 0xff:
                self.out.append(0)
        self.acc &= (1 << self.count) - 1

    def flush(self):
        if self.count:
            self.put((1 << (8 - self.count)) - 1, 8 - self.count)


def magnitude(v):
    size = abs(v).bit_length()
    return size, (v if v >= 0 else v + (1 << size) - 1)


def encode_block(writer, block, quant, dc_codes, ac_codes, previous_dc):
    rows = [[sum(COS[u][x] * block[y * 8 + x] for x in range(8)) for u in range(8)] for y in range(8)]
    coefficients = [0] * 64
    for v in range(8):
        for u in range(8):
            value = sum(COS[v][y] * rows[y][u] for y in range(8))
            coefficients[v * 8 + u] = int(round(value / quant[v * 8 + u]))
    zz = [coefficients[i] for i in ZIGZAG]
    size, bits = magnitude(zz[0] - previous_dc)
    writer.put(*dc_codes[size])
    if size:
        writer.put(bits, size)
    run = 0
    for value in zz[1:]:
        if value == 0:
            run += 1
            continue
        while run > 15:
            writer.put(*ac_codes[0xf0])
            run -= 16
        size, bits = magnitude(value)
        writer.put(*ac_codes[(run << 4) | size])
        writer.put(bits, size)
        run = 0
    if run:
        writer.put(*ac_codes[0x00])
    return zz[0]


def jpeg(canvas, quality=92):
    w, h = canvas.w, canvas.h
    luma_q, chroma_q = scaled(LUMA_Q, quality), scaled(CHROMA_Q, quality)
    tables = [(huffman_codes(DC_LUMA), huffman_codes(AC_LUMA), luma_q),
              (huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA), chroma_q),
              (huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA), chroma_q)]

    def ycc(x, y):
        r, g, b, _ = canvas.px[min(y, h - 1) * w + min(x, w - 1)]
        return (0.299 * r + 0.587 * g + 0.114 * b - 128,
                -0.168736 * r - 0.331264 * g + 0.5 * b,
                0.5 * r - 0.418688 * g - 0.081312 * b)

    writer, previous = BitWriter(), [0, 0, 0]
    for by in range(0, h, 8):
        for bx in range(0, w, 8):
            pixels = [ycc(bx + i % 8, by + i // 8) for i in range(64)]
            for comp in range(3):
                dc_codes, ac_codes, quant = tables[comp]
                previous[comp] = encode_block(writer, [p[comp] for p in pixels], quant, dc_codes, ac_codes,
                                              previous[comp])
    writer.flush()

    def segment(marker, body):
        return bytes([0xff, marker]) + (len(body) + 2).to_bytes(2, 'big') + body

    def huffman_table(kind, spec):
        return bytes([kind]) + bytes(spec[0]) + bytes(spec[1])

    header = b'\xff\xd8' + segment(0xe0, b'JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00')
    header += segment(0xdb, bytes([0]) + bytes(luma_q[i] for i in ZIGZAG)
                      + bytes([1]) + bytes(chroma_q[i] for i in ZIGZAG))
    header += segment(0xc0, bytes([8]) + h.to_bytes(2, 'big') + w.to_bytes(2, 'big')
                      + bytes([3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    header += segment(0xc4, huffman_table(0x00, DC_LUMA) + huffman_table(0x10, AC_LUMA)
                      + huffman_table(0x01, DC_CHROMA) + huffman_table(0x11, AC_CHROMA))
    header += segment(0xda, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    return header + bytes(writer.out) + b'\xff\xd9'


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {'ang%d.png' % a: wind_angle(a).png() for a in (0, 30, 45, 60, 90)}
    pictures['gm.png'] = iced_wire_section().png()
    pictures['conductorheight.jpg'] = jpeg(span_with_wind())
    for name, data in pictures.items():
        with open(os.path.join(OUT, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
