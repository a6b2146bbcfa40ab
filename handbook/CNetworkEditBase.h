#pragma once

#include "handbook/CRefBookEditBase.h"

class CsubstationLineForm;

// A dialog of the network tree: it keeps no record but acts on the tree's
// selection, asks before adding a name its parent already holds, and has the
// tree rebuilt after a save.
class CNetworkEditBase : public CRefBookEditBase
{
    Q_OBJECT
protected:
    explicit CNetworkEditBase(QWidget *parent);

    // The main window's tree, whose selection members the dialog reads and writes.
    static CsubstationLineForm *tree();

    // The rows that hold the typed name where the new entry would go, and the
    // question asked when there are any.
    struct NameCheck
    {
        RefBookStatement query;
        QString question;
    };
    virtual NameCheck nameCheck() = 0;

    bool mayWrite(bool adding) override;
    void refreshBook() override;
};
