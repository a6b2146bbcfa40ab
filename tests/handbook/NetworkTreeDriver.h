#pragma once

#include "app/MainWindow.h"
#include "handbook/CaddLineForm.h"
#include "handbook/CaddStationForm.h"
#include "handbook/CaddSublineForm.h"
#include "handbook/CaddSubstationForm.h"
#include "handbook/CsubstationLineForm.h"
#include "tests/handbook/RefBookDriver.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

// Drives the network tree of a started program as a user would: the tool
// button, clicks on entries, the buttons under the tree and the dialogs' fields.
namespace networktree {

// The demonstration network: one electric network, its two substations, their
// lines and segments, in the order of their names.
const QString kNetwork = QStringLiteral("Региональный филиал сетевой компании");

using refbook::button;
using refbook::CaseLabel;
using refbook::child;
using refbook::enter;
using refbook::headerTexts;
using refbook::journalMark;
using refbook::journalSince;

inline QTreeWidget *treeOf(const CsubstationLineForm *form)
{
    return child<QTreeWidget>(form, "substationLineTreeWidget");
}

inline QTableWidget *tableOf(const CsubstationLineForm *form)
{
    return child<QTableWidget>(form, "aboutLineTableWidget");
}

inline QString labelText(const QWidget *window, const char *name)
{
    return child<QLabel>(window, name)->text();
}

// Opens the tree from its tool button.
inline CsubstationLineForm *openTree(MainWindow &window)
{
    window.findChild<QToolButton *>(QStringLiteral("toolButton_2"))->click();
    return window.substationLineForm;
}

// The entry reached by these names from the top, or null.
inline QTreeWidgetItem *entry(const QTreeWidget *tree, const QStringList &path)
{
    QTreeWidgetItem *found = nullptr;
    for (const QString &name : path) {
        const int count = found ? found->childCount() : tree->topLevelItemCount();
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem *each = found ? found->child(i) : tree->topLevelItem(i);
            if (each->text(0) == name)
                next = each;
        }
        if (!next)
            return nullptr;
        found = next;
    }
    return found;
}

// Opens the branches above the entry, as a user would, and clicks its name.
inline void clickEntry(QTreeWidget *tree, QTreeWidgetItem *item)
{
    QVERIFY(item);
    for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

inline void clickPath(CsubstationLineForm *form, const QStringList &path)
{
    QTreeWidgetItem *item = entry(treeOf(form), path);
    QVERIFY2(item, qPrintable(path.join(QLatin1Char('/'))));
    clickEntry(treeOf(form), item);
}

// The tree, depth first, one entry a line, indented by two blanks per level.
inline QStringList treeLines(const QTreeWidget *tree)
{
    QStringList lines;
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *item, int level) {
        lines << QString(2 * level, QLatin1Char(' ')) + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), level + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

inline bool anyExpanded(const QTreeWidget *tree)
{
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        if ((*it)->isExpanded())
            return true;
    return false;
}

// Each row's cells joined by '|'.
inline QStringList tableRows(const QTableWidget *table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << (table->item(row, column) ? table->item(row, column)->text() : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The four selection members, as "network substation line segment".
inline QString selection(const CsubstationLineForm *form)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(form->selectedStationId)
        .arg(form->selectedSubstationId)
        .arg(form->selectedLineId)
        .arg(form->selectedSegmentId);
}

// The captions of Add, Edit, Delete and Add-sub joined by '|'.
inline QString captions(const CsubstationLineForm *form)
{
    QStringList texts;
    for (const char *name : {"addButton", "editButton", "deleteButton", "addSubButton"})
        texts << button(form, name)->text();
    return texts.join(QLatin1Char('|'));
}

// Picks an item of a combo box with the keyboard, as a user may (each step is
// a choice of the user: the box emits `activated`).
inline void pick(QWidget *dialog, const char *object, const QString &text)
{
    auto *combo = child<QComboBox>(dialog, object);
    QVERIFY2(combo, object);
    QTest::keyClick(combo, Qt::Key_Home);
    while (combo->currentText() != text && combo->currentIndex() < combo->count() - 1)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), text);
}

inline QString comboText(const QWidget *dialog, const char *object)
{
    return child<QComboBox>(dialog, object)->currentText();
}

inline QString fieldText(const QWidget *dialog, const char *object)
{
    return child<QLineEdit>(dialog, object)->text();
}

inline QString line(const char *level, const char *category, const QString &message)
{
    return QStringLiteral("%1|Vintaro.handbook.%2|%3").arg(QLatin1String(level), QLatin1String(category), message);
}

} // namespace networktree
