#pragma once

#include "handbook/CRefBookListBase.h"

class CaddBetaForm;
namespace Ui {
class CbetaForm;
}

// The temperature coefficients of wire resistance (table beta_table) with the wire classes each applies to.
class CbetaForm : public CRefBookListBase
{
    Q_OBJECT
public:
    explicit CbetaForm(QWidget *parent = nullptr);
    ~CbetaForm() override;

private slots:
    void on_tableWidget_cellClicked(int row, int column);
    void on_addButton_clicked();
    void on_editButton_clicked();
    void on_deleteButton_clicked();
    void on_closeButton_clicked();

private:
    Ui::CbetaForm *ui;
    CaddBetaForm *m_dialog = nullptr;
};
