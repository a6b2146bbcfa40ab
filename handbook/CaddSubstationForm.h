#pragma once

#include "handbook/CNetworkEditBase.h"

namespace Ui {
class CaddSubstationForm;
}

// Adds a substation to an electric network, or renames the substation chosen
// in the tree and moves it to the network its list shows.
class CaddSubstationForm : public CNetworkEditBase
{
    Q_OBJECT
public:
    explicit CaddSubstationForm(QWidget *parent = nullptr);
    ~CaddSubstationForm() override;

protected:
    void showForAdd() override;
    void showForEdit() override;
    void journalTypedValues() override;
    NameCheck nameCheck() override;
    RefBookStatement insertStatement() override;
    RefBookStatement updateStatement() override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_comboBox1_activated(int index);

private:
    // The networks, with the tree's chosen one current (else the first).
    void fillNetworks();
    int chosenNetworkId() const;

    Ui::CaddSubstationForm *ui;
};
