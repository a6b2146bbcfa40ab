#pragma once

// What the data layer asks of the main window. The main window implements it
// and registers itself in g_mainWindowLink before any form exists, so the
// login can hand over without the data layer depending on the window classes.
class CConfiguration;

class MainWindowLink
{
public:
    // The configuration object and login window; lives until the process ends.
    CConfiguration *config = nullptr;
    // CONFIG valueOfDefault: fill default values at every melting calculation.
    bool valueOfDefault = false;

    virtual void setupAfterLogin() = 0;
    // Puts the calculation screen back from the screen-state file; false when
    // there was nothing to restore.
    virtual bool restoreSessionState() = 0;
    virtual void clearSessionState() = 0;
    virtual void newCalculation() = 0;
    virtual void loginFinished() = 0;

protected:
    ~MainWindowLink() = default;
};

extern MainWindowLink *g_mainWindowLink;
