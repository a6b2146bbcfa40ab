#pragma once

#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

// Reading the check trees of the exchange windows in tests.

// The one item whose column 0 reads `name`, at any level; null when there is
// none or more than one.
QTreeWidgetItem *treeItemNamed(QTreeWidget *tree, const QString &name);
// Column 0 of the checked items, in tree order.
QStringList checkedItemNames(QTreeWidget *tree);
// Every item in tree order: two blanks per level, then the texts of its first
// `columns` columns joined by "#".
QStringList indentedTreeLines(QTreeWidget *tree, int columns);
