#include "exchange/CExportFromVintaro3CE.h"
#include "ui_CExportFromVintaro3CE.h"

#include "data/FileDialogs.h"
#include "data/RegularFile.h"
#include "exchange/CExchangeProgress.h"
#include "exchange/V3CompactFile.h"
#include "exchange/V3ExportFile.h"

#include <QCloseEvent>
#include <QFile>
#include <QMessageBox>

namespace {

const QString kOpening = QStringLiteral("Открытие базы данных...");
// Where the previous version kept its database files.
const QString kDatabaseFolder = QStringLiteral("c:/ProgramData/ПК Винтаро-ВЛ/database/");

// Reads every row of a table the way the previous version did, field by
// field. A field that cannot be obtained stays empty at its place, so the
// values after it keep their positions.
bool readTable(V3CompactFile &file, const QString &table, const V3RowHandler &handle)
{
    const std::unique_ptr<V3Recordset> rows = file.execute(QStringLiteral("select * from %1").arg(table));
    if (!rows)
        return false;
    QVector<QVariant> values;
    while (!rows->eof()) {
        const int count = rows->fieldCount();
        values.fill(QVariant(), count);
        for (int i = 0; i < count; ++i) {
            QVariant value;
            if (rows->fieldValue(i, &value))
                values[i] = value;
        }
        handle(values);
        rows->moveNext();
    }
    return true;
}

// Whether the file starts as an SQLite database does. A pipe or a device put
// under the name is none.
bool isSQLiteFile(const QString &path)
{
    static const QByteArray kHead("SQLite format 3", 16);
    QFile file;
    FileFailure failure;
    return openRegularFile(path, file, failure) && file.read(kHead.size()) == kHead;
}

} // namespace

CExportFromVintaro3CE::CExportFromVintaro3CE(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CExportFromVintaro3CE)
{
    ui->setupUi(this);
    m_progress = new CExchangeProgress(this, QStringLiteral("Прервать экспорт? Файл не будет записан."));
}

CExportFromVintaro3CE::~CExportFromVintaro3CE()
{
    delete ui;
}

void CExportFromVintaro3CE::closeEvent(QCloseEvent *event)
{
    if (!m_progress->mayClose()) {
        event->ignore();
        return;
    }
    ui->listWidget->clear();
    event->accept();
}

void CExportFromVintaro3CE::on_openFile_clicked()
{
    // A cancelled or failed choice keeps the file chosen before. Off Windows
    // only a SQLite copy of the file opens, so both kinds are offered.
    const QString path = askReadableFileName(
        this, QStringLiteral("Открыть"), kDatabaseFolder,
        QStringLiteral("БД ПК Винтаро 3 (*.sdf *.sqlite *.sqlite3 *.db);;MS SQL Compact (*.sdf);;"
                       "Копия в формате SQLite (*.sqlite *.sqlite3 *.db)"));
    if (path.isEmpty())
        return;
    m_path = path;
    ui->exportButton->setEnabled(true);
    ui->pathBox->setText(path);
}

void CExportFromVintaro3CE::on_closeButton_clicked()
{
    if (!m_progress->mayClose())
        return;
    ui->listWidget->clear();
    hide();
}

void CExportFromVintaro3CE::on_exportButton_clicked()
{
    exportToXml();
}

void CExportFromVintaro3CE::exportToXml()
{
    ui->listWidget->clear();
    ui->listWidget->addItem(kOpening);
    V3CompactFile database;
    QString refusal;
    if (!database.open(m_path, refusal) || !database.execute(QStringLiteral("select * from classwires"))) {
        // A file refused before the driver saw it says why; the driver says nothing more.
        ui->listWidget->item(0)->setText(kOpening + QStringLiteral("Ошибка")
                                         + (refusal.isEmpty() ? QString() : QStringLiteral(": ") + refusal));
        if (refusal.isEmpty() && !isSQLiteFile(m_path))
            QMessageBox::warning(this, QStringLiteral("Ошибка"),
                                 QStringLiteral("Файлы SQL Server Compact (.sdf) открываются только в Windows. "
                                                "Здесь можно открыть копию базы ПК Винтаро 3 в формате SQLite."),
                                 QMessageBox::Ok);
        return;
    }
    ui->listWidget->item(0)->setText(kOpening + QStringLiteral("OK"));
    exportV3File(this, ui->listWidget, [&](V3Exchange::Table table, const V3RowHandler &handle) {
        if (table != V3Exchange::Substation)
            return readTable(database, V3Exchange::table(table).sourceTable, handle);
        // The network of a substation is taken only from a row of exactly three values.
        return readTable(database, V3Exchange::table(table).sourceTable, [&](const QVector<QVariant> &values) {
            QVector<QVariant> row = values;
            if (row.size() != 3) {
                row.resize(qMax(3, row.size()));
                row[2] = QStringLiteral("0");
            }
            handle(row);
        });
    }, m_progress, {ui->pathBox, ui->openFile, ui->exportButton});
}
