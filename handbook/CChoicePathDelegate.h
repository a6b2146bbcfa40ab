#pragma once

#include <QStyledItemDelegate>

// The cell editor of a protection wire's resistance and reactance columns: a
// frameless line edit that takes digits with one "." or ","; the cell
// receives the text with a decimal point.
class CChoicePathDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
