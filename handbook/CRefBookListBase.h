#pragma once

#include "handbook/RefBookJournal.h"
#include "handbook/RefBookRows.h"

#include <QHeaderView>
#include <QVector>
#include <QWidget>

#include <functional>

class CRefBookEditBase;
class QPushButton;
class QTableWidget;

// One data column of a reference list; column 0 always holds the check box.
struct RefBookColumn
{
    QString header;
    std::function<QString(int entry)> text;
    Qt::Alignment alignment = {}; // of the cells; none keeps the table's default
    QHeaderView::ResizeMode resizeMode = QHeaderView::Stretch;
    int width = 0; // in pixels, when above 0
    bool noItemWhenEmpty = false; // an empty text leaves the cell without an item
};

// What a list window gives the engine: its rows and columns, its journal
// lines, how an entry reaches the dialog and how entries are deleted.
struct RefBookListSetup
{
    RefBookRows rows;
    QVector<RefBookColumn> columns;
    int checkColumnWidth = 50;
    Qt::Alignment headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;

    QString journalCategory; // none: the book journals nothing
    JournalLine shown = {JournalLine::Debug, QStringLiteral("Инициализация компонентов")};
    JournalLine adding;
    JournalLine editing;
    JournalLine deleted; // followed directly by the key
    JournalLine closed = {JournalLine::Debug, QStringLiteral("Закрытие окна")};

    // Copies cache entry `entry` into the dialog's record before Edit shows it.
    std::function<void(int entry)> prepareEdit;
    // Whether an entry may be edited or deleted; unset, every entry may.
    std::function<bool(int entry)> mayChange;
    // Entries whose rows are hidden (row i still shows entry i) and entries
    // shaded as rows of the delivered catalogue; unset, none.
    std::function<bool(int entry)> hidden;
    std::function<bool(int entry)> shaded;
    QString deleteSql; // the key is bound as $1
    // A text refuses to delete the entry with that key and ends the deleting.
    std::function<QString(int key)> deleteRefusal;
};

// Whether sql, with the key bound as $1, finds a row: a row that others still
// use is kept (its delete refused).
bool keyIsUsed(const QString &sql, int key);

// A handbook list form: the rows of one reference table with check boxes and
// the buttons Add, Edit, Delete and Close; it owns the dialog that adds or
// changes one row. The concrete window builds its Designer form, hands its
// widgets and setup to bind(), and declares the on_<object>_<signal> slots,
// each forwarding to one of the protected operations. This base declares no
// such slot, or a click would run twice.
class CRefBookListBase : public QWidget
{
    Q_OBJECT
public:
    // Reloads the cache and rebuilds the rows; nothing is ticked afterwards,
    // and Edit and Delete are disabled until a row is chosen.
    void fillTable();

    // The row Edit opens, -1 when none.
    int selectedRow = -1;

protected:
    explicit CRefBookListBase(QWidget *parent);

    void bind(QTableWidget *table, QPushButton *addButton, QPushButton *editButton,
              QPushButton *deleteButton, CRefBookEditBase *dialog, RefBookListSetup setup);

    void chooseCell(int row, int column);
    void addRecord();
    void editRecord();
    void deleteChecked();
    void closeWindow();

    void showEvent(QShowEvent *event) override;

    RefBookJournal journal;

private:
    bool mayChange(int entry) const;
    // Edit and Delete for the rows ticked now, however they were ticked.
    void followTicks();
    void enableChoice(bool edit, bool remove);

    RefBookListSetup m_setup;
    QTableWidget *m_table = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_editButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    CRefBookEditBase *m_dialog = nullptr;
};
