/*
 * Checks CubicSpline against ReferenceSpline, a natural cubic spline solved on its own by Gaussian
 * elimination. The two are compared at the knots and at 98 evenly spaced points, and values just
 * outside the knot range must come back as 0 with the flag cleared. Further tests pin a
 * hand-computed value and builds that must be refused and leave the spline empty. They also cover
 * the uniform-grid constructor, deep copies and assignment, and minOn and maxOn over intervals
 * clipped to the knots.
 */
#include "handbook/CubicSpline.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

// Lets std::vector<double> serve as a QTest data column.
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// Natural cubic spline in its textbook form: second derivatives from the full
// linear system by Gaussian elimination, evaluated piecewise about each knot.
class ReferenceSpline
{
public:
    // Points are sorted by x through an index permutation so each y stays with its x; unsorted
    // input such as {2, 0, 1} is accepted.
    ReferenceSpline(std::vector<double> x, std::vector<double> y)
    {
        std::vector<int> order(x.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return x[a] < x[b]; });
        for (int i : order) {
            m_x.push_back(x[i]);
            m_y.push_back(y[i]);
        }
        const int n = int(m_x.size());
        // Augmented n by n+1 matrix; rows 0 and n-1 set the end second derivatives to 0 with a
        // right side of 0, which makes the spline natural.
        std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
        a[0][0] = 1.0;
        a[n - 1][n - 1] = 1.0;
        // Each interior row is hl·M[k-1] + 2(hl+hr)·M[k] + hr·M[k+1] = 6·(right slope − left
        // slope); with two points there are none, both M stay 0 and the spline is a straight line.
        for (int k = 1; k < n - 1; ++k) {
            const double hl = m_x[k] - m_x[k - 1];
            const double hr = m_x[k + 1] - m_x[k];
            a[k][k - 1] = hl;
            a[k][k] = 2.0 * (hl + hr);
            a[k][k + 1] = hr;
            a[k][n] = 6.0 * ((m_y[k + 1] - m_y[k]) / hr - (m_y[k] - m_y[k - 1]) / hl);
        }
        // Gauss-Jordan with partial pivoting: the largest entry of column c is swapped up, then
        // column c is cleared from every other row, leaving a diagonal system.
        for (int c = 0; c < n; ++c) {
            int pivot = c;
            for (int r = c + 1; r < n; ++r)
                if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                    pivot = r;
            std::swap(a[c], a[pivot]);
            for (int r = 0; r < n; ++r) {
                if (r == c)
                    continue;
                const double f = a[r][c] / a[c][c];
                for (int k = c; k <= n; ++k)
                    a[r][k] -= f * a[c][k];
            }
        }
        // With the matrix diagonal, each second derivative is its right side over its pivot.
        for (int k = 0; k < n; ++k)
            m_m.push_back(a[k][n] / a[k][k]);
    }

    double operator()(double t) const
    {
        // Advances while t lies past the segment's right knot, stopping at the last segment, so t
        // at or past the end uses it and t exactly at a knot uses the segment to its left.
        int k = 0;
        while (k < int(m_x.size()) - 2 && t > m_x[k + 1])
            ++k;
        const double h = m_x[k + 1] - m_x[k];
        const double l = m_x[k + 1] - t;
        const double r = t - m_x[k];
        // l and r are the distances to the right and left knots, so at t = x[k] the value is y[k]
        // and at t = x[k+1] it is y[k+1].
        return m_m[k] * l * l * l / (6 * h) + m_m[k + 1] * r * r * r / (6 * h)
               + (m_y[k] / h - m_m[k] * h / 6) * l + (m_y[k + 1] / h - m_m[k + 1] * h / 6) * r;
    }

    double first() const { return m_x.front(); }
    double last() const { return m_x.back(); }

private:
    std::vector<double> m_x, m_y, m_m;
};

} // namespace

class TestCubicSpline : public QObject
{
    Q_OBJECT

private slots:
    void matchesNaturalSpline_data();
    void matchesNaturalSpline();
    void knownValues();
    void refusedBuilds_data();
    void refusedBuilds();
    void uniformGridEqualsPoints();
    void copiesAreDeep();
    void extremesOverInterval();
};

void TestCubicSpline::matchesNaturalSpline_data()
{
    QTest::addColumn<std::vector<double>>("x");
    QTest::addColumn<std::vector<double>>("y");
    // Two points given in descending x.
    QTest::newRow("two points") << std::vector<double>{3, 1} << std::vector<double>{7, -1};
    QTest::newRow("three unsorted") << std::vector<double>{2, 0, 1} << std::vector<double>{0, 0, 1};
    QTest::newRow("uneven spacing")
        << std::vector<double>{0.5, -2, 7, 3, 3.25} << std::vector<double>{1, 4, -3, 2.5, 2};
    QTest::newRow("steel curve, stretched grid")
        << std::vector<double>{20, 48.9, 77.8, 106.7, 135.6, 164.4, 193.3, 222.2, 251.1, 280}
        << std::vector<double>{1.05, 1.6, 1.95, 1.88, 1.75, 1.67, 1.6, 1.53, 1.46, 1.4};
}

void TestCubicSpline::matchesNaturalSpline()
{
    QFETCH(std::vector<double>, x);
    QFETCH(std::vector<double>, y);
    const CubicSpline spline(x.data(), y.data(), int(x.size()));
    const ReferenceSpline reference(x, y);
    QCOMPARE(spline.count(), int(x.size()));
    QCOMPARE(spline.firstX(), reference.first());
    QCOMPARE(spline.lastX(), reference.last());

    for (std::size_t i = 0; i < x.size(); ++i) {
        bool ok = false;
        QVERIFY(std::fabs(spline.value(x[i], &ok) - y[i]) < 1e-9);
        QVERIFY(ok);
    }
    const double span = reference.last() - reference.first();
    // Steps 0 to 97 give 98 points, both ends included; the tolerance grows with the size of the
    // value.
    for (int step = 0; step <= 97; ++step) {
        const double t = reference.first() + span * step / 97.0;
        bool ok = false;
        const double v = spline.value(t, &ok);
        QVERIFY2(ok && std::fabs(v - reference(t)) < 1e-9 * (1 + std::fabs(v)),
                 qPrintable(QString("at %1: %2 instead of %3").arg(t).arg(v).arg(reference(t))));
    }
    // A millionth of the span past either end must already count as outside.
    for (double outside : {reference.first() - 1e-6 * span, reference.last() + 1e-6 * span}) {
        bool ok = true;
        QCOMPARE(spline.value(outside, &ok), 0.0);
        QVERIFY(!ok);
    }
}

void TestCubicSpline::knownValues()
{
    // Worked value: the interior row reads M0 + 4·M1 + M2 = 6·((0−1) − (1−0)) = −12 with M0 = M2 =
    // 0, so M1 = −3. At t = 0.5, h = 1 and l = r = 0.5, so the value is −3·0.125/6 + (1 + 0.5)·0.5
    // = −0.0625 + 0.75 = 0.6875. The same holds at 1.5 by symmetry.
    const double x[] = {0, 1, 2};
    const double y[] = {0, 1, 0};
    const CubicSpline spline(x, y, 3);
    bool ok = false;
    QVERIFY(std::fabs(spline.value(0.5, &ok) - 0.6875) < 1e-12);
    QVERIFY(std::fabs(spline.value(1.5, &ok) - 0.6875) < 1e-12);
    QVERIFY(ok);
}

void TestCubicSpline::refusedBuilds_data()
{
    QTest::addColumn<std::vector<double>>("x");
    QTest::addColumn<std::vector<double>>("y");
    QTest::newRow("no point") << std::vector<double>{} << std::vector<double>{};
    QTest::newRow("one point") << std::vector<double>{1} << std::vector<double>{2};
    QTest::newRow("equal abscissae")
        << std::vector<double>{0, 1, 2, 1} << std::vector<double>{0, 1, 2, 3};
}

void TestCubicSpline::refusedBuilds()
{
    QFETCH(std::vector<double>, x);
    QFETCH(std::vector<double>, y);
    const double good[] = {0, 1};
    // Starts from a valid spline so the test shows that a refused build empties it rather than
    // keeping the old points.
    CubicSpline spline(good, good, 2);
    QCOMPARE(spline.build(x.data(), y.data(), int(x.size())), -1);
    QVERIFY(spline.isEmpty());
    QCOMPARE(spline.firstX(), 0.0);
    QCOMPARE(spline.lastX(), 0.0);
    bool ok = true;
    QCOMPARE(spline.value(0.5, &ok), 0.0);
    QVERIFY(ok); // an empty spline leaves the flag alone
    QCOMPARE(CubicSpline(x.data(), y.data(), int(x.size())).count(), 0);
}

void TestCubicSpline::uniformGridEqualsPoints()
{
    const double y[] = {2, -1, 4, 4.5, 0};
    const double x[] = {10, 12.5, 15, 17.5, 20};
    const CubicSpline onPoints(x, y, 5);
    // Grid start 10 and step 2.5 for 5 values give the same abscissae as x.
    const CubicSpline onGrid(10, 2.5, y, 5);
    QCOMPARE(onGrid.firstX(), 10.0);
    QCOMPARE(onGrid.lastX(), 20.0);
    // 0.625 is exact in binary, so t reaches 20 exactly and the upper end is compared too.
    for (double t = 10; t <= 20; t += 0.625) {
        bool okPoints = false, okGrid = false;
        QVERIFY(std::fabs(onPoints.value(t, &okPoints) - onGrid.value(t, &okGrid)) < 1e-12);
        QVERIFY(okPoints && okGrid);
    }
    bool ok = false;
    QVERIFY(std::fabs(onGrid.value(20, &ok) - 0.0) < 1e-12);
    QVERIFY(ok);

    CubicSpline flat;
    // A step of 0 is refused like equal abscissae and leaves the spline empty.
    QCOMPARE(flat.buildUniform(1, 0, y, 5), -1);
    QCOMPARE(flat.count(), 0);
    QCOMPARE(flat.firstX(), 0.0);
}

void TestCubicSpline::copiesAreDeep()
{
    const double x[] = {0, 1, 2};
    const double y[] = {0, 1, 0};
    const double other[] = {5, 5, 5};
    CubicSpline original(x, y, 3);
    CubicSpline copy(original);
    CubicSpline assigned;
    assigned = original;
    // Rebuilding the original with constant y must not reach the copy or the assigned spline; both
    // still give 0.6875.
    original.build(x, other, 3);
    bool ok = false;
    QVERIFY(std::fabs(copy.value(0.5, &ok) - 0.6875) < 1e-12);
    QVERIFY(std::fabs(assigned.value(1.5, &ok) - 0.6875) < 1e-12);
    assigned = CubicSpline();
    QVERIFY(assigned.isEmpty());
}

void TestCubicSpline::extremesOverInterval()
{
    const double x[] = {0, 1, 2, 3};
    const double y[] = {0, 1, 0, -2};
    const CubicSpline spline(x, y, 4);
    // Extremes are exact knot values here: y = 1 at x = 1 and y = −2 at x = 3.
    QCOMPARE(spline.maxOn(0, 3), 1.0);
    QCOMPARE(spline.minOn(0, 3), -2.0);
    // Intervals are clipped to the knot range; one wholly outside it gives 0.
    QCOMPARE(spline.maxOn(-5, 2), spline.maxOn(0, 2));
    QCOMPARE(spline.maxOn(4, 6), 0.0);
    QCOMPARE(spline.minOn(-3, -1), 0.0);
    // An interval cut off at the end that holds the extreme counts by its chord.
    QVERIFY(std::fabs(spline.maxOn(1.5, 2.5) - 0.5) < 1e-12);
    // Worked: the chord from (1,1) to (2,0) gives 0.5 at 1.5, the knot at 2 gives 0, and the chord
    // from (2,0) to (3,−2) gives −1 at 2.5, so the max is 0.5 and the min is −1.
    QVERIFY(std::fabs(spline.minOn(1.5, 2.5) - (-1.0)) < 1e-12);
    QVERIFY(std::fabs(spline.minOn(2.5, 3) - (-2.0)) < 1e-12);
}

QTEST_GUILESS_MAIN(TestCubicSpline)
#include "tst_cubicspline.moc"
