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
    void journalTypedValues() override;
    RefBookStatement insertStatement() override;
    RefBookStatement updateStatement() override;
    void refreshBook() override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    QList<QLineEdit *> fields() const;
    double sideClass(const QLineEdit *voltageField, double storedVoltage, double storedClass) const;
    QVector<QVariant> typedValues() const;

    Ui::CAddTypeTransformator *ui;
};
