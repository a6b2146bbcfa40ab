/*
 * Declares the wind-speed list form, whose slots follow Qt's on_object_signal naming so that
 * setupUi connects them by object name.
 */
#pragma once

#include "handbook/CRefBookListBase.h"

class CaddWindSpeedForm;
namespace Ui {
class CwindSpeedForm;
}

// The wind-strength grades (table WINDSPEED), by mean speed.
class CwindSpeedForm : public CRefBookListBase
{
    Q_OBJECT
public:
    explicit CwindSpeedForm(QWidget *parent = nullptr);
    ~CwindSpeedForm() override;

private slots:
    void on_tableWidget_cellClicked(int row, int column);
    void on_addButton_clicked();
    void on_editButton_clicked();
    void on_deleteButton_clicked();
    void on_closeButton_clicked();

private:
    Ui::CwindSpeedForm *ui;
    CaddWindSpeedForm *m_dialog = nullptr;
};
