#pragma once

class CarchiveTaskForm;
class CEditCommentDBForm;

// What the task archive asks of the main window. The main window implements it
// and registers itself in g_archiveLink before it creates the archive's
// windows, so they reach each other and the input pages without depending on
// the window classes.
class ArchiveLink
{
public:
    CarchiveTaskForm *archiveTaskForm = nullptr;
    CEditCommentDBForm *editCommentDBForm = nullptr;

    // TASK.task_id of the archived task the input pages take their values from; 0 for none.
    virtual int archiveTaskId() const = 0;
    virtual void setArchiveTaskId(int taskId) = 0;
    // Loads the archived task into the input pages; false when a loader gave
    // the restore up, said why and started a new calculation (archiveTaskId() is 0 then).
    virtual bool repeatArchivedTask(int taskId) = 0;

protected:
    ~ArchiveLink() = default;
};

extern ArchiveLink *g_archiveLink;
