#pragma once

#include <QWidget>

namespace Ui {
class CLogsFile;
}

// The window "Журнал": exports one user's journal rows between two dates to a workbook.
class CLogsFile : public QWidget
{
    Q_OBJECT
public:
    explicit CLogsFile(QWidget *parent = nullptr);
    ~CLogsFile() override;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    Ui::CLogsFile *ui;
};
