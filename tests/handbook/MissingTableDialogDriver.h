/*
 * A timer polls every 10 ms for the active modal widget. Each newly seen CAddTypeTros_AddData gets
 * the first action queued by then(), and shown() counts the dialogs that appeared.
 */
#pragma once

#include "handbook/CAddTypeTros_AddData.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// Acts on every missing-table dialog that opens: runs the next queued action
// on it, or closes it without OK when none is left.
class DialogDriver : public QObject
{
public:
    using Action = std::function<void(CAddTypeTros_AddData *)>;

    DialogDriver()
    {
        // A modal dialog's exec runs its own event loop, where timer timeouts still fire, so
        // polling reaches the dialog while it blocks.
        connect(&m_timer, &QTimer::timeout, this, &DialogDriver::poll);
        m_timer.start(10);
    }
    void then(Action action) { m_actions.append(std::move(action)); }
    int shown() const { return m_shown; }

private:
    void poll()
    {
        auto *dialog = qobject_cast<CAddTypeTros_AddData *>(QApplication::activeModalWidget());
        // m_current keeps a poll that fires while an action is still running from acting twice on
        // the same dialog.
        if (!dialog || dialog == m_current)
            return;
        m_current = dialog;
        ++m_shown;
        if (m_actions.isEmpty())
            dialog->reject();
        else
            m_actions.takeFirst()(dialog);
        m_current = nullptr;
    }

    QTimer m_timer;
    QList<Action> m_actions;
    CAddTypeTros_AddData *m_current = nullptr;
    int m_shown = 0;
};

inline void typeReactanceAndConfirm(CAddTypeTros_AddData *dialog, const QString &text)
{
    auto *edit = dialog->findChild<QLineEdit *>("X200");
    QTest::keyClicks(edit, text);
    dialog->findChild<QPushButton *>("OkButton")->click();
}
