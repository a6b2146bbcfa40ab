#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class CeditRangesForm;
}

// "Редактирование диапазона": one admissible range as the ranges window
// shows it. The ranges are shown, not changed, so "Сохранить" stays disabled.
class CeditRangesForm : public QWidget
{
    Q_OBJECT
public:
    explicit CeditRangesForm(QWidget *parent = nullptr);
    ~CeditRangesForm() override;

    double defaultValue = 0.0;
    double maxValue = 0.0;
    double minValue = 0.0;
    QString parametr; // the caption

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_button2_clicked();

private:
    Ui::CeditRangesForm *ui;
};
