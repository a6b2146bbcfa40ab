/*
 * Drives the window that imports a previous-version exchange file, and holds two helpers used from
 * elsewhere. importXmlFile opens the chosen file and reads it into m_document under a
 * CExchangeProgress run. It passes the rows to importV3File and inserts the outcome lines below
 * the opening line. m_progress is shared with closeEvent and the close button, which ask it
 * whether the window may close while work runs. importSqlScript parses a script whole before it
 * touches the server, then runs it through the separate g_scriptConnection in one transaction.
 * countRows checks table and column names against the catalogue before quoting them into a query.
 */
#include "exchange/CImportFromV3.h"
#include "ui_CImportFromV3.h"

#include "data/CDbConnection.h"
#include "data/FileDialogs.h"
#include "data/RegularFile.h"
#include "exchange/CExchangeProgress.h"
#include "exchange/ExchangeDocument.h"
#include "exchange/ExchangeRows.h"
#include "exchange/ImportOutcomeList.h"
#include "exchange/ImportMessages.h"
#include "exchange/V3Import.h"
#include "exchange/V3Script.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>

// Opened lazily by openScriptDatabase and then kept open, so later script imports reuse it without
// reconnecting.
CDbConnection g_scriptConnection;

namespace {

const QString kOpening = QStringLiteral("Открытие файла экспорта...");
// Used as a bound parameter in the existence check, but spliced unquoted into CREATE DATABASE and
// passed as the database name when connecting.
const QString kScriptDatabase = QStringLiteral("vintaro3");
// The script is read whole and held twice (its bytes, then its text) while
// it is parsed.
const qint64 kLargestScript = 256 * 1024 * 1024;

// An identifier the server will take for exactly this name.
QString quotedIdentifier(const QString &name)
{
    QString quoted = name;
    // Embedded quotes are doubled before wrapping, so ab"c becomes "ab""c" and cannot end the
    // identifier early.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

CImportFromV3::CImportFromV3(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CImportFromV3)
{
    ui->setupUi(this);
    // Parented to the window, so Qt deletes it with the window; the text is the question asked
    // when the user closes during a run.
    m_progress = new CExchangeProgress(
        this, QStringLiteral("Прервать импорт? Всё, что он успел записать, будет отменено, база данных останется прежней."));
    // The added Qt::Window flag makes this parented widget a separate top-level window;
    // application modality blocks the other windows while it is shown.
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
}

CImportFromV3::~CImportFromV3()
{
    delete ui;
}

void CImportFromV3::closeEvent(QCloseEvent *event)
{
    // While a run is active, mayClose decides; a refused close leaves the window and its list as
    // they are.
    if (!m_progress->mayClose()) {
        event->ignore();
        return;
    }
    // Cleared so that reopening the window does not show the previous import's lines.
    ui->listWidget->clear();
    event->accept();
}

void CImportFromV3::on_openFile_clicked()
{
    const QString path = askReadableFileName(this, QStringLiteral("Открыть"), QString(),
                                             QStringLiteral("Файлы БД Винтаро 3 (*.xmlv3)"));
    if (path.isEmpty())
        return;
    // Import stays disabled until a file has been chosen at least once.
    ui->importButton->setEnabled(true);
    ui->pathBox->setText(path);
    // The lines of the file imported before would read as this one's.
    ui->listWidget->clear();
}

void CImportFromV3::on_pathBox_textEdited(const QString &)
{
    // A typed path names another file as well.
    ui->listWidget->clear();
}

void CImportFromV3::on_importButton_clicked()
{
    importXmlFile();
}

void CImportFromV3::on_closeButton_clicked()
{
    if (!m_progress->mayClose())
        return;
    ui->listWidget->clear();
    hide();
}

void CImportFromV3::importXmlFile()
{
    // When the check refuses, nothing is cleared or read.
    if (!mayImportNetworks(this))
        return;
    ui->listWidget->clear();
    // Item 0 is the opening line; its text is completed below, and the outcome lines are inserted
    // from index 1 so they follow it.
    ui->listWidget->addItem(kOpening);
    QFile file;
    FileFailure failure;
    if (!openRegularFile(ui->pathBox->text(), file, failure)) {
        // A path that names no file (moved, mistyped) says only that; what
        // the rule refused says why.
        ui->listWidget->item(0)->setText(kOpening + QStringLiteral("Ошибка")
                                         + (failure.refusedByRule() ? QStringLiteral(": ") + failure.reason : QString()));
        return;
    }
    ui->listWidget->item(0)->setText(kOpening + QStringLiteral("OK"));

    QString error;
    bool read = false;
    NetworkImportOutcome outcome;
    {
        // The run lasts only for this block, so it ends before any message box or result line is
        // shown.
        const CExchangeProgress::Run run(*m_progress, {ui->pathBox, ui->openFile, ui->importButton});
        // The step is sized in bytes of the file, the measure the reader reports its progress
        // against.
        m_progress->startStep(QStringLiteral("Чтение файла"), file.size());
        // The document is kept in a member, so the parsed data lives past this call; the import
        // only runs when reading succeeded.
        read = readExchangeDocument(&file, m_document, error, *m_progress);
        if (read)
            outcome = importV3File(ExchangeRows(m_document), m_progress);
    }
    // Work stopped by closing the window: nothing was written, the window closes.
    if ((!read || outcome.failed) && m_progress->stopAsked()) {
        ui->listWidget->clear();
        hide();
        return;
    }
    if (!read) {
        showUnreadableFile(this, error);
        return;
    }
    if (outcome.failed) {
        showFailedImport(this, outcome.failure);
        return;
    }
    insertOutcomeLines(ui->listWidget, 1, outcome);
    // A dialog is shown only when some items were skipped; otherwise the list lines are the whole
    // report.
    if (!outcome.skipped.isEmpty())
        QMessageBox::information(this, QStringLiteral("Импорт"), outcomeMessage(outcome), QMessageBox::Ok);
}

bool CImportFromV3::openScriptDatabase()
{
    // An already open connection is reused without checking the server again.
    if (g_scriptConnection.isConnected())
        return true;
    // Made on the server of the main connection when it is not there yet.
    PGresult *result = nullptr;
    // The result is the row count, or negative when the query failed; exactly 1 means the database
    // exists.
    const int found = g_dbConnection.execQueryParams(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = $1"),
                                                     {kScriptDatabase}, result);
    // A result exists to clear only when the query ran.
    if (found >= 0)
        g_dbConnection.clearResult(result);
    QString error;
    // Any count other than 1, including a failed check (-1), leads to CREATE DATABASE; the command
    // counts as done only when it returns 1.
    if (found != 1 && g_dbConnection.execCommand(QStringLiteral("CREATE DATABASE ") + kScriptDatabase, error) != 1) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Не удалось создать базу данных"),
                              QMessageBox::Ok);
        return false;
    }
    // Host, user, password and port come from the main libpq connection, so the script database
    // lives on the same server with the same login; a null main connection is reported like a
    // failed connect.
    PGconn *main = g_dbConnection.conn;
    if (!main
        || g_scriptConnection.connectToServer(PQhost(main), kScriptDatabase.toUtf8().constData(), PQuser(main),
                                              PQpass(main), PQport(main), error) != 0) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Не удается установить соединение с базой данных Vintaro3"),
                              QMessageBox::Ok);
        return false;
    }
    return true;
}

void CImportFromV3::importSqlScript()
{
    const QString path = ui->pathBox->text();
    if (path.isEmpty())
        return;
    QByteArray script;
    FileFailure failure;
    // The read is capped at kLargestScript; a refused or unreadable file is reported and nothing
    // else happens.
    if (!readRegularFile(path, kLargestScript, script, failure)) {
        showFileNotOpened(this, failure);
        return;
    }
    QVector<V3Script::Statement> statements;
    int line = 0;
    QString reason;
    // Parsing comes before any server work, so a bad script neither creates the database nor
    // connects.
    if (!V3Script::parse(QString::fromUtf8(script), &statements, &line, &reason)) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Сценарий не выполнен, строка %1: %2").arg(line).arg(reason),
                              QMessageBox::Ok);
        return;
    }
    if (!openScriptDatabase())
        return;

    // The wait cursor covers only the server work and is restored before any message box.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    int failedLine = 0;
    // The statements run only when BEGIN succeeded; the loop breaks at the first failure.
    bool done = g_scriptConnection.execCommand(QStringLiteral("BEGIN"), error) == 1;
    for (const V3Script::Statement &statement : qAsConst(statements)) {
        if (!done)
            break;
        // Statements carrying parameters go through the parameterized call; others are sent as
        // plain commands.
        done = statement.params.isEmpty()
            ? g_scriptConnection.execCommand(statement.sql, error) == 1
            : g_scriptConnection.execCommandParams(statement.sql, statement.params, error) == 1;
        // failedLine stays 0 when BEGIN or COMMIT is what failed.
        if (!done)
            failedLine = statement.line;
    }
    if (done)
        done = g_scriptConnection.execCommand(QStringLiteral("COMMIT"), error) == 1;
    if (!done) {
        // The ROLLBACK message goes to a separate string, so error keeps the text of the first
        // failure for the dialog.
        QString ignored;
        g_scriptConnection.execCommand(QStringLiteral("ROLLBACK"), ignored);
    }
    QGuiApplication::restoreOverrideCursor();

    if (!done) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Сценарий не выполнен, база данных %1 не изменена.\nСтрока %2: %3")
                                  .arg(kScriptDatabase)
                                  .arg(failedLine)
                                  .arg(error),
                              QMessageBox::Ok);
        return;
    }
    QMessageBox::information(this, QStringLiteral("Импорт"), QStringLiteral("Импорт успешно завершен"),
                             QMessageBox::Ok);
}

int CImportFromV3::countRows(const QString &table, const QString &column, const QString &value)
{
    // Table and column must name a column of the database's own tables; they
    // are taken as the server folds unquoted names, and then quoted as found.
    PGresult *result = nullptr;
    // Both names are lowered as unquoted names are folded, so "Line" and "L_ID" match the columns
    // line and l_id of the current schema.
    const int found = g_dbConnection.execQueryParams(
        QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                       "WHERE table_schema = current_schema() AND table_name = lower($1) "
                       "AND column_name = lower($2)"),
        {table, column}, result);
    // -1 means the catalogue lookup itself failed.
    if (found < 0)
        return -1;
    const QString tableName = found > 0 ? cellText(result, 0, 0) : QString();
    const QString columnName = found > 0 ? cellText(result, 0, 1) : QString();
    g_dbConnection.clearResult(result);
    // An unknown table or column gives 0 without a second query.
    if (found == 0)
        return 0;

    // Compared as text, so no value can make the statement fail (an import
    // asks inside its transaction, which a failed statement would spoil).
    const int rows = g_dbConnection.execQueryParams(QStringLiteral("SELECT 1 FROM %1 WHERE %2::text = $1")
                                                        .arg(quotedIdentifier(tableName), quotedIdentifier(columnName)),
                                                    {value.isNull() ? QStringLiteral("") : value}, result);
    if (rows >= 0)
        g_dbConnection.clearResult(result);
    // The row count, or -1 when the query failed.
    return rows;
}
