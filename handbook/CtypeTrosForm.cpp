/*
 * Lists the protection-wire types in the upper table and, for the chosen row, its current,
 * resistance and reactance lists in the lower table, each list stored as one semicolon-joined
 * text. A click on an upper row sets selectedRow, enables edit and delete only for user types, and
 * calls fillIrxTable. That method loads the type's tables into the configuration and copies the
 * first one into m_shownTable, which later edits compare against and restore from. An edited
 * resistance or reactance cell is checked, joined with the rest of its column and written in one
 * UPDATE; when the database refuses, the stored column is read again and shown. Column widths and
 * window size come from the saved GUI settings at construction, and saveGuiSettings writes them
 * back under the same element names.
 */
#include "handbook/CtypeTrosForm.h"
#include "ui_CtypeTrosForm.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/GuiSettingsFile.h"
#include "data/MainWindowLink.h"
#include "data/UserAccess.h"
#include "data/UserNumber.h"
#include "handbook/CChoicePathDelegate.h"
#include "handbook/CaddTypeTros.h"
#include "handbook/RefBookWindow.h"
#include "handbook/TrosInterpolation.h"

#include <QMessageBox>
#include <QSignalBlocker>
#include <QXmlStreamWriter>

#include <cmath>

namespace {
// loadGuiSettings and saveGuiSettings both use these element names, so stored values are found
// again only while the two stay equal.
const QString kColumnsElement = QStringLiteral("typeTrosForm_TableWidget");
const QString kWindowElement = QStringLiteral("typeTrosForm_Form");
// Also sets the length of the widths array and of each row's texts in the upper table.
constexpr int kColumnCount = 5;

// Columns of the lower table and the list each one shows.
enum TableColumn { CurrentColumn, ResistanceColumn, ReactanceColumn };

CConfiguration &config()
{
    return *g_mainWindowLink->config;
}

QString storedList(const TrosWireRec &table, int column)
{
    // Any column other than the current and resistance columns maps to X.
    return column == CurrentColumn ? table.I : column == ResistanceColumn ? table.R : table.X;
}

QStringList parts(const QString &list)
{
    // Empty parts are kept: "1;;2" gives three entries, and an empty text gives one empty entry.
    return list.split(QLatin1Char(';'));
}
}

CtypeTrosForm::CtypeTrosForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CtypeTrosForm)
{
    ui->setupUi(this);
    setReferenceTableLook(ui->tableWidget);
    setReferenceTableLook(ui->tableWidget_2);
    // Cells of the lower table open an editor only on a double-click.
    ui->tableWidget_2->setEditTriggers(QAbstractItemView::DoubleClicked);
    ui->tableWidget->setColumnCount(kColumnCount);
    ui->tableWidget->setHorizontalHeaderLabels(
        {QStringLiteral("Тип троса"), QStringLiteral("Сечение, \nмм²"), QStringLiteral("Диаметр \nтроса, \nсм"),
         QStringLiteral("Масса \nстали, \nкг/км"), QStringLiteral("Максимальная\nтемпература\nтроса, °С")});
    ui->tableWidget_2->setColumnCount(3);
    ui->tableWidget_2->setHorizontalHeaderLabels(
        {QStringLiteral("Ток, А"), QStringLiteral("R20, Ом/км"), QStringLiteral("Xвн, Ом/км")});
    // One dialog is created once and shared by add and edit, which set its mode before showing it.
    m_dialog = new CaddTypeTros(this);
    // Runs after the column counts are set, because it sizes the sections by index.
    loadGuiSettings();
    ui->tableWidget_2->setItemDelegateForColumn(ResistanceColumn, new CChoicePathDelegate(this));
    ui->tableWidget_2->setItemDelegateForColumn(ReactanceColumn, new CChoicePathDelegate(this));
    // Edit and delete stay disabled until a user type is clicked.
    enableChoice(false);
    makeReferenceWindow(this);
}

CtypeTrosForm::~CtypeTrosForm()
{
    delete ui;
}

void CtypeTrosForm::loadGuiSettings()
{
    QHeaderView *list = ui->tableWidget->horizontalHeader();
    // Every section stretches first; then columns 1 to 4 become interactive with widths 80, 80, 80
    // and 115, and column 0 keeps stretching, so its 0 in the array is never used.
    list->setSectionResizeMode(QHeaderView::Stretch);
    const int widths[kColumnCount] = {0, 80, 80, 80, 115};
    for (int column = 1; column < kColumnCount; ++column) {
        list->setSectionResizeMode(column, QHeaderView::Interactive);
        list->resizeSection(column, widths[column]);
    }
    ui->tableWidget_2->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    const QDomDocument saved = GuiSettingsFile::load();
    // Saved widths and size are applied after the defaults and override them.
    GuiSettingsFile::applyColumnWidths(saved, kColumnsElement, list);
    GuiSettingsFile::applyWindowSize(saved, kWindowElement, this);
}

void CtypeTrosForm::saveGuiSettings(QXmlStreamWriter &xml) const
{
    GuiSettingsFile::writeColumns(xml, kColumnsElement, ui->tableWidget->horizontalHeader(), kColumnCount);
    GuiSettingsFile::writeWindowSize(xml, kWindowElement, this);
}

double CtypeTrosForm::interpolate(double x1, double y1, double x2, double y2, double x) const
{
    return TrosInterpolation::interpolate(x1, y1, x2, y2, x);
}

double CtypeTrosForm::interpolateByMode(double x1, double x2, double x, double y1, double y2, int mode) const
{
    return TrosInterpolation::interpolateByMode(x1, x2, x, y1, y2, mode);
}

void CtypeTrosForm::showEvent(QShowEvent *event)
{
    ui->tableWidget->horizontalHeader()->show();
    ui->tableWidget_2->horizontalHeader()->show();
    // The buttons are checked against the rights on every show, and the list is reloaded, so types
    // stored by the dialog appear.
    hideButtonsWithoutRights(ui->addButton, ui->editButton, ui->deleteButton);
    fillTable();
    QWidget::showEvent(event);
}

void CtypeTrosForm::fillTable()
{
    config().loadTypeTros();
    const QList<TypeWireRec> &types = config().typeTros;
    QTableWidget *list = ui->tableWidget;
    // clearContents keeps the header labels that were set in the constructor.
    list->clearContents();
    list->setRowCount(types.size());
    for (int row = 0; row < types.size(); ++row) {
        const TypeWireRec &type = types.at(row);
        const QString texts[kColumnCount] = {type.name, generalNumberText(type.Sst), generalNumberText(type.dpr),
                                             generalNumberText(type.mst),
                                             generalNumberText(type.maxTempInLongTime)};
        for (int column = 0; column < kColumnCount; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            if (column > 0)
                item->setTextAlignment(Qt::AlignCenter);
            // Catalogue types get the catalogue colour; the user's own types keep the default
            // background.
            if (!isUserWireType(type.t_w_id))
                item->setBackground(catalogueRowColour());
            list->setItem(row, column, item);
        }
    }
    // Leaves no current row, so a later fillIrxTable falls back to the first row.
    list->setCurrentCell(-1, -1);
}

void CtypeTrosForm::on_tableWidget_cellClicked(int row, int)
{
    selectedRow = row;
    // Row -1 or any row out of range empties the lower table, marks it as not shown so that cell
    // changes are ignored, and disables edit and delete.
    if (row < 0 || row >= config().typeTros.size()) {
        ui->tableWidget_2->clearContents();
        ui->tableWidget_2->setRowCount(0);
        m_tableShown = false;
        enableChoice(false);
        return;
    }
    enableChoice(isUserWireType(config().typeTros.at(row).t_w_id));
    fillIrxTable();
}

void CtypeTrosForm::fillIrxTable()
{
    QTableWidget *list = ui->tableWidget;
    QTableWidget *table = ui->tableWidget_2;
    int row = list->currentRow();
    // With no current row, the first row becomes current and selectedRow follows it; in an empty
    // list currentRow stays -1 and the check below returns.
    if (row < 0) {
        list->setCurrentCell(0, 0);
        row = list->currentRow();
        selectedRow = row;
    }
    m_tableShown = false;
    if (row < 0 || row >= config().typeTros.size()) {
        table->setRowCount(0);
        return;
    }
    // Signals are blocked so that filling the cells does not reach on_tableWidget_2_cellChanged
    // and write to the database.
    const QSignalBlocker blocker(table);
    const int t_w_id = config().typeTros.at(row).t_w_id;
    // A missing table offers its dialog; whatever that stored is read by the second
    // call. Without the right to add rows no dialog was offered, only a message.
    if (config().loadTrosWire(t_w_id) == 0 && hasUserRight(UserRight::Create))
        config().loadTrosWire(t_w_id);
    // Clears the old texts before the check, so a type without a table leaves no stale rows.
    table->clearContents();
    if (config().trosWires.isEmpty()) {
        table->setRowCount(0);
        return;
    }
    // Only the first stored table of the type is shown and edited.
    m_shownTable = config().trosWires.first();
    m_tableShown = true;
    const QStringList currents = parts(m_shownTable.I);
    const QStringList resistances = parts(m_shownTable.R);
    const QStringList reactances = parts(m_shownTable.X);
    // Only the user's own types are changed here, and only with the right to edit.
    const bool editable = isUserWireType(t_w_id) && g_isCalcEdit;
    // The current list sets the row count; shorter R or X lists leave blank cells through value().
    // For example, I "100;200;300" with R "0.5;0.6" gives three rows, the third R cell empty.
    table->setRowCount(currents.size());
    for (int line = 0; line < currents.size(); ++line) {
        const QString texts[3] = {currents.at(line), resistances.value(line), reactances.value(line)};
        for (int column = CurrentColumn; column <= ReactanceColumn; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            // The current column is never editable; the other two are editable only for an
            // editable type.
            if (column == CurrentColumn || !editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(line, column, item);
        }
    }
}

void CtypeTrosForm::on_tableWidget_2_cellChanged(int row, int column)
{
    // Nothing is written for a change made with no type chosen, no table shown, or in the current
    // column.
    if (selectedRow < 0 || !m_tableShown || column == CurrentColumn)
        return;
    // Without the edit right, the edited cell returns to its stored text.
    if (!checkUserRight(this, UserRight::Edit)) {
        showStoredColumn(column);
        return;
    }
    QTableWidget *table = ui->tableWidget_2;
    double value = 0.0;
    // The editor lets "." alone or an emptied cell through; the engine refuses such a table.
    if (!readNumberText(this, table->item(row, column)->text(),
                        table->horizontalHeaderItem(column)->text(), value)) {
        showStoredColumn(column);
        return;
    }
    QStringList texts;
    for (int line = 0; line < table->rowCount(); ++line)
        texts << (table->item(line, column) ? table->item(line, column)->text() : QString());
    const QString joined = texts.join(QLatin1Char(';'));
    const QString sql = column == ResistanceColumn ? QStringLiteral("UPDATE TROSWIRE_USER SET r=$1 WHERE id=$2")
                                                   : QStringLiteral("UPDATE TROSWIRE_USER SET x=$1 WHERE id=$2");
    QString error;
    // m_shownTable.id selects the stored row; after a successful write the in-memory copy takes
    // the joined text, so later restores show the new values.
    if (g_dbConnection.execCommandParams(sql, {joined, m_shownTable.id}, error) != PGRES_COMMAND_OK) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Данные не сохранены:\n") + error);
        // What the database holds now.
        config().loadTrosWire(config().typeTros.at(selectedRow).t_w_id);
        if (!config().trosWires.isEmpty())
            m_shownTable = config().trosWires.first();
        showStoredColumn(column);
        return;
    }
    (column == ResistanceColumn ? m_shownTable.R : m_shownTable.X) = joined;
}

void CtypeTrosForm::showStoredColumn(int column)
{
    QTableWidget *table = ui->tableWidget_2;
    // Blocked so that restoring the texts does not run on_tableWidget_2_cellChanged again.
    const QSignalBlocker blocker(table);
    const QStringList stored = parts(storedList(m_shownTable, column));
    for (int line = 0; line < table->rowCount(); ++line)
        if (QTableWidgetItem *item = table->item(line, column))
            item->setText(stored.value(line));
}

void CtypeTrosForm::on_addButton_clicked()
{
    // Adding needs no chosen row.
    m_dialog->mode = QStringLiteral("add");
    m_dialog->show();
}

void CtypeTrosForm::on_editButton_clicked()
{
    // Does nothing when no type in range is chosen.
    if (selectedRow < 0 || selectedRow >= config().typeTros.size())
        return;
    config().loadTypeWires();
    m_dialog->record = config().typeTros.at(selectedRow);
    m_dialog->mode = QStringLiteral("edit");
    m_dialog->show();
}

void CtypeTrosForm::on_deleteButton_clicked()
{
    // The right is checked before the question is asked.
    if (!checkUserRight(this, UserRight::Delete))
        return;
    // Deletes only after Yes, with a chosen row in range and a user type; a catalogue type is
    // passed over without a message.
    if (QMessageBox::question(this, QStringLiteral("Вопрос"), QStringLiteral("Удалить запись?"),
                              QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes
        && selectedRow >= 0 && selectedRow < config().typeTros.size()
        && isUserWireType(config().typeTros.at(selectedRow).t_w_id)) {
        // The type and its table go together or not at all.
        QString error;
        // A data-modifying WITH runs both deletes in one statement, so the table and the type are
        // removed together or not at all; the id is passed through storedWireTypeId.
        if (g_dbConnection.execCommandParams(
                QStringLiteral("WITH gone_table AS (DELETE FROM TROSWIRE_USER WHERE t_w_id=$1) "
                               "DELETE FROM TYPEWIRES_USER WHERE t_w_id=$1"),
                {storedWireTypeId(config().typeTros.at(selectedRow).t_w_id)}, error)
            != PGRES_COMMAND_OK)
            QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Запись не удалена:\n") + error);
        ui->tableWidget_2->clearContents();
    }
    // Whatever the answer, the list is rebuilt and the choice reset to none, which empties the
    // lower table and disables edit and delete.
    fillTable();
    on_tableWidget_cellClicked(-1, 0);
}

void CtypeTrosForm::on_closeButton_clicked()
{
    // The form is hidden rather than destroyed, so it and its dialog stay in existence for the
    // next show.
    hide();
}

void CtypeTrosForm::enableChoice(bool enabled)
{
    ui->editButton->setEnabled(enabled);
    ui->deleteButton->setEnabled(enabled);
}
