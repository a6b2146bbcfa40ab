#include "tests/support/TreeItems.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

QTreeWidgetItem *treeItemNamed(QTreeWidget *tree, const QString &name)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.first() : nullptr;
}

QStringList checkedItemNames(QTreeWidget *tree)
{
    QStringList names;
    for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::Checked); *it; ++it)
        names.append((*it)->text(0));
    return names;
}

QStringList indentedTreeLines(QTreeWidget *tree, int columns)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int level = 0;
        for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++level;
        QStringList texts;
        for (int column = 0; column < columns; ++column)
            texts.append((*it)->text(column));
        lines.append(QString(2 * level, QLatin1Char(' ')) + texts.join(QLatin1Char('#')));
    }
    return lines;
}
