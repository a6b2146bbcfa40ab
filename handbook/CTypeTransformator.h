#pragma once

#include "handbook/CRefBookListBase.h"

class CAddTypeTransformator;
namespace Ui {
class CTypeTransformator;
}

// The transformer types (table transformator) with their nameplate data; the
// voltage classes of the sides are kept but shown nowhere.
class CTypeTransformator : public CRefBookListBase
{
    Q_OBJECT
public:
    explicit CTypeTransformator(QWidget *parent = nullptr);
    ~CTypeTransformator() override;

private slots:
    void on_tableWidget_cellClicked(int row, int column);
    void on_addButton_clicked();
    void on_editButton_clicked();
    void on_deleteButton_clicked();
    void on_closeButton_clicked();

private:
    Ui::CTypeTransformator *ui;
    CAddTypeTransformator *m_dialog = nullptr;
};
