#pragma once

#include "data/ReferenceRecords.h"

#include <QWidget>

namespace Ui {
class CCalcParamSys;
}

// "Параметры системы": turns the power system at one end of the line and the
// melting transformer feeding its melting bus into the resistance and
// reactance seen from that bus, and hands them to the settings page.
class CCalcParamSys : public QWidget
{
    Q_OBJECT
public:
    explicit CCalcParamSys(QWidget *parent = nullptr);
    ~CCalcParamSys() override;

    // A new calculation: both lists empty, no choice, every value 0.
    void clear();
    // Before each opening from the settings page: no result yet.
    void prepare();

    int voltageIndex = -1;     // chosen item of the voltage-class list
    int transformerIndex = -1; // chosen item of the transformer list
    double xSys = 0.0;  // ohm
    double rSys = 0.0;  // ohm
    double uSys = 0.0;  // kV
    double uMelt = 0.0; // kV as handed over, V after a calculation
    double rResult = 0.0; // ohm at the melting bus
    double xResult = 0.0;
    int substation = 0; // the end being computed, 1 or 2
    int calculated = 0; // 1 after a successful calculation

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_Uclass_comboBox_currentIndexChanged(int index);
    void on_Trans_comboBox_currentIndexChanged(int index);
    void on_SaveButton_clicked();
    void on_CancelButton_clicked();

private:
    bool alternatingCurrent() const;
    int &endVoltageClass() const;
    TransformatorRec &endTransformer() const;
    void refuse();
    void handBack();

    Ui::CCalcParamSys *ui;
};
