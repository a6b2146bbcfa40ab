#pragma once

#include "results/CXlsxWorkbook.h"

#include <QString>
#include <QVector>

#include <initializer_list>

// A report's view of its workbook: writes cells, merges and sizes into the
// current sheet and keeps the first refusal (an overlapping merge, a cell off
// the sheet), so that a report that could not be laid out is never saved.
class CReportLayout
{
public:
    explicit CReportLayout(CXlsxWorkbook &book) : m_book(book) {}

    // Places everything written from now on rowOffset rows lower and
    // columnOffset columns further right, so that a layout of its own can be
    // one block of a larger sheet; (0, 0) writes where asked again.
    void setOrigin(int rowOffset, int columnOffset);

    void addSheet(const QString &name);
    void selectSheet(const QString &name);

    void text(int row, int column, const QString &text, const CXlsxFormat &format = CXlsxFormat());
    void number(int row, int column, double value, const CXlsxFormat &format = CXlsxFormat());
    // A value the run computed as a number, one it did not (not a number) as "-".
    void result(int row, int column, double value, const CXlsxFormat &format = CXlsxFormat());
    // An empty cell that keeps the look of its neighbours.
    void blank(int row, int column, const CXlsxFormat &format);
    void merge(int firstRow, int firstColumn, int lastRow, int lastColumn,
               const CXlsxFormat &format = CXlsxFormat());
    // A text that may run longer than its cell: merged across the row from
    // firstColumn to lastColumn in a wrapping copy of format, the row made
    // high enough for its lines (spreadsheet programs do not fit the height
    // of a row to the text of a merged cell).
    void wrappedText(int row, int firstColumn, int lastColumn, const QString &text, const CXlsxFormat &format);
    // Widths of consecutive columns from firstColumn on.
    void columnWidths(int firstColumn, std::initializer_list<double> widths);
    void rowHeight(int row, double height);
    // A row the report does not show: hidden, and so low (`height`) that a
    // program ignoring the flag barely shows it.
    void hideRow(int row, double height = 0.01);
    // Rows printed again at the top of every page, such as a table's head.
    void repeatRowsOnEveryPage(int firstRow, int lastRow);
    // Columns printed again at the left of every page that does not hold
    // them, such as a table's labels.
    void repeatColumnsOnEveryPage(int firstColumn, int lastColumn);
    // Prints the sheet as blocks of columns side by side, each on pages of
    // its own: a block begins at column 1 and at each of these.
    void printColumnBlocks(const QVector<int> &firstColumns);
    // A section a page break does not divide where the sheet is taller than a page.
    void keepRowsOnOnePage(int firstRow, int lastRow);
    // Columns a page break does not divide where a block is wider than a page.
    void keepColumnsOnOnePage(int firstColumn, int lastColumn);

    bool ok() const { return m_error.isEmpty(); }
    // What was refused first.
    const QString &error() const { return m_error; }

    // "A1" for row 1, column 1.
    static QString cellName(int row, int column);
    // "A" for column 1.
    static QString columnName(int column);

private:
    void check(bool done, const QString &what);
    // Sets the span of columns, moved by the origin, in the workbook; refused
    // ends what is kept when the workbook refuses it.
    void columnSpan(bool (CXlsxWorkbook::*set)(int, int), int firstColumn, int lastColumn, const QString &refused);

    CXlsxWorkbook &m_book;
    QString m_error;
    int m_rowOffset = 0;
    int m_columnOffset = 0;
};
