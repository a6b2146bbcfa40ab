/*
 * Checks the steel-wire resistance and reactance tables: calcSteelWireRX, which fills ten points
 * at 20-A steps from the curves of reference cross-sections, the grid builders makeIrxTable and
 * makeIrxTableAlt with their look-up helpers, and the straight-line routines of TrosInterpolation.
 * The reference columns are copied here as arrays, so expected points can be derived separately,
 * either by scaling a column or with onGrid, a piecewise-linear look-up on the same 20-A grid.
 * What calcSteelWireRX prints is captured by pointing the standard-output descriptor at a
 * temporary file. The last test compares all three routines with points read from a tab-separated
 * file.
 */
#include "handbook/SteelWireTables.h"
#include "handbook/TrosInterpolation.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// The 35-mm2 curves at 20 to 200 A. With r20 = kR35[0] = 4.75 and x200 = kX35[9] = 1.4,
// calcSteelWireRX returns them unchanged.
const double kX35[10] = {1.05, 1.6, 1.95, 1.88, 1.75, 1.67, 1.6, 1.53, 1.46, 1.4};
const double kR35[10] = {4.75, 5.5, 6.0, 5.9, 5.7, 5.5, 5.3, 5.15, 5.0, 4.85};
// The 70-mm2 curves at the same ten currents; stretchedGridMeetsReferenceKnots compares against
// them at every other point.
const double kX70[10] = {0.47, 0.51, 0.57, 0.67, 0.8, 0.91, 0.98, 0.92, 0.87, 0.85};
const double kR70[10] = {2.25, 2.35, 2.45, 2.55, 2.7, 2.85, 3.0, 2.95, 2.8, 2.7};
// Index k of these 19-point columns stands for 20k A, from 0 to 360 A, so table point i at 20(i+1)
// A reads index i+1; the R anchor is index 1 (20 A) and the X anchor is index 10 (200 A).
const double kR70Grid[19] = {2.17, 2.25, 2.35, 2.45, 2.55, 2.7, 2.85, 3.0, 2.97, 2.95,
                             2.93, 2.88, 2.84, 2.79, 2.75, 2.72, 2.71, 2.7, 2.69};
const double kX70Grid[19] = {0.43, 0.47, 0.51, 0.57, 0.67, 0.8, 0.91, 0.96, 0.92, 0.85,
                             0.78, 0.71, 0.65, 0.6, 0.56, 0.53, 0.5, 0.47, 0.45};
// The second column set, read by makeIrxTableAlt and by onGrid in gridTableAltStretched.
const double kR70Alt[19] = {0.98, 1.08, 1.18, 1.28, 1.38, 1.53, 1.68, 1.83, 1.8, 1.78,
                            1.76, 1.71, 1.67, 1.62, 1.58, 1.55, 1.54, 1.53, 1.52};
const double kX70Alt[19] = {0.62, 0.62, 0.62, 0.63, 0.67, 0.71, 0.77, 0.78, 0.81, 0.84,
                            0.89, 0.9, 0.91, 0.93, 0.96, 0.99, 1.02, 1.05, 1.08};

// Piecewise-linear value of a column on the 20-A grid.
double onGrid(const double *column, double current)
{
    // j picks the segment from 20(j-1) to 20j A. Example: 30 A gives j = 2 and t = 0.5, halfway
    // between column[1] and column[2]; an exact 40 A gives j = 2 and t = 1, so column[2]. Past 360
    // A, j stays 18 and t > 1 extends the last segment.
    const int j = std::clamp(int(std::ceil(current / 20.0)), 1, 18);
    const double t = (current - 20.0 * (j - 1)) / 20.0;
    return column[j - 1] + t * (column[j] - column[j - 1]);
}

// What the computation writes to standard output while it runs.
template <typename Run>
QByteArray standardOutputOf(Run run)
{
    // Flushing before the switch keeps text buffered earlier out of the capture; the second flush
    // pushes the routine's own buffered text into the file before the descriptor is restored.
    std::fflush(stdout);
    QTemporaryFile capture;
    if (!capture.open())
        return "cannot capture";
    // The original descriptor is saved so it can be put back on STDOUT_FILENO afterwards; dup2
    // makes descriptor 1 share the temporary file.
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(capture.handle(), STDOUT_FILENO);
    run();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    // The writes went through a descriptor sharing the file's offset, so reading starts from
    // position 0. A failed open returns a marker text that no expected output matches.
    capture.seek(0);
    return capture.readAll();
}

bool near(double a, double b)
{
    // Relative tolerance that acts as an absolute one near zero. Example: b = 2 allows |a - b| up
    // to 3e-9.
    return std::fabs(a - b) <= 1e-9 * (1.0 + std::fabs(b));
}

} // namespace

class TestSteelWireTables : public QObject
{
    Q_OBJECT

private slots:
    void referenceSectionIsScaledOnly();
    void derivedTableKeepsItsAnchors_data();
    void derivedTableKeepsItsAnchors();
    void stretchedGridMeetsReferenceKnots_data();
    void stretchedGridMeetsReferenceKnots();
    void currentsOutsideASplineAreReported_data();
    void currentsOutsideASplineAreReported();
    void gridTableOf70mm2();
    void gridTableAltStretched();
    void gridTableAnchors_data();
    void gridTableAnchors();
    void shortColumnsHoldPast200A();
    void gridLookUpAtGridPoint();
    void straightLines_data();
    void straightLines();
    void straightLineWithEqualAbscissae();
    void tablesMatchIndependentComputation_data();
    void tablesMatchIndependentComputation();
};

void TestSteelWireTables::referenceSectionIsScaledOnly()
{
    double currents[10], x[10], r[10];
    calcSteelWireRX(35, 4.75, 1.4, currents, x, r);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(currents[i], 20.0 * (i + 1));
        QVERIFY(near(x[i], kX35[i]));
        QVERIFY(near(r[i], kR35[i]));
    }
    // Doubling x200 doubles every X and leaves every R as it was, so the two columns are scaled
    // separately.
    calcSteelWireRX(35, 4.75, 2.8, currents, x, r);
    for (int i = 0; i < 10; ++i) {
        QVERIFY(near(x[i], 2 * kX35[i]));
        QVERIFY(near(r[i], kR35[i]));
    }
}

void TestSteelWireTables::derivedTableKeepsItsAnchors_data()
{
    QTest::addColumn<double>("S");
    // Every branch: stretched 35, blends 35/50 and 50/70 (with ranges that end
    // below 200 A), exact 70, compressed 70.
    for (double s : {10.0, 25.0, 36.0, 40.0, 45.0, 49.0, 50.0, 52.0, 60.0, 66.0, 70.0, 95.0, 185.0})
        QTest::newRow(qPrintable(QString("S=%1").arg(s))) << s;
}

void TestSteelWireTables::derivedTableKeepsItsAnchors()
{
    QFETCH(double, S);
    // Whatever the section, R at 20 A must equal r20 and X at 200 A must equal x200.
    const double r20 = 3.0, x200 = 1.2;
    double currents[10], x[10], r[10];
    calcSteelWireRX(S, r20, x200, currents, x, r);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(currents[i], 20.0 * (i + 1));
    QVERIFY(near(r[0], r20));
    QVERIFY(near(x[9], x200));
    // Every reference curve stays within these bands of its anchor, so a
    // point computed from a look-up outside a curve's range would stand out.
    for (int i = 0; i < 10; ++i) {
        QVERIFY2(r[i] / r20 > 0.9 && r[i] / r20 < 1.45, qPrintable(QString("R[%1]=%2").arg(i).arg(r[i])));
        QVERIFY2(x[i] / x200 > 0.4 && x[i] / x200 < 1.7, qPrintable(QString("X[%1]=%2").arg(i).arg(x[i])));
    }
}

void TestSteelWireTables::stretchedGridMeetsReferenceKnots_data()
{
    QTest::addColumn<double>("S");
    QTest::addColumn<QVector<double>>("xColumn");
    QTest::addColumn<QVector<double>>("rColumn");
    // 14000/S = 110 A: the compressed currents 20, 30, 40 ... fall on the
    // 70-mm2 knots at every other point. 7000/S = 380 A: the 35-mm2 curve
    // placed every 40 A, so every other current meets one of its knots.
    QTest::newRow("compressed 70 mm2") << 14000.0 / 110.0 << QVector<double>(kX70, kX70 + 10)
                                        << QVector<double>(kR70, kR70 + 10);
    QTest::newRow("stretched 35 mm2") << 7000.0 / 380.0 << QVector<double>(kX35, kX35 + 10)
                                       << QVector<double>(kR35, kR35 + 10);
}

void TestSteelWireTables::stretchedGridMeetsReferenceKnots()
{
    QFETCH(double, S);
    QFETCH(QVector<double>, xColumn);
    QFETCH(QVector<double>, rColumn);
    const double r20 = 2.0, x200 = 0.9;
    double currents[10], x[10], r[10];
    // Only even indices are checked, where the grid meets a reference knot. X is compared as
    // ratios to x[0] because its anchor at 200 A is not among these points, so only the shape can
    // be predicted.
    calcSteelWireRX(S, r20, x200, currents, x, r);
    for (int k = 0; k < 5; ++k) {
        QVERIFY2(near(r[2 * k], rColumn[k] * r20 / rColumn[0]), qPrintable(QString("R[%1]").arg(2 * k)));
        QVERIFY2(near(x[2 * k] / x[0], xColumn[k] / xColumn[0]), qPrintable(QString("X[%1]").arg(2 * k)));
    }
}

void TestSteelWireTables::currentsOutsideASplineAreReported_data()
{
    QTest::addColumn<double>("S");
    QTest::addColumn<QString>("lines");
    // Each expected line names the quantity and the reference section whose curve was left; in
    // every row all X lines come before the R lines.
    const QString x35 = "Ошибка расчёта пропорционального значения X.35\n";
    const QString r35 = "Ошибка расчёта пропорционального значения R.35\n";
    const QString x50 = "Ошибка расчёта пропорционального значения X.50\n";
    const QString r50 = "Ошибка расчёта пропорционального значения R.50\n";
    const QString x70 = "Ошибка расчёта пропорционального значения X.70\n";
    const QString r70 = "Ошибка расчёта пропорционального значения R.70\n";
    // The 35-mm2 grid ends at 151 A: 160, 180 and 200 A lie outside it.
    QTest::newRow("40 mm2") << 40.0 << x35.repeated(3) + r35.repeated(3);
    // Below 54.88 mm2 both grids of the 50/70 blend reach 200 A.
    QTest::newRow("52 mm2") << 52.0 << "";
    // The 50-mm2 grid ends at 182.9 A, the 70-mm2 grid reaches 200 A.
    QTest::newRow("60 mm2") << 60.0 << x50 + r50;
    // Both grids end below 200 A: 50 mm2 at 161.4 A, 70 mm2 at 191.5 A.
    QTest::newRow("68 mm2") << 68.0 << x50 + x50 + x70 + r50 + r50 + r70;
    // These sections expect no output at all.
    QTest::newRow("95 mm2") << 95.0 << "";
    QTest::newRow("25 mm2") << 25.0 << "";
}

void TestSteelWireTables::currentsOutsideASplineAreReported()
{
    QFETCH(double, S);
    QFETCH(QString, lines);
    double currents[10], x[10], r[10];
    const QByteArray printed = standardOutputOf([&] { calcSteelWireRX(S, 3.0, 1.2, currents, x, r); });
    // The text is compared whole, so both the number of messages and their order count.
    QCOMPARE(QString::fromUtf8(printed), lines);
    // The table stays complete: a current beyond a curve takes the curve's end.
    for (int i = 0; i < 10; ++i)
        QVERIFY(std::isfinite(x[i]) && x[i] > 0 && std::isfinite(r[i]) && r[i] > 0);
}

void TestSteelWireTables::gridTableOf70mm2()
{
    // Example for i = 0: kR70Grid[1] * 2.0 / kR70Grid[1] gives R = r20 = 2.0 at 20 A; X equals
    // x200 at index 9, the 200-A point.
    const double r20 = 2.0, x200 = 0.5;
    const VectIRX table = SteelWireTables::makeIrxTable(70, r20, x200);
    QCOMPARE(table.count(), std::size_t(18));
    for (int i = 0; i < 18; ++i) {
        QCOMPARE(table.current[i], 20.0 * (i + 1));
        QVERIFY(near(table.resistance[i], kR70Grid[i + 1] * r20 / kR70Grid[1]));
        QVERIFY(near(table.reactance[i], kX70Grid[i + 1] * x200 / kX70Grid[10]));
    }
}

void TestSteelWireTables::gridTableAltStretched()
{
    const double S = 120, r20 = 1.0, x200 = 0.9;
    const VectIRX table = SteelWireTables::makeIrxTableAlt(S, r20, x200);
    QCOMPARE(table.count(), std::size_t(18));
    // S = 120 reads the 70-mm2 column at current * 70/120. Normalising at 1400/S = 11.67 A puts
    // r20 on the 20-A point: onGrid gives 0.98 + 0.583 * 0.10 = 1.038. X is normalised at 14000/S
    // = 116.7 A, the place where 200 A is read.
    const double kR = r20 / onGrid(kR70Alt, 1400.0 / S);
    const double kX = x200 / onGrid(kX70Alt, 14000.0 / S);
    for (int i = 0; i < 18; ++i) {
        const double t = table.current[i] * 70.0 / S;
        // Every point, including those past 200 A, must follow the same stretched column times the
        // same factor.
        QVERIFY(near(table.resistance[i], onGrid(kR70Alt, t) * kR));
        QVERIFY(near(table.reactance[i], onGrid(kX70Alt, t) * kX));
    }
}

void TestSteelWireTables::gridTableAnchors_data()
{
    QTest::addColumn<double>("S");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<int>("points");
    // The point counts, 10 or 18, depend on the section and the set; each row fixes the expected
    // count.
    QTest::newRow("first set, 60") << 60.0 << false << 10;
    QTest::newRow("first set, 40") << 40.0 << false << 10;
    QTest::newRow("first set, 120") << 120.0 << false << 18;
    QTest::newRow("second set, 60") << 60.0 << true << 10;
    QTest::newRow("second set, 40") << 40.0 << true << 18;
}

void TestSteelWireTables::gridTableAnchors()
{
    QFETCH(double, S);
    QFETCH(bool, alt);
    QFETCH(int, points);
    const double r20 = 2.5, x200 = 0.8;
    const VectIRX table = alt ? SteelWireTables::makeIrxTableAlt(S, r20, x200)
                              : SteelWireTables::makeIrxTable(S, r20, x200);
    QCOMPARE(int(table.count()), points);
    QCOMPARE(int(table.resistance.size()), points);
    QCOMPARE(int(table.reactance.size()), points);
    for (int i = 0; i < points; ++i)
        QCOMPARE(table.current[i], 20.0 * (i + 1));
    if (!(alt && S < 50)) // that branch anchors the resistance by a chord, not at 20 A
        QVERIFY(near(table.resistance[0], r20));
    // X at index 9, the 200-A point, matches x200 in every row.
    QVERIFY(near(table.reactance[9], x200));
}

void TestSteelWireTables::shortColumnsHoldPast200A()
{
    // S = 40 reads the 50-mm2 columns at current*50/40: beyond 200 A from 180 A on.
    const double S = 40, r20 = 1.5875, x200 = 0.7;
    const VectIRX table = SteelWireTables::makeIrxTableAlt(S, r20, x200);
    for (std::size_t i = 0; i < table.count(); ++i) {
        // 160 A reads exactly 200 A (160 * 1.25) and is skipped; from 180 A on, R and X must hold
        // their end values.
        if (table.current[i] * 50.0 / S <= 200.0)
            continue;
        QVERIFY(near(table.resistance[i], 2.49)); // last value, the chord at 25 A being 1.5875
        QVERIFY(near(table.reactance[i], x200));
    }
}

void TestSteelWireTables::gridLookUpAtGridPoint()
{
    // An exact multiple of 20 takes the lower segment (40 gives 2, 41 gives 3), and indices are
    // clamped to 1..18 as in onGrid.
    QCOMPARE(SteelWireTables::steelGridIndex(40), 2);
    QCOMPARE(SteelWireTables::steelGridIndex(41), 3);
    QCOMPARE(SteelWireTables::steelGridIndex(-5), 1);
    QCOMPARE(SteelWireTables::steelGridIndex(1000), 18);
    // The arguments run x1, y1, x, x2, y2. Example: 30 lies halfway between 20 and 40, so 1 + 0.5
    // * (3 - 1) = 2.
    QCOMPARE(SteelWireTables::linearInterpolate(20, 1.0, 40, 40, 3.0), 3.0);
    QCOMPARE(SteelWireTables::linearInterpolate(20, 1.0, 30, 40, 3.0), 2.0);
}

void TestSteelWireTables::straightLines_data()
{
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y2");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("inside") << 0.0 << 0.0 << 10.0 << 5.0 << 4.0 << 2.0;
    // Example: (25 - 20)/20 = 0.25 of the way from 4 to 2 gives 3.5; the next row extends the line
    // past x2 (1 + 1.5 * 2 = 4), and swapping the end points gives the same line.
    QTest::newRow("falling") << 20.0 << 4.0 << 40.0 << 2.0 << 25.0 << 3.5;
    QTest::newRow("beyond the right end") << 0.0 << 1.0 << 2.0 << 3.0 << 3.0 << 4.0;
    QTest::newRow("reversed abscissae") << 10.0 << 5.0 << 0.0 << 0.0 << 4.0 << 2.0;
}

void TestSteelWireTables::straightLines()
{
    QFETCH(double, x1);
    QFETCH(double, y1);
    QFETCH(double, x2);
    QFETCH(double, y2);
    QFETCH(double, x);
    QFETCH(double, expected);
    QVERIFY(near(TrosInterpolation::interpolate(x1, y1, x2, y2, x), expected));
    // interpolateByMode takes both abscissae first, then x, then both ordinates. Modes 0 and 1
    // must give the straight-line value, and mode 2 gives 0.
    const double mode0 = TrosInterpolation::interpolateByMode(x1, x2, x, y1, y2, 0);
    QVERIFY(near(mode0, expected));
    QCOMPARE(TrosInterpolation::interpolateByMode(x1, x2, x, y1, y2, 1), mode0);
    QCOMPARE(TrosInterpolation::interpolateByMode(x1, x2, x, y1, y2, 2), 0.0);
}

void TestSteelWireTables::straightLineWithEqualAbscissae()
{
    // With equal abscissae both routines return a non-finite value, which the test expects, rather
    // than stopping.
    QVERIFY(!std::isfinite(TrosInterpolation::interpolate(3, 1, 3, 2, 4)));
    QVERIFY(!std::isfinite(TrosInterpolation::interpolateByMode(3, 3, 4, 1, 2, 0)));
}

void TestSteelWireTables::tablesMatchIndependentComputation_data()
{
    // Points computed apart from this code by steelwire/expected_tables.py, above all the
    // blends of two reference cross-sections: exchanging their weights changes every point.
    QTest::addColumn<QString>("routine");
    QTest::addColumn<double>("S");
    QTest::addColumn<double>("r20");
    QTest::addColumn<double>("x200");
    QTest::addColumn<QVector<double>>("currents");
    QTest::addColumn<QVector<double>>("resistances");
    QTest::addColumn<QVector<double>>("reactances");
    // QFINDTESTDATA looks for the file relative to the test's directories, so the test does not
    // depend on the working directory.
    QFile file(QFINDTESTDATA("steelwire/expected_tables.tsv"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    file.readLine(); // column names
    struct Case
    {
        QStringList key;
        QVector<double> currents, resistances, reactances;
    };
    QVector<Case> cases;
    while (!file.atEnd()) {
        // Each line has seven cells: routine, S, r20, x200, current, R, X. Adjacent lines with the
        // same first four cells form one case, so a case's lines must stay together in the file.
        const QStringList cells = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
        QCOMPARE(cells.size(), 7);
        if (cases.isEmpty() || cases.last().key != cells.mid(0, 4))
            cases.append({cells.mid(0, 4), {}, {}, {}});
        cases.last().currents << cells[4].toDouble();
        cases.last().resistances << cells[5].toDouble();
        cases.last().reactances << cells[6].toDouble();
    }
    // A lower bound on the case count stops an empty or cut-short file from passing with almost
    // nothing checked.
    QVERIFY(cases.size() >= 15);
    for (const Case &c : cases)
        QTest::newRow(qPrintable(c.key.mid(0, 2).join(QLatin1Char(' ')))) << c.key[0] << c.key[1].toDouble()
            << c.key[2].toDouble() << c.key[3].toDouble() << c.currents << c.resistances << c.reactances;
}

void TestSteelWireTables::tablesMatchIndependentComputation()
{
    QFETCH(QString, routine);
    QFETCH(double, S);
    QFETCH(double, r20);
    QFETCH(double, x200);
    QFETCH(QVector<double>, currents);
    QFETCH(QVector<double>, resistances);
    QFETCH(QVector<double>, reactances);
    VectIRX table;
    if (routine == QLatin1String("spline")) {
        double I[10], x[10], r[10];
        // The diagnostics are captured only to keep them out of the test log. The arrays are
        // copied into a VectIRX so all routines are compared the same way.
        standardOutputOf([&] { calcSteelWireRX(S, r20, x200, I, x, r); });
        table.current.assign(I, I + 10);
        table.resistance.assign(r, r + 10);
        table.reactance.assign(x, x + 10);
    } else {
        // "grid" selects makeIrxTable; any other routine name besides "spline" selects
        // makeIrxTableAlt.
        table = routine == QLatin1String("grid") ? SteelWireTables::makeIrxTable(S, r20, x200)
                                                 : SteelWireTables::makeIrxTableAlt(S, r20, x200);
    }
    QCOMPARE(int(table.count()), currents.size());
    for (int i = 0; i < currents.size(); ++i) {
        QCOMPARE(table.current[i], currents[i]);
        // The failure message prints 17 significant digits, so differences smaller than the
        // default precision can still be seen.
        QVERIFY2(near(table.resistance[i], resistances[i]),
                 qPrintable(QString("R at %1 A: %2, not %3").arg(currents[i]).arg(table.resistance[i], 0, 'g', 17)
                                .arg(resistances[i], 0, 'g', 17)));
        QVERIFY2(near(table.reactance[i], reactances[i]),
                 qPrintable(QString("X at %1 A: %2, not %3").arg(currents[i]).arg(table.reactance[i], 0, 'g', 17)
                                .arg(reactances[i], 0, 'g', 17)));
    }
}

QTEST_GUILESS_MAIN(TestSteelWireTables)
#include "tst_steelwiretables.moc"
