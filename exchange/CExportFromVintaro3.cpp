/*
 * Runs the window that copies the older version's database over ODBC. The constructor fills the
 * server, database, port and login fields from the CONNECT group of settings_v3.ini, writing the
 * defaults into a file that has no host, or uses the built-in defaults when the file cannot be
 * used. exportToXml opens a V3Source with connectionString, saves the settings only after the open
 * succeeds, and gives exportV3File a reader that runs SELECT * on each table, with the progress
 * panel. exportToSqlScript builds its own trusted connection and writes CREATE and INSERT lines
 * through writeExportFile. The list widget collects status lines: row 0 for the opening, then one
 * row per table.
 */
#include "exchange/CExportFromVintaro3.h"
#include "ui_CExportFromVintaro3.h"

#include "data/RegularFile.h"
#include "data/VintaroSettings.h"
#include "exchange/CExchangeProgress.h"
#include "exchange/ExportFileWrite.h"
#include "exchange/V3ExportFile.h"
#include "exchange/V3Script.h"
#include "exchange/V3Source.h"

#include <QCloseEvent>
#include <QDir>
#include <QSettings>
#include <QTextStream>

namespace {

const QString kOpening = QStringLiteral("Открытие базы данных...");

QString settingsPath()
{
    // The path is resolved against the current directory on every call, so it follows any change
    // of the working directory.
    return QDir::current().absoluteFilePath(QStringLiteral("settings_v3.ini"));
}

// QSettings would wait on a pipe put under the name and write over a device:
// the settings are kept only in a regular file, or a new one.
bool settingsFileUsable()
{
    // findWriteTarget fills target and reason, but only its true or false result is used here.
    WriteTarget target;
    QString reason;
    return findWriteTarget(settingsPath(), target, reason);
}

// The values of the group CONNECT a new settings file starts with.
const QList<QPair<QString, QString>> &defaultConnection()
{
    // The list is built once, on the first call, and shared by the constructor's two loops.
    static const QList<QPair<QString, QString>> values{{QStringLiteral("host"), QStringLiteral("(localdb)\\MSSQLLocalDB")},
                                                       {QStringLiteral("dbName"), QStringLiteral("Vintaro")},
                                                       {QStringLiteral("Port"), QStringLiteral("5432")},
                                                       {QStringLiteral("loginText"), QStringLiteral("postgres")}};
    return values;
}

QString driverName(const QString &key, const QString &fallback)
{
    // A driver name set under the given key replaces the fallback; an empty or absent value keeps
    // the fallback.
    const QString name = VintaroSettings::value(key);
    return name.isEmpty() ? fallback : name;
}

} // namespace

CExportFromVintaro3::CExportFromVintaro3(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CExportFromVintaro3)
{
    ui->setupUi(this);
    m_progress = new CExchangeProgress(this, QStringLiteral("Прервать экспорт? Файл не будет записан."));
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);

    QHash<QString, QString> connection;
    // The fields start from the defaults, so they still have values when the settings file cannot
    // be used.
    for (const auto &value : defaultConnection())
        connection.insert(value.first, value.second);
    if (settingsFileUsable()) {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        // A name typed into the file in Russian is UTF-8, not Latin-1.
        settings.setIniCodec("UTF-8");
        settings.beginGroup(QStringLiteral("CONNECT"));
        // A group without host is treated as new, and all four defaults are written. If host is
        // present, a key missing from the file reads as an empty string in the loop below and
        // replaces its default.
        if (!settings.contains(QStringLiteral("host"))) {
            for (const auto &value : defaultConnection())
                settings.setValue(value.first, value.second);
            settings.sync();
        }
        for (auto value = connection.begin(); value != connection.end(); ++value)
            value.value() = settings.value(value.key()).toString();
    }
    ui->serverNameText->setText(connection.value(QStringLiteral("host")));
    ui->databaseNameText->setText(connection.value(QStringLiteral("dbName")));
    ui->PortText->setText(connection.value(QStringLiteral("Port")));
    ui->loginText->setText(connection.value(QStringLiteral("loginText")));
    // Login and password start disabled and are enabled only when the check box changes to
    // unchecked.
    ui->loginText->setEnabled(false);
    ui->passwordText->setEnabled(false);
}

CExportFromVintaro3::~CExportFromVintaro3()
{
    delete ui;
}

void CExportFromVintaro3::on_checkBox_stateChanged(int state)
{
    // Unchecked means a login and a password go into the connection string; checked means a
    // trusted connection, as connectionString shows.
    ui->loginText->setEnabled(state == Qt::Unchecked);
    ui->passwordText->setEnabled(state == Qt::Unchecked);
}

void CExportFromVintaro3::on_pushButton_clicked()
{
    exportToXml();
}

void CExportFromVintaro3::closeEvent(QCloseEvent *event)
{
    if (!m_progress->mayClose()) {
        event->ignore();
        return;
    }
    // The status list is cleared only when the close is allowed, so a window that stays open keeps
    // its lines.
    ui->listWidget->clear();
    event->accept();
}

void CExportFromVintaro3::on_CloseButton_clicked()
{
    if (m_progress->mayClose())
        hide();
}

QString CExportFromVintaro3::connectionString() const
{
    // Each typed value goes through V3Source's ODBC quoting before it is placed in the string; the
    // port field plays no part in it.
    QString connection = QStringLiteral("DRIVER=%1;SERVER=%2;DATABASE=%3;")
                             .arg(V3Source::odbcBraced(driverName(QStringLiteral("V3/sqlServerDriver"),
                                                                  QStringLiteral("ODBC Driver 17 for SQL Server"))),
                                  V3Source::odbcValue(ui->serverNameText->text()),
                                  V3Source::odbcValue(ui->databaseNameText->text()));
    if (ui->checkBox->isChecked())
        return connection + QStringLiteral("Trusted_Connection=Yes;");
    return connection
        + QStringLiteral("UID=%1;PWD=%2;").arg(V3Source::odbcValue(ui->loginText->text()),
                                               V3Source::odbcValue(ui->passwordText->text()));
}

void CExportFromVintaro3::exportToXml()
{
    // The opening line is item 0, and it is rewritten below with the result.
    ui->listWidget->clear();
    ui->listWidget->addItem(kOpening);
    V3Source source;
    if (!source.open(connectionString())) {
        // The driver's error text is appended directly after the label and the error word.
        ui->listWidget->item(0)->setText(kOpening + QStringLiteral("Ошибка:") + source.errorText());
        return;
    }
    ui->listWidget->item(0)->setText(kOpening + QStringLiteral("OK"));
    // Settings are saved only after the database opened, so values that failed to connect are not
    // remembered.
    saveSettings();
    // The reader captures source by reference, and exportV3File calls it once per table.
    // groupBox_2 and the export button are disabled for the run.
    exportV3File(this, ui->listWidget, [&](V3Exchange::Table table, const V3RowHandler &handle) {
        return source.readRows(QStringLiteral("SELECT * FROM ") + V3Exchange::table(table).sourceTable, handle);
    }, m_progress, {ui->groupBox_2, ui->pushButton});
}

void CExportFromVintaro3::saveSettings()
{
    // When the file cannot be used, nothing is saved and nothing is shown.
    if (!settingsFileUsable())
        return;
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    settings.beginGroup(QStringLiteral("CONNECT"));
    settings.setValue(QStringLiteral("host"), ui->serverNameText->text());
    settings.setValue(QStringLiteral("dbName"), ui->databaseNameText->text());
    settings.setValue(QStringLiteral("Port"), ui->PortText->text());
    settings.setValue(QStringLiteral("loginText"), ui->loginText->text());
    // Only the password key is removed; the four other keys are overwritten.
    settings.remove(QStringLiteral("passwordText"));
    settings.endGroup();
    settings.sync();
}

void CExportFromVintaro3::exportToSqlScript()
{
    ui->listWidget->clear();
    const QString connection =
        QStringLiteral("DRIVER=%1;SERVER=%2;DATABASE=%3;Trusted_Connection=Yes;")
            .arg(V3Source::odbcBraced(driverName(QStringLiteral("V3/scriptDriver"),
                                                 QStringLiteral("SQL Server Native Client 11.0"))),
                 V3Source::odbcValue(ui->serverNameText->text()), V3Source::odbcValue(ui->databaseNameText->text()));
    // On the list cleared above, insertItem at 0 puts the opening line at row 0.
    ui->listWidget->insertItem(0, kOpening);
    V3Source source;
    if (!source.open(connection)) {
        ui->listWidget->item(0)->setText(kOpening + QStringLiteral("Ошибка:") + source.errorText());
        return;
    }
    ui->listWidget->item(0)->setText(kOpening + QStringLiteral("OK"));
    saveSettings();

    const auto write = [&](QIODevice *file, QString *) {
        QTextStream out(file);
        out.setCodec("UTF-8");
        // Tables go in enum order from 0 to TableCount-1, and each takes list row t+1.
        for (int t = 0; t < V3Exchange::TableCount; ++t) {
            const auto table = static_cast<V3Exchange::Table>(t);
            const QString prefix = V3Exchange::savedLinePrefix(table);
            ui->listWidget->insertItem(t + 1, prefix);
            // A table the database lacks leaves no block at all, not even its
            // empty line; the block is therefore written once the query worked.
            QString inserts;
            int count = 0;
            const bool read = source.readRows(
                QStringLiteral("SELECT * FROM ") + V3Exchange::table(table).sourceTable,
                [&](const QVector<QVariant> &values) {
                    inserts += V3Script::insertLine(table, values) + QLatin1Char('\n');
                    ++count;
                });
            // A table's INSERT lines are gathered in memory first, and its block is written only
            // once its query has succeeded.
            if (read) {
                // Every table except BetaTable is preceded by an empty line.
                if (table != V3Exchange::BetaTable)
                    out << '\n';
                out << V3Script::createTableLine(table) << '\n' << inserts;
            } else {
                // A failed read shows 0, even if some rows were handled before the failure.
                count = 0;
            }
            ui->listWidget->item(t + 1)->setText(prefix + QString::number(count));
        }
        out.flush();
        // Success depends only on the stream's status, and the reason is never set; a table that
        // fails to read does not fail the file.
        return out.status() == QTextStream::Ok;
    };
    // This write gets neither the progress panel nor any controls to disable, and the file name
    // comes from V3Script.
    writeExportFile(this, QDir::current().absoluteFilePath(V3Script::fileName()), write);
}
