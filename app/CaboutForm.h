#pragma once

#include <QWidget>

namespace Ui {
class CaboutForm;
}

// The "О программе" window: picture, name with version and build, description.
class CaboutForm : public QWidget
{
    Q_OBJECT
public:
    explicit CaboutForm(QWidget *parent = nullptr);
    ~CaboutForm() override;

private slots:
    void on_pushButton_2_clicked();

private:
    Ui::CaboutForm *ui;
};
