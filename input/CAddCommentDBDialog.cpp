/*
 * Edits the task comment in a dialog: Save copies the text into the shared input-pages link,
 * Cancel empties it, and every edit cuts the text back to kMaxLength.
 */
#include "input/CAddCommentDBDialog.h"
#include "ui_CAddCommentDBDialog.h"

#include "input/InputPagesLink.h"

#include <QTextCursor>

CAddCommentDBDialog::CAddCommentDBDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::CAddCommentDBDialog)
{
    ui->setupUi(this);
}

CAddCommentDBDialog::~CAddCommentDBDialog()
{
    delete ui;
}

void CAddCommentDBDialog::on_pushButton_clicked()
{
    g_inputPagesLink->taskComment = ui->textEdit->toPlainText();
    accept();
}

void CAddCommentDBDialog::on_pushButton_2_clicked()
{
    g_inputPagesLink->taskComment.clear();
    reject();
}

// A longer comment would not fit its column and the whole row would be refused.
void CAddCommentDBDialog::on_textEdit_textChanged()
{
    const QString text = ui->textEdit->toPlainText();
    if (text.size() <= kMaxLength)
        return;
    int keep = kMaxLength;
    // Cutting after a high surrogate would split a pair: if the last kept unit, index 3999, is a
    // high surrogate, only 3999 units are kept.
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    QTextCursor cursor(ui->textEdit->document());
    cursor.setPosition(keep);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    // The removal changes the text again; the handler then finds it short enough and returns.
    cursor.removeSelectedText();
    ui->textEdit->setTextCursor(cursor);
}
