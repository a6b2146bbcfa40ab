#include "data/FormWindows.h"
#include "data/GuiSettingsFile.h"
#include "handbook/CtypeWireForm.h"
#include "tests/app/EveryWindow.h"
#include "tests/app/StoredNameWindows.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/LaptopScreen.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/UrlRecorder.h"
#include "tests/support/XServerWindows.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QScreen>
#include <QWindow>
#include <QtTest>

namespace {

// The three list windows whose size gui.ini keeps, remembered from a screen
// far larger than this one.
bool writeOversizedSizes()
{
    QFile file(GuiSettingsFile::path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NewDataSet>\n");
    for (const char *window : {"typeTrosForm_Form", "archiveTaskForm_Form", "typeWireForm_Form"})
        xml += QByteArray("  <") + window + "><width>3000</width><height>2000</height></" + window + ">\n";
    xml += "</NewDataSet>\n";
    return file.write(xml) == xml.size();
}

// The window manager has framed the window, the program has seen it exposed,
// and the X server holds the geometry the program last knew of.
bool settled(QWidget *window, const XServerWindows &x)
{
    const WId id = window->winId();
    return window->windowHandle()->isExposed() && x.isFramed(id) && x.contentOf(id) == window->geometry();
}

// What of the window lies off the screen as the X server has it, once the
// window has settled there; the window manager and the program take turns
// (framing, fitting, placing), so a window that has settled off the screen
// gets a little while to come onto it.
QStringList offScreenPartsOnX(QWidget *window, const XServerWindows &x)
{
    QDeadlineTimer deadline(10000);
    QStringList parts{EveryWindow::nameOf(window) + QStringLiteral(": never framed where the program put it")};
    while (!deadline.hasExpired()) {
        if (settled(window, x)) {
            const WId id = window->winId();
            parts = EveryWindow::offScreenParts(window, window->screen()->availableGeometry(), x.frameOf(id),
                                                x.contentOf(id).topLeft());
            if (parts.isEmpty())
                break;
        }
        QTest::qWait(10);
    }
    return parts;
}

} // namespace

// On a laptop's screen of 1366x768, under a real X server with a window
// manager that puts a title bar and a border around every window: each window
// of the program, the list windows restored from sizes larger than the screen
// included, lies on the screen with its whole frame, as the X server has it,
// and every button it has.
class tst_framedwindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFramedWindowFitsALaptopScreen();
    void aWindowThatFitsWithItsFrameStaysPut_data();
    void aWindowThatFitsWithItsFrameStaysPut();
    void windowsShowingLongNamesFitALaptopScreen_data();
    void windowsShowingLongNamesFitALaptopScreen();
};

void tst_framedwindows::initTestCase()
{
    const QString noWindowManager = qEnvironmentVariable("VINTARO_NO_WINDOW_MANAGER");
    if (!noWindowManager.isEmpty())
        QSKIP(qPrintable(noWindowManager));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), kLaptopScreen);
}

void tst_framedwindows::everyFramedWindowFitsALaptopScreen()
{
    XServerWindows x;
    QVERIFY2(x.ok(), qPrintable(x.error()));
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    QVERIFY(writeOversizedSizes());
    UrlRecorder urls({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                      QStringLiteral("mailto")});
    FileDialogAnswers fileDialogs; // every file dialog cancelled
    StartedProgram app;
    QVERIFY(app.loggedIn());

    QStringList misfits;
    bool pictured = false;
    EveryWindow::visit(app, [&](QWidget *window) {
        misfits << offScreenPartsOnX(window, x);
        if (window == app.window.typeWireForm) {
            QTest::qWait(0); // its content drawn
            pictured = QGuiApplication::primaryScreen()->grabWindow(0).save(
                screenshotPath(QStringLiteral("framed-type-wires-from-oversized.png")));
        }
    });
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
    QVERIFY(pictured);
}

void tst_framedwindows::aWindowThatFitsWithItsFrameStaysPut_data()
{
    QTest::addColumn<QRect>("placed"); // the content, where its opener put it
    QTest::newRow("small, mid-screen") << QRect(400, 250, 500, 250);
    QTest::newRow("large, near the top left") << QRect(60, 60, 1200, 620);
}

void tst_framedwindows::aWindowThatFitsWithItsFrameStaysPut()
{
    QFETCH(QRect, placed);
    XServerWindows x;
    QVERIFY2(x.ok(), qPrintable(x.error()));
    installFormWindowRules();
    QDialog dialog;
    dialog.setGeometry(placed);
    dialog.show();
    // Settled with the frame known to the program too, so that a second fit
    // it makes then would have been made.
    QTRY_VERIFY_WITH_TIMEOUT(settled(&dialog, x) && !dialog.windowHandle()->frameMargins().isNull(), 10000);
    QTest::qWait(50);
    QCOMPARE(x.contentOf(dialog.winId()), placed);
    QVERIFY(dialog.screen()->availableGeometry().contains(x.frameOf(dialog.winId())));
}

void tst_framedwindows::windowsShowingLongNamesFitALaptopScreen_data()
{
    QTest::addColumn<QChar>("letter"); // null: the names as seeded
    QTest::newRow("seeded names") << QChar();
    QTest::newRow("Ж") << QChar(0x0416);
    QTest::newRow("W") << QChar('W');
}

// Every name as long as its column takes, of a wide letter: each window that
// shows names, shown as a user gets to it, lies on the screen with its frame
// and its buttons, and none of its content lies beside it in a scroll area;
// so does every window the program has. A picture of each window that shows
// names is kept for a person to look at.
void tst_framedwindows::windowsShowingLongNamesFitALaptopScreen()
{
    QFETCH(QChar, letter);
    XServerWindows x;
    QVERIFY2(x.ok(), qPrintable(x.error()));
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QString error;
    QVERIFY2(StoredNameWindows::storeLongestNames(db, letter, &error), qPrintable(error));
    db.writeIni(StoredNameWindows::userName(db), QStringLiteral("qorst"));
    UrlRecorder urls({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                      QStringLiteral("mailto")});
    FileDialogAnswers fileDialogs; // every file dialog cancelled
    StartedProgram app;
    QVERIFY(app.loggedIn());

    const auto misfitsOf = [&x](QWidget *window) {
        QTest::qWait(0); // its layout done after what it was given to show
        return offScreenPartsOnX(window, x) + EveryWindow::sidewaysScrolled(window);
    };
    const QString names = letter.isNull() ? QStringLiteral("seeded") : QStringLiteral("long-%1").arg(letter.unicode());
    QStringList misfits;
    StoredNameWindows::walk(app, db, [&](QWidget *window, const QString &caption) {
        // The first of each window, for a report that stays readable.
        const QStringList parts = misfitsOf(window);
        if (!parts.isEmpty())
            misfits << QStringLiteral("%1: %2 (of %3)").arg(caption, parts.first()).arg(parts.size());
        QVERIFY(window->grab().save(screenshotPath(QStringLiteral("names-%1-%2.png").arg(names, caption))));
    });
    if (QTest::currentTestFailed())
        return;
    EveryWindow::visit(app, [&](QWidget *window) { misfits << misfitsOf(window); });
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_framedwindows)
#include "tst_framedwindows.moc"
