/*
 * Lists users from the configuration cache and handles adding, editing and deleting them. Each
 * show reloads the cache, and table row n is cache entry n, with hidden column 0 keeping the user
 * Id. Adding and editing share one edit dialog. It is given its mode, and for editing a copy of
 * the user, before it is shown, and it calls fillTable back after a save. Deletion runs here and
 * reloads the table itself.
 */
#include "app/CAdministrationUsers.h"
#include "ui_CAdministrationUsers.h"

#include "app/CAdministrationUsersEdit.h"
#include "app/MainWindow.h"
#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CDbReadCheck.h"
#include "data/CLogger.h"
#include "data/DeletedRecordMessage.h"

#include <QMessageBox>

CAdministrationUsers::CAdministrationUsers(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CAdministrationUsers)
{
    ui->setupUi(this);
    logger = new CLogger(QStringLiteral("Vintaro.AdministrationUsers"));
    editForm = new CAdministrationUsersEdit(this);
    ui->tableWidget1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Column 0 holds the Id that delete reads, so it stays in the table though hidden.
    ui->tableWidget1->hideColumn(0);
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
}

CAdministrationUsers::~CAdministrationUsers()
{
    delete logger;
    delete ui;
}

void CAdministrationUsers::showEvent(QShowEvent *event)
{
    fillTable();
    QWidget::showEvent(event);
}

void CAdministrationUsers::fillTable()
{
    CConfiguration *config = g_mainWindow->config;
    CDbReadCheck check;
    config->loadUsers();
    // Edit and delete stay disabled until a cell is clicked, since the reload drops the selection.
    ui->editButton->setEnabled(false);
    ui->deleteButton->setEnabled(false);
    QTableWidget *table = ui->tableWidget1;
    table->clearContents();
    table->setRowCount(config->users.size());
    table->horizontalHeader()->setVisible(true);
    for (int row = 0; row < config->users.size(); ++row) {
        const UserRec &user = config->users[row];
        const QStringList cells = {QString::number(user.Id), user.Position, user.LastName,
                                   user.FirstName,           user.UserName, user.roleName};
        for (int column = 0; column < cells.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    check.report(this);
}

void CAdministrationUsers::on_tableWidget1_cellClicked(int, int)
{
    ui->editButton->setEnabled(true);
    ui->deleteButton->setEnabled(true);
}

void CAdministrationUsers::on_addButton_clicked()
{
    editForm->mode = QStringLiteral("add");
    editForm->show();
}

void CAdministrationUsers::on_editButton_clicked()
{
    selectedRow = ui->tableWidget1->currentRow();
    const QList<UserRec> &users = g_mainWindow->config->users;
    if (selectedRow < 0 || selectedRow >= users.size())
        return;
    // The row index picks from the cache because fillTable filled the table in cache order. The
    // dialog receives a copy of the record.
    editForm->user = users[selectedRow];
    editForm->mode = QStringLiteral("edit");
    editForm->show();
}

void CAdministrationUsers::on_deleteButton_clicked()
{
    selectedRow = ui->tableWidget1->currentRow();
    if (selectedRow < 0)
        return;
    const QString id = ui->tableWidget1->item(selectedRow, 0)->text();
    // Id 1 is the main administrator and is never deleted. The edit dialog likewise refuses to
    // take its administration right away.
    if (id == QLatin1String("1")) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Невозможно удалить основного администратора"), QMessageBox::Ok);
        return;
    }
    if (QMessageBox::question(this, QStringLiteral("Вопрос"), QStringLiteral("Удалить запись?"),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QString error;
    int deleted = 0;
    const int status = g_dbConnection.execCommandParams(QStringLiteral("DELETE FROM Users WHERE Id=$1"),
                                                        {id.toInt()}, error, &deleted);
    // The table is reloaded before any message, so it shows the stored state whatever the outcome.
    // A success status with no row deleted means the user was already gone.
    fillTable();
    if (status != PGRES_COMMAND_OK || deleted == 0) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              status == PGRES_COMMAND_OK ? deletedRecordMessage() : error, QMessageBox::Ok);
        return;
    }
    if (g_mainWindow->config->logEnabled)
        logger->info(QStringLiteral("Удаление записи с id:") + id);
}

void CAdministrationUsers::on_closeButton_clicked()
{
    hide();
}
