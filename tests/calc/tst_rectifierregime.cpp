/*
 * Checks CRasUPG's rectifier melting regime: the loop resistance each scheme presents, the DC
 * voltage, current and powers it reports for each substation, the cases it refuses with their
 * exact texts, and agreement with values worked by hand. Each test builds a Line, adjusts its one
 * or two segments and MeltingParams, then passes count, segments, params and totals to CRasUPG.
 * Outputs and the error string are preloaded with sentinels (marked(), a caller's text) so a test
 * can tell whether calc wrote them. The last test feeds calc's result back through RectifierUnit
 * and DirectSupplyModel to show the operating point reproduces itself.
 */
#include "calc/CRasPG.h"
#include "calc/CRasUPG.h"
#include "calc/RectifierUnit.h"
#include "calc/SupplyModels.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/calc/RegimeTexts.h"

#include <QtTest>

#include <cmath>
#include <cstring>

namespace {
// A line whose every phase has the loop resistance given per conductor.
struct Line
{
    // Sized for kMaxSegments, but only the first count entries are set up and passed on.
    SegmentCalcData segments[kMaxSegments];
    MeltingParams params[kMaxSegments];
    // Temperatures are indexed [cycle][segment] for each phase; the memset in the constructor
    // makes every cycle and segment not set below read as 0.
    CycleTotals totals;
    int count = 1;

    Line(int scheme, double phaseResistance)
    {
        std::memset(&totals, 0, sizeof totals);
        // One conductor of unit length at 20 °C makes each phase's resistance exactly r20; the
        // loopResistance rows with 1 ohm phases rely on this.
        segments[0].r20 = phaseResistance;
        segments[0].beta = 0.004;
        segments[0].p_count = 1;
        segments[0].length = 1;
        totals.tempA[0][0] = totals.tempB[0][0] = totals.tempC[0][0] = 20;
        params[0].scheme = scheme;
    }
    // Sets both ends' melting voltages in kV and gives both ends the same system and reactor
    // reactance; system and earthing resistances are left as the tests set them.
    void supply(double uLin1, double uLin2, double xSys = 0.5, double xReak = 0)
    {
        params[0].uLin1 = uLin1;
        params[0].uLin2 = uLin2;
        params[0].xSys1 = params[0].xSys2 = xSys;
        params[0].xReak1 = params[0].xReak2 = xReak;
    }
};

// An id of 0 or below: the end is fed directly.
TransformatorRec noTransformer()
{
    // Keeps the rest of the fixture, so only the id differs from a real transformer.
    TransformatorRec tr = CalcFixtures::tmn6300();
    tr.id = 0;
    return tr;
}


// Relative tolerance with a floor of 1 on the scale, so expected values below 1, including 0, are
// met to within relative itself; for 3.3 and 1e-9 the bound is 3.3e-9.
bool near(double actual, double expected, double relative = 1e-9)
{
    return std::fabs(actual - expected) <= relative * qMax(1.0, std::fabs(expected));
}

// Every field gets the sentinel 7 so isMarked can tell an output calc never wrote.
DcResult marked()
{
    DcResult r;
    r.uHv = r.uBus = r.uAc = r.s = r.ud = r.id = r.p = r.q = 7;
    return r;
}

bool isMarked(const DcResult &r)
{
    return r.uHv == 7 && r.uBus == 7 && r.uAc == 7 && r.s == 7 && r.ud == 7 && r.id == 7 && r.p == 7 && r.q == 7;
}

// A regime at the melting current of 400 A.
DcResult at400(double uHv, double uBus, double uAc, double s, double ud, double p, double q)
{
    // The aggregate order uHv, uBus, uAc, s, ud, id, p, q must match DcResult's declaration;
    // everySupplyOfEveryEnd indexes the fields in the same order.
    return {uHv, uBus, uAc, s, ud, 400, p, q};
}

// Catalogue row 24: the same transformer with a 10 kV low side.
TransformatorRec tmn6300LowSide10()
{
    TransformatorRec tr = CalcFixtures::tmn6300();
    // A positive id keeps it a transformer; unn 11 and usnn 10 let it serve the 10 kV melting
    // voltage of substation 2, which plain tmn6300 refuses.
    tr.id = 24;
    tr.unn = 11;
    tr.usnn = 10;
    return tr;
}
} // namespace

// Needed so DcResult can be a QTest data column.
Q_DECLARE_METATYPE(DcResult)

class TestRectifierRegime : public QObject
{
    Q_OBJECT
private slots:
    void loopResistance_data();
    void loopResistance();
    void unitVoltages_data();
    void unitVoltages();
    void refusals_data();
    void refusals();
    void transformerEndAgainstHandCalculation();
    void everySupplyOfEveryEnd_data();
    void everySupplyOfEveryEnd();
    void operatingPointIsSelfConsistent();
};

void TestRectifierRegime::loopResistance_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("warmLine"); // else one segment of 1 ohm per phase at 20 °C
    QTest::addColumn<double>("resistance");

    // The warm line: phase resistances RA 1.5, RB 1.8, RC 1.65 ohm over two segments.
    QTest::newRow("phase-phase") << int(CRasPG::cF_F22) << true << 3.3;
    QTest::newRow("phase-phase, earth shunt") << int(CRasPG::cF_FZ11) << true << 2.4473684210526314;
    QTest::newRow("phase-two phases") << int(CRasPG::cF_2F10) << true << 2.3608695652173912;
    QTest::newRow("phase-two phases, earth shunt") << int(CRasPG::cF_2FZ10) << true << 2.1018237082066868;
    QTest::newRow("phase-earth") << int(CRasPG::cF_Z10) << true << 3.5;
    QTest::newRow("AC scheme") << int(CRasPG::cF_ZD) << true << 0.0;
    QTest::newRow("earth shunt, 1 ohm phases") << int(CRasPG::cF_FZ10) << false << 1.0 + 2.0 / 3.0;
    QTest::newRow("phase-earth, 1 ohm phase") << int(CRasPG::cF_Z10) << false << 3.0;
}

void TestRectifierRegime::loopResistance()
{
    QFETCH(int, scheme);
    QFETCH(bool, warmLine);
    QFETCH(double, resistance);

    // Earthing of 2 ohm in all.
    Line line(scheme, 1.0);
    line.params[0].rZaz1 = 1.5;
    line.params[0].rZaz2 = 0.5;
    if (warmLine) {
        // Segment 1 is 0.5 ohm × 2 over 2 conductors, again 0.5 ohm at 20 °C, so each phase is 1 +
        // 0.5 at 20 °C; at 70 °C the factor 1 + 0.004·50 = 1.2 gives RB 1.8, at 45 °C the factor
        // 1.1 gives RC 1.65.
        line.count = 2;
        line.segments[1] = line.segments[0];
        line.segments[1].r20 = 0.5;
        line.segments[1].length = 2;
        line.segments[1].p_count = 2;
        for (int i = 0; i < 2; ++i) {
            line.totals.tempA[0][i] = 20;
            line.totals.tempB[0][i] = 70;
            line.totals.tempC[0][i] = 45;
        }
    }
    // Later cycles' temperatures are not the loop's.
    line.totals.tempA[1][0] = 500;
    CRasUPG regime;
    const double r = regime.lineResistance(line.count, line.segments, line.params, line.totals);
    // On failure the actual value is printed with 17 significant digits.
    QVERIFY2(near(r, resistance), qPrintable(QString::number(r, 'g', 17)));
}

void TestRectifierRegime::unitVoltages_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<double>("uLin1");
    QTest::addColumn<double>("uLin2");
    QTest::addColumn<double>("xReak");
    QTest::addColumn<double>("ud1");
    QTest::addColumn<double>("ud2"); // NaN: substation 2 untouched
    QTest::addColumn<double>("sPerUnitPower"); // s over sqrt(p^2 + q^2)

    // NaN marks rows whose substation 2 must stay as marked(); it is tested with isnan since NaN
    // never equals itself.
    const double untouched = std::nan("");
    // Loop 8 ohm at 1000 A: 8 kV.
    QTest::newRow("one unit") << int(CRasPG::cF_F10) << 10.0 << 0.0 << 0.0 << 8.0 << untouched << 1.0;
    QTest::newRow("one unit, reactor") << int(CRasPG::cF_F10) << 10.0 << 0.0 << 0.4 << 8.0 << untouched << 1.0;
    QTest::newRow("two units in series") << int(CRasPG::cF_F20) << 10.0 << 0.0 << 0.0 << 8.0 << untouched << 1.0;
    QTest::newRow("two ends share by voltage") << int(CRasPG::cF_F11) << 10.0 << 6.0 << 0.0 << 5.0 << 3.0 << 1.0;
    QTest::newRow("two pairs") << int(CRasPG::cF_F22) << 10.0 << 10.0 << 0.0 << 2.0 << 2.0 << 2.0;
    QTest::newRow("two pairs, reactors") << int(CRasPG::cF_F22) << 10.0 << 10.0 << 0.3 << 2.0 << 2.0 << 2.0;
}

void TestRectifierRegime::unitVoltages()
{
    QFETCH(int, scheme);
    QFETCH(double, uLin1);
    QFETCH(double, uLin2);
    QFETCH(double, xReak);
    QFETCH(double, ud1);
    QFETCH(double, ud2);
    QFETCH(double, sPerUnitPower);

    Line line(scheme, 4.0);
    line.supply(uLin1, uLin2, 0.5, xReak);
    DcResult out1;
    // Only out2 is marked: out1 is written on every success, while substation 2 stays untouched
    // for one-end schemes.
    DcResult out2 = marked();
    QString err;
    // Both ends are fed directly, so out1.uHv must be 0.
    QVERIFY(CRasUPG().calc(line.count, line.segments, line.params, line.totals, 1000, noTransformer(),
                           noTransformer(), out1, out2, err));
    QVERIFY(err.isEmpty());

    QVERIFY2(near(out1.ud, ud1), qPrintable(QString::number(out1.ud)));
    QCOMPARE(out1.id, 1000.0);
    QCOMPARE(out1.uHv, 0.0);
    // A nonzero bus voltage is reported exactly when the end has a reactor.
    QCOMPARE(out1.uBus > 0, xReak > 0);
    QVERIFY(near(out1.s, sPerUnitPower * std::hypot(out1.p, out1.q)));
    // uAc is in volts while uLin is in kV, hence the factor 1000; the loaded AC voltage must stay
    // below the melting voltage.
    QVERIFY(out1.uAc > 0 && out1.uAc < 1000 * uLin1);
    if (std::isnan(ud2)) {
        QVERIFY(isMarked(out2));
    } else {
        QVERIFY2(near(out2.ud, ud2), qPrintable(QString::number(out2.ud)));
        QCOMPARE(out2.id, 1000.0);
        QVERIFY(near(out2.s, sPerUnitPower * std::hypot(out2.p, out2.q)));
    }
}

void TestRectifierRegime::refusals_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<double>("uLin1");
    QTest::addColumn<double>("uLin2");
    QTest::addColumn<double>("xSys2");
    QTest::addColumn<bool>("tr1");
    QTest::addColumn<bool>("tr2");
    QTest::addColumn<QString>("err"); // empty: err untouched

    // tmn6300 refuses a 10 kV melting voltage; the text carries 10 and 6.
    const QString misfit10 = RegimeTexts::twoWinding.arg(10).arg(6);
    QTest::newRow("AC scheme") << int(CRasPG::cF_ZD) << 6.0 << 6.0 << 0.5 << true << true << QString();
    QTest::newRow("protection wire") << int(CRasPG::cTZW) << 6.0 << 6.0 << 0.5 << true << true << QString();
    // Each scheme group prefixes the transformer text its own way; the rows pin every prefix
    // exactly, and Tr1 or Tr2 names the refusing end.
    QTest::newRow("one unit, transformer")
        << int(CRasPG::cF_Z10) << 10.0 << 0.0 << 0.5 << true << false << "Error CalcTpgParam : " + misfit10;
    QTest::newRow("two units, transformer")
        << int(CRasPG::cF_2F20) << 10.0 << 0.0 << 0.5 << true << false << "Error CalcTpgParam" + misfit10;
    // Transformer 1 is present but accepts 6 kV, so the refusal comes from transformer 2 at 10 kV.
    QTest::newRow("two ends, transformer 2") << int(CRasPG::cF_FZ11) << 6.0 << 10.0 << 0.5 << true << true
                                             << "Error Error CalcTpgParam(Tr2)" + misfit10;
    QTest::newRow("two ends, transformer 1") << int(CRasPG::cF_2FZ11) << 10.0 << 6.0 << 0.5 << true << false
                                             << "Error Error CalcTpgParam(Tr1)" + misfit10;
    QTest::newRow("two pairs, transformer 1") << int(CRasPG::cF_F22) << 10.0 << 6.0 << 0.5 << true << true
                                              << "Error CalcTpgParam(Tr1)" + misfit10;
    QTest::newRow("two pairs, transformer 2") << int(CRasPG::cF_2F22) << 6.0 << 10.0 << 0.5 << false << true
                                              << "Error CalcTpgParam(Tr2)" + misfit10;
    // The voltage in each rectifier text equals uLin times 1000; Q1 or Q2 names the failing end.
    QTest::newRow("rectifier of one end") << int(CRasPG::cF_F10) << 1.0 << 0.0 << 0.5 << false << false
                                          << RegimeTexts::alpha.arg(1000);
    // Only substation 2 gets a 100 ohm system reactance, and the Q2 prefix shows its rectifier is
    // the one refused.
    QTest::newRow("rectifier of substation 2")
        << int(CRasPG::cF_2F11) << 6.0 << 6.0 << 100.0 << false << false << "Q2 :" + RegimeTexts::alpha.arg(6000);
    // Without melting voltages the share of each end is not a number.
    QTest::newRow("two ends without voltage")
        << int(CRasPG::cF_F11) << 0.0 << 0.0 << 0.5 << false << false << "Q1 :" + RegimeTexts::alpha.arg(0);
}

void TestRectifierRegime::refusals()
{
    QFETCH(int, scheme);
    QFETCH(double, uLin1);
    QFETCH(double, uLin2);
    QFETCH(double, xSys2);
    QFETCH(bool, tr1);
    QFETCH(bool, tr2);
    QFETCH(QString, err);

    Line line(scheme, 2.0);
    line.supply(uLin1, uLin2);
    // Overrides the reactance supply() gave substation 2.
    line.params[0].xSys2 = xSys2;
    // Both outputs are marked: a refusal must leave both ends unwritten, also in rows where only
    // substation 2 fails.
    DcResult out1 = marked();
    DcResult out2 = marked();
    QString text = QStringLiteral("caller's");
    QVERIFY(!CRasUPG().calc(line.count, line.segments, line.params, line.totals, 1000,
                            tr1 ? CalcFixtures::tmn6300() : noTransformer(), tr2 ? CalcFixtures::tmn6300() : noTransformer(), out1, out2,
                            text));
    QCOMPARE(text, err.isEmpty() ? QStringLiteral("caller's") : err);
    QVERIFY(isMarked(out1));
    QVERIFY(isMarked(out2));
}

void TestRectifierRegime::transformerEndAgainstHandCalculation()
{
    // Loop 8 ohm at 500 A through "ТМН-6300/35" at 6 kV, fifteen passes worked by hand.
    Line line(CRasPG::cF_F10, 4.0);
    // The 8 ohm loop at 500 A gives ud 4 kV and p = 4 kV × 500 A = 2 MW; s is hypot(2, 4.4455) =
    // 4.8747 MVA.
    line.supply(6, 0, 1.5, 0.3);
    // Adds a system resistance for substation 1, which supply() does not set.
    line.params[0].rSys1 = 0.2;
    DcResult out1;
    DcResult out2;
    QString err;
    QVERIFY(CRasUPG().calc(line.count, line.segments, line.params, line.totals, 500, CalcFixtures::tmn6300(), noTransformer(),
                           out1, out2, err));
    QVERIFY(near(out1.uHv, 25.582890385137166, 1e-9));
    QVERIFY(near(out1.uBus, 3.986525010798908, 1e-9));
    QVERIFY(near(out1.uAc, 3614.045651978274, 1e-9));
    QVERIFY(near(out1.s, 4.874706379156433, 1e-9));
    QVERIFY(near(out1.ud, 4.0));
    QCOMPARE(out1.id, 500.0);
    QVERIFY(near(out1.p, 2.0));
    QVERIFY(near(out1.q, 4.445532845788952, 1e-9));
}

void TestRectifierRegime::everySupplyOfEveryEnd_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("tr1");
    QTest::addColumn<bool>("tr2");
    QTest::addColumn<DcResult>("expected1");
    QTest::addColumn<DcResult>("expected2"); // all 7: substation 2 untouched

    // Worked through the fifteen passes independently of this code, ends as
    // set up in everySupplyOfEveryEnd.
    const DcResult pairsDirect1 = at400(0, 2.72177297706137, 2071.49002205402, 4.49912022405379, 0.318, 0.1272,
                                        2.24596100981795);
    const DcResult pairsTpg1 = at400(18.9396498193907, 2.40292402711262, 1767.6804212075, 3.75887844658828, 0.318,
                                     0.1272, 1.87512984991879);
    const DcResult pairsDirect2 = at400(0, 8.19694004010568, 7298.86434011848, 16.3922153411757, 0.53, 0.212,
                                        8.1933654225763);
    const DcResult pairsTpg2 = at400(31.0815608683076, 6.56808710177689, 5682.67301888694, 12.5852940689642, 0.53,
                                     0.212, 6.28907486841877);
    // One unit each sees RA + RB∥RC = 2.08 + 1.0996 = 3.1796 ohm, 1.2719 kV at 400 A, shared as
    // 0.47695 and 0.79491 kV.
    const DcResult oneDirect1 = at400(0, 4.32843671805649, 3996.31108880374, 4.42805414671898, 0.476945454545455,
                                      0.190778181818182, 4.42394249641847);
    const DcResult oneTpg1 = at400(27.507122098918, 4.42862420363352, 4098.13133497629, 4.51840753165745,
                                   0.476945454545455, 0.190778181818182, 4.51437817506253);
    const DcResult oneDirect2 = at400(0, 9.09720366833317, 8647.74250906047, 9.72200488947702, 0.794909090909091,
                                      0.317963636363636, 9.71680390853729);
    const DcResult oneTpg2 = at400(33.8973713105989, 9.04182057472736, 8595.83723988453, 9.58901339687959,
                                   0.794909090909091, 0.317963636363636, 9.58374024332289);
    // In series the whole 1.2719 kV is reported at substation 1.
    const DcResult seriesTpg = at400(18.9421949212178, 2.40362952179698, 1772.28816557937, 3.76397119123953,
                                     1.27185454545455, 0.508741818181818, 3.72943171152311);
    const DcResult seriesDirect = at400(0, 2.71928066892151, 2071.75792025802, 4.49701381404495, 1.27185454545455,
                                        0.508741818181818, 4.46814447015136);
    const DcResult untouched = marked();

    const int pairs = CRasPG::cF_F22;
    const int single = CRasPG::cF_2F11;
    const int series = CRasPG::cF_2F20;
    // Each scheme runs every direct/transformer combination; a transformer changes only its own
    // end's values, and uHv is 0 wherever the end is fed directly.
    QTest::newRow("pairs, direct/direct") << pairs << false << false << pairsDirect1 << pairsDirect2;
    QTest::newRow("pairs, transformer/direct") << pairs << true << false << pairsTpg1 << pairsDirect2;
    QTest::newRow("pairs, direct/transformer") << pairs << false << true << pairsDirect1 << pairsTpg2;
    QTest::newRow("pairs, transformer/transformer") << pairs << true << true << pairsTpg1 << pairsTpg2;
    QTest::newRow("one unit each, direct/direct") << single << false << false << oneDirect1 << oneDirect2;
    QTest::newRow("one unit each, transformer/direct") << single << true << false << oneTpg1 << oneDirect2;
    QTest::newRow("one unit each, direct/transformer") << single << false << true << oneDirect1 << oneTpg2;
    QTest::newRow("one unit each, transformer/transformer") << single << true << true << oneTpg1 << oneTpg2;
    // A transformer of substation 2 does not feed a one-end scheme.
    QTest::newRow("two in series, transformer") << series << true << true << seriesTpg << untouched;
    QTest::newRow("two in series, direct") << series << false << true << seriesDirect << untouched;
}

void TestRectifierRegime::everySupplyOfEveryEnd()
{
    QFETCH(int, scheme);
    QFETCH(bool, tr1);
    QFETCH(bool, tr2);
    QFETCH(DcResult, expected1);
    QFETCH(DcResult, expected2);

    // Phases of 2 ohm/km at 30, 40 and 50 °C; each end with its own system and reactor.
    Line line(scheme, 2.0);
    line.totals.tempA[0][0] = 30;
    line.totals.tempB[0][0] = 40;
    line.totals.tempC[0][0] = 50;
    // A reference, so the settings land in the params passed to calc.
    MeltingParams &mp = line.params[0];
    // Unequal melting voltages of 6 and 10 kV make each end's share of the loop voltage visible.
    mp.uLin1 = 6;
    mp.uLin2 = 10;
    mp.rSys1 = 0.2;
    mp.xSys1 = 1.5;
    mp.rSys2 = 0.1;
    mp.xSys2 = 0.8;
    mp.xReak1 = 0.3;
    mp.xReak2 = 0.4;
    DcResult out1 = marked();
    DcResult out2 = marked();
    QString err;
    QVERIFY(CRasUPG().calc(line.count, line.segments, line.params, line.totals, 400,
                           tr1 ? CalcFixtures::tmn6300() : noTransformer(),
                           tr2 ? tmn6300LowSide10() : noTransformer(), out1, out2, err));
    QVERIFY(err.isEmpty());
    const DcResult *actual[2] = {&out1, &out2};
    const DcResult *expected[2] = {&expected1, &expected2};
    for (int end = 0; end < 2; ++end) {
        const DcResult &a = *actual[end];
        const DcResult &e = *expected[end];
        // Index f follows DcResult's order, so in a failure message field 0 is uHv and field 7 is
        // q.
        const double fields[8][2] = {{a.uHv, e.uHv}, {a.uBus, e.uBus}, {a.uAc, e.uAc}, {a.s, e.s},
                                     {a.ud, e.ud},   {a.id, e.id},     {a.p, e.p},     {a.q, e.q}};
        for (int f = 0; f < 8; ++f)
            QVERIFY2(near(fields[f][0], fields[f][1], 1e-12),
                     qPrintable(QStringLiteral("substation %1, field %2: %3").arg(end + 1).arg(f).arg(
                         fields[f][0], 0, 'g', 17)));
    }
}

void TestRectifierRegime::operatingPointIsSelfConsistent()
{
    // After the passes, the rectifier at the delivered voltage draws a power
    // under which the supply delivers that same voltage.
    Line line(CRasPG::cF_2F10, 3.0);
    line.supply(10, 0, 1.0, 0.5);
    DcResult out1;
    DcResult out2;
    QString err;
    QVERIFY(CRasUPG().calc(line.count, line.segments, line.params, line.totals, 800, noTransformer(),
                           noTransformer(), out1, out2, err));
    // Commutation reactance 1.5 is the system's 1.0 plus the reactor's 0.5 ohm; ud and pd go from
    // kV to V and W, and ud0 is for the 10 kV supply.
    RectifierUnit unit{1.5, 800, out1.ud * 1000, out1.ud * 800 * 1000, RectifierUnit::noLoadVoltage(10000)};
    double q = 0;
    // The unit's reactive power at calc's AC voltage, in var, must match out1.q in Mvar.
    QVERIFY(unit.calcRectifier(q, out1.uAc, err));
    QVERIFY(near(q * 1e-6, out1.q, 1e-6));
    DirectSupplyModel supply{0, 1.0, 0, 0.5, 10000};
    double u = out1.uAc;
    double p = unit.pd;
    // Starting from calc's uAc, one more supply pass must return the same voltage.
    QVERIFY(near(supply.nextVoltageWithReactor(u, p, q), out1.uAc, 1e-6));
    // uBusNode is in volts, out1.uBus in kV.
    QVERIFY(near(supply.uBusNode * 0.001, out1.uBus, 1e-6));
}

QTEST_GUILESS_MAIN(TestRectifierRegime)
#include "tst_rectifierregime.moc"
