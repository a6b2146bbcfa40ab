#pragma once

#include "handbook/RefBookJournal.h"

#include <QVariant>
#include <QVector>
#include <QWidget>

class CRefBookListBase;
class QLabel;
class QLineEdit;

// A field that must hold a number ("," or "."), and the label that names it
// in the warning; a whole number where marked.
struct RefBookNumberField
{
    QLineEdit *field = nullptr;
    QLabel *caption = nullptr;
    bool whole = false;
};

// What a dialog gives the engine: its captions, its journal lines and the
// fields it checks before anything is written.
struct RefBookEditSetup
{
    QString addTitle;
    QString editTitle;
    QString journalCategory; // none: the dialog journals nothing
    JournalLine shown = {JournalLine::Debug, QStringLiteral("Инициализация компонентов")};
    JournalLine cancelled = {JournalLine::Debug, QStringLiteral("Закрытие формы")};
    // Tested in this order: an empty line or text edit, a combo box without a
    // current item or a table without a ticked row stops the save.
    QVector<QWidget *> required;
    QVector<RefBookNumberField> numbers;
};

// A statement with its values bound as $1, $2 ...
struct RefBookStatement
{
    QString sql;
    QVector<QVariant> values;
};

// A handbook edit dialog: adds a row to its book's table or changes the row in
// `record` (a member of the concrete dialog), then has the main window's list
// window of the book refilled. As with the list windows, only the concrete
// dialog declares the on_<object>_<signal> slots, forwarding to save() and cancel().
class CRefBookEditBase : public QWidget
{
    Q_OBJECT
public:
    // "add" or "edit", set by the list window before it shows the dialog.
    QString mode;

protected:
    explicit CRefBookEditBase(QWidget *parent);

    void bind(RefBookEditSetup setup);

    // Empty the fields (or set the book's defaults) for Add.
    virtual void showForAdd() = 0;
    // Show the record for Edit.
    virtual void showForEdit() = 0;
    // Journal the typed values once the fields have passed their checks.
    virtual void journalTypedValues() {}
    virtual RefBookStatement insertStatement() = 0;
    virtual RefBookStatement updateStatement() = 0; // changes the row of the record's key
    // The journal line of a save that the database took.
    virtual QString savedLine(bool added) const;
    // The main window's list window of the book; none where refreshList says
    // otherwise how the book's list shows the save.
    virtual CRefBookListBase *listWindow() const { return nullptr; }
    // Runs the save: by default the one statement of insertStatement() or
    // updateStatement(). False with the server's text in error when refused;
    // changed receives how many rows of the book's table it changed.
    virtual bool writeRecord(bool adding, QString &error, int &changed);
    // Has the book's list show the saved data: by default refills listWindow().
    virtual void refreshList();

    // A refused or lost save is shown and keeps the dialog open with its input.
    void save();
    void cancel();

    void showEvent(QShowEvent *event) override;

    RefBookJournal journal;

private:
    bool fieldsFilled();
    bool numbersReadable();

    RefBookEditSetup m_setup;
};
