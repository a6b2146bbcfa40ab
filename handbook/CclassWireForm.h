/*
 * Declares the wire-class list. It owns its edit dialog, and the list base does the listing,
 * editing and deleting.
 */
#pragma once

#include "handbook/CRefBookListBase.h"

class CaddClassWireForm;
namespace Ui {
class CclassWireForm;
}

// The wire classes (table classwires); the five built-in classes stay.
class CclassWireForm : public CRefBookListBase
{
    Q_OBJECT
public:
    explicit CclassWireForm(QWidget *parent = nullptr);
    ~CclassWireForm() override;

private slots:
    void on_tableWidget_cellClicked(int row, int column);
    void on_addButton_clicked();
    void on_editButton_clicked();
    void on_deleteButton_clicked();
    void on_closeButton_clicked();

private:
    Ui::CclassWireForm *ui;
    CaddClassWireForm *m_dialog = nullptr;
};
