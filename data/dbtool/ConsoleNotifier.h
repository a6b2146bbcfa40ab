#pragma once

#include "data/IUserNotifier.h"

// Prints what the program would show in message boxes: information on
// standard output, errors on standard error.
class ConsoleNotifier : public IUserNotifier
{
public:
    void information(const QString &title, const QString &text) override;
    void critical(const QString &title, const QString &text) override;
};
