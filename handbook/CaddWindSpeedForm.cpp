/*
 * Edits one row of table WINDSPEED through the shared reference-book edit base. The constructor
 * describes the form to the base: titles, journal lines, required fields, the name field and the
 * number fields with their labels. The base then calls showForAdd or showForEdit to fill the
 * fields. On save it asks for the journal lines and for the insert or update statement, and
 * afterwards calls refreshBook so the open list shows the change. For an edit, record must hold
 * the row before the form is shown.
 */
#include "handbook/CaddWindSpeedForm.h"
#include "ui_CaddWindSpeedForm.h"

#include "data/UserNumber.h"
#include "handbook/CwindSpeedForm.h"
#include "handbook/HandbookLink.h"

CaddWindSpeedForm::CaddWindSpeedForm(QWidget *parent)
    : CRefBookEditBase(parent)
    , ui(new Ui::CaddWindSpeedForm)
{
    ui->setupUi(this);
    RefBookEditSetup setup;
    setup.addTitle = QStringLiteral("Добавить новую скорость ветра");
    setup.editTitle = QStringLiteral("Изменить скорость ветра");
    setup.journalCategory = QStringLiteral("Vintaro.handbook.addWindSpeedForm");
    setup.shown = {JournalLine::Info, QStringLiteral("Инициализация формы")};
    setup.cancelled = {JournalLine::Info, QStringLiteral("Закрытие формы")};
    setup.required = {ui->ball, ui->min, ui->max, ui->avg};
    setup.names = {ui->name};
    // Each number field is paired with the label that names it; only the grade entry carries the
    // extra true flag.
    setup.numbers = {{ui->ball, ui->label_2, true}, {ui->min, ui->label_3}, {ui->max, ui->label_4},
                     {ui->avg, ui->label_5}};
    bind(setup);
}

CaddWindSpeedForm::~CaddWindSpeedForm()
{
    delete ui;
}

void CaddWindSpeedForm::showForAdd()
{
    for (QLineEdit *field : {ui->name, ui->ball, ui->min, ui->max, ui->avg})
        field->clear();
}

void CaddWindSpeedForm::showForEdit()
{
    // Speeds are shown through generalNumberText and the grade as a plain integer, so an edit
    // starts from the stored values.
    ui->name->setText(record.name);
    ui->ball->setText(QString::number(record.ball));
    ui->min->setText(generalNumberText(record.min));
    ui->max->setText(generalNumberText(record.max));
    ui->avg->setText(generalNumberText(record.avg));
}

void CaddWindSpeedForm::journalTypedValues()
{
    journal.info(QStringLiteral("Имя: ") + ui->name->text());
    journal.info(QStringLiteral("Балл: ") + ui->ball->text());
    journal.info(QStringLiteral("Минимум: ") + ui->min->text());
    journal.info(QStringLiteral("Максимум: ") + ui->max->text());
    journal.info(QStringLiteral("Угол: ") + ui->avg->text());
}

// The order of the values is the order of the placeholders $1 to $5 in both statements. The grade
// goes in as an integer via toInt and the speeds via parseUserNumber.
QVector<QVariant> CaddWindSpeedForm::typedValues() const
{
    // The fields have passed their number checks.
    return {ui->name->text(), ui->ball->text().toInt(), parseUserNumber(ui->min->text()),
            parseUserNumber(ui->max->text()), parseUserNumber(ui->avg->text())};
}

RefBookStatement CaddWindSpeedForm::insertStatement()
{
    return {QStringLiteral("INSERT INTO WINDSPEED (name, ball, min, max, avg) VALUES ($1, $2, $3, $4, $5)"),
            typedValues()};
}

RefBookStatement CaddWindSpeedForm::updateStatement()
{
    QVector<QVariant> values = typedValues();
    // The key is appended after the five typed values, so it binds to $6 in the WHERE clause.
    values << record.w_s_id;
    return {QStringLiteral("UPDATE WINDSPEED SET name=$1, ball=$2, min=$3, max=$4, avg=$5 WHERE w_s_id=$6"),
            values};
}

void CaddWindSpeedForm::refreshBook()
{
    // Reloads the wind-speed list so the saved row appears in it.
    g_handbookLink->windSpeedForm->fillTable();
}

void CaddWindSpeedForm::on_pushButton_clicked()
{
    save();
}

void CaddWindSpeedForm::on_pushButton_2_clicked()
{
    cancel();
}
