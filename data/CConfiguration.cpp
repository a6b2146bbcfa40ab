/*
 * Implements the login window and loads the program settings. It pre-fills the connection and
 * account fields from the settings file, connects to PostgreSQL through g_dbConnection, and finds
 * the typed user in Users. It then copies that user's role rights into the global user variables,
 * reads the CONFIG row and the RANGES table into members, and hands control to the main window
 * through g_mainWindowLink. A successful login runs these steps in a fixed order: connection,
 * user, role, configuration, ranges, main-window setup, then session restore or a new calculation.
 */
#include "data/CConfiguration.h"
#include "ui_CConfiguration.h"

#include "data/CDbConnection.h"
#include "data/CDbReadCheck.h"
#include "data/CLogger.h"
#include "data/FormWindows.h"
#include "data/MainWindowLink.h"
#include "data/PasswordHash.h"
#include "data/VintaroSettings.h"

#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QShortcut>

// Null until the main window registers itself. readConfigRow checks it before writing, but a
// successful login dereferences it unchecked, so it must be set before any login can succeed.
MainWindowLink *g_mainWindowLink = nullptr;

namespace {
QPropertyAnimation *sizeAnimation(QWidget *window, const QSize &from, const QSize &to)
{
    // The window is the animation's parent, so it owns and deletes it. Each run animates the
    // "size" property over 100 ms.
    auto *animation = new QPropertyAnimation(window, "size", window);
    animation->setDuration(100);
    animation->setStartValue(from);
    animation->setEndValue(to);
    return animation;
}

bool cellFlag(const PGresult *result, int row, int column)
{
    // True only when the cell's text equals "1"; any other text reads as false.
    return cellText(result, row, column) == QLatin1String("1");
}

// The connection panel's values where vintaro.ini names none.
DatabaseSettings connectionDefaults()
{
    return {QStringLiteral("localhost"), QStringLiteral("5432"), QStringLiteral("vintaro"), QStringLiteral("postgres"),
            QStringLiteral("482039")};
}
}

CConfiguration::CConfiguration(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CConfiguration)
{
    ui->setupUi(this);
    logger = new CLogger(QStringLiteral("Vintaro.Configuration"));
    // The start sizes are fixed, so each animation begins from that size rather than from the
    // window's current size.
    expandAnimation = sizeAnimation(this, QSize(490, 170), QSize(490, 490));
    collapseAnimation = sizeAnimation(this, QSize(490, 470), QSize(490, 190));

    // The connection fields show the stored settings, with connectionDefaults supplying whatever
    // the file lacks; the account fields show the stored login.
    const DatabaseSettings db = VintaroSettings::database(connectionDefaults());
    ui->serverNameText->setText(db.host);
    ui->databaseNameText->setText(db.dbName);
    ui->PortText->setText(db.port);
    ui->loginText->setText(db.user);
    ui->passwordText->setText(db.password);
    const LoginSettings account = VintaroSettings::login();
    ui->UserLogin->setText(account.user);
    ui->UserPassword->setText(account.password);

    // Enter logs in from any field, as the default button of a dialog would.
    ui->pushButton->setDefault(true);
    for (const int key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, ui->pushButton, &QPushButton::click);

    // The callback captures this. The destructor clears it first, so that a later reconnection
    // never calls into a destroyed window.
    g_dbConnection.reconnected = [this](const QString &cause) {
        if (logEnabled)
            logger->info(QStringLiteral("Соединение с базой данных восстановлено после разрыва: ") + cause);
    };
}

CConfiguration::~CConfiguration()
{
    g_dbConnection.reconnected = nullptr;
    delete logger;
    delete ui;
}

void CConfiguration::login()
{
    // Without a stored login there is nothing to submit, so the user types one into the shown
    // window.
    if (!VintaroSettings::login().present()) {
        show();
        return;
    }
    on_pushButton_clicked();
}

QStringList CConfiguration::connectionFields() const
{
    // The order here (host, database, user, password, port) is the order connectDatabase unpacks
    // by index.
    return {ui->serverNameText->text(), ui->databaseNameText->text(), ui->loginText->text(),
            ui->passwordText->text(), ui->PortText->text()};
}

bool CConfiguration::connectDatabase(QString &error)
{
    const QStringList fields = connectionFields();
    // Corrected connection fields count on the next attempt, even over an open connection.
    if (g_dbConnection.conn && fields != m_connectedWith)
        g_dbConnection.disconnectFromServer();
    // The byte arrays stay alive for the whole connectToServer call, which receives only their
    // constData pointers.
    const QByteArray host = fields[0].toLocal8Bit();
    const QByteArray dbName = fields[1].toLocal8Bit();
    const QByteArray user = fields[2].toLocal8Bit();
    const QByteArray password = fields[3].toLocal8Bit();
    const QByteArray port = fields[4].toLocal8Bit();
    // A nonzero return means failure. Clearing m_connectedWith makes the next attempt's fields
    // differ from it, so any connection still open is dropped before retrying.
    if (g_dbConnection.connectToServer(host.constData(), dbName.constData(), user.constData(),
                                       password.constData(), port.constData(), error)
        != 0) {
        m_connectedWith.clear();
        return false;
    }
    m_connectedWith = fields;
    return true;
}

void CConfiguration::showFailure(const QString &title, const QString &text)
{
    // Shown first, so that the message sits on the window it refers to.
    show();
    QMessageBox::critical(this, title, text, QMessageBox::Ok);
}

bool CConfiguration::findUser(int &roleId, int &stationId)
{
    const QString password = ui->UserPassword->text();
    PGresult *result = nullptr;
    // The name is passed as parameter $1. Rows come in Id order and the loop stops at the first
    // match, so the lowest-Id row with the right password decides the role and network.
    const int rows = g_dbConnection.execQueryParams(
        QStringLiteral("SELECT * FROM Users WHERE UserName = $1 ORDER BY Id"), {ui->UserLogin->text()}, result);
    bool found = false;
    for (int row = 0; row < rows && !found; ++row) {
        // Columns used: 6 is the password, 7 the role, 8 the network and 0 the row Id.
        const QString stored = cellText(result, row, 6);
        const bool hashed = PasswordHash::isHash(stored);
        // Rows from an older database hold the password as plain text: accepted
        // once and replaced by its hash. A row without a password (NULL) matches nothing.
        const bool match = hashed ? PasswordHash::verify(stored, password)
                                  : (!PQgetisnull(result, row, 6) && stored == password);
        if (!match)
            continue;
        roleId = cellInt(result, row, 7);
        stationId = cellInt(result, row, 8);
        if (!hashed)
            upgradeStoredPassword(cellInt(result, row, 0), password);
        found = true;
    }
    // The result is freed on every path, including when no row matched or the query failed.
    g_dbConnection.clearResult(result);
    return found;
}

void CConfiguration::upgradeStoredPassword(int userId, const QString &password)
{
    const QString hashed = PasswordHash::hash(password);
    // An empty hash leaves the plain-text row as it is. A failed UPDATE is ignored too, so the
    // login still succeeds and the upgrade is tried again next time.
    if (hashed.isEmpty())
        return;
    QString ignored;
    g_dbConnection.execCommandParams(QStringLiteral("UPDATE Users SET Password = $1 WHERE Id = $2"),
                                     {hashed, userId}, ignored);
}

bool CConfiguration::loadRole(int roleId)
{
    PGresult *result = nullptr;
    const int rows = g_dbConnection.execQueryParams(QStringLiteral("SELECT * FROM UsersRole WHERE id = $1"),
                                                    {roleId}, result);
    // No role row returns false. The caller uses its CDbReadCheck to tell an absent role from a
    // failed query.
    if (rows < 1) {
        g_dbConnection.clearResult(result);
        return false;
    }
    g_roleName = cellText(result, 0, 1);
    // The eleven rights globals are listed in the order of columns 2 to 12, each receiving
    // cellBool of its column.
    int *const rights[] = {&g_isSysCreate, &g_isSysEdit,  &g_isSysRead,   &g_isSysPrint,
                           &g_isSysDelete, &g_isCalcCreate, &g_isCalcEdit, &g_isCalcRead,
                           &g_isCalcPrint, &g_isCalcDelete, &g_isAdmin};
    int column = 2;
    for (int *right : rights)
        *right = cellBool(result, 0, column++);
    g_dbConnection.clearResult(result);
    return true;
}

void CConfiguration::on_pushButton_clicked()
{
    QString error;
    if (!connectDatabase(error)) {
        showFailure(QStringLiteral("Ошибка"), QStringLiteral("Не удается установить соединение с базой данных: ") + error);
        return;
    }
    int roleId = 0;
    int stationId = 0;
    {
        // A look-up the server could not answer is no wrong password.
        CDbReadCheck check;
        if (!findUser(roleId, stationId)) {
            showFailure(QStringLiteral("Ошибка"),
                        check.failed() ? check.message() : QStringLiteral("Логин/пароль не найдены"));
            return;
        }
        if (!loadRole(roleId)) {
            showFailure(QStringLiteral("Ошибка"),
                        check.failed() ? check.message()
                                       : QStringLiteral("Роль пользователя не найдена. Обратитесь к администратору."));
            return;
        }
    }
    // The session globals are set only once both the user and the role have been found.
    g_userLogin = ui->UserLogin->text();
    g_roleId = roleId;
    g_userStationId = stationId;
    // readConfigRow has already shown its own message; the window comes back so the user can
    // retry.
    if (!readConfigRow()) {
        show();
        return;
    }
    // The ranges are loaded before setupAfterLogin, and the window is hidden before restoring. If
    // the saved session cannot be restored, it is cleared and a fresh calculation starts.
    loadRanges();
    g_mainWindowLink->setupAfterLogin();
    hide();
    if (!g_mainWindowLink->restoreSessionState()) {
        g_mainWindowLink->clearSessionState();
        g_mainWindowLink->newCalculation();
    }
    g_mainWindowLink->loginFinished();
}

void CConfiguration::on_checkBox_stateChanged(int state)
{
    // The caption names what the next click does.
    if (state != 0) {
        ui->checkBox->setText(QStringLiteral("Скрыть дополнительные настройки"));
        expandAnimation->start();
    } else {
        ui->checkBox->setText(QStringLiteral("Показать дополнительные настройки"));
        collapseAnimation->start();
    }
}

void CConfiguration::loadConfig()
{
    // The result is dropped here, since readConfigRow reports failures itself.
    readConfigRow();
}

bool CConfiguration::readConfigRow()
{
    // Connects only when there is no connection yet, using the connection fields as they stand in
    // the window.
    if (!g_dbConnection.conn) {
        QString error;
        if (!connectDatabase(error)) {
            QMessageBox::critical(messageParent(this), QStringLiteral("Ошибка"),
                                  QStringLiteral("Не удается установить соединение с базой данных: ") + error);
            return false;
        }
    }
    PGresult *result = nullptr;
    CDbReadCheck check;
    const int rows = g_dbConnection.execQuery(QStringLiteral("SELECT * FROM CONFIG"), result);
    // Zero rows and a failed query both refuse the start. The server's message is added only when
    // CDbReadCheck saw a failure.
    if (rows < 1) {
        g_dbConnection.clearResult(result);
        QString text = QStringLiteral("Запуск программы невозможен.");
        if (check.failed())
            text += QLatin1Char('\n') + check.message();
        QMessageBox::critical(messageParent(this), QStringLiteral("Ошибка загрузки конфигурации"), text,
                              QMessageBox::Ok);
        return false;
    }
    // The cells are read by position. Columns 9, 11 and 16 to 18 are not read, and the limit,
    // fixed-current and current settings are not set from this row.
    presision = cellDouble(result, 0, 1);
    maxTime = cellDouble(result, 0, 2);
    nominTime = cellDouble(result, 0, 3);
    maxInTime = cellDouble(result, 0, 4);
    maxInRepit = cellDouble(result, 0, 5);
    fullResult = cellFlag(result, 0, 6);
    checkRanges = cellFlag(result, 0, 7);
    backupDB = cellFlag(result, 0, 8);
    // logEnabled is set here, so nothing is journalled until the CONFIG row has been read once.
    logEnabled = cellFlag(result, 0, 10);
    archiveday = cellInt(result, 0, 12);
    openXls = cellFlag(result, 0, 13);
    saveOnExit = cellInt(result, 0, 14);
    createComment = cellFlag(result, 0, 15);
    if (g_mainWindowLink)
        g_mainWindowLink->valueOfDefault = cellFlag(result, 0, 19);
    if (logEnabled)
        logger->info(QStringLiteral("Загрузка конфигурации прошла успешно"));
    g_dbConnection.clearResult(result);
    return true;
}

void CConfiguration::loadRanges()
{
    if (logEnabled)
        logger->info(QStringLiteral("Загрузка диапазонов"));
    // The list is cleared first, so a failed query leaves it empty rather than stale.
    ranges.clear();
    PGresult *result = nullptr;
    const int rows = g_dbConnection.execQuery(QStringLiteral("SELECT * FROM RANGES ORDER BY id ASC"), result);
    for (int row = 0; row < rows; ++row) {
        RangeRec range;
        range.id = cellInt(result, row, 0);
        range.sname = cellText(result, row, 1);
        range.parametr = cellText(result, row, 2);
        range.defaultZnach = cellDouble(result, row, 3);
        range.minZnach = cellDouble(result, row, 4);
        range.maxZnach = cellDouble(result, row, 5);
        ranges.append(range);
    }
    g_dbConnection.clearResult(result);
}

double CConfiguration::rangeValue(const QString &sname, const QString &kind) const
{
    // The first record with a matching sname decides the result. An unknown kind, such as "avg",
    // returns 0 even if a later record has the same sname.
    for (const RangeRec &range : ranges) {
        if (range.sname != sname)
            continue;
        if (kind == QLatin1String("def"))
            return range.defaultZnach;
        if (kind == QLatin1String("min"))
            return range.minZnach;
        if (kind == QLatin1String("max"))
            return range.maxZnach;
        return 0.0;
    }
    return 0.0;
}
