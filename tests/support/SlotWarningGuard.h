#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records Qt's warnings about on_<object>_<signal> slots that found no signal
// (a widget renamed in its form silently breaks the slot), passing every
// message on; a form test checks that none appeared.
class SlotWarningGuard
{
public:
    SlotWarningGuard() { previous() = qInstallMessageHandler(&handle); }
    ~SlotWarningGuard() { qInstallMessageHandler(previous()); }
    SlotWarningGuard(const SlotWarningGuard &) = delete;
    SlotWarningGuard &operator=(const SlotWarningGuard &) = delete;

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
