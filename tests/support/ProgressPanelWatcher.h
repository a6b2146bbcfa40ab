#pragma once

#include <QList>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

// Watches, from its construction on, for an exchange window's progress panel
// ("exchangeProgress") to show while the exchange runs. Then, once, it notes
// the step the panel shows and whether the given controls are disabled
// meanwhile, saves a picture of the window under `picture`, and does what the
// test asks at that moment (answers the coming box and closes, say).
class ProgressPanelWatcher
{
public:
    ProgressPanelWatcher(QWidget *window, const QList<QWidget *> &controls, const QString &picture,
                         std::function<void()> whenShown);

    QString step() const { return m_step; }
    bool shownWithControlsDisabled() const { return m_shownWithControlsDisabled; }

private:
    void look();

    QWidget *m_window;
    QList<QWidget *> m_controls;
    QString m_picture;
    std::function<void()> m_whenShown;
    QTimer m_timer;
    QString m_step;
    bool m_shownWithControlsDisabled = false;
};
