// The commands of the archive's rows: open the report, repeat the
// calculation, edit the comment, delete the ticked tasks.
#include "exchange/CarchiveTaskForm.h"
#include "ui_CarchiveTaskForm.h"

#include "data/ArchiveLink.h"
#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/DesktopOpen.h"
#include "exchange/CEditCommentDBForm.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStringList>

namespace {

const int kTickColumn = 0;
const int kCommentColumn = 3;
const int kTaskIdColumn = 7;

// The workbook a stored report path names on this machine, as its canonical
// path; empty when the path names no existing Excel file (the text "notsave",
// a folder, a program, a URL, a file of another machine).
QString reportWorkbook(const QString &storedPath)
{
    if (storedPath.isEmpty())
        return QString();
    const QString canonical = QFileInfo(storedPath).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    const QFileInfo target(canonical);
    const QString suffix = target.suffix().toLower();
    if (!target.isFile() || (suffix != QLatin1String("xlsx") && suffix != QLatin1String("xls")))
        return QString();
    return canonical;
}

// An int[] literal of the ids, for one bound parameter.
QString idArray(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

void CarchiveTaskForm::Open_Button_cellClicked()
{
    const auto *button = qobject_cast<const QPushButton *>(sender());
    if (!button)
        return;
    const QString path = button->objectName();
    const auto failed = [this, path] {
        journal(QStringLiteral("ERROR"), QStringLiteral("Архив задач: Ошибка открытия файла:") + path);
    };
    const QString workbook = reportWorkbook(path);
    if (workbook.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Файл отсутствует"), QMessageBox::Ok);
        failed();
        return;
    }
    // The stored text is never read as a URL: "#", "%" or "?" belong to the file name.
    openWithDefaultApplication(this, workbook, fileNotOpened(), failed);
}

void CarchiveTaskForm::Calc_Button_cellClicked()
{
    const auto *button = qobject_cast<const QPushButton *>(sender());
    if (!button)
        return;
    const int taskId = button->objectName().toInt();
    journal(QStringLiteral("INFO"), QStringLiteral("Архив задач: Для повторного расчета Id=") + button->objectName());
    if (taskId != 0) {
        g_archiveLink->repeatArchivedTask(taskId);
        // The loaders clear the id when they give the restore up, after saying why.
        if (g_archiveLink->archiveTaskId() != 0)
            QMessageBox::warning(this, QStringLiteral("Внимание!"),
                                 QStringLiteral("С момента сохранения архива информация в базе данных могла "
                                                "измениться. Проверьте восстановленные из архива параметры "
                                                "расчета."),
                                 QMessageBox::Ok);
    } else {
        g_archiveLink->setArchiveTaskId(0);
    }
    hide();
}

void CarchiveTaskForm::on_tableWidget1_cellClicked(int row, int column)
{
    if (column != kCommentColumn)
        return;
    const QTableWidget *table = ui->tableWidget1;
    const QTableWidgetItem *taskId = table->item(row, kTaskIdColumn);
    const QTableWidgetItem *comment = table->item(row, kCommentColumn);
    if (!taskId || !comment)
        return;
    commentRow = row;
    CEditCommentDBForm *form = g_archiveLink->editCommentDBForm;
    form->taskId = taskId->text();
    form->comment = comment->text();
    form->show();
}

void CarchiveTaskForm::on_tableWidget1_itemChanged(QTableWidgetItem *item)
{
    if (item->column() == kTickColumn)
        ui->deleteButton->setEnabled(!tickedTaskIds().isEmpty());
}

QList<int> CarchiveTaskForm::tickedTaskIds() const
{
    QList<int> ids;
    const QTableWidget *table = ui->tableWidget1;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *tick = table->item(row, kTickColumn);
        const QTableWidgetItem *taskId = table->item(row, kTaskIdColumn);
        bool isNumber = false;
        const int id = taskId ? taskId->text().toInt(&isNumber) : 0;
        if (tick && tick->checkState() != Qt::Unchecked && isNumber)
            ids << id;
    }
    return ids;
}

void CarchiveTaskForm::on_deleteButton_clicked()
{
    // The button is hidden without the right; the command checks it as well.
    if (g_isCalcDelete == 0)
        return;
    if (QMessageBox::question(this, QStringLiteral("Вопрос"), QStringLiteral("Удалить запись?"),
                              QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes) {
        const QList<int> ticked = tickedTaskIds();
        QList<int> deleted;
        if (!ticked.isEmpty() && deleteTasks(ticked, deleted)) {
            for (int id : deleted)
                journal(QStringLiteral("INFO"), QStringLiteral("Архив задач: Удалена запись id=") + QString::number(id));
            refill();
        }
    }
    g_archiveLink->setArchiveTaskId(0);
}

bool CarchiveTaskForm::deleteTasks(const QList<int> &taskIds, QList<int> &deleted)
{
    // One statement, so a refused row keeps every other one; a user bound to a
    // network deletes only tasks on that network's lines.
    PGresult *result = nullptr;
    const int rows =
        g_userStationId == 0
            ? g_dbConnection.execQueryParams(
                  QStringLiteral("DELETE FROM TASK WHERE task_id = ANY($1::int[]) RETURNING task_id"),
                  {idArray(taskIds)}, result)
            : g_dbConnection.execQueryParams(
                  QStringLiteral("DELETE FROM TASK T USING LINE L, SUBSTATION SS WHERE T.l_id = L.l_id "
                                 "AND L.sbs_id = SS.sbs_id AND SS.bs_id = $2 AND T.task_id = ANY($1::int[]) "
                                 "RETURNING T.task_id"),
                  {idArray(taskIds), g_userStationId}, result);
    if (rows < 0 || (rows == 0 && PQresultStatus(result) != PGRES_TUPLES_OK)) {
        g_dbConnection.clearResult(result);
        QMessageBox::critical(this, QStringLiteral("Ошибка"), g_dbConnection.lastFailure());
        return false;
    }
    QSet<int> gone;
    for (int row = 0; row < rows; ++row)
        gone.insert(cellInt(result, row, 0));
    g_dbConnection.clearResult(result);
    // Journalled in the order of the rows.
    for (int id : taskIds)
        if (gone.contains(id))
            deleted << id;
    return true;
}
