/*
 * Fills the range window's read-only boxes from its public fields each time it is shown; button2
 * only hides it, so the same instance is reused.
 */
#include "input/CeditRangesForm.h"
#include "ui_CeditRangesForm.h"

#include "input/InputNumber.h"

CeditRangesForm::CeditRangesForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CeditRangesForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    ui->button1->setEnabled(false);
}

CeditRangesForm::~CeditRangesForm()
{
    delete ui;
}

void CeditRangesForm::showEvent(QShowEvent *event)
{
    // The fields are read here rather than when they are assigned, so the caller sets them before
    // calling show().
    ui->parametrTextBox->setText(parametr);
    ui->defaultTextBox->setText(numberText(defaultValue));
    ui->minZnachTextBox->setText(numberText(minValue));
    ui->maxZnachTextBox->setText(numberText(maxValue));
    QWidget::showEvent(event);
}

void CeditRangesForm::on_button2_clicked()
{
    hide();
}
