/*
 * Dialog for adding or editing a tower type, built on CRefBookEditBase. The constructor describes
 * the fields to the base through RefBookEditSetup and bind, and the base then calls back
 * showForAdd or showForEdit, unusableValues, the statement builders and refreshBook.
 * distanceFields lists the eight distance edits in one fixed order, which showForEdit, typedRecord
 * and typedValues all pair index by index with ab, bc, ca, a0, b0, c0, hab and hac. The voltage
 * combo is refilled on every show, with the vlt_id of each class as item data.
 */
#include "handbook/CAddTypeOpory.h"
#include "ui_CAddTypeOpory.h"

#include "data/MainWindowLink.h"
#include "data/UserNumber.h"
#include "handbook/CTypeOpory.h"
#include "handbook/HandbookLink.h"

CAddTypeOpory::CAddTypeOpory(QWidget *parent)
    : CRefBookEditBase(parent)
    , ui(new Ui::CAddTypeOpory)
{
    ui->setupUi(this);
    RefBookEditSetup setup;
    setup.addTitle = QStringLiteral("Добавить новый тип опоры");
    setup.editTitle = QStringLiteral("Изменить выбранный тип опоры");
    setup.journalCategory = QStringLiteral("Vintaro.handbook.addTypeOpory");
    setup.names = {ui->name};
    setup.required = {ui->cep};
    for (QLineEdit *field : distanceFields())
        setup.required << field;
    setup.required << ui->comboBox_us_id;
    // The cep entry carries a third flag set to true, while the eight distance entries leave it at
    // its default.
    setup.numbers = {{ui->cep, ui->label_3, true},  {ui->ab, ui->label_4},  {ui->bc, ui->label_5},
                     {ui->ca, ui->label_6},         {ui->a0, ui->label_7},  {ui->b0, ui->label_8},
                     {ui->c0, ui->label_9},         {ui->hab, ui->label_10}, {ui->hac, ui->label_11}};
    bind(setup);
}

CAddTypeOpory::~CAddTypeOpory()
{
    delete ui;
}

QList<QLineEdit *> CAddTypeOpory::distanceFields() const
{
    return {ui->ab, ui->bc, ui->ca, ui->a0, ui->b0, ui->c0, ui->hab, ui->hac};
}

void CAddTypeOpory::showEvent(QShowEvent *event)
{
    // The classes as they are now; two of equal value stay apart by their key.
    CConfiguration *config = g_mainWindowLink->config;
    // loadVoltages runs before the combo is refilled on each show, so the list reflects the
    // voltage classes at that moment rather than when the dialog was built.
    config->loadVoltages();
    ui->comboBox_us_id->clear();
    for (const VoltageRec &voltage : qAsConst(config->voltages))
        ui->comboBox_us_id->addItem(generalNumberText(voltage.value), voltage.vlt_id);
    CRefBookEditBase::showEvent(event);
}

void CAddTypeOpory::showForAdd()
{
    ui->name->clear();
    ui->cep->clear();
    for (QLineEdit *field : distanceFields())
        field->clear();
    // Index -1 leaves the combo showing no class for a new tower type.
    ui->comboBox_us_id->setCurrentIndex(-1);
}

void CAddTypeOpory::showForEdit()
{
    ui->name->setText(record.name);
    ui->cep->setText(generalNumberText(record.cep));
    const double distances[] = {record.ab, record.bc, record.ca, record.a0,
                                record.b0, record.c0, record.hab, record.hac};
    const QList<QLineEdit *> fields = distanceFields();
    for (int i = 0; i < fields.size(); ++i)
        fields[i]->setText(generalNumberText(distances[i]));
    // findData returns -1 when the stored us_id is not among the loaded classes, which leaves the
    // combo showing no class.
    ui->comboBox_us_id->setCurrentIndex(ui->comboBox_us_id->findData(record.us_id));
}

void CAddTypeOpory::journalTypedValues()
{
    journal.info(QStringLiteral("Опора: ") + ui->name->text());
}

OporaRec CAddTypeOpory::typedRecord() const
{
    // The fields have passed their number checks.
    OporaRec typed;
    typed.name = ui->name->text();
    typed.us_id = ui->comboBox_us_id->currentData().toInt();
    // cep is taken as a whole number with toInt, while the distances are read through
    // parseUserNumber.
    typed.cep = ui->cep->text().toInt();
    double *distances[] = {&typed.ab, &typed.bc, &typed.ca, &typed.a0, &typed.b0, &typed.c0, &typed.hab, &typed.hac};
    const QList<QLineEdit *> fields = distanceFields();
    for (int i = 0; i < fields.size(); ++i)
        *distances[i] = parseUserNumber(fields[i]->text());
    return typed;
}

QVector<UnusableValue> CAddTypeOpory::unusableValues() const
{
    return unusableTowerValues(typedRecord());
}

QVector<QVariant> CAddTypeOpory::typedValues() const
{
    const OporaRec typed = typedRecord();
    // The order matches $1 to $11 in both statements: name, us_id, cep, then the eight distances.
    // updateStatement appends id as $12.
    return {typed.name, typed.us_id, int(typed.cep), typed.ab, typed.bc, typed.ca,
            typed.a0,   typed.b0,    typed.c0,       typed.hab, typed.hac};
}

RefBookStatement CAddTypeOpory::insertStatement()
{
    return {QStringLiteral("INSERT INTO opory (name, us_id, cep, ab, bc, ca, a0, b0, c0, hab, hac) "
                           "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)"),
            typedValues()};
}

RefBookStatement CAddTypeOpory::updateStatement()
{
    QVector<QVariant> values = typedValues();
    values << record.id;
    return {QStringLiteral("UPDATE opory SET name=$1, us_id=$2, cep=$3, ab=$4, bc=$5, ca=$6, a0=$7, b0=$8, "
                           "c0=$9, hab=$10, hac=$11 WHERE id=$12"),
            values};
}

void CAddTypeOpory::refreshBook()
{
    // Refills the tower-type list so that the saved row shows there.
    g_handbookLink->typeOporyForm->fillTable();
}

void CAddTypeOpory::on_pushButton_clicked()
{
    save();
}

void CAddTypeOpory::on_pushButton_2_clicked()
{
    cancel();
}
