/*
 * Checks the supply side of the regime: CalcTpgParam, which turns a transformer record, a melting
 * voltage and a tap into apparent power s, resistance r, reactance x and voltages u1 and u2, and
 * the supply models, which from an emf and a drawn p and q give the next AC voltage and the node
 * voltages. Records come from twoWinding and threeWinding; refusal rows check the exact text and
 * that the output was left alone.
 */
#include "calc/MeltingTransformer.h"
#include "calc/SupplyModels.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/calc/RegimeTexts.h"

#include <QtTest>

namespace {
TransformatorRec twoWinding(const QString &name, double snom, double uvn, double usvn, double unn, double usnn,
                            int krpnMinus, int krpnPlus, double drpn, double ukzVn, double pkz)
{
    TransformatorRec tr;
    tr.id = 1;
    tr.name = name;
    tr.snom = snom;
    tr.uvn = uvn;
    tr.usvn = usvn;
    tr.unn = unn;
    tr.usnn = usnn;
    tr.krpn_minus = krpnMinus;
    tr.krpn_plus = krpnPlus;
    tr.drpn = drpn;
    tr.ukz_vn = ukzVn;
    tr.pkz = pkz;
    return tr;
}

TransformatorRec threeWinding(const QString &name, double snom, double uvn, double usn, double ussn, double unn,
                              double usnn, double drpn, double ukzVn, double ukzSn, double pkz)
{
    // Three-winding records reuse twoWinding with usvn equal to uvn and 8 tap steps each way, then
    // add the medium winding.
    TransformatorRec tr = twoWinding(name, snom, uvn, uvn, unn, usnn, 8, 8, drpn, ukzVn, pkz);
    tr.usn = usn;
    tr.ussn = ussn;
    tr.ukz_sn = ukzSn;
    return tr;
}

// From the catalogue and worked examples.
const TransformatorRec kTmn1000 = twoWinding("ТМН-1000/35", 1, 35, 35, 6.3, 6, 6, 6, 1.5, 6.5, 12.2);
const TransformatorRec kTmn6300 = CalcFixtures::tmn6300();
const TransformatorRec kTdtn16000 = threeWinding("ТДТН-16000/150", 16, 158, 38.5, 35, 6.6, 6, 1.5, 10.5, 18, 96);
const TransformatorRec kAodctn = threeWinding("АОДЦТН-133000/330/220", 133, 330, 230, 220, 10.5, 10, 1, 9, 60.4, 0);


// Relative tolerance 1e-9 with a floor of 1 on the scale.
bool near(double actual, double expected)
{
    return qAbs(actual - expected) <= 1e-9 * qMax(1.0, qAbs(expected));
}
} // namespace

// Needed for a TransformatorRec data column.
Q_DECLARE_METATYPE(TransformatorRec)

class TestSupplySide : public QObject
{
    Q_OBJECT
private slots:
    void transformerParameters_data();
    void transformerParameters();
    void transformerRefusals_data();
    void transformerRefusals();
    void supplyPass_data();
    void supplyPass();
};

void TestSupplySide::transformerParameters_data()
{
    QTest::addColumn<TransformatorRec>("tr");
    QTest::addColumn<double>("uMelt");
    QTest::addColumn<int>("tap");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("u2");

    // The base impedance is uvn²/snom, 35000²/1e6 = 1225 ohm, so r = 12.2 kW / 1 MVA × 1225 =
    // 14.945 and x = 6.5 % × 1225 = 79.625; u2 is unn, 6.3 kV.
    QTest::newRow("two-winding") << kTmn1000 << 6.0 << 0 << 1.0 << 14.945 << 79.625 << 6.3;
    const double zb6300 = 35000.0 * 35000.0 / 6.3e6;
    // Each tap step moves u2 by 1.5 % of 6.3 kV: +2 gives 1.03 and −6 gives 0.91 of it, while s, r
    // and x stay the same.
    QTest::newRow("tap up") << kTmn6300 << 6.0 << 2 << 6.3 << 46.5e3 / 6.3e6 * zb6300 << zb6300 * 0.075
                            << 6.3 * 1.03;
    QTest::newRow("last tap down") << kTmn6300 << 6.0 << -6 << 6.3 << 46.5e3 / 6.3e6 * zb6300 << zb6300 * 0.075
                                   << 6.3 * 0.91;
    // Melting voltages of exactly 0.8 and 1.2 times 6 kV are still accepted.
    QTest::newRow("lower bound") << kTmn6300 << 0.8 * 6.0 << 0 << 6.3 << 46.5e3 / 6.3e6 * zb6300
                                 << zb6300 * 0.075 << 6.3;
    QTest::newRow("upper bound") << kTmn6300 << 1.2 * 6.0 << 0 << 6.3 << 46.5e3 / 6.3e6 * zb6300
                                 << zb6300 * 0.075 << 6.3;
    const double zb16 = 158000.0 * 158000.0 / 16e6;
    // For a three-winding record the melting voltage picks the winding: 35 kV takes the medium one
    // with 10.5 % and u2 38.5, 6 kV the low one with 18 % and u2 6.6.
    QTest::newRow("medium winding") << kTdtn16000 << 35.0 << 0 << 16.0 << 96e3 / 16e6 * zb16 << zb16 * 0.105
                                    << 38.5;
    QTest::newRow("low winding") << kTdtn16000 << 6.0 << 0 << 16.0 << 96e3 / 16e6 * zb16 << zb16 * 0.18 << 6.6;
    const double zbBank = 330000.0 * 330000.0 / 399e6;
    // s is three times the record's 133 MVA, r is 0 since pkz is 0, and low and medium take 60.4 %
    // and 9 % reactance.
    QTest::newRow("bank low") << kAodctn << 10.0 << 0 << 399.0 << 0.0 << zbBank * 0.604 << 10.5;
    QTest::newRow("bank medium") << kAodctn << 220.0 << 0 << 399.0 << 0.0 << zbBank * 0.09 << 230.0;
}

void TestSupplySide::transformerParameters()
{
    QFETCH(TransformatorRec, tr);
    QFETCH(double, uMelt);
    QFETCH(int, tap);
    QFETCH(double, s);
    QFETCH(double, r);
    QFETCH(double, x);
    QFETCH(double, u2);

    TpgParams out;
    QString err = QStringLiteral("kept");
    QVERIFY(CalcTpgParam(uMelt, tr, tap, out, err));
    QCOMPARE(err, QStringLiteral("kept"));
    QVERIFY2(near(out.s, s), qPrintable(QString::number(out.s)));
    QVERIFY2(near(out.r, r), qPrintable(QString::number(out.r)));
    QVERIFY2(near(out.x, x), qPrintable(QString::number(out.x)));
    // u1 is the high-side voltage whatever the winding or tap.
    QCOMPARE(out.u1, tr.uvn);
    QVERIFY2(near(out.u2, u2), qPrintable(QString::number(out.u2)));
}

void TestSupplySide::transformerRefusals_data()
{
    QTest::addColumn<TransformatorRec>("tr");
    QTest::addColumn<double>("uMelt");
    QTest::addColumn<int>("tap");
    QTest::addColumn<QString>("err");

    TransformatorRec noUpSteps = kTmn6300;
    // With krpn_plus −1 even tap 0 is refused, and the text reports 0 and −1.
    noUpSteps.krpn_plus = -1;
    QTest::newRow("two-winding range") << kTmn1000 << 10.0 << 0 << RegimeTexts::twoWinding.arg(10).arg(6);
    // 4.79 kV lies just under 0.8 × 6 = 4.8 kV.
    QTest::newRow("just below range") << kTmn6300 << 4.79 << 0 << RegimeTexts::twoWinding.arg(4.79).arg(6);
    QTest::newRow("three-winding range") << kAodctn << 35.0 << 0 << RegimeTexts::threeWinding.arg(35).arg(220).arg(10);
    // 10 kV lies between the medium 35 kV and the low 6 kV winding and matches neither.
    QTest::newRow("between windings") << kTdtn16000 << 10.0 << 0 << RegimeTexts::threeWinding.arg(10).arg(35).arg(6);
    QTest::newRow("too many up") << kTmn6300 << 6.0 << 7 << RegimeTexts::tapUp.arg(7).arg(6);
    QTest::newRow("no up steps") << noUpSteps << 6.0 << 0 << RegimeTexts::tapUp.arg(0).arg(-1);
    // The down text reports the step count without its sign.
    QTest::newRow("too many down") << kTmn6300 << 6.0 << -7 << RegimeTexts::tapDown.arg(7).arg(6);
}

void TestSupplySide::transformerRefusals()
{
    QFETCH(TransformatorRec, tr);
    QFETCH(double, uMelt);
    QFETCH(int, tap);
    QFETCH(QString, err);

    TpgParams out;
    // 42 is a sentinel: a refusal must leave out untouched while err is replaced.
    out.s = 42;
    QString text = QStringLiteral("earlier text");
    QVERIFY(!CalcTpgParam(uMelt, tr, tap, out, text));
    QCOMPARE(text, err);
    QCOMPARE(out.s, 42.0);
}

void TestSupplySide::supplyPass_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("rReak");
    QTest::addColumn<double>("xReak");
    QTest::addColumn<double>("rTpg");
    QTest::addColumn<double>("xTpg");
    QTest::addColumn<double>("rSys");
    QTest::addColumn<double>("xSys");
    QTest::addColumn<double>("emf");
    QTest::addColumn<double>("u");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("uNext");
    QTest::addColumn<double>("uBus");
    QTest::addColumn<double>("uHv");

    // A reactive draw through reactances (or an active one through a
    // resistance) keeps the profile real: each ohm adds 100 V at 57.7 A.
    QTest::newRow("direct, system only") << "direct" << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 1.0 << 10500.0
                                         << 10000.0 << 0.0 << 1e6 << 10000.0 * 10500.0 / 10100.0 << 0.0 << 0.0;
    QTest::newRow("direct, resistive") << "direct" << 0.0 << 0.0 << 0.0 << 0.0 << 1.0 << 0.0 << 10100.0
                                       << 10000.0 << 1e6 << 0.0 << 10000.0 << 0.0 << 0.0;
    QTest::newRow("direct, reactor") << "reactor" << 0.0 << 1.0 << 0.0 << 0.0 << 0.0 << 3.0 << 20800.0
                                     << 10000.0 << 0.0 << 1e6 << 20000.0 << 20200.0 << 0.0;
    // Reactor 1, transformer 2 and system 3 ohm give 10100, 10300 and 10600 V at bus, high side
    // and source; scaling by 21200/10600 = 2 yields 20000, 20200 and 20600. The reactor row scales
    // 10100 and 10400 by 2 the same way.
    QTest::newRow("transformer chain") << "tpg" << 0.0 << 1.0 << 0.0 << 2.0 << 0.0 << 3.0 << 21200.0 << 10000.0
                                       << 0.0 << 1e6 << 20000.0 << 20200.0 << 20600.0;
    // With no draw or no impedance every node equals the emf, whatever u was.
    QTest::newRow("no power drawn") << "tpg" << 0.0 << 1.0 << 0.5 << 2.0 << 0.1 << 3.0 << 6615.0 << 9000.0 << 0.0
                                    << 0.0 << 6615.0 << 6615.0 << 6615.0;
    QTest::newRow("no impedance") << "tpg" << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 6615.0 << 5000.0 << 3e6
                                  << 2e6 << 6615.0 << 6615.0 << 6615.0;
}

void TestSupplySide::supplyPass()
{
    QFETCH(QString, model);
    QFETCH(double, rReak);
    QFETCH(double, xReak);
    QFETCH(double, rTpg);
    QFETCH(double, xTpg);
    QFETCH(double, rSys);
    QFETCH(double, xSys);
    QFETCH(double, emf);
    QFETCH(double, u);
    QFETCH(double, p);
    QFETCH(double, q);
    QFETCH(double, uNext);
    QFETCH(double, uBus);
    QFETCH(double, uHv);

    // Zero start, so hv, which the direct model never sets, is compared as 0.
    double next = 0;
    double bus = 0;
    double hv = 0;
    if (model == "tpg") {
        // The aggregate order is rSys, xSys, rTpg, xTpg, rReak, xReak, emf; the direct model drops
        // the transformer pair.
        TpgSupplyModel m{rSys, xSys, rTpg, xTpg, rReak, xReak, emf};
        next = m.nextVoltage(u, p, q);
        // The model keeps its last result in uNext.
        QCOMPARE(m.uNext, next);
        bus = m.uBusNode;
        hv = m.uHvNode;
    } else {
        DirectSupplyModel m{rSys, xSys, rReak, xReak, emf};
        // Rows named "reactor" use nextVoltageWithReactor; the plain direct rows expect a bus
        // voltage of 0.
        next = model == "reactor" ? m.nextVoltageWithReactor(u, p, q) : m.nextVoltage(u, p, q);
        QCOMPARE(m.uNext, next);
        bus = m.uBusNode;
    }
    QVERIFY2(near(next, uNext), qPrintable(QString::number(next, 'f', 6)));
    QVERIFY2(near(bus, uBus), qPrintable(QString::number(bus, 'f', 6)));
    QVERIFY2(near(hv, uHv), qPrintable(QString::number(hv, 'f', 6)));
}

QTEST_GUILESS_MAIN(TestSupplySide)
#include "tst_supplyside.moc"
