#include "tests/support/PrivateHome.h"
#include "tests/support/TestDatabase.h"

#include <QFileInfo>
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
    // closeTitle: the window the driver closes once it is shown (none when empty).
    ProgramProcess(const QString &workDir, const QString &tmpDir, const QString &closeTitle = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LD_PRELOAD splits its list at spaces, which a build folder may hold:
        // the driver goes by its bare name, found along LD_LIBRARY_PATH.
        const QFileInfo driver(QStringLiteral(VINTARO_TEST_DRIVER));
        env.insert(QStringLiteral("LD_PRELOAD"), driver.fileName());
        const QString libraries = env.value(QStringLiteral("LD_LIBRARY_PATH"));
        env.insert(QStringLiteral("LD_LIBRARY_PATH"),
                   libraries.isEmpty() ? driver.path() : driver.path() + QLatin1Char(':') + libraries);
        env.insert(QStringLiteral("TMPDIR"), tmpDir);
        env.insert(QStringLiteral("VINTARO_DRIVER_CLOSE"), closeTitle);
        setProcessEnvironment(env);
        setWorkingDirectory(workDir);
        setProcessChannelMode(QProcess::SeparateChannels);
        setReadChannel(QProcess::StandardError); // the driver reports there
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
    void twoStartsAtOnceLeaveOneRunning();
    void closingTheLoginWindowEndsTheProgram();
    void programLeavesTheUsersFilesAlone();
};

void TestSingleInstance::secondStartIsRefusedUntilTheFirstIsGone()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString mainShown = QStringLiteral("shown|ПК Винтаро-4.0");

    ProgramProcess first(db.workDir(), tmp.path());
    QVERIFY2(first.waitForReport(mainShown), qPrintable(first.reports().join('\n')));

    ProgramProcess second(db.workDir(), tmp.path());
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    QVERIFY2(second.reports().contains(QStringLiteral("box||") + refusal), qPrintable(second.reports().join('\n')));
    QVERIFY(!second.reports().contains(mainShown));
    QCOMPARE(first.state(), QProcess::Running);

    // A killed instance leaves its marker behind; it must not block the next start.
    first.kill();
    QVERIFY(first.waitForFinished(60000));
    ProgramProcess third(db.workDir(), tmp.path(), QStringLiteral("ПК Винтаро-4.0"));
    QVERIFY(third.waitForFinished(60000));
    QVERIFY2(third.reports().contains(mainShown), qPrintable(third.reports().join('\n')));
    QCOMPARE(third.exitStatus(), QProcess::NormalExit);
    QCOMPARE(third.exitCode(), 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT Message FROM Log ORDER BY Id DESC LIMIT 1")),
             QStringLiteral("Выход из приложения"));
}

void TestSingleInstance::twoStartsAtOnceLeaveOneRunning()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString mainTitle = QStringLiteral("ПК Винтаро-4.0");
    ProgramProcess one(db.workDir(), tmp.path(), mainTitle);
    ProgramProcess two(db.workDir(), tmp.path(), mainTitle);
    QVERIFY(one.waitForFinished(60000));
    QVERIFY(two.waitForFinished(60000));
    // The winner shows its main window and is closed by the driver; the other refuses.
    QCOMPARE(QSet<int>({one.exitCode(), two.exitCode()}), QSet<int>({0, 1}));
    ProgramProcess &refused = one.exitCode() == 1 ? one : two;
    QVERIFY(refused.reports().contains(QStringLiteral("box||") + refusal));
    QVERIFY(!refused.reports().contains(QStringLiteral("shown|") + mainTitle));
}

void TestSingleInstance::closingTheLoginWindowEndsTheProgram()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("wrong"));
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    ProgramProcess program(db.workDir(), tmp.path(), QStringLiteral("Авторизация"));
    QVERIFY(program.waitForFinished(60000));
    const QStringList reports = program.reports();
    QVERIFY2(reports.contains(QStringLiteral("box|Ошибка|Логин/пароль не найдены")), qPrintable(reports.join('\n')));
    QVERIFY(reports.contains(QStringLiteral("shown|Авторизация")));
    QVERIFY(!reports.contains(QStringLiteral("shown|ПК Винтаро-4.0")));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!QFile::exists(QDir(db.workDir()).filePath(QStringLiteral("gui.ini"))));
}

void TestSingleInstance::programLeavesTheUsersFilesAlone()
{
    PrivateHome user; // stands for the home of the user who runs the tests
    const QString userState = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath("vintaro/temporary.xml");
    QVERIFY(QDir().mkpath(QFileInfo(userState).path()));
    const QByteArray screen("<screen of the user's own/>");
    QFile state(userState);
    QVERIFY(state.open(QIODevice::WriteOnly));
    state.write(screen);
    state.close();
    {
        TestDatabase db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // Closing the main window drops the program's own screen-state file.
        ProgramProcess program(db.workDir(), tmp.path(), QStringLiteral("ПК Винтаро-4.0"));
        QVERIFY(program.waitForFinished(60000));
        QVERIFY2(program.reports().contains(QStringLiteral("shown|ПК Винтаро-4.0")),
                 qPrintable(program.reports().join('\n')));
        QCOMPARE(program.exitCode(), 0);
    }
    QVERIFY(state.open(QIODevice::ReadOnly));
    QCOMPARE(state.readAll(), screen);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
