/*
 * Edits a voltage class in table VOLTAGE: its designation and its description. Adding clears both
 * fields. Editing rereads the stored texts by record.vlt_id. Both statements store the cleaned
 * texts, with the designation's comma turned into a point, and refreshBook refills the class list
 * window. journalTypedValues writes the typed values to the journal.
 */
#include "handbook/CaddClassUVlForm.h"
#include "ui_CaddClassUVlForm.h"

#include "data/CDbConnection.h"
#include "handbook/CclassUVlForm.h"
#include "handbook/HandbookLink.h"

CaddClassUVlForm::CaddClassUVlForm(QWidget *parent)
    : CRefBookEditBase(parent)
    , ui(new Ui::CaddClassUVlForm)
{
    ui->setupUi(this);
    RefBookEditSetup setup;
    setup.addTitle = QStringLiteral("Добавить класс напряжения ВЛ");
    setup.editTitle = QStringLiteral("Изменить класс напряжения ВЛ");
    setup.journalCategory = QStringLiteral("Vintaro.handbook.addClassUVlForm");
    setup.required = {ui->name, ui->description};
    // Every reader takes the designation as the class voltage: "0,4" would read as 0 kV.
    setup.numbers = {{ui->name, ui->label}};
    bind(setup);
}

CaddClassUVlForm::~CaddClassUVlForm()
{
    delete ui;
}

void CaddClassUVlForm::showForAdd()
{
    ui->name->clear();
    ui->description->clear();
}

void CaddClassUVlForm::showForEdit()
{
    // The stored texts, not the cached number: "110.0" opens as typed.
    PGresult *result = nullptr;
    // The fields are filled only on a positive result; otherwise they keep whatever they showed
    // before.
    if (g_dbConnection.execQueryParams(QStringLiteral("SELECT name, description FROM VOLTAGE WHERE Vlt_id=$1"),
                                       {record.vlt_id}, result)
        > 0) {
        ui->name->setText(cellText(result, 0, 0));
        ui->description->setPlainText(cellText(result, 0, 1));
    }
    // The result is cleared on both paths, whether or not a row came back.
    g_dbConnection.clearResult(result);
}

void CaddClassUVlForm::journalTypedValues()
{
    journal.info(QStringLiteral("Новый класс напряжения. Обозначение:") + ui->name->text()
                 + QStringLiteral(" Описание:") + ui->description->toPlainText());
}

QString CaddClassUVlForm::cleanText(const QString &text)
{
    journal.debug(QStringLiteral("Очистка полей ввода перед записью в БД"));
    // For example, "11\t0\n" becomes "110", and a pasted "a\r\nb" becomes "ab".
    QString cleaned = text;
    cleaned.remove(QLatin1Char('\t'));
    cleaned.remove(QLatin1Char('\n'));
    cleaned.remove(QLatin1Char('\r'));
    return cleaned;
}

QString CaddClassUVlForm::storedDesignation()
{
    // For example, a typed " 0,4" followed by a tab is stored as " 0.4": only tabs and line breaks
    // are removed, and spaces stay.
    return cleanText(ui->name->text()).replace(QLatin1Char(','), QLatin1Char('.'));
}

RefBookStatement CaddClassUVlForm::insertStatement()
{
    // Insert and update share storedDesignation, so adding a class and changing one store the same
    // form of the number.
    const QString name = storedDesignation();
    return {QStringLiteral("INSERT INTO VOLTAGE (name, description) VALUES ($1, $2)"),
            {name, cleanText(ui->description->toPlainText())}};
}

RefBookStatement CaddClassUVlForm::updateStatement()
{
    const QString name = storedDesignation();
    return {QStringLiteral("UPDATE VOLTAGE SET name=$1, description=$2 WHERE Vlt_id=$3"),
            {name, cleanText(ui->description->toPlainText()), record.vlt_id}};
}

void CaddClassUVlForm::refreshBook()
{
    g_handbookLink->classUVlForm->fillTable();
}

void CaddClassUVlForm::on_pushButton_clicked()
{
    save();
}

void CaddClassUVlForm::on_pushButton_2_clicked()
{
    cancel();
}
