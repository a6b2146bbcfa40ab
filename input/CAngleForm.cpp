/*
 * A modal window of five radio buttons, each with its picture, for the wind angle: showing it
 * checks the button for angle, pressing a button shows its picture, and OK writes the checked
 * angle into the segment editor's textBox6. kAngles, button() and picture() share one order, so
 * choice k means kAngles[k].
 */
#include "input/CAngleForm.h"
#include "ui_CAngleForm.h"

#include "input/CeditLineOnMainForm.h"
#include "input/InputPagesLink.h"

namespace {
const int kAngles[] = {0, 30, 45, 60, 90};
const int kChoices = 5;
}

CAngleForm::CAngleForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CAngleForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
}

CAngleForm::~CAngleForm()
{
    delete ui;
}

QRadioButton *CAngleForm::button(int choice) const
{
    QRadioButton *const buttons[] = {ui->radioButton1, ui->radioButton2, ui->radioButton3, ui->radioButton4,
                                     ui->radioButton5};
    return buttons[choice];
}

QLabel *CAngleForm::picture(int choice) const
{
    QLabel *const pictures[] = {ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6};
    return pictures[choice];
}

void CAngleForm::showPictureOf(int choice)
{
    for (int k = 0; k < kChoices; ++k)
        picture(k)->setVisible(k == choice);
}

void CAngleForm::showEvent(QShowEvent *event)
{
    int choice = -1;
    // Angle 45 gives choice 2, which is radioButton3 and label_4; an angle outside kAngles leaves
    // -1.
    for (int k = 0; k < kChoices; ++k)
        if (kAngles[k] == angle)
            choice = k;
    if (choice >= 0) {
        button(choice)->setChecked(true);
    } else {
        // An angle without a button: none is checked.
        for (int k = 0; k < kChoices; ++k) {
            // An auto-exclusive radio button cannot be unchecked by setChecked(false), so
            // exclusivity is switched off while it is cleared.
            button(k)->setAutoExclusive(false);
            button(k)->setChecked(false);
            button(k)->setAutoExclusive(true);
        }
    }
    showPictureOf(choice);
    QWidget::showEvent(event);
}

void CAngleForm::on_radioButton1_pressed()
{
    showPictureOf(0);
}

void CAngleForm::on_radioButton2_pressed()
{
    showPictureOf(1);
}

void CAngleForm::on_radioButton3_pressed()
{
    showPictureOf(2);
}

void CAngleForm::on_radioButton4_pressed()
{
    showPictureOf(3);
}

void CAngleForm::on_radioButton5_pressed()
{
    showPictureOf(4);
}

void CAngleForm::on_pushButton_clicked()
{
    // With no button checked, angle keeps the value the form was shown with.
    for (int k = 0; k < kChoices; ++k) {
        if (button(k)->isChecked()) {
            angle = kAngles[k];
            break;
        }
    }
    g_inputPagesLink->segmentEditor->setFieldText(QStringLiteral("textBox6"), QString::number(angle));
    hide();
}

void CAngleForm::on_pushButton_2_clicked()
{
    hide();
}
