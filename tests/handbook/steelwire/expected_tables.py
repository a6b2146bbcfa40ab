#!/usr/bin/env python3
"""Expected steel-wire tables, computed apart from the program's code.

Writes expected_tables.tsv beside this script: one line per table point,
    routine  S  r20  x200  current  resistance  reactance
for the routines calcSteelWireRX ("spline"), makeIrxTable ("grid") and
makeIrxTableAlt ("grid-alt") at cross-sections that reach every branch, above
all the blends of two reference cross-sections, where the two weights must not
be exchanged.

The reference curves and the formulas are those of the steel-wire derivation:
stretched current grids, natural cubic splines through the reference curves,
straight-line look-ups on the 20-A grid. Two choices of the program are
followed where the derivation leaves the value open: a current outside a
spline's knots takes the spline's value at its nearest end, and a look-up
beyond 200 A in a column that ends at 200 A takes the column's last value.

Run it again (python3 expected_tables.py) after changing the cases below.
"""

import os

# ---- Ten-point reference curves at 20 ... 200 A (spline route) ----
CURVE_X = {
    35: [1.05, 1.6, 1.95, 1.88, 1.75, 1.67, 1.6, 1.53, 1.46, 1.4],
    50: [0.66, 0.77, 0.89, 1.03, 1.21, 1.3, 1.19, 1.12, 1.07, 1.04],
    70: [0.47, 0.51, 0.57, 0.67, 0.8, 0.91, 0.98, 0.92, 0.87, 0.85],
}
CURVE_R = {
    35: [4.75, 5.5, 6.0, 5.9, 5.7, 5.5, 5.3, 5.15, 5.0, 4.85],
    50: [3.2, 3.35, 3.5, 3.7, 3.9, 4.0, 3.75, 3.6, 3.52, 3.4],
    70: [2.25, 2.35, 2.45, 2.55, 2.7, 2.85, 3.0, 2.95, 2.8, 2.7],
}

# ---- Columns on the grid 0, 20, ..., 360 A (look-up route) ----
GRID = [20.0 * j for j in range(19)]
FIRST = {
    "R35": [4.1, 4.75, 5.5, 6.0, 5.9, 5.7, 5.5, 5.3, 5.15, 5.0, 4.85],
    "R50": [3.1, 3.2, 3.35, 3.5, 3.7, 3.9, 4.0, 3.75, 3.6, 3.52, 3.35],
    "R70": [2.17, 2.25, 2.35, 2.45, 2.55, 2.7, 2.85, 3.0, 2.97, 2.95,
            2.93, 2.88, 2.84, 2.79, 2.75, 2.72, 2.71, 2.7, 2.69],
    "X35": [0.73, 1.05, 1.6, 1.95, 1.88, 1.75, 1.67, 1.6, 1.53, 1.46, 1.4],
    "X50": [0.57, 0.66, 0.77, 0.89, 1.03, 1.21, 1.3, 1.19, 1.12, 1.07, 1.04],
    "X70": [0.43, 0.47, 0.51, 0.57, 0.67, 0.8, 0.91, 0.96, 0.92, 0.85,
            0.78, 0.71, 0.65, 0.6, 0.56, 0.53, 0.5, 0.47, 0.45],
}
SECOND = {
    "R50": [1.45, 1.56, 1.67, 1.77, 1.88, 1.98, 2.08, 2.19, 2.29, 2.39, 2.49],
    "R70": [0.98, 1.08, 1.18, 1.28, 1.38, 1.53, 1.68, 1.83, 1.8, 1.78,
            1.76, 1.71, 1.67, 1.62, 1.58, 1.55, 1.54, 1.53, 1.52],
    "X50": [0.74, 0.81, 0.88, 0.95, 1.03, 1.12, 1.16, 1.01, 1.01, 1.06, 1.15],
    "X70": [0.62, 0.62, 0.62, 0.63, 0.67, 0.71, 0.77, 0.78, 0.81, 0.84,
            0.89, 0.9, 0.91, 0.93, 0.96, 0.99, 1.02, 1.05, 1.08],
}


class NaturalSpline:
    """Natural cubic spline in the usual form about each interval's knots."""

    def __init__(self, xs, ys):
        n = len(xs)
        self.x, self.y = list(xs), list(ys)
        h = [xs[k + 1] - xs[k] for k in range(n - 1)]
        # Tridiagonal system of the inner second derivatives (Thomas algorithm).
        a = [h[k - 1] for k in range(1, n - 1)]
        b = [2 * (h[k - 1] + h[k]) for k in range(1, n - 1)]
        c = [h[k] for k in range(1, n - 1)]
        d = [6 * ((ys[k + 1] - ys[k]) / h[k] - (ys[k] - ys[k - 1]) / h[k - 1]) for k in range(1, n - 1)]
        m = len(b)
        for i in range(1, m):
            w = a[i] / b[i - 1]
            b[i] -= w * c[i - 1]
            d[i] -= w * d[i - 1]
        inner = [0.0] * m
        inner[-1] = d[-1] / b[-1]
        for i in range(m - 2, -1, -1):
            inner[i] = (d[i] - c[i] * inner[i + 1]) / b[i]
        self.m = [0.0] + inner + [0.0]
        self.h = h

    def at(self, t):
        # A current outside the knots takes the value at the nearest end.
        t = min(max(t, self.x[0]), self.x[-1])
        k = 0
        while k < len(self.h) - 1 and not (self.x[k] <= t <= self.x[k + 1]):
            k += 1
        h, x0, x1 = self.h[k], self.x[k], self.x[k + 1]
        m0, m1, y0, y1 = self.m[k], self.m[k + 1], self.y[k], self.y[k + 1]
        return (m0 * (x1 - t) ** 3 / (6 * h) + m1 * (t - x0) ** 3 / (6 * h)
                + (y0 / h - m0 * h / 6) * (x1 - t) + (y1 / h - m1 * h / 6) * (t - x0))


def stretched(end_ratio):
    """Ten currents from 20 A to 200 * end_ratio A."""
    return [j * ((end_ratio * 200 - 20) / 9) + 20 for j in range(10)]


def spline_route(S, r20, x200):
    I = [20.0 * (i + 1) for i in range(10)]
    if S in (35.0, 50.0, 70.0):
        c = int(S)
        return I, [CURVE_R[c][i] * r20 / CURVE_R[c][0] for i in range(10)], \
            [CURVE_X[c][i] * x200 / CURVE_X[c][9] for i in range(10)]
    if S > 70:
        at = stretched(140 / (S + S))
        xs = [NaturalSpline(I, CURVE_X[70]).at(t) for t in at]
        r = [NaturalSpline(I, CURVE_R[70]).at(t) * r20 / CURVE_R[70][0] for t in at]
        return I, r, [v * x200 / xs[9] for v in xs]
    if S < 35:
        g = stretched(65 / (S * 1.8571428571428572))
        xs = [NaturalSpline(g, CURVE_X[35]).at(t) for t in I]
        r = [NaturalSpline(g, CURVE_R[35]).at(t) * r20 / CURVE_R[35][0] for t in I]
        return I, r, [v * x200 / xs[9] for v in xs]
    # Blend of the two reference cross-sections around S, each on its own grid;
    # the nearer one weighs more.
    if S < 50:
        lo, hi, k, ends, scale = 35, 50, 2.152941176470588 * S, (65, 118), 0.06666666666666667
    else:
        lo, hi, k, ends, scale = 50, 70, 2.15 * S, (118, 140), 0.05
    g_lo, g_hi = stretched(ends[0] / k), stretched(ends[1] / k)
    w_lo, w_hi = hi - S, S - lo
    ax, bx = NaturalSpline(g_lo, CURVE_X[lo]), NaturalSpline(g_hi, CURVE_X[hi])
    xs = [(ax.at(t) * w_lo + bx.at(t) * w_hi) * scale for t in I]
    ar, br = NaturalSpline(g_lo, CURVE_R[lo]), NaturalSpline(g_hi, CURVE_R[hi])
    r = [((r20 / CURVE_R[lo][0]) * ar.at(t) * w_lo + (r20 / CURVE_R[hi][0]) * br.at(t) * w_hi) * scale
         for t in I]
    return I, r, [v * x200 / xs[9] for v in xs]


def look_up(column, x):
    j = next((j for j in range(1, 18) if GRID[j] >= x), 18)
    if j >= len(column):  # beyond 200 A in a column that ends there
        return column[-1]
    return ((x - GRID[j - 1]) * column[j] + (GRID[j] - x) * column[j - 1]) / (GRID[j] - GRID[j - 1])


def grid_route(S, r20, x200, cols, alt):
    if S >= 70:
        kR, kX = r20 / look_up(cols["R70"], 1400 / S), x200 / look_up(cols["X70"], 14000 / S)
        I = GRID[1:19]
        return I, [look_up(cols["R70"], i * 70 / S) * kR for i in I], \
            [look_up(cols["X70"], i * 70 / S) * kX for i in I]
    if S >= 50:
        kR50, kR70 = r20 / look_up(cols["R50"], 1000 / S), r20 / look_up(cols["R70"], 1400 / S)
        kX50, kX70 = x200 / look_up(cols["X50"], 10000 / S), x200 / look_up(cols["X70"], 14000 / S)
        I = GRID[1:11]
        r = [(look_up(cols["R70"], i * 70 / S) * kR70 * (S - 50)
              + look_up(cols["R50"], i * 50 / S) * kR50 * (70 - S)) / 20 for i in I]
        x = [((S - 50) * look_up(cols["X70"], i * 70 / S) * kX70
              + (70 - S) * look_up(cols["X50"], i * 50 / S) * kX50) / 20 for i in I]
        return I, r, x
    if alt:
        line = ((1000 / S - GRID[0]) * cols["R50"][1] + (GRID[1] - 1000 / S) * cols["R50"][0]) / (GRID[1] - GRID[0])
        kR = r20 / line
        h = 10000 / S
        kX = x200 / (cols["X50"][-1] if h >= 360 else look_up(cols["X50"], h))
        I = GRID[1:19]
        return I, [look_up(cols["R50"], i * 50 / S) * kR for i in I], \
            [look_up(cols["X50"], i * 50 / S) * kX for i in I]
    kR35, kR50 = r20 / look_up(cols["R35"], 700 / S), r20 / look_up(cols["R50"], 1000 / S)
    kX35, kX50 = x200 / look_up(cols["X35"], 7000 / S), x200 / look_up(cols["X50"], 10000 / S)
    I = GRID[1:11]
    r = [(look_up(cols["R50"], i * 50 / S) * kR50 * (S - 35)
          + look_up(cols["R35"], i * 35 / S) * kR35 * (50 - S)) / 15 for i in I]
    x = [(look_up(cols["X50"], i * 50 / S) * kX50 * (S - 35)
          + look_up(cols["X35"], i * 35 / S) * kX35 * (50 - S)) / 15 for i in I]
    return I, r, x


# Cross-sections, resistance at 20 A and reactance at 200 A of each case. The
# blends are taken away from their middles, where both weights would be equal.
CASES = {
    "spline": [(38, 4.2, 1.3), (45, 3.1, 1.1), (52, 3.0, 1.2), (58, 2.8, 1.0), (68, 2.3, 0.9),
               (25, 5.5, 1.5), (95, 1.9, 0.7)],
    "grid": [(30, 4.4, 1.4), (40, 3.6, 1.2), (47, 3.2, 1.1), (50, 3.1, 1.0), (55, 2.9, 1.0),
             (66, 2.4, 0.9), (120, 1.3, 0.6)],
    "grid-alt": [(40, 1.6, 0.7), (53, 1.5, 0.8), (64, 1.2, 0.9), (120, 0.8, 1.0)],
}


def main():
    lines = ["routine\tS\tr20\tx200\tcurrent\tresistance\treactance"]
    for routine, cases in CASES.items():
        for S, r20, x200 in cases:
            if routine == "spline":
                I, r, x = spline_route(float(S), r20, x200)
            else:
                I, r, x = grid_route(float(S), r20, x200, SECOND if routine == "grid-alt" else FIRST,
                                     routine == "grid-alt")
            for i, rv, xv in zip(I, r, x):
                lines.append(f"{routine}\t{S}\t{r20}\t{x200}\t{i:g}\t{rv!r}\t{xv!r}")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "expected_tables.tsv")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
