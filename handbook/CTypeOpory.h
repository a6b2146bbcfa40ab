#pragma once

#include "handbook/CRefBookListBase.h"

class CAddTypeOpory;
namespace Ui {
class CTypeOpory;
}

// The tower types (table opory) with their voltage class and phase geometry,
// in the order of their voltage-class keys.
class CTypeOpory : public CRefBookListBase
{
    Q_OBJECT
public:
    explicit CTypeOpory(QWidget *parent = nullptr);
    ~CTypeOpory() override;

private slots:
    void on_tableWidget_cellClicked(int row, int column);
    void on_addButton_clicked();
    void on_editButton_clicked();
    void on_deleteButton_clicked();
    void on_closeButton_clicked();

private:
    Ui::CTypeOpory *ui;
    CAddTypeOpory *m_dialog = nullptr;
};
