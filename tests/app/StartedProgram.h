#pragma once

#include "app/MainWindow.h"
#include "data/CConfiguration.h"
#include "tests/support/MessageBoxWatcher.h"

#include <QLineEdit>
#include <QPushButton>

// The program as main() starts it (after the single-instance guard), with
// every message box answered and recorded.
struct StartedProgram
{
    MessageBoxWatcher boxes;
    MainWindow window;
    // The configuration object outlives the main window in the program; a test cleans it up.
    ~StartedProgram() { delete window.config; }

    QLineEdit *field(const char *name) const
    {
        return window.config->findChild<QLineEdit *>(QLatin1String(name));
    }
    void pressStart() const { window.config->findChild<QPushButton *>(QStringLiteral("pushButton"))->click(); }
    bool loggedIn() const { return window.isVisible() && !window.config->isVisible(); }
    bool refused() const { return !window.isVisible() && window.config->isVisible(); }
};
