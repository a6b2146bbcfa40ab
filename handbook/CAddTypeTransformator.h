#pragma once

#include "data/ReferenceRecords.h"
#include "handbook/CRefBookEditBase.h"

namespace Ui {
class CAddTypeTransformator;
}

// Adds a transformer type or changes one; the voltage class of each side is
// derived from its voltage on every save.
class CAddTypeTransformator : public CRefBookEditBase
{
    Q_OBJECT
public:
    explicit CAddTypeTransformator(QWidget *parent = nullptr);
    ~CAddTypeTransformator() override;

    // The class of a side of this voltage in kV, from the voltage classes as
    // they are now: 0.4 up to 0.4 kV, else the first class v (ascending) with
    // v <= voltage <= 1.1 v, else 1150.
    static double voltageClass(double voltage);

    TransformatorRec record;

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

private:
    QList<QLineEdit *> fields() const;
    // The fields of the numbers that are not whole, with their members.
    QList<QPair<double TransformatorRec::*, QLineEdit *>> realFields() const;
    double sideClass(const QLineEdit *voltageField, double storedVoltage, double storedClass) const;
    // The typed name and numbers; the classes of the sides are not derived here.
    TransformatorRec typedRecord() const;
    QVector<QVariant> typedValues() const;

    Ui::CAddTypeTransformator *ui;
};
