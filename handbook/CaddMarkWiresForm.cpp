/*
 * Edits a wire brand in table MARKWIRES: its name, its description and its wire class. Both show
 * methods reload the classes into the combo box, with each class key as item data. Editing then
 * rereads the name and description by record.mk_w_id and selects record.c_w_id. The statements
 * store the class key read from the box. savedLine builds the journal text, and refreshBook
 * refills the brand list window.
 */
#include "handbook/CaddMarkWiresForm.h"
#include "ui_CaddMarkWiresForm.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/MainWindowLink.h"
#include "handbook/CmarkWiresForm.h"
#include "handbook/HandbookLink.h"

CaddMarkWiresForm::CaddMarkWiresForm(QWidget *parent)
    : CRefBookEditBase(parent)
    , ui(new Ui::CaddMarkWiresForm)
{
    ui->setupUi(this);
    RefBookEditSetup setup;
    setup.addTitle = QStringLiteral("Добавить новую марку провода");
    setup.editTitle = QStringLiteral("Изменить выбранную марку провода");
    setup.journalCategory = QStringLiteral("Vintaro.handbook.addMarkWiresForm");
    // The description is required here although the column allows none; without
    // a class (none could be loaded) there is nothing to store.
    setup.required = {ui->description, ui->comboBox_classwire};
    setup.names = {ui->name};
    bind(setup);
}

CaddMarkWiresForm::~CaddMarkWiresForm()
{
    delete ui;
}

void CaddMarkWiresForm::fillClasses()
{
    CConfiguration *config = g_mainWindowLink->config;
    // The classes are reloaded at each opening, so a class added in the meantime can be chosen.
    config->loadClassWires();
    ui->comboBox_classwire->clear();
    for (const ClassWireRec &wireClass : qAsConst(config->classWires))
        ui->comboBox_classwire->addItem(wireClass.name, wireClass.id);
}

void CaddMarkWiresForm::showForAdd()
{
    fillClasses();
    ui->name->clear();
    ui->description->clear();
}

void CaddMarkWiresForm::showForEdit()
{
    fillClasses();
    // A brand deleted meanwhile leaves the fields as they were.
    PGresult *result = nullptr;
    if (g_dbConnection.execQueryParams(QStringLiteral("SELECT name, description FROM MARKWIRES WHERE mk_w_id=$1"),
                                       {record.mk_w_id}, result)
        > 0) {
        ui->name->setText(cellText(result, 0, 0));
        ui->description->setPlainText(cellText(result, 0, 1));
        // qMax turns the -1 from a class that is no longer listed into 0, so the first class is
        // selected instead of none.
        ui->comboBox_classwire->setCurrentIndex(qMax(0, ui->comboBox_classwire->findData(record.c_w_id)));
    }
    g_dbConnection.clearResult(result);
}

int CaddMarkWiresForm::chosenClass() const
{
    // This gives 0 when the box is empty, because there is no current item data.
    return ui->comboBox_classwire->currentData().toInt();
}

RefBookStatement CaddMarkWiresForm::insertStatement()
{
    // The description is stored as typed, line breaks included; nothing is cleaned.
    return {QStringLiteral("INSERT INTO MARKWIRES (name,description,c_w_id) VALUES ($1,$2,$3);"),
            {ui->name->text(), ui->description->toPlainText(), chosenClass()}};
}

RefBookStatement CaddMarkWiresForm::updateStatement()
{
    return {QStringLiteral("UPDATE MARKWIRES SET name=$1, description=$2, c_w_id=$3 WHERE mk_w_id=$4"),
            {ui->name->text(), ui->description->toPlainText(), chosenClass(), record.mk_w_id}};
}

QString CaddMarkWiresForm::savedLine(bool added) const
{
    const QString described = ui->name->text() + QStringLiteral(" Описание:") + ui->description->toPlainText();
    // For example, adding name "A" with description "d" gives "Добавление нового провода. Имя:A
    // Описание:d"; a change also appends " id=" and the brand key.
    return added ? QStringLiteral("Добавление нового провода. Имя:") + described
                 : QStringLiteral("Изменен провод на имя:") + described + QStringLiteral(" id=")
                       + QString::number(record.mk_w_id);
}

void CaddMarkWiresForm::refreshBook()
{
    g_handbookLink->markWiresForm->fillTable();
}

void CaddMarkWiresForm::on_pushButton_clicked()
{
    save();
}

void CaddMarkWiresForm::on_pushButton_2_clicked()
{
    cancel();
}
