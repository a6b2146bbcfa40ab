// Exchange files made to cost a reader memory out of proportion to their
// size, and the limits of reading: each is read whole or refused, never ends
// the program.
#include "exchange/ExchangeDocument.h"
#include "exchange/ExchangeRows.h"
#include "exchange/NetworkImportTree.h"
#include "tests/support/HostileExchangeFiles.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a child process that read a file tells by its exit code.
enum ChildOutcome { AsExpected = 0, Refused = 1, ReadWrong = 2 };

qint64 addressSpaceInUse()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

// Runs work in a child process whose address space may grow by `budget`
// bytes at most, so that running out of memory hurts no one else; gives the
// wait status of the child.
int statusUnderMemoryLimit(qint64 budget, const std::function<ChildOutcome()> &work)
{
    const qint64 inUse = addressSpaceInUse();
    if (inUse < 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = rlim_t(inUse + budget);
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(100);
        _exit(work());
    }
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return status;
}

// Reads the file as the load and the import do: the tree, the distinct wire
// types, the network's values.
ChildOutcome readAsTheImportDoes(QByteArray bytes, const QString &column, const QString &expected)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ExchangeDocument document;
    QString error;
    if (!readExchangeDocument(&buffer, document, error))
        return Refused;
    const ExchangeRows rows(document);
    const NetworkImportTree tree(rows);
    const QVector<ExchangeRow> wires = rows.distinctRows(QStringLiteral("TYPEWIRES"));
    const QVector<ExchangeRow> networks = rows.rows(QStringLiteral("STATION"));
    const bool right = tree.networks().size() == 1 && tree.networks().first().name == QStringLiteral("Сеть")
        && wires.size() == 1 && wires.first().value(QStringLiteral("t_w_id")) == QStringLiteral("1")
        && networks.size() == 1 && networks.first().value(column) == expected
        && wires.first().value(column) == expected;
    return right ? AsExpected : ReadWrong;
}

} // namespace

class TestExchangeReadLimits : public QObject
{
    Q_OBJECT

private slots:
    void hostileShapesReadUnderAMemoryLimit_data();
    void hostileShapesReadUnderAMemoryLimit();
    void fileOverTheSizeLimitRefusedUnread();
    void progressCountsTheBytesRead();
};

void TestExchangeReadLimits::hostileShapesReadUnderAMemoryLimit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("column"); // of the network row
    QTest::addColumn<QString>("expected");
    QTest::addColumn<qint64>("budget");  // of address space, in bytes

    const int megabyte = 1024 * 1024;
    using namespace HostileExchangeFiles;
    QTest::newRow("distinct names, 1 MB") << distinctNames(megabyte) << QStringLiteral("n70000") << QString()
                                          << qint64(100) * megabyte;
    QTest::newRow("text under nested names, 1 MB")
        << deepText(megabyte) << QStringLiteral("d1") << deepTextValue(megabyte) << qint64(100) * megabyte;
    QTest::newRow("text under nested names, 16 MB")
        << deepText(16 * megabyte) << QStringLiteral("d250") << deepTextValue(16 * megabyte) << qint64(400) * megabyte;
}

void TestExchangeReadLimits::hostileShapesReadUnderAMemoryLimit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    QFETCH(qint64, budget);
    const int status =
        statusUnderMemoryLimit(budget, [&] { return readAsTheImportDoes(bytes, column, expected); });
    QVERIFY2(status != -1, "no child process");
    QVERIFY2(!WIFSIGNALED(status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
    QCOMPARE(WEXITSTATUS(status), int(AsExpected));
}

void TestExchangeReadLimits::fileOverTheSizeLimitRefusedUnread()
{
    // A sparse file: as large as its size says, without taking the disk.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("huge.xml")));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.write("<NewDataSet>") > 0);
    QVERIFY(file.resize(kMaxExchangeFileBytes + 1));
    QVERIFY(file.seek(0));

    ExchangeDocument document;
    QString error;
    int progressCalls = 0;
    QVERIFY(!readExchangeDocument(&file, document, error, [&](qint64) { ++progressCalls; }));
    QVERIFY2(error.contains(QStringLiteral("больше 1000 МБ")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("1001 МБ")), qPrintable(error));
    QCOMPARE(file.pos(), qint64(0));
    QCOMPARE(progressCalls, 0);
    QVERIFY(document.isEmpty());
}

void TestExchangeReadLimits::progressCountsTheBytesRead()
{
    QByteArray bytes = HostileExchangeFiles::distinctNames(300 * 1000);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QVector<qint64> told;
    ExchangeDocument document;
    QString error;
    QVERIFY2(readExchangeDocument(&buffer, document, error, [&](qint64 read) { told.append(read); }), qPrintable(error));
    QVERIFY2(told.size() > 1, "told once only");
    QVERIFY(std::is_sorted(told.begin(), told.end()) && std::adjacent_find(told.begin(), told.end()) == told.end());
    QCOMPARE(told.last(), qint64(bytes.size()));
}

QTEST_GUILESS_MAIN(TestExchangeReadLimits)
#include "tst_exchangereadlimits.moc"
