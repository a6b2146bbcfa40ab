/*
 * The shared engine of handbook list windows. bind builds the header as a check column followed by
 * the setup's columns, then watches column 0 for tick changes. showEvent hides the buttons the
 * user has no right to and calls fillTable, which reloads the cache and rebuilds every row with
 * nothing ticked. Ticks, whether from clicks or from the keyboard, pass through followTicks, which
 * sets selectedRow and enables Edit and Delete. Edit copies the entry into the dialog through
 * prepareEdit and shows the dialog in edit mode. Delete removes each ticked entry that may change,
 * one statement each, and then refills the table.
 */
#include "handbook/CRefBookListBase.h"

#include "data/CDbConnection.h"
#include "data/CDbReadCheck.h"
#include "handbook/CRefBookEditBase.h"
#include "handbook/RefBookWindow.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace {
bool ticked(const QTableWidget *table, int row)
{
    const QTableWidgetItem *check = table->item(row, 0);
    // Any state other than Unchecked, partial included, counts as ticked.
    return check && check->checkState() != Qt::Unchecked;
}

QList<int> tickedRows(const QTableWidget *table)
{
    QList<int> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        if (ticked(table, row))
            rows << row;
    return rows;
}
} // namespace

bool keyIsUsed(const QString &sql, int key)
{
    PGresult *result = nullptr;
    const int rows = g_dbConnection.execQueryParams(sql, {key}, result);
    g_dbConnection.clearResult(result);
    return rows > 0;
}

CRefBookListBase::CRefBookListBase(QWidget *parent)
    : QWidget(parent)
{
}

void CRefBookListBase::bind(QTableWidget *table, QPushButton *addButton, QPushButton *editButton,
                            QPushButton *deleteButton, CRefBookEditBase *dialog, RefBookListSetup setup)
{
    m_setup = std::move(setup);
    m_table = table;
    m_addButton = addButton;
    m_editButton = editButton;
    m_deleteButton = deleteButton;
    m_dialog = dialog;
    journal.setCategory(m_setup.journalCategory);

    setReferenceTableLook(m_table);
    // The empty first header belongs to the check box column, so setup column c is table column c
    // + 1.
    QStringList headers{QString()};
    for (const RefBookColumn &column : qAsConst(m_setup.columns))
        headers << column.header;
    m_table->setColumnCount(headers.size());
    m_table->setHorizontalHeaderLabels(headers);
    QHeaderView *header = m_table->horizontalHeader();
    header->setDefaultAlignment(m_setup.headerAlignment);
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    header->resizeSection(0, m_setup.checkColumnWidth);
    for (int c = 0; c < m_setup.columns.size(); ++c) {
        header->setSectionResizeMode(c + 1, m_setup.columns[c].resizeMode);
        // A width of 0 keeps the size the resize mode gives.
        if (m_setup.columns[c].width > 0)
            header->resizeSection(c + 1, m_setup.columns[c].width);
    }
    wrapHeaderTexts(m_table);

    makeReferenceWindow(this);
    // Edit and Delete stay disabled until a row is ticked.
    enableChoice(false, false);
    // A check box also toggles by the keyboard, which clicks no cell.
    connect(m_table, &QTableWidget::itemChanged, this, [this](const QTableWidgetItem *item) {
        if (item->column() == 0)
            followTicks();
    });
}

void CRefBookListBase::showEvent(QShowEvent *event)
{
    journal.write(m_setup.shown);
    m_table->horizontalHeader()->show();
    hideButtonsWithoutRights(m_addButton, m_editButton, m_deleteButton);
    fillTable();
    QWidget::showEvent(event);
}

void CRefBookListBase::fillTable()
{
    CDbReadCheck check;
    m_setup.rows.reload();
    // A book that could not be read shows none of its rows, not a part of them.
    const int count = check.failed() ? 0 : m_setup.rows.count();
    const QSignalBlocker quiet(m_table); // new rows are not ticks of the user
    m_table->clearContents();
    m_table->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        // Every row gets a check item, so chooseCell and ticked always find an item in column 0.
        auto *check = new QTableWidgetItem;
        check->setCheckState(Qt::Unchecked);
        m_table->setItem(row, 0, check);
        for (int c = 0; c < m_setup.columns.size(); ++c) {
            const RefBookColumn &column = m_setup.columns[c];
            const QString text = column.text(row);
            // A column marked noItemWhenEmpty leaves that cell without any item.
            if (text.isEmpty() && column.noItemWhenEmpty)
                continue;
            auto *item = new QTableWidgetItem(text);
            if (column.alignment)
                item->setTextAlignment(column.alignment);
            m_table->setItem(row, c + 1, item);
        }
        if (m_setup.shaded && m_setup.shaded(row))
            for (int c = 0; c < m_table->columnCount(); ++c)
                m_table->item(row, c)->setBackground(catalogueRowColour());
        // Hidden rows keep their place, so table row i still shows cache entry i.
        m_table->setRowHidden(row, m_setup.hidden && m_setup.hidden(row));
    }
    enableChoice(false, false);
    check.report(this);
}

void CRefBookListBase::chooseCell(int row, int column)
{
    // A data cell ticks its row alone; a click on a check box has toggled it already.
    if (column != 0 && row >= 0 && row < m_table->rowCount()) {
        // Unticking the other rows fires no itemChanged, so followTicks runs once, below.
        const QSignalBlocker quiet(m_table);
        for (int r = 0; r < m_table->rowCount(); ++r)
            m_table->item(r, 0)->setCheckState(r == row ? Qt::Checked : Qt::Unchecked);
    }
    followTicks();
}

void CRefBookListBase::followTicks()
{
    const QList<int> rows = tickedRows(m_table);
    // Edit opens the one ticked row; Delete takes every ticked row that may go.
    selectedRow = rows.isEmpty() ? -1 : rows.last();
    // For example, with rows 2 and 5 ticked, selectedRow is 5. Edit stays disabled because two
    // rows are ticked, and Delete is enabled if either row may change.
    const bool anyMayGo = std::any_of(rows.cbegin(), rows.cend(), [this](int row) { return mayChange(row); });
    enableChoice(rows.size() == 1 && mayChange(selectedRow), anyMayGo);
}

void CRefBookListBase::addRecord()
{
    journal.write(m_setup.adding);
    m_dialog->mode = QStringLiteral("add");
    m_dialog->show();
}

void CRefBookListBase::editRecord()
{
    // Brings the button state up to date with the ticks before deciding.
    followTicks();
    // Also refuses a selected row beyond the cache, should the table hold more rows than the
    // cache.
    if (!m_editButton->isEnabled() || selectedRow >= m_setup.rows.count())
        return;
    journal.write(m_setup.editing);
    m_setup.prepareEdit(selectedRow);
    m_dialog->mode = QStringLiteral("edit");
    m_dialog->show();
}

void CRefBookListBase::deleteChecked()
{
    if (!confirmDeletion(this))
        return;
    // After a delete that said why it failed, the refill says nothing more.
    CDbReadCheck check;
    bool told = false;
    // Only rows present in both the table and the cache are considered.
    const int rows = qMin(m_table->rowCount(), m_setup.rows.count());
    for (int row = 0; row < rows; ++row) {
        // A ticked entry that may not change (ticked with later ones) stays as it is.
        if (!ticked(m_table, row) || !mayChange(row))
            continue;
        const int key = m_setup.rows.key(row);
        // A refusal stops the loop, and the rows already deleted stay deleted.
        const QString refusal = m_setup.deleteRefusal ? m_setup.deleteRefusal(key) : QString();
        if (!refusal.isEmpty()) {
            QMessageBox::critical(this, QStringLiteral("Ошибка"), refusal);
            told = true;
            break;
        }
        // Each entry is deleted by its own statement, and each success is journalled with its key.
        if (runDeletingStatement(this, m_setup.deleteSql, {key})) {
            journal.write(m_setup.deleted, QString::number(key));
            continue;
        }
        told = true;
        // A row the server refused leaves the others to go; a lost connection takes them all.
        if (!g_dbConnection.isConnected())
            break;
    }
    // The table is refilled after every delete, including one that stopped early.
    fillTable();
    if (!told)
        check.report(this);
}

void CRefBookListBase::closeWindow()
{
    journal.write(m_setup.closed);
    hide();
}

bool CRefBookListBase::mayChange(int entry) const
{
    // With no mayChange function set, every entry may change.
    return !m_setup.mayChange || m_setup.mayChange(entry);
}

void CRefBookListBase::enableChoice(bool edit, bool remove)
{
    m_editButton->setEnabled(edit);
    m_deleteButton->setEnabled(remove);
}
