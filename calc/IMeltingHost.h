#pragma once

#include <QString>

// What the melting engine needs of the window that runs it. The engine reports
// its course here and lets pending events through after every report, so the
// window's stop and close commands can reach the engine mid-run.
class IMeltingHost
{
public:
    virtual ~IMeltingHost() = default;

    virtual void onStatus(const QString &status) = 0;        // "START", "SUCCESS", "END", other: error
    virtual void onProgress(double minutes, double current) = 0;
    virtual void onMessage(const QString &line) = 0;          // a line for the run's list
    virtual void pumpEvents() = 0;                            // one pass of the event loop
    virtual QString calcKind() const = 0;                     // "AC", "DC", "UP", "TR", "AUTO", "COMBO", ...
};
