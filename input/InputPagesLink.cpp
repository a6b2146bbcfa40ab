#include "input/InputPagesLink.h"

#include "input/CNewTask.h"
#include "input/CschemeSlipTabPage.h"
#include "input/CsettingsTabPage.h"

InputPagesLink *g_inputPagesLink = nullptr;

bool InputPagesLink::repeatArchivedTask(int taskId)
{
    taskState.archiveTaskId = taskId;
    archiveRestoring = 1;
    taskPanel->fillSubstations();
    taskPanel->selectArchiveTaskLine();
    // A task whose line no longer has its segments is refused by the segment
    // load, which starts a new calculation: nothing more may touch the pages.
    const bool restored = taskId != 0 && taskState.archiveTaskId == taskId;
    if (restored) {
        settingsPage->loadArchiveTask();
        schemePage->loadArchiveTask();
        taskPanel->updateLengthLabel();
    }
    archiveRestoring = 0;
    return restored;
}
