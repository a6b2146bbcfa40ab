/*
 * Checks CRasPG's lookups and heat-balance formulas against values worked out by hand. Each
 * formula has a data function of rows and a slot that calls the function once per row. Lookups
 * turn enumerator names into values, schemeSupply sets the rectifier drop, supply voltage and
 * conductor count for a scheme code, and the static formulas give wind factor, heat loss, ice
 * conductivity, ice-layer resistance and solar gain.
 */
#include "calc/CRasPG.h"

#include <QtTest>

#include <cmath>

// Scheme codes and the heat-balance formulas, against values worked out by hand.
class TestHeatBalance : public QObject
{
    Q_OBJECT
private slots:
    void keyLookUp_data();
    void keyLookUp();
    void schemeSupply_data();
    void schemeSupply();
    void windAngleFactor_data();
    void windAngleFactor();
    void heatLoss_data();
    void heatLoss();
    void iceConductivity_data();
    void iceConductivity();
    void iceLayerResistance_data();
    void iceLayerResistance();
    void solarGain_data();
    void solarGain();
    void helpers();
};

void TestHeatBalance::keyLookUp_data()
{
    QTest::addColumn<QString>("enumName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    // Names must match exactly and are case-sensitive; an unknown name, a name with a blank, or an
    // unknown enumeration all give -1.
    QTest::newRow("first scheme") << "TCxPG" << "c3FKz" << 0;
    QTest::newRow("two-ended DC") << "TCxPG" << "cF_2FZ11" << 20;
    QTest::newRow("last scheme") << "TCxPG" << "cTTD" << 29;
    QTest::newRow("case matters") << "TCxPG" << "c3fkz" << -1;
    QTest::newRow("input-page choice") << "TCxPG" << "cAuto_DC" << -1;
    QTest::newRow("voltage class") << "TClassU" << "U110" << 3;
    QTest::newRow("blank in class") << "TClassU" << "U 110" << -1;
    QTest::newRow("class without key") << "TClassU" << "U150" << -1;
    QTest::newRow("unknown enumeration") << "Nothing" << "U110" << -1;
}

void TestHeatBalance::keyLookUp()
{
    QFETCH(QString, enumName);
    QFETCH(QString, key);
    QFETCH(int, value);
    // keyValue takes the enumeration's name as a C string, hence the Latin-1 conversion.
    QCOMPARE(CRasPG::keyValue(enumName.toLatin1().constData(), key), value);
}

void TestHeatBalance::schemeSupply_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("drop");
    QTest::addColumn<double>("voltage");
    QTest::addColumn<int>("conductors");
    // xSys1 + xReak1 = 3.1415, xSys2 + xReak2 = 6.283, uLin1 = 10 kV, uLin2 = 20 kV
    QTest::newRow("one unit, phase-phase") << int(CRasPG::cF_F10) << 3.0 << 10000.0 << 2;
    // Each end has (xSys + xReak) / 3.1415 of 1 and 2 ohm; two units per end give a drop of 3·2·1
    // + 3·2·2 = 18 and 2·10 kV + 2·20 kV = 60 kV.
    QTest::newRow("two units at both ends") << int(CRasPG::cF_F22) << 18.0 << 60000.0 << 2;
    // One unit at each end: 3·1 + 3·2 = 9 and 10 + 20 kV = 30 kV, with a third conductor in the
    // loop.
    QTest::newRow("two-ended, three conductors") << int(CRasPG::cF_2FZ11) << 9.0 << 30000.0 << 3;
    QTest::newRow("phase-earth") << int(CRasPG::cF_Z10) << 3.0 << 10000.0 << 1;
    // An AC code and -1 give the same values as one unit at end 1.
    QTest::newRow("AC code") << int(CRasPG::c3FKz) << 3.0 << 10000.0 << 2;
    QTest::newRow("no code") << -1 << 3.0 << 10000.0 << 2;
}

void TestHeatBalance::schemeSupply()
{
    QFETCH(int, code);
    QFETCH(double, drop);
    QFETCH(double, voltage);
    QFETCH(int, conductors);
    MeltingParams params;
    params.scheme = code;
    params.xSys1 = 1.0;
    params.xReak1 = 2.1415;
    params.xSys2 = 4.0;
    params.xReak2 = 2.283;
    params.uLin1 = 10;
    params.uLin2 = 20;
    CRasPG engine;
    // The drop is both returned and stored in rectifierDrop; the other two results are only left
    // in the engine's fields.
    QCOMPARE(engine.schemeSupply(params), drop);
    QCOMPARE(engine.rectifierDrop, drop);
    QCOMPARE(engine.supplyVoltage, voltage);
    QCOMPARE(engine.loopConductors, conductors);
}

void TestHeatBalance::windAngleFactor_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("factor");
    // Angles up to 20° share the 0.55 floor; between table points the factor is linear, and from
    // 80° on it is 1. Nothing above 90° is folded back, so 135° also gives 1.
    QTest::newRow("along the line") << 0.0 << 0.55;
    QTest::newRow("10") << 10.0 << 0.55;
    QTest::newRow("20") << 20.0 << 0.55;
    QTest::newRow("25") << 25.0 << 0.61;
    QTest::newRow("45") << 45.0 << 0.83;
    QTest::newRow("79") << 79.0 << 0.998;
    QTest::newRow("80") << 80.0 << 1.0;
    QTest::newRow("135 not folded") << 135.0 << 1.0;
}

void TestHeatBalance::windAngleFactor()
{
    QFETCH(double, angle);
    QFETCH(double, factor);
    QVERIFY(qFuzzyCompare(CRasPG::windAngleFactor(angle), factor));
}

void TestHeatBalance::heatLoss_data()
{
    QTest::addColumn<bool>("limit");
    QTest::addColumn<double>("tw");
    QTest::addColumn<double>("ta");
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("coefficient");
    QTest::newRow("calm, wire at air temperature") << false << 5.0 << 5.0 << 1.99 << 90.0 << 2.0 << 0.0;
    // At 2 m/s the forced-convection branch applies, so heat is lost even with wire and air at the
    // same temperature; at 1.99 m/s the calm branch gives 0.
    QTest::newRow("2 m/s is forced") << false << 0.0 << 0.0 << 2.0 << 90.0 << 2.0 << 2.3767696708960004;
    QTest::newRow("calm, warm wire") << false << 30.0 << 10.0 << 1.0 << 90.0 << 2.0 << 0.8795358691519448;
    // 200° is folded by 180° to 20°, while 170° is used as it stands, which gives a larger
    // coefficient.
    QTest::newRow("200 deg folds to 20") << false << 0.0 << 0.0 << 4.0 << 200.0 << 1.0 << 1.2983848354480003;
    QTest::newRow("170 deg stays") << false << 0.0 << 0.0 << 4.0 << 170.0 << 1.0 << 2.2883848354480003;
    // In the limit variant the forced branch starts at 0.59 m/s rather than 2 m/s.
    QTest::newRow("limit: 0.59 m/s is forced") << true << -5.0 << -5.0 << 0.59 << 45.0 << 2.0 << 1.1590057112625796;
    QTest::newRow("limit: 0.58 m/s, cold wire radiates") << true << -5.0 << -5.0 << 0.58 << 45.0 << 2.0 << 0.16723385241600003;
    QTest::newRow("limit: 0.58 m/s, warm wire") << true << 30.0 << 10.0 << 0.58 << 45.0 << 2.0 << 0.8795358691519448;
}

void TestHeatBalance::heatLoss()
{
    QFETCH(bool, limit);
    QFETCH(double, tw);
    QFETCH(double, ta);
    QFETCH(double, v);
    QFETCH(double, angle);
    QFETCH(double, d);
    QFETCH(double, coefficient);
    const double h = limit ? CRasPG::heatLossLimit(tw, ta, v, angle, d) : CRasPG::heatLoss(tw, ta, v, angle, d);
    // Absolute tolerance of 1e-12; on failure the value is printed with 17 digits so the row can
    // be updated.
    QVERIFY2(std::fabs(h - coefficient) < 1e-12, qPrintable(QString::number(h, 'g', 17)));
}

void TestHeatBalance::iceConductivity_data()
{
    QTest::addColumn<double>("gamma");
    QTest::addColumn<double>("lambda");
    QTest::newRow("glaze") << 0.9 << 0.0227;
    // The switch is at a density of 0.3: anything above it takes the glaze value of 0.0227, and
    // 0.3 itself is already rime.
    QTest::newRow("just above rime") << 0.3001 << 0.0227;
    QTest::newRow("0.3 is rime") << 0.3 << 0.002064;
    QTest::newRow("light rime") << 0.1 << 0.000652;
}

void TestHeatBalance::iceConductivity()
{
    QFETCH(double, gamma);
    QFETCH(double, lambda);
    QVERIFY(qFuzzyCompare(CRasPG::iceConductivity(gamma), lambda));
    // Each row is also checked for a positive result.
    QVERIFY(CRasPG::iceConductivity(gamma) > 0);
}

void TestHeatBalance::iceLayerResistance_data()
{
    // A 2 cm wire in a sleeve of radius 2.5 cm, glaze of 0.0227 W/(cm·K); the wire's far
    // side at a. Off-centre values from the sum over the 63 directions worked out apart.
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("resistance");
    // Centred, with wire radius 1 cm: ln(2.5 / 1) / (630 · 0.0227) = 0.91629 / 14.301 = 0.064072.
    QTest::newRow("concentric: ln(R/r) / (630 lambda)") << 1.0 << 0.06407179441117083;
    QTest::newRow("off centre by 0.5") << 1.5 << 0.061047539353558805;
    QTest::newRow("off centre by 1") << 2.0 << 0.04978395300287433;
    QTest::newRow("nearly through") << 2.4 << 0.024705540553104276;
    // Once the wire's far side reaches the sleeve's radius, the ice is through and the resistance
    // is 0, also beyond it.
    QTest::newRow("through") << 2.5 << 0.0;
    QTest::newRow("beyond") << 2.6 << 0.0;
}

void TestHeatBalance::iceLayerResistance()
{
    QFETCH(double, a);
    QFETCH(double, resistance);
    CRasPG engine;
    // iceLayerResistance reads the conductivity from the engine instead of taking it as an
    // argument, so it is set here first.
    engine.iceLambda = 0.0227;
    const double value = engine.iceLayerResistance(a, 2.0, 2.5);
    QVERIFY2(std::fabs(value - resistance) < 1e-14, qPrintable(QString::number(value, 'g', 17)));
}

void TestHeatBalance::solarGain_data()
{
    // The sunlit projection d / 100 m wide at 1015.43 W/m², absorbed 0.6114, at 0.8724 of full sun.
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("gain");
    // The gain is linear in diameter: 2.16 × 5.41571 = 11.69794 for the second row, and no wire
    // gives none.
    QTest::newRow("1 cm") << 1.0 << 5.41571147116445;
    QTest::newRow("АС-240/32, 2.16 cm") << 2.16 << 11.697936777715213;
    QTest::newRow("no wire") << 0.0 << 0.0;
}

void TestHeatBalance::solarGain()
{
    QFETCH(double, diameter);
    QFETCH(double, gain);
    QVERIFY(std::fabs(CRasPG::solarGain(diameter) - gain) < 1e-12);
}

void TestHeatBalance::helpers()
{
    // Halfway between (20, 0.55) and (30, 0.67) is 0.61, the wind factor at 25°.
    QCOMPARE(CRasPG::interpolate(20, 0.55, 30, 0.67, 25), 0.61);
    // 0.12 · (1 + 0.004 · (45 − 20)) = 0.132, divided by 1000.
    QCOMPARE(CRasPG::resistanceAt(45, 0.12, 0.004), 0.000132);
    const double values[] = {3, 7, 5};
    QCOMPARE(CRasPG::maxOfArray(values, 3), 7.0);
    // A count of 0 still returns the first element, so the array must hold at least one value.
    QCOMPARE(CRasPG::maxOfArray(values, 0), 3.0);
}

QTEST_GUILESS_MAIN(TestHeatBalance)
#include "tst_heatbalance.moc"
