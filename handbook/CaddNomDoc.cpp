#include "handbook/CaddNomDoc.h"
#include "ui_CaddNomDoc.h"

#include "data/FileDialogs.h"
#include "data/UserAccess.h"
#include "handbook/CRefBookEditBase.h"
#include "handbook/CnormDoc.h"
#include "handbook/HandbookLink.h"
#include "handbook/NormDocFiles.h"
#include "handbook/RefBookWindow.h"

#include <QMessageBox>

CaddNomDoc::CaddNomDoc(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CaddNomDoc)
{
    ui->setupUi(this);
    makeReferenceWindow(this);
}

CaddNomDoc::~CaddNomDoc()
{
    delete ui;
}

void CaddNomDoc::showEvent(QShowEvent *event)
{
    if (mode == QLatin1String("add")) {
        setWindowTitle(QStringLiteral("Добавить нормативный документ"));
        ui->textBox1->clear();
        ui->textBox2->clear();
    } else {
        setWindowTitle(QStringLiteral("Изменить нормативный документ"));
        ui->textBox1->setText(description);
        ui->textBox2->setText(normDocPath(url));
        ui->textBox1->setCursorPosition(0);
        ui->textBox2->setCursorPosition(0);
    }
    QWidget::showEvent(event);
}

void CaddNomDoc::on_pushButton_3_clicked()
{
    const QString path = askOpenFileName(this, QStringLiteral("Открыть"), QString(), QString());
    if (!path.isEmpty())
        ui->textBox2->setText(path);
}

void CaddNomDoc::on_pushButton_clicked()
{
    const bool adding = mode == QLatin1String("add");
    if ((adding || mode == QLatin1String("edit")) && !checkUserRight(this, adding ? UserRight::Create : UserRight::Edit))
        return;
    const QString title = ui->textBox1->text();
    const QString source = ui->textBox2->text();
    if (title.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Внимание"), QStringLiteral("Задайте наименование"));
        return;
    }
    if (source.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Внимание"), QStringLiteral("Задайте путь к файлу"));
        return;
    }
    const QString fileName = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    if (!placeNormDocFile(source, fileName)) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Копирование не удалось"));
        return;
    }
    RefBookStatement statement;
    if (mode == QLatin1String("add"))
        statement = {QStringLiteral("INSERT INTO nomdoc (discription, url) VALUES ($1, $2)"), {title, fileName}};
    else if (mode == QLatin1String("edit"))
        statement = {QStringLiteral("UPDATE nomdoc SET discription=$1, url=$2 WHERE id=$3"),
                     {title, fileName, id.toInt()}};
    if (!statement.sql.isEmpty() && !runSavingStatement(this, statement))
        return;
    g_handbookLink->normDoc->fillTable();
    hide();
}

void CaddNomDoc::on_pushButton_2_clicked()
{
    hide();
}
