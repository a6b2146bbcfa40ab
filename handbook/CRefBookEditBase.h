#pragma once

#include "calc/UnusableValues.h"
#include "handbook/RefBookJournal.h"

#include <QVariant>
#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;

// A field that must hold a number ("," or "."), and the label that names it
// in the warning; a whole number where marked. A field marked writeBack shows
// the number as the program writes numbers once it has been read ("3,50" → "3.5").
struct RefBookNumberField
{
    QLineEdit *field = nullptr;
    QLabel *caption = nullptr;
    bool whole = false;
    bool writeBack = false;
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
    // The fields that name the row: one that is empty or holds only blanks
    // stops the save as an empty required field does.
    QVector<QLineEdit *> names;
    QVector<RefBookNumberField> numbers;
};

// A statement with its values bound as $1, $2 ...
struct RefBookStatement
{
    QString sql;
    QVector<QVariant> values;
    // For a write limited to the user's network: selects the row by rowKey
    // ($1), so that a write that found nothing tells a deleted row from one of
    // another network. Empty: a row not found was deleted.
    QString rowExists = {};
    QVariant rowKey = {};
};

// Runs a dialog's INSERT or UPDATE. A statement the server refuses, or an
// UPDATE whose row is gone, is shown over `dialog` ("Ошибка") and gives false.
bool runSavingStatement(QWidget *dialog, const RefBookStatement &statement);

// A handbook edit dialog: adds a row to its book's table or changes the row in
// `record` (a member of the concrete dialog), then has the book's window show
// the change. As with the list windows, only the concrete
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
    // The typed numbers that no calculation could use, once every number is
    // readable; none by default.
    virtual QVector<UnusableValue> unusableValues() const;
    // Journal the typed values once the fields have passed their checks.
    virtual void journalTypedValues() {}
    // Whether the statement may run now; a dialog may ask the user here. No
    // leaves the dialog open with its input and writes nothing.
    virtual bool mayWrite(bool adding);
    virtual RefBookStatement insertStatement() = 0;
    virtual RefBookStatement updateStatement() = 0; // changes the row of the record's key
    // The journal line of a save that the database took.
    virtual QString savedLine(bool added) const;
    // Shows the saved change in the book's window of the main window (a list
    // refills, the network tree is rebuilt).
    virtual void refreshBook() = 0;
    // Runs the save, by default the one statement of insertStatement() or
    // updateStatement(), and shows a refusal; false when nothing was saved.
    virtual bool writeRecord(bool adding);

    // A refused or lost save is shown and keeps the dialog open with its input;
    // so is a save the role has no right to.
    void save();
    void cancel();

    void showEvent(QShowEvent *event) override;

    RefBookJournal journal;

private:
    bool fieldsFilled();
    bool numbersReadable();
    bool valuesUsable();

    RefBookEditSetup m_setup;
};
