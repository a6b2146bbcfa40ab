#include "data/SaveFileCommit.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

// Replacing a file through QSaveFile: a write that fails part-way, also in the
// final flush, leaves the old file as it was and no stray file beside it.
class TestSaveFileCommit : public QObject
{
    Q_OBJECT
private slots:
    void oldFileSurvivesAWriteCutShort_data();
    void oldFileSurvivesAWriteCutShort();
};

void TestSaveFileCommit::oldFileSurvivesAWriteCutShort_data()
{
    QTest::addColumn<int>("newSize");
    QTest::addColumn<int>("limit"); // the largest file the process may write
    QTest::addColumn<bool>("replaced");
    // Below the write buffer of QFileDevice (16 KiB) every byte waits for the final flush.
    QTest::newRow("fits") << 300 << 4096 << true;
    QTest::newRow("cut in the final flush") << 300 << 100 << false;
    QTest::newRow("cut while writing") << 100000 << 40000 << false;
}

void TestSaveFileCommit::oldFileSurvivesAWriteCutShort()
{
    QFETCH(int, newSize);
    QFETCH(int, limit);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("gui.ini"));
    const QByteArray old("<NewDataSet><typeWireForm_Form><width>900</width></typeWireForm_Form></NewDataSet>\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), qint64(old.size()));
    }
    QByteArray content(newSize, 'x');
    for (int i = 0; i < newSize; i += 64)
        content[i] = '\n';

    bool committed = false;
    QString error;
    {
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        FileSizeLimit limited{rlim_t(limit)};
        QVERIFY(limited.active());
        // Line by line, as a stream writer hands its text on.
        for (int at = 0; at < content.size(); at += 64)
            file.write(content.mid(at, 64));
        committed = commitSaveFile(file, &error);
    }
    QCOMPARE(committed, replaced);
    QCOMPARE(error.isEmpty(), replaced);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), replaced ? content : old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("gui.ini")});
}

QTEST_GUILESS_MAIN(TestSaveFileCommit)
#include "tst_savefilecommit.moc"
