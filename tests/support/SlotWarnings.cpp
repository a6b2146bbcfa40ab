#include "tests/support/SlotWarnings.h"

#include <QtGlobal>

namespace {
QtMessageHandler previousHandler = nullptr;
QStringList unmatchedSlots;

void recordUnmatchedSlots(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("No matching signal for")))
        unmatchedSlots << message;
    if (previousHandler)
        previousHandler(type, context, message);
}
}

SlotWarnings::SlotWarnings()
{
    unmatchedSlots.clear();
    previousHandler = qInstallMessageHandler(recordUnmatchedSlots);
}

SlotWarnings::~SlotWarnings()
{
    qInstallMessageHandler(previousHandler);
}

QStringList SlotWarnings::seen() const
{
    return unmatchedSlots;
}
