/*
 * Builds a natural cubic spline from sample points and evaluates it. build() copies and sorts the
 * points, solves a tridiagonal system for the second derivatives and stores each interval as a
 * cubic in absolute x, together with its end-ordinate range. buildUniform() builds on generated
 * abscissae and then keeps only the start and step, so knot() and intervalOf() compute positions
 * instead of searching. value() evaluates the segment that holds x, and maxOn/minOn estimate
 * extremes from the stored end ordinates. Each build starts with clear().
 */
#include "handbook/CubicSpline.h"

#include <algorithm>
#include <utility>

CubicSpline::CubicSpline(const double *x, const double *y, int n)
{
    build(x, y, n);
}

CubicSpline::CubicSpline(double start, double step, const double *y, int n)
{
    buildUniform(start, step, y, n);
}

void CubicSpline::clear()
{
    m_segments.clear();
    m_knots.clear();
    m_count = 0;
    m_gridStart = 0.0;
    m_gridStep = 0.0;
}

int CubicSpline::build(const double *x, const double *y, int n)
{
    // Clearing first means that any failure below leaves the spline empty.
    clear();
    if (n < 2)
        return -1;
    // This check compares every pair of points. Equal abscissae would give an interval of zero
    // width, which is divided by below.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (x[i] == x[j])
                return -1;

    std::vector<double> xs(x, x + n);
    std::vector<double> ys(y, y + n);
    // Bubble passes keep the points' pairing and are plenty for ten points.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int k = 1; k < n; ++k) {
            if (xs[k - 1] > xs[k]) {
                std::swap(xs[k - 1], xs[k]);
                std::swap(ys[k - 1], ys[k]);
                swapped = true;
            }
        }
    }

    // h[k] is the width of the interval from knot k-1 to knot k; h[0] is not used.
    std::vector<double> h(n, 0.0);
    for (int k = 1; k < n; ++k)
        h[k] = xs[k] - xs[k - 1];

    // Second derivatives, natural ends; tridiagonal system of the inner points.
    std::vector<double> m(n, 0.0);
    // With two points both second derivatives stay zero, so the segment is a straight line.
    if (n >= 3) {
        std::vector<double> diag(n, 0.0);
        std::vector<double> rhs(n, 0.0);
        // Row k reads h[k]·m[k-1] + 2(h[k]+h[k+1])·m[k] + h[k+1]·m[k+1] = rhs[k], with m zero at
        // both ends.
        for (int k = 1; k <= n - 2; ++k) {
            diag[k] = 2.0 * (h[k] + h[k + 1]);
            rhs[k] = 6.0 * ((ys[k + 1] - ys[k]) / h[k + 1] - (ys[k] - ys[k - 1]) / h[k]);
        }
        // Forward elimination. The off-diagonal entries are the widths h, so only the diagonal and
        // the right side change.
        for (int k = 2; k <= n - 2; ++k) {
            const double factor = h[k] / diag[k - 1];
            diag[k] -= factor * h[k];
            rhs[k] -= factor * rhs[k - 1];
        }
        // Back substitution starts from the last inner point.
        m[n - 2] = rhs[n - 2] / diag[n - 2];
        for (int k = n - 3; k >= 1; --k)
            m[k] = (rhs[k] - h[k + 1] * m[k + 1]) / diag[k];
    }

    m_segments.resize(n - 1);
    for (int k = 0; k < n - 1; ++k) {
        const double x1 = xs[k + 1];
        const double y0 = ys[k];
        const double y1 = ys[k + 1];
        const double m0 = m[k];
        const double m1 = m[k + 1];
        const double w = x1 - xs[k];
        SplineSegment &s = m_segments[k];
        // The local cubic is expanded about x1 so that S takes absolute x. Example: for the points
        // (0,0) and (1,1), m is zero, so a=0, slope=1, b=0, c=1, d=0 and S(x)=x.
        s.a = (m1 - m0) / (6.0 * w);
        // slope is the derivative S'(x1) at the right end, needed for the expansion about x1.
        const double slope = (y1 - y0) / w + 0.5 * m1 * w - w * w * s.a;
        s.b = 0.5 * m1 - 3.0 * s.a * x1;
        s.c = slope - m1 * x1 + 3.0 * s.a * x1 * x1;
        s.d = y1 - slope * x1 + 0.5 * m1 * x1 * x1 - s.a * x1 * x1 * x1;
        // The extreme estimates use only these end ordinates, not turning points inside the
        // interval.
        s.low = std::min(y0, y1);
        s.high = std::max(y0, y1);
    }
    // The knots are kept sorted, which the scan in intervalOf relies on.
    m_knots = std::move(xs);
    m_count = n;
    return 0;
}

int CubicSpline::buildUniform(double start, double step, const double *y, int n)
{
    clear();
    // A negative n gives an empty grid, and build then rejects it as having fewer than two points.
    std::vector<double> xs(std::max(n, 0));
    double x = start;
    for (double &xi : xs) {
        xi = x;
        x += step;
    }
    if (build(xs.data(), y, n) != 0)
        return -1;
    // With no knots stored, knot() and intervalOf() switch to grid arithmetic.
    m_knots.clear();
    m_gridStart = start;
    m_gridStep = step;
    return 0;
}

double CubicSpline::knot(int k) const
{
    return m_knots.empty() ? m_gridStart + k * m_gridStep : m_knots[k];
}

double CubicSpline::firstX() const
{
    return m_count == 0 ? 0.0 : knot(0);
}

double CubicSpline::lastX() const
{
    return m_count == 0 ? 0.0 : knot(m_count - 1);
}

int CubicSpline::intervalOf(double x) const
{
    if (m_knots.empty()) {
        // Truncates toward zero, then clamps, so x beyond either end uses the first or the last
        // interval. Example: start 0, step 2, x 5 gives k 2.
        const int k = static_cast<int>((x - m_gridStart) / m_gridStep);
        return std::clamp(k, 0, m_count - 2);
    }
    // Scans the sorted knots in order. A point on a shared knot takes the lower interval, and
    // anything not found falls to the last interval.
    for (int k = 0; k <= m_count - 3; ++k)
        if (m_knots[k] <= x && x <= m_knots[k + 1])
            return k;
    return m_count - 2;
}

double CubicSpline::segmentValue(int k, double x) const
{
    const SplineSegment &s = m_segments[k];
    // Evaluates the cubic in Horner form.
    return ((s.a * x + s.b) * x + s.c) * x + s.d;
}

double CubicSpline::value(double x, bool *ok) const
{
    if (m_count == 0)
        return 0.0;
    // Outside the knot range the result is 0 and ok is false; nothing is extrapolated.
    const bool inside = x >= firstX() && x <= lastX();
    if (ok)
        *ok = inside;
    return inside ? segmentValue(intervalOf(x), x) : 0.0;
}

double CubicSpline::maxOn(double lo, double hi) const
{
    return extremeOn(lo, hi, true);
}

double CubicSpline::minOn(double lo, double hi) const
{
    return extremeOn(lo, hi, false);
}

// The segments' end ordinates bound the estimate; a partly covered interval
// is estimated by its chord where the far end cannot hold the extreme.
double CubicSpline::extremeOn(double lo, double hi, bool largest) const
{
    // A range that misses the knots entirely gives 0; otherwise it is clipped to the knots.
    if (m_count == 0 || hi < firstX() || lo > lastX())
        return 0.0;
    lo = std::max(lo, firstX());
    hi = std::min(hi, lastX());

    const auto bound = [&](int k) { return largest ? m_segments[k].high : m_segments[k].low; };
    const auto better = [&](double p, double q) { return largest ? std::max(p, q) : std::min(p, q); };
    const auto chordAt = [&](int k, double x) {
        const double x0 = knot(k);
        const double x1 = knot(k + 1);
        const double y0 = segmentValue(k, x0);
        const double y1 = segmentValue(k, x1);
        return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    };
    // Whether the cut-off end of interval k holds the extreme by its ordinates.
    const auto endHolds = [&](int k, bool leftEnd) {
        const double y0 = segmentValue(k, knot(k));
        const double y1 = segmentValue(k, knot(k + 1));
        const double nearY = leftEnd ? y0 : y1;
        const double farY = leftEnd ? y1 : y0;
        return largest ? nearY > farY : nearY < farY;
    };

    // first and last are the intervals that hold the clipped ends. Every whole interval between
    // them contributes its stored bound.
    const int first = intervalOf(lo);
    const int last = intervalOf(hi);
    double lower = bound(first);
    // When lo cuts into the interval and the cut-off left end has the winning ordinate, the chord
    // value at lo takes the place of the stored bound. The right end is handled the same way
    // below.
    if (lo > knot(first) && endHolds(first, true))
        lower = chordAt(first, lo);
    double upper = bound(last);
    if (hi < knot(last + 1) && endHolds(last, false))
        upper = chordAt(last, hi);

    // When first equals last, only the two end estimates compete.
    double result = better(lower, upper);
    for (int k = first + 1; k < last; ++k)
        result = better(result, bound(k));
    return result;
}
