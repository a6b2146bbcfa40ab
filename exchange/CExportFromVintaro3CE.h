#pragma once

#include <QWidget>

class CExchangeProgress;
namespace Ui {
class CExportFromVintaro3CE;
}

// The window "Экспорт БД MS SQL CE из ПК Винтаро 3": copies the twelve tables
// of the previous version's single-file database into an exchange file. On
// this system the file is read through an ODBC driver for single-file
// databases (a copy of the database in SQLite form); a SQL Server Compact
// file itself cannot be opened here, and the window says so. The export shows
// its progress; closing the window meanwhile asks, and a stopped export keeps
// the old file.
class CExportFromVintaro3CE : public QWidget
{
    Q_OBJECT
public:
    explicit CExportFromVintaro3CE(QWidget *parent = nullptr);
    ~CExportFromVintaro3CE() override;

    void exportToXml();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_openFile_clicked();
    void on_closeButton_clicked();
    void on_exportButton_clicked();

private:
    QString m_path;
    Ui::CExportFromVintaro3CE *ui;
    CExchangeProgress *m_progress;
};
