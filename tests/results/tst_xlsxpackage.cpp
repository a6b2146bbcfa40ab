#include "results/XlsxPackage.h"
#include "tests/support/HostileWorkbookFiles.h"

#include <QtTest>

// A package from outside is read within bounds, however many of its parts
// each stay within theirs.
class tst_xlsxpackage : public QObject
{
    Q_OBJECT

private slots:
    void readingAndInflatingStopAtTheBudget_data();
    void readingAndInflatingStopAtTheBudget();
};

void tst_xlsxpackage::readingAndInflatingStopAtTheBudget_data()
{
    QTest::addColumn<bool>("firstStored"); // the first part kept as it is: read from the file, not inflated

    QTest::newRow("three parts inflated") << false;
    // The data read from the file count as well as what is inflated.
    QTest::newRow("a part read as stored, two inflated") << true;
}

void tst_xlsxpackage::readingAndInflatingStopAtTheBudget()
{
    QFETCH(bool, firstStored);
    const qint64 size = 180 * 1024 * 1024;
    QVector<HostileWorkbookFiles::Part> parts;
    for (int n = 1; n <= 3; ++n)
        parts.append(HostileWorkbookFiles::grown(QStringLiteral("xl/part%1.xml").arg(n), QByteArray(), " ", size,
                                                 QByteArray()));
    parts[0].stored = firstStored;
    XlsxPackage package;
    QString reason;
    QVERIFY2(package.read(HostileWorkbookFiles::zip(parts), reason), qPrintable(reason));

    QByteArray bytes;
    for (const QString &name : {QStringLiteral("xl/part1.xml"), QStringLiteral("xl/part2.xml")}) {
        QVERIFY2(package.data(name, bytes, reason), qPrintable(reason));
        QCOMPARE(bytes.size(), size);
    }
    QVERIFY(!package.data(QStringLiteral("xl/part3.xml"), bytes, reason));
    QCOMPARE(reason, QStringLiteral("книга слишком велика: ее части вместе больше 512 МБ"));
    QVERIFY(bytes.isEmpty());
}

QTEST_GUILESS_MAIN(tst_xlsxpackage)
#include "tst_xlsxpackage.moc"
