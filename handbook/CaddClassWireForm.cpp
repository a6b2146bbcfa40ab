/*
 * Edits a wire class in table classwires, which holds only a name. Editing rereads the stored name
 * by record.id. Inserting leaves the key to the database through DEFAULT. refreshBook refills the
 * wire-class list window.
 */
#include "handbook/CaddClassWireForm.h"
#include "ui_CaddClassWireForm.h"

#include "data/CDbConnection.h"
#include "handbook/CclassWireForm.h"
#include "handbook/HandbookLink.h"

CaddClassWireForm::CaddClassWireForm(QWidget *parent)
    : CRefBookEditBase(parent)
    , ui(new Ui::CaddClassWireForm)
{
    ui->setupUi(this);
    RefBookEditSetup setup;
    setup.addTitle = QStringLiteral("Добавить новый класс провода");
    setup.editTitle = QStringLiteral("Изменить выбранный класс провода");
    setup.names = {ui->name};
    bind(setup);
}

CaddClassWireForm::~CaddClassWireForm()
{
    delete ui;
}

void CaddClassWireForm::showForAdd()
{
    ui->name->clear();
}

void CaddClassWireForm::showForEdit()
{
    PGresult *result = nullptr;
    // The name is filled only on a positive result; otherwise the field keeps its earlier text.
    if (g_dbConnection.execQueryParams(QStringLiteral("SELECT name FROM classwires WHERE id=$1"), {record.id},
                                       result)
        > 0)
        ui->name->setText(cellText(result, 0, 0));
    g_dbConnection.clearResult(result);
}

RefBookStatement CaddClassWireForm::insertStatement()
{
    return {QStringLiteral("INSERT INTO classwires (id,name) VALUES (DEFAULT,$1);"), {ui->name->text()}};
}

RefBookStatement CaddClassWireForm::updateStatement()
{
    // PostgreSQL folds unquoted identifiers to lower case, so Name and name refer to the same
    // column.
    return {QStringLiteral("UPDATE classwires SET Name=$1 WHERE id=$2"), {ui->name->text(), record.id}};
}

void CaddClassWireForm::refreshBook()
{
    g_handbookLink->classWireForm->fillTable();
}

void CaddClassWireForm::on_pushButton_clicked()
{
    save();
}

void CaddClassWireForm::on_pushButton_2_clicked()
{
    cancel();
}
