/*
 * Gives each table cell a frameless line edit restricted by the table number validator. The editor
 * opens with the cell's displayed text and, on commit, writes the text back with every comma
 * turned into a point.
 */
#include "handbook/CChoicePathDelegate.h"

#include "handbook/TrosTableText.h"

#include <QLineEdit>

QWidget *CChoicePathDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setValidator(newTableNumberValidator(editor));
    return editor;
}

void CChoicePathDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // An editor of any other type is left untouched, here and in setModelData.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(index.data(Qt::DisplayRole).toString());
}

void CChoicePathDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        model->setData(index, line->text().replace(QLatin1Char(','), QLatin1Char('.')), Qt::EditRole);
}
