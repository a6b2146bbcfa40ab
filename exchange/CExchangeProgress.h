#pragma once

#include "exchange/ExchangeFeedback.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The progress of long exchange work at the foot of its window: the current
// step and a bar. The work runs in the window's own thread (the connection to
// the database is one for the whole program, and the work shares it), so the
// panel lets pending events through at every step and every few dozen
// milliseconds: the window repaints and answers, while the controls that
// would start other work are disabled. Closing the window meanwhile asks
// whether to stop; a stop is taken up at the work's next progress point.
class CExchangeProgress : public QWidget, public IExchangeFeedback
{
    Q_OBJECT
public:
    // Placed in the last row of the window's grid, hidden until work runs.
    // `stopQuestion` is what closing the window asks during the work.
    CExchangeProgress(QWidget *window, const QString &stopQuestion);

    // One piece of work from its start to its end: the panel shows, the
    // controls given are disabled and come back as they were.
    class Run
    {
    public:
        Run(CExchangeProgress &panel, const QList<QWidget *> &controls);
        ~Run();
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;

    private:
        CExchangeProgress &m_panel;
        QList<QPointer<QWidget>> m_disabled;
    };

    bool isRunning() const { return m_running; }
    // Whether the user asked to stop the last work (until the next starts).
    bool stopAsked() const { return m_cancelled; }
    // For the window's close: while work runs, asks whether to stop it and
    // answers false (the window closes once the work has ended); otherwise true.
    bool mayClose();

    void startStep(const QString &caption, qint64 total) override;
    void advance(qint64 done) override;
    bool isCancelled() const override { return m_cancelled; }

private:
    void letEventsThrough();

    QWidget *m_window;
    QString m_stopQuestion;
    QLabel *m_step;
    QProgressBar *m_bar;
    qint64 m_total = 0;
    QElapsedTimer m_sinceEvents;
    bool m_running = false;
    bool m_cancelled = false;
};
