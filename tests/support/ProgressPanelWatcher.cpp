/*
 * Polls a window every millisecond until its panel named exchangeProgress is visible, then records
 * the step text and whether every given control was disabled at that moment, saves a screenshot
 * under the given picture name and calls the callback.
 */
#include "tests/support/ProgressPanelWatcher.h"

#include "tests/support/Screenshots.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

ProgressPanelWatcher::ProgressPanelWatcher(QWidget *window, const QList<QWidget *> &controls,
                                           const QString &picture, std::function<void()> whenShown)
    : m_window(window)
    , m_controls(controls)
    , m_picture(picture)
    , m_whenShown(std::move(whenShown))
{
    // The window is the connection's context, so the polling lambda no longer runs once the window
    // is destroyed.
    QObject::connect(&m_timer, &QTimer::timeout, window, [this] { look(); });
    m_timer.start(1);
}

void ProgressPanelWatcher::look()
{
    const QWidget *panel = m_window->findChild<QWidget *>(QStringLiteral("exchangeProgress"));
    if (!panel || !panel->isVisible())
        return;
    // Stopped before anything else, so later timeouts cannot record and capture a second time.
    m_timer.stop();
    m_step = m_window->findChild<QLabel *>(QStringLiteral("progressStep"))->text();
    m_shownWithControlsDisabled = std::none_of(m_controls.cbegin(), m_controls.cend(),
                                               [](const QWidget *control) { return control->isEnabled(); });
    m_window->grab().save(screenshotPath(m_picture));
    m_whenShown();
}
