#pragma once

#include "tests/app/StartedProgram.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <functional>

// Opening every window of the started program the way its user opens it, and
// finding what of a window lies off the screen. Shared by the screen tests.
namespace EveryWindow {

inline QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline QString nameOf(const QWidget *widget)
{
    const QString title = widget->window()->windowTitle();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), title, widget->objectName());
}

// What of a window lies off the screen: its frame, or a button the user could
// not reach (a button in a scroll area counts where the area shows it).
// `frame` is the window's frame and `origin` the top left of its content, both
// on the screen.
inline QStringList offScreenParts(QWidget *window, const QRect &screen, const QRect &frame, const QPoint &origin)
{
    QStringList parts;
    if (!screen.contains(frame))
        parts << nameOf(window) + QStringLiteral(": frame ") + describe(frame);
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->window() != window)
            continue;
        QWidget *shown = button;
        for (QWidget *up = button->parentWidget(); up && up != window; up = up->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(up))
                shown = area->viewport();
        const QRect onScreen(origin + shown->mapTo(window, QPoint(0, 0)), shown->size());
        if (!screen.contains(onScreen))
            parts << nameOf(button) + QStringLiteral(" \"") + button->text() + QStringLiteral("\" at ")
                         + describe(onScreen);
    }
    return parts;
}

// The scroll areas of a window whose content is wider than they show, so that
// part of it lies beside the window.
inline QStringList sidewaysScrolled(QWidget *window)
{
    QStringList parts;
    for (QScrollArea *area : window->findChildren<QScrollArea *>())
        if (area->isVisibleTo(window) && area->window() == window && area->horizontalScrollBar()->maximum() > 0)
            parts << nameOf(area) + QStringLiteral(": content wider by %1").arg(area->horizontalScrollBar()->maximum());
    return parts;
}

inline QList<QAction *> commandsOf(QMenu *menu)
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

inline QList<QWidget *> shownWindowsBesides(const QWidget *mainWindow)
{
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != mainWindow && window->isVisible() && !qobject_cast<QMenu *>(window))
            shown << window;
    return shown;
}

// Hands `look` the main window on each of its pages, then every window its
// menu commands open (a dialog shown modally while its command waits), then
// every other window the program holds (the dialogs its lists and pages open),
// shown as its opener shows it; each is closed after the look. Message boxes
// are left to the program's MessageBoxWatcher.
inline void visit(StartedProgram &app, const std::function<void(QWidget *)> &look)
{
    QSet<QWidget *> looked{&app.window};
    for (const char *page : {"pushButton", "pushButton_2", "pushButton_5", "pushButton_6"}) {
        app.window.findChild<QPushButton *>(QLatin1String(page))->click();
        QTest::qWait(0);
        look(&app.window);
    }

    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || qobject_cast<QMessageBox *>(dialog))
            return;
        modalWatch.stop(); // a look may wait for the window system
        looked << dialog;
        look(dialog);
        dialog->reject();
        modalWatch.start();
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
            looked << window;
            look(window);
            window->close();
        }
    }

    for (QWidget *window : app.window.findChildren<QWidget *>()) {
        if (!window->isWindow() || window->windowType() == Qt::Popup || looked.contains(window))
            continue;
        window->show();
        QTest::qWait(0);
        look(window);
        window->hide();
    }
    modalWatch.stop();
}

} // namespace EveryWindow
