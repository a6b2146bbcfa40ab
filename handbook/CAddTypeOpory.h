#pragma once

#include "data/ReferenceRecords.h"
#include "handbook/CRefBookEditBase.h"

namespace Ui {
class CAddTypeOpory;
}

// Adds a tower type or changes one: name, voltage class, number of circuits
// and the distances between the phase wires in metres.
class CAddTypeOpory : public CRefBookEditBase
{
    Q_OBJECT
public:
    explicit CAddTypeOpory(QWidget *parent = nullptr);
    ~CAddTypeOpory() override;

    OporaRec record;

protected:
    void showEvent(QShowEvent *event) override;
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

private:
    QList<QLineEdit *> distanceFields() const;
    OporaRec typedRecord() const;
    QVector<QVariant> typedValues() const;

    Ui::CAddTypeOpory *ui;
};
