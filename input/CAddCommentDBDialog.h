#pragma once

#include <QDialog>

namespace Ui {
class CAddCommentDBDialog;
}

// "Комментарий": the comment of a calculation being archived. "Сохранить"
// hands the text to the task, "Отменить" and the frame leave it empty.
class CAddCommentDBDialog : public QDialog
{
    Q_OBJECT
public:
    // The comment column holds this many characters.
    static const int kMaxLength = 4000;

    explicit CAddCommentDBDialog(QWidget *parent = nullptr);
    ~CAddCommentDBDialog() override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_textEdit_textChanged();

private:
    Ui::CAddCommentDBDialog *ui;
};
