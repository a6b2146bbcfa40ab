#include "calc/CWeightLoad.h"

#include <QtTest>

#include <cmath>

// Weight of an iced wire on a span, against values worked out by hand.
class TestWeightLoad : public QObject
{
    Q_OBJECT
private slots:
    void calculate_data();
    void calculate();
};

void TestWeightLoad::calculate_data()
{
    QTest::addColumn<double>("iceWall");
    QTest::addColumn<QVector<double>>("expected");
    // Span 100 m, sag 3 m, 300 mm², 1000 kg/km, wire 2.4 cm, ice 0.9 g/cm³.
    QTest::newRow("iced") << 1.5
                          << QVector<double>{100.24, 1.0, 1.654048532115026, 2.6540485321150262, 266.0418248592102,
                                             8.84682844038342};
    QTest::newRow("bare") << 0.0 << QVector<double>{100.24, 1.0, 0.0, 1.0, 100.24, 1000.0 / 300};
}

void TestWeightLoad::calculate()
{
    QFETCH(double, iceWall);
    QFETCH(QVector<double>, expected);
    const double input[7] = {100, 300, 1000, 2.4, 0.9, iceWall, 3};
    double output[6] = {};
    const double load = CWeightLoad().calculate(input, output);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(std::fabs(output[i] - expected[i]) < 1e-9, qPrintable(QString("output %1: %2").arg(i).arg(output[i])));
    QCOMPARE(load, output[5]);
}

QTEST_GUILESS_MAIN(TestWeightLoad)
#include "tst_weightload.moc"
