/*
 * Dialog for adding or editing a transformer type on CRefBookEditBase, set up in the constructor
 * like the other reference-book editors. typedRecord reads the fields into a TransformatorRec: the
 * two tap counts as whole numbers, and the rest through the member-pointer pairs of realFields.
 * typedValues then adds a voltage class for each of the three sides, derived on each save from the
 * typed voltage by voltageBand. It feeds the same seventeen values to both the INSERT and the
 * UPDATE. voltageBand calls loadVoltages every time it runs, so it works from the classes as they
 * stand at that moment.
 */
#include "handbook/CAddTypeTransformator.h"
#include "ui_CAddTypeTransformator.h"

#include "data/MainWindowLink.h"
#include "data/UserNumber.h"
#include "handbook/CTypeTransformator.h"
#include "handbook/HandbookLink.h"

#include <optional>

namespace {
// The class used when no band holds the voltage, both in voltageClass and for a changed side in
// sideClass.
const double kHighestClass = 1150.0;

// The class whose band holds the voltage, if any.
std::optional<double> voltageBand(double voltage)
{
    CConfiguration *config = g_mainWindowLink->config;
    config->loadVoltages();
    // Anything up to 0.4 kV, zero and negatives included, goes to the 0.4 class before the table
    // is searched.
    if (voltage <= 0.4)
        return 0.4;
    // The first class in list order whose band, from value up to 1.1 × value, holds the voltage
    // wins. With classes 6 and 10, a voltage of 6.5 gives 6 and 10.5 gives 10, while 7 matches
    // neither band and yields nullopt.
    for (const VoltageRec &each : qAsConst(config->voltages))
        if (each.value <= voltage && voltage <= each.value * 1.1)
            return each.value;
    return std::nullopt;
}
}

CAddTypeTransformator::CAddTypeTransformator(QWidget *parent)
    : CRefBookEditBase(parent)
    , ui(new Ui::CAddTypeTransformator)
{
    ui->setupUi(this);
    RefBookEditSetup setup;
    setup.addTitle = QStringLiteral("Добавить новый тип трансформатора");
    setup.editTitle = QStringLiteral("Изменить выбранный тип трансформатора");
    setup.journalCategory = QStringLiteral("Vintaro.handbook.addTypeTransformator");
    setup.names = {ui->name};
    // Every field except the name is required; the name is passed through setup.names instead.
    for (QLineEdit *field : fields())
        if (field != ui->name)
            setup.required << field;
    // The two tap counts carry a third flag set to true; they are also the two fields shown with
    // QString::number and read with toInt.
    setup.numbers = {{ui->snom, ui->label_2},       {ui->uvn, ui->label_3},          {ui->usn, ui->label_4},
                     {ui->unn, ui->label_5},        {ui->krpn_minus, ui->label_6, true},
                     {ui->krpn_plus, ui->label_7, true}, {ui->drpn, ui->label_8},  {ui->ukz_vn, ui->label_9},
                     {ui->ukz_sn, ui->label_10},    {ui->ukz_nn, ui->label_11},      {ui->pkz, ui->label_12},
                     {ui->pxx, ui->label_13},       {ui->ixx, ui->label_14}};
    bind(setup);
}

CAddTypeTransformator::~CAddTypeTransformator()
{
    delete ui;
}

double CAddTypeTransformator::voltageClass(double voltage)
{
    return voltageBand(voltage).value_or(kHighestClass);
}

QList<QLineEdit *> CAddTypeTransformator::fields() const
{
    return {ui->name,   ui->snom,   ui->uvn,    ui->usn,    ui->unn, ui->krpn_minus, ui->krpn_plus,
            ui->drpn,   ui->ukz_vn, ui->ukz_sn, ui->ukz_nn, ui->pkz, ui->pxx,        ui->ixx};
}

QList<QPair<double TransformatorRec::*, QLineEdit *>> CAddTypeTransformator::realFields() const
{
    return {{&TransformatorRec::snom, ui->snom},     {&TransformatorRec::uvn, ui->uvn},
            {&TransformatorRec::usn, ui->usn},       {&TransformatorRec::unn, ui->unn},
            {&TransformatorRec::drpn, ui->drpn},     {&TransformatorRec::ukz_vn, ui->ukz_vn},
            {&TransformatorRec::ukz_sn, ui->ukz_sn}, {&TransformatorRec::ukz_nn, ui->ukz_nn},
            {&TransformatorRec::pkz, ui->pkz},       {&TransformatorRec::pxx, ui->pxx},
            {&TransformatorRec::ixx, ui->ixx}};
}

void CAddTypeTransformator::showForAdd()
{
    for (QLineEdit *field : fields())
        field->clear();
}

void CAddTypeTransformator::showForEdit()
{
    ui->name->setText(record.name);
    // The tap counts are ints and shown plainly; every other number goes through generalNumberText
    // by way of the member pointers in realFields.
    ui->krpn_minus->setText(QString::number(record.krpn_minus));
    ui->krpn_plus->setText(QString::number(record.krpn_plus));
    for (const auto &number : realFields())
        number.second->setText(generalNumberText(record.*number.first));
}

double CAddTypeTransformator::sideClass(const QLineEdit *voltageField, double storedVoltage, double storedClass) const
{
    const double voltage = parseUserNumber(voltageField->text());
    const std::optional<double> band = voltageBand(voltage);
    if (band)
        return *band;
    // A side saved as the dialog showed it keeps its class: the catalogue holds
    // sides (0.69 kV, 15.75 kV ...) that lie in no band.
    const bool unchanged = mode == QLatin1String("edit")
                           && voltage == parseUserNumber(generalNumberText(storedVoltage));
    return unchanged ? storedClass : kHighestClass;
}

void CAddTypeTransformator::journalTypedValues()
{
    journal.info(QStringLiteral("Трансформатор: ") + ui->name->text());
}

TransformatorRec CAddTypeTransformator::typedRecord() const
{
    // The fields have passed their number checks.
    TransformatorRec typed;
    typed.name = ui->name->text();
    typed.krpn_minus = ui->krpn_minus->text().toInt();
    typed.krpn_plus = ui->krpn_plus->text().toInt();
    for (const auto &number : realFields())
        typed.*number.first = parseUserNumber(number.second->text());
    return typed;
}

QVector<UnusableValue> CAddTypeTransformator::unusableValues() const
{
    return unusableTransformerValues(typedRecord());
}

QVector<QVariant> CAddTypeTransformator::typedValues() const
{
    const TransformatorRec typed = typedRecord();
    const double usvn = sideClass(ui->uvn, record.uvn, record.usvn);
    // A middle-side voltage of 0 gets class 0; passed through sideClass it would land in the 0.4
    // class.
    const double ussn = typed.usn == 0.0 ? 0.0 : sideClass(ui->usn, record.usn, record.ussn);
    const double usnn = sideClass(ui->unn, record.unn, record.usnn);
    // The order matches $1 to $17 in both statements, and updateStatement appends id as $18.
    return {typed.name,   typed.snom,       typed.uvn,       usvn,        typed.usn,    ussn,
            typed.unn,    usnn,             typed.krpn_minus, typed.krpn_plus, typed.drpn, typed.ukz_vn,
            typed.ukz_sn, typed.ukz_nn,     typed.pkz,       typed.pxx,   typed.ixx};
}

RefBookStatement CAddTypeTransformator::insertStatement()
{
    return {QStringLiteral("INSERT INTO transformator(name, snom, uvn, usvn, usn, ussn, unn, usnn, krpn_minus, "
                           "krpn_plus, drpn, ukz_vn, ukz_sn, ukz_nn, pkz, pxx, ixx) VALUES ($1, $2, $3, $4, $5, $6, "
                           "$7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17)"),
            typedValues()};
}

RefBookStatement CAddTypeTransformator::updateStatement()
{
    QVector<QVariant> values = typedValues();
    values << record.id;
    return {QStringLiteral("UPDATE transformator SET name=$1, snom=$2, uvn=$3, usvn=$4, usn=$5, ussn=$6, unn=$7, "
                           "usnn=$8, krpn_minus=$9, krpn_plus=$10, drpn=$11, ukz_vn=$12, ukz_sn=$13, ukz_nn=$14, "
                           "pkz=$15, pxx=$16, ixx=$17 WHERE id=$18"),
            values};
}

void CAddTypeTransformator::refreshBook()
{
    // Refills the transformer-type list so that the saved row appears there.
    g_handbookLink->typeTransformatorForm->fillTable();
}

void CAddTypeTransformator::on_pushButton_clicked()
{
    save();
}

void CAddTypeTransformator::on_pushButton_2_clicked()
{
    cancel();
}
