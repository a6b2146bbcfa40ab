/*
 * Installs a message handler while a SlotWarnings object lives. It collects the unmatched on_ slot
 * warnings under a mutex and passes every message on to the handler that was installed before.
 */
#include "tests/support/SlotWarnings.h"

#include <QMutex>
#include <QtGlobal>

namespace {
QtMessageHandler g_previous = nullptr;
QMutex g_mutex;
QStringList g_seen;

void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("No matching signal for on_"))) {
        QMutexLocker lock(&g_mutex);
        g_seen.append(message);
    }
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

SlotWarnings::SlotWarnings()
{
    QMutexLocker lock(&g_mutex);
    // Cleared so each object reports only the warnings logged since its own construction.
    g_seen.clear();
    g_previous = qInstallMessageHandler(record);
}

SlotWarnings::~SlotWarnings()
{
    qInstallMessageHandler(g_previous);
}

QStringList SlotWarnings::seen() const
{
    QMutexLocker lock(&g_mutex);
    return g_seen;
}
