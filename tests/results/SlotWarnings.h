#pragma once

#include <QStringList>
#include <QtGlobal>

// Catches Qt's warning for an on_<object>_<signal> slot that found no signal
// (a renamed widget in a Designer form), which would otherwise pass silently.
class SlotWarnings
{
public:
    SlotWarnings() { previous() = qInstallMessageHandler(&SlotWarnings::handle); }
    ~SlotWarnings() { qInstallMessageHandler(previous()); }
    SlotWarnings(const SlotWarnings &) = delete;
    SlotWarnings &operator=(const SlotWarnings &) = delete;

    static QStringList &seen()
    {
        static QStringList warnings;
        return warnings;
    }

private:
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.contains(QLatin1String("No matching signal for on_")))
            seen() << message;
        if (previous())
            previous()(type, context, message);
    }
};
