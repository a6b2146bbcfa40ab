/*
 * Runs the program against a PostgreSQL database as the limited OwnRole account. It checks that
 * ordinary work succeeds while the server refuses anything beyond the role's own databases. One
 * InputPageFixture, started in initTestCase, serves every slot, so they run in declaration order
 * over the same program and database. The database tool runs as a child process for restore and
 * upgrade. kNotOwned then confirms that every schema, relation and routine left behind belongs to
 * the role. The script import works through g_scriptConnection, which dropScriptDatabase
 * disconnects before dropping that database.
 */
#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "exchange/CImportFromV3.h"
#include "results/CResultForm.h"
#include "tests/input/TaskPanelHelpers.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/ImportFixtures.h"
#include "tests/support/ReportOutputFolder.h"
#include "tests/support/UrlRecorder.h"

#include <QListWidget>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

// Everything in the database that is not the given role's: schemas, relations, routines
// (the public schema belongs to whoever owns the database).
const QString kNotOwned = QStringLiteral(
    "SELECT string_agg(name, ',') FROM ("
    "  SELECT relname::text AS name, relowner AS owner, relnamespace AS ns FROM pg_class"
    "  UNION ALL SELECT proname::text, proowner, pronamespace FROM pg_proc"
    "  UNION ALL SELECT nspname::text, nspowner, oid FROM pg_namespace) o"
    " JOIN pg_namespace n ON n.oid = o.ns"
    " WHERE n.nspname NOT LIKE 'pg\\_%' AND n.nspname <> 'information_schema' AND o.owner NOT IN ('%1'::regrole, 'pg_database_owner'::regrole)");

// Runs the tool whose path the VINTARO_DBTOOL macro gives, with one command argument. Output and
// errors are merged into one channel. It waits up to 300000 ms, or five minutes. A timeout or a
// crash gives -1; otherwise it returns the tool's exit code, so 0 means success.
int runTool(const QString &command, QString *output = nullptr)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(VINTARO_DBTOOL), {command});
    if (!tool.waitForFinished(300000))
        return -1;
    // Read only after the process has finished, so output holds everything the tool wrote.
    if (output)
        *output = QString::fromUtf8(tool.readAll());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

} // namespace

// The program at work under the role scripts/database gives it: a role that
// owns its database but is no superuser and may create neither databases nor roles.
class tst_ownrole : public QObject
{
    Q_OBJECT

private:
    // Program, database and recorders shared by every slot, started once as the own role.
    InputPageFixture f;
    // Kept from initTestCase to cleanupTestCase and released there before the warnings check.
    std::unique_ptr<ReportOutputFolder> m_output;

    // Formats each recorded box as "title | text", the form in which the import rows write their
    // expected box.
    QStringList boxTexts()
    {
        QStringList texts;
        for (const auto &seen : f.boxes().seen())
            texts << seen.title + QStringLiteral(" | ") + seen.text;
        return texts;
    }
    // Closes the script connection first, since its session would hold the database open. IF
    // EXISTS makes the drop a no-op when the database is absent, and FORCE ends any remaining
    // sessions.
    void dropScriptDatabase()
    {
        g_scriptConnection.disconnectFromServer();
        f.db().exec(QStringLiteral("DROP DATABASE IF EXISTS vintaro3 WITH (FORCE)"));
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loginAndArchivedCalculation();
    void networkImport();
    void scriptImportIntoItsDatabase_data();
    void scriptImportIntoItsDatabase();
    void nothingBeyondItsDatabases_data();
    void nothingBeyondItsDatabases();
    // Last: its database of its own takes the program's connection away.
    void restoreAndUpgradeAsTheRole();
};

// Stops the whole run unless the fixture starts as the own role. The user check rules out having
// connected as postgres.
void tst_ownrole::initTestCase()
{
    QString error;
    QVERIFY2(f.start(error, TestDatabase::Account::OwnRole), qPrintable(error));
    QVERIFY(f.db().user() != QLatin1String("postgres"));
    m_output.reset(new ReportOutputFolder);
    QVERIFY(m_output->ok());
}

// Removes the script database so the server is left without it, and expects no slot warnings
// recorded over the whole run.
void tst_ownrole::cleanupTestCase()
{
    dropScriptDatabase();
    m_output.reset();
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

// Works on a separate empty database of the role. Restore must report success, check-tables must
// exit with 0, and kNotOwned must find nothing. No rows aggregate to NULL, which reads here as an
// empty string.
void tst_ownrole::restoreAndUpgradeAsTheRole()
{
    TestDatabase db(TestDatabase::Empty, false, TestDatabase::Account::OwnRole);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QString said;
    QCOMPARE(runTool(QStringLiteral("restore"), &said), 0);
    QVERIFY2(said.contains(QStringLiteral("База данных восстановлена")), qPrintable(said));
    QCOMPARE(runTool(QStringLiteral("check-tables")), 0);
    QCOMPARE(db.scalar(kNotOwned.arg(db.user())), QString());

    // An older schema: the upgrade drops and re-creates the catalogue, which only the owner may.
    QVERIFY(db.exec(QStringLiteral("UPDATE tuning SET db_version = '50'")));
    // Counts the wire types, then deletes those above id 10 so the catalogue differs. The upgrade
    // must bring it back to the same count.
    const QString wireTypes = QStringLiteral("SELECT count(*) FROM typewires");
    const QString catalogue = db.scalar(wireTypes);
    QVERIFY(db.exec(QStringLiteral("DELETE FROM typewires WHERE t_w_id > 10")));
    QCOMPARE(runTool(QStringLiteral("upgrade"), &said), 0);
    QVERIFY2(said.contains(QStringLiteral("База данных восстановлена")), qPrintable(said));
    QCOMPARE(db.scalar(wireTypes), catalogue);
    // The version must move from the 50 set above to 102.
    QCOMPARE(db.rows(QStringLiteral("SELECT db_version FROM tuning")), QStringList{QStringLiteral("102")});
    QCOMPARE(db.scalar(kNotOwned.arg(db.user())), QString());
}

void tst_ownrole::loginAndArchivedCalculation()
{
    QVERIFY(f.boxes().seen().isEmpty());
    QCOMPARE(g_isAdmin, 1);
    f.reset();
    f.window().config->openXls = false;
    f.window().config->createComment = true;
    panel::chooseLine(f, 4);
    f.window().schemePage->setUpgChecked(QStringLiteral("UPGCheckBox"), false);
    f.window().schemePage->selectScheme(13); // c3FKz, alternating current
    f.field(QStringLiteral("uLin1TextBox"))->setText(QStringLiteral("10,5"));
    for (int row = 0; row < panel::table(f)->rowCount(); ++row)
        panel::edit(f, row, 8, QStringLiteral("5"));
    // Journal position before the run, so journalSince(mark) returns only rows the run and the
    // save added.
    const int mark = f.journalMark();

    f.page()->findChild<QPushButton *>(QStringLiteral("SolvButton"))->click();
    auto *course = f.window().resultForm->findChild<QListWidget *>(QStringLiteral("listWidget"));
    QVERIFY(course->count() > 0);
    // This line comes last only once the line calculation has finished.
    QCOMPARE(course->item(course->count() - 1)->text(), QStringLiteral("---------- Расчет линии окончен ----------"));

    const QString saved = QDir::current().filePath(QStringLiteral("output/Под ролью.xlsx"));
    // Answers the save dialog with saved, so the save goes ahead without a user.
    FileDialogAnswers answers;
    answers.answer(saved);
    f.window().resultForm->findChild<QPushButton *>(QStringLiteral("button5"))->click();
    // Only the calculation's own warning (no melting transformer); nothing refused.
    QVERIFY2(boxTexts().filter(QRegularExpression(QStringLiteral("^Ошибка"))).isEmpty(),
             qPrintable(boxTexts().join(QLatin1Char('\n'))));
    QCOMPARE(f.db().rows(QStringLiteral("SELECT l_id, scheme_id, culc_rezalt FROM TASK ORDER BY task_id DESC LIMIT 1")),
             QStringList{QStringLiteral("4|13|") + saved});
    QVERIFY(QFile::exists(saved));
    QVERIFY2(!f.journalSince(mark).isEmpty(), "the journal took no row");
}

// Imports base rows plus one task with every item chosen. Nothing may be skipped, and each of the
// five tables must gain exactly one row, from n to n+1.
void tst_ownrole::networkImport()
{
    const QByteArray file =
        ImportFixtures::document(ImportFixtures::baseRows() << ImportFixtures::task());
    const QMap<QString, int> before = ImportFixtures::tableCounts(f.db());
    const NetworkImportOutcome outcome =
        ImportFixtures::importFile(file, ImportFixtures::everything(file), true);
    QVERIFY2(!outcome.failed, qPrintable(outcome.failure));
    QCOMPARE(ImportFixtures::skipLines(outcome), QStringList());
    const QMap<QString, int> after = ImportFixtures::tableCounts(f.db());
    for (const char *table : {"STATION", "SUBSTATION", "LINE", "LINESEGMENT", "TASK"})
        QVERIFY2(after.value(QLatin1String(table)) == before.value(QLatin1String(table)) + 1, table);
}

void tst_ownrole::scriptImportIntoItsDatabase_data()
{
    // The role may not create the import's database: the start script makes it for the role.
    QTest::addColumn<bool>("made");
    // The single box the import must show, as "title | text".
    QTest::addColumn<QString>("box");
    QTest::newRow("made for the role") << true << QStringLiteral("Импорт | Импорт успешно завершен");
    QTest::newRow("missing") << false << QStringLiteral("Ошибка | Не удалось создать базу данных");
}

// Starts with no script database and, for the made row, creates it for the role beforehand. It
// copies the golden script into the current directory and imports it. Only the success or the
// creation-failure box may appear.
void tst_ownrole::scriptImportIntoItsDatabase()
{
    QFETCH(bool, made);
    QFETCH(QString, box);
    dropScriptDatabase();
    if (made)
        QVERIFY2(f.db().createOwnedDatabase(QStringLiteral("vintaro3")), qPrintable(f.db().error()));
    QFile golden(QFINDTESTDATA("../exchange/golden/v3-demonstration.sqlv3"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QString path = QDir::current().filePath(QStringLiteral("trmp.sqlv3"));
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly) && script.write(golden.readAll()) > 0);
    script.close();

    // Clears earlier boxes so only the import's box is compared.
    f.boxes().clear();
    CImportFromV3 window;
    window.findChild<QLineEdit *>(QStringLiteral("pathBox"))->setText(path);
    window.importSqlScript();

    QCOMPARE(boxTexts(), QStringList{box});
    // The owner query yields the role's name when the database exists and an empty string when no
    // row matches. The missing row therefore also proves no database was created.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT datdba::regrole FROM pg_database WHERE datname = 'vintaro3'")),
             made ? f.db().user() : QString());
    if (!made)
        return;
    // Reads through the connection the import used. The result is cleared before the comparison so
    // it is freed even if the count is wrong.
    PGresult *result = nullptr;
    QCOMPARE(g_scriptConnection.execQueryParams(QStringLiteral("SELECT count(*) FROM LINE"), {}, result), 1);
    const QString lines = cellText(result, 0, 0);
    g_scriptConnection.clearResult(result);
    QCOMPARE(lines, QStringLiteral("4"));
}

// Each statement needs a superuser or one of PostgreSQL's predefined roles. Each row also gives a
// fragment the refusal must contain; the COPY rows name the predefined role required.
void tst_ownrole::nothingBeyondItsDatabases_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("run a program") << "COPY (SELECT 1) TO PROGRAM 'true'" << "pg_execute_server_program";
    QTest::newRow("write a server file") << "COPY (SELECT 1) TO '/nonexistent/vintaro-role-test'" << "pg_write_server_files";
    QTest::newRow("read a server file") << "COPY users FROM '/etc/passwd'" << "pg_read_server_files";
    QTest::newRow("read a file by function") << "SELECT pg_read_file('/etc/passwd')" << "permission denied";
    QTest::newRow("list a folder") << "SELECT pg_ls_dir('.')" << "permission denied";
    QTest::newRow("import a large object") << "SELECT lo_import('/etc/passwd')" << "permission denied";
    QTest::newRow("create a role") << "CREATE ROLE intruder" << "permission denied to create role";
    QTest::newRow("create a database") << "CREATE DATABASE intruder" << "permission denied to create database";
    QTest::newRow("become superuser") << "ALTER ROLE CURRENT_USER SUPERUSER" << "must be superuser";
    QTest::newRow("server settings") << "ALTER SYSTEM SET log_statement = 'all'" << "permission denied";
}

// The statement must fail and its error must contain the fragment, so a failure for another
// reason, such as a syntax error, does not pass as a refusal.
void tst_ownrole::nothingBeyondItsDatabases()
{
    QFETCH(QString, sql);
    QFETCH(QString, refusal);
    QString error;
    QVERIFY2(!f.db().exec(sql, &error), qPrintable(sql));
    QVERIFY2(error.contains(refusal), qPrintable(error));
}

QTEST_MAIN(tst_ownrole)
#include "tst_ownrole.moc"
