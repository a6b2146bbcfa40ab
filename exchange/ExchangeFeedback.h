#pragma once

#include <QString>

// Where long exchange work (reading a file, an import, an export) tells how
// far it has come and learns that the user wants it stopped. The work calls
// it only where stopping is safe: between statements, between rows written.
class IExchangeFeedback
{
public:
    virtual ~IExchangeFeedback() = default;
    // A new step begins: its caption and how many units it counts (0: not known).
    virtual void startStep(const QString &caption, qint64 total) = 0;
    // So many units of the current step are done.
    virtual void advance(qint64 done) = 0;
    // The user asked to stop; the work then ends and leaves nothing behind.
    virtual bool isCancelled() const = 0;
};
