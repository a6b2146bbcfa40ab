#pragma once

#include <QWidget>

class CeditRangesForm;
class QTableWidget;
class QTableWidgetItem;
namespace Ui {
class CrangesForm;
}

// "Диапазоны": the admissible ranges of the input parameters on four tabs,
// read afresh from RANGES on every show. A row opens in the range window;
// neither window changes the ranges.
class CrangesForm : public QWidget
{
    Q_OBJECT
public:
    explicit CrangesForm(QWidget *parent = nullptr);
    ~CrangesForm() override;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_tableWidget1_itemDoubleClicked(QTableWidgetItem *item);
    void on_tableWidget2_itemDoubleClicked(QTableWidgetItem *item);
    void on_tableWidget3_itemDoubleClicked(QTableWidgetItem *item);
    void on_tableWidget4_itemDoubleClicked(QTableWidgetItem *item);

private:
    void fillTables();
    // Shows the current row of the current tab in the range window.
    void openCurrentRange();
    QTableWidget *table(int tab) const;

    CeditRangesForm *m_editForm;
    Ui::CrangesForm *ui;
};
