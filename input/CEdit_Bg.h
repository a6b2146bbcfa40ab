#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
namespace Ui {
class CEdit_Bg;
}

// "Толщина стенки гололеда": settles the ice-wall thickness of one segment,
// either computed from the line's ice region and the coefficient K2 or the
// segment's own, shown with the ice sleeve and the weight of one metre of ice
// for the specific weight typed. The save hands the thickness to the window
// that opened the dialog.
class CEdit_Bg : public QWidget
{
    Q_OBJECT
public:
    explicit CEdit_Bg(QWidget *parent = nullptr);
    ~CEdit_Bg() override;

    // The opener: "CNewTask", "CeditLineOnMainForm" or empty. Emptied by the save.
    QString caller;

    // A new calculation: user mode, computed K2, no region, no computed values.
    void clear();
    // bg_ras from the region's thickness t (mm) and K2: t · 0.4 · K2 / 10 cm.
    void computeThickness(double regionThickness, double k2);

public slots:
    // Colours field by the admissible range of name, warning when value lies
    // outside; nothing happens for a code without a range.
    void checkValueInRanges(const QString &name, double value, QLineEdit *field);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_radioButton_bg_ras_clicked();
    void on_radioButton_bg_user_clicked();
    void on_icy_area_currentIndexChanged(int index);
    void on_radioButton_k2_ras_clicked();
    void on_radioButton_k2_user_clicked();
    void on_k2_textChanged(const QString &text);
    void on_gamma_textChanged(const QString &text);
    void on_gamma_editingFinished();
    void on_button2_clicked();
    void on_button1_clicked();

private:
    // The segment's thickness b and specific weight gamma, and the wire diameter.
    bool readSegment(double &b, double &gamma, double &diameter) const;
    void showIceWeight(double b, double gamma);
    void showUserLayout();
    void centreOnScreen();

    Ui::CEdit_Bg *ui;
    double m_diameter = 0.0; // wire diameter of the segment shown, cm
    bool m_checkingGamma = false;
};
