/*
 * Runs the export window. Each show rebuilds the check tree from the configuration's station,
 * substation and line caches and disables the export button. A change to an item goes through the
 * shared check rules, and the button is enabled while anything is checked. The export button
 * collects the checked keys, asks for a file name, and hands writeExportFile a writer callback
 * together with the progress panel and the controls to disable. Both the window's close and the
 * close button go through mayClose, so the window stays open while an export runs.
 */
#include "exchange/CExportFromDb.h"
#include "ui_CExportFromDb.h"

#include "data/CConfiguration.h"
#include "data/FileDialogs.h"
#include "data/MainWindowLink.h"
#include "exchange/CExchangeProgress.h"
#include "exchange/ExportFileWrite.h"
#include "exchange/NetworkCheckTree.h"
#include "exchange/NetworkExportWriter.h"

#include <QCloseEvent>
#include <QDir>

using namespace NetworkCheckTree;

namespace {

// The name with its check box, and the key in the hidden column.
QStringList itemTexts(const QString &name, int key)
{
    // The key goes into the second column as decimal text; the constructor hides kKeyColumn.
    return {name, QString::number(key)};
}

} // namespace

CExportFromDb::CExportFromDb(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CExportFromDb)
{
    ui->setupUi(this);
    m_progress = new CExchangeProgress(this, QStringLiteral("Прервать экспорт? Файл не будет записан."));
    ui->substationLineTreeWidget->setColumnHidden(kKeyColumn, true);
    setWindowFlags(windowFlags() | Qt::Window);
    // Application modality blocks the program's other windows while this one is open.
    setWindowModality(Qt::ApplicationModal);
}

CExportFromDb::~CExportFromDb()
{
    delete ui;
}

void CExportFromDb::showEvent(QShowEvent *event)
{
    buildTree();
    ui->pushButton->setEnabled(false);
    QWidget::showEvent(event);
}

void CExportFromDb::closeEvent(QCloseEvent *event)
{
    if (m_progress->mayClose())
        event->accept();
    else
        event->ignore();
}

void CExportFromDb::buildTree()
{
    CConfiguration *config = g_mainWindowLink->config;
    config->loadStations();
    config->loadSubstations();
    config->loadLines();

    QTreeWidget *tree = ui->substationLineTreeWidget;
    tree->clear();
    // Without the blocker, each checkable item added would emit itemChanged and run the check
    // rules and the button update during the build; the blocker is set up after clear, so the
    // clear itself still signals.
    const QSignalBlocker blocker(tree);
    for (const StationRec &station : qAsConst(config->stations)) {
        QTreeWidgetItem *networkItem = checkable(new QTreeWidgetItem(tree, itemTexts(station.name, station.id)));
        for (const SubstationRec &substation : qAsConst(config->substations)) {
            // Substations are matched to their station by bs_id, and lines to their substation by
            // sbs_id; a record with no matching parent never appears in the tree.
            if (substation.bs_id != station.id)
                continue;
            QTreeWidgetItem *substationItem =
                checkable(new QTreeWidgetItem(networkItem, itemTexts(substation.name, substation.sbs_id)));
            for (const LineRec &line : qAsConst(config->lines))
                if (line.sbs_id == substation.sbs_id)
                    checkable(new QTreeWidgetItem(substationItem, itemTexts(line.name, line.l_id)));
        }
    }
}

void CExportFromDb::on_substationLineTreeWidget_itemChanged(QTreeWidgetItem *item, int column)
{
    applyCheckRules(ui->substationLineTreeWidget, item, column);
    ui->pushButton->setEnabled(anyItemChecked(ui->substationLineTreeWidget));
}

void CExportFromDb::on_pushButton_clicked()
{
    // The checked keys are read before the file dialog opens, and the callback captures them by
    // reference.
    const CheckedItems checked = checkedItems(ui->substationLineTreeWidget);

    const QString fileName =
        askSaveFileName(this, QStringLiteral("Сохранить"), QDir::currentPath() + QStringLiteral("/output/ExportVintaro.xml"),
                        QStringLiteral("Xml files (*.xml)"), QStringLiteral("xml"));
    // An empty name means the dialog was cancelled, and nothing is written.
    if (fileName.isEmpty())
        return;

    writeExportFile(
        this, fileName,
        [&](QIODevice *file, QString *reason) {
            NetworkExportWriter writer(checked.networkIds, checked.substationIds, checked.lineIds,
                                       ui->checkBox->isChecked());
            // The writer reports its steps to the panel and checks it for a stop.
            writer.setFeedback(m_progress);
            const bool written = writer.write(file);
            *reason = writer.errorString();
            return written;
        },
        m_progress, {ui->substationLineTreeWidget, ui->checkBox, ui->pushButton});
}

void CExportFromDb::on_pushButton_2_clicked()
{
    if (m_progress->mayClose())
        hide();
}
