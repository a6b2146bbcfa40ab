/*
 * Tests CWireSeriesCalc: its span, wind and drag coefficients, the steel-aluminium elastic modulus
 * and expansion coefficient, and the legend, curves and table that buildSeriesTable fills. Each
 * test starts from CalcFixtures::ac240SeriesInputs() and the seeded settings and overrides a few
 * input keys. The table is checked row by row: a header, then for each weather step one row per
 * current and a separator. Curves are read from SeriesCurves::series through its index helpers.
 * One test recomputes the sag from an independent bisection of the state equation and compares it
 * with the calculator's sag curve.
 */
#include "calc/CWireSeriesCalc.h"
#include "tests/calc/CalcFixtures.h"

#include <QtTest>

#include <cmath>

namespace {
// Runs the whole calculation in its constructor, so each test reads the legend, curves and table
// as const members; count is the number of weather steps (default 4, matching the 1 + 4 * (mt + 1)
// table size checked below), mode selects what the steps vary (1 air temperature, 0 wind speed,
// per tableRowsFollowTheWeatherSteps_data).
struct SeriesRun
{
    QStringList legend;
    SeriesCurves curves;
    QList<QStringList> table;

    SeriesRun(const QMap<QString, double> &inputs, int mode, int count = 4)
    {
        CWireSeriesCalc calc(inputs, CalcFixtures::seededSettings());
        calc.buildSeriesTable(count, legend, curves, mode, table);
    }
};

// Expected first table row; the five columns are compared literally, so any change to a heading
// must be made here too.
const QStringList kHeader{"Темп.воздуха", "Ск.ветра", "Iмакс.доп.", "I,А(%)", "Tмд,мин"};
// Row of five single spaces that closes each weather step in the table.
const QStringList kSeparator{" ", " ", " ", " ", " "};

// The stress solving the state equation, by bisection to machine precision.
double directStress(double sigma0, double gamma0, double gamma, double span, double e, double alpha, double t)
{
    // The state equation is solved as sigma - a / sigma^2 = b, where a holds the new load and b
    // the initial stress, the initial load term and the thermal shift from 20 °C.
    const double a = gamma * gamma * span * span * e / 24.0;
    const double b = sigma0 - gamma0 * gamma0 * span * span * e / (24.0 * sigma0 * sigma0) - e * alpha * (t - 20);
    double lo = 1e-6;
    double hi = 1e4;
    // For positive sigma the left side rises with sigma, so bisection on [1e-6, 1e4] keeps the
    // root bracketed; 200 halvings shrink the bracket far below double precision, and the lower
    // end is returned.
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (mid - a / (mid * mid) - b > 0 ? hi : lo) = mid;
    }
    return lo;
}
} // namespace

class TestWireSeries : public QObject
{
    Q_OBJECT
private slots:
    void coefficients_data();
    void coefficients();
    void modulusAndExpansion_data();
    void modulusAndExpansion();
    void curvesOfWeatherStepZero_data();
    void curvesOfWeatherStepZero();
    void tableRowsFollowTheWeatherSteps_data();
    void tableRowsFollowTheWeatherSteps();
    void sagAgreesWithDirectRoot();
    void noSagDroppedFromReferenceTemperature();
    void airAtAdmissibleTemperatureHasNoCurrents();
    void limitNeverReached_data();
    void limitNeverReached();
};

// The span rows show the coefficient falling from 1.2 at 40 m to 1.0 at 250 m; the drag rows pin
// the switch at dPr 2.0: 2.0 already gives 1.1 and 1.99 still gives 1.2.
void TestWireSeries::coefficients_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<double>("expected");

    QTest::newRow("long span") << "Lpr" << 250.0 << "span" << 1.0;
    QTest::newRow("span between points") << "Lpr" << 75.0 << "span" << 1.15;
    QTest::newRow("short span") << "Lpr" << 40.0 << "span" << 1.2;
    QTest::newRow("wind between points") << "v" << 22.5 << "wind" << 0.925;
    QTest::newRow("strong wind") << "v" << 40.0 << "wind" << 0.7;
    QTest::newRow("light wind") << "v" << 5.0 << "wind" << 1.0;
    QTest::newRow("thick wire") << "dPr" << 2.0 << "drag" << 1.1;
    QTest::newRow("thin wire") << "dPr" << 1.99 << "drag" << 1.2;
}

void TestWireSeries::coefficients()
{
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(QString, coefficient);
    QFETCH(double, expected);

    QMap<QString, double> inputs = CalcFixtures::ac240SeriesInputs();
    inputs[key] = value;
    const CWireSeriesCalc calc(inputs, CalcFixtures::seededSettings());
    // Any coefficient name other than "span" or "wind" reads the drag coefficient.
    const double actual = coefficient == "span"   ? calc.spanCoefficient()
                          : coefficient == "wind" ? calc.windCoefficient()
                                                  : calc.dragCoefficient();
    // Absolute tolerance 1e-12; the message prints 17 significant digits so that a mismatch shows
    // the full double.
    QVERIFY2(qAbs(actual - expected) < 1e-12, qPrintable(QString::number(actual, 'g', 17)));
}

void TestWireSeries::modulusAndExpansion_data()
{
    QTest::addColumn<double>("sSt");
    QTest::addColumn<double>("n");

    // For n = 7.5 the expected modulus is (47250 + 20000) / 8.5 ≈ 7911.8 and the expansion
    // coefficient (1.08675 + 0.24) / 67250 ≈ 1.973e-5.
    QTest::newRow("steel-aluminium") << 32.0 << 7.5;
    // A zero steel section must be mapped to n = 24000, which puts the modulus at about 6300.6 and
    // the expansion coefficient near 2.3e-5.
    QTest::newRow("no steel section") << 0.0 << 24000.0;
}

void TestWireSeries::modulusAndExpansion()
{
    QFETCH(double, sSt);
    QFETCH(double, n);

    QMap<QString, double> inputs = CalcFixtures::ac240SeriesInputs();
    inputs["sSt"] = sSt;
    const CWireSeriesCalc calc(inputs, CalcFixtures::seededSettings());
    QVERIFY(qFuzzyCompare(calc.elasticModulus(), (n * 6300 + 20000) / (1 + n)));
    QVERIFY(qFuzzyCompare(calc.expansionCoefficient(), (n * 2.3e-5 * 6300 + 20000 * 1.2e-5) / (n * 6300 + 20000)));
}

void TestWireSeries::curvesOfWeatherStepZero_data()
{
    QTest::addColumn<int>("mt");
    // With four or more currents the first, evenly chosen middle ones and the last are drawn;
    // eight currents give 1, 4, 6, 8.
    QTest::addColumn<QList<int>>("currents"); // 1-based current numbers of curves 1-4, 0 for none

    QTest::newRow("one current") << 1 << QList<int>{1, 0, 0, 0};
    QTest::newRow("two currents") << 2 << QList<int>{1, 0, 0, 2};
    QTest::newRow("three currents") << 3 << QList<int>{1, 0, 0, 3};
    QTest::newRow("four currents") << 4 << QList<int>{1, 2, 3, 4};
    QTest::newRow("eight currents") << 8 << QList<int>{1, 4, 6, 8};
    QTest::newRow("no currents") << 0 << QList<int>{0, 0, 0, 0};
}

void TestWireSeries::curvesOfWeatherStepZero()
{
    QFETCH(int, mt);
    QFETCH(QList<int>, currents);

    QMap<QString, double> inputs = CalcFixtures::ac240SeriesInputs();
    inputs["Mt"] = mt;
    const SeriesRun run(inputs, 0);

    QStringList expectedLegend;
    for (int curve = 0; curve < SeriesCurves::kCurveCount; ++curve) {
        const int j = currents[curve];
        const QVector<double> &temperature = run.curves.series[SeriesCurves::temperature(curve)];
        // A curve slot without a current must stay empty, and a used slot must have points.
        QCOMPARE(temperature.isEmpty(), j == 0);
        if (j == 0)
            continue;
        // The table row of that current in step 0 names its percentage.
        const QString cell = run.table[j][3];
        expectedLegend << "I = " + cell.mid(cell.indexOf('(') + 1).chopped(1) + " %";
        // A higher current heats the wire faster.
        if (curve > 0 && currents[curve - 1] != 0)
            QVERIFY(temperature.last() > run.curves.series[SeriesCurves::temperature(curve - 1)].last());
    }
    QCOMPARE(run.legend, expectedLegend);
    // The header, then per weather step a row per current and a separator.
    QCOMPARE(run.table.size(), 1 + 4 * (mt + 1));
    QCOMPARE(run.table.first(), kHeader);
    QCOMPARE(run.table.last(), kSeparator);
    // Every step of every current of the four weather steps is on the limit
    // line; each run ends with the first step that passes the observation time.
    const QVector<double> &allTimes = run.curves.series[SeriesCurves::kAllStepsTime];
    if (mt > 0) {
        // The all-steps time line concatenates one run per current per step, so its length divides
        // evenly by 4 * mt.
        QCOMPARE(allTimes.size() % (4 * mt), 0);
        const int perRun = allTimes.size() / (4 * mt);
        // 600 or 601 points per run allows for how the last step is counted; the run stops at the
        // first point past 60 minutes, and the next run starts again at the same first time.
        QVERIFY(perRun >= 600 && perRun <= 601);
        QVERIFY(allTimes[perRun - 1] > 60 && allTimes[perRun - 2] <= 60);
        QCOMPARE(allTimes[perRun], allTimes[0]);
    }
    // The limit line repeats 90 once per time point, so it is as long as the time line, and empty
    // when there are no currents.
    QCOMPARE(run.curves.series[SeriesCurves::kAllStepsLimit], QVector<double>(allTimes.size(), 90.0));
}

void TestWireSeries::tableRowsFollowTheWeatherSteps_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("airColumn");
    QTest::addColumn<QStringList>("windColumn");

    // Air temperature steps of 5 °C from -5 at a fixed 5 m/s, or wind steps of 2 m/s from 5 at a
    // fixed -5 °C.
    QTest::newRow("air temperature steps") << 1 << QStringList{"-5", "0", "5", "10"}
                                           << QStringList{"5", "5", "5", "5"};
    QTest::newRow("wind speed steps") << 0 << QStringList{"-5", "-5", "-5", "-5"}
                                      << QStringList{"5", "7", "9", "11"};
}

void TestWireSeries::tableRowsFollowTheWeatherSteps()
{
    QFETCH(int, mode);
    QFETCH(QStringList, airColumn);
    QFETCH(QStringList, windColumn);

    QMap<QString, double> inputs = CalcFixtures::ac240SeriesInputs();
    inputs["Mt"] = 2;
    const SeriesRun run(inputs, mode);

    // Mt = 2 gives three rows per step: two currents and a separator.
    QCOMPARE(run.table.size(), 1 + 4 * 3);
    QCOMPARE(run.table[0], kHeader);
    for (int step = 0; step < 4; ++step) {
        const QStringList first = run.table[1 + 3 * step];
        const QStringList second = run.table[2 + 3 * step];
        QCOMPARE(run.table[3 + 3 * step], kSeparator);
        QCOMPARE(first[0], airColumn[step]);
        QCOMPARE(first[1], windColumn[step]);
        QCOMPARE(second[2], first[2]);
        // The first current is 10 A above the admissible one, the next dI higher.
        const int imax = first[2].toInt();
        // The text before '(' is the current in amperes; the parenthesised part is its percentage.
        const int i1 = first[3].section('(', 0, 0).toInt();
        const int i2 = second[3].section('(', 0, 0).toInt();
        // Rounding of the admissible current lets the first current come out 9 or 10 A above it,
        // and the second current 49 to 51 A above the first.
        QVERIFY(i1 - imax == 10 || i1 - imax == 9);
        QVERIFY(qAbs(i2 - i1 - 50) <= 1);
        // The higher current reaches the limit sooner, and the time is printed with exactly one
        // decimal.
        QVERIFY(first[4].toDouble() > second[4].toDouble());
        QVERIFY(first[4].contains('.') && first[4].section('.', 1).size() == 1);
        // Both currents reach the limit: a percentage point each.
        QCOMPARE(run.curves.series[SeriesCurves::currentPercent(step)].size(), 2);
        // The reach time kept for the curve equals the table value read back from its one-decimal
        // text.
        QCOMPARE(run.curves.series[SeriesCurves::reachTime(step)].first(), first[4].toDouble());
    }
    // A warmer or windier step has a different admissible current.
    QVERIFY(run.table[1][2] != run.table[4][2]);
}

void TestWireSeries::sagAgreesWithDirectRoot()
{
    const QMap<QString, double> inputs = CalcFixtures::ac240SeriesInputs();
    const SeriesRun run(inputs, 0);
    const QVector<double> &times = run.curves.series[SeriesCurves::sagTime(0)];
    const QVector<double> &sags = run.curves.series[SeriesCurves::sag(0)];
    const QVector<double> &temps = run.curves.series[SeriesCurves::temperature(0)];
    QCOMPARE(sags.size(), temps.size());
    // Finds the first time not below 60 minutes, then requires that point to be 60 within 1e-6.
    const int at60 = int(std::lower_bound(times.begin(), times.end(), 60.0 - 1e-6) - times.begin());
    QVERIFY(qAbs(times[at60] - 60) < 1e-6);

    const double area = 240 + 32;
    const double weight = (673 + 248) / 1000.0;
    // The factors 1.0, 1.1 and 1.0 are the span, drag and wind coefficients of the rows above for
    // a 250 m span, a 2.16 cm wire and a 5 m/s wind; the product here is 0.037125.
    const double windLoad = 1.0 * 6.25e-5 * 1.1 * 1.0 * 2.16 * 10 * 5 * 5;
    const double gamma = std::sqrt(windLoad * windLoad + weight * weight) / area;
    const double n = 7.5;
    const double e = (n * 6300 + 20000) / (1 + n);
    const double alpha = (n * 2.3e-5 * 6300 + 20000 * 1.2e-5) / (n * 6300 + 20000);
    // The initial state is 5.5 under the bare-wire load weight / area; the new state uses the
    // combined load gamma ≈ 0.003389 at the wire temperature read from the curve.
    const double sigma = directStress(5.5, weight / area, gamma, 250, e, alpha, temps[at60]);
    const double sag = gamma * 250 * 250 / 8 / sigma;
    // The sag is gamma * L^2 / (8 * sigma); within 1 % is enough because the series is computed
    // stepwise.
    QVERIFY2(qAbs(sags[at60] / sag - 1) < 0.01,
             qPrintable(QString("%1 against %2 at %3 °C").arg(sags[at60]).arg(sag).arg(temps[at60])));
}

void TestWireSeries::noSagDroppedFromReferenceTemperature()
{
    QMap<QString, double> inputs = CalcFixtures::ac240SeriesInputs();
    // At 20 °C and no wind the starting state is the state equation's reference state, and no sag
    // point may be missing or non-finite there.
    inputs["Tv"] = 20;
    inputs["v"] = 0;
    const SeriesRun run(inputs, 1);
    for (int curve = 0; curve < SeriesCurves::kCurveCount; ++curve) {
        const QVector<double> &sags = run.curves.series[SeriesCurves::sag(curve)];
        // Sag and temperature series must pair point for point and share their time axis.
        QCOMPARE(sags.size(), run.curves.series[SeriesCurves::temperature(curve)].size());
        QCOMPARE(run.curves.series[SeriesCurves::sagTime(curve)],
                 run.curves.series[SeriesCurves::temperatureTime(curve)]);
        for (double s : sags)
            QVERIFY(std::isfinite(s) && s > 0);
        // The warming wire sags more.
        QVERIFY(sags.last() > sags.first());
    }
}

void TestWireSeries::airAtAdmissibleTemperatureHasNoCurrents()
{
    QMap<QString, double> inputs = CalcFixtures::ac240SeriesInputs();
    // With steps falling by 5 °C, the air goes 95, 90, 85, 80 °C against the 90 °C limit of the
    // fixture wire.
    inputs["Tv"] = 95;
    inputs["dP1"] = -5;
    inputs["Mt"] = 3;
    const SeriesRun run(inputs, 1);

    // 95 °C and 90 °C have no admissible current, 85 °C and 80 °C do.
    QCOMPARE(run.table.size(), 1 + 2 * 2 + 2 * 4);
    QCOMPARE(run.table[1], (QStringList{"95", "5", "0", "-", "-"}));
    QCOMPARE(run.table[3], (QStringList{"90", "5", "0", "-", "-"}));
    QCOMPARE(run.table[2], kSeparator);
    QCOMPARE(run.table[4], kSeparator);
    QCOMPARE(run.table[5][0], QStringLiteral("85"));
    QVERIFY(run.table[5][2].toInt() > 0);
    // Step 0 has no current, so no curve gets a legend entry.
    QVERIFY(run.legend.isEmpty());
    for (int s = 0; s < SeriesCurves::kCount; ++s) {
        for (double value : run.curves.series[s])
            QVERIFY(std::isfinite(value));
    }
    QVERIFY(run.curves.series[SeriesCurves::currentPercent(0)].isEmpty());
    QVERIFY(run.curves.series[SeriesCurves::currentPercent(1)].isEmpty());
    // At 85 °C each of the three currents reaches the limit and gives one percentage point.
    QCOMPARE(run.curves.series[SeriesCurves::currentPercent(2)].size(), 3);
}

void TestWireSeries::limitNeverReached_data()
{
    QTest::addColumn<double>("tmax");
    QTest::addColumn<double>("timeStep");
    QTest::addColumn<int>("points");

    // Half a minute in 0.1-minute steps gives the six points 0 to 0.5; a zero step or an infinite
    // observation time must yield no points instead of an endless run.
    QTest::newRow("short observation") << 0.5 << 0.1 << 6;
    QTest::newRow("no time step") << 60.0 << 0.0 << 0;
    QTest::newRow("endless observation") << qInf() << 0.1 << 0;
}

void TestWireSeries::limitNeverReached()
{
    QFETCH(double, tmax);
    QFETCH(double, timeStep);
    QFETCH(int, points);

    QMap<QString, double> inputs = CalcFixtures::ac240SeriesInputs();
    inputs["tmax"] = tmax;
    inputs["Mt"] = 1;
    CalcSettings settings = CalcFixtures::seededSettings();
    // The time step of the heating run is taken from this settings field.
    settings.presision = timeStep;
    QStringList legend;
    SeriesCurves curves;
    QList<QStringList> table;
    // One weather step with one current: header, current row and separator.
    CWireSeriesCalc(inputs, settings).buildSeriesTable(1, legend, curves, 0, table);
    QCOMPARE(table.size(), 3);
    // A limit that is never reached shows the time "0.0".
    QCOMPARE(table[1][4], QStringLiteral("0.0"));
    QVERIFY(curves.series[SeriesCurves::currentPercent(0)].isEmpty());
    QCOMPARE(curves.series[SeriesCurves::temperature(0)].size(), points);
}

QTEST_GUILESS_MAIN(TestWireSeries)
#include "tst_wireseries.moc"
