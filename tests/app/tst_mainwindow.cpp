/*
 * Tests the main window and its neighbours: page button styles, resetting the task for a new
 * calculation, what closing writes and removes, keeping gui.ini when its write fails, leaving
 * non-file targets untouched, menu bar presses by mouse button, the about window, and the global
 * links to the living window. Most cases create a TestDatabase, write its ini with the admin
 * login, and start the program through StartedProgram before acting on app.window. Helpers in the
 * anonymous namespace press a menu bar entry with mouse events sent directly to the bar, and lock
 * a folder against new files for as long as a LockedFolder lives.
 */
#include "app/CaboutForm.h"
#include "handbook/CsubstationLineForm.h"
#include "tests/app/StartedProgram.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NonFileTarget.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestDatabase.h"

#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {
QString pageStyle(bool active)
{
    // Style sheets are compared as exact strings, so the window's sheet text for an active (green)
    // or inactive (grey) button must match character for character.
    return active ? QStringLiteral("QPushButton{background-color: rgb(0, 255, 0); border: 1px solid "
                                   "#8f8f91;font-size :15px;}QPushButton:hover{background-color: rgb(0,225,0);}")
                  : QStringLiteral("QPushButton{background-color: rgb(225, 225, 225); border: 1px solid "
                                   "#8f8f91;font-size :15px;}QPushButton:hover{background-color: rgb(200,200,200);}");
}

// Indexed 0 to 3 by pageButton, in the order the page tests expect.
const char *const pageButtons[] = {"pushButton", "pushButton_2", "pushButton_5", "pushButton_6"};

QPushButton *pageButton(const MainWindow &window, int index)
{
    return window.findChild<QPushButton *>(QLatin1String(pageButtons[index]));
}

void pressMenuBarEntry(QMenuBar *bar, const QString &title, Qt::MouseButton button)
{
    // If several entries share the title, the last one wins.
    QAction *entry = nullptr;
    for (QAction *action : bar->actions())
        if (action->text() == title)
            entry = action;
    // A missing entry fails the test and returns from this helper only.
    QVERIFY(entry);
    // Move, press and release are all sent to the centre of the entry's geometry, synchronously
    // through sendEvent.
    const QPoint at = bar->actionGeometry(entry).center();
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, button, button, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
}

// A folder in which no new file can be created while existing files stay
// writable: read-only permissions, or for root (who ignores them) the
// immutable attribute.
class LockedFolder
{
public:
    // The original permissions are kept for the destructor, and the owner is left with read and
    // execute only.
    explicit LockedFolder(const QString &path)
        : m_path(path)
        , m_permissions(QFile::permissions(path))
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        // Only when a probe file can still be created is chattr +i tried, and its success is
        // remembered so that only a set attribute is cleared later.
        if (!canCreate())
            return;
        m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    // Undoes the steps in reverse: the attribute first, then the saved permissions.
    ~LockedFolder()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, m_permissions);
    }
    bool locked() const { return !canCreate(); }

private:
    bool canCreate() const
    {
        QFile probe(QDir(m_path).filePath(QStringLiteral("probe")));
        // NewOnly also fails when a file named probe already exists, which counts as not
        // creatable.
        if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        probe.remove();
        return true;
    }
    QString m_path;
    QFile::Permissions m_permissions;
    bool m_immutable = false;
};
}

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void pageButtonsSwitchStyles_data();
    void pageButtonsSwitchStyles();
    void newCalculationResetsTheTask();
    void closeSequence();
    void failedGeometryWriteKeepsTheOldFile_data();
    void failedGeometryWriteKeepsTheOldFile();
    void whatIsNoFileStaysAtStartAndExit_data();
    void whatIsNoFileStaysAtStartAndExit();
    void menuBarEntryOpensOnLeftPressOnly();
    void aboutWindow();
    void globalLinksFollowTheLivingWindow();
};

void TestMainWindow::pageButtonsSwitchStyles_data()
{
    QTest::addColumn<int>("page");
    // Page numbers 1 to 4 map to buttons 0 to 3.
    QTest::addColumn<int>("active"); // index of the active button after the call, -1 for unchanged
    QTest::newRow("first") << 1 << 0;
    QTest::newRow("scheme") << 2 << 1;
    QTest::newRow("settings") << 3 << 2;
    QTest::newRow("curves") << 4 << 3;
    QTest::newRow("beyond") << 5 << -1;
    QTest::newRow("negative") << -1 << -1;
}

void TestMainWindow::pageButtonsSwitchStyles()
{
    QFETCH(int, page);
    QFETCH(int, active);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    StartedProgram app;
    QVERIFY(app.loggedIn());
    // Button 1 is clicked first, so an out-of-range page must leave it active: page 5 has active
    // -1, so expected is 1.
    pageButton(app.window, 1)->click();
    app.window.showPage(page);
    const int expected = active < 0 ? 1 : active;
    for (int i = 0; i < 4; ++i)
        QCOMPARE(pageButton(app.window, i)->styleSheet(), pageStyle(i == expected));
    QVERIFY(app.window.isVisible());
    // Only for pages that switched does clicking button 0 check that the style moves back.
    if (active >= 0) {
        pageButton(app.window, 0)->click();
        QCOMPARE(pageButton(app.window, 0)->styleSheet(), pageStyle(true));
    }
}

void TestMainWindow::newCalculationResetsTheTask()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    StartedProgram app;
    QVERIFY(app.loggedIn());
    QCOMPARE(app.window.taskState.lineVoltageId, -1);
    TaskState &task = app.window.taskState;
    task.schemeKey = QStringLiteral("cCombo_DC");
    task.voltageClass = QStringLiteral("110");
    task.archiveTaskId = 12;
    task.tower.id = 4;
    task.tower.ab = 1.0;
    task.tower.name = QStringLiteral("П110");
    task.tr1.id = 3;
    task.tr1.name = QStringLiteral("ТДН");
    task.tr2.snom = 10.0;
    task.uclass1 = 2;
    task.loadInputs[6] = 1.5;
    task.loadResults.append({1, 2, 3, 4, 5, 6});
    // The scheme key, voltage class and tower name must survive; ids go to -1 or 0, and the tower
    // distances take 9.0, 5.39 and 8.6.
    app.window.newCalculation();
    QCOMPARE(task.schemeKey, QStringLiteral("cCombo_DC"));
    QCOMPARE(task.voltageClass, QStringLiteral("110"));
    QCOMPARE(task.archiveTaskId, 0);
    QCOMPARE(task.pairSchemes[0].scheme_id, -1);
    QCOMPARE(task.pairSchemes[1].scheme_id, -1);
    QCOMPARE(task.tower.id, 0);
    QCOMPARE(task.tower.ab, 9.0);
    QCOMPARE(task.tower.bc, 5.39);
    QCOMPARE(task.tower.ca, 8.6);
    QCOMPARE(task.tower.name, QStringLiteral("П110"));
    QCOMPARE(task.tr1.id, -1);
    QVERIFY(task.tr1.name.isEmpty());
    QCOMPARE(task.tr2.id, -1);
    QCOMPARE(task.tr2.snom, 0.0);
    QCOMPARE(task.uclass1, -1);
    QCOMPARE(task.uclass2, -1);
    QCOMPARE(task.loadInputs[6], 0.0);
    QVERIFY(task.loadResults.isEmpty());
}

void TestMainWindow::closeSequence()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(QDir().mkpath(folder));
    // An empty temporary.xml in the application data folder, which closing must remove.
    QFile stale(folder + QStringLiteral("/temporary.xml"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    StartedProgram app;
    QVERIFY(app.loggedIn());
    QVERIFY(app.window.close());
    QVERIFY(!app.window.isVisible());
    QVERIFY(!stale.exists());
    QFile gui(QStringLiteral("gui.ini"));
    QVERIFY(gui.open(QIODevice::ReadOnly));
    // Closing writes the window geometry into gui.ini under a NewDataSet root.
    QVERIFY(gui.readAll().contains("NewDataSet"));
    // The newest Log entry must be the exit message.
    QCOMPARE(db.rows(QStringLiteral("SELECT Level, Logger, Message FROM Log ORDER BY Id DESC LIMIT 1")),
             QStringList{QStringLiteral("DEBUG|Vintaro.MainWindow|Выход из приложения")});
}

void TestMainWindow::failedGeometryWriteKeepsTheOldFile_data()
{
    // Two ways for the write to fail: a folder that refuses new files, or a 20-byte size limit.
    QTest::addColumn<bool>("cutShort"); // else no new file can be created
    QTest::newRow("folder locked") << false;
    QTest::newRow("disk full after the first bytes") << true;
}

void TestMainWindow::failedGeometryWriteKeepsTheOldFile()
{
    QFETCH(bool, cutShort);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    // A known gui.ini whose bytes must come back unchanged after the failed write.
    const QByteArray saved("<?xml version=\"1.0\"?><NewDataSet><typeWireForm_Form><width>900</width>"
                           "<height>600</height></typeWireForm_Form></NewDataSet>");
    QFile gui(QStringLiteral("gui.ini"));
    QVERIFY(gui.open(QIODevice::WriteOnly));
    gui.write(saved);
    gui.close();
    StartedProgram app;
    QVERIFY(app.loggedIn());
    {
        // Both guards live in this block, so the folder is unlocked and the limit lifted before
        // the file is read back.
        std::unique_ptr<LockedFolder> folder;
        std::unique_ptr<FileSizeLimit> limited;
        if (cutShort) {
            limited = std::make_unique<FileSizeLimit>(20);
            QVERIFY(limited->active());
        } else {
            folder = std::make_unique<LockedFolder>(db.workDir());
            // Without a lock, for instance when neither permissions nor chattr take effect, the
            // row is skipped.
            if (!folder->locked())
                QSKIP("the working folder cannot be made read-only here");
        }
        QVERIFY(app.window.close());
    }
    QVERIFY(gui.open(QIODevice::ReadOnly));
    QCOMPARE(gui.readAll(), saved);
    // Only gui.ini itself may remain, with no partial or temporary files beside it.
    QCOMPARE(QDir::current().entryList({QStringLiteral("gui.ini*")}, QDir::Files), QStringList{"gui.ini"});
}

void TestMainWindow::whatIsNoFileStaysAtStartAndExit_data()
{
    // Rows come from NonFileTarget, one per kind of non-file target.
    NonFileTarget::addRows();
}

// gui.ini and the session state that are no files are as none: a pipe under
// either name once held the program before its main window, and at exit a
// file took the place of what was there. The program says nothing of them.
void TestMainWindow::whatIsNoFileStaysAtStartAndExit()
{
    QFETCH(int, kind);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(QDir().mkpath(folder));
    // Removed first, so the non-file target can take this name.
    QFile::remove(folder + QStringLiteral("/temporary.xml")); // another test's state
    const NonFileTarget gui(QDir::current().absoluteFilePath(QStringLiteral("gui.ini")), NonFileTarget::Kind(kind));
    const NonFileTarget state(folder + QStringLiteral("/temporary.xml"), NonFileTarget::Kind(kind));
    QVERIFY(gui.made() && state.made());
    {
        StartedProgram app;
        QVERIFY(app.loggedIn());
        QVERIFY(app.window.close());
        QVERIFY(!app.window.isVisible());
        // The program must not report the targets in any box.
        QCOMPARE(app.boxes.seen().size(), 0);
    }
    QVERIFY(gui.unchanged());
    QVERIFY(state.unchanged());
}

void TestMainWindow::menuBarEntryOpensOnLeftPressOnly()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    StartedProgram app;
    QVERIFY(app.loggedIn());
    // Each opening of the substations form writes this Log entry, so the count shows how often the
    // form opened.
    const QString count = QStringLiteral("SELECT count(*) FROM Log WHERE Message = 'Открытие формы: Подстанции и линии'");
    auto *bar = app.window.findChild<QMenuBar *>(QStringLiteral("menuBar"));
    // A right press must neither open the form nor log the opening.
    pressMenuBarEntry(bar, QStringLiteral("Подстанции и линии электропередачи"), Qt::RightButton);
    QCOMPARE(db.scalar(count), QStringLiteral("0"));
    QVERIFY(!app.window.substationLineForm->isVisible());
    pressMenuBarEntry(bar, QStringLiteral("Подстанции и линии электропередачи"), Qt::LeftButton);
    QCOMPARE(db.scalar(count), QStringLiteral("1"));
    QVERIFY(app.window.substationLineForm->isVisible());
    // Pressing another entry leaves the count at 1, so the form is not opened a second time.
    pressMenuBarEntry(bar, QStringLiteral("Плавка"), Qt::LeftButton);
    QCOMPARE(db.scalar(count), QStringLiteral("1"));
}

void TestMainWindow::aboutWindow()
{
    CaboutForm about;
    QVERIFY(about.isWindow());
    QCOMPARE(about.windowModality(), Qt::ApplicationModal);
    QCOMPARE(about.windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("label_2"))->text(), QStringLiteral("ПК Винтаро-4.0.000019"));
    // The picture, drawn for the window, and no empty box beside the texts.
    const QPixmap *picture = about.findChild<QLabel *>(QStringLiteral("label"))->pixmap();
    QVERIFY(picture && !picture->isNull());
    QVERIFY(picture->height() >= 200);
    QVERIFY(about.findChildren<QPlainTextEdit *>().isEmpty());
    about.show();
    about.grab().save(screenshotPath(QStringLiteral("about.png")));
    // At its minimum size, label_4 must still be as wide as its size hint, so its text is not cut
    // off.
    about.resize(about.minimumSizeHint());
    QVERIFY(about.findChild<QLabel *>(QStringLiteral("label_4"))->width()
            >= about.findChild<QLabel *>(QStringLiteral("label_4"))->sizeHint().width());
    // The close button hides the window.
    about.findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
    QVERIFY(!about.isVisible());
}

// One window after another, as the tests start the program: while a window
// lives every global link names it; once it is gone none does, and a
// configuration object used after it reads CONFIG without reaching the dead window.
void TestMainWindow::globalLinksFollowTheLivingWindow()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    // Logging is switched on in CONFIG so that each later CConfiguration read can be checked.
    QVERIFY(db.exec(QStringLiteral("UPDATE CONFIG SET log = 1")));
    // Two rounds show that the second window's links replace the first's and are cleared in turn.
    for (int round = 0; round < 2; ++round) {
        auto app = std::make_unique<StartedProgram>();
        QVERIFY(app->loggedIn());
        MainWindow *window = &app->window;
        // Every link must point at the same MainWindow object, each through its own base class.
        QCOMPARE(g_mainWindow, window);
        QCOMPARE(g_mainWindowLink, static_cast<MainWindowLink *>(window));
        QCOMPARE(g_inputPagesLink, static_cast<InputPagesLink *>(window));
        QCOMPARE(g_handbookLink, static_cast<HandbookLink *>(window));
        QCOMPARE(g_archiveLink, static_cast<ArchiveLink *>(window));
        // Destroying the program must clear every link.
        app.reset();
        QVERIFY(!g_mainWindow);
        QVERIFY(!g_mainWindowLink);
        QVERIFY(!g_inputPagesLink);
        QVERIFY(!g_handbookLink);
        QVERIFY(!g_archiveLink);
        // Loaded while no window exists, it must still read log = 1 from CONFIG.
        CConfiguration later;
        later.loadConfig();
        QVERIFY(later.logEnabled);
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
