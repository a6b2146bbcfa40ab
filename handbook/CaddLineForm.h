#pragma once

#include "handbook/CNetworkEditBase.h"

namespace Ui {
class CaddLineForm;
}

// Adds an overhead line to a substation, or changes the name, substation and
// voltage class of the line chosen in the tree.
class CaddLineForm : public CNetworkEditBase
{
    Q_OBJECT
public:
    explicit CaddLineForm(QWidget *parent = nullptr);
    ~CaddLineForm() override;

protected:
    void showForAdd() override;
    void showForEdit() override;
    NameCheck nameCheck() override;
    RefBookStatement insertStatement() override;
    RefBookStatement updateStatement() override;
    QString savedLine(bool added) const override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_oneSubstationComboBox_activated(int index);

private:
    // Reloads substations, voltage classes and lines; the tree's substation
    // and the lowest voltage class are current.
    void fillLists();
    int chosenSubstationId() const;
    int chosenVoltageId() const;

    Ui::CaddLineForm *ui;
};
