/*
 * Runs the database command-line tool as a child process against a test database and checks its
 * exit code, standard output and standard error. runTool starts the tool, waits for it and packs
 * the result into a ToolRun. Each test slot first sets up a TestDatabase, then runs one or more
 * commands in sequence, and later commands depend on what earlier ones left in the database. The
 * data rows and the settings test expect exit code 2 for wrong usage and 3 when the connection or
 * the settings file is missing.
 */
#include "tests/support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Outcome of one tool run. exitCode stays -1 when the tool did not finish within the wait or ended
// abnormally; after a timeout out and err stay empty.
struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the database tool in the current working directory (that of the test database).
ToolRun runTool(const QStringList &args)
{
    QProcess tool;
    tool.start(QStringLiteral(VINTARO_DBTOOL), args);
    ToolRun run;
    // Waits up to 120000 ms (two minutes); a tool still running then yields the default ToolRun.
    if (!tool.waitForFinished(120000))
        return run;
    // A crash reports -1 rather than whatever exitCode() holds, so it can never match an expected
    // code.
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

}

class TestDbTool : public QObject
{
    Q_OBJECT
private slots:
    void restoreEmptyDatabase();
    void restoreFailureExitsNonZero();
    void restoreMissingARequiredRowExitsNonZero();
    void upgradeOfCurrentDatabase();
    void withoutSettingsFileSaysWhereItLooked();
    void wrongUse_data();
    void wrongUse();
};

void TestDbTool::restoreEmptyDatabase()
{
    TestDatabase db(TestDatabase::Empty, false);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // On the empty database the table check exits 1 and prints 25; after restore the same command
    // exits 0 and prints 0.
    ToolRun run = runTool({"check-tables"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out.trimmed(), QStringLiteral("25"));

    // Scheme pictures cannot be loaded before restore, and the expected stderr message is checked
    // word for word.
    run = runTool({"load-scheme-images"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("Не заданы рисунки схем")), qPrintable(run.err));

    run = runTool({"restore"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("База данных восстановлена")), qPrintable(run.out + run.err));

    run = runTool({"check-tables"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.trimmed(), QStringLiteral("0"));

    // Clearing every img first shows that load-scheme-images itself writes the paths back, here
    // the one for scheme 1.
    QVERIFY(db.exec("UPDATE scheme SET img = NULL"));
    QCOMPARE(runTool({"load-scheme-images"}).exitCode, 0);
    QCOMPARE(db.scalar("SELECT img FROM scheme WHERE scheme_id = 1"), QStringLiteral("/Image/Schemes/cF_F10.png"));
}

void TestDbTool::restoreFailureExitsNonZero()
{
    TestDatabase db(TestDatabase::Empty, false);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // A view named users takes a name restore needs, so restore must fail, name users in its error
    // and not print the success line.
    QVERIFY(db.exec("CREATE VIEW users AS SELECT 1 AS x"));
    const ToolRun run = runTool({"restore"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains(QStringLiteral("Ошибка")));
    QVERIFY(run.err.contains(QStringLiteral("users")));
    QVERIFY(!run.out.contains(QStringLiteral("База данных восстановлена")));
}

void TestDbTool::restoreMissingARequiredRowExitsNonZero()
{
    TestDatabase db(TestDatabase::Restored, false);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Emptying config and adding a check that rejects id 0 makes the required config row
    // impossible to insert, so restore must report exactly that missing row; the tables still pass
    // check-tables afterwards.
    QVERIFY(db.exec("DELETE FROM config; ALTER TABLE config ADD CONSTRAINT no_row CHECK (id <> 0)"));
    const ToolRun run = runTool({"restore"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("Ошибка: База данных не восстановлена.\nОтсутствуют записи: CONFIG id=0\n")),
             qPrintable(run.err));
    QVERIFY(!run.out.contains(QStringLiteral("База данных восстановлена")));
    QCOMPARE(runTool({"check-tables"}).exitCode, 0);
}

void TestDbTool::upgradeOfCurrentDatabase()
{
    TestDatabase db(TestDatabase::Restored, false);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const ToolRun run = runTool({"upgrade"});
    QCOMPARE(run.exitCode, 0);
    // Upgrading a database that is already current prints nothing and leaves a single tuning row.
    QVERIFY(run.out.isEmpty());
    QCOMPARE(db.scalar("SELECT count(*) FROM tuning"), QStringLiteral("1"));
}

void TestDbTool::wrongUse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Columns: the arguments, a replacement password (empty means leave the settings file alone),
    // the expected exit code, and a text that stderr must contain.
    QTest::newRow("no command") << QStringList{} << QString() << 2 << "usage:";
    QTest::newRow("unknown command") << QStringList{"drop"} << QString() << 2 << "usage:";
    QTest::newRow("wrong password") << QStringList{"check-tables"} << "wrong" << 3
                                    << "Нет соединения с базой данных";
}

void TestDbTool::wrongUse()
{
    QFETCH(QStringList, args);
    QFETCH(QString, password);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    TestDatabase db(TestDatabase::Empty, false);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Swaps the test database's password in vintaro.ini for the row's wrong one; replace changes
    // nothing unless the file holds exactly password= followed by db.password().
    if (!password.isEmpty()) {
        QFile ini("vintaro.ini");
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(ini.readAll());
        ini.close();
        text.replace("password=" + db.password(), "password=" + password);
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(text.toUtf8());
    }
    const ToolRun run = runTool(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Failures must write nothing to standard output.
    QVERIFY(run.out.isEmpty());
}

void TestDbTool::withoutSettingsFileSaysWhereItLooked()
{
    // An empty temporary directory made current leaves the tool no settings file to find.
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const QString old = QDir::currentPath();
    QDir::setCurrent(empty.path());
    const ToolRun run = runTool({"check-tables"});
    // The old working directory is restored before any check, so a failing comparison does not
    // leave the process in the temporary directory.
    QDir::setCurrent(old);
    QCOMPARE(run.exitCode, 3);
    // The tool is expected to report the canonical path of the file it looked for, so the expected
    // text is built from the canonical form of the temporary path.
    const QString expected = QStringLiteral("Нет файла настроек: ")
                             + QDir(QFileInfo(empty.path()).canonicalFilePath()).filePath("vintaro.ini") + '\n';
    QVERIFY2(run.err.contains(expected), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestDbTool)
#include "tst_dbtool.moc"
