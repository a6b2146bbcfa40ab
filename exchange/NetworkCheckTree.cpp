/*
 * Keeps the checks of a three-level tree (networks, substations, lines) consistent and reads the
 * checked items back out. applyCheckRules pushes a changed state down to children and up to
 * parents. Changes it makes upwards block the tree's signals, while changes downwards let
 * itemChanged run the rules again for each child.
 */
#include "exchange/NetworkCheckTree.h"

#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace NetworkCheckTree {

namespace {

// Counts direct children only; grandchildren are not looked at.
int checkedChildren(const QTreeWidgetItem *item, int column)
{
    int checked = 0;
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->checkState(column) == Qt::Checked)
            ++checked;
    return checked;
}

// Sets a check state without running the rules again.
void setCheckStateQuietly(QTreeWidget *tree, QTreeWidgetItem *item, int column, Qt::CheckState state)
{
    // Without the blocker, itemChanged would run the rules for the parent, which would push its
    // new state down onto all of its children.
    const QSignalBlocker blocker(tree);
    item->setCheckState(column, state);
}

void appendIfChecked(QStringList &keys, QStringList &names, const QTreeWidgetItem *item)
{
    if (item->checkState(kNameColumn) != Qt::Checked)
        return;
    keys.append(item->text(kKeyColumn));
    names.append(item->text(kNameColumn));
}

} // namespace

QTreeWidgetItem *checkable(QTreeWidgetItem *item)
{
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(kNameColumn, Qt::Unchecked);
    return item;
}

void applyCheckRules(QTreeWidget *tree, QTreeWidgetItem *item, int column)
{
    const Qt::CheckState state = item->checkState(column);
    QTreeWidgetItem *parent = item->parent();
    if (!parent) {
        // Each child's change fires itemChanged, so the substation rules run and pass the state on
        // to its lines.
        for (int i = 0; i < item->childCount(); ++i)
            item->child(i)->setCheckState(column, state);
    } else if (!parent->parent()) {
        for (int i = 0; i < item->childCount(); ++i)
            item->child(i)->setCheckState(column, state);
        if (state == Qt::Checked)
            setCheckStateQuietly(tree, parent, column, Qt::Checked);
        // Example: a network with substations A (checked) and B (unchecked); unchecking A leaves
        // zero checked children, so the network is unchecked.
        if (checkedChildren(parent, column) == 0)
            setCheckStateQuietly(tree, parent, column, Qt::Unchecked);
    } else {
        QTreeWidgetItem *network = parent->parent();
        if (state == Qt::Checked)
            setCheckStateQuietly(tree, parent, column, Qt::Checked);
        // Both counts are taken before anything is unchecked, so the network count still includes
        // this substation.
        const int checkedLines = checkedChildren(parent, column);
        if (state == Qt::Checked)
            setCheckStateQuietly(tree, network, column, Qt::Checked);
        const int checkedSubstations = checkedChildren(network, column);
        // This change is not blocked; with the rules wired to itemChanged, the substation rules
        // then run and uncheck the network when it has no other checked substation.
        if (checkedLines == 0)
            parent->setCheckState(column, Qt::Unchecked);
        if (checkedSubstations == 0)
            network->setCheckState(column, Qt::Unchecked);
    }
}

bool anyItemChecked(QTreeWidget *tree)
{
    // The iterator starts at the first checked item anywhere in the tree, or at null when there is
    // none.
    return *QTreeWidgetItemIterator(tree, QTreeWidgetItemIterator::Checked) != nullptr;
}

CheckedItems checkedItems(const QTreeWidget *tree)
{
    CheckedItems checked;
    // Only three levels are visited; any deeper items are ignored.
    for (int n = 0; n < tree->topLevelItemCount(); ++n) {
        const QTreeWidgetItem *network = tree->topLevelItem(n);
        appendIfChecked(checked.networkIds, checked.networkNames, network);
        for (int s = 0; s < network->childCount(); ++s) {
            const QTreeWidgetItem *substation = network->child(s);
            appendIfChecked(checked.substationIds, checked.substationNames, substation);
            for (int l = 0; l < substation->childCount(); ++l)
                appendIfChecked(checked.lineIds, checked.lineNames, substation->child(l));
        }
    }
    return checked;
}

} // namespace NetworkCheckTree
