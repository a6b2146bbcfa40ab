#pragma once

#include <QWidget>

class CaddNomDoc;
namespace Ui {
class CnormDoc;
}

// The normative and reference documents (table nomdoc): their titles, opened
// with the desktop's application for the file. The current row is the choice.
class CnormDoc : public QWidget
{
    Q_OBJECT
public:
    explicit CnormDoc(QWidget *parent = nullptr);
    ~CnormDoc() override;

    // Reads the table anew into the list.
    void fillTable();
    // No row chosen: Open, Edit and Delete wait for a click.
    void resetSelection();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_openButton_clicked();
    void on_tableWidget1_cellClicked(int row, int column);
    void on_addButton_clicked();
    void on_editButton_clicked();
    void on_deleteButton_clicked();
    void on_closeButton_clicked();

private:
    QString currentCell(int column) const;

    Ui::CnormDoc *ui;
    CaddNomDoc *m_dialog = nullptr;
};
