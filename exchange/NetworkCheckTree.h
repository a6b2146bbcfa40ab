#pragma once

#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

// The check tree of electric networks, substations and lines that the export
// and import windows share: column 0 holds the name and the box, column 1 the
// key. A checked line always has a checked substation and network, a checked
// substation a checked network, and a parent left without checked children is
// unchecked; only the states checked and unchecked occur.
namespace NetworkCheckTree {

const int kNameColumn = 0;
const int kKeyColumn = 1;

// Makes a new item checkable and unchecked; returns it.
QTreeWidgetItem *checkable(QTreeWidgetItem *item);

// Keeps parents and children in line after an item's box changed. Meant for
// the tree's itemChanged signal: changes downwards let the signal through and
// so run the rules again for each child; changes upwards are made quietly.
void applyCheckRules(QTreeWidget *tree, QTreeWidgetItem *item, int column);

bool anyItemChecked(QTreeWidget *tree);

// The keys and names of the checked items of each level, in tree order; the
// children of unchecked items are visited too.
struct CheckedItems
{
    QStringList networkIds, networkNames;
    QStringList substationIds, substationNames;
    QStringList lineIds, lineNames;
};
CheckedItems checkedItems(const QTreeWidget *tree);

} // namespace NetworkCheckTree
