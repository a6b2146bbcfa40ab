/*
 * Lists the wire-resistance coefficients of beta_table in a single value column. The constructor
 * wraps the configuration's coefficient cache, then hands the list base the rows, the column, the
 * edit preparation, the delete statement and the delete refusal. It binds the table and buttons,
 * after which each slot only forwards to the base.
 */
#include "handbook/CbetaForm.h"
#include "ui_CbetaForm.h"

#include "handbook/CaddBetaForm.h"

CbetaForm::CbetaForm(QWidget *parent)
    : CRefBookListBase(parent)
    , ui(new Ui::CbetaForm)
{
    ui->setupUi(this);
    m_dialog = new CaddBetaForm(this);
    const RefBookCache<BetaRec> coefficients(&CConfiguration::betaTable, &CConfiguration::loadBetaTable,
                                             &BetaRec::id);
    RefBookListSetup setup;
    setup.rows = coefficients.rows();
    setup.columns = {{QStringLiteral("Значение"), coefficients.text(&BetaRec::val)}};
    // The cache object is captured by value, so the lambda stays usable after the constructor
    // returns; entry indexes the cache's entries.
    setup.prepareEdit = [this, coefficients](int entry) { m_dialog->record = coefficients.entries().at(entry); };
    setup.deleteSql = QStringLiteral("DELETE FROM beta_table WHERE id=$1;");
    // A wire type keeps the key of its coefficient's row in b.
    setup.deleteRefusal = [](int id) {
        // LIMIT 1 applies to the whole UNION ALL, so the first hit in either wire-type table is
        // enough. A message refuses the delete, and an empty string lets it go ahead.
        return keyIsUsed(QStringLiteral("SELECT 1 FROM TYPEWIRES WHERE b=$1 UNION ALL "
                                        "SELECT 1 FROM TYPEWIRES_USER WHERE b=$1 LIMIT 1"),
                         id)
                   ? QStringLiteral("Невозможно удалить коэффициент. Он используется типами проводов.")
                   : QString();
    };
    bind(ui->tableWidget, ui->addButton, ui->editButton, ui->deleteButton, m_dialog, setup);
}

CbetaForm::~CbetaForm()
{
    delete ui;
}

void CbetaForm::on_tableWidget_cellClicked(int row, int column)
{
    chooseCell(row, column);
}

void CbetaForm::on_addButton_clicked()
{
    addRecord();
}

void CbetaForm::on_editButton_clicked()
{
    editRecord();
}

void CbetaForm::on_deleteButton_clicked()
{
    deleteChecked();
}

void CbetaForm::on_closeButton_clicked()
{
    closeWindow();
}
