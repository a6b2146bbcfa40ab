#pragma once

#include "data/ReferenceRecords.h"
#include "handbook/CRefBookEditBase.h"
#include "handbook/WireTypeFields.h"

#include <QList>

namespace Ui {
class CaddTypeWireForm;
}

// Adds a user wire type to TYPEWIRES_USER or changes one. The name is built
// from the brand and the typed cross-sections, as the catalogue writes it.
class CaddTypeWireForm : public CRefBookEditBase
{
    Q_OBJECT
public:
    explicit CaddTypeWireForm(QWidget *parent = nullptr);
    ~CaddTypeWireForm() override;

    // The type Edit opens, its id carrying the user shift.
    TypeWireRec record;
    // mk_w_id of each brand item and beta row id of each coefficient item.
    QList<int> markWireIds;
    QList<double> betaIds;

protected:
    void showForAdd() override;
    void showForEdit() override;
    QVector<UnusableValue> unusableValues() const override;
    void journalTypedValues() override;
    RefBookStatement insertStatement() override;
    RefBookStatement updateStatement() override;
    void refreshBook() override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_comboBox_classwire_currentIndexChanged(int index);

private:
    // "АС-300/48"; the aluminium section alone when the steel one is not above 0.
    QString builtName() const;

    Ui::CaddTypeWireForm *ui;
    WireTypeFields m_fields;
};
