#pragma once

#include "input/TaskState.h"

#include <QString>

class CAngleForm;
class CCheckAutoSPG;
class CCalcParamSys;
class CCheckComboSPG;
class CEdit_Bg;
class CLoadArchiveTask_AddData;
class CLogger;
class CNewTask;
class CResultForm;
class CeditLineOnMainForm;
class CschemeSlipTabPage;
class CsettingsTabPage;
class CxydForm;

// What the input pages ask of the main window. The main window implements it
// and registers itself in g_inputPagesLink before it creates the pages, so the
// pages reach the task, one another and the chosen line without depending on
// the window classes.
class InputPagesLink
{
public:
    TaskState taskState;
    QString lineWireClass; // MARKWIRES.c_w_id of the chosen line's wire; "4" for protection wires
    CLogger *logger = nullptr; // the main window's journal writer, which the pages write through

    CNewTask *taskPanel = nullptr;
    CschemeSlipTabPage *schemePage = nullptr;
    CsettingsTabPage *settingsPage = nullptr;
    CeditLineOnMainForm *segmentEditor = nullptr;
    CAngleForm *anglePicker = nullptr;
    CCalcParamSys *calcParamSys = nullptr;
    CxydForm *xydForm = nullptr;
    CEdit_Bg *iceDialog = nullptr;
    CLoadArchiveTask_AddData *towerDialog = nullptr;
    CResultForm *resultForm = nullptr;
    CCheckComboSPG *comboWindow = nullptr; // picks the pair of combined melting
    CCheckAutoSPG *checkAutoSPG = nullptr; // the schemes of the automatic choice

    QString calcKind; // "AC", "DC", "UP", "TR", "AUTO", "COMBO" or "cCombo_DC"
    int calcFlags[400] = {}; // interruption marks of the units of the last run

    // 1 while the archive restores a task into the pages, else 0.
    int archiveRestoring = 0;
    // Comment of the calculation being archived; set by the comment dialog.
    QString taskComment;

    // Repeats the archived task: its line, segments, inputs, scheme and tower
    // come back into the three pages. False when the task cannot be restored
    // (its line's segments changed, and a new calculation was started).
    bool repeatArchivedTask(int taskId);

    // l_id of the line the task is composed for; 0 while none is chosen.
    virtual int chosenLineId() const = 0;
    virtual void setChosenLineId(int lineId) = 0;
    // sbs_id of the substation the line was chosen under.
    virtual int chosenSubstationId() const = 0;
    virtual void setChosenSubstationId(int substationId) = 0;

protected:
    ~InputPagesLink() = default;
};

extern InputPagesLink *g_inputPagesLink;
