#pragma once

#include <QString>

// Where a routine without a window of its own tells the user how it went:
// message boxes in the program, printed lines in the command-line tool.
class IUserNotifier
{
public:
    virtual ~IUserNotifier() = default;
    virtual void information(const QString &title, const QString &text) = 0;
    virtual void critical(const QString &title, const QString &text) = 0;
};
