/*
 * Checks that each window which reads from the database reports a lost or refused connection in
 * exactly one message box, shows no entries, and reads normally once the server accepts
 * connections again. A map of Reader entries, keyed by row name, tells each case how to find the
 * window on MainWindow, how to make it read, and how to count what it shows; both data functions
 * take their rows from that map. Each case opens a fresh fixture database, adds rows where the
 * Reader asks for them, starts the program, and calls reopen after every change on the server
 * side. The boxes seen since the last reopen are compared as "title:text" strings, and the Log
 * table is queried for the reconnection entry.
 */
#include "app/CAdministrationRoles.h"
#include "app/CAdministrationUsers.h"
#include "app/CAdministrationUsersEdit.h"
#include "app/MainWindow.h"
#include "exchange/CarchiveTaskForm.h"
#include "handbook/CRefBookListBase.h"
#include "handbook/CTypeOpory.h"
#include "handbook/CTypeTransformator.h"
#include "handbook/CbetaForm.h"
#include "handbook/CclassUVlForm.h"
#include "handbook/CclassWireForm.h"
#include "handbook/CfusionSchemeForm.h"
#include "handbook/CmarkWiresForm.h"
#include "handbook/CnormDoc.h"
#include "handbook/CsubstationLineForm.h"
#include "handbook/CtypeTrosForm.h"
#include "handbook/CtypeWireForm.h"
#include "handbook/CwindSpeedForm.h"
#include "input/CNewTask.h"
#include "tests/app/StartedProgramFixture.h"
#include "tests/support/LaptopScreen.h"
#include "tests/support/Screenshots.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

// A window that shows what it read: how it is opened, and how many entries it shows.
struct Reader
{
    // Returns the window's pointer member on MainWindow; entries is always applied to this
    // pointer, never to the main window itself.
    std::function<QWidget *(MainWindow &)> window;
    // Makes the program read again, in most entries by triggering a QAction found by its
    // objectName.
    std::function<void(MainWindow &)> open;
    // Counts what the window shows; the tests take 0 to mean nothing was read, and more than 0 to
    // mean the read succeeded.
    std::function<int(QWidget *)> entries;
    // The box it shows without a connection, where it is not the common one.
    QString lostConnectionBox;
    // What it needs to show beyond the restored database.
    QString arrange;
};

// The pointer is captured rather than the text, so the argument must outlive the map; every call
// here passes a string literal.
std::function<void(MainWindow &)> menu(const char *action)
{
    return [action](MainWindow &window) { window.findChild<QAction *>(QLatin1String(action))->trigger(); };
}

// Adds up rows over every QTableWidget at any depth below the window, so a window with two tables
// counts both, and a window without tables gives 0.
int tableRows(QWidget *window)
{
    int rows = 0;
    for (const QTableWidget *table : window->findChildren<QTableWidget *>())
        rows += table->rowCount();
    return rows;
}

// Counts only the top-level items of the first QTreeWidget found; children of those items add
// nothing.
int treeEntries(QWidget *window)
{
    return window->findChild<QTreeWidget *>()->topLevelItemCount();
}

// Adds up items over all combo boxes at any depth.
int comboEntries(QWidget *window)
{
    int entries = 0;
    for (const QComboBox *box : window->findChildren<QComboBox *>())
        entries += box->count();
    return entries;
}

// The lines and segments the task panel offers.
int panelEntries(QWidget *panel)
{
    // Tables count at any depth, but combo boxes only as direct children of the panel, so boxes
    // inside inner widgets add nothing: a 3-row table and two direct boxes of 2 and 4 items give
    // 9.
    int entries = tableRows(panel);
    for (const QComboBox *box : panel->findChildren<QComboBox *>(QString(), Qt::FindDirectChildrenOnly))
        entries += box->count();
    return entries;
}

const QMap<QString, Reader> &readers()
{
    static const QMap<QString, Reader> all = {
        {"voltage classes", {[](MainWindow &w) { return w.classUVlForm; }, menu("action_6"), tableRows}},
        {"wire classes", {[](MainWindow &w) { return w.classWireForm; }, menu("action_7"), tableRows}},
        {"wire brands", {[](MainWindow &w) { return w.markWiresForm; }, menu("action_8"), tableRows}},
        {"beta coefficients", {[](MainWindow &w) { return w.betaForm; }, menu("action_9"), tableRows}},
        {"wire types", {[](MainWindow &w) { return w.typeWireForm; }, menu("action_10"), tableRows}},
        {"protection wires", {[](MainWindow &w) { return w.typeTrosForm; }, menu("action_11"), tableRows}},
        {"transformer types", {[](MainWindow &w) { return w.typeTransformatorForm; }, menu("action_2"), tableRows}},
        {"tower types", {[](MainWindow &w) { return w.typeOporyForm; }, menu("action_25"), tableRows}},
        {"wind speeds", {[](MainWindow &w) { return w.windSpeedForm; }, menu("action_12"), tableRows}},
        {"melting schemes", {[](MainWindow &w) { return w.fusionSchemeForm; }, menu("action_13"), treeEntries}},
        {"normative documents", {[](MainWindow &w) { return w.normDoc; }, menu("action_14"), tableRows}},
        {"network tree",
         {[](MainWindow &w) { return w.substationLineForm; },
          [](MainWindow &w) { w.findChild<QToolButton *>(QStringLiteral("toolButton_2"))->click(); }, treeEntries}},
        {"archive",
         {[](MainWindow &w) { return w.archiveTaskForm; }, menu("action_5"), tableRows,
          QStringLiteral("Ошибка:Возникла ошибка при загрузки из БД, обратитесь в службу технической поддержки"),
          QStringLiteral("INSERT INTO TASK (l_id, l_segment, scheme_id, opory, vlt_id, culc_rezalt, data_calc, "
                         "user_who_calc, createComment) VALUES (4, '1:5;90;11.67;0.6;0.9;-5;|', 13, "
                         "'0;9;5.39;8.6', 5, 'notsave', '2024-03-01 10:00:00', 'admin', 'Плавка')")}},
        {"users", {[](MainWindow &w) { return w.administrationUsers; }, menu("action_17"), tableRows}},
        {"user's roles and networks",
         {[](MainWindow &w) { return w.administrationUsers->editForm; },
          [](MainWindow &w) { w.administrationUsers->editForm->show(); }, comboEntries}},
        {"roles", {[](MainWindow &w) { return w.administrationRoles; }, menu("action_18"), comboEntries}},
        {"task panel: new calculation",
         {[](MainWindow &w) { return w.taskPanel; }, menu("action_4"), panelEntries}},
        // As the network tree's "Выбрать\nлинию" hands over the line clicked last.
        {"task panel: line chosen",
         {[](MainWindow &w) { return w.taskPanel; },
          [](MainWindow &w) {
              w.substationLineForm->selectedSubstationId = 3;
              w.substationLineForm->selectedLineId = 4;
              w.takeChosenLine();
          },
          panelEntries}},
    };
    return all;
}

} // namespace

// Inherits m_app and m_db from StartedProgramFixture; the data rows name Reader keys.
class TestLostConnection : public QObject, protected StartedProgramFixture
{
    Q_OBJECT

private:
    // Joining title and text makes each box one string, so title "Ошибка" with text "x" is
    // compared as "Ошибка:x".
    QStringList boxes() const
    {
        QStringList seen;
        for (const MessageBoxWatcher::Seen &box : m_app->boxes.seen())
            seen << box.title + QLatin1Char(':') + box.text;
        return seen;
    }
    // Opens the window afresh (a shown window reads again only when shown again).
    void reopen(const Reader &reader)
    {
        QWidget *window = reader.window(m_app->window);
        // The task panel stays as it is, while every other window is hidden first so that open
        // shows it anew.
        if (window != m_app->window.taskPanel)
            window->hide();
        // Cleared before opening, so boxes() afterwards holds only what this open produced.
        m_app->boxes.clear();
        reader.open(m_app->window);
    }
    // The highest Log id so far, or 0 on an empty journal through coalesce; it serves as a mark so
    // later queries see only newer entries.
    QString journalMark() const { return m_db->scalar(QStringLiteral("SELECT coalesce(max(Id), 0) FROM Log")); }
    QStringList reconnectionsSince(const QString &mark) const
    {
        // Only entries after the mark whose message starts with the reconnection prefix, oldest
        // first, each row given as level, logger and message.
        return m_db->rows(QStringLiteral("SELECT Level, Logger, Message FROM Log WHERE Id > %1 "
                                         "AND Message LIKE 'Соединение%%' ORDER BY Id")
                              .arg(mark));
    }

private slots:
    // Set once for all cases, before any window is shown.
    void initTestCase() { setPrimaryScreenSize(); }
    // Each row gets a fresh database, so a renamed table or a refused login cannot carry over.
    void init() { openDatabase(); }
    void cleanup()
    {
        // Whatever a failed case left, the database can be dropped.
        m_db->allowConnections(true);
        // Closed after connections are allowed again.
        closeProgram();
    }
    void everyWindowSaysSoUntilTheServerIsBack_data();
    void everyWindowSaysSoUntilTheServerIsBack();
    void aReadTheServerRefusesIsShownWithItsReason_data();
    void aReadTheServerRefusesIsShownWithItsReason();
};

void TestLostConnection::everyWindowSaysSoUntilTheServerIsBack_data()
{
    QTest::addColumn<QString>("reader");
    // One row per Reader key, named after the key.
    for (auto it = readers().cbegin(); it != readers().cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

void TestLostConnection::everyWindowSaysSoUntilTheServerIsBack()
{
    QFETCH(QString, reader);
    const Reader &window = readers()[reader];
    // Extra rows are inserted only where the Reader asks for them; a failing statement fails the
    // case.
    QVERIFY(window.arrange.isEmpty() || m_db->exec(window.arrange));
    startWithJournal();
    reopen(window);
    // A healthy first read with no box and at least one entry proves that the later zero comes
    // from the outage and not from an empty table.
    QCOMPARE(boxes(), QStringList());
    QVERIFY(window.entries(window.window(m_app->window)) > 0);

    // The server ends the program's connection and lets nobody in for a while.
    const QString mark = journalMark();
    // New logins are refused before the open session is ended, so the program cannot simply
    // reconnect at once.
    QVERIFY2(m_db->allowConnections(false), qPrintable(m_db->error()));
    QVERIFY2(m_db->endConnections(), qPrintable(m_db->error()));
    const QString refused = QStringLiteral("Ошибка:Не удалось прочитать данные из базы данных:\n"
                                           "Сервер базы данных недоступен или отказал в подключении: ");
    // The second attempt checks that the program keeps reporting while the server still refuses,
    // and not only on the first failure.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        m_app->boxes.picture(QStringLiteral("lost-connection.png"));
        reopen(window);
        // Exactly one box for each reopen, whatever the window reads.
        QCOMPARE(boxes().size(), 1);
        // Windows with their own box text must show it verbatim; the rest must show the common
        // prefix followed by the server's refusal.
        if (!window.lostConnectionBox.isEmpty())
            QCOMPARE(boxes().first(), window.lostConnectionBox);
        else
            QVERIFY2(boxes().first().startsWith(refused)
                         && boxes().first().contains(QStringLiteral("is not currently accepting connections")),
                     qPrintable(boxes().first()));
        // Nothing it shows could pass for what the database holds.
        QCOMPARE(window.entries(window.window(m_app->window)), 0);
    }

    // Back: the next statement opens the connection anew, and says so in the journal.
    QVERIFY2(m_db->allowConnections(true), qPrintable(m_db->error()));
    // With logins allowed, the same reopen must read normally, with no box.
    reopen(window);
    QCOMPARE(boxes(), QStringList());
    QVERIFY(window.entries(window.window(m_app->window)) > 0);
    // Exactly one reconnection entry since the mark, even though two reads failed; it quotes the
    // reason the session was ended.
    QCOMPARE(reconnectionsSince(mark),
             QStringList{QStringLiteral("INFO|Vintaro.Configuration|Соединение с базой данных восстановлено после "
                                        "разрыва: terminating connection due to administrator command")});
}

// Each row names the table that the window's read fails on and the server's reason. The last row
// ends the session in the middle of the read instead of hiding a table.
void TestLostConnection::aReadTheServerRefusesIsShownWithItsReason_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("cutsTheConnection");
    // The server folds unquoted names to lower case, so the reason quotes "voltage" for VOLTAGE.
    QTest::newRow("a missing table") << "voltage classes" << "VOLTAGE" << "relation \"voltage\" does not exist"
                                     << false;
    QTest::newRow("a missing table, own query") << "normative documents" << "nomdoc"
                                                << "relation \"nomdoc\" does not exist" << false;
    QTest::newRow("archive") << "archive" << "TASK" << "relation \"task\" does not exist" << false;
    QTest::newRow("users") << "users" << "UsersRole" << "relation \"usersrole\" does not exist" << false;
    QTest::newRow("user's roles and networks")
        << "user's roles and networks" << "STATION" << "relation \"station\" does not exist" << false;
    QTest::newRow("roles") << "roles" << "UsersRole" << "relation \"usersrole\" does not exist" << false;
    QTest::newRow("the connection ends during the read")
        << "network tree" << "LINE"
        << "Сервер базы данных прервал соединение: terminating connection due to administrator command" << true;
}

void TestLostConnection::aReadTheServerRefusesIsShownWithItsReason()
{
    QFETCH(QString, reader);
    QFETCH(QString, table);
    QFETCH(QString, reason);
    QFETCH(bool, cutsTheConnection);
    const Reader &window = readers()[reader];
    QVERIFY(window.arrange.isEmpty() || m_db->exec(window.arrange));
    start();
    // Under its old name the table no longer exists, so the window's query fails with the server's
    // own reason, while the rows stay in kept_rows for restoring.
    QVERIFY(m_db->exec(QStringLiteral("ALTER TABLE %1 RENAME TO kept_rows").arg(table)));
    // Every run of non-word characters becomes '-', so "user's roles and networks" gives
    // "read-refused-user-s-roles-and-networks".
    const QString picture = QStringLiteral("read-refused-%1").arg(reader).replace(QRegularExpression("\\W+"), "-");
    m_app->boxes.picture(picture + QStringLiteral("-box.png"));
    // A view under the old name whose filter calls pg_terminate_backend on its own backend, so
    // reading it ends the program's session partway through the read.
    if (cutsTheConnection)
        QVERIFY(m_db->exec(QStringLiteral(
            "CREATE FUNCTION cut_connection() RETURNS boolean LANGUAGE sql AS "
            "'SELECT pg_terminate_backend(pg_backend_pid())';"
            "CREATE VIEW %1 AS SELECT * FROM kept_rows WHERE cut_connection()")
                               .arg(table)));
    reopen(window);
    // The common prefix followed by the row's reason, and no other box.
    QCOMPARE(boxes(), QStringList{QStringLiteral("Ошибка:Не удалось прочитать данные из базы данных:\n") + reason});
    QCOMPARE(window.entries(window.window(m_app->window)), 0);
    // The emptied window is saved beside the box picture.
    window.window(m_app->window)->grab().save(screenshotPath(picture + QStringLiteral(".png")));

    // DROP VIEW IF EXISTS lets the same statement restore both kinds of row.
    QVERIFY(m_db->exec(QStringLiteral("DROP VIEW IF EXISTS %1; ALTER TABLE kept_rows RENAME TO %1").arg(table)));
    // For the row that cut the connection, this read also needs the program to reconnect.
    reopen(window);
    QCOMPARE(boxes(), QStringList());
    QVERIFY(window.entries(window.window(m_app->window)) > 0);
}

QTEST_MAIN(TestLostConnection)
#include "tst_lostconnection.moc"
