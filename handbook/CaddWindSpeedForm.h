/*
 * Declares the wind-speed edit form. The base class drives showing and saving through the
 * protected overrides, and record carries the row being edited, whose w_s_id names the row that
 * the update changes.
 */
#pragma once

#include "data/ReferenceRecords.h"
#include "handbook/CRefBookEditBase.h"

namespace Ui {
class CaddWindSpeedForm;
}

// Adds a wind grade or changes one: name, grade number and speeds in m/s.
class CaddWindSpeedForm : public CRefBookEditBase
{
    Q_OBJECT
public:
    explicit CaddWindSpeedForm(QWidget *parent = nullptr);
    ~CaddWindSpeedForm() override;

    WindSpeedRec record;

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
    QVector<QVariant> typedValues() const;

    Ui::CaddWindSpeedForm *ui;
};
