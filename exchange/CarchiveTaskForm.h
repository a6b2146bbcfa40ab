#pragma once

#include "data/CLogger.h"

#include <QDomDocument>
#include <QList>
#include <QString>
#include <QWidget>

class QTableWidgetItem;
class QXmlStreamWriter;
namespace Ui {
class CarchiveTaskForm;
}

// The window "Архив расчетов": one row per archived calculation the user may
// see, newest first. From a row the user opens the saved report, repeats the
// calculation in the input pages, edits the comment or ticks it for deletion;
// the window also sorts, searches one column and keeps its widths in gui.ini.
class CarchiveTaskForm : public QWidget
{
    Q_OBJECT
public:
    explicit CarchiveTaskForm(QWidget *parent = nullptr);
    ~CarchiveTaskForm() override;

    // Refills the table from the database; every row unticked.
    void loadTasks();
    // Shows a saved comment in the row without reloading.
    void setCommentCell(int row, const QString &text);
    // The window's gui.ini block: widths of columns 0 to 6, then the window size.
    void saveGuiSettings(QXmlStreamWriter &xml) const;

    int commentRow = -1; // row of the comment being edited
    int findStartRow = 0;
    QString lastSearchText;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_closeButton_clicked();
    void on_deleteButton_clicked();
    void on_tableWidget1_cellClicked(int row, int column);
    void on_tableWidget1_itemChanged(QTableWidgetItem *item);
    void on_FindButton_clicked();
    void on_comboBox_currentIndexChanged(int index);
    void on_checkBox_stateChanged(int state);
    void sectionClicked(int column);
    void Open_Button_cellClicked();
    void Calc_Button_cellClicked();

private:
    void loadGuiSettings();
    // Reloads with sorting off, then sorts as the bottom bar says.
    void refill();
    void applySortState();
    // Gives the rows in view their "Открыть" and "Повторить" buttons; rows get
    // them as they come into view, so thousands of tasks do not make thousands of widgets.
    void placeRowButtons();
    // Task ids of the rows whose tick box is not clear, top to bottom.
    QList<int> tickedTaskIds() const;
    // Deletes the tasks the user may see; false, with the server's message shown, when refused.
    bool deleteTasks(const QList<int> &taskIds, QList<int> &deleted);
    void journal(const QString &level, const QString &message);

    Ui::CarchiveTaskForm *ui;
    CLogger logger{QStringLiteral("Vintaro.archiveTaskForm")};
    QDomDocument m_guiSettings; // gui.ini as read by the constructor
};
