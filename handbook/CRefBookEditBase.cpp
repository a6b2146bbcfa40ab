/*
 * The shared engine of handbook edit dialogs. bind stores the dialog's setup and journal category.
 * showEvent titles the window by mode and lets the concrete dialog fill its fields. save runs the
 * steps in a fixed order: the right check, filled fields, readable numbers, usable values, the
 * typed-value journal, mayWrite and then writeRecord. Only a write that succeeded hides the dialog
 * and refreshes the book. runSavingStatement reports both a statement the server refused and one
 * that changed no row.
 */
#include "handbook/CRefBookEditBase.h"

#include "data/BlankText.h"
#include "data/CDbConnection.h"
#include "data/CDbReadCheck.h"
#include "data/DeletedRecordMessage.h"
#include "data/UserAccess.h"
#include "data/UserNumber.h"
#include "handbook/RefBookWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <algorithm>

namespace {
bool isEmptyInput(const QWidget *input)
{
    if (auto *line = qobject_cast<const QLineEdit *>(input))
        return line->text().isEmpty();
    if (auto *text = qobject_cast<const QPlainTextEdit *>(input))
        return text->toPlainText().isEmpty();
    if (auto *combo = qobject_cast<const QComboBox *>(input))
        return combo->currentIndex() < 0;
    // A table counts as filled once any row has a ticked item in column 0; a row without an item
    // there counts as unticked.
    if (auto *table = qobject_cast<const QTableWidget *>(input)) {
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0) && table->item(row, 0)->checkState() == Qt::Checked)
                return false;
        return true;
    }
    // Widgets of any other type never count as empty.
    return false;
}
}

bool runSavingStatement(QWidget *dialog, const RefBookStatement &statement)
{
    QString error;
    int changed = 0;
    // changed receives the number of rows the statement touched.
    if (g_dbConnection.execCommandParams(statement.sql, statement.values, error, &changed) != PGRES_COMMAND_OK) {
        QMessageBox::critical(dialog, QStringLiteral("Ошибка"), QStringLiteral("Данные не сохранены:\n") + error);
        return false;
    }
    // Zero rows changed means the row to update was not found. rowExists, when given, tells a
    // deleted row from one outside the user's network.
    if (changed == 0) {
        const QString lost = statement.rowExists.isEmpty() ? deletedRecordMessage()
                                                           : unreachedRowMessage(statement.rowExists, statement.rowKey);
        QMessageBox::critical(dialog, QStringLiteral("Ошибка"), QStringLiteral("Данные не сохранены:\n") + lost);
        return false;
    }
    return true;
}

CRefBookEditBase::CRefBookEditBase(QWidget *parent)
    : QWidget(parent)
{
}

void CRefBookEditBase::bind(RefBookEditSetup setup)
{
    m_setup = std::move(setup);
    journal.setCategory(m_setup.journalCategory);
    makeReferenceWindow(this);
}

void CRefBookEditBase::showEvent(QShowEvent *event)
{
    journal.write(m_setup.shown);
    // The check spans the reads made by showForAdd or showForEdit and reports them over this
    // dialog once the fields are filled.
    CDbReadCheck check;
    // Any mode other than "add" is shown as an edit.
    if (mode == QLatin1String("add")) {
        setWindowTitle(m_setup.addTitle);
        showForAdd();
    } else {
        setWindowTitle(m_setup.editTitle);
        showForEdit();
    }
    check.report(this);
    QWidget::showEvent(event);
}

bool CRefBookEditBase::mayWrite(bool)
{
    return true;
}

QVector<UnusableValue> CRefBookEditBase::unusableValues() const
{
    return {};
}

QString CRefBookEditBase::savedLine(bool added) const
{
    return added ? QStringLiteral("Данные добавлены") : QStringLiteral("Данные изменены");
}

void CRefBookEditBase::save()
{
    const bool adding = mode == QLatin1String("add");
    // In a mode that is neither add nor edit, nothing is checked for rights or written; the field
    // checks still run before the dialog hides and the book refreshes.
    const bool writes = adding || mode == QLatin1String("edit");
    if (writes && !checkUserRight(this, adding ? UserRight::Create : UserRight::Edit))
        return;
    if (!fieldsFilled() || !numbersReadable() || !valuesUsable())
        return;
    if (writes) {
        journalTypedValues();
        if (!mayWrite(adding))
            return;
        if (!writeRecord(adding))
            return;
        journal.info(savedLine(adding));
    }
    // Reached only after every check and the write succeeded; each earlier return keeps the dialog
    // open.
    hide();
    refreshBook();
}

bool CRefBookEditBase::writeRecord(bool adding)
{
    return runSavingStatement(this, adding ? insertStatement() : updateStatement());
}

void CRefBookEditBase::cancel()
{
    journal.write(m_setup.cancelled);
    hide();
}

bool CRefBookEditBase::fieldsFilled()
{
    const auto blankName = [](const QLineEdit *name) { return isBlankText(name->text()); };
    // The required widgets are tested first, then the name fields; either failing gives the same
    // warning.
    if (std::any_of(m_setup.required.cbegin(), m_setup.required.cend(), isEmptyInput)
        || std::any_of(m_setup.names.cbegin(), m_setup.names.cend(), blankName)) {
        QMessageBox::warning(this, QStringLiteral("Внимание"), QStringLiteral("Все поля должны быть заполнены!"));
        return false;
    }
    return true;
}

bool CRefBookEditBase::numbersReadable()
{
    for (const RefBookNumberField &number : qAsConst(m_setup.numbers)) {
        double real = 0.0;
        int whole = 0;
        const QString caption = number.caption->text();
        // The first field that cannot be read ends the checks, so later fields are neither read
        // nor rewritten.
        if (number.whole ? !readWholeNumberField(this, number.field, caption, whole)
                         : !readNumberField(this, number.field, caption, real))
            return false;
        // The field is rewritten only after it was read successfully.
        if (number.writeBack)
            number.field->setText(number.whole ? QString::number(whole) : generalNumberText(real));
    }
    return true;
}

bool CRefBookEditBase::valuesUsable()
{
    const QVector<UnusableValue> unusable = unusableValues();
    if (unusable.isEmpty())
        return true;
    QMessageBox::warning(this, QStringLiteral("Внимание"), unusableValuesWarning(unusable));
    return false;
}
