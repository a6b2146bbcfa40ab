/*
 * Declares the wire-class form for the shared edit base; the base drives the overridden show and
 * statement hooks.
 */
#pragma once

#include "data/ReferenceRecords.h"
#include "handbook/CRefBookEditBase.h"

namespace Ui {
class CaddClassWireForm;
}

// Adds a wire class or renames one.
class CaddClassWireForm : public CRefBookEditBase
{
    Q_OBJECT
public:
    explicit CaddClassWireForm(QWidget *parent = nullptr);
    ~CaddClassWireForm() override;

    // showForEdit and updateStatement read only its id field.
    ClassWireRec record;

protected:
    void showForAdd() override;
    void showForEdit() override;
    RefBookStatement insertStatement() override;
    RefBookStatement updateStatement() override;
    void refreshBook() override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    Ui::CaddClassWireForm *ui;
};
