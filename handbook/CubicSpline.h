#pragma once

#include <vector>

// One interval of a cubic spline: S(x) = ((a*x + b)*x + c)*x + d in the
// absolute abscissa, and the smaller and larger of its two end ordinates.
struct SplineSegment
{
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
    double low = 0.0;
    double high = 0.0;
};

// Natural cubic spline through a table of points y(x). Empty, built on
// points (knots kept) or built on a uniform grid (start and step kept).
class CubicSpline
{
public:
    CubicSpline() = default;
    CubicSpline(const double *x, const double *y, int n);
    CubicSpline(double start, double step, const double *y, int n);

    // 0 on success; -1 for fewer than two points or two equal abscissae,
    // leaving the spline empty. The points need not be sorted.
    int build(const double *x, const double *y, int n);
    int buildUniform(double start, double step, const double *y, int n);
    void clear();

    // Value at x; ok tells whether x lies inside the range. An empty spline
    // gives 0 and leaves ok untouched.
    double value(double x, bool *ok) const;

    double firstX() const;
    double lastX() const;
    // Estimates of the largest and smallest value over [lo, hi].
    double maxOn(double lo, double hi) const;
    double minOn(double lo, double hi) const;

    int count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

private:
    double knot(int k) const;
    int intervalOf(double x) const;
    double segmentValue(int k, double x) const;
    double extremeOn(double lo, double hi, bool largest) const;

    std::vector<SplineSegment> m_segments;
    int m_count = 0;
    std::vector<double> m_knots;
    double m_gridStart = 0.0;
    double m_gridStep = 0.0;
};
