/*
 * Runs the import window. The open button reads an exchange file into m_document under a progress
 * Run, and buildTree then turns its rows, through NetworkImportTree, into a three-level check
 * tree. The import button gathers the checked ids and names into a NetworkImportChoice, calls
 * importNetworks with the progress panel, then lists the outcome lines and shows a summary. A stop
 * asked by closing the window comes back as a failure with stopAsked set, and the window hides
 * instead of reporting it. m_document outlives each import, and a new show clears only the tree.
 */
#include "exchange/CImportFromDb.h"
#include "ui_CImportFromDb.h"

#include "data/FileDialogs.h"
#include "data/RegularFile.h"
#include "exchange/CExchangeProgress.h"
#include "exchange/ExchangeDocument.h"
#include "exchange/ExchangeRows.h"
#include "exchange/ImportOutcomeList.h"
#include "exchange/ImportMessages.h"
#include "exchange/NetworkCheckTree.h"
#include "exchange/NetworkImport.h"
#include "exchange/NetworkImportTree.h"
#include "exchange/NetworkReferenceImport.h"

#include <QCloseEvent>
#include <QFile>
#include <QMessageBox>

using namespace NetworkCheckTree;

namespace {

// treeItem fills only the name and id columns, and column 2 is hidden as well as the key column.
const int kHiddenColumn = 2;

QTreeWidgetItem *treeItem(const NetworkImportTree::Node &node)
{
    // The node's name goes in the first column and its id in the second.
    auto *item = new QTreeWidgetItem(QStringList{node.name, node.id});
    return checkable(item);
}

} // namespace

CImportFromDb::CImportFromDb(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CImportFromDb)
{
    ui->setupUi(this);
    m_progress = new CExchangeProgress(
        this, QStringLiteral("Прервать импорт? Всё, что он успел записать, будет отменено, база данных останется прежней."));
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
    // Showing the window clears the tree but keeps m_document and the list of results; the tree
    // comes back only when a file is read.
    ui->substationLineTreeWidget->clear();
    ui->pushButton->setEnabled(false);
    QWidget::showEvent(event);
}

void CImportFromDb::closeEvent(QCloseEvent *event)
{
    if (m_progress->mayClose())
        event->accept();
    else
        event->ignore();
}

QList<QWidget *> CImportFromDb::controls() const
{
    // These controls are disabled both while a file is read and while an import runs.
    return {ui->substationLineTreeWidget, ui->checkBox, ui->pushButton_3, ui->pushButton};
}

void CImportFromDb::on_pushButton_3_clicked()
{
    const QString fileName =
        askOpenFileName(this, QStringLiteral("Открыть"), QString(), QStringLiteral("Xml files (*.xml)"));
    if (fileName.isEmpty())
        return;
    QFile file;
    FileFailure failure;
    // A name that is not a regular file, or that cannot be opened, is reported here, and the tree
    // and document stay as they were.
    if (!openRegularFile(fileName, file, failure)) {
        showFileNotOpened(this, failure);
        return;
    }
    // What the window showed belongs to the file it had: another file starts afresh.
    ui->substationLineTreeWidget->clear();
    ui->listWidget->clear();
    ui->pushButton->setEnabled(false);
    QString error;
    bool read = false;
    {
        // The Run lives in this block, so the controls come back and the panel hides before any
        // message box appears or the window hides.
        const CExchangeProgress::Run run(*m_progress, controls());
        // The file size is the step's total, so the reader's byte counts scale onto the bar.
        m_progress->startStep(QStringLiteral("Чтение файла"), file.size());
        read = readExchangeDocument(&file, m_document, error, *m_progress);
        if (read)
            buildTree();
    }
    // The import button is enabled exactly when the read succeeded; later item changes set it by
    // whether anything is checked.
    ui->pushButton->setEnabled(read);
    // Reading stopped by closing the window: it closes now.
    if (!read && m_progress->stopAsked())
        hide();
    else if (!read)
        showUnreadableFile(this, error);
}

void CImportFromDb::buildTree()
{
    QTreeWidget *tree = ui->substationLineTreeWidget;
    // The blocker stops adding checkable items from running the check rules and the button update
    // for each one.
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
    // When mayImportNetworks refuses, nothing is imported and the window stays as it is.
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

    NetworkImportOutcome outcome;
    {
        const CExchangeProgress::Run run(*m_progress, controls());
        // Only a fully checked box counts as on; a partial state counts as off.
        outcome = importNetworks(ExchangeRows(m_document), choice, ui->checkBox->checkState() == Qt::Checked,
                                 m_progress);
    }
    // An import stopped by closing the window is rolled back; the window closes.
    if (outcome.failed && m_progress->stopAsked()) {
        hide();
        return;
    }
    if (outcome.failed) {
        showFailedImport(this, outcome.failure);
        return;
    }
    // The lines of this import stand above those of earlier ones.
    insertOutcomeLines(ui->listWidget, 0, outcome);
    // The summary comes from the same outcome whose lines were just listed.
    QMessageBox::information(this, QStringLiteral("Импорт"), outcomeMessage(outcome), QMessageBox::Ok);
}

void CImportFromDb::on_pushButton_2_clicked()
{
    // While an import or a read runs, this asks whether to stop and leaves the window open.
    if (m_progress->mayClose())
        hide();
}
