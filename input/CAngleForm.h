#pragma once

#include <QWidget>

class QLabel;
class QRadioButton;
namespace Ui {
class CAngleForm;
}

// "Направление ветра": picks the angle of the wind to the line, 0, 30, 45,
// 60 or 90 degrees, each with its picture, and hands it to the segment editor.
class CAngleForm : public QWidget
{
    Q_OBJECT
public:
    explicit CAngleForm(QWidget *parent = nullptr);
    ~CAngleForm() override;

    int angle = 0; // degrees; written by the segment editor before each showing

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_radioButton1_pressed();
    void on_radioButton2_pressed();
    void on_radioButton3_pressed();
    void on_radioButton4_pressed();
    void on_radioButton5_pressed();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    // Shows the picture of choice k (0 to 4) alone; -1 hides every picture.
    void showPictureOf(int choice);
    QRadioButton *button(int choice) const;
    QLabel *picture(int choice) const;

    Ui::CAngleForm *ui;
};
