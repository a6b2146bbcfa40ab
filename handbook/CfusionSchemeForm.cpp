#include "handbook/CfusionSchemeForm.h"
#include "ui_CfusionSchemeForm.h"

#include "data/CConfiguration.h"
#include "data/CDbReadCheck.h"
#include "data/MainWindowLink.h"
#include "data/SchemePicture.h"
#include "handbook/RefBookWindow.h"

CfusionSchemeForm::CfusionSchemeForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CfusionSchemeForm)
{
    ui->setupUi(this);
    m_journal.setCategory(QStringLiteral("Vintaro.handbook.fusionSchemeForm"));
    // The viewer only reads: these buttons stay hidden for good.
    ui->addButton->hide();
    ui->editButton->hide();
    ui->deleteButton->hide();
    makeReferenceWindow(this);
}

CfusionSchemeForm::~CfusionSchemeForm()
{
    delete ui;
}

void CfusionSchemeForm::showEvent(QShowEvent *event)
{
    m_journal.debug(QStringLiteral("Инициализация компонентов"));
    fillTree();
    QWidget::showEvent(event);
}

void CfusionSchemeForm::fillTree()
{
    CConfiguration *config = g_mainWindowLink->config;
    CDbReadCheck check;
    config->loadSchemes();
    ui->treeWidget->clear();
    // Schemes that could not be read are not shown as none.
    if (check.report(this))
        return;
    // Types in cache order, each with its schemes in cache order: a click finds
    // its scheme again by these positions.
    for (const TypeSchemeRec &type : qAsConst(config->typeSchemes)) {
        auto *typeItem = new QTreeWidgetItem(ui->treeWidget, {type.name});
        for (const SchemeRec &scheme : qAsConst(config->schemes))
            if (scheme.t_sc_id == type.t_sc_id)
                new QTreeWidgetItem(typeItem, {scheme.description});
    }
}

void CfusionSchemeForm::on_treeWidget_itemClicked(QTreeWidgetItem *item, int)
{
    // A type shows its first scheme.
    QTreeWidgetItem *typeItem = item->parent() ? item->parent() : item;
    const int typeIndex = ui->treeWidget->indexOfTopLevelItem(typeItem);
    const int rank = item->parent() ? typeItem->indexOfChild(item) : 0;
    const CConfiguration *config = g_mainWindowLink->config;
    if (typeIndex < 0 || typeIndex >= config->typeSchemes.size())
        return;
    const int typeId = config->typeSchemes.at(typeIndex).t_sc_id;
    int seen = 0;
    for (const SchemeRec &scheme : config->schemes) {
        if (scheme.t_sc_id != typeId)
            continue;
        if (seen++ < rank)
            continue;
        ui->name->setText(scheme.name);
        ui->description->setText(scheme.description);
        ui->sheme_img->setPixmap(schemePicture(scheme.img));
        return;
    }
}

void CfusionSchemeForm::on_closeButton_clicked()
{
    m_journal.debug(QStringLiteral("Закрытие окна"));
    hide();
}
