// Compiled into every test executable: once its application object exists,
// the test runs with the language and window rules that main() installs.
#include "data/FormWindows.h"
#include "data/ProgramLanguage.h"

#include <QCoreApplication>

namespace {
void setUpAsTheProgram()
{
    installProgramLanguage();
    installFormWindowRules();
}
}

Q_COREAPP_STARTUP_FUNCTION(setUpAsTheProgram)
