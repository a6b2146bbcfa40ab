/*
 * Drives the program's export window against a test database: the fixture adds networks,
 * substations, lines and a task, and each test checks the tree, the check rules, the exported
 * bytes or how an export fails. One database, one started program and one warning recorder are
 * made in initTestCase and shared by every test, so init puts back the user binding and the
 * archive box and shows the window again before each one. Exports go through exportedFile, which
 * answers the save dialog with a path, clears the recorded message boxes and clicks the export
 * button, so expectOneBox sees only that export's messages. Tests that change the database undo
 * their change before checking, so a failed check does not leave later tests a changed database.
 */
#include "exchange/CExportFromDb.h"
#include "tests/app/StartedProgram.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NonFileTarget.h"
#include "tests/support/ProgressPanelWatcher.h"
#include "tests/support/SlotWarnings.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TreeItems.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Beside the demonstration network: "Южные сети" with a substation without
// lines and one with a line; a line without voltage class under "Восточная";
// a substation of a network that does not exist; and on "Восточная-Западная
// 220 кВ" an archived task naming two transformers and a tower type.
const char *kFixture =
    "INSERT INTO STATION (id, name) OVERRIDING SYSTEM VALUE VALUES (2, 'Южные сети');"
    "INSERT INTO SUBSTATION (sbs_id, name, bs_id) VALUES (100, 'Пустая', 2), (101, 'Лесная', 2), (102, 'Ничья', 99);"
    "INSERT INTO LINE (l_id, name, sbs_id, sbs_id_2, vlt_id) VALUES (200, 'Лесная-Озерная 35 кВ', 101, 0, 3), "
    "(201, 'Без класса', 3, 0, NULL), (202, 'Ничья-Дальняя', 102, 0, 3);"
    "INSERT INTO LINESEGMENT (l_s_id, name, l_id, length, p_count, t_w_id) VALUES (300, 'Лес', 200, 4.2, 1, 13);"
    "INSERT INTO TASK (task_id, l_id, l_segment, scheme_id, list_schemes_id, opory, vlt_id, i_pt, Xsys1, Xsys2, "
    "Rsys1, Rsys2, Rzaz1, Rzaz2, Rzem, Upg1, Upg2, Xyd, culc_rezalt, data_calc, user_who_calc, Xpeak1, Xpeak2, "
    "currentFusion, createComment, ParamSys1, ParamSys2, Interface) VALUES (300, 4, "
    "'1:5;90;11.67;0.6;0.9;-5;|2:5;90;20;0.6;0.9;-5;|24:5;90;10;0.6;0.9;-5;|', 13, '13;', '45;9.21954;9.5;6.5', 5, "
    "0, 1.25, 1.5, 0.125, 0.25, 0.5, 0.5, 0.05, 220, 220, '1-0.42;2-0.421;24-0.419;', "
    "'output/Отчет 2024-01-15.xlsx', '2024-01-15 10:30:00.125', 'Администратор', NULL, NULL, 1250.5, "
    "E'Плавка после ремонта\\nучасток «Завод» & <опора 12> \"срочно\"', '2;135;12.5;1.25', '2;136;13.5;1.5', '0;');";

// The top-level network of the demonstration data, key 1 in the tree.
const QString kDemoNetwork = QStringLiteral("Региональный филиал сетевой компании");

} // namespace

// Each test reaches the window through the running program, never through a window of its own.
class TestExportWindow : public QObject
{
    Q_OBJECT

private:
    // Made first and dropped last, so it records slot warnings from the program's start-up and its
    // teardown.
    std::unique_ptr<SlotWarnings> m_warnings;
    // Must exist before m_app: the program logs in with the settings written into this database's
    // working directory.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<StartedProgram> m_app;

    CExportFromDb *window() const { return m_app->window.exportFromDb; }
    // Controls are found by object name; findChild gives null if a name changes, and the test
    // using it then crashes rather than fails.
    QTreeWidget *tree() const { return window()->findChild<QTreeWidget *>(QStringLiteral("substationLineTreeWidget")); }
    QPushButton *exportButton() const { return window()->findChild<QPushButton *>(QStringLiteral("pushButton")); }
    QCheckBox *archiveBox() const { return window()->findChild<QCheckBox *>(QStringLiteral("checkBox")); }

    // Finds an item by its shown name; every name the tests look up appears once in the tree.
    QTreeWidgetItem *item(const QString &name) const { return treeItemNamed(tree(), name); }
    QStringList checkedNames() const { return checkedItemNames(tree()); }
    // Every item as its name indented by level, and its key.
    QStringList treeLines() const { return indentedTreeLines(tree(), 2); }
    // Hiding and showing again runs the window's show handling, which unchecks every item and
    // reloads the tree from the database.
    void reshow()
    {
        window()->hide();
        window()->show();
    }
    // Exports into a file of the working directory through the real command.
    QByteArray exportedFile(const QString &name)
    {
        // Files go into the database's working directory, whose listing the failure tests compare
        // before and after.
        const QString path = m_db->workDir() + QLatin1Char('/') + name;
        FileDialogAnswers dialogs;
        dialogs.answer(path);
        // Cleared here so that expectOneBox counts only the boxes of this export.
        m_app->boxes.clear();
        // The file is read as soon as click returns, so the whole export, or its failure, happens
        // within the click.
        exportButton()->click();
        QFile file(path);
        // An empty array when no file was written, which never equals a golden file or the earlier
        // content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QByteArray golden(const QString &name)
    {
        QFile file(QFINDTESTDATA(QStringLiteral("golden/") + name));
        // A missing golden file gives a text no export produces, so the comparison fails and shows
        // the file's name.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing golden file ") + name.toUtf8();
    }
    void expectOneBox(const QString &text)
    {
        QCOMPARE(m_app->boxes.seen().size(), 1);
        QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Экспорт"));
        QCOMPARE(m_app->boxes.seen().first().text, text);
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void menuCommandShowsTheWindow();
    void treeOffersNetworksSubstationsAndLinesByName();
    void checkRules_data();
    void checkRules();
    void showingAgainUnchecksEverything();
    void boundUserSeesOnlyTheirNetwork();
    void exportOfOneLineEqualsItsGoldenFile();
    void exportOfTheNetworkWithTasksEqualsItsGoldenFile();
    void networkDeletedAfterTheShowIsAnEmptyElement();
    void closingWhileExportingAsksAndKeepsTheOldFile();
    void cancelledDialogWritesNothing();
    void unwritableTargetFails_data();
    void unwritableTargetFails();
    void whatIsNoFileIsNotExportedOver_data();
    void whatIsNoFileIsNotExportedOver();
    void connectionLostDuringTheExportKeepsTheOldFile();
};

// Order matters: the fixture and the login settings must be in the database before the program
// starts and reads them.
void TestExportWindow::initTestCase()
{
    m_warnings.reset(new SlotWarnings);
    m_db.reset(new TestDatabase);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    QString error;
    QVERIFY2(m_db->exec(QString::fromUtf8(kFixture), &error), qPrintable(error));
    m_db->writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    m_app.reset(new StartedProgram);
    QVERIFY(m_app->loggedIn());
    // Start-up with this fixture must produce no slot warning at all.
    QCOMPARE(m_warnings->seen(), QStringList());
}

void TestExportWindow::cleanupTestCase()
{
    // Torn down in the reverse order of creation: the program before the database it is connected
    // to.
    m_app.reset();
    m_db.reset();
    m_warnings.reset();
}

void TestExportWindow::init()
{
    // 0 leaves the user bound to no network, so every network is offered;
    // boundUserSeesOnlyTheirNetwork sets it to 2.
    g_userStationId = 0;
    // The archive box keeps its state across shows, so it has to be reset here.
    archiveBox()->setChecked(false);
    reshow();
}

void TestExportWindow::menuCommandShowsTheWindow()
{
    // Hidden first, so that visibility afterwards proves the menu action showed it.
    window()->hide();
    m_app->window.findChild<QAction *>(QStringLiteral("action_28"))->trigger();
    QVERIFY(window()->isVisible());
    // Parented to the main window yet its own top-level window, which is what application modality
    // applies to.
    QCOMPARE(window()->parentWidget(), &m_app->window);
    QVERIFY(window()->isWindow());
    QCOMPARE(window()->windowModality(), Qt::ApplicationModal);
    QCOMPARE(window()->windowTitle(), QStringLiteral("Экспорт"));
    QCOMPARE(window()->size(), QSize(500, 350));
    QCOMPARE(window()->findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("Подстанции и линии:"));
    QCOMPARE(archiveBox()->text(), QStringLiteral("Экспортировать архивы расчетов доступные для линии"));
    const QPushButton *closeButton = window()->findChild<QPushButton *>(QStringLiteral("pushButton_2"));
    QCOMPARE(exportButton()->text(), QStringLiteral("Экспорт"));
    QCOMPARE(closeButton->text(), QStringLiteral("Закрыть"));
    QCOMPARE(exportButton()->minimumSize(), QSize(100, 45));
    QCOMPARE(closeButton->minimumSize(), QSize(100, 45));
    QVERIFY(tree()->isHeaderHidden());
    QVERIFY(tree()->header()->isSectionHidden(1));
    // Nothing is checked after a show, so export starts disabled.
    QVERIFY(!exportButton()->isEnabled());
}

void TestExportWindow::treeOffersNetworksSubstationsAndLinesByName()
{
    // No line without voltage class, no substation of a missing network.
    QCOMPARE(treeLines(), (QStringList{kDemoNetwork + "#1",
                                       "  Восточная#3",
                                       "    Восточная-Западная 220 кВ#4",
                                       "    Восточная-Северная 110 кВ#5",
                                       "    Восточная-Северная Трос#6",
                                       "  Западная#2",
                                       "    Западная-Южная 330 кВ#12",
                                       "Южные сети#2",
                                       "  Лесная#101",
                                       "    Лесная-Озерная 35 кВ#200",
                                       "  Пустая#100"}));
    QVERIFY(!tree()->topLevelItem(0)->isExpanded());
    QCOMPARE(checkedNames(), QStringList());
    // Networks and substations are checkable too, not only lines.
    for (QTreeWidgetItemIterator it(tree()); *it; ++it)
        QVERIFY((*it)->flags() & Qt::ItemIsUserCheckable);
}

void TestExportWindow::checkRules_data()
{
    // Steps: "+name" checks an item, "-name" unchecks it, as a click on its box does.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("checked");

    const QString east = QStringLiteral("Восточная");
    const QString west = QStringLiteral("Западная");
    const QString line4 = QStringLiteral("Восточная-Западная 220 кВ");
    const QString line5 = QStringLiteral("Восточная-Северная 110 кВ");
    const QString line6 = QStringLiteral("Восточная-Северная Трос");
    const QString line12 = QStringLiteral("Западная-Южная 330 кВ");
    // Written in tree order, the order in which every expected list here is given.
    const QString wholeNetwork[] = {kDemoNetwork, east, line4, line5, line6, west, line12};

    QTest::newRow("a line checks its substation and network, no sibling")
        << QStringList{"+" + line4} << QStringList{kDemoNetwork, east, line4};
    QTest::newRow("unchecking the only line unchecks upwards")
        << QStringList{"+" + line4, "-" + line4} << QStringList{};
    QTest::newRow("unchecking one of two lines keeps the substation")
        << QStringList{"+" + line4, "+" + line5, "-" + line4} << QStringList{kDemoNetwork, east, line5};
    QTest::newRow("unchecking a substation's last line keeps the network of another substation")
        << QStringList{"+" + line4, "+" + line12, "-" + line4} << QStringList{kDemoNetwork, west, line12};
    QTest::newRow("a network checks everything under it")
        << QStringList{"+" + kDemoNetwork} << QStringList(std::begin(wholeNetwork), std::end(wholeNetwork));
    QTest::newRow("unchecking a network clears everything under it")
        << QStringList{"+" + line4, "+" + line12, "-" + kDemoNetwork} << QStringList{};
    QTest::newRow("a substation checks its lines and network, not its sibling")
        << QStringList{"+" + west} << QStringList{kDemoNetwork, west, line12};
    QTest::newRow("unchecking a substation keeps a network with another checked substation")
        << QStringList{"+" + west, "+" + east, "-" + west} << QStringList{kDemoNetwork, east, line4, line5, line6};
    QTest::newRow("unchecking the last substation unchecks the network")
        << QStringList{"+" + west, "-" + west} << QStringList{};
    // A substation with no lines is itself the lowest checked item, and its network follows it.
    QTest::newRow("a substation without lines is checked by itself")
        << QStringList{"+Пустая"} << QStringList{"Южные сети", "Пустая"};
    QTest::newRow("unchecking a line in one network leaves the other network")
        << QStringList{"+Лесная-Озерная 35 кВ", "+" + line6, "-Лесная-Озерная 35 кВ"}
        << QStringList{kDemoNetwork, east, line6};
}

void TestExportWindow::checkRules()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, checked);
    // The button follows every step: enabled exactly while something is checked.
    const QString fault = applyCheckSteps(tree(), steps, exportButton());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(checkedNames(), checked);
}

void TestExportWindow::showingAgainUnchecksEverything()
{
    item(QStringLiteral("Восточная-Западная 220 кВ"))->setCheckState(0, Qt::Checked);
    archiveBox()->setChecked(true);
    QVERIFY(exportButton()->isEnabled());
    // The close button hides the window rather than destroying it, so the same window is shown
    // again below.
    window()->findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
    QVERIFY(!window()->isVisible());

    // A network added meanwhile is offered at the next show.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO STATION (name) VALUES ('Новая сеть')")));
    window()->show();
    QCOMPARE(checkedNames(), QStringList());
    QVERIFY(!exportButton()->isEnabled());
    // Showing again clears the checks but not the archive box.
    QVERIFY(archiveBox()->isChecked());
    QVERIFY(item(QStringLiteral("Новая сеть")));
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM STATION WHERE name = 'Новая сеть'")));
}

void TestExportWindow::boundUserSeesOnlyTheirNetwork()
{
    // Only network 2 and what lies under it are offered; init sets the value back to 0 for the
    // next test.
    g_userStationId = 2;
    reshow();
    QCOMPARE(treeLines(), (QStringList{"Южные сети#2", "  Лесная#101", "    Лесная-Озерная 35 кВ#200", "  Пустая#100"}));
}

void TestExportWindow::exportOfOneLineEqualsItsGoldenFile()
{
    item(QStringLiteral("Восточная-Западная 220 кВ"))->setCheckState(0, Qt::Checked);
    const QByteArray bytes = exportedFile(QStringLiteral("одна линия.xml"));
    expectOneBox(QStringLiteral("Экспорт успешно завершен"));
    QCOMPARE(bytes, golden(QStringLiteral("line-east-west.xml")));
}

void TestExportWindow::exportOfTheNetworkWithTasksEqualsItsGoldenFile()
{
    item(kDemoNetwork)->setCheckState(0, Qt::Checked);
    archiveBox()->setChecked(true);
    const QByteArray bytes = exportedFile(QStringLiteral("ExportVintaro.xml"));
    expectOneBox(QStringLiteral("Экспорт успешно завершен"));
    QCOMPARE(bytes, golden(QStringLiteral("demo-network-with-tasks.xml")));
}

void TestExportWindow::networkDeletedAfterTheShowIsAnEmptyElement()
{
    // Another user deletes the network while the window offers it.
    item(QStringLiteral("Пустая"))->setCheckState(0, Qt::Checked);
    // Network 2 is deleted after the tree was loaded, while substation 100 still names it, so the
    // export finds no network row.
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM STATION WHERE id = 2")));
    const QByteArray bytes = exportedFile(QStringLiteral("ExportVintaro.xml"));
    // Put back before any check, since a failed check returns early and would leave the network
    // missing.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO STATION (id, name) OVERRIDING SYSTEM VALUE VALUES (2, 'Южные сети')")));
    expectOneBox(QStringLiteral("Экспорт успешно завершен"));
    QCOMPARE(bytes, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<NewDataSet>\n"
                               "    <STATION/>\n"
                               "    <SUBSTATION>\n"
                               "        <sbs_id>100</sbs_id>\n"
                               "        <name>Пустая</name>\n"
                               "        <bs_id>2</bs_id>\n"
                               "    </SUBSTATION>\n"
                               "</NewDataSet>\n"));
}

// No answer is given to the dialog, so it acts as cancelled.
void TestExportWindow::cancelledDialogWritesNothing()
{
    item(QStringLiteral("Пустая"))->setCheckState(0, Qt::Checked);
    const QStringList before = QDir(m_db->workDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    FileDialogAnswers dialogs;
    m_app->boxes.clear();
    exportButton()->click();
    QCOMPARE(dialogs.requests().size(), 1);
    const FileDialogRequest request = dialogs.requests().first();
    QCOMPARE(request.mode, FileDialogRequest::Save);
    QCOMPARE(request.parent, window());
    QCOMPARE(request.caption, QStringLiteral("Сохранить"));
    // The dialog starts in the output folder of the current directory, with a default file name.
    QCOMPARE(request.start, QDir::currentPath() + QStringLiteral("/output/ExportVintaro.xml"));
    QCOMPARE(request.filter, QStringLiteral("Xml files (*.xml)"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("xml"));
    // Cancelling shows no box at all, neither success nor error.
    QCOMPARE(m_app->boxes.seen().size(), 0);
    QCOMPARE(QDir(m_db->workDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestExportWindow::unwritableTargetFails_data()
{
    QTest::addColumn<QString>("target");   // in the working directory
    QTest::addColumn<QString>("fixture");  // SQL run before the export, undone after it
    QTest::addColumn<QString>("undo");
    // Any value above 0 caps file growth for the export only, so writing fails part way.
    QTest::addColumn<int>("sizeLimit");    // bytes a file may grow to, 0: no limit
    QTest::addColumn<QString>("reason");   // after "Ошибка экспортирования: "

    QTest::newRow("missing folder") << "missing folder/ExportVintaro.xml" << QString() << QString() << 0
                                    << "папка не существует";
    QTest::newRow("a folder of that name") << "a folder.xml" << QString() << QString() << 0
                                           << "под этим именем находится папка";
    // A file that cannot grow fails as one on a full disk does.
    QTest::newRow("no room for the file") << "ExportVintaro.xml" << QString() << QString() << 100
                                          << "превышен допустимый размер файла";
    // PostgreSQL folds the unquoted name to lower case, which is why the expected reason names it
    // in lower case.
    QTest::newRow("the database refuses the read")
        << "ExportVintaro.xml" << "ALTER TABLE LINESEGMENT RENAME TO segments_aside"
        << "ALTER TABLE segments_aside RENAME TO LINESEGMENT" << 0
        << "база данных отказала в чтении: relation \"linesegment\" does not exist";
}

void TestExportWindow::unwritableTargetFails()
{
    QFETCH(QString, target);
    QFETCH(QString, fixture);
    QFETCH(QString, undo);
    QFETCH(int, sizeLimit);
    QFETCH(QString, reason);
    item(QStringLiteral("Лесная-Озерная 35 кВ"))->setCheckState(0, Qt::Checked);
    // Made in every row, so each row's listing includes it; mkpath also succeeds when the folder
    // already exists.
    QVERIFY(QDir(m_db->workDir()).mkpath(QStringLiteral("a folder.xml")));
    const QString path = m_db->workDir() + QLatin1Char('/') + target;
    // Where the target can hold a file, an earlier export is put there; inside a missing folder
    // the open fails and no file is made.
    if (!QFileInfo(path).isDir()) {
        QFile old(path);
        if (old.open(QIODevice::WriteOnly))
            old.write("earlier export");
    }
    const QStringList before = QDir(m_db->workDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Applied after the listing, so the listing is of the files alone.
    if (!fixture.isEmpty())
        QVERIFY(m_db->exec(fixture));
    {
        // The limit is held only inside this block, so the checks and other file writes below are
        // not capped.
        std::unique_ptr<FileSizeLimit> limit;
        if (sizeLimit > 0) {
            limit.reset(new FileSizeLimit(rlim_t(sizeLimit)));
            QVERIFY(limit->active());
        }
        exportedFile(target);
    }
    // Undone before the checks, so a failed check cannot leave the table renamed for later tests.
    if (!undo.isEmpty())
        QVERIFY(m_db->exec(undo));
    expectOneBox(QStringLiteral("Ошибка экспортирования: ") + reason);
    // The old file, or none, and nothing left beside it.
    QCOMPARE(QDir(m_db->workDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // Where a file stood before, it must still hold the earlier content; a failed export must not
    // truncate it.
    if (!QFileInfo(path).isDir() && QFileInfo::exists(path)) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier export"));
    }
}

void TestExportWindow::whatIsNoFileIsNotExportedOver_data()
{
    NonFileTarget::addRows();
}

// Put in place of a pipe, a file would leave the program that reads it
// waiting; put in place of a device behind a link, it would replace the
// device (/dev/null, for root). Neither is reported as a success.
void TestExportWindow::whatIsNoFileIsNotExportedOver()
{
    QFETCH(int, kind);
    QFETCH(QString, reason);
    item(QStringLiteral("Лесная-Озерная 35 кВ"))->setCheckState(0, Qt::Checked);
    // Each row gets its own file name, taken from its data tag, so rows do not meet each other's
    // targets.
    const QString path = m_db->workDir() + QStringLiteral("/%1.xml").arg(QString::fromUtf8(QTest::currentDataTag()));
    const NonFileTarget target(path, NonFileTarget::Kind(kind));
    QVERIFY(target.made());
    // QDir::System makes pipes and device links appear in the listing, so one removed or replaced
    // would show.
    const QStringList before = QDir(m_db->workDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    FileDialogAnswers dialogs;
    dialogs.answer(path);
    m_app->boxes.clear();
    exportButton()->click();

    expectOneBox(QStringLiteral("Ошибка экспортирования: ") + reason);
    QVERIFY(target.unchanged());
    QCOMPARE(QDir(m_db->workDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
}

void TestExportWindow::connectionLostDuringTheExportKeepsTheOldFile()
{
    const QString path = m_db->workDir() + QStringLiteral("/ExportVintaro.xml");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier export");
    }
    item(QStringLiteral("Восточная-Западная 220 кВ"))->setCheckState(0, Qt::Checked);
    const QStringList before = QDir(m_db->workDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // The server ends the program's connection once the wire types have been written.
    QVERIFY(m_db->exec(QStringLiteral(
        "CREATE FUNCTION cut_connection() RETURNS boolean LANGUAGE sql AS 'SELECT pg_terminate_backend(pg_backend_pid())';"
        "ALTER TABLE beta_table RENAME TO beta_rows;"
        "CREATE VIEW beta_table AS SELECT * FROM beta_rows WHERE cut_connection();")));
    // Losing the connection part way leaves the earlier file as it was.
    QCOMPARE(exportedFile(QStringLiteral("ExportVintaro.xml")), QByteArray("earlier export"));
    QCOMPARE(m_app->boxes.seen().size(), 1);
    // Only the start is compared; the server's message may carry more text after it.
    QVERIFY2(m_app->boxes.seen().first().text.startsWith(
                 QStringLiteral("Ошибка экспортирования: Сервер базы данных прервал соединение: "
                                "terminating connection due to administrator command")),
             qPrintable(m_app->boxes.seen().first().text));
    QCOMPARE(QDir(m_db->workDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestExportWindow::closingWhileExportingAsksAndKeepsTheOldFile()
{
    const QString path = m_db->workDir() + QStringLiteral("/ExportVintaro.xml");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier export");
    }
    item(kDemoNetwork)->setCheckState(0, Qt::Checked);
    archiveBox()->setChecked(true);
    const QStringList before = QDir(m_db->workDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Once the export has begun, the window shows its step and is closed; the stop is confirmed.
    const ProgressPanelWatcher watch(window(), {exportButton(), tree()}, QStringLiteral("i39-export-progress.png"),
                                     [&] {
                                         m_app->boxes.answer(QMessageBox::Yes);
                                         window()->close();
                                     });
    QCOMPARE(exportedFile(QStringLiteral("ExportVintaro.xml")), QByteArray("earlier export"));
    // The panel showed a per-table step when the window was closed.
    QVERIFY2(watch.step().startsWith(QStringLiteral("Экспорт таблицы '")), qPrintable(watch.step()));
    QVERIFY(watch.shownWithControlsDisabled());
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().text, QStringLiteral("Прервать экспорт? Файл не будет записан."));
    QVERIFY(!window()->isVisible());
    // After the stop the export button is enabled again for the next show.
    QVERIFY(exportButton()->isEnabled());
    QCOMPARE(QDir(m_db->workDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

QTEST_MAIN(TestExportWindow)
#include "tst_exportwindow.moc"
