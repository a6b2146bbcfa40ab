/*
 * Lists the wire classes of table classwires. The constructor wraps the class cache and gives the
 * list base one name column, the edit preparation, the delete statement and a two-step refusal. It
 * then binds the table and buttons, and the slots forward to the base.
 */
#include "handbook/CclassWireForm.h"
#include "ui_CclassWireForm.h"

#include "handbook/CaddClassWireForm.h"

namespace {
// Classes 1 to 5 come with the database; the protection-wire books rely on class 4.
bool isBuiltInClass(int id)
{
    // The range is inclusive: ids 1 to 5 are kept, while 0 or 6 can be deleted.
    return id >= 1 && id <= 5;
}
}

CclassWireForm::CclassWireForm(QWidget *parent)
    : CRefBookListBase(parent)
    , ui(new Ui::CclassWireForm)
{
    ui->setupUi(this);
    m_dialog = new CaddClassWireForm(this);
    const RefBookCache<ClassWireRec> classes(&CConfiguration::classWires, &CConfiguration::loadClassWires,
                                             &ClassWireRec::id);
    RefBookListSetup setup;
    setup.rows = classes.rows();
    setup.columns = {{QStringLiteral("Наименование"), classes.text(&ClassWireRec::name)}};
    setup.prepareEdit = [this, classes](int entry) { m_dialog->record = classes.entries().at(entry); };
    setup.deleteSql = QStringLiteral("DELETE FROM classwires WHERE id=$1;");
    setup.deleteRefusal = [](int id) {
        // The brand check runs first, so a built-in class that still has brands gets the brands
        // message, not the built-in one.
        if (keyIsUsed(QStringLiteral("SELECT * FROM MARKWIRES WHERE c_w_id=$1"), id))
            return QStringLiteral("Невозможно удалить класс. С ним связаны марки проводов.\n"
                                  "Удалите все марки провод принадлежащие данному классу и повторите "
                                  "операцию удаления.");
        // A class with no brands is still refused here when its id is 1 to 5.
        if (isBuiltInClass(id))
            return QStringLiteral("Невозможно удалить класс. Он используется в программе.");
        return QString();
    };
    bind(ui->tableWidget, ui->addButton, ui->editButton, ui->deleteButton, m_dialog, setup);
}

CclassWireForm::~CclassWireForm()
{
    delete ui;
}

void CclassWireForm::on_tableWidget_cellClicked(int row, int column)
{
    chooseCell(row, column);
}

void CclassWireForm::on_addButton_clicked()
{
    addRecord();
}

void CclassWireForm::on_editButton_clicked()
{
    editRecord();
}

void CclassWireForm::on_deleteButton_clicked()
{
    deleteChecked();
}

void CclassWireForm::on_closeButton_clicked()
{
    closeWindow();
}
