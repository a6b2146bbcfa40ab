#pragma once

#include <QDialog>

namespace Ui {
class CLoadArchiveTask_AddData;
}

// "Загрузка расчета": asks for the tower of an archived alternating-current
// task stored without one. A choice goes into the task at once; the dialog
// cannot be left before one is made.
class CLoadArchiveTask_AddData : public QDialog
{
    Q_OBJECT
public:
    explicit CLoadArchiveTask_AddData(QWidget *parent = nullptr);
    ~CLoadArchiveTask_AddData() override;

    // The manual tower, then the catalogue's towers; nothing chosen.
    void fillOporaCombo();

public slots:
    // Escape closes nothing before a choice either.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_OporaComboBox_currentIndexChanged(int index);
    void on_OkButton_clicked();

private:
    bool towerChosen() const;

    Ui::CLoadArchiveTask_AddData *ui;
};
