/*
 * Checks CRasPG's loop impedances against hand-worked values. loopResistance sums the phase
 * resistances at their wire temperatures for a scheme and cycle and stores each phase's share of
 * the current; a sentinel of -7 shows which outputs stay untouched. lineReactance gives reactance
 * by scheme. trosResistance and trosReactance look up the protection-wire table built by
 * tenStepTable, clamped or extrapolated by its mode.
 */
#include "calc/CRasPG.h"
#include "tests/calc/RecordingHost.h"

#include <QtTest>

#include <cmath>

// Resistance and reactance of the melting loops, against values worked out by hand.
class TestLoopImpedance : public QObject
{
    Q_OBJECT
private slots:
    void loopResistance_data();
    void loopResistance();
    void lineReactance_data();
    void lineReactance();
    void trosResistance_data();
    void trosResistance();
    void trosReactance_data();
    void trosReactance();
};

namespace {

// An absolute tolerance of 1e-9 is used for every comparison in this file.
bool close(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

// Points 100..1000 A with R = 1.0..1.9 and X = 0.50..0.95; points past `used` are zero.
TrosTable tenStepTable(int used)
{
    // Mode 2 is set as the default; the reactance test overrides it per row.
    TrosTable table;
    for (int k = 0; k < used; ++k) {
        table.I[k] = 100.0 * (k + 1);
        table.R[k] = 1 + 0.1 * k;
        table.X[k] = 0.5 + 0.05 * k;
    }
    table.pointCount = used;
    table.mode = 2;
    return table;
}

} // namespace

void TestLoopImpedance::loopResistance_data()
{
    // One segment, 10 km with 4 km iced, r20 = 1 ohm/km, beta = 0.01; earthing 2 + 4 ohm.
    // Phase resistances: cycle 0 A 14, B 13, C 16; cycle 1 A 10, B 13, C 16; cycle 2 A 10, B 15, C 16.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("cycle");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("loopR");
    QTest::addColumn<double>("shareA");
    QTest::addColumn<double>("shareB");
    QTest::addColumn<double>("shareC");
    const QString dc = "DC", combo = "COMBO";
    // Phase A is 6 km free at factor 1 plus 4 km iced at factor 2 = 14, B is 9 + 4 = 13, C is 12 +
    // 4 = 16; code 9 in series: 14 + 13 = 27.
    QTest::newRow("phase-phase c0") << 9 << 0 << dc << 27.0 << 1.0 << 1.0 << 0.0;
    QTest::newRow("phase-phase c1") << 12 << 1 << dc << 26.0 << 1.0 << 0.0 << 1.0;
    QTest::newRow("phase-phase c1 combo") << 10 << 1 << combo << 29.0 << 0.0 << 1.0 << 1.0;
    QTest::newRow("phase-phase c0 combo") << 11 << 0 << combo << 27.0 << 1.0 << 1.0 << 0.0;
    // B in parallel with the 2 + 4 ohm earthing: 13·6/19 = 4.105, loop 14 + 4.105; B carries 6/19
    // = 0.3158 of the current.
    QTest::newRow("shunted c0") << 13 << 0 << dc << 18.105263157894736 << 1.0 << 0.3157894736842105 << 0.0;
    // Cycle 1 reverses the roles: B 13 plus A 10 in parallel with 6 ohm = 13 + 3.75, A's share
    // 6/16.
    QTest::newRow("shunted c1") << 14 << 1 << dc << 16.75 << 0.375 << 1.0 << 0.0;
    QTest::newRow("shunted c2") << 13 << 2 << combo << 19.75 << 0.375 << 0.0 << 1.0;
    // B parallel to C: 13·16/29 = 7.172, loop 21.172; the shares split inversely, 16/29 to B and
    // 13/29 to C.
    QTest::newRow("two phases c0") << 15 << 0 << dc << 21.17241379310345 << 1.0 << 0.5517241379310345
                                   << 0.4482758620689655;
    QTest::newRow("two phases c1") << 18 << 1 << dc << 19.153846153846153 << 0.6153846153846154 << 1.0
                                   << 0.38461538461538464;
    QTest::newRow("two phases c2") << 16 << 2 << dc << 22.0 << 0.6 << 0.4 << 1.0;
    // B, C and the 6 ohm earth in parallel make 3.267, so the loop is 17.267, with shares 3.267/13
    // for B and 3.267/16 for C.
    QTest::newRow("two phases earthed c0") << 19 << 0 << dc << 17.267015706806284 << 1.0 << 0.2513089005235602
                                           << 0.20418848167539266;
    QTest::newRow("two phases earthed c1") << 20 << 1 << combo << 16.037974683544306 << 0.3037974683544304
                                           << 1.0 << 0.189873417721519;
    QTest::newRow("two phases earthed c2") << 19 << 2 << dc << 19.0 << 0.3 << 0.2 << 1.0;
    // Phase A plus both earthings: 14 + 6 in cycle 0, 10 + 6 in cycle 2.
    QTest::newRow("phase-earth c0") << 21 << 0 << dc << 20.0 << 1.0 << 0.0 << 0.0;
    QTest::newRow("phase-earth c2") << 21 << 2 << combo << 16.0 << 1.0 << 0.0 << 0.0;
    // Left untouched: the sentinel values below stay.
    QTest::newRow("shunted, no fourth cycle") << 13 << 3 << dc << -7.0 << -7.0 << -7.0 << -7.0;
    QTest::newRow("AC code") << 0 << 0 << dc << -7.0 << -7.0 << -7.0 << -7.0;
    QTest::newRow("no code") << -1 << 0 << dc << -7.0 << -7.0 << -7.0 << -7.0;
}

void TestLoopImpedance::loopResistance()
{
    QFETCH(int, code);
    QFETCH(int, cycle);
    QFETCH(QString, kind);
    QFETCH(double, loopR);
    QFETCH(double, shareA);
    QFETCH(double, shareB);
    QFETCH(double, shareC);

    SegmentCalcData segment;
    segment.r20 = 1;
    segment.beta = 0.01;
    segment.length = 10;
    segment.Lgu = 4;
    segment.p_count = 1;
    MeltingParams params;
    params.scheme = code;
    params.rZaz1 = 2;
    params.rZaz2 = 4;

    RecordingHost host;
    // loopResistance reads the host's calcKind, so the same code can pick different phases under
    // "COMBO".
    host.kind = kind;
    CRasPG engine;
    engine.setHost(&host);
    // Factor 1 at 20 °C, 1.5 at 70 °C, 2 at 120 °C.
    engine.wireTemp[CRasPG::FreeA][0] = 20;
    engine.wireTemp[CRasPG::IcedA][0] = 120;
    engine.wireTemp[CRasPG::FreeB][0] = 70;
    engine.wireTemp[CRasPG::IcedB][0] = 20;
    engine.wireTemp[CRasPG::FreeC][0] = 120;
    engine.wireTemp[CRasPG::IcedC][0] = 20;
    // Preset so rows that should leave the outputs alone can be told apart from a computed zero.
    engine.loopR = engine.shareA = engine.shareB = engine.shareC = -7;

    engine.loopResistance(cycle, &segment, 1, &params);
    QVERIFY2(close(engine.loopR, loopR), qPrintable(QString::number(engine.loopR, 'g', 17)));
    QVERIFY(close(engine.shareA, shareA));
    QVERIFY(close(engine.shareB, shareB));
    QVERIFY(close(engine.shareC, shareC));
}

void TestLoopImpedance::lineReactance_data()
{
    // Phase distances 4, 5, 6 m, earth depth 1000 m, wire 2 cm.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("wires");
    QTest::addColumn<double>("reactance");
    QTest::newRow("three-phase") << 0 << 1 << 0.403800699810286;
    QTest::newRow("phases against each other") << 8 << 1 << 0.403800699810286;
    QTest::newRow("two-phase") << 1 << 1 << 0.39069663875122657;
    QTest::newRow("snake") << 3 << 1 << 1.5313483193756132;
    QTest::newRow("phase-earth") << 4 << 1 << 0.736;
    QTest::newRow("phase-earth, bundle of two") << 5 << 2 << 0.6206516806243867;
    QTest::newRow("three phases-earth") << 7 << 1 << 1.4012495811935286;
    QTest::newRow("DC code untouched") << 9 << 1 << -1.0;
    QTest::newRow("no code untouched") << -1 << 1 << -1.0;
}

void TestLoopImpedance::lineReactance()
{
    QFETCH(int, code);
    QFETCH(int, wires);
    QFETCH(double, reactance);
    MeltingParams params;
    params.scheme = code;
    double result = -1;
    // The result is an out-parameter; DC codes and -1 leave the caller's -1 in place. The last
    // argument is the number of wires in a bundle.
    CRasPG::lineReactance(params, 4, 5, 6, 1000.0, 2, result, wires);
    QVERIFY2(close(result, reactance), qPrintable(QString::number(result, 'g', 17)));
}

void TestLoopImpedance::trosResistance_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("resistance");
    // beta 0.004 at 45 °C multiplies the table value by 1.1.
    QTest::newRow("below the table") << 10 << 50.0 << 1.1;
    QTest::newRow("first point") << 10 << 100.0 << 1.1;
    // 250 A lies halfway between 200 A (1.1) and 300 A (1.2): 1.15 · 1.1 = 1.265.
    QTest::newRow("between points") << 10 << 250.0 << 1.265;
    QTest::newRow("last point") << 10 << 1000.0 << 2.09;
    // Currents outside the table clamp to the nearest end point and are not extrapolated.
    QTest::newRow("beyond the table") << 10 << 2000.0 << 2.09;
    // With six points the table ends at 600 A: 550 A gives 1.45 · 1.1, and anything beyond gives
    // 1.5 · 1.1.
    QTest::newRow("short table, inside") << 6 << 550.0 << 1.595;
    QTest::newRow("short table, beyond") << 6 << 700.0 << 1.65;
    QTest::newRow("single point") << 1 << 700.0 << 1.1;
    // An empty table gives 0 rather than reading unused slots.
    QTest::newRow("empty table") << 0 << 700.0 << 0.0;
}

void TestLoopImpedance::trosResistance()
{
    QFETCH(int, points);
    QFETCH(double, current);
    QFETCH(double, resistance);
    SegmentCalcData segment;
    segment.beta = 0.004;
    // Every row is evaluated at 45 °C with beta 0.004.
    const double r = CRasPG::trosResistance(current, 45, segment, tenStepTable(points));
    QVERIFY2(close(r, resistance), qPrintable(QString::number(r, 'g', 17)));
}

void TestLoopImpedance::trosReactance_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("uClass");
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("reactance");
    // Wire of 1 cm: own term 0.145 lg(1000 / 0.005) = 0.7686493493712773.
    QTest::newRow("one wire, between points") << 10 << 2 << 22 << 3 << 250.0 << 1.3436493493712773;
    // Between 200 A (0.55) and 300 A (0.60), 250 A adds 0.575 to the own term.
    QTest::newRow("mode 0 is linear too") << 10 << 0 << 22 << 3 << 250.0 << 1.3436493493712773;
    QTest::newRow("first point") << 10 << 2 << 22 << 3 << 100.0 << 1.2686493493712773;
    // Mode 1 extrapolates below the first point: 50 A gives 0.475. Mode 2 extrapolates beyond the
    // last: 1100 A gives 1.0, and in a six-point table 700 A gives 0.8.
    QTest::newRow("extended below") << 10 << 1 << 22 << 3 << 50.0 << 1.2436493493712772;
    QTest::newRow("last point") << 10 << 2 << 22 << 3 << 1000.0 << 1.7186493493712773;
    QTest::newRow("extended beyond") << 10 << 2 << 22 << 3 << 1100.0 << 1.7686493493712772;
    QTest::newRow("short table extended") << 6 << 2 << 22 << 3 << 700.0 << 1.5686493493712774;
    QTest::newRow("two wires, 500 kV") << 10 << 2 << 24 << 0 << 250.0 << 1.59;
    QTest::newRow("two wires, 110 kV") << 10 << 2 << 24 << 3 << 250.0 << 1.6276474100233347;
    QTest::newRow("wire-wire, 500 kV") << 10 << 2 << 26 << 0 << 250.0 << 1.0972986987425546;
    QTest::newRow("wire-wire, 330 kV") << 10 << 2 << 26 << 1 << 250.0 << 1.05965128871922;
    QTest::newRow("wire-wire, 110 kV") << 10 << 2 << 26 << 3 << 250.0 << 0.995948048113832;
    // Mode 3 leaves the table out and keeps only the wire's own term.
    QTest::newRow("no interpolation") << 10 << 3 << 22 << 3 << 250.0 << 0.7686493493712773;
    // Code 27 gives no reactance at all.
    QTest::newRow("DC wire scheme") << 10 << 2 << 27 << 3 << 250.0 << 0.0;
}

void TestLoopImpedance::trosReactance()
{
    QFETCH(int, points);
    QFETCH(int, mode);
    QFETCH(int, code);
    QFETCH(int, uClass);
    QFETCH(double, current);
    QFETCH(double, reactance);
    SegmentCalcData segment;
    // A diameter of 1 cm gives the own term in the comment above.
    segment.dpr = 1;
    TrosTable table = tenStepTable(points);
    // Set after tenStepTable so each row's mode replaces its default of 2.
    table.mode = mode;
    const double x = CRasPG::trosReactance(current, code, uClass, segment, table);
    QVERIFY2(close(x, reactance), qPrintable(QString::number(x, 'g', 17)));
}

QTEST_GUILESS_MAIN(TestLoopImpedance)
#include "tst_loopimpedance.moc"
