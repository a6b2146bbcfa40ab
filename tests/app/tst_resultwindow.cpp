/*
 * Starts the program once for all slots and checks the result window the main window makes. It
 * covers where the form sits among the main window's children and how runs set and clear unit
 * marks in calcFlags. It also covers how MainWindowResultsHost carries configuration and task
 * values between the main window and the form. Report slots run an AC calculation over one
 * zero-filled segment and then press the form's buttons. They switch the working directory to a
 * temporary one with an output folder and restore it at the end. Slots share the one program, so
 * they reset what they change.
 */
#include "app/CLogsFile.h"
#include "app/CaboutForm.h"
#include "app/MainWindowResultsHost.h"
#include "input/CsettingsTabPage.h"
#include "results/CResultForm.h"
#include "tests/app/StartedProgram.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/UrlRecorder.h"
#include "tests/support/XlsxReader.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// The result window as the main window makes it, and what it reads of the
// main window.
class tst_resultwindow : public QObject
{
    Q_OBJECT

private:
    // Made in initTestCase. The program is released before the database in cleanupTestCase.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<StartedProgram> m_app;

    MainWindow &window() { return m_app->window; }
    // button2 stops a running calculation. It is pressed from a timer while runBySegment is still
    // running.
    void pressStop() { window().resultForm->findChild<QPushButton *>(QStringLiteral("button2"))->click(); }
    // An AC run over one segment without ice, which ends at once. The window
    // keeps reading the run's inputs and results for its reports.
    SegmentCalcData m_segments[kMaxSegments];
    MeltingParams m_params[kMaxSegments];
    AcResults m_results{};
    void runAcWithoutIce()
    {
        window().calcKind = QStringLiteral("AC");
        // Cleared before each run so one run's values cannot reach the next report.
        std::fill(std::begin(m_segments), std::end(m_segments), SegmentCalcData{});
        std::fill(std::begin(m_params), std::end(m_params), MeltingParams{});
        m_results = AcResults{};
        CalcSettings settings;
        settings.presision = 1;
        window().resultForm->runBySegment(m_segments, 1, m_params, &m_results, settings, TrosTables{});
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void madeOnceHiddenInItsPlace();
    void stopsMarkTheirUnitsWithinTheMarks();
    void runSettingsAreTheConfigurationsInOrder();
    void taskValuesReachTheReports();
    void loadSheetFollowsTheSettingsPage_data();
    void loadSheetFollowsTheSettingsPage();
    void reportSavedWithTheDatabaseStoppedSaysWhy();
};

void tst_resultwindow::initTestCase()
{
    m_db.reset(new TestDatabase);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    m_db->writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    m_app.reset(new StartedProgram);
    QVERIFY(m_app->loggedIn());
}

void tst_resultwindow::cleanupTestCase()
{
    m_app.reset();
    m_db.reset();
}

// The form must be the main window's only result form, parented to it yet shown as its own
// top-level window, and hidden until used.
void tst_resultwindow::madeOnceHiddenInItsPlace()
{
    CResultForm *form = window().resultForm;
    QVERIFY(form);
    QCOMPARE(window().findChildren<CResultForm *>().size(), 1);
    QCOMPARE(form->parent(), &window());
    QVERIFY(form->isWindow());
    QVERIFY(!form->isVisible());
    // Made after the journal viewer and before the about window.
    const QObjectList children = window().children();
    const int logs = children.indexOf(window().logsFile);
    const int result = children.indexOf(form);
    const int about = children.indexOf(window().aboutForm);
    // Children are listed in creation order. Because indexOf gives -1 for a missing child, logs >=
    // 0 also requires the journal viewer to be a child.
    QVERIFY(logs >= 0 && logs < result && result < about);
}

void tst_resultwindow::stopsMarkTheirUnitsWithinTheMarks()
{
    // Kept to prove that 500 marks leave the main window's next member unchanged.
    CAdministrationUsers *const neighbour = window().administrationUsers;
    std::fill(std::begin(window().calcFlags), std::end(window().calcFlags), 0);

    // A stopped AC run marks the segment it left melting.
    SegmentCalcData segments[kMaxSegments];
    segments[0] = CalcFixtures::icedAc240();
    MeltingParams params[kMaxSegments];
    params[0].scheme = CRasPG::c3FKz;
    params[0].uLin1 = 1;
    AcResults results{};
    CalcSettings settings;
    settings.presision = 1;
    settings.maxTime = 120;
    CResultForm *form = window().resultForm;
    // The zero-delay timer fires when events are next processed inside runBySegment, so stop is
    // pressed mid-run.
    QTimer::singleShot(0, this, [this] { pressStop(); });
    form->runBySegment(segments, 1, params, &results, settings, TrosTables{});
    // Units count from 1, so the stopped first segment sets index 0 and index 1 stays clear.
    QCOMPARE(window().calcFlags[0], 1);
    QCOMPARE(window().calcFlags[1], 0);

    // Marks beyond the 400 never reach the main window's next member.
    MainWindowResultsHost host(window());
    // Units 1 to 400 fill the whole array. Units 401 to 500 are dropped, and unit 0 counts as
    // unmarked.
    for (int unit = 1; unit <= 500; ++unit)
        host.markUnit(unit);
    QVERIFY(std::all_of(std::begin(window().calcFlags), std::end(window().calcFlags), [](int f) { return f == 1; }));
    QCOMPARE(window().administrationUsers, neighbour);
    QVERIFY(host.isUnitMarked(400));
    QVERIFY(!host.isUnitMarked(401));
    QVERIFY(!host.isUnitMarked(0));

    // An AC run starts with every mark cleared.
    form->runBySegment(segments, 0, params, &results, settings, TrosTables{});
    QVERIFY(std::all_of(std::begin(window().calcFlags), std::end(window().calcFlags), [](int f) { return f == 0; }));
}

// runSettings copies the configuration into CalcSettings. flags holds fullResult, limitMeltingTime
// and useFixedCurrent as 0 or 1 in that order with the rest 0, so true, false, true gives 1, 0, 1.
// fixedCurrent becomes currentFusion.
void tst_resultwindow::runSettingsAreTheConfigurationsInOrder()
{
    CConfiguration &config = *window().config;
    config.presision = 0.5;
    config.maxTime = 95;
    config.nominTime = 40;
    config.maxInTime = 90;
    config.maxInRepit = 100;
    config.fullResult = true;
    config.limitMeltingTime = false;
    config.useFixedCurrent = true;
    config.fixedCurrent = 350;

    const CalcSettings settings = MainWindowResultsHost(window()).runSettings();
    QCOMPARE(settings.presision, 0.5);
    QCOMPARE(settings.maxTime, 95.0);
    QCOMPARE(settings.nominTime, 40.0);
    QCOMPARE(settings.maxInTime, 90.0);
    QCOMPARE(settings.maxInRepit, 100.0);
    QCOMPARE(settings.flags, (std::array<quint8, 8>{1, 0, 1, 0, 0, 0, 0, 0}));
    QCOMPARE(settings.currentFusion, 350.0);
}

void tst_resultwindow::taskValuesReachTheReports()
{
    TaskState &task = window().taskState;
    task.voltageClass = QStringLiteral("220");
    task.tr1.id = 22;
    task.tr2.id = 23;
    task.pairSchemes[1].scheme_id = 17;
    // spanLength reads the first value (250) and sag the last (5.5).
    task.loadInputs = {250, 272, 921, 2.16, 0.9, 0.6, 5.5};
    task.loadResults = {{1, 2, 3, 4, 5, 6}};
    window().calcKind = QStringLiteral("AC");
    MainWindowResultsHost host(window());

    QCOMPARE(host.calcKind(), QStringLiteral("AC"));
    host.setReportMode(QStringLiteral("save"));
    QCOMPARE(window().reportMode, QStringLiteral("save"));
    QCOMPARE(host.lineVoltage(), QStringLiteral("220"));
    QCOMPARE(host.meltingTransformer1().id, 22);
    QCOMPARE(host.meltingTransformer2().id, 23);
    QCOMPARE(host.schemePair()[1].scheme_id, 17);
    QCOMPARE(host.spanLength(), 250.0);
    QCOMPARE(host.sag(), 5.5);
    QCOMPARE(host.loadResults().size(), 1);
    // A new calculation has no line, scheme or load switch; nothing is archived yet.
    QVERIFY(host.lineText().isEmpty() && host.schemeText().isEmpty() && host.segmentNames().isEmpty());
    // Without a line and a scheme the archive refuses the task, and says so.
    window().config->createComment = true;
    // The TASK count must stay the same, and an error box must be recorded.
    const int tasks = m_db->scalar(QStringLiteral("SELECT count(*) FROM TASK")).toInt();
    QVERIFY(!host.saveTaskToArchive(QStringLiteral("notsave")));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM TASK")).toInt(), tasks);
    QVERIFY(m_app->boxes.sawText(QStringLiteral("Ошибка")));
}

// Checking the box adds the mechanical-parameters sheet after the report sheet.
void tst_resultwindow::loadSheetFollowsTheSettingsPage_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QJsonArray>("sheets");
    QTest::newRow("box checked") << true
                                 << QJsonArray{QStringLiteral("Отчет"), QStringLiteral("Механические параметры")};
    QTest::newRow("box clear") << false << QJsonArray{QStringLiteral("Отчет")};
}

// The report opened from the real window carries the load sheet as the
// settings page's box asks.
void tst_resultwindow::loadSheetFollowsTheSettingsPage()
{
    QFETCH(bool, checked);
    QTemporaryDir work;
    const QString oldDir = QDir::currentPath();
    // Reports are written under output in the current directory, so a temporary one keeps them out
    // of the build tree.
    QDir::setCurrent(work.path());
    QDir().mkdir(QStringLiteral("output"));
    // Captures the workbook the report opens, giving its path to read back.
    UrlRecorder urls;
    QCheckBox *box = window().settingsPage->findChild<QCheckBox *>(QStringLiteral("CalcWightLoadCheckBox"));
    QVERIFY(box);
    box->setChecked(checked);

    runAcWithoutIce();
    window().resultForm->on_button1_clicked();

    QCOMPARE(urls.opened.size(), 1);
    const QJsonObject book = readXlsx(urls.opened.first().toLocalFile());
    // Compared with the row's sheets column. The report sheet must also be the active one.
    QTEST(book[QStringLiteral("sheets")].toArray(), "sheets");
    QCOMPARE(book[QStringLiteral("active")].toString(), QStringLiteral("Отчет"));
    // Unchecked again because later slots share this settings page.
    box->setChecked(false);
    QDir::setCurrent(oldDir);
}

// The server lets nobody in when the report is saved: the workbook is
// written, and the archive says in Russian why it holds no row for it.
void tst_resultwindow::reportSavedWithTheDatabaseStoppedSaysWhy()
{
    QTemporaryDir work;
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(work.path());
    QDir().mkdir(QStringLiteral("output"));
    window().config->createComment = true;
    runAcWithoutIce();
    // Row count taken before the database stops, so it can be compared afterwards.
    const QString tasks = m_db->scalar(QStringLiteral("SELECT count(*) FROM TASK"));

    // Refuses new connections and ends the open ones, so the archive's next connection fails.
    QVERIFY2(m_db->allowConnections(false), qPrintable(m_db->error()));
    QVERIFY2(m_db->endConnections(), qPrintable(m_db->error()));
    const QString path = work.filePath(QStringLiteral("output/отчет.xlsx"));
    FileDialogAnswers dialogs;
    dialogs.answer(path);
    m_app->boxes.clear();
    m_app->boxes.picture(QStringLiteral("report-saved-database-stopped.png"));
    window().resultForm->findChild<QPushButton *>(QStringLiteral("button5"))->click();
    // Allowed again right after the click, so the count below and later slots can connect.
    QVERIFY2(m_db->allowConnections(true), qPrintable(m_db->error()));

    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка"));
    const QString text = m_app->boxes.seen().first().text;
    // The text must start with the program's Russian prefix and carry the server's own refusal.
    QVERIFY2(text.startsWith(QStringLiteral("Сервер базы данных недоступен или отказал в подключении: "))
                 && text.contains(QStringLiteral("is not currently accepting connections")),
             qPrintable(text));
    // The workbook is still written even though the archive took no row.
    QVERIFY(QFile::exists(path));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM TASK")), tasks);
    QDir::setCurrent(oldDir);
}

QTEST_MAIN(tst_resultwindow)
#include "tst_resultwindow.moc"
