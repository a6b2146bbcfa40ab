/*
 * A Qt Test suite that drives the program's export windows, the server one reaching a PostgreSQL
 * peer through ODBC and the compact one reading SQLite copies, and then its import window.
 * initTestCase builds the shared state: a watcher for slot warnings, the test database with its
 * INI file, the peer filled with the demonstration rows plus generated lines, and the started,
 * logged-in program. Each test fills a window's fields, answers its file dialogs through
 * FileDialogAnswers and clicks a button. It then checks the lines of the window's list, the
 * message boxes recorded in m_app->boxes and the written file against a golden file. The tests
 * share the program's windows and the settings file in the work folder, so an earlier test can
 * leave state, such as the chosen compact file, that a later one reads.
 */
#include "exchange/CExportFromVintaro3.h"
#include "exchange/CExportFromVintaro3CE.h"
#include "exchange/CImportFromV3.h"
#include "tests/app/StartedProgram.h"
#include "tests/support/LaptopScreen.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/ImportFixtures.h"
#include "tests/support/SlotWarnings.h"
#include "tests/support/SqlDrivers.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/V3Peer.h"
#include "tests/support/Screenshots.h"

#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QScopeGuard>
#include <QSettings>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

// Name of the expected export of the demonstration rows, looked up under golden/ by golden().
const QString kGolden = QStringLiteral("v3-demonstration.xmlv3");

// Yields an empty array when the file cannot be opened, so a missing output compares unequal to
// any non-empty expectation.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of an INI file in sorted order (QSettings writes keys sorted).
QStringList iniLines(const QByteArray &bytes)
{
    // Blank lines are dropped so a trailing newline does not add an empty entry that would then
    // sort first.
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Every file of a folder, a link too, by name with the checksum of what it
// holds; a named pipe by its name alone, never opened.
QStringList folderContent(const QString &folder)
{
    QStringList content;
    const QDir dir(folder);
    // System and Hidden are included so named pipes, links and dot files such as an SQLite -wal or
    // -shm are listed too; sorting by name keeps two snapshots comparable line by line.
    for (const QString &name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name)) {
        const QFileInfo info(dir.filePath(name));
        // isFile() follows a link, so a link to a regular file is hashed by its target's bytes and
        // also shows its target path; any entry that is not a regular file is written as "pipe".
        content.append(name + (info.isSymLink() ? QStringLiteral(" -> ") + info.symLinkTarget() : QString()) + ' '
                       + (info.isFile()
                              ? QCryptographicHash::hash(readAll(info.filePath()), QCryptographicHash::Sha256).toHex()
                              : QByteArray("pipe")));
    }
    return content;
}

QByteArray golden(const QString &name)
{
    // A missing golden file yields a message instead of empty bytes, so a comparison against an
    // empty or unwritten output still fails and names the absent file.
    QFile file(QFINDTESTDATA(QStringLiteral("golden/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing golden file ") + name.toUtf8();
}

// The texts of a list widget's items, top to bottom, as the export and import windows print them.
QStringList listLines(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    return lines;
}

// The thirteen lines of a complete export, with the counts of the demonstration plus two generated lines.
QStringList completeExportLines()
{
    // Ordered by table name; the LINE count of 4 includes the two generated lines added by
    // fillGenerated(2, 3) in initTestCase, and index 7 is the STATION line that compactCopies
    // checks.
    return {"Открытие базы данных...OK",
            "Талица 'BETA_TABLE'. Сохранено записей: 2",
            "Талица 'CLASSWIRES'. Сохранено записей: 2",
            "Талица 'LINE'. Сохранено записей: 4",
            "Талица 'LINESEGMENT'. Сохранено записей: 9",
            "Талица 'MARKWIRES'. Сохранено записей: 2",
            "Талица 'SCHEME'. Сохранено записей: 2",
            "Талица 'STATION'. Сохранено записей: 1",
            "Талица 'SUBSTATION'. Сохранено записей: 2",
            "Талица 'TASK'. Сохранено записей: 4",
            "Талица 'TROSWIRE'. Сохранено записей: 1",
            "Талица 'TYPEWIRES'. Сохранено записей: 2",
            "Талица 'VOLTAGE'. Сохранено записей: 2"};
}

} // namespace

// Test fixture whose members are created once in initTestCase and shared by every test slot.
class TestV3Export : public QObject
{
    Q_OBJECT

private:
    // Collects the warnings Qt reports about slots; initTestCase requires it to have seen none
    // once the program has started.
    std::unique_ptr<SlotWarnings> m_warnings;
    std::unique_ptr<TestDatabase> m_db;
    // The PostgreSQL database holding the demonstration rows that the server export reads.
    std::unique_ptr<V3Peer> m_peer;
    // The running program; its main window owns the export and import windows, and its boxes
    // record every message box shown.
    std::unique_ptr<StartedProgram> m_app;

    // The program's own server export window, reused across tests, so fields set by one test
    // remain for the next.
    CExportFromVintaro3 *serverWindow() const { return m_app->window.exportFromVintaro3; }
    CExportFromVintaro3CE *compactWindow() const { return m_app->window.exportFromVintaro3CE; }
    // Finds a child by its object name; the result is null when no child of that name and type
    // exists.
    template <typename T> static T *child(QWidget *window, const char *name)
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    // Every file the tests write lives under the test database's work folder.
    QString path(const QString &name) const { return m_db->workDir() + QLatin1Char('/') + name; }
    QString settingsFile() const { return path(QStringLiteral("settings_v3.ini")); }

    // Points the server window at the peer with a SQL Server login.
    void fillServerFields(CExportFromVintaro3 *window, const QString &database)
    {
        // Unchecking Windows authentication enables the login and password fields, as connections
        // verifies, so the values set below are used.
        child<QCheckBox>(window, "checkBox")->setChecked(false);
        child<QLineEdit>(window, "serverNameText")->setText(m_db->host());
        child<QLineEdit>(window, "databaseNameText")->setText(database);
        child<QLineEdit>(window, "PortText")->setText(m_db->port());
        child<QLineEdit>(window, "loginText")->setText(m_db->user());
        child<QLineEdit>(window, "passwordText")->setText(m_db->password());
    }
    // Runs an export, answering the save dialog with `target` (empty: cancel);
    // `whileAsked` runs once the dialog is answered, the export still going.
    QList<FileDialogRequest> exportWith(QPushButton *button, const QString &target,
                                        std::function<void()> whileAsked = {})
    {
        // The answerer is set up before the click so the dialog the export opens is answered
        // automatically; it goes out of scope once the requests have been copied out.
        FileDialogAnswers dialogs;
        dialogs.answer(target, std::move(whileAsked));
        // Cleared first so expectOneBox and the box counts see only boxes raised by this click.
        m_app->boxes.clear();
        button->click();
        return dialogs.requests();
    }
    void expectOneBox(const QString &title, const QString &text)
    {
        // Exactly one box: a second box, such as an error after a success, fails here.
        QCOMPARE(m_app->boxes.seen().size(), 1);
        QCOMPARE(m_app->boxes.seen().first().title, title);
        QCOMPARE(m_app->boxes.seen().first().text, text);
    }
    // A copy of the demonstration database in an SQLite file whose SUBSTATION
    // table has `substationColumns` columns, without the tables of `missing`.
    // Made under a short name and moved to `name`: beside a name as long as a
    // folder holds the engine has no room for its journal.
    QString sqliteCopy(const QString &name, int substationColumns, const QStringList &missing = {})
    {
        // The short scratch name leaves room for SQLite's journal names beside it; the long target
        // name is only given by the rename afterwards.
        const QString scratch = path(QStringLiteral("scratch.sdf"));
        bool made = false;
        {
            // The scope ends the copy before the file is renamed.
            V3Peer copy(*m_db, V3Peer::SQLite, scratch);
            made = copy.createTables(missing, substationColumns)
                && copy.fillDemonstration(missing, substationColumns) && copy.fillGenerated(2, 3);
        }
        const QString file = path(name);
        // An empty string signals failure, whether from building the tables or from the rename;
        // compactCopies checks for it.
        return made && QFile::rename(scratch, file) ? file : QString();
    }
    // The same copy at `file` as a writer stopped midway leaves it: in
    // write-ahead-log mode with the two generated lines only in its -wal
    // (and its -shm beside), or with the rollback journal of a write that
    // never finished, which renamed every line and pushed the renamed pages
    // into the file. Made in a scratch file beside the test's files.
    bool interruptedSqliteCopy(const QString &file, bool writeAheadLog)
    {
        // The scratch file sits beside `file`, so the copy made midway ends up in the same folder.
        V3Peer scratch(*m_db, V3Peer::SQLite, file + QStringLiteral(".scratch"));
        if (!scratch.createTables() || !scratch.fillDemonstration())
            return false;
        // With wal_autocheckpoint=0 SQLite never moves the log into the main file, so the
        // generated lines exist only in the -wal when the copy is taken.
        if (writeAheadLog)
            return scratch.execAndCopyMidway(QStringList{"PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=0"}
                                                 + V3Peer::generatedRows(2, 3),
                                             file);
        // A cache of ten pages cannot hold the filler: the renamed pages go
        // to the file while the journal keeps the old ones.
        return scratch.fillGenerated(2, 3)
            && scratch.execAndCopyMidway({"PRAGMA cache_size=10", "BEGIN", "UPDATE LINE SET name = 'испорчено'",
                                          "CREATE TABLE filler(b blob)",
                                          "INSERT INTO filler SELECT randomblob(3000) FROM (WITH RECURSIVE n(i) AS "
                                          "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) SELECT i FROM n)"},
                                         file);
    }
    // Chooses `file` in the compact window; the dialogs it asked.
    QList<FileDialogRequest> chooseCompactFile(const QString &file)
    {
        // An empty `file` cancels the dialog, which compactFileThatIsNoDatabase uses to check that
        // the earlier choice is kept.
        FileDialogAnswers dialogs;
        dialogs.answer(file);
        child<QPushButton>(compactWindow(), "openFile")->click();
        return dialogs.requests();
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void menuCommandsShowTheWindows();
    void serverExportWritesTheGoldenFile();
    void connections_data();
    void connections();
    void settingsAtStart_data();
    void settingsAtStart();
    void cancelledDialogKeepsTheSavedSettings();
    void compactCopies_data();
    void compactCopies();
    void compactFileThatIsNoDatabase();
    void compactCopyKeepsItsBytes_data();
    void compactCopyKeepsItsBytes();
    void compactNameSwappedAfterTheChoice_data();
    void compactNameSwappedAfterTheChoice();
    void failedWriteKeepsTheOldFile();
    void exportedFileImportsIntoASeedOnlyDatabase();
};

// Any failed check here aborts the whole run, since every test needs the drivers, the peer and the
// started program.
void TestV3Export::initTestCase()
{
    // Its sizes are those of a screen that holds them.
    setPrimaryScreenSize();
    // QODBC3 carries the server export through ODBC to the PostgreSQL peer; QSQLITE opens the
    // compact copies.
    const QString missingDrivers = missingSqlDrivers({QStringLiteral("QODBC3"), QStringLiteral("QSQLITE")});
    QVERIFY2(missingDrivers.isEmpty(), qPrintable(missingDrivers));
    m_warnings.reset(new SlotWarnings);
    m_db.reset(new TestDatabase);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    // The program reads this INI at start, so it must be written before StartedProgram is created.
    m_db->writeIni(QStringLiteral("admin"), QStringLiteral("qorst"), V3Peer::iniBlock());
    V3Peer::pointOdbcAtServer(*m_db);
    m_peer.reset(new V3Peer(*m_db, V3Peer::PostgreSQL));
    QVERIFY2(m_peer->ok(), qPrintable(m_peer->error()));
    // Demonstration rows plus generated ones; the golden file and completeExportLines expect
    // exactly this content.
    QVERIFY2(m_peer->createTables() && m_peer->fillDemonstration() && m_peer->fillGenerated(2, 3),
             qPrintable(m_peer->error()));
    // Export targets are written under output/, so the folder must exist before any save dialog is
    // answered with a path in it.
    QDir(m_db->workDir()).mkdir(QStringLiteral("output"));
    m_app.reset(new StartedProgram);
    QVERIFY(m_app->loggedIn());
    // Starting and logging in must not have produced any slot warning.
    QCOMPARE(m_warnings->seen(), QStringList());
}

void TestV3Export::cleanupTestCase()
{
    // Released in the reverse of the order initTestCase created them, so the warning watcher goes
    // last.
    m_app.reset();
    m_peer.reset();
    m_db.reset();
    m_warnings.reset();
}

void TestV3Export::menuCommandsShowTheWindows()
{
    MainWindow &main = m_app->window;
    // The server export window opens as an application-modal child of the main window.
    main.findChild<QAction *>(QStringLiteral("action_27"))->trigger();
    QVERIFY(serverWindow()->isVisible());
    QCOMPARE(serverWindow()->parentWidget(), &main);
    QCOMPARE(serverWindow()->windowModality(), Qt::ApplicationModal);
    QCOMPARE(serverWindow()->windowTitle(), QStringLiteral("Экспорт БД MS SQL из ПК Винтаро 3"));
    // 490 wide as designed, or as wide as its fields need.
    QCOMPARE(serverWindow()->height(), 600);
    // The height is fixed, while the width may grow up to 520 for the fields' contents.
    QVERIFY(serverWindow()->width() >= 490 && serverWindow()->width() <= 520);
    QCOMPARE(child<QGroupBox>(serverWindow(), "groupBox_2")->title(), QStringLiteral("Настройки базы"));
    QCOMPARE(child<QCheckBox>(serverWindow(), "checkBox")->text(),
             QStringLiteral("Использовать Windows аутентификацию"));
    QCOMPARE(child<QLineEdit>(serverWindow(), "passwordText")->echoMode(), QLineEdit::Password);
    serverWindow()->grab().save(screenshotPath(QStringLiteral("i29-export-server.png")));
    child<QPushButton>(serverWindow(), "CloseButton")->click();
    QVERIFY(!serverWindow()->isVisible());

    // Unlike the server window, the compact window is top-level and non-modal, with a fixed size.
    main.findChild<QAction *>(QStringLiteral("action_MS_SQL_CE_3"))->trigger();
    QVERIFY(compactWindow()->isVisible());
    QCOMPARE(compactWindow()->parentWidget(), nullptr);
    QCOMPARE(compactWindow()->windowModality(), Qt::NonModal);
    QCOMPARE(compactWindow()->windowTitle(), QStringLiteral("Экспорт БД MS SQL CE из ПК Винтаро 3"));
    QCOMPARE(compactWindow()->size(), QSize(513, 500));
    // Export stays disabled until a file has been chosen through openFile.
    QVERIFY(!child<QPushButton>(compactWindow(), "exportButton")->isEnabled());
    compactWindow()->grab().save(screenshotPath(QStringLiteral("i29-export-compact.png")));
    child<QPushButton>(compactWindow(), "closeButton")->click();
    QVERIFY(!compactWindow()->isVisible());

    main.findChild<QAction *>(QStringLiteral("action_26"))->trigger();
    CImportFromV3 *import = main.importFromV3;
    QVERIFY(import->isVisible());
    QCOMPARE(import->parentWidget(), &main);
    QCOMPARE(import->windowModality(), Qt::ApplicationModal);
    QCOMPARE(import->windowTitle(), QStringLiteral("Импорт БД из ПК Винтаро 3"));
    // The import button likewise waits for a chosen file.
    QVERIFY(!child<QPushButton>(import, "importButton")->isEnabled());
    child<QPushButton>(import, "closeButton")->click();
    QVERIFY(!import->isVisible());
}

void TestV3Export::serverExportWritesTheGoldenFile()
{
    CExportFromVintaro3 *window = serverWindow();
    fillServerFields(window, m_peer->name());
    const QString target = path(QStringLiteral("output/ExportVintaro.xmlv3"));
    // Uses the demonstration peer with the login from TestDatabase; the returned requests describe
    // the one save dialog opened.
    const QList<FileDialogRequest> requests = exportWith(child<QPushButton>(window, "pushButton"), target);
    expectOneBox(QStringLiteral("Экспорт"), QStringLiteral("Экспорт успешно завершен"));
    QCOMPARE(listLines(child<QListWidget>(window, "listWidget")), completeExportLines());
    // Byte-for-byte equality with the golden file, so element order, escaping and number formats
    // all count.
    QCOMPARE(readAll(target), golden(kGolden));

    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().caption, QStringLiteral("Сохранить"));
    // The dialog starts in the process's current folder, not in the work folder where the target
    // is actually written.
    QCOMPARE(requests.first().start, QDir::currentPath() + QStringLiteral("/output/ExportVintaro.xmlv3"));
    QCOMPARE(requests.first().filter, QStringLiteral("Export files (*.xmlv3)"));
    QCOMPARE(requests.first().defaultSuffix, QStringLiteral("xmlv3"));
    QCOMPARE(requests.first().parent, window);

    // Pressed again with the database unchanged: the same file and list.
    exportWith(child<QPushButton>(window, "pushButton"), target);
    QCOMPARE(listLines(child<QListWidget>(window, "listWidget")), completeExportLines());
    QCOMPARE(readAll(target), golden(kGolden));
    window->grab().save(screenshotPath(QStringLiteral("i29-export-server-done.png")));
}

void TestV3Export::connections_data()
{
    QTest::addColumn<bool>("windows");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("connection");
    // Each row ends with the first list line expected; the driver's message after "Ошибка:"
    // varies, so only the prefix is fixed.
    QTest::addColumn<QString>("firstLine"); // empty: the connection opens

    const QString driver = QStringLiteral("DRIVER={PostgreSQL Unicode};");
    QTest::newRow("windows authentication gives no login")
        << true << "127.0.0.1" << "Vintaro" << "secret"
        << driver + "SERVER=127.0.0.1;DATABASE=Vintaro;Trusted_Connection=Yes;" << "Открытие базы данных...Ошибка:";
    // A value holding ';' is wrapped in braces so it cannot end the value early.
    QTest::newRow("a login with a password holding a semicolon")
        << false << "127.0.0.1" << "Vintaro" << "se;cret"
        << driver + "SERVER=127.0.0.1;DATABASE=Vintaro;UID=postgres;PWD={se;cret};" << "Открытие базы данных...Ошибка:";
    // Braces inside a braced value are doubled: ";DRIVER={x}" becomes "{;DRIVER={x}}}", so the
    // user cannot inject a second DRIVER key.
    QTest::newRow("a server adding a driver stays one value")
        << false << ";DRIVER={x}" << "Vintaro" << "secret"
        << driver + "SERVER={;DRIVER={x}}};DATABASE=Vintaro;UID=postgres;PWD=secret;" << "Открытие базы данных...Ошибка:";
    QTest::newRow("a database with braces") << false << "127.0.0.1" << "a}b" << "secret"
                                            << driver + "SERVER=127.0.0.1;DATABASE={a}}b};UID=postgres;PWD=secret;"
                                            << "Открытие базы данных...Ошибка:";
    // The only row that really connects; %peer stands for the peer's name, which is known only at
    // run time.
    QTest::newRow("the peer with its login") << false << "127.0.0.1" << "%peer" << "vintaro-test"
                                             << driver + "SERVER=127.0.0.1;DATABASE=%peer;UID=postgres;PWD=vintaro-test;"
                                             << "";
}

void TestV3Export::connections()
{
    QFETCH(bool, windows);
    QFETCH(QString, server);
    QFETCH(QString, database);
    QFETCH(QString, password);
    QFETCH(QString, connection);
    QFETCH(QString, firstLine);
    // Substituted in both the field and the expected string, so the row and the check agree.
    database.replace(QStringLiteral("%peer"), m_peer->name());
    connection.replace(QStringLiteral("%peer"), m_peer->name());

    CExportFromVintaro3 *window = serverWindow();
    fillServerFields(window, database);
    child<QLineEdit>(window, "serverNameText")->setText(server);
    child<QLineEdit>(window, "loginText")->setText(QStringLiteral("postgres"));
    child<QLineEdit>(window, "passwordText")->setText(password);
    // The checkbox is set last, after the login and password, so the enabled state checked below
    // follows from it alone.
    child<QCheckBox>(window, "checkBox")->setChecked(windows);
    QCOMPARE(child<QLineEdit>(window, "loginText")->isEnabled(), !windows);
    QCOMPARE(child<QLineEdit>(window, "passwordText")->isEnabled(), !windows);
    // The connection string is checked before any attempt to connect, so escaping is tested even
    // for rows whose connection fails.
    QCOMPARE(window->connectionString(), connection);

    const QByteArray settingsBefore = readAll(settingsFile());
    // An empty target cancels the save dialog, so after a successful opening no table lines follow
    // and only one line is listed.
    exportWith(child<QPushButton>(window, "pushButton"), QString());
    const QStringList lines = listLines(child<QListWidget>(window, "listWidget"));
    QCOMPARE(lines.size(), 1);
    if (firstLine.isEmpty()) {
        // A good connection is remembered, the password never.
        QCOMPARE(lines.first(), QStringLiteral("Открытие базы данных...OK"));
        QSettings settings(settingsFile(), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("CONNECT/dbName")).toString(), m_peer->name());
        QVERIFY(!settings.contains(QStringLiteral("CONNECT/passwordText")));
        // Checks the raw bytes too, so the password cannot hide under another key.
        QVERIFY(!readAll(settingsFile()).contains(password.toUtf8()));
    } else {
        // The driver's own words follow; nothing is remembered.
        QVERIFY2(lines.first().startsWith(firstLine) && lines.first().size() > firstLine.size(),
                 qPrintable(lines.first()));
        // A failed connection must leave the settings file byte for byte as it was.
        QCOMPARE(readAll(settingsFile()), settingsBefore);
    }
    // Neither a failure nor a cancelled dialog raises a box; the list line is the only report.
    QCOMPARE(m_app->boxes.seen().size(), 0);
}

void TestV3Export::settingsAtStart_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no file
    QTest::addColumn<QStringList>("fields"); // host, database, port, login, password
    QTest::addColumn<QByteArray>("after");

    // With no file, the defaults are written; QSettings doubles the backslash of the host value in
    // the INI text.
    QTest::newRow("first start writes the defaults without a password")
        << QByteArray() << QStringList{"(localdb)\\MSSQLLocalDB", "Vintaro", "5432", "postgres", ""}
        << QByteArray("[CONNECT]\nhost=(localdb)\\\\MSSQLLocalDB\ndbName=Vintaro\nPort=5432\nloginText=postgres\n");
    const QByteArray older("[CONNECT]\nhost=srv\ndbName=V3\nPort=1433\nloginText=sa\npasswordText=7\n");
    // The stored password stays in the file but is never put into the field, and the file is not
    // rewritten.
    QTest::newRow("a password an older version stored is not shown")
        << older << QStringList{"srv", "V3", "1433", "sa", ""} << older;
    const QByteArray russian("[CONNECT]\nhost=srv\ndbName=Винтаро 3\nPort=1433\nloginText=Иванов\n");
    QTest::newRow("names typed in Russian read as UTF-8")
        << russian << QStringList{"srv", "Винтаро 3", "1433", "Иванов", ""} << russian;
    const QByteArray partial("[CONNECT]\nhost=srv\n");
    QTest::newRow("missing keys give empty fields, nothing written")
        << partial << QStringList{"srv", "", "", "", ""} << partial;
}

void TestV3Export::settingsAtStart()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, after);
    // Removed first so each row starts from exactly its `before` state, with no file when `before`
    // is empty.
    QFile::remove(settingsFile());
    if (!before.isEmpty()) {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    // A fresh window reads the settings in its constructor; the program's shared window read them
    // long before.
    CExportFromVintaro3 window;
    QCOMPARE((QStringList{child<QLineEdit>(&window, "serverNameText")->text(),
                          child<QLineEdit>(&window, "databaseNameText")->text(),
                          child<QLineEdit>(&window, "PortText")->text(), child<QLineEdit>(&window, "loginText")->text(),
                          child<QLineEdit>(&window, "passwordText")->text()}),
             fields);
    // Windows authentication is checked at start whatever the file holds, which disables the login
    // field.
    QVERIFY(child<QCheckBox>(&window, "checkBox")->isChecked());
    QVERIFY(!child<QLineEdit>(&window, "loginText")->isEnabled());
    // Compared as sorted lines, so the order in which keys are written does not matter.
    QCOMPARE(iniLines(readAll(settingsFile())), iniLines(after));
}

void TestV3Export::cancelledDialogKeepsTheSavedSettings()
{
    // An older file with a stored password: the next good connection saves
    // the fields, the port too, and takes the password out.
    QFile::remove(settingsFile());
    {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[CONNECT]\nhost=srv\ndbName=V3\nPort=1433\nloginText=sa\npasswordText=7\n");
    }
    // A local window, so the program's shared window keeps its own fields for later tests.
    CExportFromVintaro3 window;
    fillServerFields(&window, m_peer->name());
    child<QLineEdit>(&window, "PortText")->setText(QStringLiteral("15432"));
    // Cancelling the save dialog stops after the opening; the settings have already been saved by
    // then.
    exportWith(child<QPushButton>(&window, "pushButton"), QString());
    QCOMPARE(listLines(child<QListWidget>(&window, "listWidget")), QStringList{"Открытие базы данных...OK"});
    QCOMPARE(m_app->boxes.seen().size(), 0);
    // Host, database, login and the new port 15432 are written; the old passwordText key is gone.
    QCOMPARE(iniLines(readAll(settingsFile())),
             iniLines(QStringLiteral("[CONNECT]\nhost=%1\ndbName=%2\nPort=15432\nloginText=%3\n")
                          .arg(m_db->host(), m_peer->name(), m_db->user())
                          .toUtf8()));
}

void TestV3Export::compactCopies_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("substationColumns");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QByteArray>("expected");

    // A copy named after its row.
    const auto row = [](const char *tag) -> QTestData & {
        // The file name comes from the row's tag with spaces made underscores, e.g. "no STATION
        // table" gives "copy-no_STATION_table.sdf".
        return QTest::newRow(tag) << QStringLiteral("copy-%1.sdf").arg(QLatin1String(tag)).replace(' ', '_');
    };
    const QByteArray whole = golden(kGolden);
    row("three values per substation: the same file") << 3 << QStringList() << whole;
    // The SQLite driver misreads a file name outside ASCII when given it as such.
    QTest::newRow("a file of a Russian name") << QStringLiteral("копия из Документов.sdf") << 3 << QStringList() << whole;
    // 253 bytes: the name of a journal beside it would be too long to exist.
    QTest::newRow("a name as long as a folder holds")
        << QString(125, QChar(0x0436)) + QStringLiteral(".db") << 3 << QStringList() << whole;
    QByteArray zero = whole;
    // With two or four SUBSTATION columns the network link is read as 0 instead of 1; everything
    // else in the output is unchanged.
    zero.replace("<bs_id>1</bs_id>", "<bs_id>0</bs_id>");
    row("two values per substation: network 0") << 2 << QStringList() << zero;
    row("four values per substation: network 0") << 4 << QStringList() << zero;
    QByteArray noStation = whole;
    const int from = noStation.indexOf("    <STATION>");
    // Adding 11, the length of "</STATION>\n", puts `to` just past the closing tag's newline;
    // `from` includes the four-space indent, so whole lines are removed.
    const int to = noStation.indexOf("</STATION>\n") + 11;
    noStation.remove(from, to - from);
    row("no STATION table") << 3 << QStringList{"STATION"} << noStation;
}

void TestV3Export::compactCopies()
{
    QFETCH(QString, fileName);
    QFETCH(int, substationColumns);
    QFETCH(QStringList, missing);
    QFETCH(QByteArray, expected);
    const QString copy = sqliteCopy(fileName, substationColumns, missing);
    // Empty means sqliteCopy could not build or rename the copy.
    QVERIFY(!copy.isEmpty());

    CExportFromVintaro3CE *window = compactWindow();
    {
        const QList<FileDialogRequest> requests = chooseCompactFile(copy);
        // The filter the dialog starts with shows both kinds: the .sdf file and
        // the SQLite copy that opens here.
        const QString shown = requests.first().filter.section(QStringLiteral(";;"), 0, 0);
        // From "Name (*.a *.b)" the text after the first '(' loses its final ')' and splits into
        // the patterns "*.a" and "*.b".
        const QStringList patterns = shown.section(QLatin1Char('('), 1).chopped(1).split(QLatin1Char(' '));
        for (const char *name : {"Vintaro3.sdf", "copy.sqlite", "copy.sqlite3", "copy.db"})
            QVERIFY2(QDir::match(patterns, QLatin1String(name)), name);
    }
    QCOMPARE(child<QLineEdit>(window, "pathBox")->text(), copy);
    QVERIFY(child<QPushButton>(window, "exportButton")->isEnabled());

    const QString target = path(QStringLiteral("output/compact.xmlv3"));
    exportWith(child<QPushButton>(window, "exportButton"), target);
    expectOneBox(QStringLiteral("Экспорт"), QStringLiteral("Экспорт успешно завершен"));
    // Compared as text, so a difference is shown readably in the failure report.
    QCOMPARE(QString::fromUtf8(readAll(target)), QString::fromUtf8(expected));
    const QStringList lines = listLines(child<QListWidget>(window, "listWidget"));
    QCOMPARE(lines.size(), 13);
    // Index 7 is the STATION line; with that table missing the export still lists it, with zero
    // rows.
    QCOMPARE(lines.at(7), missing.isEmpty() ? QStringLiteral("Талица 'STATION'. Сохранено записей: 1")
                                            : QStringLiteral("Талица 'STATION'. Сохранено записей: 0"));
}

void TestV3Export::compactFileThatIsNoDatabase()
{
    CExportFromVintaro3CE *window = compactWindow();
    // The path chosen by the earlier compactCopies rows, which this test relies on being there.
    const QString earlier = child<QLineEdit>(window, "pathBox")->text();
    // A cancelled choice keeps the file chosen before.
    chooseCompactFile(QString());
    QCOMPARE(child<QLineEdit>(window, "pathBox")->text(), earlier);

    const QString junk = path(QStringLiteral("real.sdf"));
    {
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The explicit length keeps the embedded zero bytes, which would otherwise end the string;
        // the filler makes a file that looks like a compact database but is not one.
        file.write(QByteArray("\x7f\x00\x00\x00Microsoft SQL Server Compact", 31) + QByteArray(4096, '\x11'));
    }
    chooseCompactFile(junk);
    // Read after the choice, so the comparison at the end covers only what the export did.
    const QByteArray before = readAll(junk);
    exportWith(child<QPushButton>(window, "exportButton"), path(QStringLiteral("output/never.xmlv3")));
    // A bare "Ошибка" with no driver text; the box below gives the reason.
    QCOMPARE(listLines(child<QListWidget>(window, "listWidget")), QStringList{"Открытие базы данных...Ошибка"});
    expectOneBox(QStringLiteral("Ошибка"), QStringLiteral("Файлы SQL Server Compact (.sdf) открываются только в "
                                                          "Windows. Здесь можно открыть копию базы ПК Винтаро 3 в "
                                                          "формате SQLite."));
    // The failure comes before anything is written, so the target never appears.
    QVERIFY(!QFile::exists(path(QStringLiteral("output/never.xmlv3"))));
    QCOMPARE(readAll(junk), before);
}

void TestV3Export::compactCopyKeepsItsBytes_data()
{
    QTest::addColumn<QString>("folder");
    // TMPDIR is pointed at this folder during the export.
    QTest::addColumn<QString>("temporaryFolder"); // where the program keeps its own files meanwhile
    QTest::addColumn<bool>("writeAheadLog"); // else the rollback journal of an unfinished write

    QTest::newRow("rows only in the write-ahead log, a folder of Russian name")
        << "Копии ПК Винтаро 3" << "tmp-wal" << true;
    QTest::newRow("rows only in the write-ahead log, an ASCII folder, a Russian temporary folder")
        << "v3-copies" << "Временные файлы" << true;
    QTest::newRow("the rollback journal of an unfinished write") << "Прерванная запись" << "tmp-journal" << false;
}

void TestV3Export::compactCopyKeepsItsBytes()
{
    QFETCH(QString, folder);
    QFETCH(QString, temporaryFolder);
    QFETCH(bool, writeAheadLog);
    // mkpath succeeds when the folder already exists, so reruns in the same work folder do not
    // fail here.
    QVERIFY(QDir(m_db->workDir()).mkpath(folder) && QDir(m_db->workDir()).mkpath(temporaryFolder));
    const QString copy = path(folder + QStringLiteral("/Vintaro3.sqlite"));
    QVERIFY(interruptedSqliteCopy(copy, writeAheadLog));
    // Snapshot taken after the interrupted state is built: the copy plus its -wal and -shm, or
    // plus its -journal.
    const QStringList before = folderContent(path(folder));
    if (writeAheadLog) {
        QVERIFY(QFileInfo(copy + QStringLiteral("-wal")).size() > 0);
        QVERIFY(QFile::exists(copy + QStringLiteral("-shm")));
    } else {
        QVERIFY(QFile::exists(copy + QStringLiteral("-journal")));
        // The main file really holds the renamed pages; reading it without the journal would
        // export them.
        QVERIFY(readAll(copy).contains(QByteArray("испорчено")));
    }

    const QByteArray oldTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(path(temporaryFolder)));
    // The guard restores TMPDIR even when a check below returns early from the test.
    const auto restoreTemporary = qScopeGuard([&] { qputenv("TMPDIR", oldTemporary); });
    const auto temporaryContent = [&] {
        return QDir(path(temporaryFolder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    chooseCompactFile(copy);
    const QString target = path(QStringLiteral("output/unchanged.xmlv3"));
    QStringList duringExport;
    exportWith(child<QPushButton>(compactWindow(), "exportButton"), target,
               [&] { duringExport = temporaryContent(); });
    expectOneBox(QStringLiteral("Экспорт"), QStringLiteral("Экспорт успешно завершен"));
    // Every row, those of the log too; none of the unfinished write.
    QCOMPARE(QString::fromUtf8(readAll(target)), QString::fromUtf8(golden(kGolden)));
    // The source folder is unchanged to the byte: no checkpoint, no rollback and no new file
    // beside the copy.
    QCOMPARE(folderContent(path(folder)), before);
    // The program's own files lived in the temporary folder and left with the export.
    QCOMPARE(duringExport.size(), 1);
    QCOMPARE(temporaryContent(), QStringList());
}

void TestV3Export::compactNameSwappedAfterTheChoice_data()
{
    QTest::addColumn<QString>("suffix"); // of the name swapped after the choice
    QTest::addColumn<bool>("pipe"); // swapped for a named pipe, else for a link to the other copy
    QTest::addColumn<QString>("line"); // the opening line, which says why

    const QString opening = QStringLiteral("Открытие базы данных...Ошибка: ");
    QTest::newRow("the chosen file, for a link")
        << "" << false << opening + "под этим именем находится символическая ссылка, а не файл";
    QTest::newRow("the write-ahead log beside it, for a link")
        << "-wal" << false
        << opening + "журнал «Vintaro3.sqlite-wal»: под этим именем находится символическая ссылка, а не файл";
    // Nothing waits for a writer to the pipe.
    QTest::newRow("the chosen file, for a named pipe")
        << "" << true << opening + "под этим именем находится именованный канал, а не файл";
}

void TestV3Export::compactNameSwappedAfterTheChoice()
{
    QFETCH(QString, suffix);
    QFETCH(bool, pipe);
    QFETCH(QString, line);
    // Each row gets its own folder, e.g. "Подмена-wal" for the link to the log, "Подмена-канал"
    // for the pipe and "Подмена" for the link to the file.
    const QString folder = path(QStringLiteral("Подмена%1%2").arg(suffix, pipe ? QStringLiteral("-канал") : QString()));
    QVERIFY(QDir().mkpath(folder));
    const QString chosen = folder + QStringLiteral("/Vintaro3.sqlite");
    const QString other = folder + QStringLiteral("/Другая копия.sqlite");
    // Two WAL-mode copies, so the link in the second row has a real -wal of the other copy to
    // point to.
    QVERIFY(interruptedSqliteCopy(chosen, true) && interruptedSqliteCopy(other, true));

    // Between the choice and the export the name becomes a link to the
    // other copy, or a pipe: refused, never followed nor waited on.
    chooseCompactFile(chosen);
    // The real file is moved aside so the name is free for the link or the pipe.
    QVERIFY(QFile::rename(chosen + suffix, chosen + suffix + QStringLiteral(".moved")));
    if (pipe)
        QCOMPARE(::mkfifo(QFile::encodeName(chosen + suffix).constData(), 0644), 0);
    else
        QVERIFY(QFile::link(other + suffix, chosen + suffix));
    // Taken after the swap, so the check shows the export left the link or pipe in place and
    // touched nothing else.
    const QStringList before = folderContent(folder);
    const QString target = path(QStringLiteral("output/swapped%1.xmlv3").arg(suffix));
    const QList<FileDialogRequest> requests =
        exportWith(child<QPushButton>(compactWindow(), "exportButton"), target);
    QCOMPARE(listLines(child<QListWidget>(compactWindow(), "listWidget")), QStringList{line});
    // Refused before the save dialog: no request is made and no target is created.
    QCOMPARE(requests.size(), 0);
    // The line says it all: no box sends the user to Windows for a file that is no database.
    QCOMPARE(m_app->boxes.seen().size(), 0);
    QVERIFY(!QFile::exists(target));
    QCOMPARE(folderContent(folder), before);
}

void TestV3Export::failedWriteKeepsTheOldFile()
{
    CExportFromVintaro3 *window = serverWindow();
    fillServerFields(window, m_peer->name());
    // The target is a folder: nothing can be written there.
    QVERIFY(QDir(m_db->workDir()).mkpath(QStringLiteral("output/folder.xmlv3")));
    exportWith(child<QPushButton>(window, "pushButton"), path(QStringLiteral("output/folder.xmlv3")));
    // The error is reported in the success box's title, with the reason after the colon.
    expectOneBox(QStringLiteral("Экспорт"), QStringLiteral("Ошибка экспортирования: под этим именем находится папка"));
    // The folder survives the failed write.
    QVERIFY(QFileInfo(path(QStringLiteral("output/folder.xmlv3"))).isDir());
}

void TestV3Export::exportedFileImportsIntoASeedOnlyDatabase()
{
    // The program's own database holds the seed rows only.
    const QString file = path(QStringLiteral("demonstration.xmlv3"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The golden file is the input, so the import is checked against exactly what the server
        // export writes.
        out.write(golden(kGolden));
    }
    m_app->window.findChild<QAction *>(QStringLiteral("action_26"))->trigger();
    CImportFromV3 *window = m_app->window.importFromV3;
    {
        FileDialogAnswers dialogs;
        dialogs.answer(file);
        child<QPushButton>(window, "openFile")->click();
    }
    // Cleared just before the import so any box raised by it would be counted below.
    m_app->boxes.clear();
    child<QPushButton>(window, "importButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 0);
    // New: the network, both substations, the four lines, the class and the
    // mark of the user wire type, its beta coefficient (a NULL value matches
    // no seeded one) and the type itself, every segment and task. Found: both
    // voltage classes, the catalogue class, mark, beta and "АС-300/48".
    QCOMPARE(listLines(child<QListWidget>(window, "listWidget")),
             (QStringList{"Открытие файла экспорта...OK",
                          "Таблица 'STATION'. Добавлено записей: 1",
                          "Таблица 'SUBSTATION'. Добавлено записей: 2",
                          "Таблица 'VOLTAGE'. Добавлено записей: 0",
                          "Таблица 'LINE'. Добавлено записей: 4",
                          "Таблица 'CLASSWIRES'. Добавлено записей: 1",
                          "Таблица 'MARKWIRES'. Добавлено записей: 1",
                          "Таблица 'BETA_TABLE'. Добавлено записей: 1",
                          "Таблица 'TYPEWIRES'. Добавлено записей: 1",
                          "Таблица 'LINESEGMENT'. Добавлено записей: 9",
                          "Таблица 'TASK'. Добавлено записей: 4"}));
    window->grab().save(screenshotPath(QStringLiteral("i29-import-v3-demonstration.png")));

    // Ids of user wire types are referred to with 1000 added, as the t_w_id values of the segment
    // and the task strings below show; empty means the user type was not added.
    const QString user = m_db->scalar(QStringLiteral("SELECT t_w_id + 1000 FROM TYPEWIRES_USER WHERE name = "
                                                     "'АСк3-120/19' AND maxtempinlongtime = 90 AND dst IS NULL"));
    QVERIFY(!user.isEmpty());
    // rows() gives one string per row; the expected strings show columns joined by '|'.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT s.name FROM SUBSTATION s JOIN STATION b ON b.id = s.bs_id "
                                       "WHERE b.name = 'Сеть V3 & <Север>' ORDER BY s.sbs_id")),
             (QStringList{"ПС Северная", "ПС \"Южная\""}));
    QCOMPARE(m_db->rows(QStringLiteral(
                 "SELECT l.name, s.name, l.sbs_id_2, v.name FROM LINE l JOIN SUBSTATION s ON s.sbs_id = l.sbs_id "
                 "JOIN STATION b ON b.id = s.bs_id JOIN VOLTAGE v ON v.vlt_id = l.vlt_id "
                 "WHERE b.name = 'Сеть V3 & <Север>' ORDER BY l.l_id")),
             (QStringList{"ВЛ 220 Северная-Южная|ПС Северная|0|220", "ВЛ 35 'Отпайка'|ПС \"Южная\"|0|35",
                          "ВЛ 220 № 100|ПС Северная|0|220", "ВЛ 220 № 101|ПС Северная|0|220"}));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT g.name, g.length, g.p_count, g.t_w_id FROM LINESEGMENT g JOIN LINE l "
                                       "ON l.l_id = g.l_id WHERE l.name = 'ВЛ 220 Северная-Южная' ORDER BY g.l_s_id")),
             (QStringList{"уч. 1|12.5|1|1", "уч. 2|0.1|2|" + user}));
    QCOMPARE(m_db->rows(QStringLiteral(
                 "SELECT l_segment, Xyd, opory, list_schemes_id, scheme_id, Xpeak1, Xpeak2 IS NULL, createComment, "
                 "data_calc FROM TASK t JOIN LINE l ON l.l_id = t.l_id WHERE l.name = 'ВЛ 220 Северная-Южная'")),
             QStringList{"1:5;90;12.5;0.6;0.9;-5;|" + user + ":5;90;0.1;0.6;0.9;-5;||1-0.42;" + user
                         + "--0.38;|||13|0.35|t|Комментарий «V3»\n& <b>|2024-01-15 10:30:00.125"});
    QCOMPARE(m_db->rows(QStringLiteral(
                 "SELECT Xyd, Xpeak1 IS NULL, currentFusion IS NULL, createComment, user_who_calc FROM TASK t "
                 "JOIN LINE l ON l.l_id = t.l_id WHERE l.name = 'ВЛ 35 ''Отпайка'''")),
             QStringList{"|t|t||Инженер"});

    // A second import adds nothing.
    const QMap<QString, int> before = ImportFixtures::tableCounts(*m_db);
    child<QPushButton>(window, "importButton")->click();
    const QStringList again = listLines(child<QListWidget>(window, "listWidget"));
    // The same eleven lines; lines from index 1 on are per table and must each report zero rows
    // added.
    QCOMPARE(again.size(), 11);
    for (int i = 1; i < again.size(); ++i)
        QVERIFY2(again.at(i).endsWith(QStringLiteral(": 0")), qPrintable(again.at(i)));
    QCOMPARE(ImportFixtures::tableCounts(*m_db), before);
}

QTEST_MAIN(TestV3Export)
#include "tst_v3export.moc"
