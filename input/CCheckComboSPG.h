#pragma once

#include "data/ReferenceRecords.h"

#include <QList>
#include <QWidget>

class CLogger;
class QTableWidget;
namespace Ui {
class CCheckComboSPG;
}

// "Комбинированная плавка": the first and the second scheme of a combined
// pair, each picked from a list that admits only schemes fitting the other
// choice. Save stores the pair in the offered schemes and the task.
class CCheckComboSPG : public QWidget
{
    Q_OBJECT
public:
    explicit CCheckComboSPG(QWidget *parent = nullptr);
    ~CCheckComboSPG() override;

    // Both lists from the scheme page's offered schemes, with the stored pair chosen.
    void fillTables();
    // The pair rule of a choice in one list applied to the other list.
    void filterSecond(int row);
    void filterFirst(int row);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_ComboSchem1_cellClicked(int row, int column);
    void on_ComboSchem2_cellClicked(int row, int column);
    void on_SaveButton_clicked();
    void on_CancelButton_clicked();

private:
    void choose(QTableWidget *own, QTableWidget *other, int row);
    void filter(QTableWidget *own, QTableWidget *other, int row);
    static void setRowEnabled(QTableWidget *table, int row, bool enabled);
    // Sets the list's mark of every offered entry shown in table by whether
    // its row is chosen, and copies the chosen entry into the task's pair.
    void storeChoice(const QTableWidget *table, int SchemeRec::*mark, int pairIndex);
    // Whether the selected rows (-1 for none) make a pair the rules allow.
    bool isAllowedPair(int first, int second) const;

    CLogger *m_logger = nullptr;
    Ui::CCheckComboSPG *ui;
    // Row r of both lists shows offered scheme m_entries[r].
    QList<int> m_entries;
};
