#pragma once

#include <QString>

// What the melting engine needs of the window that runs it. The engine reports
// its course here and lets pending events through after every report, so the
// window's stop and close commands can reach the engine mid-run.
class IMeltingHost
{
public:
    virtual ~IMeltingHost() = default;

    // "START", "SUCCESS", "END", any other text an error. unit is the segment (a
    // by-segment run) or the cycle (a cycle run) that the status belongs to,
    // counted from 0; -1 for the end of the run and for errors.
    virtual void onStatus(const QString &status, int unit) = 0;
    virtual void onProgress(double minutes, double current) = 0;
    virtual void onMessage(const QString &line) = 0;          // a line for the run's list
    virtual void pumpEvents() = 0;                            // one pass of the event loop
    virtual QString calcKind() const = 0;                     // "AC", "DC", "UP", "TR", "AUTO", "COMBO", ...
};
