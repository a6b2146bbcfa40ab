#pragma once

#include "exchange/ExchangeDocument.h"

#include <QWidget>

class CDbConnection;
class CExchangeProgress;
namespace Ui {
class CImportFromV3;
}

// The connection of the SQL-script import to its own database vintaro3.
extern CDbConnection g_scriptConnection;

// The window "Импорт БД из ПК Винтаро 3": imports the previous version's
// exchange file whole, one result line per table, showing the progress of
// reading and importing (closing the window meanwhile asks, and a stopped
// import is rolled back whole). It also offers the
// row-count probe, which the network import borrows through a short-lived
// instance, and the SQL-script import, which no command calls.
class CImportFromV3 : public QWidget
{
    Q_OBJECT
public:
    explicit CImportFromV3(QWidget *parent = nullptr);
    ~CImportFromV3() override;

    void importXmlFile();
    // Runs the script the path field names into the database vintaro3 (made
    // when missing), in one transaction; a script holding anything but the
    // format's statements runs nothing.
    void importSqlScript();

    // How many rows of the table hold the value in the column: 0 when none
    // does or when the table or column is not one of the database's own,
    // -1 without a usable connection. The value is bound, so any text may be
    // asked for.
    int countRows(const QString &table, const QString &column, const QString &value);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_openFile_clicked();
    void on_pathBox_textEdited(const QString &text);
    void on_importButton_clicked();
    void on_closeButton_clicked();

private:
    bool openScriptDatabase();

    ExchangeDocument m_document;
    Ui::CImportFromV3 *ui;
    CExchangeProgress *m_progress;
};
