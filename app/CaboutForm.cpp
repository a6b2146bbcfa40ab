/*
 * Shows the about window. setWindowFlags replaces every flag with Qt::Window, and the label gets
 * the name with a build suffix.
 */
#include "app/CaboutForm.h"
#include "ui_CaboutForm.h"

CaboutForm::CaboutForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CaboutForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    ui->label_2->setText(tr("ПК Винтаро-4.0.%1").arg(QStringLiteral("000019")));
}

CaboutForm::~CaboutForm()
{
    delete ui;
}

void CaboutForm::on_pushButton_2_clicked()
{
    hide();
}
