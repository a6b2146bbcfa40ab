#pragma once

#include "exchange/ConfigFileReader.h"
#include "exchange/ConfigFileWrite.h"

#include <QVector>
#include <QWidget>

class QPushButton;
class QTreeWidgetItem;
namespace Ui {
class CpreviewImport;
}

// The preview of a read configuration file: the database's network tree on
// the left, the file's segments on the right. The user drags segments onto
// lines; each drop is a pending move, shown as a green copy under the line,
// until "Импорт" writes the moves or a rebuild of the database tree drops
// them. The buttons under the database tree edit the network through the
// network book's dialogs.
class CpreviewImport : public QWidget
{
    Q_OBJECT
public:
    explicit CpreviewImport(QWidget *parent = nullptr);
    ~CpreviewImport() override;

    // Takes a read file's data: rebuilds both trees and drops pending moves.
    void setData(ConfigFileData data);
    // Rebuilds the database tree from freshly loaded caches; pending moves end.
    void rebuildDbTree();
    const QVector<PendingSegmentMove> &pendingMoves() const { return m_moves; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_treeView2_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void on_substationLineTreeWidget_itemClicked(QTreeWidgetItem *item, int column);
    // The arrow keys select as a click does, and are followed alike.
    void on_substationLineTreeWidget_itemSelectionChanged();
    void on_addButton_clicked();
    void on_addSubButton_clicked();
    void on_editButton_clicked();
    void on_deleteButton_clicked();
    void on_importButton_clicked();
    void on_clearButton_clicked();
    void on_closeButton_clicked();

private:
    void buildReadTree();
    // The line item under a point of the database tree's viewport, or null.
    QTreeWidgetItem *lineAt(const QPoint &position) const;
    void dropOnto(QTreeWidgetItem *line);
    void openDialogFor(const QPushButton *button);
    // Writes the pending moves; false when the database refused them.
    bool importMoves();

    ConfigFileData m_data;
    QVector<PendingSegmentMove> m_moves;
    QTreeWidgetItem *m_draggedItem = nullptr;
    Ui::CpreviewImport *ui;
};
