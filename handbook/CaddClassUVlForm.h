#pragma once

#include "data/ReferenceRecords.h"
#include "handbook/CRefBookEditBase.h"

namespace Ui {
class CaddClassUVlForm;
}

// Adds a voltage class or changes one: its designation (kV, a number) and description.
class CaddClassUVlForm : public CRefBookEditBase
{
    Q_OBJECT
public:
    explicit CaddClassUVlForm(QWidget *parent = nullptr);
    ~CaddClassUVlForm() override;

    // Removes tabs and line breaks, so a pasted or two-line text is stored as one line.
    QString cleanText(const QString &text);

    VoltageRec record;

protected:
    void showForAdd() override;
    void showForEdit() override;
    void journalTypedValues() override;
    RefBookStatement insertStatement() override;
    RefBookStatement updateStatement() override;
    void refreshBook() override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    // The designation as stored: cleaned, with a decimal point.
    QString storedDesignation();

    Ui::CaddClassUVlForm *ui;
};
