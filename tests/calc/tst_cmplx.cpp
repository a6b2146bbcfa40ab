/*
 * Tests cmplx arithmetic and both division operators against hand-worked results. A division by
 * zero writes a fixed message to standard error and gives zero, so StderrCapture sends descriptor
 * 2 to a temporary file during each division and the test compares the exact text. Rows with a NaN
 * divisor check that NaN is not treated as zero.
 */
#include "calc/cmplx.h"

#include <QTemporaryFile>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {
// Collects what is written to standard error while it lives.
class StderrCapture
{
public:
    // stderr is flushed first so that text buffered before the capture goes to the real stream.
    // The original descriptor is kept in m_saved so restore can put it back.
    StderrCapture()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }

    // restore runs before reading so the captured bytes are flushed. The file shares its offset
    // with descriptor 2, which has left it at the end, so seek(0) is needed.
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    // The guard makes restore run at most once, so calling text() and then the destructor does not
    // close a descriptor twice.
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

// The expected messages are compared exactly, including their leading and trailing newlines.
const QString kRealDivisorText =
    QStringLiteral("\nerror - devide by zero\ncmplx operator/(const cmplx& z,const double& a=0)\n");
const QString kComplexDivisorText =
    QStringLiteral("\nerror - devide by zero\ncmplx operator/(const cmplx& a,const cmplx& b=0)\n");
} // namespace

// Needed so cmplx can be a column type in the data-driven division test.
Q_DECLARE_METATYPE(cmplx)

class TestCmplx : public QObject
{
    Q_OBJECT
private slots:
    void arithmetic();
    void division_data();
    void division();
};

void TestCmplx::arithmetic()
{
    const cmplx a(1, 2), b(3, -4);
    const cmplx sum = a + b;
    QCOMPARE(sum.re, 4.0);
    QCOMPARE(sum.im, -2.0);
    const cmplx shifted = 5.0 + a;
    QCOMPARE(shifted.re, 6.0);
    QCOMPARE(shifted.im, 2.0);
    const cmplx product = a * b;
    // (1 + 2i)(3 − 4i) = 3 − 4i + 6i + 8 = 11 + 2i.
    QCOMPARE(product.re, 11.0);
    QCOMPARE(product.im, 2.0);
    const cmplx scaled = b * 2.0;
    QCOMPARE(scaled.re, 6.0);
    QCOMPARE(scaled.im, -8.0);
    QCOMPARE(conj(a).re, 1.0);
    QCOMPARE(conj(a).im, -2.0);
    QCOMPARE(modulus(b), 5.0);
}

void TestCmplx::division_data()
{
    QTest::addColumn<cmplx>("dividend");
    QTest::addColumn<bool>("realDivisor");
    QTest::addColumn<cmplx>("divisor");
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("im");
    QTest::addColumn<QString>("stderrText");

    const double nan = std::nan("");
    QTest::newRow("by real") << cmplx(3, 4) << true << cmplx(2, 0) << 1.5 << 2.0 << QString();
    // (3 + 4i)(1 − 2i) / 5 = (11 − 2i) / 5 = 2.2 − 0.4i.
    QTest::newRow("by complex") << cmplx(3, 4) << false << cmplx(1, 2) << 2.2 << -0.4 << QString();
    QTest::newRow("by real zero") << cmplx(3, 4) << true << cmplx(0, 0) << 0.0 << 0.0 << kRealDivisorText;
    QTest::newRow("by complex zero") << cmplx(3, 4) << false << cmplx(0, 0) << 0.0 << 0.0 << kComplexDivisorText;
    // Each square of 1e-170 is 1e-340, below the smallest double, so the squared modulus is 0 and
    // the divide-by-zero branch runs even though the divisor is not zero.
    QTest::newRow("squares underflow") << cmplx(3, 4) << false << cmplx(1e-170, 1e-170) << 0.0 << 0.0
                                       << kComplexDivisorText;
    // NaN compares unequal to zero, so no message is written and the NaN carries into both parts
    // of the result.
    QTest::newRow("NaN is no zero") << cmplx(3, 4) << false << cmplx(nan, 0) << nan << nan << QString();
    QTest::newRow("NaN real divisor") << cmplx(3, 4) << true << cmplx(nan, 0) << nan << nan << QString();
}

void TestCmplx::division()
{
    QFETCH(cmplx, dividend);
    QFETCH(bool, realDivisor);
    QFETCH(cmplx, divisor);
    QFETCH(double, re);
    QFETCH(double, im);
    QFETCH(QString, stderrText);

    StderrCapture capture;
    // realDivisor picks the cmplx-by-double operator, given only the divisor's real part.
    const cmplx q = realDivisor ? dividend / divisor.re : dividend / divisor;
    const QString written = capture.text();

    QCOMPARE(written, stderrText);
    if (std::isnan(re)) {
        QVERIFY(std::isnan(q.re) && std::isnan(q.im));
    } else {
        // Adding 1.0 to both sides lets qFuzzyCompare handle expected zeros, which it cannot
        // compare directly.
        QVERIFY(qFuzzyCompare(1.0 + q.re, 1.0 + re));
        QVERIFY(qFuzzyCompare(1.0 + q.im, 1.0 + im));
    }
}

QTEST_GUILESS_MAIN(TestCmplx)
#include "tst_cmplx.moc"
