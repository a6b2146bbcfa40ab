/*
 * Edits protection-wire types. The shared WireTypeFields object handles the class, brand and
 * coefficient lists and the numeric fields, while this form adds the name, the reactance at 200 A
 * and the I/X/R table. Saving first computes the table into m_tableLists from the steel section,
 * r20 and X200. Adding then runs one statement that inserts the type and its table row; editing
 * bypasses the base's write and updates both rows in one transaction, inserting a table row if
 * none exists.
 */
#include "handbook/CaddTypeTros.h"
#include "ui_CaddTypeTros.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CDbTransaction.h"
#include "data/DeletedRecordMessage.h"
#include "data/MainWindowLink.h"
#include "data/UserNumber.h"
#include "handbook/CtypeTrosForm.h"
#include "handbook/HandbookLink.h"
#include "handbook/SteelWireTables.h"
#include "handbook/TrosTableText.h"

#include <QMessageBox>

#include <cmath>

namespace {
// The tenth point of a stored table is the reactance at 200 A.
constexpr int kReactanceAt200A = 9;

// An empty vector counts as all finite.
bool allFinite(const std::vector<double> &values)
{
    for (double value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}
}

CaddTypeTros::CaddTypeTros(QWidget *parent)
    : CRefBookEditBase(parent)
    , ui(new Ui::CaddTypeTros)
{
    ui->setupUi(this);
    // markIds and betaIds are passed by address, so the lists the fields object fills are these
    // public members.
    m_fields = {ui->comboBox_classwire, ui->comboBox_markwire, ui->comboBox_b, &markIds, &betaIds,
                ui->SAl, ui->Sst, ui->dpr, ui->dst, ui->mAl, ui->mst, ui->r20, ui->maxTempInLongTime};
    RefBookEditSetup setup;
    setup.addTitle = QStringLiteral("Добавить тип троса");
    setup.editTitle = QStringLiteral("Изменить выбранный тип троса");
    setup.journalCategory = QStringLiteral("Vintaro.handbook.addTypeTros");
    setup.shown = {};
    setup.cancelled = {};
    setup.required = {ui->SAl, ui->Sst, ui->dpr, ui->dst, ui->mAl, ui->mst, ui->r20, ui->X200,
                      ui->maxTempInLongTime, ui->comboBox_classwire, ui->comboBox_markwire, ui->comboBox_b};
    setup.names = {ui->Name};
    setup.numbers = {{ui->SAl, ui->label},   {ui->Sst, ui->label_2},  {ui->dpr, ui->label_5},
                     {ui->mAl, ui->label_7}, {ui->mst, ui->label_8},  {ui->r20, ui->label_9},
                     {ui->X200, ui->label_11}, {ui->maxTempInLongTime, ui->label_13}};
    bind(setup);
    // Protection wires have no separate steel diameter: it is stored as 0.
    ui->label_6->hide();
    ui->dst->hide();
    // showForAdd never clears this field, so it keeps 0 for every save.
    ui->dst->setText(QStringLiteral("0"));
}

CaddTypeTros::~CaddTypeTros()
{
    delete ui;
}

void CaddTypeTros::showForAdd()
{
    for (QLineEdit *field : {ui->Name, ui->Sst, ui->dpr, ui->mst, ui->r20, ui->X200, ui->SAl, ui->mAl,
                             ui->maxTempInLongTime})
        field->clear();
    // Only the protection class is listed, and setting index -1 afterwards leaves no class chosen,
    // so the user must pick one from the required list.
    m_fields.listClasses([](int classId) { return classId == kProtectionWireClass; });
    ui->comboBox_classwire->setCurrentIndex(-1);
}

void CaddTypeTros::showForEdit()
{
    ui->Name->setText(record.name);
    CConfiguration *config = g_mainWindowLink->config;
    // Only the first loaded table row is read. Its X list is split at ';', and the tenth item
    // fills X200.
    config->loadTrosWire(record.t_w_id);
    // Without a stored table, or with a shorter one, the field is empty and Save asks for the value.
    ui->X200->setText(config->trosWires.isEmpty()
                          ? QString()
                          : config->trosWires.first().X.split(QLatin1Char(';')).value(kReactanceAt200A));
    m_fields.listClasses([](int classId) { return classId == kProtectionWireClass; });
    m_fields.showRecord(record);
}

void CaddTypeTros::on_comboBox_classwire_currentIndexChanged(int index)
{
    m_fields.chooseClass(index);
}

QVector<UnusableValue> CaddTypeTros::unusableValues() const
{
    QVector<UnusableValue> unusable = unusableWireValues(m_fields.typedNumbers(), true);
    // It scales the reactances of the whole table.
    checkValue(unusable, ui->label_11->text(), parseUserNumber(ui->X200->text()), ValueNeed::NotNegative);
    return unusable;
}

void CaddTypeTros::journalTypedValues()
{
    journal.info(QStringLiteral("Трос: ") + ui->Name->text());
}

RefBookStatement CaddTypeTros::insertStatement()
{
    // The table row takes the id the new type row receives, in the same statement.
    QVector<QVariant> values = m_fields.values(ui->Name->text(), 0.0);
    for (const QString &list : qAsConst(m_tableLists))
        values << list;
    return {QStringLiteral("WITH new_type AS (INSERT INTO TYPEWIRES_USER ") + WireTypeFields::insertColumns()
                + QStringLiteral(" VALUES ($1,$2,$3,$4,$5,$6,$7,$8,$9,$10,$11) RETURNING t_w_id) "
                                 "INSERT INTO TROSWIRE_USER (t_w_id, I, X, R) SELECT t_w_id, $12, $13, $14 FROM new_type"),
            values};
}

RefBookStatement CaddTypeTros::updateStatement()
{
    // Protection wires have no separate steel diameter.
    return m_fields.updateStatement(ui->Name->text(), 0.0, record.t_w_id);
}

VectIRX CaddTypeTros::computedTable() const
{
    // S comes from Sst, the steel cross-section, the same field computeTableLists checks.
    const double S = parseUserNumber(ui->Sst->text());
    const double r20 = parseUserNumber(ui->r20->text());
    const double x200 = parseUserNumber(ui->X200->text());
    const QString name = ui->Name->text();
    // Cyrillic Es or Latin C, capital only.
    if (name.startsWith(QChar(0x0421)) || name.startsWith(QLatin1Char('C')))
        return SteelWireTables::makeIrxTable(S, r20, x200);
    return SteelWireTables::makeIrxTableAlt(S, r20, x200);
}

bool CaddTypeTros::computeTableLists(QString &error)
{
    const VectIRX table = computedTable();
    const double S = parseUserNumber(ui->Sst->text());
    // An S of 0 or less, or any NaN or infinite R or X, stops the save before anything is written.
    // The currents are not checked.
    if (S <= 0 || !allFinite(table.resistance) || !allFinite(table.reactance)) {
        error = uncomputableTableMessage(ui->Name->text(), S, parseUserNumber(ui->r20->text()));
        return false;
    }
    // All three lists share table.count() as their length.
    const int count = static_cast<int>(table.count());
    m_tableLists = QStringList{formatTrosList(table.current.data(), count),
                               formatTrosList(table.reactance.data(), count),
                               formatTrosList(table.resistance.data(), count)};
    return true;
}

bool CaddTypeTros::writeRecord(bool adding)
{
    QString error;
    // changed starts at 1 because the adding path never runs updateTypeAndTable, and it must still
    // pass the deleted-row check below.
    int changed = 1;
    // The table is always computed first; the transaction runs only for an edit, and only when the
    // table could be computed.
    if (!computeTableLists(error) || (!adding && !updateTypeAndTable(error, changed))) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Данные не сохранены:\n") + error);
        return false;
    }
    if (changed == 0) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Данные не сохранены:\n") + deletedRecordMessage());
        return false;
    }
    // The insert writes the type and its table in one statement.
    if (adding && !CRefBookEditBase::writeRecord(adding))
        return false;
    // One line for the type row here, the base's for its table row.
    journal.info(savedLine(adding));
    return true;
}

bool CaddTypeTros::updateTypeAndTable(QString &error, int &changed)
{
    // A refusal anywhere rolls the type and its table back together.
    CDbTransaction transaction(g_dbConnection);
    if (!transaction.isOpen()) {
        error = transaction.error();
        return false;
    }
    const RefBookStatement type = updateStatement();
    if (g_dbConnection.execCommandParams(type.sql, type.values, error, &changed) != PGRES_COMMAND_OK)
        return false;
    // A type deleted meanwhile: nothing to write, the caller tells the user.
    if (changed == 0)
        return true;
    // The table row is keyed by storedWireTypeId of the record's id, not by record.t_w_id itself.
    const int id = storedWireTypeId(record.t_w_id);
    int tableRows = 0;
    if (g_dbConnection.execCommandParams(QStringLiteral("UPDATE TROSWIRE_USER SET I=$1, X=$2, R=$3 WHERE t_w_id=$4"),
                                         {m_tableLists[0], m_tableLists[1], m_tableLists[2], id}, error, &tableRows)
        != PGRES_COMMAND_OK)
        return false;
    // A type that lost its table gets the computed one.
    if (tableRows == 0
        && g_dbConnection.execCommandParams(
               QStringLiteral("INSERT INTO TROSWIRE_USER (t_w_id, I, X, R) VALUES ($1,$2,$3,$4)"),
               {id, m_tableLists[0], m_tableLists[1], m_tableLists[2]}, error)
               != PGRES_COMMAND_OK)
        return false;
    // The three statements take effect together on commit; a failed commit reports the
    // transaction's own error.
    if (transaction.commit())
        return true;
    error = transaction.error();
    return false;
}

void CaddTypeTros::refreshBook()
{
    CtypeTrosForm *list = g_handbookLink->typeTrosForm;
    // The type table and the I/X/R table are both refilled, then the cell handler is called with
    // row -1.
    list->fillTable();
    list->fillIrxTable();
    list->on_tableWidget_cellClicked(-1, 0);
}

void CaddTypeTros::on_pushButton_clicked()
{
    save();
}

void CaddTypeTros::on_pushButton_2_clicked()
{
    cancel();
}
