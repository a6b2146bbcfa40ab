#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class CEditCommentDBForm;
}

// The window "Редактировать комментарий": the comment of one archived task,
// written back into its TASK row and into the archive's row on "Сохранить".
class CEditCommentDBForm : public QWidget
{
    Q_OBJECT
public:
    explicit CEditCommentDBForm(QWidget *parent = nullptr);
    ~CEditCommentDBForm() override;

    // Written by the archive before it shows the window.
    QString taskId;  // TASK.task_id as decimal text
    QString comment; // as the archive row shows it

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_textEdit_textChanged();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    // Stores the text; false, with the reason shown, when nothing was stored.
    bool storeComment(const QString &text);

    Ui::CEditCommentDBForm *ui;
};
