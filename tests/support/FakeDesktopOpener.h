#pragma once

#include "data/DesktopOpen.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

// A desktop whose opener, xdg-open, is a script of the test found first on
// PATH: it notes the file it is given and ends with the exit code, or, with
// kKeepsRunning, goes on running as an application holding the file would.
// Meanwhile the program's own opener is the desktop's handler of file URLs,
// as main() makes it.
class FakeDesktopOpener
{
public:
    static const int kKeepsRunning = -1;

    explicit FakeDesktopOpener(int exitCode);
    ~FakeDesktopOpener();

    // The files the opener was given, in order.
    QStringList givenFiles() const;
    // The openers the program started that still run or whose end it has yet
    // to hear.
    int openersPending() const;

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
    DesktopFileOpener m_opener;
};
