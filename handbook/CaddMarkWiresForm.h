#pragma once

#include "data/ReferenceRecords.h"
#include "handbook/CRefBookEditBase.h"

namespace Ui {
class CaddMarkWiresForm;
}

// Adds a wire brand or changes one: its class, designation and description.
class CaddMarkWiresForm : public CRefBookEditBase
{
    Q_OBJECT
public:
    explicit CaddMarkWiresForm(QWidget *parent = nullptr);
    ~CaddMarkWiresForm() override;

    MarkWireRec record;

protected:
    void showForAdd() override;
    void showForEdit() override;
    QString savedLine(bool added) const override;
    RefBookStatement insertStatement() override;
    RefBookStatement updateStatement() override;
    void refreshBook() override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    // The wire classes in class-key order, the first one current.
    void fillClasses();
    int chosenClass() const;

    Ui::CaddMarkWiresForm *ui;
};
