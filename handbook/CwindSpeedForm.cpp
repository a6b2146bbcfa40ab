/*
 * Sets up the wind-speed list. A cache of WindSpeedRec entries, five centred columns, the journal
 * messages and the delete statement are gathered into a RefBookListSetup. bind() then attaches
 * that setup, together with the table, the buttons and the edit dialog, to the base class, and the
 * slots forward clicks to it.
 */
#include "handbook/CwindSpeedForm.h"
#include "ui_CwindSpeedForm.h"

#include "handbook/CaddWindSpeedForm.h"

CwindSpeedForm::CwindSpeedForm(QWidget *parent)
    : CRefBookListBase(parent)
    , ui(new Ui::CwindSpeedForm)
{
    ui->setupUi(this);
    m_dialog = new CaddWindSpeedForm(this);
    // The cache reads and reloads the configuration's wind-speed list and keys entries by w_s_id.
    const RefBookCache<WindSpeedRec> grades(&CConfiguration::windSpeeds, &CConfiguration::loadWindSpeeds,
                                            &WindSpeedRec::w_s_id);
    RefBookListSetup setup;
    setup.rows = grades.rows();
    setup.columns = {{QStringLiteral("Балл"), grades.integer(&WindSpeedRec::ball), Qt::AlignCenter},
                     {QStringLiteral("Наименование"), grades.text(&WindSpeedRec::name), Qt::AlignCenter},
                     {QStringLiteral("Скорость от, м/с"), grades.number(&WindSpeedRec::min), Qt::AlignCenter},
                     {QStringLiteral("Скорость до, м/с"), grades.number(&WindSpeedRec::max), Qt::AlignCenter},
                     {QStringLiteral("Средняя скорость, м/с"), grades.number(&WindSpeedRec::avg), Qt::AlignCenter}};
    setup.checkColumnWidth = 40;
    setup.headerAlignment = Qt::AlignCenter;
    setup.journalCategory = QStringLiteral("Vintaro.handbook.CwindSpeedForm");
    setup.shown = {JournalLine::Debug, QStringLiteral("Скорость ветра: Инициализация компонентов")};
    setup.adding = {JournalLine::Info, QStringLiteral("Открыта форма добавления новой скорости ветра")};
    setup.editing = {JournalLine::Info, QStringLiteral("Открыта форма изменить скорость ветра")};
    setup.deleted = {JournalLine::Info, QStringLiteral("Удаление строки скорости ветра id:")};
    setup.closed = {JournalLine::Info, QStringLiteral("Закрыта форма скорость ветра")};
    // Gives the dialog a copy of the chosen row's record, so it edits that row.
    setup.prepareEdit = [this, grades](int entry) { m_dialog->record = grades.entries().at(entry); };
    // The chosen row's w_s_id is bound as the first parameter.
    setup.deleteSql = QStringLiteral("DELETE FROM WINDSPEED WHERE w_s_id=$1;");
    // bind comes last, once every setup field is filled.
    bind(ui->tableWidget, ui->addButton, ui->editButton, ui->deleteButton, m_dialog, setup);
}

CwindSpeedForm::~CwindSpeedForm()
{
    delete ui;
}

void CwindSpeedForm::on_tableWidget_cellClicked(int row, int column)
{
    // All the slots only forward to base-class actions, which use the setup given to bind.
    chooseCell(row, column);
}

void CwindSpeedForm::on_addButton_clicked()
{
    addRecord();
}

void CwindSpeedForm::on_editButton_clicked()
{
    editRecord();
}

void CwindSpeedForm::on_deleteButton_clicked()
{
    deleteChecked();
}

void CwindSpeedForm::on_closeButton_clicked()
{
    closeWindow();
}
