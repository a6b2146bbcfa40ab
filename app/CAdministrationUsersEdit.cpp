/*
 * Adds a user or edits one in a single dialog, whose behaviour follows mode as set by the user
 * list before show. Each show loads stations and fills the role and network lists from the
 * database. It then either blanks the fields or fills them from the copied user. Saving runs
 * validate and then store, which hashes a new password and runs an INSERT, or an UPDATE keyed by
 * user.Id. Store's three outcomes decide whether the dialog stays open and whether the list is
 * refreshed through m_list.
 */
#include "app/CAdministrationUsersEdit.h"
#include "ui_CAdministrationUsersEdit.h"

#include "app/CAdministrationUsers.h"
#include "app/MainWindow.h"
#include "data/BlankText.h"
#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CDbReadCheck.h"
#include "data/CLogger.h"
#include "data/CurrentUser.h"
#include "data/DeletedRecordMessage.h"
#include "data/PasswordHash.h"

#include <QMessageBox>

CAdministrationUsersEdit::CAdministrationUsersEdit(CAdministrationUsers *parent)
    : QWidget(parent)
    , m_list(parent)
    , ui(new Ui::CAdministrationUsersEdit)
{
    ui->setupUi(this);
    logger = new CLogger(QStringLiteral("Vintaro.AdministrationUsersEdit"));
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
}

CAdministrationUsersEdit::~CAdministrationUsersEdit()
{
    delete logger;
    delete ui;
}

void CAdministrationUsersEdit::showEvent(QShowEvent *event)
{
    CDbReadCheck check;
    g_mainWindow->config->loadStations();
    fillRoles();
    fillNetworks();
    // Half of what could be read would offer a choice that is not there.
    if (check.report(this)) {
        // Empty lists leave both indexes at -1, which validate then refuses with its
        // fill-all-fields message.
        ui->comboBox1->clear();
        ui->comboBox2->clear();
    }
    const QList<QLineEdit *> edits = {ui->textBox1, ui->textBox2, ui->textBox3,
                                      ui->textBox4, ui->textBox5, ui->textBox6};
    if (isAdding()) {
        setWindowTitle(QStringLiteral("Добавить нового пользователя"));
        for (QLineEdit *edit : edits)
            edit->clear();
        // Adding requires a password, so the hint about leaving it empty is dropped.
        ui->textBox3->setPlaceholderText(QString());
        ui->comboBox1->setCurrentIndex(0);
        ui->comboBox2->setCurrentIndex(0);
    } else {
        setWindowTitle(QStringLiteral("Изменить выбранного пользователя"));
        ui->textBox1->setText(user.LastName);
        ui->textBox4->setText(user.FirstName);
        ui->textBox5->setText(user.SecondName);
        ui->textBox6->setText(user.Position);
        ui->textBox2->setText(user.UserName);
        ui->textBox3->clear();
        ui->textBox3->setPlaceholderText(QStringLiteral("не изменяется, если оставить пустым"));
        // A role that is no longer listed falls back to the first one.
        ui->comboBox1->setCurrentIndex(qMax(0, ui->comboBox1->findData(user.UserRole)));
        // fillNetworks has already added the user's network if the list lacked it. So findData
        // finds it, unless the lists were cleared after a failed read.
        ui->comboBox2->setCurrentIndex(ui->comboBox2->findData(user.UserLan));
    }
    QWidget::showEvent(event);
}

void CAdministrationUsersEdit::fillRoles()
{
    ui->comboBox1->clear();
    PGresult *result = nullptr;
    const int rows = g_dbConnection.execQuery(QStringLiteral("SELECT * FROM UsersRole ORDER BY Id"), result);
    for (int row = 0; row < rows; ++row)
        ui->comboBox1->addItem(cellText(result, row, 1), cellText(result, row, 0).toInt());
    if (rows >= 0)
        g_dbConnection.clearResult(result);
}

// "Все" is offered only by an administrator who sees every network; an edited
// user keeps a network that the list would not offer otherwise.
void CAdministrationUsersEdit::fillNetworks()
{
    ui->comboBox2->clear();
    // Only when the current user's station is 0 is the item "Все" with data 0 offered.
    if (g_userStationId == 0)
        ui->comboBox2->addItem(QStringLiteral("Все"), 0);
    for (const StationRec &station : qAsConst(g_mainWindow->config->stations))
        ui->comboBox2->addItem(station.name, station.id);
    // Nothing is added when adding, or when the edited user's network is already in the list.
    if (isAdding() || ui->comboBox2->findData(user.UserLan) >= 0)
        return;
    // Example: an edited user with UserLan 7 missing from the list gets an item named from STATION
    // row 7, or "7" if no row is read. Either way the item's data is 7, so showEvent can select
    // it.
    QString name = user.UserLan == 0 ? QStringLiteral("Все") : QString::number(user.UserLan);
    PGresult *result = nullptr;
    const int rows = g_dbConnection.execQueryParams(QStringLiteral("SELECT name FROM STATION WHERE id = $1"),
                                                    {user.UserLan}, result);
    if (rows > 0)
        name = cellText(result, 0, 0);
    if (rows >= 0)
        g_dbConnection.clearResult(result);
    ui->comboBox2->addItem(name, user.UserLan);
}

void CAdministrationUsersEdit::fail(const QString &text)
{
    QMessageBox::critical(this, QStringLiteral("Ошибка"), text, QMessageBox::Ok);
}

bool CAdministrationUsersEdit::validate()
{
    // The surname, the first name and the login name the user in the list and
    // at the login: blanks name nobody. The patronymic and the position need
    // only some text.
    const QList<QLineEdit *> names = {ui->textBox1, ui->textBox4, ui->textBox2};
    const QList<QLineEdit *> required = {ui->textBox5, ui->textBox6};
    // Both lists need a choice. The password is required only when adding, because on edit an
    // empty one keeps the stored password.
    bool filled = ui->comboBox1->currentIndex() >= 0 && ui->comboBox2->currentIndex() >= 0
                  && (!isAdding() || !ui->textBox3->text().isEmpty());
    for (const QLineEdit *edit : names)
        filled = filled && !isBlankText(edit->text());
    for (const QLineEdit *edit : required)
        filled = filled && !edit->text().isEmpty();
    if (!filled) {
        fail(QStringLiteral("Заполните все поля"));
        return false;
    }
    QString error;
    // On add, 0 is passed as the Id to exclude. On edit, the user's own row is excluded, so
    // keeping one's own login is no conflict.
    if (loginTaken(ui->textBox2->text(), isAdding() ? 0 : user.Id, error)) {
        fail(error);
        return false;
    }
    // Without it nobody could reach the administration any more.
    if (!isAdding() && user.Id == 1 && !roleAdministers(ui->comboBox1->currentData().toInt())) {
        fail(QStringLiteral("Невозможно лишить основного администратора права администрирования"));
        return false;
    }
    return true;
}

bool CAdministrationUsersEdit::roleAdministers(int roleId) const
{
    PGresult *result = nullptr;
    const int rows = g_dbConnection.execQueryParams(QStringLiteral("SELECT IsAdmin FROM UsersRole WHERE Id = $1"),
                                                    {roleId}, result);
    // A missing role or a failed query counts as not administering, so saving user 1 with such a
    // role is refused.
    const bool administers = rows > 0 && cellBool(result, 0, 0) == 1;
    if (rows >= 0)
        g_dbConnection.clearResult(result);
    return administers;
}

// True (with the reason) when another user has the login or the check itself failed.
bool CAdministrationUsersEdit::loginTaken(const QString &login, int exceptId, QString &error) const
{
    PGresult *result = nullptr;
    const int rows = g_dbConnection.execQueryParams(
        QStringLiteral("SELECT Id FROM Users WHERE UserName = $1 AND Id <> $2"), {login, exceptId}, result);
    // A failed query counts as taken, so the save stops and shows the failure.
    if (rows < 0) {
        error = g_dbConnection.lastFailure();
        return true;
    }
    const bool failed = PQresultStatus(result) != PGRES_TUPLES_OK;
    // The message is set in both cases but reaches the caller only when true is returned.
    error = failed ? g_dbConnection.lastFailure()
                   : QStringLiteral("Пользователь с логином \"%1\" уже существует").arg(login);
    g_dbConnection.clearResult(result);
    return failed || rows > 0;
}

CAdministrationUsersEdit::StoreResult CAdministrationUsersEdit::store(QString &error)
{
    const QString password = ui->textBox3->text();
    QString hash;
    // An empty field leaves hash empty. On add, validate has already refused that case. On edit,
    // it becomes a null parameter, which COALESCE turns into the stored password.
    if (!password.isEmpty()) {
        hash = PasswordHash::hash(password);
        if (hash.isEmpty()) {
            error = QStringLiteral("Не удалось зашифровать пароль");
            return Refused;
        }
    }
    // The role Id and the network Id are bound as integers taken from the item data.
    const QVariant role = ui->comboBox1->currentData().toInt();
    const QVariant network = ui->comboBox2->currentData().toInt();
    int status = 0;
    int changed = 0;
    if (isAdding()) {
        status = g_dbConnection.execCommandParams(
            QStringLiteral("INSERT INTO Users (FirstName, LastName, SecondName, Position, UserName, Password, "
                           "UserRole, UserLan) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)"),
            {ui->textBox4->text(), ui->textBox1->text(), ui->textBox5->text(), ui->textBox6->text(),
             ui->textBox2->text(), hash, role, network},
            error, &changed);
    } else {
        // An empty password field keeps the stored password.
        status = g_dbConnection.execCommandParams(
            QStringLiteral("UPDATE Users SET UserName=$1, FirstName=$2, LastName=$3, SecondName=$4, Position=$5, "
                           "Password=COALESCE($6, Password), UserRole=$7, UserLan=$8 WHERE id=$9"),
            {ui->textBox2->text(), ui->textBox4->text(), ui->textBox1->text(), ui->textBox5->text(),
             ui->textBox6->text(), hash.isEmpty() ? QVariant() : QVariant(hash), role, network, user.Id},
            error, &changed);
    }
    // Refused keeps the dialog open with its input.
    if (status != PGRES_COMMAND_OK)
        return Refused;
    // A command that succeeds on no row means, on edit, that the user no longer exists.
    if (changed == 0) {
        error = deletedRecordMessage();
        return Gone;
    }
    return Stored;
}

void CAdministrationUsersEdit::on_pushButton_clicked()
{
    if (!validate())
        return;
    QString error;
    const StoreResult result = store(error);
    // Validation failures have already shown their own message and returned. Here only store's
    // error is shown.
    if (result != Stored) {
        fail(error);
        // A user deleted meanwhile cannot be saved: leave the dialog and show the list as it is now.
        if (result == Gone) {
            hide();
            m_list->fillTable();
        }
        return;
    }
    // The journal entry is written only after a successful store, and only when logging is on.
    if (g_mainWindow->config->logEnabled)
        logger->info(isAdding() ? QStringLiteral("Данные в таблицу пользователя добавлены")
                                : QStringLiteral("Данные в таблице пользователи изменены"));
    hide();
    m_list->fillTable();
}

void CAdministrationUsersEdit::on_pushButton_2_clicked()
{
    hide();
}
