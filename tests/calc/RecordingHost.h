#pragma once

#include "calc/IMeltingHost.h"

#include <QStringList>
#include <QVector>

#include <functional>

// A stand-in for the result window: records what the engine reports and lets a
// test act at a given report, as a button press would.
class RecordingHost : public IMeltingHost
{
public:
    void onStatus(const QString &status, int unit) override
    {
        statuses << status;
        units << unit;
        if (onStatusCall)
            onStatusCall(status);
    }
    void onProgress(double minutes, double current) override
    {
        if (++progressCount == 1)
            firstCurrent = current;
        lastMinutes = minutes;
        lastCurrent = current;
        if (onProgressCall)
            onProgressCall(progressCount);
    }
    void onMessage(const QString &line) override { messages << line; }
    void pumpEvents() override { ++pumps; }
    QString calcKind() const override { return kind; }

    QString kind = QStringLiteral("DC");
    QStringList statuses;
    QVector<int> units; // the unit of each status, in order
    QStringList messages;
    int progressCount = 0;
    int pumps = 0;
    double firstCurrent = 0;
    double lastMinutes = 0;
    double lastCurrent = 0;
    std::function<void(int)> onProgressCall;
    std::function<void(const QString &)> onStatusCall;
};
