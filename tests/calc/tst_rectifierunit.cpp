/*
 * Checks RectifierUnit: the static noLoadVoltage, and calcRectifier, which from xCom, id, ud, pd,
 * ud0 and a given AC voltage either writes the reactive power or refuses with a text. The rows pin
 * which refusals still write q, that the text changes only on refusal, and that uAc takes the
 * given voltage.
 */
#include "calc/RectifierUnit.h"
#include "tests/calc/RegimeTexts.h"

#include <QtTest>

#include <cmath>

class TestRectifierUnit : public QObject
{
    Q_OBJECT
private slots:
    void noLoadVoltage();
    void operatingPoint_data();
    void operatingPoint();
};

void TestRectifierUnit::noLoadVoltage()
{
    // 13504.74 is 3·sqrt(2)/π times 10000.
    QVERIFY(qAbs(RectifierUnit::noLoadVoltage(10000) - 13504.744742356594) < 1e-6);
}

void TestRectifierUnit::operatingPoint_data()
{
    QTest::addColumn<double>("xCom");
    QTest::addColumn<double>("id");
    QTest::addColumn<double>("ud");
    QTest::addColumn<double>("u");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("q"); // NaN: q stays untouched
    QTest::addColumn<QString>("err");

    const double untouched = std::nan("");
    QTest::newRow("rated voltage") << 1.0 << 1000.0 << 10000.0 << 10000.0 << true << 25941527.336 << QString();
    QTest::newRow("large commutation")
        << 4.0 << 2000.0 << 7000.0 << 10000.0 << true << 47760944.796 << QString();
    QTest::newRow("firing angle impossible")
        << 1.0 << 1000.0 << 10000.0 << 4000.0 << false << untouched << RegimeTexts::alpha.arg(4000);
    // q is written before the check of the reachable DC voltage.
    QTest::newRow("DC voltage out of reach") << 4.0 << 2000.0 << 9000.0 << 10000.0 << false << 45313263.688
                                             << RegimeTexts::maxVoltage.arg(8218.85152497483).arg(9000);
    // A cosine of exactly 1 is no firing angle either.
    QTest::newRow("firing angle at its bound") << 0.0 << 1000.0 << 6.0 * std::sqrt(2.0) * 10000.0 / M_PI << 10000.0
                                               << false << untouched << RegimeTexts::alpha.arg(10000);
    QTest::newRow("commutation impossible")
        << -10.0 << 1000.0 << 20000.0 << 10000.0 << false << untouched << RegimeTexts::gamma.arg(10000);
    // Zero voltage with zero load is refused rather than taken as a trivial point.
    QTest::newRow("zero voltage and zero load")
        << 1.0 << 0.0 << 0.0 << 0.0 << false << untouched << RegimeTexts::alpha.arg(0);
    QTest::newRow("voltage not a number")
        << 1.0 << 1000.0 << 10000.0 << std::nan("") << false << untouched << RegimeTexts::alpha.arg(std::nan(""));
}

void TestRectifierUnit::operatingPoint()
{
    QFETCH(double, xCom);
    QFETCH(double, id);
    QFETCH(double, ud);
    QFETCH(double, u);
    QFETCH(bool, ok);
    QFETCH(double, q);
    QFETCH(QString, err);

    RectifierUnit unit;
    unit.xCom = xCom;
    unit.id = id;
    unit.ud = ud;
    // pd is kept equal to ud·id.
    unit.pd = ud * id;
    unit.ud0 = RectifierUnit::noLoadVoltage(10000);
    // -1 and "earlier" are sentinels that show whether q and err were written.
    double reactive = -1;
    QString text = QStringLiteral("earlier");
    QCOMPARE(unit.calcRectifier(reactive, u, text), ok);
    QCOMPARE(text, ok ? QStringLiteral("earlier") : err);
    if (std::isnan(q))
        QCOMPARE(reactive, -1.0);
    else
        QVERIFY2(qAbs(reactive - q) < 1e-3, qPrintable(QString::number(reactive, 'f', 4)));
    // uAc is set to u even on refusal; NaN is let through only because NaN never equals itself.
    QVERIFY(unit.uAc == u || std::isnan(u));
}

QTEST_GUILESS_MAIN(TestRectifierUnit)
#include "tst_rectifierunit.moc"
