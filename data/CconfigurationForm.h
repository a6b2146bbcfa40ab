#pragma once

#include <QWidget>

namespace Ui {
class CconfigurationForm;
}

// The program-settings dialog: shows the CONFIG row as the configuration
// object holds it and writes it back.
class CconfigurationForm : public QWidget
{
    Q_OBJECT
public:
    explicit CconfigurationForm(QWidget *parent = nullptr);
    ~CconfigurationForm() override;

    // Default ("def"), lower ("min") or upper ("max") bound of a parameter; 0 when unknown.
    double rangeValue(const QString &sname, const QString &kind) const;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    void allowEditing(bool allowed);
    Ui::CconfigurationForm *ui;
};
