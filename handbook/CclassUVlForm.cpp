/*
 * Lists the overhead-line voltage classes of table VOLTAGE, showing the value as a number and the
 * description as text. The constructor wraps the voltage cache and gives the list base the
 * columns, the journal lines for adding, editing and deleting, the edit preparation, the delete
 * statement and a refusal check. It then binds the table and buttons, and the slots only forward
 * to the base.
 */
#include "handbook/CclassUVlForm.h"
#include "ui_CclassUVlForm.h"

#include "handbook/CaddClassUVlForm.h"

CclassUVlForm::CclassUVlForm(QWidget *parent)
    : CRefBookListBase(parent)
    , ui(new Ui::CclassUVlForm)
{
    ui->setupUi(this);
    m_dialog = new CaddClassUVlForm(this);
    const RefBookCache<VoltageRec> voltages(&CConfiguration::voltages, &CConfiguration::loadVoltages,
                                            &VoltageRec::vlt_id);
    RefBookListSetup setup;
    setup.rows = voltages.rows();
    // The value column is filled through number() and the description through text(), so the
    // voltage is not shown as raw text.
    setup.columns = {{QStringLiteral("Обозначение"), voltages.number(&VoltageRec::value)},
                     {QStringLiteral("Описание"), voltages.text(&VoltageRec::description)}};
    setup.journalCategory = QStringLiteral("Vintaro.handbook.classUVlForm");
    setup.adding = {JournalLine::Info, QStringLiteral("Открытие окна добавления класса напряжения ВЛ")};
    setup.editing = {JournalLine::Info, QStringLiteral("Открытие окна изменения класса напряжения ВЛ")};
    setup.deleted = {JournalLine::Info, QStringLiteral("Удаление записи с id:")};
    // Copies the chosen cache entry into the dialog before it opens; voltages is captured by
    // value, so the copy outlives the constructor.
    setup.prepareEdit = [this, voltages](int entry) { m_dialog->record = voltages.entries().at(entry); };
    setup.deleteSql = QStringLiteral("DELETE FROM VOLTAGE WHERE Vlt_id=$1;");
    // Deleting a class would cascade to the archived tasks, and lines of a
    // missing class drop out of every list.
    setup.deleteRefusal = [](int vlt_id) {
        // Three tables are checked, and in opory the class key sits in us_id. LIMIT 1 covers the
        // whole union, so the first match anywhere refuses the delete; otherwise the empty string
        // allows it.
        return keyIsUsed(QStringLiteral("SELECT 1 FROM LINE WHERE vlt_id=$1 UNION ALL "
                                        "SELECT 1 FROM opory WHERE us_id=$1 UNION ALL "
                                        "SELECT 1 FROM TASK WHERE vlt_id=$1 LIMIT 1"),
                         vlt_id)
                   ? QStringLiteral("Невозможно удалить класс напряжения. Он используется линиями, "
                                    "типами опор или задачами архива.")
                   : QString();
    };
    bind(ui->tableWidget, ui->addButton, ui->editButton, ui->deleteButton, m_dialog, setup);
}

CclassUVlForm::~CclassUVlForm()
{
    delete ui;
}

void CclassUVlForm::on_tableWidget_cellClicked(int row, int column)
{
    chooseCell(row, column);
}

void CclassUVlForm::on_addButton_clicked()
{
    addRecord();
}

void CclassUVlForm::on_editButton_clicked()
{
    editRecord();
}

void CclassUVlForm::on_deleteButton_clicked()
{
    deleteChecked();
}

void CclassUVlForm::on_closeButton_clicked()
{
    closeWindow();
}
