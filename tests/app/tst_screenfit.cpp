#include "tests/app/EveryWindow.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/LaptopScreen.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/UrlRecorder.h"

#include <QScreen>
#include <QtTest>

// On a laptop's screen of 1366x768 every window of the program, opened the way
// the user opens it, lies on the screen with every button it has.
class tst_screenfit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setPrimaryScreenSize(); }
    void everyWindowFitsALaptopScreen();
};

void tst_screenfit::everyWindowFitsALaptopScreen()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    UrlRecorder urls({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                      QStringLiteral("mailto")});
    FileDialogAnswers fileDialogs; // every file dialog cancelled
    StartedProgram app;
    QVERIFY(app.loggedIn());
    QCOMPARE(app.window.screen()->availableGeometry().size(), kLaptopScreen);

    QStringList misfits;
    EveryWindow::visit(app, [&](QWidget *window) {
        misfits << EveryWindow::offScreenParts(window, window->screen()->availableGeometry(),
                                               window->frameGeometry(), window->mapToGlobal(QPoint(0, 0)));
    });
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_screenfit)
#include "tst_screenfit.moc"
