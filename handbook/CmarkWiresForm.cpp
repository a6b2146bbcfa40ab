/*
 * Lists the wire brands of table MARKWIRES with name and description. The constructor wraps the
 * brand cache and gives the list base the columns, journal lines for showing, adding, editing and
 * deleting, the edit preparation, the delete statement and a refusal check. It then binds the
 * table and buttons, and the slots only forward to the base.
 */
#include "handbook/CmarkWiresForm.h"
#include "ui_CmarkWiresForm.h"

#include "handbook/CaddMarkWiresForm.h"

CmarkWiresForm::CmarkWiresForm(QWidget *parent)
    : CRefBookListBase(parent)
    , ui(new Ui::CmarkWiresForm)
{
    ui->setupUi(this);
    m_dialog = new CaddMarkWiresForm(this);
    const RefBookCache<MarkWireRec> brands(&CConfiguration::markWires, &CConfiguration::loadMarkWires,
                                           &MarkWireRec::mk_w_id);
    RefBookListSetup setup;
    setup.rows = brands.rows();
    setup.columns = {{QStringLiteral("Марка провода"), brands.text(&MarkWireRec::name)},
                     {QStringLiteral("Описание"), brands.text(&MarkWireRec::description)}};
    setup.journalCategory = QStringLiteral("Vintaro.handbook.markWiresForm");
    // Showing is logged at debug level, while the editing actions are logged as info.
    setup.shown = {JournalLine::Debug, QStringLiteral("Марка провода: Инициализация компонентов")};
    setup.adding = {JournalLine::Info, QStringLiteral("Открыта форма добавления марки провода")};
    setup.editing = {JournalLine::Info, QStringLiteral("Открыта форма изменения марки провода")};
    setup.deleted = {JournalLine::Info, QStringLiteral("Марка провода: Удалена строка с id=")};
    // Closing is given an empty journal line, unlike the other actions.
    setup.closed = {};
    // The cache is captured by value; entry indexes its entries in the order the rows were listed.
    setup.prepareEdit = [this, brands](int entry) { m_dialog->record = brands.entries().at(entry); };
    setup.deleteSql = QStringLiteral("DELETE FROM MARKWIRES WHERE mk_w_id=$1;");
    // Deleting a brand would cascade to the catalogue wire types that segments use.
    setup.deleteRefusal = [](int mk_w_id) {
        // Both the catalogue and the user wire-type tables are checked, and LIMIT 1 over the union
        // stops at the first match.
        return keyIsUsed(QStringLiteral("SELECT 1 FROM TYPEWIRES WHERE mk_w_id=$1 UNION ALL "
                                        "SELECT 1 FROM TYPEWIRES_USER WHERE mk_w_id=$1 LIMIT 1"),
                         mk_w_id)
                   ? QStringLiteral("Невозможно удалить марку провода. С ней связаны типы проводов.\n"
                                    "Удалите все типы проводов данной марки и повторите операцию удаления.")
                   : QString();
    };
    bind(ui->tableWidget, ui->addButton, ui->editButton, ui->deleteButton, m_dialog, setup);
}

CmarkWiresForm::~CmarkWiresForm()
{
    delete ui;
}

void CmarkWiresForm::on_tableWidget_cellClicked(int row, int column)
{
    chooseCell(row, column);
}

void CmarkWiresForm::on_addButton_clicked()
{
    addRecord();
}

void CmarkWiresForm::on_editButton_clicked()
{
    editRecord();
}

void CmarkWiresForm::on_deleteButton_clicked()
{
    deleteChecked();
}

void CmarkWiresForm::on_closeButton_clicked()
{
    closeWindow();
}
