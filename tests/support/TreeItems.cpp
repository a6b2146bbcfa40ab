/*
 * Reads and drives the check boxes of a QTreeWidget for tests. applyCheckSteps relies on the
 * exact-name lookup and the checked listing, so a step whose name is ambiguous ends the run with a
 * message.
 */
#include "tests/support/TreeItems.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>

QTreeWidgetItem *treeItemNamed(QTreeWidget *tree, const QString &name)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    // Duplicates count as a miss: two items named "A" give null, just as none would.
    return found.size() == 1 ? found.first() : nullptr;
}

QStringList checkedItemNames(QTreeWidget *tree)
{
    QStringList names;
    // The Checked flag skips unchecked and half-checked items alike.
    for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::Checked); *it; ++it)
        names.append((*it)->text(0));
    return names;
}

QStringList indentedTreeLines(QTreeWidget *tree, int columns)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int level = 0;
        // Depth comes from walking up the parents: a top-level item gets no blanks, a grandchild
        // gets four.
        for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++level;
        QStringList texts;
        for (int column = 0; column < columns; ++column)
            texts.append((*it)->text(column));
        lines.append(QString(2 * level, QLatin1Char(' ')) + texts.join(QLatin1Char('#')));
    }
    return lines;
}

QString applyCheckSteps(QTreeWidget *tree, const QStringList &steps, const QWidget *button)
{
    for (const QString &step : steps) {
        // The first character is the sign, and anything but '+' clears, so "*Name" also unchecks
        // Name.
        QTreeWidgetItem *target = treeItemNamed(tree, step.mid(1));
        if (!target)
            return QStringLiteral("no single item named by step %1").arg(step);
        target->setCheckState(0, step.startsWith(QLatin1Char('+')) ? Qt::Checked : Qt::Unchecked);
        // Recounted after each step, since a change may also reach the parents or children of the
        // target.
        const bool anyChecked = !checkedItemNames(tree).isEmpty();
        if (button->isEnabled() != anyChecked)
            return QStringLiteral("after step %1 the button is %2 with %3 checked")
                .arg(step, button->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                     anyChecked ? QStringLiteral("items") : QStringLiteral("nothing"));
    }
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::PartiallyChecked)
            return QStringLiteral("%1 is half-checked").arg((*it)->text(0));
    return QString();
}
