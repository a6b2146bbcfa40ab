/*
 * Declares the wire-brand list. It owns its edit dialog, and the list base does the listing,
 * editing and deleting.
 */
#pragma once

#include "handbook/CRefBookListBase.h"

class CaddMarkWiresForm;
namespace Ui {
class CmarkWiresForm;
}

// The wire brands (table MARKWIRES), each of one wire class.
class CmarkWiresForm : public CRefBookListBase
{
    Q_OBJECT
public:
    explicit CmarkWiresForm(QWidget *parent = nullptr);
    ~CmarkWiresForm() override;

private slots:
    void on_tableWidget_cellClicked(int row, int column);
    void on_addButton_clicked();
    void on_editButton_clicked();
    void on_deleteButton_clicked();
    void on_closeButton_clicked();

private:
    Ui::CmarkWiresForm *ui;
    CaddMarkWiresForm *m_dialog = nullptr;
};
