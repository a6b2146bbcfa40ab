#pragma once

#include "data/ReferenceRecords.h"
#include "handbook/CRefBookEditBase.h"

namespace Ui {
class CaddBetaForm;
}

// Adds a temperature coefficient or changes one, with the wire classes it applies to.
class CaddBetaForm : public CRefBookEditBase
{
    Q_OBJECT
public:
    explicit CaddBetaForm(QWidget *parent = nullptr);
    ~CaddBetaForm() override;

    BetaRec record;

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
    // The wire classes, one row each with its check box, in class-key order.
    void fillClasses();
    // The keys of the ticked classes in class-key order, joined by ";".
    QString tickedClasses() const;

    Ui::CaddBetaForm *ui;
};
