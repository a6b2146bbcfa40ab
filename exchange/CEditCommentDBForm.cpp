/*
 * Application-modal window for editing a task's creation comment. It shows the text in comment,
 * enables saving only when the text differs from it, and stores the text with a parameterized
 * UPDATE. On success it puts the text into the archive form's cell at commentRow and hides.
 */
#include "exchange/CEditCommentDBForm.h"
#include "ui_CEditCommentDBForm.h"

#include "data/ArchiveLink.h"
#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/DeletedRecordMessage.h"
#include "data/UserAccess.h"
#include "exchange/CarchiveTaskForm.h"

#include <QMessageBox>

namespace {
// The width of TASK.createComment, in characters.
const int kCommentLength = 4000;
}

CEditCommentDBForm::CEditCommentDBForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CEditCommentDBForm)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    ui->pushButton->setEnabled(false);
}

CEditCommentDBForm::~CEditCommentDBForm()
{
    delete ui;
}

void CEditCommentDBForm::showEvent(QShowEvent *event)
{
    // Refilled on every show, so a reused form drops earlier edits.
    ui->textEdit->setPlainText(comment);
    ui->pushButton->setEnabled(false);
    QWidget::showEvent(event);
}

void CEditCommentDBForm::on_textEdit_textChanged()
{
    ui->pushButton->setEnabled(ui->textEdit->toPlainText() != comment);
}

void CEditCommentDBForm::on_pushButton_clicked()
{
    const QString text = ui->textEdit->toPlainText();
    if (!storeComment(text))
        return;
    // The cell is updated only after the database accepted the text.
    CarchiveTaskForm *archive = g_archiveLink->archiveTaskForm;
    archive->setCommentCell(archive->commentRow, text);
    hide();
}

void CEditCommentDBForm::on_pushButton_2_clicked()
{
    hide();
}

bool CEditCommentDBForm::storeComment(const QString &text)
{
    if (!checkUserRight(this, UserRight::Edit))
        return false;
    // Counted in code points, as the column counts characters: 4000 characters outside the BMP
    // pass here, although they are 8000 UTF-16 units.
    if (text.toUcs4().size() > kCommentLength) {
        QMessageBox::warning(this, QStringLiteral("Внимание"),
                             QStringLiteral("Комментарий длиннее %1 символов.").arg(kCommentLength));
        return false;
    }
    // Only a task the archive lists for this user; the text goes as typed, '' when empty.
    QString sql = QStringLiteral("UPDATE TASK SET createComment=$1 WHERE task_id=$2");
    QVector<QVariant> params{text, taskId.toInt()};
    // A nonzero station limits the update to tasks on lines of that station's substations. $3 and
    // its parameter are added together, so the placeholders match the parameters.
    if (g_userStationId != 0) {
        sql += QStringLiteral(" AND l_id IN (SELECT L.l_id FROM LINE L JOIN SUBSTATION SS ON L.sbs_id = SS.sbs_id "
                              "WHERE SS.bs_id=$3)");
        params << g_userStationId;
    }
    QString error;
    int changed = 0;
    if (g_dbConnection.execCommandParams(sql, params, error, &changed) != PGRES_COMMAND_OK) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), error);
        return false;
    }
    // No row changed means the task is gone or lies outside the user's station, so the
    // deleted-record message is shown.
    if (changed == 0) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), deletedRecordMessage());
        return false;
    }
    return true;
}
