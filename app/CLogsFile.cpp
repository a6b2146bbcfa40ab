/*
 * Exports one user's journal rows between two dates into a workbook. Each show refills the user
 * list with the distinct non-null names in Log and resets both dates to today. Export checks the
 * choice and the date order, asks for a file name, queries Log over the whole date range, and
 * writes a header row plus one row per record. No file is written when nothing is found.
 */
#include "app/CLogsFile.h"
#include "ui_CLogsFile.h"

#include "data/CDbConnection.h"
#include "data/CDbReadCheck.h"
#include "data/FileDialogs.h"
#include "results/CXlsxWorkbook.h"

#include <QLocale>
#include <QMessageBox>

namespace {

// Formats a date as year-month-day, with the year padded to four digits and month and day to two,
// whatever the locale, for the query's text parameters.
QString sqlDate(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

} // namespace

CLogsFile::CLogsFile(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CLogsFile)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
}

CLogsFile::~CLogsFile()
{
    delete ui;
}

void CLogsFile::showEvent(QShowEvent *event)
{
    ui->comboBox1->clear();
    PGresult *result = nullptr;
    const int rows = g_dbConnection.execQuery(
        QStringLiteral("SELECT Distinct UserName FROM Log Where UserName is not null ORDER BY UserName"), result);
    // Column 0 is the name. A negative count leaves the list empty.
    for (int row = 0; row < rows; ++row)
        ui->comboBox1->addItem(cellText(result, row, 0));
    if (rows >= 0)
        g_dbConnection.clearResult(result);
    ui->dateEdit1->setDate(QDate::currentDate());
    ui->dateEdit2->setDate(QDate::currentDate());
    QWidget::showEvent(event);
}

void CLogsFile::on_pushButton_clicked()
{
    if (ui->comboBox1->currentIndex() < 0) {
        QMessageBox::warning(this, QStringLiteral("Внимание"), QStringLiteral("Выберите пользователя"),
                             QMessageBox::Ok);
        return;
    }
    const QDate from = ui->dateEdit1->date();
    const QDate to = ui->dateEdit2->date();
    // Equal dates are allowed and cover that one day.
    if (from > to) {
        QMessageBox::warning(this, QStringLiteral("Внимание"), QStringLiteral("Дата начала позже даты конца"),
                             QMessageBox::Ok);
        return;
    }
    const QString fileName = askSaveFileName(this, QString(), QString(), QStringLiteral("Excel files (*.xlsx)"),
                                             QStringLiteral("xlsx"));
    // An empty name ends the export without a message.
    if (fileName.isEmpty())
        return;

    // The end date counts whole: rows up to the midnight after it.
    PGresult *result = nullptr;
    CDbReadCheck check;
    // Example: when both dates are the same day, the range runs from that day's midnight up to,
    // but not including, the next midnight. Every entry of that day is therefore included once.
    const int rows = g_dbConnection.execQueryParams(
        QStringLiteral("SELECT * FROM Log WHERE UserName = $1 AND Date >= $2 AND Date < $3 ORDER BY Date, Id"),
        {ui->comboBox1->currentText(), sqlDate(from) + QStringLiteral(" 00:00:00"),
         sqlDate(to.addDays(1)) + QStringLiteral(" 00:00:00")},
        result);
    // Fewer than one row covers both an empty result and a failure. report tells them apart, and
    // the no-records note appears only when it reported nothing.
    if (rows < 1) {
        // A refused query or a connection that cannot be opened again, with the reason.
        if (!check.report(this))
            QMessageBox::information(
                this, QStringLiteral("Экспорт"),
                QStringLiteral("В журнале нет записей пользователя \"%1\" с %2 по %3. Файл не записан.")
                    .arg(ui->comboBox1->currentText(), QLocale().toString(from, QLocale::ShortFormat),
                         QLocale().toString(to, QLocale::ShortFormat)),
                QMessageBox::Ok);
        g_dbConnection.clearResult(result);
        return;
    }

    CXlsxWorkbook book;
    book.addSheet(QStringLiteral("Log"));
    CXlsxFormat header;
    header.setBottomBorderStyle(CXlsxFormat::Border::Medium);
    header.setFontSize(14);
    book.write(1, 1, QStringLiteral("Дата"), header);
    book.write(1, 2, QStringLiteral("Сообщение"), header);
    book.write(1, 3, QStringLiteral("Имя пользователя"), header);
    book.setColumnWidth(1, 25);
    book.setColumnWidth(2, 100);
    book.setColumnWidth(3, 25);
    // Row 1 holds the headers, so record n goes to row n+2. Columns 1, 5 and 7 of the Log row fill
    // the date, message and user-name columns.
    for (int row = 0; row < rows; ++row) {
        book.write(row + 2, 1, cellText(result, row, 1));
        book.write(row + 2, 2, cellText(result, row, 5));
        book.write(row + 2, 3, cellText(result, row, 7));
    }
    g_dbConnection.clearResult(result);

    QString error;
    // A failed save is shown with the workbook's own error text.
    if (!book.saveAs(fileName, error))
        QMessageBox::critical(this, QStringLiteral("Ошибка файла"), error, QMessageBox::Ok);
}

void CLogsFile::on_pushButton_2_clicked()
{
    hide();
}
