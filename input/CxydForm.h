#pragma once

#include <QWidget>

class CLogger;
class QLineEdit;
namespace Ui {
class CxydForm;
}

// "Расчет Xуд": the phase distances of the tower and the depth of the earth
// return for one segment row of the settings page; computes that row's
// specific reactance again, or for the automatic and combined choices only
// stores the distances.
class CxydForm : public QWidget
{
    Q_OBJECT
public:
    explicit CxydForm(QWidget *parent = nullptr);
    ~CxydForm() override;

    CLogger *logger = nullptr;
    int row = 0; // the segment-table row worked on

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_solvButton_clicked();
    void on_closeButton_clicked();

private:
    // True when the scheme page shows the automatic or the combined entry.
    static bool compositeSchemeShown();
    // False, with the warning shown, when a field holds no number above 0.
    bool readPositive(QLineEdit *field, double &value);
    void journalInfo(const QString &message) const;

    Ui::CxydForm *ui;
};
