#include "tests/app/StartedProgram.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/LaptopScreen.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/UrlRecorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QtTest>

namespace {

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString nameOf(const QWidget *widget)
{
    const QString title = widget->window()->windowTitle();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), title, widget->objectName());
}

// What of a window lies off the screen: its frame, or a button the user could
// not reach (a button in a scroll area counts where the area shows it).
QStringList offScreenParts(QWidget *window)
{
    const QRect screen = window->screen()->availableGeometry();
    QStringList parts;
    if (!screen.contains(window->frameGeometry()))
        parts << nameOf(window) + QStringLiteral(": frame ") + describe(window->frameGeometry());
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->window() != window)
            continue;
        QWidget *shown = button;
        for (QWidget *up = button->parentWidget(); up && up != window; up = up->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(up))
                shown = area->viewport();
        const QRect onScreen(shown->mapToGlobal(QPoint(0, 0)), shown->size());
        if (!screen.contains(onScreen))
            parts << nameOf(button) + QStringLiteral(" \"") + button->text() + QStringLiteral("\" at ")
                         + describe(onScreen);
    }
    return parts;
}

QList<QAction *> commandsOf(QMenu *menu)
{
    QList<QAction *> commands;
    for (QAction *action : menu->actions()) {
        if (action->menu())
            commands << commandsOf(action->menu());
        else if (!action->isSeparator())
            commands << action;
    }
    return commands;
}

QList<QWidget *> shownWindowsBesides(const QWidget *mainWindow)
{
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != mainWindow && window->isVisible() && !qobject_cast<QMenu *>(window))
            shown << window;
    return shown;
}

} // namespace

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
    QSet<QWidget *> checked{&app.window};
    // The pages of the main window, each in turn.
    for (const char *page : {"pushButton", "pushButton_2", "pushButton_5", "pushButton_6"}) {
        app.window.findChild<QPushButton *>(QLatin1String(page))->click();
        QTest::qWait(0);
        misfits << offScreenParts(&app.window);
    }

    // A dialog shown modally is looked at and closed while its command waits.
    QTimer modalWatch;
    connect(&modalWatch, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || qobject_cast<QMessageBox *>(dialog))
            return;
        checked << dialog;
        misfits << offScreenParts(dialog);
        dialog->reject();
    });
    modalWatch.start(20);

    const QSet<QString> notWindows{QStringLiteral("action_3"), QStringLiteral("action_4")}; // exit, new task
    QList<QAction *> commands;
    for (QAction *menu : app.window.menuBar()->actions())
        if (menu->menu())
            commands << commandsOf(menu->menu());
    for (QAction *command : qAsConst(commands)) {
        if (notWindows.contains(command->objectName()) || !command->isEnabled())
            continue;
        command->trigger();
        QTest::qWait(0);
        for (QWidget *window : shownWindowsBesides(&app.window)) {
            checked << window;
            misfits << offScreenParts(window);
            window->close();
        }
    }

    // Every other window the program holds (the dialogs its lists and pages
    // open), shown as its opener shows it.
    for (QWidget *window : app.window.findChildren<QWidget *>()) {
        if (!window->isWindow() || window->windowType() == Qt::Popup || checked.contains(window))
            continue;
        window->show();
        QTest::qWait(0);
        misfits << offScreenParts(window);
        window->hide();
    }
    modalWatch.stop();
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_screenfit)
#include "tst_screenfit.moc"
