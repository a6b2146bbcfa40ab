/*
 * Shows the rows of table nomdoc and opens, adds, edits or deletes them. fillTable reads every row
 * into a three-column table, with the key and file name in hidden columns. The table's current row
 * is the choice: a click enables Open, Edit and Delete, and resetSelection disables them and
 * clears the current cell. Open checks the stored file name before opening it. Edit copies the
 * hidden cells into the dialog, and Delete removes the row, then refills and resets.
 */
#include "handbook/CnormDoc.h"
#include "ui_CnormDoc.h"

#include "data/CDbConnection.h"
#include "data/CDbReadCheck.h"
#include "data/DesktopOpen.h"
#include "handbook/CaddNomDoc.h"
#include "handbook/NormDocFiles.h"
#include "handbook/RefBookWindow.h"

#include <QFileInfo>
#include <QMessageBox>

namespace {
// The column order follows the result columns of SELECT * on nomdoc, because fillTable reads
// result column n into table column n.
enum Column { KeyColumn, TitleColumn, FileColumn };
}

CnormDoc::CnormDoc(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CnormDoc)
{
    ui->setupUi(this);
    m_dialog = new CaddNomDoc(this);
    QTableWidget *table = ui->tableWidget1;
    setReferenceTableLook(table);
    // Only the title column stays visible; the key and file name are kept in hidden columns for
    // Open, Edit and Delete.
    table->setColumnCount(3);
    table->setHorizontalHeaderItem(KeyColumn, new QTableWidgetItem(QStringLiteral("id")));
    table->setHorizontalHeaderItem(FileColumn, new QTableWidgetItem(QStringLiteral("url")));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->hideColumn(KeyColumn);
    table->hideColumn(FileColumn);
    makeReferenceWindow(this);
    resetSelection();
}

CnormDoc::~CnormDoc()
{
    delete ui;
}

void CnormDoc::showEvent(QShowEvent *event)
{
    hideButtonsWithoutRights(ui->addButton, ui->editButton, ui->deleteButton);
    fillTable();
    resetSelection();
    QWidget::showEvent(event);
}

void CnormDoc::fillTable()
{
    QTableWidget *table = ui->tableWidget1;
    CDbReadCheck check;
    PGresult *result = nullptr;
    // A negative result from execQuery is clamped to 0, so a failed read leaves an empty table
    // instead of a negative row count.
    const int rows = qMax(0, g_dbConnection.execQuery(QStringLiteral("SELECT * FROM nomdoc ORDER BY id"), result));
    // Old items are dropped before the row count is set, so no cell from the previous read
    // survives into the new rows.
    table->clearContents();
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        for (int column : {KeyColumn, TitleColumn, FileColumn})
            table->setItem(row, column, new QTableWidgetItem(cellText(result, row, column)));
        table->setRowHeight(row, 50);
    }
    // The result is released before the read check reports, so an error message does not hold it.
    g_dbConnection.clearResult(result);
    check.report(this);
}

void CnormDoc::resetSelection()
{
    ui->openButton->setEnabled(false);
    ui->editButton->setEnabled(false);
    ui->deleteButton->setEnabled(false);
    // A current cell of (-1, -1) makes currentRow negative, which the Open, Edit and Delete slots
    // treat as no choice.
    ui->tableWidget1->setCurrentCell(-1, -1);
}

QString CnormDoc::currentCell(int column) const
{
    const QTableWidgetItem *item = ui->tableWidget1->item(ui->tableWidget1->currentRow(), column);
    // An empty string comes back when there is no current row or no item in that column.
    return item ? item->text() : QString();
}

void CnormDoc::on_tableWidget1_cellClicked(int row, int column)
{
    ui->tableWidget1->setCurrentCell(row, column);
    ui->openButton->setEnabled(true);
    ui->editButton->setEnabled(true);
    ui->deleteButton->setEnabled(true);
}

void CnormDoc::on_openButton_clicked()
{
    if (ui->tableWidget1->currentRow() < 0)
        return;
    // Names come from the database, which imports fill: none may leave the folder.
    const QString name = currentCell(FileColumn);
    // An empty name is let through, because normDocPath then points at the folder itself.
    if (!name.isEmpty() && !isPlainFileName(name)) {
        QMessageBox::critical(this, QStringLiteral("Ошибка файла"), QStringLiteral("Недопустимое имя файла: ") + name);
        return;
    }
    // An empty name opens the folder itself.
    const QString path = normDocPath(name);
    // A missing path is reported before any attempt to open it.
    if (!QFileInfo::exists(path)) {
        QMessageBox::critical(this, QStringLiteral("Ошибка файла"), QStringLiteral("Файл не найден: ") + path);
        return;
    }
    openWithDefaultApplication(this, path,
                               {QStringLiteral("Ошибка файла"),
                                QStringLiteral("Файл не открыт: система не смогла запустить программу для файлов "
                                               "этого типа.\n%1")});
}

void CnormDoc::on_addButton_clicked()
{
    // Adding needs no row, so the current choice is dropped after the dialog opens.
    m_dialog->mode = QStringLiteral("add");
    m_dialog->show();
    resetSelection();
}

void CnormDoc::on_editButton_clicked()
{
    if (ui->tableWidget1->currentRow() < 0)
        return;
    // The dialog gets the cells as strings, and the key stays text until the dialog uses it.
    m_dialog->id = currentCell(KeyColumn);
    m_dialog->description = currentCell(TitleColumn);
    m_dialog->url = currentCell(FileColumn);
    m_dialog->mode = QStringLiteral("edit");
    m_dialog->show();
}

void CnormDoc::on_deleteButton_clicked()
{
    // If the user declines, nothing is deleted and the table is left as it was.
    if (!confirmDeletion(this))
        return;
    // After a delete that said why it failed, the refill says nothing more.
    CDbReadCheck check;
    bool told = false;
    // Only the row goes; the document's file stays in its folder.
    if (ui->tableWidget1->currentRow() >= 0)
        told = !runDeletingStatement(this, QStringLiteral("DELETE FROM nomdoc WHERE id=$1"),
                                     {currentCell(KeyColumn).toInt()});
    // The refill runs whether or not the delete succeeded, so the list always shows what the table
    // now holds.
    fillTable();
    resetSelection();
    if (!told)
        check.report(this);
}

void CnormDoc::on_closeButton_clicked()
{
    hide();
}
