/*
 * The list window of tower types, stored in the opory table. The constructor creates the add and
 * edit dialog, then builds a setup over the cached tower list: a reload that also refreshes the
 * voltage classes, a name column, a voltage class column and nine centred number columns. It adds
 * the journal lines, the copy into the dialog's record before Edit and the delete statement, and
 * hands it all to bind. Each slot only forwards to one base operation.
 */
#include "handbook/CTypeOpory.h"
#include "ui_CTypeOpory.h"

#include "handbook/CAddTypeOpory.h"

namespace {
// The value of the voltage class with this key; empty when no class has it.
QString voltageText(int vlt_id)
{
    // The first class with a matching key gives the text.
    for (const VoltageRec &voltage : qAsConst(g_mainWindowLink->config->voltages))
        if (voltage.vlt_id == vlt_id)
            return generalNumberText(voltage.value);
    return QString();
}
}

CTypeOpory::CTypeOpory(QWidget *parent)
    : CRefBookListBase(parent)
    , ui(new Ui::CTypeOpory)
{
    ui->setupUi(this);
    // The dialog is a child of this window and is handed to bind below.
    m_dialog = new CAddTypeOpory(this);
    // towers is given the configuration's tower list, its loader and the id field; its rows, texts
    // and entries feed the setup below.
    const RefBookCache<OporaRec> towers(&CConfiguration::opory, &CConfiguration::loadOpory, &OporaRec::id);
    RefBookListSetup setup;
    setup.rows = towers.rows();
    // The original reload is copied first, so the wrapping lambda calls it rather than itself.
    const auto reloadTowers = setup.rows.reload;
    // The voltage column reads the classes as they are now.
    setup.rows.reload = [reloadTowers] {
        reloadTowers();
        g_mainWindowLink->config->loadVoltages();
    };
    // Captures towers by reference, so it is used only while the constructor runs. Each column is
    // centred, resizable by the user and starts 130 pixels wide.
    const auto geometry = [&towers](const char *header, double OporaRec::*field) {
        return RefBookColumn{QString::fromUtf8(header), towers.number(field), Qt::AlignCenter,
                             QHeaderView::Interactive, 130};
    };
    // The voltage column captures towers by copy, because it runs on every refill after the
    // constructor has returned. Its final true leaves the cell without an item when no class
    // matches.
    setup.columns = {
        {QStringLiteral("Наименование"), towers.text(&OporaRec::name), Qt::AlignLeft | Qt::AlignVCenter,
         QHeaderView::ResizeToContents},
        {QStringLiteral("Класс\nнапряжения"),
         [towers](int entry) { return voltageText(towers.entries().at(entry).us_id); }, Qt::AlignCenter,
         QHeaderView::Interactive, 130, true},
        geometry("Количество \nтрёхфазных \nцепей", &OporaRec::cep),
        geometry("Расстояние\nмежду \nпроводами \nфаз A и B, м", &OporaRec::ab),
        geometry("Расстояние\nмежду \nпроводами \nфаз B и C, м", &OporaRec::bc),
        geometry("Расстояние\nмежду \nпроводами \nфаз C и A, м", &OporaRec::ca),
        geometry("Расстояние от \nпровода фазы A \nи центра опоры,\nм", &OporaRec::a0),
        geometry("Расстояние от \nпровода фазы B \nи центра опоры,\nм", &OporaRec::b0),
        geometry("Расстояние от \nпровода фазы C \nи центра опоры,\nм", &OporaRec::c0),
        geometry("Расстояние по \nвертикали между \nпроводами фазы \nA и B", &OporaRec::hab),
        geometry("Расстояние по \nвертикали между \nпроводами фазы \nA и C", &OporaRec::hac)};
    setup.checkColumnWidth = 40;
    setup.headerAlignment = Qt::AlignCenter;
    setup.journalCategory = QStringLiteral("Vintaro.handbook.typeOpory");
    setup.shown = {JournalLine::Info, QStringLiteral("Инициализация компонентов")};
    setup.adding = {JournalLine::Info, QStringLiteral("Открытие формы добавления типа опоры")};
    setup.editing = {JournalLine::Info, QStringLiteral("Открытие формы изменения типа опоры")};
    setup.deleted = {JournalLine::Info, QStringLiteral("Тип опоры: Удаление строки с id:")};
    // An empty line replaces the default closing line.
    setup.closed = {};
    setup.prepareEdit = [this, towers](int entry) { m_dialog->record = towers.entries().at(entry); };
    // With no deleteRefusal or mayChange set, every tower type may be edited and deleted.
    setup.deleteSql = QStringLiteral("DELETE FROM opory WHERE id=$1;");
    // bind comes last, once the setup is complete.
    bind(ui->tableWidget, ui->addButton, ui->editButton, ui->deleteButton, m_dialog, setup);
}

CTypeOpory::~CTypeOpory()
{
    delete ui;
}

// A click on column 0 leaves the ticking to the check box, and any other column ticks that row
// alone.
void CTypeOpory::on_tableWidget_cellClicked(int row, int column)
{
    chooseCell(row, column);
}

void CTypeOpory::on_addButton_clicked()
{
    addRecord();
}

void CTypeOpory::on_editButton_clicked()
{
    editRecord();
}

void CTypeOpory::on_deleteButton_clicked()
{
    deleteChecked();
}

void CTypeOpory::on_closeButton_clicked()
{
    closeWindow();
}
