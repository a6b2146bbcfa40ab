#pragma once

#include <QStringList>

class QTreeWidget;
class QWidget;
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

// Ticks ("+name") and clears ("-name") the named items in turn, as a user
// clicking their boxes. After each step `button` must be enabled exactly while
// some item is checked, and no box may stay half-checked at the end. Returns
// what went otherwise, empty when nothing did.
QString applyCheckSteps(QTreeWidget *tree, const QStringList &steps, const QWidget *button);
