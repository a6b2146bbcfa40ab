#include "exchange/CImportFromDb.h"
#include "ui_CImportFromDb.h"

#include "data/FileDialogs.h"
#include "exchange/ExchangeDocument.h"
#include "exchange/ExchangeRows.h"
#include "exchange/ImportOutcomeList.h"
#include "exchange/ImportMessages.h"
#include "exchange/NetworkCheckTree.h"
#include "exchange/NetworkImport.h"
#include "exchange/NetworkImportTree.h"
#include "exchange/NetworkReferenceImport.h"

#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>

using namespace NetworkCheckTree;

namespace {

const int kHiddenColumn = 2;

QTreeWidgetItem *treeItem(const NetworkImportTree::Node &node)
{
    auto *item = new QTreeWidgetItem(QStringList{node.name, node.id});
    return checkable(item);
}

} // namespace

CImportFromDb::CImportFromDb(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CImportFromDb)
{
    ui->setupUi(this);
    ui->substationLineTreeWidget->setColumnHidden(kKeyColumn, true);
    ui->substationLineTreeWidget->setColumnHidden(kHiddenColumn, true);
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
}

CImportFromDb::~CImportFromDb()
{
    delete ui;
}

void CImportFromDb::showEvent(QShowEvent *event)
{
    ui->substationLineTreeWidget->clear();
    ui->pushButton->setEnabled(false);
    QWidget::showEvent(event);
}

void CImportFromDb::on_pushButton_3_clicked()
{
    const QString fileName =
        askOpenFileName(this, QStringLiteral("Открыть"), QString(), QStringLiteral("Xml files (*.xml)"));
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::warning(this, QStringLiteral("Ошибка файла"), QStringLiteral("Не удалось открыть файл"),
                             QMessageBox::Ok);
        return;
    }
    ui->substationLineTreeWidget->clear();
    QString error;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = readExchangeDocument(&file, m_document, error);
    if (read)
        buildTree();
    QGuiApplication::restoreOverrideCursor();
    ui->pushButton->setEnabled(read);
    if (!read)
        showUnreadableFile(this, error);
}

void CImportFromDb::buildTree()
{
    QTreeWidget *tree = ui->substationLineTreeWidget;
    const QSignalBlocker blocker(tree);
    const NetworkImportTree networks{ExchangeRows(m_document)};
    for (const NetworkImportTree::Node &network : networks.networks()) {
        QTreeWidgetItem *networkItem = treeItem(network);
        tree->addTopLevelItem(networkItem);
        for (const NetworkImportTree::Node &substation : networks.substationsOf(network)) {
            QTreeWidgetItem *substationItem = treeItem(substation);
            networkItem->addChild(substationItem);
            for (const NetworkImportTree::Node &line : networks.linesOf(substation))
                substationItem->addChild(treeItem(line));
        }
    }
}

void CImportFromDb::on_substationLineTreeWidget_itemChanged(QTreeWidgetItem *item, int column)
{
    applyCheckRules(ui->substationLineTreeWidget, item, column);
    ui->pushButton->setEnabled(anyItemChecked(ui->substationLineTreeWidget));
}

void CImportFromDb::on_pushButton_clicked()
{
    if (!mayImportNetworks(this))
        return;
    const CheckedItems checked = checkedItems(ui->substationLineTreeWidget);
    NetworkImportChoice choice;
    choice.checkedStationIds = checked.networkIds;
    choice.checkedStationNames = checked.networkNames;
    choice.checkedSubstationIds = checked.substationIds;
    choice.checkedSubstationNames = checked.substationNames;
    choice.checkedLineIds = checked.lineIds;
    choice.checkedLineNames = checked.lineNames;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const NetworkImportOutcome outcome = importNetworks(ExchangeRows(m_document), choice,
                                                        ui->checkBox->checkState() == Qt::Checked);
    QGuiApplication::restoreOverrideCursor();

    if (outcome.failed) {
        showFailedImport(this, outcome.failure);
        return;
    }
    // The lines of this import stand above those of earlier ones.
    insertOutcomeLines(ui->listWidget, 0, outcome);
    QMessageBox::information(this, QStringLiteral("Импорт"), outcomeMessage(outcome), QMessageBox::Ok);
}

void CImportFromDb::on_pushButton_2_clicked()
{
    hide();
}
