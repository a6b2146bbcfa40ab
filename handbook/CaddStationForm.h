/*
 * Declares the electric-network edit form: the add/edit callbacks and statement builders
 * CNetworkEditBase calls, and the Save and Cancel slots that start them.
 */
#pragma once

#include "handbook/CNetworkEditBase.h"

namespace Ui {
class CaddStationForm;
}

// Adds an electric network, or renames the network chosen in the tree.
class CaddStationForm : public CNetworkEditBase
{
    Q_OBJECT
public:
    explicit CaddStationForm(QWidget *parent = nullptr);
    ~CaddStationForm() override;

protected:
    void showForAdd() override;
    void showForEdit() override;
    void journalTypedValues() override;
    NameCheck nameCheck() override;
    bool mayWrite(bool adding) override;
    RefBookStatement insertStatement() override;
    RefBookStatement updateStatement() override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    Ui::CaddStationForm *ui;
};
