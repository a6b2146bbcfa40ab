#pragma once

#include <QWidget>

class CExchangeProgress;
namespace Ui {
class CExportFromVintaro3;
}

// The window "Экспорт БД MS SQL из ПК Винтаро 3": connects to the previous
// version's SQL Server database through ODBC and copies its twelve tables
// into an exchange file. Server, database, port and login are remembered in
// settings_v3.ini; the password never is. The export shows its progress;
// closing the window meanwhile asks, and a stopped export keeps the old file.
class CExportFromVintaro3 : public QWidget
{
    Q_OBJECT
public:
    explicit CExportFromVintaro3(QWidget *parent = nullptr);
    ~CExportFromVintaro3() override;

    void exportToXml();
    // Writes server, database, port and login into settings_v3.ini, and
    // removes a password an older version left there.
    void saveSettings();
    // Copies the same tables as an SQL script (trmp.sqlv3 in the working
    // directory) for a database of their own; no command calls it.
    void exportToSqlScript();

    // The ODBC connection string of the exchange-file export.
    QString connectionString() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_checkBox_stateChanged(int state);
    void on_pushButton_clicked();
    void on_CloseButton_clicked();

private:
    Ui::CExportFromVintaro3 *ui;
    CExchangeProgress *m_progress;
};
