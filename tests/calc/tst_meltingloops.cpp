#include "calc/CRasPG.h"
#include "calc/CRasUPG.h"
#include "tests/calc/RecordingHost.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

// The melting loops over time: closed cases worked out by hand, the stop
// protocol, refused runs and inputs that must not produce NaN or hang.
class TestMeltingLoops : public QObject
{
    Q_OBJECT
private slots:
    void dcMeltingTimeMatchesTheMeltingStep();
    void secondPassRecordsRectifierPower();
    void bareWireStepIncludesSolarGain();
    void rectifierThatCannotDriveTheCurrent_data();
    void rectifierThatCannotDriveTheCurrent();
    void secondPassWithoutACurrentStopsWithAnError();
    void perMinuteListsStayWithinTheirBound();
    void meltingCurrentSearch_data();
    void meltingCurrentSearch();
    void repeatedSearchWithOneInputChanged_data();
    void repeatedSearchWithOneInputChanged();
    void segmentWithoutIceRunsToTheTimeLimit();
    void stopEndsOnlyTheCurrentCycle();
    void closeEndsTheRunWithoutResults();
    void combinedMeltingSwitchesSchemeForTheSecondCycle();
    void combinedMeltingLeavesTheSecondCycleOutOfTheMaxima();
    void longCurrentListEndsTheCycle();
    void infiniteCurrentStopsWithAnError_data();
    void infiniteCurrentStopsWithAnError();
    void acRunReportsEachFreedSegmentOnce_data();
    void acRunReportsEachFreedSegmentOnce();
    void acRunStopAndClose_data();
    void acRunStopAndClose();
    void wholeMinutesAreRecorded_data();
    void wholeMinutesAreRecorded();
    void refusedRuns_data();
    void refusedRuns();
    void acFirstStep_data();
    void acFirstStep();
    void protectionWireFirstStep_data();
    void protectionWireFirstStep();
    void eachProtectionSegmentTakesItsOwnTable();
    void shortProtectionTableEndsWithFiniteResults();
    void unsettledAdmissibleCurrentStillEnds();
};

namespace {

// A 2 cm wire under a 1 cm glaze sleeve; r20 0.1 ohm/km and no temperature
// coefficient, so 1000 A give 100 W per metre whatever the temperature.
SegmentCalcData icedSegment(double airTemp)
{
    SegmentCalcData s;
    s.dpr = 2;
    s.mAl = 500;
    s.mst = 200;
    s.r20 = 0.1;
    s.beta = 0;
    s.p_count = 1;
    s.maxTempInLongTime = 70;
    s.length = 10;
    s.Lgu = 10;
    s.T = airTemp;
    s.Vv = 0;
    s.Ang = 90;
    s.bg = 1;
    s.gamma = 0.92;
    s.xUd = 0.4;
    return s;
}

CalcSettings settings(double step, double maxTime, double fixedCurrent = 0)
{
    CalcSettings s;
    s.presision = step;
    s.maxTime = maxTime;
    s.nominTime = 40;
    s.flags[CalcSettings::AcRunMark] = 1;
    if (fixedCurrent > 0) {
        s.flags[CalcSettings::GivenCurrent] = 1;
        s.currentFusion = fixedCurrent;
    }
    return s;
}

MeltingParams dcParams(int scheme)
{
    MeltingParams p;
    p.scheme = scheme;
    p.uLin1 = 10;
    p.xSys1 = 1;
    p.rZaz1 = 0.5;
    p.rZaz2 = 0.5;
    return p;
}

// The inputs, result blocks and host of one run.
struct MeltingRun
{
    SegmentCalcData segments[kMaxSegments];
    MeltingParams params[kMaxSegments];
    CycleState state;
    CycleTotals totals;
    AcResults results;
    MeltingRows temperatureRows;
    MeltingRows currentRows;
    RecordingHost host;
    CRasPG engine;

    MeltingRun()
    {
        std::memset(&state, 0, sizeof state);
        std::memset(&totals, 0, sizeof totals);
        std::memset(&results, 0, sizeof results);
        engine.setHost(&host);
    }
    void run(int count, const CalcSettings &s)
    {
        engine.runMeltingCycles(segments, count, params, &state, &totals, s, temperatureRows, currentRows);
    }
    // Every segment takes the same protection-wire table.
    void runBySegment(int count, const CalcSettings &s, const TrosTable &table = TrosTable())
    {
        TrosTables tables;
        tables.fill(table);
        engine.runMeltingBySegment(segments, count, params, results, s, tables, temperatureRows, currentRows);
    }
};

bool allFinite(const double *values, int n)
{
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(values[i]))
            return false;
    }
    return true;
}

} // namespace

void TestMeltingLoops::dcMeltingTimeMatchesTheMeltingStep()
{
    // Air at +2 °C: the wire under the ice starts at 2 °C and loses nothing to the air,
    // so each 0.1 min step moves it 0.1 / 1893.19356 x 100 W/m = 0.0052821 cm into the 1 cm
    // sleeve; the 190th step frees it, at t = 18.9 min.
    MeltingRun dc;
    dc.segments[0] = icedSegment(2);
    dc.params[0] = dcParams(CRasPG::cF_Z10);
    dc.state.lastCurrent[1] = 555;
    dc.state.lastWireCurrent[2] = 555;
    dc.run(1, settings(0.1, 120, 1000));

    QCOMPARE(dc.host.statuses, QStringList({"START", "END"}));
    QCOMPARE(dc.state.cycleCount, 1);
    QVERIFY(std::fabs(dc.state.meltingTime[0][0] - 18.9) < 1e-6);
    QCOMPARE(dc.totals.currentA[0], 1000.0);
    QCOMPARE(dc.totals.currentB[0], 0.0);
    QCOMPARE(dc.state.lastCurrent[0], 1000.0);
    QCOMPARE(dc.totals.foundCurrent[0], 0.0); // no search above 0 °C
    // 1.35 x 10 kV less the commutation drop of xSys1 = 1 ohm, at 1000 A.
    QVERIFY(std::fabs(dc.state.maxPower - 12.588055556871401) < 1e-9);
    QCOMPARE(dc.state.lastCurrent[1], 555.0); // one cycle: the others stay as they were
    QCOMPARE(dc.state.lastWireCurrent[2], 555.0);
    QCOMPARE(dc.host.pumps, dc.host.progressCount + dc.host.statuses.size());
}

void TestMeltingLoops::secondPassRecordsRectifierPower()
{
    // Phase-earth loop of 1 ohm of wire and 1 ohm of earthing at 700 A from 10 kV
    // behind 1 ohm: P = 700² x 2, Q from the firing and overlap angles of the bridge.
    MeltingRun dc;
    dc.segments[0] = icedSegment(2);
    dc.params[0] = dcParams(CRasPG::cF_Z10);
    dc.totals.tempA[1][0] = 555;
    QVector<double> p;
    RectifierPowerList q, s;
    dc.engine.runMelting(dc.segments, 1, dc.params, &dc.state, &dc.totals, settings(0.1, 120), 700, p, q, s);

    QVERIFY(!p.isEmpty());
    QCOMPARE(p.size(), q.size());
    QCOMPARE(p.size(), s.size());
    QCOMPARE(p.first(), 980000.0);
    QVERIFY(q.first() && s.first());
    QVERIFY(std::fabs(*q.first() - 19615652.79796149) < 1e-3);
    QVERIFY(std::fabs(*s.first() - 19640117.99073963) < 1e-3);
    QVERIFY(dc.host.messages.isEmpty());
    QVERIFY(std::fabs(dc.state.maxPower - 9.003147222866987) < 1e-9);
    QCOMPARE(dc.totals.tempA[1][0], 0.0); // cleared before the pass
    QCOMPARE(dc.totals.currentA[0], 700.0);
    // "START" at every step, then "END".
    QCOMPARE(dc.host.statuses.count("START"), dc.host.progressCount);
    QCOMPARE(dc.host.statuses.last(), QString("END"));
}

void TestMeltingLoops::bareWireStepIncludesSolarGain()
{
    // One 0.1 min step of an АС-240/32 wire (2.16 cm, 673 kg/km aluminium, 248 kg/km steel) in
    // still air at -5 °C: 0.1 x 60 x 1000 / (923 x 673 + 375 x 248) = 0.0084013 K per W/m. The
    // sun gives 11.698 W/m; phases A and B carry 1000 A, 121 W/m in 0.121 ohm/km more, C none.
    MeltingRun dc;
    SegmentCalcData &seg = dc.segments[0];
    seg = icedSegment(-5);
    seg.dpr = 2.16;
    seg.mAl = 673;
    seg.mst = 248;
    seg.r20 = 0.121;
    dc.params[0] = dcParams(CRasPG::cF_F10);
    dc.run(1, settings(0.1, 0.05, 1000));

    QCOMPARE(dc.host.statuses, QStringList({"START", "SUCCESS", "START", "SUCCESS", "END"}));
    QVERIFY(std::fabs(dc.totals.tempC[0][0] - -4.901722648430868) < 1e-12);
    QVERIFY(std::fabs(dc.totals.tempA[0][0] - -3.8851707755810643) < 1e-12);
    QVERIFY(std::fabs(dc.totals.tempB[0][0] - -3.8851707755810643) < 1e-12);
    QVERIFY(std::fabs(dc.state.maxBareTemp[0][0] - -3.8851707755810643) < 1e-12);
}

void TestMeltingLoops::rectifierThatCannotDriveTheCurrent_data()
{
    // One unit of each end feeds two phases of 1 ohm; behind xSys1 = 1 ohm the 10 kV unit
    // drives at most 2.70095 x 10000 / (1.90986 x 1 + 2) = 6908.05 A: above it the firing
    // angle has no cosine within [-1, 1]. P = I² x 2 ohm stays.
    QTest::addColumn<double>("current");
    QTest::addColumn<bool>("regime");
    QTest::addColumn<double>("p");
    QTest::newRow("just within reach") << 6900.0 << true << 95220000.0;
    QTest::newRow("just beyond reach") << 6920.0 << false << 95772800.0;
    QTest::newRow("far beyond reach") << 8000.0 << false << 128000000.0;
}

void TestMeltingLoops::rectifierThatCannotDriveTheCurrent()
{
    QFETCH(double, current);
    QFETCH(bool, regime);
    QFETCH(double, p);
    MeltingRun dc;
    dc.segments[0] = icedSegment(2);
    dc.params[0] = dcParams(CRasPG::cF_F11);
    dc.params[0].uLin2 = 10;
    dc.params[0].xSys2 = 1;
    QVector<double> pList;
    RectifierPowerList qList, sList;
    dc.engine.runMelting(dc.segments, 1, dc.params, &dc.state, &dc.totals, settings(0.1, 120), current, pList,
                         qList, sList);

    QCOMPARE(dc.host.statuses.count("ERROR"), 0);
    QCOMPARE(dc.host.statuses.last(), QString("END"));
    QCOMPARE(dc.state.cycleCount, 2);
    QVERIFY(!pList.isEmpty());
    QCOMPARE(qList.size(), pList.size());
    QCOMPARE(sList.size(), pList.size());
    for (int i = 0; i < pList.size(); ++i) {
        QCOMPARE(pList[i], p);
        QCOMPARE(qList[i].has_value(), regime);
        QCOMPARE(sList[i].has_value(), regime);
        if (regime) {
            QVERIFY(std::isfinite(*qList[i]) && *qList[i] > 0);
            QVERIFY(std::fabs(*sList[i] - std::sqrt(p * p + *qList[i] * *qList[i])) < 1e-6);
        }
    }
    const QStringList said{QStringLiteral("Режим выпрямителя не существует: ток %1 А недостижим при напряжении"
                                          " 10 кВ; реактивная и полная мощность не определены")
                               .arg(current, 0, 'f', 2)};
    QCOMPARE(dc.host.messages, regime ? QStringList() : said); // once for the whole run
    QVERIFY(allFinite(&dc.state.maxPower, sizeof(CycleState) / sizeof(double) - 1));
    QVERIFY(allFinite(dc.totals.foundCurrent, sizeof(CycleTotals) / sizeof(double)));

    // The regime of the two ends, with the supply's drop, refuses these currents with its
    // reason and leaves the records the run hands in as they were.
    DcResult end1, end2;
    QString err;
    QVERIFY(!CRasUPG().calc(1, dc.segments, dc.params, dc.totals, current, TransformatorRec(), TransformatorRec(),
                            end1, end2, err));
    QVERIFY2(err.startsWith("Q1 :Режим невозможен"), qPrintable(err));
    for (const DcResult &end : {end1, end2}) {
        QVERIFY(allFinite(&end.uHv, sizeof(DcResult) / sizeof(double)));
        QCOMPARE(end.p, 0.0);
    }
}

void TestMeltingLoops::secondPassWithoutACurrentStopsWithAnError()
{
    MeltingRun dc;
    dc.segments[0] = icedSegment(2);
    dc.params[0] = dcParams(CRasPG::cF_Z10);
    QVector<double> p;
    RectifierPowerList q, s;
    dc.engine.runMelting(dc.segments, 1, dc.params, &dc.state, &dc.totals, settings(0.1, 120),
                         std::numeric_limits<double>::quiet_NaN(), p, q, s);
    QCOMPARE(dc.host.statuses, QStringList({"ERROR", "END"}));
    QVERIFY(p.isEmpty() && q.isEmpty() && s.isEmpty());
}

void TestMeltingLoops::perMinuteListsStayWithinTheirBound()
{
    // Ten segments that 1 A never frees, stepped by 0.0997 min up to 100000 min: whole
    // minutes are seldom hit, so only the temperature list's own bound of 11900 minutes
    // keeps it small. It ends cycle 0 with its 11901st minute, ten rows each, and cycle 1
    // at once, without a stop.
    MeltingRun dc;
    for (auto &segment : dc.segments)
        segment = icedSegment(-5);
    std::fill(dc.params, dc.params + kMaxSegments, dcParams(CRasPG::cF_F10));
    dc.run(kMaxSegments, settings(0.0997, 100000, 1));
    QCOMPARE(dc.host.statuses, QStringList({"START", "START", "END"}));
    QCOMPARE(dc.temperatureRows.size(), 11901 * 10);
    QVERIFY(dc.currentRows.size() < 1000);

    // The second pass's power lists: one minute per step of 1 min.
    QVector<double> p;
    RectifierPowerList q, s;
    dc.host.statuses.clear();
    dc.engine.runMelting(dc.segments, kMaxSegments, dc.params, &dc.state, &dc.totals, settings(1, 100000), 1, p, q,
                         s);
    QCOMPARE(p.size(), 11901);
    QCOMPARE(q.size(), 11901);
    QCOMPARE(s.size(), 11901);
    QCOMPARE(dc.host.statuses.count("SUCCESS"), 0);
    QCOMPARE(dc.host.statuses.last(), QString("END"));
}

void TestMeltingLoops::meltingCurrentSearch_data()
{
    QTest::addColumn<double>("airTemp");
    QTest::addColumn<double>("icedLength");
    QTest::addColumn<double>("nominalTime");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");
    QTest::newRow("thaw") << 1.0 << 10.0 << 40.0 << 0.0 << 0.0;
    QTest::newRow("no ice") << -5.0 << 0.0 << 40.0 << 0.0 << 0.0;
    QTest::newRow("no current is enough") << -5.0 << 10.0 << 0.0 << 9999.75 << 10000.0;
    QTest::newRow("frost") << -5.0 << 10.0 << 40.0 << 100.0 << 9999.0;
}

void TestMeltingLoops::meltingCurrentSearch()
{
    QFETCH(double, airTemp);
    QFETCH(double, icedLength);
    QFETCH(double, nominalTime);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    SegmentCalcData segment = icedSegment(airTemp);
    segment.Lgu = icedLength;
    CalcSettings s = settings(0.1, 120);
    s.nominTime = nominalTime;
    CRasPG engine;
    engine.iceLambda = CRasPG::iceConductivity(segment.gamma);
    const double current = engine.findCurrent(0, &segment, s);
    QVERIFY2(current >= lowest && current <= highest, qPrintable(QString::number(current)));
}

void TestMeltingLoops::repeatedSearchWithOneInputChanged_data()
{
    QTest::addColumn<int>("input");
    const char *names[] = {"diameter", "ice wall", "ice density", "wind", "air", "beta", "r20",
                           "time step", "maximum time", "nominal time", "ice conductivity"};
    for (int input = 0; input < 11; ++input)
        QTest::newRow(names[input]) << input;
}

void TestMeltingLoops::repeatedSearchWithOneInputChanged()
{
    // An engine that searched before must answer a changed question as a fresh one does.
    QFETCH(int, input);
    SegmentCalcData segment = icedSegment(-5);
    segment.Vv = 3;
    segment.beta = 0.004;
    CalcSettings s = settings(0.1, 120);
    CRasPG used;
    used.iceLambda = 0.0227;
    used.findCurrent(0, &segment, s);

    double *const inputs[] = {&segment.dpr, &segment.bg, &segment.gamma, &segment.Vv, &segment.T, &segment.beta,
                              &segment.r20, &s.presision, &s.maxTime, &s.nominTime};
    if (input < 10)
        *inputs[input] *= 1.1;
    else
        used.iceLambda = 0.02; // kept by the engine between searches
    CRasPG fresh;
    fresh.iceLambda = used.iceLambda;
    QCOMPARE(used.findCurrent(0, &segment, s), fresh.findCurrent(0, &segment, s));
}

void TestMeltingLoops::segmentWithoutIceRunsToTheTimeLimit()
{
    MeltingRun dc;
    dc.segments[0] = icedSegment(2);
    dc.segments[1] = icedSegment(2);
    dc.segments[1].Lgu = 0;
    dc.params[0] = dc.params[1] = dcParams(CRasPG::cF_F10);
    dc.run(2, settings(0.5, 30, 2000));

    QCOMPARE(dc.host.statuses, QStringList({"START", "SUCCESS", "START", "SUCCESS", "END"}));
    QCOMPARE(dc.state.cycleCount, 2);
    QVERIFY(dc.state.meltingTime[0][0] > 0);
    QVERIFY(dc.state.meltingTime[1][0] > 0);
    QCOMPARE(dc.state.meltingTime[0][1], -1.0);
    QCOMPARE(dc.state.meltingTime[1][1], -1.0);
    QCOMPARE(dc.host.lastMinutes, 30.0);
}

void TestMeltingLoops::stopEndsOnlyTheCurrentCycle()
{
    MeltingRun dc;
    dc.segments[0] = icedSegment(2);
    dc.params[0] = dcParams(CRasPG::cF_2F10);
    dc.host.onProgressCall = [&dc](int call) {
        if (call == 5)
            dc.engine.stop();
    };
    dc.run(1, settings(0.1, 120, 1500));

    QCOMPARE(dc.host.statuses, QStringList({"START", "SUCCESS", "START", "START", "END"}));
    QCOMPARE(dc.host.units, QVector<int>({0, 0, 1, 2, -1})); // each cycle's statuses name it
    QCOMPARE(dc.state.cycleCount, 3);
    QCOMPARE(dc.state.meltingTime[0][0], -1.0);
    QVERIFY(dc.state.meltingTime[1][0] > 0);
    QVERIFY(dc.state.meltingTime[2][0] > 0);
}

void TestMeltingLoops::closeEndsTheRunWithoutResults()
{
    MeltingRun dc;
    dc.segments[0] = icedSegment(-5);
    dc.params[0] = dcParams(CRasPG::cF_F10);
    dc.state.cycleCount = 77;
    dc.state.meltingTime[0][0] = 555;
    dc.host.onProgressCall = [&dc](int call) {
        if (call == 5)
            dc.engine.stopCycle();
    };
    dc.run(1, settings(0.1, 120));

    QCOMPARE(dc.host.statuses, QStringList({"START"}));
    QCOMPARE(dc.host.progressCount, 5);
    QCOMPARE(dc.state.cycleCount, 77);
    QCOMPARE(dc.state.meltingTime[0][0], 555.0);

    // The next run starts afresh.
    dc.host.onProgressCall = nullptr;
    dc.host.statuses.clear();
    dc.run(1, settings(0.1, 120));
    QCOMPARE(dc.host.statuses.last(), QString("END"));
}

void TestMeltingLoops::combinedMeltingSwitchesSchemeForTheSecondCycle()
{
    MeltingRun dc;
    dc.segments[0] = icedSegment(2);
    dc.params[0] = dcParams(CRasPG::cF_F10);
    dc.params[0].scheme2 = CRasPG::cF_FZ10;
    dc.host.kind = "COMBO";
    dc.run(1, settings(0.1, 120, 1500));

    // The second scheme has three conductors, so the run goes on to a third cycle.
    QCOMPARE(dc.params[0].scheme, int(CRasPG::cF_FZ10));
    QCOMPARE(dc.state.cycleCount, 3);
    QCOMPARE(dc.host.statuses.count("START"), 3);
}

void TestMeltingLoops::combinedMeltingLeavesTheSecondCycleOutOfTheMaxima()
{
    // Phase-phase at 2 kV from one unit for cycle 0: 2700 V over 3/3.1415 + 2 ohm gives
    // I0 = 913.72 A in A and B. Cycles 1 and 2 switch to phase against two phases with two
    // units at each end: 10800 V over 6/3.1415 + 1.5 ohm gives I1 = 3167.23 A in B and half
    // of it in A and C. B melted with A, so cycle 1 ends at once; the stop pressed when
    // cycle 2 starts leaves it without a step. The maxima then see cycle 0 alone.
    MeltingRun dc;
    dc.segments[0] = icedSegment(-5);
    dc.params[0] = dcParams(CRasPG::cF_F10);
    dc.params[0].uLin1 = 2;
    dc.params[0].uLin2 = 2;
    dc.params[0].scheme2 = CRasPG::cF_2F22;
    dc.host.kind = "COMBO";
    dc.host.onStatusCall = [&dc](const QString &) {
        if (dc.host.statuses.count("START") == 3)
            dc.engine.stop();
    };
    dc.run(1, settings(0.1, 120));

    const double I0 = 913.7186254443607;
    const double I1 = 3167.233774417139;
    QCOMPARE(dc.host.statuses, QStringList({"START", "START", "START", "SUCCESS", "END"}));
    QCOMPARE(dc.state.cycleCount, 3);
    QVERIFY(std::fabs(dc.state.secondCycleStartCurrent - I1) < 1e-9);
    // (1.35 x 8000 V - 0.95496 x 6/3.1415 ohm x I0) x I0, the supply of the last scheme.
    QVERIFY(std::fabs(dc.state.maxPower - 8.34542965252583) < 1e-9);
    QVERIFY(std::fabs(dc.state.steadyPower - 8.34542965252583) < 1e-9);
    QVERIFY(std::fabs(dc.totals.startCurrentA - I0) < 1e-9);
    QVERIFY(std::fabs(dc.totals.startCurrentB - I0) < 1e-9);
    QCOMPARE(dc.totals.startCurrentC, 0.0);
    QVERIFY(std::fabs(dc.totals.startEarthCurrent) < 1e-9);
    QVERIFY(std::fabs(dc.totals.currentB[1] - I1) < 1e-9); // cycle 1 did run at I1

    // The second pass at a given current counts every cycle.
    QVector<double> p;
    RectifierPowerList q, s;
    dc.host.onStatusCall = nullptr;
    dc.engine.runMelting(dc.segments, 1, dc.params, &dc.state, &dc.totals, settings(0.1, 120), 500, p, q, s);
    QCOMPARE(dc.state.cycleCount, 3);
    QCOMPARE(dc.totals.startCurrentA, 500.0);
    QCOMPARE(dc.totals.startCurrentB, 500.0); // carried in full only in cycle 1
    QCOMPARE(dc.totals.startCurrentC, 500.0);
}

void TestMeltingLoops::longCurrentListEndsTheCycle()
{
    MeltingRun dc;
    dc.segments[0] = icedSegment(2);
    dc.segments[0].Lgu = 0;
    dc.params[0] = dcParams(CRasPG::cF_Z10);
    dc.run(1, settings(1, 20000));
    QCOMPARE(dc.currentRows.size(), 11901);
    QCOMPARE(dc.host.lastMinutes, 11900.0);
    QCOMPARE(dc.host.statuses, QStringList({"START", "END"})); // ended, not stopped
}

void TestMeltingLoops::infiniteCurrentStopsWithAnError_data()
{
    QTest::addColumn<int>("scheme");
    QTest::newRow("DC") << int(CRasPG::cF_Z10);
    QTest::newRow("AC with powers") << int(CRasPG::c3FKz);
}

void TestMeltingLoops::infiniteCurrentStopsWithAnError()
{
    // A loop without resistance behind a supply without reactance.
    QFETCH(int, scheme);
    MeltingRun run;
    run.segments[0] = icedSegment(-5);
    run.segments[0].r20 = 0;
    run.segments[0].xUd = 0;
    run.params[0] = dcParams(scheme);
    run.params[0].xSys1 = run.params[0].rZaz1 = run.params[0].rZaz2 = 0;
    run.state.cycleCount = 77;
    for (double *powers : {run.results.p, run.results.q, run.results.s})
        std::fill(powers, powers + AcResults::kSlots, -1.0);
    if (scheme == CRasPG::cF_Z10)
        run.run(1, settings(0.1, 120));
    else
        run.runBySegment(1, settings(0.1, 120));

    QCOMPARE(run.host.statuses, QStringList({"START", "ERROR", "END"}));
    QCOMPARE(run.state.cycleCount, 77);
    // The powers of a loop without impedance are not numbers: the caller's values stay.
    QCOMPARE(run.results.p[0], -1.0);
    QCOMPARE(run.results.q[0], -1.0);
    QCOMPARE(run.results.s[0], -1.0);
}

void TestMeltingLoops::acRunReportsEachFreedSegmentOnce_data()
{
    QTest::addColumn<double>("firstWall");
    QTest::addColumn<double>("secondWall");
    QTest::addColumn<double>("secondIcedLength");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QVector<int>>("units"); // of the statuses, in order
    const QStringList prepared{"START", "START"};
    QTest::newRow("both iced") << 0.3 << 0.6 << 10.0 << prepared + QStringList{"SUCCESS", "SUCCESS", "END"}
                               << QVector<int>{0, 1, 0, 1, -1};
    // Each freed segment is named by its place, whatever the order it melts in.
    QTest::newRow("the second melts first") << 1.0 << 0.1 << 10.0
                                            << prepared + QStringList{"SUCCESS", "SUCCESS", "END"}
                                            << QVector<int>{0, 1, 1, 0, -1};
    QTest::newRow("second without length of ice") << 0.3 << 0.6 << 0.0 << prepared + QStringList{"SUCCESS", "END"}
                                                  << QVector<int>{0, 1, 0, -1};
    QTest::newRow("no ice wall") << 0.0 << 0.0 << 10.0 << prepared + QStringList{"END"} << QVector<int>{0, 1, -1};
}

void TestMeltingLoops::acRunReportsEachFreedSegmentOnce()
{
    QFETCH(double, firstWall);
    QFETCH(double, secondWall);
    QFETCH(double, secondIcedLength);
    QFETCH(QStringList, statuses);
    MeltingRun ac;
    ac.segments[0] = ac.segments[1] = icedSegment(-5);
    ac.segments[0].bg = firstWall;
    ac.segments[1].bg = secondWall;
    ac.segments[1].Lgu = secondIcedLength;
    ac.params[0].scheme = ac.params[1].scheme = CRasPG::c3FKz;
    ac.params[0].uLin1 = ac.params[1].uLin1 = 10;
    ac.segments[1].p_count = 2;
    ac.results.meltingTime[0] = ac.results.meltingTime[1] = 555;
    ac.results.wireCurrent[0] = ac.results.wireCurrent[1] = 555;
    ac.runBySegment(2, settings(0.1, 120));

    QCOMPARE(ac.host.statuses, statuses);
    QTEST(ac.host.units, "units");
    // Each minute's row holds every segment's current of that step.
    if (!ac.currentRows.isEmpty()) {
        const double I = ac.host.firstCurrent;
        QCOMPARE(ac.currentRows.first(), QVector<double>({I, I / 2}));
        QCOMPARE(ac.temperatureRows.first(), QVector<double>({-5.0, -5.0}));
    }
    const bool firstIced = firstWall > 0;
    const bool secondIced = secondWall > 0 && secondIcedLength > 0;
    QCOMPARE(ac.results.meltingTime[0] > 0, firstIced);
    QCOMPARE(ac.results.meltingTime[1] > 0, secondIced);
    if (!firstIced)
        QCOMPARE(ac.results.meltingTime[0], 0.0);
    if (!secondIced)
        QCOMPARE(ac.results.meltingTime[1], 0.0);
    if (firstIced && secondIced) // the thinner ice goes first; the run goes on until the last
        QCOMPARE(ac.results.meltingTime[0] < ac.results.meltingTime[1], firstWall < secondWall);
}

void TestMeltingLoops::acRunStopAndClose_data()
{
    QTest::addColumn<bool>("close");
    QTest::addColumn<int>("atProgress"); // the progress report it is pressed at; 0: while preparing
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<int>("progress");
    QTest::newRow("stop") << false << 5 << QStringList({"START", "END"}) << 5;
    QTest::newRow("close") << true << 5 << QStringList({"START"}) << 5;
    // The run still makes its first step, then ends.
    QTest::newRow("stop while preparing") << false << 0 << QStringList({"START", "END"}) << 1;
}

void TestMeltingLoops::acRunStopAndClose()
{
    QFETCH(bool, close);
    QFETCH(int, atProgress);
    QFETCH(QStringList, statuses);
    MeltingRun ac;
    ac.segments[0] = icedSegment(-5);
    ac.params[0].scheme = CRasPG::c3FKz;
    ac.params[0].uLin1 = 10;
    const auto press = [&ac, close] { close ? ac.engine.stopCycle() : ac.engine.stop(); };
    ac.host.onProgressCall = [press, atProgress](int call) {
        if (call == atProgress)
            press();
    };
    ac.host.onStatusCall = [press, atProgress](const QString &status) {
        if (atProgress == 0 && status == QLatin1String("START"))
            press();
    };
    ac.runBySegment(1, settings(0.1, 120));
    QCOMPARE(ac.host.statuses, statuses);
    QTEST(ac.host.progressCount, "progress");
    QCOMPARE(ac.results.meltingTime[0], 0.0); // not freed
}

void TestMeltingLoops::wholeMinutesAreRecorded_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("maxTime");
    QTest::addColumn<int>("minutes");
    QTest::newRow("0.1 min hits every minute") << 0.1 << 10.0 << 11;
    QTest::newRow("0.3 min hits every third") << 0.3 << 10.0 << 4;
    // Settings typed far beyond any melting: the minutes reached are recorded safely.
    QTest::newRow("a billion minutes") << 1e7 << 1e9 << 101;
    QTest::newRow("beyond the range of int") << 1e9 << 1e10 << 11;
}

void TestMeltingLoops::wholeMinutesAreRecorded()
{
    QFETCH(double, step);
    QFETCH(double, maxTime);
    QFETCH(int, minutes);
    MeltingRun dc;
    dc.segments[0] = icedSegment(2);
    dc.segments[0].Lgu = 0;
    dc.params[0] = dcParams(CRasPG::cF_Z10);
    dc.run(1, settings(step, maxTime));

    QCOMPARE(dc.host.statuses, QStringList({"START", "SUCCESS", "END"}));
    QCOMPARE(dc.currentRows.size(), minutes);
    // 13500 V over 3/3.1415 ohm of the rectifier, 1 ohm of wire and 1 ohm of earthing.
    const double current = 13500 / (3 / 3.1415 + 2);
    QVERIFY(std::fabs(dc.state.lastCurrent[0] - current) < 1e-9);
    QVERIFY(std::fabs(dc.totals.startAcCurrent - 0.8 * current) < 1e-9);
}

void TestMeltingLoops::refusedRuns_data()
{
    QTest::addColumn<bool>("ac");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("scheme");
    QTest::newRow("DC, zero step") << false << 0.0 << 1 << int(CRasPG::cF_F10);
    QTest::newRow("DC, negative step") << false << -0.1 << 1 << int(CRasPG::cF_F10);
    QTest::newRow("DC, eleven segments") << false << 0.1 << 11 << int(CRasPG::cF_F10);
    QTest::newRow("DC, no scheme") << false << 0.1 << 1 << -1;
    QTest::newRow("DC, AC scheme") << false << 0.1 << 1 << int(CRasPG::c3FKz);
    QTest::newRow("AC, zero step") << true << 0.0 << 1 << int(CRasPG::c3FKz);
    QTest::newRow("AC, eleven segments") << true << 0.1 << 11 << int(CRasPG::c3FKz);
    QTest::newRow("AC, no scheme") << true << 0.1 << 1 << -1;
    QTest::newRow("AC, beyond the table") << true << 0.1 << 1 << 30;
    QTest::newRow("AC, DC scheme") << true << 0.1 << 1 << int(CRasPG::cF_F10);
}

void TestMeltingLoops::refusedRuns()
{
    QFETCH(bool, ac);
    QFETCH(double, step);
    QFETCH(int, count);
    QFETCH(int, scheme);
    MeltingRun dc;
    for (auto &s : dc.segments)
        s = icedSegment(-5);
    for (auto &p : dc.params)
        p = dcParams(scheme);
    dc.state.cycleCount = 77;
    std::fill(std::begin(dc.results.meltingTime), std::end(dc.results.meltingTime), 555.0);
    if (ac) {
        dc.runBySegment(count, settings(step, 120));
    } else {
        dc.run(count, settings(step, 120));
    }
    QCOMPARE(dc.host.statuses, QStringList({"END"}));
    QCOMPARE(dc.host.progressCount, 0);
    QCOMPARE(dc.state.cycleCount, 77);
    QCOMPARE(dc.results.meltingTime[0], 555.0);
}

void TestMeltingLoops::acFirstStep_data()
{
    // 10 km at 0.1 ohm/km and 0.4 ohm/km, temperature-independent: sum R 1, sum X 4;
    // supply rSys1 2 ohm, xSys1 0, 10 kV; earthing 0.5 + 1.5 ohm and an earth return of
    // 1 ohm over the 10 km; at substation 2 rSys2 3 ohm, xSys2 2 ohm.
    QTest::addColumn<int>("scheme");
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("s");
    QTest::newRow("three-phase") << int(CRasPG::c3FKz) << 1154.7005383792514 << 12.0 << 16.0 << 20.0;
    // Two conductors in the loop: P = I² x (rSys1 + 2 sum R).
    QTest::newRow("two-phase") << int(CRasPG::c2FKz) << 1118.033988749895 << 5.0 << 10.0 << 11.180339887498949;
    // Earth loops: 2 + 2 + 1 ohm and the wire resistance three times, once or a third.
    QTest::newRow("snake, phase voltage") << int(CRasPG::cZmY) << 645.4972243679028 << -1.0 << -1.0 << -1.0;
    QTest::newRow("snake, line voltage") << int(CRasPG::cZmD) << 1118.033988749895 << -1.0 << -1.0 << -1.0;
    QTest::newRow("phase-earth, phase voltage") << int(CRasPG::cF_ZY) << 800.6407690254357 << -1.0 << -1.0 << -1.0;
    QTest::newRow("phase-earth, line voltage") << int(CRasPG::cF_ZD) << 1386.7504905630728 << -1.0 << -1.0 << -1.0;
    QTest::newRow("three phases-earth, phase voltage") << int(CRasPG::c3F_ZY) << 866.0254037844387 << -1.0 << -1.0
                                                       << -1.0;
    QTest::newRow("three phases-earth, line voltage") << int(CRasPG::c3F_ZD) << 1500.0 << -1.0 << -1.0 << -1.0;
    // Both supplies in series: (1 + 2 + 3)² + (4 + 0 + 2)².
    QTest::newRow("phases against each other") << int(CRasPG::cVstr) << 1178.5113019775793 << -1.0 << -1.0 << -1.0;
}

void TestMeltingLoops::acFirstStep()
{
    QFETCH(int, scheme);
    QFETCH(double, current);
    QFETCH(double, p);
    QFETCH(double, q);
    QFETCH(double, s);
    MeltingRun ac;
    ac.segments[0] = icedSegment(-5);
    ac.params[0].scheme = scheme;
    ac.params[0].uLin1 = 10;
    ac.params[0].rSys1 = 2;
    ac.params[0].rZaz1 = 0.5;
    ac.params[0].rZaz2 = 1.5;
    ac.params[0].rUd = 0.1;
    ac.params[0].rSys2 = 3;
    ac.params[0].xSys2 = 2;
    for (double *powers : {ac.results.p, ac.results.q, ac.results.s})
        std::fill(powers, powers + AcResults::kSlots, -1.0);
    ac.runBySegment(1, settings(0.1, 120));

    QVERIFY(std::fabs(ac.host.firstCurrent - current) < 1e-9);
    QVERIFY(std::fabs(ac.results.p[0] - p) < 1e-9);
    QVERIFY(std::fabs(ac.results.q[0] - q) < 1e-9);
    QVERIFY(std::fabs(ac.results.s[0] - s) < 1e-9);
    QCOMPARE(ac.host.statuses, QStringList({"START", "SUCCESS", "END"}));
    QVERIFY(ac.results.meltingTime[0] > 0);
    QCOMPARE(ac.temperatureRows.first(), QVector<double>{-5.0});
}

void TestMeltingLoops::protectionWireFirstStep_data()
{
    // Flat table of 1 ohm/km and no internal reactance; a 0.2 cm wire adds
    // 0.145 lg(1000 / 0.001) = 0.87 ohm/km: 10 km give R 10, X 8.7. The supply adds
    // rSys1 0.5 ohm and xSys1 0.5 ohm, the earth 1 ohm of earthing at substation 1
    // (substation 2's 5 ohm stay out) and 1 ohm of return. Two wires 11 m apart add
    // 0.284 ohm/km of mutual reactance, wire against wire 4 m apart takes 0.348 off;
    // DC loops see the rectifier's 3 x (0.5 + 1) / 3.1415 ohm instead of reactance.
    QTest::addColumn<int>("scheme");
    QTest::addColumn<double>("lineVoltage");
    QTest::addColumn<double>("voltageAfter");
    QTest::addColumn<double>("current");
    // 10000 / sqrt(9.2² + 12.5²)
    QTest::newRow("one wire, line voltage") << int(CRasPG::cTZW) << 10.0 << 10.0 << 644.3036834428208;
    QTest::newRow("one wire, phase voltage") << int(CRasPG::cTZW_UF) << 17.3205080756 << 10.0 << 644.3036834428208;
    // 5000 / sqrt((0.5 + 5.77)² + (1.5 + 5.5)²)
    QTest::newRow("two wires, line voltage") << int(CRasPG::c2TZW) << 10.0 << 10.0 << 532.0570843306581;
    QTest::newRow("two wires, phase voltage") << int(CRasPG::c2TZW_UF) << 17.3205080756 << 10.0 << 532.0570843306581;
    // 10000 / sqrt((0.5 + 2 x 5.223)² + (0.5 + 20)²)
    QTest::newRow("wire against wire") << int(CRasPG::cTTW) << 10.0 << 10.0 << 430.30584610985034;
    // 13500 / (11 + 1 + 1.432), half of 13500 / (5.5 + 1 + 1.432), 13500 / (1.432 + 20)
    QTest::newRow("one wire, DC") << int(CRasPG::cTZD) << 10.0 << 10.0 << 1005.0298592350348;
    QTest::newRow("two wires, DC") << int(CRasPG::c2TZD) << 10.0 << 10.0 << 850.9365061848533;
    QTest::newRow("wire against wire, DC") << int(CRasPG::cTTD) << 10.0 << 10.0 << 629.8863805138868;
}

void TestMeltingLoops::protectionWireFirstStep()
{
    QFETCH(int, scheme);
    QFETCH(double, lineVoltage);
    QFETCH(double, voltageAfter);
    QFETCH(double, current);
    MeltingRun ac;
    ac.segments[0] = icedSegment(-5);
    ac.segments[0].dpr = 0.2;
    ac.segments[0].bg = 0.5;
    ac.params[0].scheme = scheme;
    ac.params[0].uClass = CRasPG::U110;
    ac.params[0].uLin1 = lineVoltage;
    ac.params[0].rSys1 = 0.5;
    ac.params[0].xSys1 = 0.5;
    ac.params[0].xReak1 = 1;
    ac.params[0].rZaz1 = 1;
    ac.params[0].rZaz2 = 5;
    ac.params[0].rUd = 0.1;
    TrosTable table;
    for (int k = 0; k < 4; ++k) {
        table.I[k] = 100.0 * (k + 1);
        table.R[k] = 1;
    }
    table.pointCount = 4;
    table.mode = 2;
    ac.runBySegment(1, settings(0.1, 120), table);

    QVERIFY(std::fabs(ac.params[0].uLin1 - voltageAfter) < 1e-9);
    QVERIFY2(std::fabs(ac.host.firstCurrent - current) < 1e-6, qPrintable(QString::number(ac.host.firstCurrent, 'g', 17)));
    QCOMPARE(ac.host.statuses.last(), QString("END"));
}

void TestMeltingLoops::eachProtectionSegmentTakesItsOwnTable()
{
    // Two equal wires whose tables hold a flat resistance of 1 and 4 ohm/km.
    // Without beta the admissible current is sqrt(heat / R * 1000), so the
    // second wire's is half the first's.
    MeltingRun ac;
    for (int j = 0; j < 2; ++j) {
        ac.segments[j] = icedSegment(-5);
        ac.segments[j].dpr = 1.1;
        ac.segments[j].mst = 700;
        ac.params[j].scheme = CRasPG::cTZW;
        ac.params[j].uClass = CRasPG::U110;
        ac.params[j].uLin1 = 6;
    }
    TrosTables tables;
    for (int j = 0; j < 2; ++j) {
        TrosTable &table = tables[j];
        table.I[0] = 10;
        table.I[1] = 1000;
        table.R[0] = table.R[1] = j == 0 ? 1 : 4;
        table.X[0] = table.X[1] = 1;
        table.pointCount = 2;
        table.mode = 2;
    }
    ac.engine.runMeltingBySegment(ac.segments, 2, ac.params, ac.results, settings(0.1, 120), tables,
                                  ac.temperatureRows, ac.currentRows);

    const double first = ac.results.admissibleCurrent[0];
    const double second = ac.results.admissibleCurrent[1];
    QVERIFY(first > 0);
    QVERIFY2(std::fabs(first / second - 2) < 1e-9, qPrintable(QString::number(first / second, 'g', 12)));
}

void TestMeltingLoops::shortProtectionTableEndsWithFiniteResults()
{
    MeltingRun ac;
    ac.segments[0] = icedSegment(-5);
    ac.segments[0].dpr = 1.1;
    ac.segments[0].mst = 700;
    ac.segments[0].beta = 0.004;
    ac.params[0].scheme = CRasPG::cTZW;
    ac.params[0].uClass = CRasPG::U110;
    ac.params[0].uLin1 = 6;
    // Six points of a steel wire; the slots after them hold nothing.
    TrosTable table;
    const double I[] = {20, 40, 60, 80, 100, 120};
    const double R[] = {3.1, 3.3, 3.6, 3.9, 4.1, 4.2};
    const double X[] = {0.9, 1.3, 1.6, 1.8, 1.9, 1.9};
    std::copy(std::begin(I), std::end(I), table.I);
    std::copy(std::begin(R), std::end(R), table.R);
    std::copy(std::begin(X), std::end(X), table.X);
    table.pointCount = 6;
    table.mode = 2;
    ac.runBySegment(1, settings(0.1, 120), table);

    QCOMPARE(ac.host.statuses, QStringList({"START", "SUCCESS", "END"}));
    QVERIFY(allFinite(ac.results.meltingTime, 5 * AcResults::kSlots));
    QVERIFY(ac.results.meltingTime[0] > 0);
    QVERIFY(ac.results.admissibleCurrent[0] > 0);

    // An empty table cannot give a current: the run says so and ends.
    ac.host.statuses.clear();
    ac.runBySegment(1, settings(0.1, 120));
    QCOMPARE(ac.host.statuses, QStringList({"START", "ERROR", "END"}));
}

void TestMeltingLoops::unsettledAdmissibleCurrentStillEnds()
{
    // A table whose resistance sends the admissible current from 100 A to 1000 A and
    // back: the current for the temperature limit never settles.
    MeltingRun ac;
    ac.segments[0] = icedSegment(-5);
    ac.segments[0].dpr = 1.1;
    ac.segments[0].mst = 700;
    ac.params[0].scheme = CRasPG::cTZW;
    ac.params[0].uClass = CRasPG::U110;
    ac.params[0].uLin1 = 6;
    const SegmentCalcData &seg = ac.segments[0];
    const double tlim = seg.maxTempInLongTime;
    const double heat = (tlim - seg.T) * CRasPG::heatLoss(tlim, seg.T, seg.Vv, seg.Ang, seg.dpr) * 1000;
    TrosTable table;
    table.I[0] = 100;
    table.I[1] = 1000;
    table.R[0] = heat / (1000.0 * 1000.0);
    table.R[1] = heat / (100.0 * 100.0);
    table.pointCount = 2;
    ac.runBySegment(1, settings(0.1, 120), table);

    QCOMPARE(ac.host.statuses.first(), QString("START"));
    QCOMPARE(ac.host.statuses.last(), QString("END"));
    QVERIFY(ac.results.admissibleCurrent[0] == 100 || ac.results.admissibleCurrent[0] == 1000);
    QVERIFY(allFinite(ac.results.meltingTime, 5 * AcResults::kSlots));
}

QTEST_GUILESS_MAIN(TestMeltingLoops)
#include "tst_meltingloops.moc"
