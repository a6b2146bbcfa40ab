/*
 * Shows the user's electrical network as a tree of network, substations, lines and segments, with
 * each entry's id in hidden column 1. Selecting a single entry describes it in the labels and
 * table, copies its ids into the selected* members through chooseEntry, and relabels the commands
 * for its level. The add, edit and sub-add dialogs and the delete all read those members, so each
 * command first calls chooseEntry on the current selection. A delete runs in one transaction
 * limited to the user's network and then rebuilds the tree. Search steps cyclically through the
 * matches, counted by m_searchPosition, and button1 hands a chosen line on.
 */
#include "handbook/CsubstationLineForm.h"
#include "ui_CsubstationLineForm.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CDbReadCheck.h"
#include "data/CDbTransaction.h"
#include "data/CurrentUser.h"
#include "data/MainWindowLink.h"
#include "data/UserAccess.h"
#include "handbook/CaddLineForm.h"
#include "handbook/CaddStationForm.h"
#include "handbook/CaddSublineForm.h"
#include "handbook/CaddSubstationForm.h"
#include "handbook/HandbookLink.h"
#include "handbook/NetworkTree.h"
#include "handbook/RefBookWindow.h"

#include <QHash>
#include <QIcon>
#include <QMessageBox>
#include <QTreeWidgetItemIterator>

namespace {
// The array is indexed by the level clamped to a segment, so its four titles follow the level
// order from network down to segment.
const char *const levelTitles[] = {"Информация о электрической сети:", "Информация о подстанции",
                                   "Информация о линии", "Информация об участке"};
} // namespace

CsubstationLineForm::CsubstationLineForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CsubstationLineForm)
{
    ui->setupUi(this);
    m_journal.setCategory(QStringLiteral("Vintaro.handbook.substationLineForm"));
    makeReferenceWindow(this);
    setReferenceTableLook(ui->aboutLineTableWidget);
    ui->aboutLineTableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Column 1 holds the entry ids that chooseEntry and describeEntry read back.
    ui->substationLineTreeWidget->hideColumn(1);
    ui->substationLineTreeWidget->setIconSize(QSize(24, 27));
}

CsubstationLineForm::~CsubstationLineForm()
{
    delete ui;
}

void CsubstationLineForm::showEvent(QShowEvent *event)
{
    m_journal.debug(QStringLiteral("Инициализация компонентов"));
    CDbReadCheck check;
    // The header is shown again on each opening, since the table's captions are kept even when it
    // is emptied.
    ui->aboutLineTableWidget->horizontalHeader()->show();
    updateTree();
    hideButtonsWithoutRights(ui->addButton, ui->editButton, ui->deleteButton);
    describeFirstNetwork();
    // A new opening starts the search over from the first match.
    m_searchPosition = -1;
    check.report(this);
    QWidget::showEvent(event);
}

void CsubstationLineForm::updateTree()
{
    m_journal.info(QStringLiteral("Обновление TreeView"));
    CDbReadCheck check;
    QTreeWidget *tree = ui->substationLineTreeWidget;
    // The tree, the table and the four labels are emptied first, so nothing from the old tree
    // stays described.
    tree->clear();
    emptyTable();
    for (QLabel *label : {ui->label1, ui->label2, ui->label3, ui->label4})
        label->clear();

    fillNetworkTree(tree);
    // A part of the network would pass for all of it.
    if (check.failed())
        tree->clear();
    // The rebuilt tree has nothing selected, and nothing is acted on unseen.
    offerCommandsFor(nullptr);
    check.report(this);
}

void CsubstationLineForm::describeFirstNetwork()
{
    QTreeWidget *tree = ui->substationLineTreeWidget;
    // Described, not selected: the commands wait for an entry the user selects.
    if (tree->topLevelItemCount() > 0) {
        CDbReadCheck check;
        describeEntry(tree->topLevelItem(0));
        check.report(this);
        return;
    }
    hideTable();
}

void CsubstationLineForm::hideTable()
{
    ui->aboutLineTableWidget->hide();
    emptyTable();
}

void CsubstationLineForm::emptyTable()
{
    // Its captions stay: a shown table without them would be headed by column numbers.
    ui->aboutLineTableWidget->clearContents();
    ui->aboutLineTableWidget->setRowCount(0);
}

void CsubstationLineForm::offerCommandsFor(const QTreeWidgetItem *entry)
{
    // Entries deeper than a segment count as segments. With nothing selected the captions are
    // those of the network level, which is what Add then creates.
    const int level = entry ? qMin(networkLevelOf(entry), int(NetworkLevelSegment)) : int(NetworkLevelStation);
    ui->addButton->setText(networkLevelCaption("Добавить", level));
    ui->editButton->setText(networkLevelCaption("Изменить", level));
    ui->deleteButton->setText(networkLevelCaption("Удалить", level));
    // A network needs nothing selected; a sibling goes under the selected entry's parent.
    ui->addButton->setEnabled(true);
    const bool chosen = entry != nullptr;
    ui->editButton->setEnabled(chosen);
    ui->deleteButton->setEnabled(chosen);
    // Nothing lies below a segment.
    const bool below = level != NetworkLevelSegment;
    if (below)
        ui->addSubButton->setText(networkLevelCaption("Добавить", level + 1));
    ui->addSubButton->setEnabled(chosen && below);
    // Sub-add is shown only when g_isCalcCreate is set, and it is enabled only when a chosen entry
    // has a level below it.
    ui->addSubButton->setVisible(below && g_isCalcCreate);
    const bool line = chosen && level == NetworkLevelLine;
    ui->button1->setEnabled(line);
    // The line hand-over button is visible only when a line is chosen and lineChoiceMode is 1.
    ui->button1->setVisible(line && lineChoiceMode == 1);
}

void CsubstationLineForm::on_substationLineTreeWidget_itemClicked(QTreeWidgetItem *item, int)
{
    // A click that took the selection away (Ctrl) has left nothing to act on.
    if (!item || !item->isSelected())
        return;
    CDbReadCheck check;
    describeEntry(item);
    offerCommandsFor(item);
    check.report(this);
}

void CsubstationLineForm::chooseEntry(const QTreeWidgetItem *item)
{
    // The id comes from the hidden column, and a top-level entry gets 0 as its parent id.
    const int id = item->text(1).toInt();
    const int parentId = item->parent() ? item->parent()->text(1).toInt() : 0;
    switch (qMin(networkLevelOf(item), int(NetworkLevelSegment))) {
    case NetworkLevelStation:
        selectedStationId = id;
        break;
    case NetworkLevelSubstation:
        selectedStationId = parentId;
        selectedSubstationId = id;
        break;
    case NetworkLevelLine:
        selectedSubstationId = parentId;
        selectedLineId = id;
        break;
    default:
        selectedLineId = parentId;
        selectedSegmentId = id;
        break;
    }
}

QTreeWidgetItem *CsubstationLineForm::selectedEntry() const
{
    const QList<QTreeWidgetItem *> selected = ui->substationLineTreeWidget->selectedItems();
    // Zero or several selected entries both give nullptr, so the commands act only on a single
    // entry.
    return selected.size() == 1 ? selected.first() : nullptr;
}

void CsubstationLineForm::describeEntry(QTreeWidgetItem *item)
{
    const int level = qMin(networkLevelOf(item), int(NetworkLevelSegment));
    const QString name = item->text(0);
    const int id = item->text(1).toInt();
    for (QLabel *label : {ui->label1, ui->label2, ui->label3, ui->label4})
        label->clear();
    chooseEntry(item);

    // Networks and substations have no table, so it is hidden and emptied for them.
    if (level < NetworkLevelLine)
        hideTable();
    else
        ui->aboutLineTableWidget->show();
    ui->infoLineGroupBox->setTitle(QString::fromUtf8(levelTitles[level]));

    switch (level) {
    case NetworkLevelStation:
        ui->label1->setText(QStringLiteral("Наименование электрической сети: ") + name);
        break;
    case NetworkLevelSubstation:
        ui->label1->setText(QStringLiteral("Наименование подстанции: ") + name);
        break;
    case NetworkLevelLine:
        describeLine(id);
        break;
    default:
        describeSegment(id);
        break;
    }
}

void CsubstationLineForm::on_substationLineTreeWidget_itemSelectionChanged()
{
    // A change of selection is routed through the click handler, so describing and relabelling
    // happen in one place.
    if (QTreeWidgetItem *entry = selectedEntry())
        on_substationLineTreeWidget_itemClicked(entry, 0);
    else
        offerCommandsFor(nullptr);
}

void CsubstationLineForm::on_substationLineTreeWidget_itemCollapsed(QTreeWidgetItem *item)
{
    // The walk starts at the selected entry itself, so the collapsed item becomes current when the
    // selection lies anywhere inside it.
    for (const QTreeWidgetItem *up = selectedEntry(); up; up = up->parent()) {
        if (up->parent() == item) {
            ui->substationLineTreeWidget->setCurrentItem(item);
            return;
        }
    }
}

void CsubstationLineForm::on_addButton_clicked()
{
    openDialogFor(ui->addButton);
}

void CsubstationLineForm::on_editButton_clicked()
{
    openDialogFor(ui->editButton);
}

void CsubstationLineForm::on_addSubButton_clicked()
{
    openDialogFor(ui->addSubButton);
}

void CsubstationLineForm::openDialogFor(const QPushButton *button)
{
    // The dialogs act on the selection members, which a dialog's list may
    // have moved since; only a network is added with nothing selected.
    const QTreeWidgetItem *entry = selectedEntry();
    if (entry)
        chooseEntry(entry);
    else if (button != ui->addButton)
        return;
    // The button's caption carries the level, and the flag tells the dialog whether it edits an
    // entry or adds one.
    openNetworkDialog(button->text(), button == ui->editButton);
}

void CsubstationLineForm::on_deleteButton_clicked()
{
    const QTreeWidgetItem *entry = selectedEntry();
    if (!entry)
        return;
    chooseEntry(entry);
    CDbReadCheck check;
    // The tree is rebuilt whatever the answer, so the list reflects the database after any
    // outcome.
    const BranchDeletion deletion = askAndDeleteBranch(this, ui->deleteButton->text());
    updateTree();
    // Nothing may stay described or chosen that no longer exists.
    if (deletion == BranchDeletion::Deleted)
        describeFirstNetwork();
    // A failed delete has said why; the rebuild after it says nothing more.
    if (deletion != BranchDeletion::Failed)
        check.report(this);
}

CsubstationLineForm::BranchDeletion CsubstationLineForm::askAndDeleteBranch(QWidget *parent, const QString &caption)
{
    // A caption that matches no level gives -1, which counts as declined, as do a missing delete
    // right or a No answer.
    const int level = networkLevelOfCaption("Удалить", caption);
    if (level < 0 || !checkUserRight(parent, UserRight::Delete)
        || QMessageBox::question(parent, QStringLiteral("Вопрос"), QStringLiteral("Вы действительно хотите удалить запись?"),
                                 QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return BranchDeletion::Declined;
    QString error;
    if (!deleteBranch(level, error)) {
        QMessageBox::critical(parent, QStringLiteral("Ошибка"), QStringLiteral("Запись не удалена:\n") + error);
        return BranchDeletion::Failed;
    }
    return BranchDeletion::Deleted;
}

bool CsubstationLineForm::deleteBranch(int level, QString &error)
{
    // All statements share one transaction, and the commit comes only after every step has
    // succeeded.
    CDbTransaction transaction(g_dbConnection);
    if (!transaction.isOpen()) {
        error = transaction.error();
        return false;
    }
    // Every statement keeps to the user's network ($2): the selection may stem
    // from a tree built before another user moved or deleted the entry.
    int changed = 0;
    // changed receives the row count of the last command run, and runEntry reads it.
    const auto run = [&error, &changed](const QString &sql, int id) {
        // The id binds to $1 and the user's network id to $2 in every statement.
        return g_dbConnection.execCommandParams(sql, {id, g_userStationId}, error, &changed) == PGRES_COMMAND_OK;
    };
    // The entry itself, deleted last; nothing found means it is gone or lies elsewhere.
    const auto runEntry = [&](const QString &sql, int id, const char *existsSql) {
        if (!run(sql, id))
            return false;
        // Zero rows deleted turns into an error built from the existence query, so the transaction
        // is never committed without the entry being removed.
        if (changed > 0)
            return true;
        error = unreachedRowMessage(QString::fromLatin1(existsSql), id);
        return false;
    };
    bool done = false;
    switch (level) {
    case NetworkLevelStation:
        // Lines, segments and archived tasks follow their substations through the cascading keys.
        done = run(QStringLiteral("DELETE FROM SUBSTATION WHERE bs_id=$1 AND ") + networkIsUsers(QStringLiteral("bs_id"), 2),
                   selectedStationId)
               && runEntry(QStringLiteral("DELETE FROM STATION WHERE id=$1 AND ") + networkIsUsers(QStringLiteral("id"), 2),
                           selectedStationId, "SELECT 1 FROM STATION WHERE id=$1");
        break;
    case NetworkLevelSubstation:
        // Segments, then lines, then the substation are deleted, so each row goes before the rows
        // it refers to.
        done = run(QStringLiteral("DELETE FROM LINESEGMENT WHERE l_id IN (SELECT l_id FROM LINE WHERE sbs_id=$1) AND ")
                       + substationInUsersNetwork(QStringLiteral("$1::int"), 2),
                   selectedSubstationId)
               && run(QStringLiteral("DELETE FROM LINE WHERE sbs_id=$1 AND ")
                          + substationInUsersNetwork(QStringLiteral("sbs_id"), 2),
                      selectedSubstationId)
               && runEntry(QStringLiteral("DELETE FROM SUBSTATION WHERE sbs_id=$1 AND ")
                               + networkIsUsers(QStringLiteral("bs_id"), 2),
                           selectedSubstationId, "SELECT 1 FROM SUBSTATION WHERE sbs_id=$1");
        break;
    case NetworkLevelLine:
        // The line's segments are deleted before the line itself.
        done = run(QStringLiteral("DELETE FROM LINESEGMENT WHERE l_id=$1 AND ") + lineInUsersNetwork(QStringLiteral("l_id"), 2),
                   selectedLineId)
               && runEntry(QStringLiteral("DELETE FROM LINE WHERE l_id=$1 AND ")
                               + substationInUsersNetwork(QStringLiteral("sbs_id"), 2),
                           selectedLineId, "SELECT 1 FROM LINE WHERE l_id=$1");
        break;
    default:
        // A segment has nothing beneath it, so only the entry statement runs.
        done = runEntry(QStringLiteral("DELETE FROM LINESEGMENT WHERE l_s_id=$1 AND ")
                            + lineInUsersNetwork(QStringLiteral("l_id"), 2),
                        selectedSegmentId, "SELECT 1 FROM LINESEGMENT WHERE l_s_id=$1");
        break;
    }
    if (!done)
        return false;
    if (!transaction.commit()) {
        error = transaction.error();
        return false;
    }
    return true;
}

void CsubstationLineForm::on_pushButton_clicked()
{
    QTreeWidget *tree = ui->substationLineTreeWidget;
    {
        // The blocker keeps clearSelection from firing the selection handler; the commands are
        // reset explicitly right after.
        const QSignalBlocker blocker(tree);
        tree->clearSelection();
    }
    // Until a match is selected nothing is.
    offerCommandsFor(nullptr);
    if (tree->topLevelItemCount() == 0)
        return;
    // Both the pattern and the names are lowercased, so the match ignores case; an empty pattern
    // matches every entry.
    const QString pattern = ui->textBox1->text().toLower();
    // Depth first through every entry, collapsed branches included.
    int number = 0;
    QTreeWidgetItem *first = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem *item = *it;
        if (!item->text(0).toLower().contains(pattern))
            continue;
        ++number;
        if (!first)
            first = item;
        // m_searchPosition is the number of the last match shown. With -1 the first match is shown
        // and the position becomes 1, and the next click skips to match 2.
        if (number > m_searchPosition) {
            m_searchPosition = number;
            showFound(item);
            return;
        }
    }
    // Past the last match: start again at the first.
    m_searchPosition = 1;
    if (first)
        showFound(first);
}

void CsubstationLineForm::showFound(QTreeWidgetItem *item)
{
    QTreeWidget *tree = ui->substationLineTreeWidget;
    tree->setCurrentItem(item);
    for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    // Emitting itemClicked runs the click handler, which describes the entry and offers its
    // commands.
    emit tree->itemClicked(item, 0);
    // The entry is scrolled to only after its parents are expanded, so the item is visible when
    // the view centres on it.
    tree->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

void CsubstationLineForm::on_textBox1_textChanged(const QString &)
{
    // Any edit of the pattern restarts the search at its first match.
    m_searchPosition = -1;
}

void CsubstationLineForm::on_button1_clicked()
{
    const QTreeWidgetItem *entry = selectedEntry();
    // The level is not clamped here, so only an entry exactly at line level is handed over.
    if (!entry || networkLevelOf(entry) != NetworkLevelLine)
        return;
    chooseEntry(entry);
    // The chosen ids have just been set by chooseEntry, and the window hides after the hand-over.
    g_handbookLink->takeChosenLine();
    hide();
}

void CsubstationLineForm::on_closeButton_clicked()
{
    hide();
}
