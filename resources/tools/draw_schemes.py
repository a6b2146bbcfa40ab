#!/usr/bin/env python3
"""Draws the pictures of the melting schemes, one <key>.png per scheme, into
resources/schemes (or the folder given as the first argument).

Each picture is a one-line diagram: substation 1 on the left, substation 2 on
the right, the line between them (phases A, B, C or protection wires T1, T2),
the rectifier units or AC supplies, the short circuits and the earthings that
the scheme's description names. Conductors the scheme does not use are grey.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_icons import Canvas  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'schemes')

W, H = 600, 280
WHITE = (255, 255, 255, 255)
DARK = (40, 40, 40, 255)
UNUSED = (195, 195, 195, 255)
FRAME = (120, 150, 190, 255)
PHASE_COLOURS = {'A': (215, 160, 0, 255), 'B': (0, 140, 60, 255), 'C': (200, 30, 30, 255)}
WIRE_COLOUR = (60, 90, 150, 255)

PHASES = {'A': 70, 'B': 130, 'C': 190}
WIRES = {'T1': 60, 'T2': 100}
LINE_START, LINE_END = 150, 450  # where the conductors leave and reach the substations
DEVICE_X = 60                    # centre of a single device on the left
DEVICE_TOP, DEVICE_BOTTOM = 105, 155
TOP_RAIL_X, BOTTOM_RAIL_X = 120, 135
BOTTOM_RAIL_Y = 205
EARTH_Y = 240

# Strokes of the few letters the pictures need, on a 4 x 6 grid (y downwards).
GLYPHS = {
    'A': [[(0, 6), (2, 0), (4, 6)], [(1, 3.6), (3, 3.6)]],
    'B': [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(0, 0), (3, 0), (4, 1), (4, 2), (3, 3)]],
    'C': [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    'П': [[(0, 6), (0, 0), (4, 0), (4, 6)]],
    'У': [[(0, 0), (2, 3.5)], [(4, 0), (1, 6)]],
    'Т': [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    'U': [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    'ф': [[(2, 0), (2, 6)], [(2, 1.5), (0.7, 1.9), (0, 3), (0.7, 4.1), (2, 4.5), (3.3, 4.1), (4, 3), (3.3, 1.9),
                             (2, 1.5)]],
    'л': [[(0, 6), (1, 5.5), (1.4, 2), (4, 2), (4, 6)]],
    '1': [[(1, 1.5), (2.5, 0), (2.5, 6)]],
    '2': [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (0, 6), (4, 6)]],
    '3': [[(0, 0), (4, 0), (2, 2.5), (3, 2.5), (4, 3.5), (4, 5), (3, 6), (1, 6), (0, 5)]],
    '+': [[(0, 3), (4, 3)], [(2, 1), (2, 5)]],
    '-': [[(0, 3), (4, 3)]],
    '~': [[(0, 3.5), (1, 2.5), (2, 3), (3, 3.5), (4, 2.5)]],
}
GLYPHS['В'] = GLYPHS['B']
GLYPHS['С'] = GLYPHS['C']
GLYPHS['T'] = GLYPHS['Т']


def text(c, x, y, s, colour, scale=2):
    """Writes s with its top left corner at x, y; returns the width written."""
    for k, ch in enumerate(s):
        ox = x + k * 6 * scale
        for stroke in GLYPHS.get(ch, []):
            for (x0, y0), (x1, y1) in zip(stroke, stroke[1:]):
                c.line(ox + x0 * scale, y + y0 * scale, ox + x1 * scale, y + y1 * scale, 2, colour)
    return len(s) * 6 * scale - 2 * scale


def centred_text(c, cx, y, s, colour, scale=2):
    text(c, cx - (len(s) * 6 * scale - 2 * scale) / 2, y, s, colour, scale)


def hline(c, x0, x1, y, colour, width=3):
    c.rect(int(min(x0, x1)), int(y - width // 2), int(max(x0, x1)), int(y - width // 2 + width), colour)


def vline(c, x, y0, y1, colour, width=3):
    c.rect(int(x - width // 2), int(min(y0, y1)), int(x - width // 2 + width), int(max(y0, y1)) + 1, colour)


def junction(c, x, y):
    c.circle(x, y, 4, DARK)


def frame(c, x0, y0, x1, y1, colour):
    hline(c, x0, x1, y0, colour, 2)
    hline(c, x0, x1, y1, colour, 2)
    vline(c, x0, y0, y1, colour, 2)
    vline(c, x1, y0, y1, colour, 2)


def earth(c, x, y_from):
    """A lead from y_from down to the earth symbol."""
    vline(c, x, y_from, EARTH_Y, DARK)
    for k, half in enumerate((14, 9, 4)):
        hline(c, x - half, x + half, EARTH_Y + 1 + 5 * k, DARK)


class Side:
    """Mirrors x for substation 2, so both ends are drawn by one set of rules."""

    def __init__(self, right):
        self.right = right

    def x(self, x):
        return W - x if self.right else x


def rectifier(c, side, cx):
    """A rectifier unit between its terminals at DEVICE_TOP and DEVICE_BOTTOM."""
    frame(c, cx - 18, DEVICE_TOP, cx + 18, DEVICE_BOTTOM, DARK)
    # The diode points to the terminal of the line's first conductor.
    tip, base = (113, 126) if not side.right else (126, 113)
    c.polygon([(cx - 8, base), (cx + 8, base), (cx, tip)], DARK)
    hline(c, cx - 8, cx + 8, tip, DARK, 2)
    centred_text(c, cx, 135, 'ВУ', DARK, 1.5)


def ac_supply(c, cx, label):
    cy = (DEVICE_TOP + DEVICE_BOTTOM) / 2
    c.circle(cx, cy, 20, DARK)
    c.circle(cx, cy, 17.5, WHITE)
    text(c, cx - 10, cy - 7, '~', DARK, 5)
    vline(c, cx, DEVICE_TOP - 5, cy - 20, DARK)
    vline(c, cx, cy + 20, DEVICE_BOTTOM + 5, DARK)
    if label:
        text(c, cx - 46, cy + 14, label, DARK)


def route_top(c, side, xs, ys):
    """From the top terminals at xs up to the conductors at ys (joined by a rail when several)."""
    top = min(ys)
    for x in xs:
        vline(c, side.x(x), DEVICE_TOP, top, DARK)
    hline(c, side.x(min(xs)), side.x(TOP_RAIL_X), top, DARK)
    for x in xs[1:]:
        junction(c, side.x(x), top)
    if len(ys) > 1:
        vline(c, side.x(TOP_RAIL_X), top, max(ys), DARK)
    for y in ys:
        hline(c, side.x(TOP_RAIL_X), side.x(LINE_START), y, DARK)
        if len(ys) > 1:
            junction(c, side.x(TOP_RAIL_X), y)


def route_bottom(c, side, xs, ys, earthed):
    """From the bottom terminals at xs to the conductors at ys and, when earthed, to the earth."""
    if not ys:
        for x in xs:
            vline(c, side.x(x), DEVICE_BOTTOM, BOTTOM_RAIL_Y, DARK)
        hline(c, side.x(min(xs)), side.x(max(xs)), BOTTOM_RAIL_Y, DARK)
        earth(c, side.x(xs[0]), BOTTOM_RAIL_Y)
        return
    for x in xs:
        vline(c, side.x(x), DEVICE_BOTTOM, BOTTOM_RAIL_Y, DARK)
    hline(c, side.x(min(xs)), side.x(BOTTOM_RAIL_X), BOTTOM_RAIL_Y, DARK)
    for x in xs[1:]:
        junction(c, side.x(x), BOTTOM_RAIL_Y)
    vline(c, side.x(BOTTOM_RAIL_X), min(ys), BOTTOM_RAIL_Y, DARK)
    for y in ys:
        hline(c, side.x(BOTTOM_RAIL_X), side.x(LINE_START), y, DARK)
        junction(c, side.x(BOTTOM_RAIL_X), y)
    if earthed:
        junction(c, side.x(BOTTOM_RAIL_X), BOTTOM_RAIL_Y)
        earth(c, side.x(BOTTOM_RAIL_X), BOTTOM_RAIL_Y)


def supply_end(c, side, device, top, bottom, earthed, label=None):
    """Rectifier units ('1ВУ', '2ВУ') or an AC supply ('~') feeding the conductors at this end."""
    if device == '~':
        xs = [DEVICE_X]
        ac_supply(c, side.x(DEVICE_X), label)
    else:
        xs = [DEVICE_X] if device == '1ВУ' else [40, 88]
        for x in xs:
            rectifier(c, side, side.x(x))
        # The unit at substation 2 is in series with the one at substation 1,
        # so its + faces the conductors of the other terminal.
        top_mark, bottom_mark = ('-', '+') if side.right else ('+', '-')
        for x in xs:
            mark_x = side.x(x) - 14 if side.right else side.x(x) + 6
            text(c, mark_x, DEVICE_TOP - 16, top_mark, DARK)
            text(c, mark_x, DEVICE_BOTTOM + 4, bottom_mark, DARK)
    route_top(c, side, xs, top)
    route_bottom(c, side, xs, bottom, earthed)


def three_phase_supply(c, side, ys):
    """A three-phase AC supply fanned out to the three phases."""
    cx, cy = side.x(DEVICE_X), (DEVICE_TOP + DEVICE_BOTTOM) / 2
    c.circle(cx, cy, 22, DARK)
    c.circle(cx, cy, 19.5, WHITE)
    text(c, cx - 10, cy - 6, '3~', DARK)
    for k, y in enumerate(ys):
        start_y = cy + (k - 1) * 12
        c.line(cx + (-21 if side.right else 21), start_y, side.x(TOP_RAIL_X), y, 3, DARK)
        hline(c, side.x(TOP_RAIL_X), side.x(LINE_START), y, DARK)


def far_end(c, joined, earthed, x=480):
    """Conductors joined (a short circuit) and/or earthed at substation 2."""
    for y in joined:
        hline(c, LINE_END, x, y, DARK)
    if len(joined) > 1:
        vline(c, x, min(joined), max(joined), DARK, 4)
        for y in joined:
            junction(c, x, y)
    if earthed:
        junction(c, x, max(joined))
        earth(c, x, max(joined))


def near_end_jumper(c, joined, x=BOTTOM_RAIL_X):
    for y in joined:
        hline(c, x, LINE_START, y, DARK)
        junction(c, x, y)
    vline(c, x, min(joined), max(joined), DARK, 4)


def base(conductors, used):
    """The two substations and the line's conductors, the unused ones grey."""
    c = Canvas(W, H, WHITE)
    frame(c, 10, 20, 190, 268, FRAME)
    frame(c, 410, 20, 590, 268, FRAME)
    text(c, 20, 28, '1ПС', FRAME)
    text(c, 542, 28, '2ПС', FRAME)
    for name, y in conductors.items():
        colour = PHASE_COLOURS.get(name, WIRE_COLOUR) if name in used else UNUSED
        hline(c, LINE_START, LINE_END, y, colour, 4)
        centred_text(c, 300, y - 20, name, colour)
    return c


def phase_ys(names):
    return [PHASES[n] for n in names]


def wire_ys(names):
    return [WIRES[n] for n in names]


def dc_phases(units, plus, minus, earthed, both_ends):
    """Direct current through phases: units at substation 1 (and 2), + to plus, - to minus."""
    c = base(PHASES, plus + minus)
    supply_end(c, Side(False), units, phase_ys(plus), phase_ys(minus), earthed)
    if both_ends:
        supply_end(c, Side(True), units, phase_ys(plus), phase_ys(minus), earthed)
    else:
        far_end(c, phase_ys(plus + minus), earthed)
    return c


def ac_phases(top, bottom, earthed, label, far_joined, far_earthed):
    """Alternating current: one supply at substation 1 between top and bottom (or earth)."""
    c = base(PHASES, top + bottom)
    supply_end(c, Side(False), '~', phase_ys(top), phase_ys(bottom), earthed, label)
    far_end(c, phase_ys(far_joined), far_earthed)
    return c


def three_phase_short():
    c = base(PHASES, 'ABC')
    three_phase_supply(c, Side(False), phase_ys('ABC'))
    far_end(c, phase_ys('ABC'), False)
    return c


def snake(label):
    """The three phases in series: A and B joined at substation 2, B and C at substation 1, C earthed."""
    c = base(PHASES, 'ABC')
    supply_end(c, Side(False), '~', phase_ys('A'), [], True, label)
    near_end_jumper(c, phase_ys('BC'))
    far_end(c, phase_ys('AB'), False)
    far_end(c, phase_ys('C'), True, x=520)
    return c


def counter_connection():
    """Supplies at both ends of the phases, switched against each other."""
    c = base(PHASES, 'ABC')
    three_phase_supply(c, Side(False), phase_ys('ABC'))
    three_phase_supply(c, Side(True), phase_ys('ABC'))
    return c


def protection_wires(device, plus, minus, earthed, label=None):
    c = base(WIRES, plus + minus)
    supply_end(c, Side(False), device, wire_ys(plus), wire_ys(minus), earthed, label)
    far_end(c, wire_ys(plus + minus), earthed)
    return c


SCHEMES = {
    'cF_F10': lambda: dc_phases('1ВУ', ['A'], ['B'], False, False),
    'cF_F20': lambda: dc_phases('2ВУ', ['A'], ['B'], False, False),
    'cF_F11': lambda: dc_phases('1ВУ', ['A'], ['B'], False, True),
    'cF_F22': lambda: dc_phases('2ВУ', ['A'], ['B'], False, True),
    'cF_FZ10': lambda: dc_phases('1ВУ', ['A'], ['B'], True, False),
    'cF_FZ11': lambda: dc_phases('1ВУ', ['A'], ['B'], True, True),
    'cF_2F10': lambda: dc_phases('1ВУ', ['A'], ['B', 'C'], False, False),
    'cF_2F20': lambda: dc_phases('2ВУ', ['A'], ['B', 'C'], False, False),
    'cF_2F11': lambda: dc_phases('1ВУ', ['A'], ['B', 'C'], False, True),
    'cF_2F22': lambda: dc_phases('2ВУ', ['A'], ['B', 'C'], False, True),
    'cF_2FZ10': lambda: dc_phases('1ВУ', ['A'], ['B', 'C'], True, False),
    'cF_2FZ11': lambda: dc_phases('1ВУ', ['A'], ['B', 'C'], True, True),
    'cF_Z10': lambda: dc_phases('1ВУ', ['A'], [], True, False),
    'c3FKz': three_phase_short,
    'c2FKz': lambda: ac_phases(['A'], ['B'], False, None, ['A', 'B'], False),
    'cF_ZY': lambda: ac_phases(['A'], [], True, 'Uф', ['A'], True),
    'cF_ZD': lambda: ac_phases(['A'], [], True, 'Uл', ['A'], True),
    'c3F_ZY': lambda: ac_phases(['A', 'B', 'C'], [], True, 'Uф', ['A', 'B', 'C'], True),
    'c3F_ZD': lambda: ac_phases(['A', 'B', 'C'], [], True, 'Uл', ['A', 'B', 'C'], True),
    'cZmY': lambda: snake('Uф'),
    'cZmD': lambda: snake('Uл'),
    'cVstr': counter_connection,
    'cTTD': lambda: protection_wires('1ВУ', ['T1'], ['T2'], False),
    'cTZD': lambda: protection_wires('1ВУ', ['T1'], [], True),
    'c2TZD': lambda: protection_wires('1ВУ', ['T1', 'T2'], [], True),
    'cTTW': lambda: protection_wires('~', ['T1'], ['T2'], False),
    'cTZW': lambda: protection_wires('~', ['T1'], [], True, 'Uл'),
    'c2TZW': lambda: protection_wires('~', ['T1', 'T2'], [], True, 'Uл'),
    'cTZW_UF': lambda: protection_wires('~', ['T1'], [], True, 'Uф'),
    'c2TZW_UF': lambda: protection_wires('~', ['T1', 'T2'], [], True, 'Uф'),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else OUT
    os.makedirs(out, exist_ok=True)
    for key, draw in SCHEMES.items():
        with open(os.path.join(out, key + '.png'), 'wb') as f:
            f.write(draw().png())


if __name__ == '__main__':
    main()
