#pragma once

#include <QWidget>

class CLogger;
class MyHeader;
namespace Ui {
class CCheckAutoSPG;
}

// "Автоматический выбор схемы плавки": the schemes of the scheme page's list,
// after its automatic and combined entries, with a tick each; the ticked
// ones are run by the automatic choice. The ticks live in the list's
// records (SchemeRec::autoSelected); row r shows entry r + 2.
class CCheckAutoSPG : public QWidget
{
    Q_OBJECT
public:
    explicit CCheckAutoSPG(QWidget *parent = nullptr);
    ~CCheckAutoSPG() override;

    // One row per offered scheme, ticked as its record is.
    void fillTable();
    // Every row to the opposite of wasChecked.
    void setAllChecked(bool wasChecked);

    MyHeader *header() const { return m_header; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_AutoSchem_cellClicked(int row, int column);
    void on_SaveButton_clicked();
    void on_CancelButton_clicked();

private:
    Ui::CCheckAutoSPG *ui;
    CLogger *m_logger;
    MyHeader *m_header;
};
