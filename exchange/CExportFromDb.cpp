#include "exchange/CExportFromDb.h"
#include "ui_CExportFromDb.h"

#include "data/CConfiguration.h"
#include "data/FileDialogs.h"
#include "data/MainWindowLink.h"
#include "data/SaveFileCommit.h"
#include "exchange/NetworkExportWriter.h"

#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSaveFile>
#include <QTreeWidgetItemIterator>

namespace {

const int kNameColumn = 0;
const int kKeyColumn = 1;

// The name with its check box, and the key in the hidden column.
QStringList itemTexts(const QString &name, int key)
{
    return {name, QString::number(key)};
}

QTreeWidgetItem *checkable(QTreeWidgetItem *item)
{
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(kNameColumn, Qt::Unchecked);
    return item;
}

int checkedChildren(const QTreeWidgetItem *item, int column)
{
    int checked = 0;
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->checkState(column) == Qt::Checked)
            ++checked;
    return checked;
}

void appendKeyIfChecked(QStringList &keys, const QTreeWidgetItem *item)
{
    if (item->checkState(kNameColumn) == Qt::Checked)
        keys.append(item->text(kKeyColumn));
}

} // namespace

CExportFromDb::CExportFromDb(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CExportFromDb)
{
    ui->setupUi(this);
    ui->substationLineTreeWidget->setColumnHidden(kKeyColumn, true);
    setWindowFlags(windowFlags() | Qt::Window);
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

void CExportFromDb::buildTree()
{
    CConfiguration *config = g_mainWindowLink->config;
    config->loadStations();
    config->loadSubstations();
    config->loadLines();

    QTreeWidget *tree = ui->substationLineTreeWidget;
    tree->clear();
    const QSignalBlocker blocker(tree);
    for (const StationRec &station : qAsConst(config->stations)) {
        QTreeWidgetItem *networkItem = checkable(new QTreeWidgetItem(tree, itemTexts(station.name, station.id)));
        for (const SubstationRec &substation : qAsConst(config->substations)) {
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

void CExportFromDb::setCheckStateQuietly(QTreeWidgetItem *item, int column, Qt::CheckState state)
{
    const QSignalBlocker blocker(ui->substationLineTreeWidget);
    item->setCheckState(column, state);
}

bool CExportFromDb::anyItemChecked() const
{
    return *QTreeWidgetItemIterator(ui->substationLineTreeWidget, QTreeWidgetItemIterator::Checked) != nullptr;
}

void CExportFromDb::on_substationLineTreeWidget_itemChanged(QTreeWidgetItem *item, int column)
{
    // A checked line always has a checked substation and network, a checked
    // substation a checked network; a parent left without checked children is
    // unchecked. Changes downwards run these rules again for each child.
    const Qt::CheckState state = item->checkState(column);
    QTreeWidgetItem *parent = item->parent();
    if (!parent) {
        for (int i = 0; i < item->childCount(); ++i)
            item->child(i)->setCheckState(column, state);
    } else if (!parent->parent()) {
        for (int i = 0; i < item->childCount(); ++i)
            item->child(i)->setCheckState(column, state);
        if (state == Qt::Checked)
            setCheckStateQuietly(parent, column, Qt::Checked);
        if (checkedChildren(parent, column) == 0)
            setCheckStateQuietly(parent, column, Qt::Unchecked);
    } else {
        QTreeWidgetItem *network = parent->parent();
        if (state == Qt::Checked)
            setCheckStateQuietly(parent, column, Qt::Checked);
        const int checkedLines = checkedChildren(parent, column);
        if (state == Qt::Checked)
            setCheckStateQuietly(network, column, Qt::Checked);
        const int checkedSubstations = checkedChildren(network, column);
        if (checkedLines == 0)
            parent->setCheckState(column, Qt::Unchecked);
        if (checkedSubstations == 0)
            network->setCheckState(column, Qt::Unchecked);
    }
    ui->pushButton->setEnabled(anyItemChecked());
}

void CExportFromDb::on_pushButton_clicked()
{
    QStringList networks, substations, lines;
    QTreeWidget *tree = ui->substationLineTreeWidget;
    for (int n = 0; n < tree->topLevelItemCount(); ++n) {
        const QTreeWidgetItem *network = tree->topLevelItem(n);
        appendKeyIfChecked(networks, network);
        for (int s = 0; s < network->childCount(); ++s) {
            const QTreeWidgetItem *substation = network->child(s);
            appendKeyIfChecked(substations, substation);
            for (int l = 0; l < substation->childCount(); ++l)
                appendKeyIfChecked(lines, substation->child(l));
        }
    }

    const QString fileName =
        askSaveFileName(this, QStringLiteral("Сохранить"), QDir::currentPath() + QStringLiteral("/output/ExportVintaro.xml"),
                        QStringLiteral("Xml files (*.xml)"), QStringLiteral("xml"));
    if (fileName.isEmpty())
        return;

    // Written aside and swapped in whole: a failed export keeps the previous file.
    QSaveFile file(fileName);
    bool exported = file.open(QIODevice::WriteOnly);
    if (exported) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        NetworkExportWriter writer(networks, substations, lines, ui->checkBox->isChecked());
        exported = writer.write(&file) && commitSaveFile(file);
        QGuiApplication::restoreOverrideCursor();
    }
    if (!exported) {
        QMessageBox::critical(this, QStringLiteral("Экспорт"), QStringLiteral("Ошибка экспортирования"),
                              QMessageBox::Ok);
        return;
    }
    QMessageBox::information(this, QStringLiteral("Экспорт"), QStringLiteral("Экспорт успешно завершен"),
                             QMessageBox::Ok);
}

void CExportFromDb::on_pushButton_2_clicked()
{
    hide();
}
