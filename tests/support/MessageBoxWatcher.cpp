/*
 * Polls the top-level widgets every 5 ms on a timer started in the constructor, so boxes opened by
 * exec() are still seen from inside their own event loop. Each visible QMessageBox is recorded,
 * checked for Latin-1 misreading, pictured if a picture is queued, and then answered. Queued
 * answers and picture names are used up one per box, in the order boxes are found.
 */
#include "tests/support/MessageBoxWatcher.h"

#include "tests/support/Latin1Misread.h"
#include "tests/support/Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QtTest>

namespace {
// Russian text that went through Latin-1 fails the test that showed it.
void checkNotReadAsLatin1(const QStringList &shown)
{
    for (const QString &text : shown) {
        if (!looksReadAsLatin1(text))
            continue;
        const QByteArray message = "message box text read as Latin-1: " + text.toUtf8();
        // Outside a running test function there is no test to fail, so the text is only logged.
        if (QTest::currentTestFunction())
            QTest::qFail(message.constData(), __FILE__, __LINE__);
        else
            qCritical("%s", message.constData());
    }
}
} // namespace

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
        checkNotReadAsLatin1(QStringList{box->windowTitle(), box->text(), box->informativeText()} + buttons);
        if (!m_pictures.isEmpty())
            box->grab().save(screenshotPath(m_pictures.takeFirst()));
        // Order of choice: the queued answer, then the default, escape and first button; a queued
        // button the box lacks gives null and falls through, but is used up all the same.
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
