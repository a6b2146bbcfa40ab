#include "tests/support/MessageBoxWatcher.h"

#include "tests/support/Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

MessageBoxWatcher::MessageBoxWatcher()
{
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxWatcher::poll);
    m_timer.start(5);
}

bool MessageBoxWatcher::sawText(const QString &part) const
{
    for (const Seen &s : m_seen)
        if (s.text.contains(part) || s.title.contains(part))
            return true;
    return false;
}

void MessageBoxWatcher::poll()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box || !box->isVisible())
            continue;
        QStringList buttons;
        for (const QAbstractButton *each : box->buttons())
            buttons.append(each->text().remove(QLatin1Char('&')));
        const QWidget *owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        m_seen.append({box->windowTitle(), box->text(), buttons, owner ? owner->objectName() : QString()});
        if (!m_pictures.isEmpty())
            box->grab().save(screenshotPath(m_pictures.takeFirst()));
        QAbstractButton *button = nullptr;
        if (!m_answers.isEmpty())
            button = box->button(m_answers.takeFirst());
        if (!button)
            button = box->defaultButton();
        if (!button)
            button = box->escapeButton();
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().first();
        if (button)
            button->click();
        else
            box->done(0);
    }
}
