/*
 * Declares the voltage-class list. It owns its edit dialog, and all listing and editing work is
 * done by the list base.
 */
#pragma once

#include "handbook/CRefBookListBase.h"

class CaddClassUVlForm;
namespace Ui {
class CclassUVlForm;
}

// The voltage classes of overhead lines (table VOLTAGE), by voltage.
class CclassUVlForm : public CRefBookListBase
{
    Q_OBJECT
public:
    explicit CclassUVlForm(QWidget *parent = nullptr);
    ~CclassUVlForm() override;

private slots:
    void on_tableWidget_cellClicked(int row, int column);
    void on_addButton_clicked();
    void on_editButton_clicked();
    void on_deleteButton_clicked();
    void on_closeButton_clicked();

private:
    Ui::CclassUVlForm *ui;
    CaddClassUVlForm *m_dialog = nullptr;
};
