/*
 * Edits a temperature coefficient: a value, plus the wire classes it applies to. It is stored in
 * beta_table, with the value as typed and the class keys joined by ";" in the name column.
 * showForAdd and showForEdit both rebuild a check-box table from the configuration's wire classes,
 * with table row i standing for classWires[i]; edit then ticks the keys held in record. The insert
 * and update statements read the ticks back by that same row index. refreshBook refills the
 * coefficient list window.
 */
#include "handbook/CaddBetaForm.h"
#include "ui_CaddBetaForm.h"

#include "data/CConfiguration.h"
#include "data/MainWindowLink.h"
#include "handbook/CbetaForm.h"
#include "handbook/HandbookLink.h"
#include "handbook/RefBookWindow.h"

#include <QHeaderView>
#include <QTableWidget>

CaddBetaForm::CaddBetaForm(QWidget *parent)
    : CRefBookEditBase(parent)
    , ui(new Ui::CaddBetaForm)
{
    ui->setupUi(this);
    setReferenceTableLook(ui->tableWidget); // its header is never shown
    // Column 0 holds only the check boxes, fixed at 50 pixels wide; the class names stretch over
    // the rest of the width.
    ui->tableWidget->setColumnCount(2);
    ui->tableWidget->setHorizontalHeaderLabels({QString(), QStringLiteral("Наименование")});
    QHeaderView *header = ui->tableWidget->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    header->resizeSection(0, 50);
    header->setSectionResizeMode(1, QHeaderView::Stretch);

    RefBookEditSetup setup;
    setup.addTitle = QStringLiteral("Добавить новый коэффициент");
    setup.editTitle = QStringLiteral("Изменить выбранный коэффициент");
    setup.required = {ui->val, ui->tableWidget};
    // Stored as typed, comma and all, but the calculation must read it as a number.
    setup.numbers = {{ui->val, ui->label}};
    bind(setup);
}

CaddBetaForm::~CaddBetaForm()
{
    delete ui;
}

void CaddBetaForm::fillClasses()
{
    CConfiguration *config = g_mainWindowLink->config;
    // The classes are reloaded first, so a class added elsewhere appears here and the row order
    // matches the configuration.
    config->loadClassWires();
    // clearContents deletes the old items, so no tick survives from an earlier opening.
    ui->tableWidget->clearContents();
    ui->tableWidget->setRowCount(config->classWires.size());
    for (int row = 0; row < config->classWires.size(); ++row) {
        auto *check = new QTableWidgetItem;
        check->setCheckState(Qt::Unchecked);
        ui->tableWidget->setItem(row, 0, check);
        ui->tableWidget->setItem(row, 1, new QTableWidgetItem(config->classWires[row].name));
    }
}

void CaddBetaForm::showForAdd()
{
    fillClasses();
    ui->val->clear();
}

void CaddBetaForm::showForEdit()
{
    fillClasses();
    ui->val->setText(record.val);
    const QList<ClassWireRec> &classes = g_mainWindowLink->config->classWires;
    // A listed key that is no number, or the key of a class that is gone, ticks nothing.
    for (const QString &listed : record.name.split(QLatin1Char(';'))) {
        for (int row = 0; row < classes.size(); ++row)
            if (listed.toInt() == classes[row].id)
                ui->tableWidget->item(row, 0)->setCheckState(Qt::Checked);
    }
}

QString CaddBetaForm::tickedClasses() const
{
    const QList<ClassWireRec> &classes = g_mainWindowLink->config->classWires;
    QStringList keys;
    // The loop stops at the shorter of the table and the class list, so neither list is indexed
    // past its end.
    for (int row = 0; row < ui->tableWidget->rowCount() && row < classes.size(); ++row)
        if (ui->tableWidget->item(row, 0)->checkState() == Qt::Checked)
            keys << QString::number(classes[row].id);
    // For example, ticked classes with keys 2 and 5 give "2;5"; with nothing ticked the result is
    // an empty string.
    return keys.join(QLatin1Char(';'));
}

RefBookStatement CaddBetaForm::insertStatement()
{
    return {QStringLiteral("INSERT INTO beta_table (name, val) VALUES ($1, $2)"),
            {tickedClasses(), ui->val->text()}};
}

RefBookStatement CaddBetaForm::updateStatement()
{
    // The key comes from the record set before the form opened, not from any widget.
    return {QStringLiteral("UPDATE beta_table SET name=$1, val=$2 WHERE id=$3"),
            {tickedClasses(), ui->val->text(), record.id}};
}

void CaddBetaForm::refreshBook()
{
    g_handbookLink->betaForm->fillTable();
}

void CaddBetaForm::on_pushButton_clicked()
{
    save();
}

void CaddBetaForm::on_pushButton_2_clicked()
{
    cancel();
}
