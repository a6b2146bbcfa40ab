#pragma once

#include "input/TaskState.h"

#include <QString>

class CCalcParamSys;
class CLogger;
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

    CschemeSlipTabPage *schemePage = nullptr;
    CsettingsTabPage *settingsPage = nullptr;
    CCalcParamSys *calcParamSys = nullptr;
    CxydForm *xydForm = nullptr;

    // l_id of the line the task is composed for; 0 while none is chosen.
    virtual int chosenLineId() const = 0;
    virtual void setChosenLineId(int lineId) = 0;

protected:
    ~InputPagesLink() = default;
};

extern InputPagesLink *g_inputPagesLink;
