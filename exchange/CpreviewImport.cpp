/*
 * A window that pairs a tree of a read file's segments (treeView2) with the database network tree,
 * and turns drags between them into pending moves. Selecting a segment row in the read tree stores
 * it in m_draggedItem and enables dragging. A filter on the database tree's viewport lets only a
 * line take the drop; the drop appends a PendingSegmentMove, adds a green copy under the line and
 * deletes the source row. importMoves passes m_moves to writeMovedSegments. Every rebuild of the
 * database tree (after an import, a delete, a clear or setData) discards the moves together with
 * their green copies.
 */
#include "exchange/CpreviewImport.h"
#include "ui_CpreviewImport.h"

#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "exchange/ConfigFileTree.h"
#include "exchange/ImportMessages.h"
#include "handbook/CsubstationLineForm.h"
#include "handbook/HandbookLink.h"
#include "handbook/NetworkTree.h"
#include "handbook/NetworkTreeIcons.h"

#include <QDateTime>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>

namespace {

// The hidden second column holds each item's key as text: the database id in the network tree, the
// node key in the read tree. An empty key reads back as 0 through toInt.
const int kKeyColumn = 1;
// What a tree view puts on the clipboard of a drag of its rows.
const char *const kItemListFormat = "application/x-qabstractitemmodeldatalist";

// Mirrors the node hierarchy depth-first; a negative key leaves the key column empty.
void addNodes(QTreeWidgetItem *parent, const QVector<ConfigTreeNode> &nodes)
{
    for (const ConfigTreeNode &node : nodes) {
        auto *item = new QTreeWidgetItem(parent, {node.caption, node.key >= 0 ? QString::number(node.key) : QString()});
        addNodes(item, node.children);
    }
}

// A pending copy is recognised only by the green background that dropOnto gives it.
bool isPendingCopy(const QTreeWidgetItem *item)
{
    return item->background(0).color() == QColor(Qt::green);
}

} // namespace

CpreviewImport::CpreviewImport(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CpreviewImport)
{
    ui->setupUi(this);
    // Qt::Window makes the widget a top-level window despite its parent; the modality blocks the
    // application's other windows while it is shown.
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    setAcceptDrops(true);
    // Drag events reach the viewport, not the tree itself, so the viewport must accept drops and
    // is watched by eventFilter, which then decides every drop.
    ui->substationLineTreeWidget->setAcceptDrops(true);
    ui->substationLineTreeWidget->viewport()->setAcceptDrops(true);
    ui->substationLineTreeWidget->viewport()->installEventFilter(this);
    // Hidden from the user but still read by the code.
    ui->substationLineTreeWidget->hideColumn(kKeyColumn);
    ui->treeView2->hideColumn(kKeyColumn);
    ui->substationLineTreeWidget->setIconSize(QSize(24, 27));
}

CpreviewImport::~CpreviewImport()
{
    delete ui;
}

void CpreviewImport::showEvent(QShowEvent *event)
{
    // The rights do not change during a run: a hidden button is never shown again.
    if (!g_isCalcCreate) {
        ui->addButton->hide();
        ui->addSubButton->hide();
        ui->importButton->hide();
    }
    if (!g_isCalcEdit)
        ui->editButton->hide();
    if (!g_isCalcDelete)
        ui->deleteButton->hide();
    QWidget::showEvent(event);
}

// The moves are cleared and then both trees are rebuilt from the new data.
void CpreviewImport::setData(ConfigFileData data)
{
    m_data = std::move(data);
    m_moves.clear();
    buildReadTree();
    rebuildDbTree();
}

void CpreviewImport::buildReadTree()
{
    // Clearing the tree deletes its items, so the pointer into them is dropped first.
    m_draggedItem = nullptr;
    ui->treeView2->clear();
    addNodes(ui->treeView2->invisibleRootItem(), configFileTree(m_data));
}

void CpreviewImport::rebuildDbTree()
{
    fillNetworkTree(ui->substationLineTreeWidget);
    // The green copies vanish with the old tree, so their moves end here too.
    m_moves.clear();
}

void CpreviewImport::on_treeView2_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    if (!current)
        return;
    // Segments only: under a line, and for DC files the line lies under an entry.
    const bool segment = current->parent() && (m_data.type != QLatin1String("DC") || current->parent()->parent());
    // Worked case: for a non-DC file a top-level line has no parent and cannot be dragged, while
    // its child segment can; in a DC file (entry, line, segment) only the third level can.
    ui->treeView2->setDragEnabled(segment);
    m_draggedItem = segment ? current : nullptr;
}

QTreeWidgetItem *CpreviewImport::lineAt(const QPoint &position) const
{
    QTreeWidgetItem *item = ui->substationLineTreeWidget->itemAt(position);
    // Stations, substations and segments give null, so a drop on any of them is refused.
    return item && networkLevelOf(item) == NetworkLevelLine ? item : nullptr;
}

bool CpreviewImport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->substationLineTreeWidget->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // The line is looked up only while a read-tree segment is selected and the drag carries
        // tree rows; any other drag gets null.
        QTreeWidgetItem *line = m_draggedItem && drop->mimeData()->hasFormat(QLatin1String(kItemListFormat))
                                    ? lineAt(drop->pos())
                                    : nullptr;
        // A drag may pass over other entries; only a line takes the drop.
        if (event->type() == QEvent::DragEnter) {
            // Accepting the enter even over a non-line is what lets the later DragMove events
            // arrive and be judged position by position.
            drop->setAccepted(m_draggedItem != nullptr);
            return true;
        }
        if (!line) {
            // Returning true keeps the tree's own drop handling out in every case.
            drop->ignore();
            return true;
        }
        // A copy, so that the read tree does not remove the row itself: this window does.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Only the drop itself records the move; DragMove merely accepts.
        if (event->type() == QEvent::Drop)
            dropOnto(line);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// Example: dropping "A/B" with key 7 onto a line whose key is 12 appends {12, 7, "A/B"}. The
// pointer is cleared before the source row is deleted, so it never refers to a freed item.
void CpreviewImport::dropOnto(QTreeWidgetItem *line)
{
    const QString caption = m_draggedItem->text(0);
    const QString key = m_draggedItem->text(kKeyColumn);
    m_moves.append({line->text(kKeyColumn).toInt(), key.toInt(), caption});
    auto *copy = new QTreeWidgetItem(line, {caption, key});
    copy->setIcon(0, QIcon(segmentIconPath()));
    copy->setBackground(0, QColor(Qt::green));
    line->setExpanded(true);
    QTreeWidgetItem *moved = m_draggedItem;
    m_draggedItem = nullptr;
    delete moved;
}

// Stores the clicked item's id and its parent's id in the network book's selection fields, which
// its dialogs read. A line with key 12 under substation 3 sets selectedLineId 12 and
// selectedSubstationId 3; any level deeper than a line counts as a segment.
void CpreviewImport::on_substationLineTreeWidget_itemClicked(QTreeWidgetItem *item, int)
{
    CsubstationLineForm *book = g_handbookLink->substationLineForm;
    const int level = networkLevelOf(item);
    const int id = item->text(kKeyColumn).toInt();
    // A top-level station has no parent, giving 0.
    const int parentId = item->parent() ? item->parent()->text(kKeyColumn).toInt() : 0;
    switch (level) {
    case NetworkLevelStation:
        book->selectedStationId = id;
        break;
    case NetworkLevelSubstation:
        book->selectedSubstationId = id;
        book->selectedStationId = parentId;
        break;
    case NetworkLevelLine:
        book->selectedLineId = id;
        book->selectedSubstationId = parentId;
        break;
    default:
        book->selectedSegmentId = id;
        book->selectedLineId = parentId;
        break;
    }
    ui->addButton->setText(networkLevelCaption("Добавить", level));
    ui->editButton->setText(networkLevelCaption("Изменить", level));
    ui->deleteButton->setText(networkLevelCaption("Удалить", level));
    // Above the segment level the sub-button names the next level down, and the method ends here.
    if (level < NetworkLevelSegment) {
        ui->addSubButton->setText(networkLevelCaption("Добавить", level + 1));
        return;
    }
    // A green copy is not in the database yet: it can be neither changed nor deleted.
    const bool stored = !isPendingCopy(item);
    ui->editButton->setEnabled(stored);
    ui->deleteButton->setEnabled(stored);
    ui->addSubButton->setEnabled(false);
    ui->addSubButton->hide();
}

void CpreviewImport::on_substationLineTreeWidget_itemSelectionChanged()
{
    const QList<QTreeWidgetItem *> selected = ui->substationLineTreeWidget->selectedItems();
    // Only a single selection is followed.
    if (selected.size() == 1)
        on_substationLineTreeWidget_itemClicked(selected.first(), 0);
}

void CpreviewImport::on_addButton_clicked()
{
    // With moves pending, the user may save them first: Yes with a failed import cancels the add,
    // while No opens the dialog with the moves still pending.
    if (!m_moves.isEmpty()
        && QMessageBox::question(this, QStringLiteral("Вопрос"),
                                 QStringLiteral("Сохранить текущие изменения в структуре линий?"),
                                 QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes
        && !importMoves())
        return;
    openDialogFor(ui->addButton);
}

void CpreviewImport::on_addSubButton_clicked()
{
    openDialogFor(ui->addSubButton);
}

void CpreviewImport::on_editButton_clicked()
{
    openDialogFor(ui->editButton);
}

void CpreviewImport::openDialogFor(const QPushButton *button)
{
    // The edit flag is set only for the edit button; the button's text carries the level caption
    // chosen on the last click.
    openNetworkDialog(button->text(), button == ui->editButton);
}

void CpreviewImport::on_deleteButton_clicked()
{
    g_handbookLink->substationLineForm->askAndDeleteBranch(this, ui->deleteButton->text());
    // The rebuild also discards any pending moves.
    rebuildDbTree();
}

bool CpreviewImport::importMoves()
{
    // When refused here, nothing is written and the moves stay pending.
    if (!mayImportReferenceRows(this))
        return false;
    const ConfigWriteOutcome outcome =
        writeMovedSegments(g_dbConnection, m_moves, m_data, QDateTime::currentDateTime());
    // After a failure the moves and their green copies remain, so the import can be retried.
    if (outcome.failed) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Импорт не выполнен, база данных не изменена:\n") + outcome.failure);
        return false;
    }
    rebuildDbTree();
    const bool skipped = !outcome.skippedSegments.isEmpty() || !outcome.skippedTasks.isEmpty();
    const QString title = QStringLiteral("ПК Винтаро-4.0 - импорт");
    const QString text = importOutcomeText(outcome);
    // A warning rather than information whenever any segment or task was skipped.
    if (skipped)
        QMessageBox::warning(this, title, text, QMessageBox::Ok);
    else
        QMessageBox::information(this, title, text, QMessageBox::Ok);
    return true;
}

void CpreviewImport::on_importButton_clicked()
{
    importMoves();
}

void CpreviewImport::on_clearButton_clicked()
{
    // The read tree regains the rows that drops had deleted.
    m_moves.clear();
    buildReadTree();
    rebuildDbTree();
}

void CpreviewImport::on_closeButton_clicked()
{
    // Hiding keeps the data and the moves for the next showing.
    hide();
}
