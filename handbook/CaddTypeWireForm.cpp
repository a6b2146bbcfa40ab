/*
 * Edits user wire types of every class except protection wires, on the same WireTypeFields object
 * as the protection-wire form but with no I/X/R table. The user does not type a name: builtName
 * makes it from the brand and cross-sections for the journal, the insert and the update alike. The
 * number fields are bound for the base's checks, and dotForm only changes how values look in the
 * journal.
 */
#include "handbook/CaddTypeWireForm.h"
#include "ui_CaddTypeWireForm.h"

#include "data/UserNumber.h"
#include "handbook/CtypeWireForm.h"
#include "handbook/HandbookLink.h"

namespace {
QString dotForm(const QLineEdit *field)
{
    // Commas become dots for the journal only: "12,5" is logged as "12.5". The stored values go
    // through m_fields.
    return field->text().replace(QLatin1Char(','), QLatin1Char('.'));
}
}

CaddTypeWireForm::CaddTypeWireForm(QWidget *parent)
    : CRefBookEditBase(parent)
    , ui(new Ui::CaddTypeWireForm)
{
    ui->setupUi(this);
    // markWireIds and betaIds are passed by address, so the fields object fills these members.
    m_fields = {ui->comboBox_classwire, ui->comboBox_markwire, ui->comboBox_b, &markWireIds, &betaIds,
                ui->SAl, ui->Sst, ui->dpr, ui->dst, ui->mAl, ui->mst, ui->r20, ui->maxTempInLongTime};
    RefBookEditSetup setup;
    setup.addTitle = QStringLiteral("Добавить новый тип провода");
    setup.editTitle = QStringLiteral("Изменить выбранный тип провода");
    setup.journalCategory = QStringLiteral("Vintaro.handbook.addTypeWireForm");
    setup.required = {ui->SAl, ui->Sst, ui->dpr, ui->dst, ui->mAl, ui->mst, ui->r20, ui->maxTempInLongTime,
                      ui->comboBox_classwire, ui->comboBox_markwire, ui->comboBox_b};
    // Unlike the protection-wire form, dst is shown, required and number-checked here.
    setup.numbers = {{ui->SAl, ui->label_SAl},
                     {ui->Sst, ui->label_Sst},
                     {ui->dpr, ui->label_dpr},
                     {ui->dst, ui->label_dst},
                     {ui->mAl, ui->label_mAl},
                     {ui->mst, ui->label_mst},
                     {ui->r20, ui->label_r20},
                     {ui->maxTempInLongTime, ui->label_maxTemp}};
    bind(setup);
}

CaddTypeWireForm::~CaddTypeWireForm()
{
    delete ui;
}

void CaddTypeWireForm::showForAdd()
{
    for (QLineEdit *field : {ui->SAl, ui->Sst, ui->dpr, ui->dst, ui->mAl, ui->mst, ui->r20, ui->maxTempInLongTime})
        field->clear();
    m_fields.listClasses([](int classId) { return classId != kProtectionWireClass; });
    // No class is current after listing, so the user must pick one.
    ui->comboBox_classwire->setCurrentIndex(-1);
}

void CaddTypeWireForm::showForEdit()
{
    m_fields.listClasses([](int classId) { return classId != kProtectionWireClass; });
    m_fields.showRecord(record);
}

void CaddTypeWireForm::on_comboBox_classwire_currentIndexChanged(int index)
{
    // Index -1, as after the list is cleared, logs nothing but still reaches chooseClass.
    if (index >= 0)
        journal.info(QStringLiteral("Выбор типа провода ") + ui->comboBox_classwire->currentText());
    m_fields.chooseClass(index);
}

QString CaddTypeWireForm::builtName() const
{
    // For example brand "M", SAl "70" and Sst "11" give "M-70/11", and an Sst that does not parse
    // above 0 gives "M-70". The texts are used as typed, so a comma stays in the name.
    QString name = ui->comboBox_markwire->currentText() + QLatin1Char('-') + ui->SAl->text();
    if (parseUserNumber(ui->Sst->text()) > 0)
        name += QLatin1Char('/') + ui->Sst->text();
    return name;
}

QVector<UnusableValue> CaddTypeWireForm::unusableValues() const
{
    return unusableWireValues(m_fields.typedNumbers(), false);
}

void CaddTypeWireForm::journalTypedValues()
{
    // value() returns 0 for index -1, so with nothing chosen the journal shows id 0 and
    // coefficient 0.
    const QPair<QString, QString> lines[] = {
        {QStringLiteral("Имя:"), builtName()},
        {QStringLiteral("Id марки провода:"), QString::number(markWireIds.value(ui->comboBox_markwire->currentIndex()))},
        {QStringLiteral("Сечение алюминия:"), dotForm(ui->SAl)},
        {QStringLiteral("Сечение стали:"), dotForm(ui->Sst)},
        {QStringLiteral("Масса алюминия:"), dotForm(ui->mAl)},
        {QStringLiteral("Масса стали:"), dotForm(ui->mst)},
        {QStringLiteral("Диаметр провода:"), dotForm(ui->dpr)},
        {QStringLiteral("Диаметр стали:"), dotForm(ui->dst)},
        {QStringLiteral("Активное сопративление:"), dotForm(ui->r20)},
        {QStringLiteral("Температурный коэф.:"), generalNumberText(betaIds.value(ui->comboBox_b->currentIndex()))},
        {QStringLiteral("Макс. допустимая температура провода:"), dotForm(ui->maxTempInLongTime)},
    };
    for (const auto &line : lines)
        journal.info(line.first + line.second);
}

// Only the type row is written; these types get no table row.
RefBookStatement CaddTypeWireForm::insertStatement()
{
    // The identity column assigns the id.
    return {QStringLiteral("INSERT INTO TYPEWIRES_USER ") + WireTypeFields::insertColumns()
                + QStringLiteral(" VALUES ($1,$2,$3,$4,$5,$6,$7,$8,$9,$10,$11)"),
            m_fields.values(builtName(), parseUserNumber(ui->dst->text()))};
}

RefBookStatement CaddTypeWireForm::updateStatement()
{
    // The steel diameter is parsed from dst here, whereas the protection-wire form always stores
    // 0.0.
    return m_fields.updateStatement(builtName(), parseUserNumber(ui->dst->text()), record.t_w_id);
}

void CaddTypeWireForm::refreshBook()
{
    // Only the type table is refilled, as these types have no I/X/R table.
    g_handbookLink->typeWireForm->fillTable();
}

void CaddTypeWireForm::on_pushButton_clicked()
{
    save();
}

void CaddTypeWireForm::on_pushButton_2_clicked()
{
    cancel();
}
