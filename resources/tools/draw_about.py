#!/usr/bin/env python3
"""Draws the picture of the about window into resources/icons/about.png (plain
shapes, no outside artwork): a tower of an overhead line whose two wires carry
glaze ice far from it and, heated by the melting current, shed it near it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_icons import OUT, Canvas, ICE, DARK, YELLOW, ORANGE, RED, WHITE  # noqa: E402

W, H = 200, 230
SKY = (225, 238, 250, 255)
SNOW = (245, 248, 252, 255)
STEEL = (95, 95, 105, 255)
GROUND_TOP = 204
TOWER_X = 160
MELTED_FROM = 92  # the wires are bare from here to the tower


def wire_points(y_left, x_end, y_end, sag):
    """The hanging wire from beyond the left edge to a cross-arm end, as short straight pieces."""
    x_start = -20
    points = []
    for i in range(61):
        t = i / 60.0
        points.append((x_start + (x_end - x_start) * t, y_left + (y_end - y_left) * t + sag * 4 * t * (1 - t)))
    return points


def tower(c):
    top, bottom = 26, GROUND_TOP
    c.polygon([(TOWER_X - 20, bottom), (TOWER_X + 20, bottom), (TOWER_X + 5, top), (TOWER_X - 5, top)], STEEL)
    c.polygon([(TOWER_X - 13, bottom - 3), (TOWER_X + 13, bottom - 3), (TOWER_X + 2, top + 8), (TOWER_X - 2, top + 8)],
              SKY)
    for y in range(top + 12, bottom - 6, 20):
        half = 4 + (y - top) * 14 / float(bottom - top)
        c.line(TOWER_X - half, y, TOWER_X + half, y + 18, 1.6, STEEL)
        c.line(TOWER_X + half, y, TOWER_X - half, y + 18, 1.6, STEEL)
    for arm_y, reach in ((48, 40), (90, 34)):
        c.line(TOWER_X - reach, arm_y, TOWER_X + reach * 0.6, arm_y, 4, STEEL)
        c.line(TOWER_X - reach, arm_y, TOWER_X - reach, arm_y + 8, 2, DARK)


def iced_wire(c, points):
    iced = [p for p in points if p[0] <= MELTED_FROM]
    bare = [p for p in points if p[0] >= MELTED_FROM - 2]
    for (xa, ya), (xb, yb) in zip(iced, iced[1:]):
        c.line(xa, ya, xb, yb, 10, ICE)
    for x, y in iced[2::3]:
        c.polygon([(x - 3, y + 3), (x + 3, y + 3), (x, y + 12)], ICE)
    for (xa, ya), (xb, yb) in zip(iced, iced[1:]):
        c.line(xa, ya, xb, yb, 2.5, DARK)
    # The melting current heats the bare wire: red near the tower, orange where the ice still gives way.
    for k, ((xa, ya), (xb, yb)) in enumerate(zip(bare, bare[1:])):
        c.line(xa, ya, xb, yb, 3, RED if k > len(bare) / 2 else ORANGE)
    for k, (x, y) in enumerate(bare[3::6]):
        c.circle(x, y + 9 + 5 * (k % 2), 2.2, ICE)


def lightning(c):
    """The melting current, as the program's emblem draws it."""
    c.polygon([(44, 6), (22, 46), (36, 46), (28, 80), (58, 34), (44, 34), (52, 6)], YELLOW)
    c.line(44, 6, 52, 6, 1, ORANGE)


def about_picture():
    c = Canvas(W, H, SKY)
    c.rect(0, GROUND_TOP, W, H, SNOW)
    c.line(0, GROUND_TOP, W, GROUND_TOP, 2, (200, 210, 222, 255))
    lightning(c)
    tower(c)
    iced_wire(c, wire_points(70, TOWER_X - 40, 56, 46))
    iced_wire(c, wire_points(112, TOWER_X - 34, 98, 44))
    # A frame, so that the picture keeps its edge on the window's grey.
    for x0, y0, x1, y1 in ((0, 0, W - 1, 0), (W - 1, 0, W - 1, H - 1), (W - 1, H - 1, 0, H - 1), (0, H - 1, 0, 0)):
        c.line(x0, y0, x1, y1, 1, (170, 185, 205, 255))
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, 'about.png'), 'wb') as f:
        f.write(about_picture().png())


if __name__ == '__main__':
    main()
