#pragma once

#include "handbook/RefBookJournal.h"

#include <QWidget>

class CRefBookEditBase;
class QPushButton;
class QTreeWidgetItem;

namespace Ui {
class CsubstationLineForm;
}

// The network tree: electric networks, their substations, the lines leaving
// each substation and the segments of each line. It describes the entry
// clicked last, adds and edits entries through the main window's four network
// dialogs, deletes entries with their branches, finds entries by a piece of
// their name and, in line-choice mode, hands the clicked line to the task panel.
class CsubstationLineForm : public QWidget
{
    Q_OBJECT
public:
    explicit CsubstationLineForm(QWidget *parent = nullptr);
    ~CsubstationLineForm() override;

    // Reloads the caches and rebuilds the tree, collapsed and with nothing
    // selected: until an entry is selected again only a network can be added.
    void updateTree();
    // The lower table: the segments of a line, or the one wire type of a segment.
    void showSegmentTable(int lineId);
    void showWireTypeTable(int wireTypeId);

    // What the clicks on entries leave behind (0 matches no row); the network
    // dialogs act on them and write a network or substation picked in their lists.
    // Every command of the window first sets them from the entry selected now.
    int selectedStationId = 0;
    int selectedSubstationId = 0;
    int selectedLineId = 0;
    int selectedSegmentId = 0;
    // 1 once the task panel has opened the window to choose a line: a clicked
    // line then offers "Выбрать\nлинию".
    int lineChoiceMode = 0;

    // With a delete caption of a level ("Удалить\n линию"), asks and deletes the
    // chosen entry of that level with its branch. A refusal of the database is
    // shown on parent. The import preview deletes through it too, after writing
    // the selection.
    enum class BranchDeletion { Declined, Deleted, Failed };
    BranchDeletion askAndDeleteBranch(QWidget *parent, const QString &caption);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_substationLineTreeWidget_itemClicked(QTreeWidgetItem *item, int column);
    // The arrow keys select as a click does, and are followed alike.
    void on_substationLineTreeWidget_itemSelectionChanged();
    // A branch closed over the selected entry moves the selection onto the
    // closed entry, which stays in sight.
    void on_substationLineTreeWidget_itemCollapsed(QTreeWidgetItem *item);
    void on_addButton_clicked();
    void on_editButton_clicked();
    void on_addSubButton_clicked();
    void on_deleteButton_clicked();
    void on_pushButton_clicked();
    void on_textBox1_textChanged(const QString &text);
    void on_button1_clicked();
    void on_closeButton_clicked();

private:
    // What a show does: the first network described, not selected; no table
    // when there is no network.
    void describeFirstNetwork();
    // What a click on an entry does: it becomes the chosen one of its level
    // and is described.
    void describeEntry(QTreeWidgetItem *item);
    // The selection members from an entry and its parent.
    void chooseEntry(const QTreeWidgetItem *item);
    // The one entry selected in the tree, or null.
    QTreeWidgetItem *selectedEntry() const;
    // Captions and states of the buttons for the entry selected now: its
    // level's commands, or, with none selected, only "Добавить\n эл.сеть".
    void offerCommandsFor(const QTreeWidgetItem *entry);
    void describeLine(int lineId);
    void describeSegment(int segmentId);
    void hideTable();
    // The table without rows, headed as it was.
    void emptyTable();
    // Opens the dialog whose add or edit caption the button carries, for the
    // entry selected now.
    void openDialogFor(const QPushButton *button);
    // Deletes the chosen entry of a level with its branch, all or nothing;
    // false, with the server's reason, when the database refused.
    bool deleteBranch(int level, QString &error);
    void showFound(QTreeWidgetItem *item);

    Ui::CsubstationLineForm *ui;
    RefBookJournal m_journal;
    int m_searchPosition = -1; // the ordinal of the match the search showed last
};
