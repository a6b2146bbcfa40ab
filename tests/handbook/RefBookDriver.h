#pragma once

#include "app/MainWindow.h"
#include "handbook/CRefBookEditBase.h"
#include "handbook/CRefBookListBase.h"
#include "handbook/CbetaForm.h"
#include "handbook/CclassUVlForm.h"
#include "handbook/CclassWireForm.h"
#include "handbook/CmarkWiresForm.h"
#include "handbook/CwindSpeedForm.h"
#include "tests/app/StartedProgramFixture.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// Drives the reference books of a started program as a user would: menu
// commands, clicks on cells and check boxes, buttons and dialog fields.
namespace refbook {

// The books by name: "voltage", "beta", "wind", "class" and "brand".
inline CRefBookListBase *listOf(MainWindow &window, const QString &book)
{
    if (book == QLatin1String("voltage"))
        return window.classUVlForm;
    if (book == QLatin1String("beta"))
        return window.betaForm;
    if (book == QLatin1String("wind"))
        return window.windSpeedForm;
    if (book == QLatin1String("class"))
        return window.classWireForm;
    if (book == QLatin1String("brand"))
        return window.markWiresForm;
    return nullptr;
}

inline const char *actionOf(const QString &book)
{
    if (book == QLatin1String("voltage"))
        return "action_6";
    if (book == QLatin1String("class"))
        return "action_7";
    if (book == QLatin1String("brand"))
        return "action_8";
    if (book == QLatin1String("beta"))
        return "action_9";
    return "action_12";
}

// The database table of a book and its key column.
inline QPair<QString, QString> storageOf(const QString &book)
{
    if (book == QLatin1String("voltage"))
        return {QStringLiteral("VOLTAGE"), QStringLiteral("vlt_id")};
    if (book == QLatin1String("beta"))
        return {QStringLiteral("beta_table"), QStringLiteral("id")};
    if (book == QLatin1String("wind"))
        return {QStringLiteral("WINDSPEED"), QStringLiteral("w_s_id")};
    if (book == QLatin1String("class"))
        return {QStringLiteral("classwires"), QStringLiteral("id")};
    return {QStringLiteral("MARKWIRES"), QStringLiteral("mk_w_id")};
}

template <typename T>
T *child(const QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

inline QTableWidget *tableOf(const QWidget *window)
{
    return child<QTableWidget>(window, "tableWidget");
}

inline QPushButton *button(const QWidget *window, const char *name)
{
    return child<QPushButton>(window, name);
}

inline CRefBookEditBase *dialogOf(const QWidget *list)
{
    return list->findChild<CRefBookEditBase *>();
}

// Opens a book from its menu command; the list window it shows.
inline CRefBookListBase *open(MainWindow &window, const QString &book)
{
    window.findChild<QAction *>(QLatin1String(actionOf(book)))->trigger();
    return listOf(window, book);
}

// Hides every window the books opened, as their Close and Cancel would.
inline void closeBooks(MainWindow &window)
{
    for (QWidget *each : QApplication::topLevelWidgets())
        if (each != &window && each->isVisible() && !qobject_cast<QMessageBox *>(each))
            each->hide();
}

// Names the case of a table that a test runs through, should it fail there.
class CaseLabel
{
public:
    explicit CaseLabel(const QString &name) : m_name(name) {}
    ~CaseLabel()
    {
        if (QTest::currentTestFailed())
            qWarning("in case \"%s\"", qPrintable(m_name));
    }

private:
    QString m_name;
};

inline void clickCell(QTableWidget *table, int row, int column)
{
    table->scrollToItem(table->item(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(row, column)).center());
}

// A click right on the check box of column 0.
inline void clickCheckBox(QTableWidget *table, int row)
{
    table->scrollToItem(table->item(row, 0));
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.rect = table->visualItemRect(table->item(row, 0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box.center());
}

inline QList<int> tickedRows(const QTableWidget *table)
{
    QList<int> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->checkState() != Qt::Unchecked)
            rows << row;
    return rows;
}

// Each row's texts after the check box, joined by '|'.
inline QStringList rowTexts(const QTableWidget *table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 1; column < table->columnCount(); ++column)
            cells << table->item(row, column)->text();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The captions the header shows: a column without one shows its number.
inline QStringList headerTexts(const QTableWidget *table)
{
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers << table->model()->headerData(column, Qt::Horizontal).toString();
    return headers;
}

// The header texts the list cuts: laid out in a section less its margins
// (wrapping where the header lets them), and centred there, a text the
// section itself cannot hold, too wide or too high. Empty when every header
// text shows whole.
inline QStringList cutHeaderTexts(const QTableWidget *table)
{
    const QHeaderView *header = table->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics metrics(header->font());
    QStringList cut;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QString text = table->horizontalHeaderItem(column)->text();
        const int alignment = table->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        const QRect label(0, 0, header->sectionSize(column) - 2 * margin, header->height() - 2 * margin);
        const QRect needed = metrics.boundingRect(label, alignment & Qt::TextWordWrap, text);
        // The outer letters' ink lies a pixel inside their advance.
        if (needed.width() > header->sectionSize(column) + 2 || needed.height() > header->height())
            cut << QStringLiteral("%1 (%2x%3 in %4x%5)")
                       .arg(text.simplified())
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(header->sectionSize(column))
                       .arg(header->height());
    }
    return cut;
}

// The list row that shows the entry with this key (row i shows entry i of the cache).
inline int rowOfKey(MainWindow &window, const QString &book, int key)
{
    const CConfiguration *config = window.config;
    const auto find = [key](const auto &list, auto field) {
        for (int i = 0; i < list.size(); ++i)
            if (list[i].*field == key)
                return i;
        return -1;
    };
    if (book == QLatin1String("voltage"))
        return find(config->voltages, &VoltageRec::vlt_id);
    if (book == QLatin1String("beta"))
        return find(config->betaTable, &BetaRec::id);
    if (book == QLatin1String("wind"))
        return find(config->windSpeeds, &WindSpeedRec::w_s_id);
    if (book == QLatin1String("class"))
        return find(config->classWires, &ClassWireRec::id);
    return find(config->markWires, &MarkWireRec::mk_w_id);
}

// Types into a dialog's field by its object name: a line or text edit gets the
// text, a combo box chooses the item with that text, the class table ticks the
// row with that name.
inline void enter(QWidget *dialog, const QString &object, const QString &text)
{
    QWidget *field = dialog->findChild<QWidget *>(object);
    QVERIFY2(field, qPrintable(object));
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->clear();
        // Key by key, as typed; any letter, not only those with a key code.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        plain->setPlainText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        combo->setCurrentIndex(combo->findText(text));
        QVERIFY2(combo->currentIndex() >= 0, qPrintable(text));
    } else if (auto *table = qobject_cast<QTableWidget *>(field)) {
        const QList<QTableWidgetItem *> found = table->findItems(text, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(text));
        clickCheckBox(table, found.first()->row());
    }
}

// What a dialog's field shows: the text, the combo's current text, or the
// names of the ticked rows of the class table joined by ";".
inline QString shown(const QWidget *dialog, const QString &object)
{
    const QWidget *field = dialog->findChild<QWidget *>(object);
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->toPlainText();
    if (auto *combo = qobject_cast<const QComboBox *>(field))
        return combo->currentText();
    if (auto *table = qobject_cast<const QTableWidget *>(field)) {
        QStringList names;
        for (int row : tickedRows(table))
            names << table->item(row, 1)->text();
        return names.join(QLatin1Char(';'));
    }
    return QStringLiteral("<no field %1>").arg(object);
}

// Journal rows written since `mark` (the highest Log id before), as level|category|message.
inline QString journalMark(const TestDatabase &db)
{
    return db.scalar(QStringLiteral("SELECT coalesce(max(Id), 0) FROM Log"));
}
inline QStringList journalSince(const TestDatabase &db, const QString &mark)
{
    return db.rows(QStringLiteral("SELECT Level, Logger, Message FROM Log WHERE Id > %1 ORDER BY Id").arg(mark));
}

} // namespace refbook
