#include "tests/support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString refusal = QStringLiteral("ПК Винтаро 4.0 уже запущен.\\nВы можете запустить только один экземпляр приложения.");

// The real program, with the test driver preloaded (it answers message boxes
// and reports shown windows on stderr). TMPDIR keeps the guard's keys private
// to this test, so parallel runs do not meet each other's instance.
class ProgramProcess : public QProcess
{
public:
    ProgramProcess(const QString &workDir, const QString &tmpDir, bool closeMain)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VINTARO_TEST_DRIVER));
        env.insert(QStringLiteral("TMPDIR"), tmpDir);
        if (closeMain)
            env.insert(QStringLiteral("VINTARO_DRIVER_CLOSE_MAIN"), QStringLiteral("1"));
        setProcessEnvironment(env);
        setWorkingDirectory(workDir);
        setProcessChannelMode(QProcess::SeparateChannels);
        start(QStringLiteral(VINTARO_EXECUTABLE), QStringList());
    }
    ~ProgramProcess() override
    {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished();
        }
    }
    // Waits until the driver has reported the line (or the process ended).
    bool waitForReport(const QString &line)
    {
        while (!m_reports.contains(line)) {
            if (state() == QProcess::NotRunning || !waitForReadyRead(60000)) {
                collect();
                return m_reports.contains(line);
            }
            collect();
        }
        return true;
    }
    QStringList reports()
    {
        collect();
        return m_reports;
    }

private:
    void collect()
    {
        m_pending += readAllStandardError();
        int end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            m_reports << QString::fromUtf8(m_pending.left(end));
            m_pending.remove(0, end + 1);
        }
    }
    QByteArray m_pending;
    QStringList m_reports;
};
}

class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void secondStartIsRefusedUntilTheFirstIsGone();
};

void TestSingleInstance::secondStartIsRefusedUntilTheFirstIsGone()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString mainShown = QStringLiteral("shown|ПК Винтаро-4.0");

    ProgramProcess first(db.workDir(), tmp.path(), false);
    QVERIFY2(first.waitForReport(mainShown), qPrintable(first.reports().join('\n')));

    ProgramProcess second(db.workDir(), tmp.path(), false);
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    QVERIFY2(second.reports().contains(QStringLiteral("box||") + refusal), qPrintable(second.reports().join('\n')));
    QVERIFY(!second.reports().contains(mainShown));
    QCOMPARE(first.state(), QProcess::Running);

    // A killed instance leaves its marker behind; it must not block the next start.
    first.kill();
    QVERIFY(first.waitForFinished(60000));
    ProgramProcess third(db.workDir(), tmp.path(), true);
    QVERIFY(third.waitForFinished(60000));
    QVERIFY2(third.reports().contains(mainShown), qPrintable(third.reports().join('\n')));
    QCOMPARE(third.exitStatus(), QProcess::NormalExit);
    QCOMPARE(third.exitCode(), 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT Message FROM Log ORDER BY Id DESC LIMIT 1")),
             QStringLiteral("Выход из приложения"));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
