/*
 * Implements the progress panel: the constructor stacks a step label over a bar and hangs the pair
 * in the window's grid. Run is a scoped guard: it disables the controls that are still enabled,
 * resets the flags and shows the panel, and its destructor re-enables those controls and hides the
 * panel. startStep and advance turn the work's own counts into a bar of kBarSteps units and pass
 * through letEventsThrough, which runs pending events and restarts the timer that advance checks.
 * mayClose reads m_running and sets m_cancelled, which isCancelled reports back to the work.
 */
#include "exchange/CExchangeProgress.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Often enough for the window to follow the mouse, seldom enough to cost the
// work next to nothing.
const int kEventsEveryMs = 40;
// The bar always spans 0..kBarSteps, whatever the work's total, so a 64-bit total never has to fit
// the bar's int range.
const int kBarSteps = 1000;

} // namespace

CExchangeProgress::CExchangeProgress(QWidget *window, const QString &stopQuestion)
    : QWidget(window)
    , m_window(window)
    , m_stopQuestion(stopQuestion)
    , m_step(new QLabel(this))
    , m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("exchangeProgress"));
    m_step->setObjectName(QStringLiteral("progressStep"));
    m_bar->setObjectName(QStringLiteral("progressBar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_step);
    layout->addWidget(m_bar);
    // Only a grid layout takes the panel, in a new row below the last one, spanning every column;
    // with any other layout, or none, the panel stays an unplaced child.
    if (auto *grid = qobject_cast<QGridLayout *>(window->layout()))
        grid->addWidget(this, grid->rowCount(), 0, 1, grid->columnCount());
    hide();
}

CExchangeProgress::Run::Run(CExchangeProgress &panel, const QList<QWidget *> &controls)
    : m_panel(panel)
{
    // Only controls that are enabled now are disabled and remembered, so a control that was
    // already disabled stays disabled after the run.
    for (QWidget *control : controls) {
        if (!control->isEnabled())
            continue;
        control->setEnabled(false);
        m_disabled.append(control);
    }
    m_panel.m_running = true;
    m_panel.m_cancelled = false;
    m_panel.m_step->clear();
    m_panel.m_bar->setRange(0, kBarSteps);
    m_panel.m_bar->setValue(0);
    m_panel.show();
    // Timing starts with the run, so the first advance waits a full interval before it lets events
    // through.
    m_panel.m_sinceEvents.start();
}

CExchangeProgress::Run::~Run()
{
    // A QPointer becomes null when its control was deleted during the run, and such a control is
    // skipped.
    for (const QPointer<QWidget> &control : qAsConst(m_disabled))
        if (control)
            control->setEnabled(true);
    m_panel.m_running = false;
    m_panel.hide();
}

bool CExchangeProgress::mayClose()
{
    if (!m_running)
        return true;
    // Once a stop has been asked, later closes do not ask again; every call made while work runs
    // returns false, so the window waits for the Run to end. No is the default answer.
    if (!m_cancelled
        && QMessageBox::question(m_window, m_window->windowTitle(), m_stopQuestion, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
               == QMessageBox::Yes)
        m_cancelled = true;
    return false;
}

void CExchangeProgress::startStep(const QString &caption, qint64 total)
{
    m_step->setText(caption);
    // A step of unknown length shows a busy bar.
    m_bar->setRange(0, total > 0 ? kBarSteps : 0);
    m_bar->setValue(0);
    m_total = total;
    // Every step is shown, however short.
    letEventsThrough();
}

void CExchangeProgress::advance(qint64 done)
{
    // Example: total 5000 and done 1250 give 1250*1000/5000 = 250; a done beyond the total is
    // clamped and shows a full bar. The product is computed in qint64.
    if (m_total > 0)
        m_bar->setValue(int(qMin(done, m_total) * kBarSteps / m_total));
    // Between steps, events run at most about every kEventsEveryMs, however often advance is
    // called.
    if (m_sinceEvents.elapsed() >= kEventsEveryMs)
        letEventsThrough();
}

void CExchangeProgress::letEventsThrough()
{
    QCoreApplication::processEvents();
    m_sinceEvents.start();
}
