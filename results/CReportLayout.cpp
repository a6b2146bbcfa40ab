/*
 * A report's layout reaches its workbook through these methods. Each one shifts its rows and
 * columns by the origin set in setOrigin, calls the workbook, and passes the workbook's answer to
 * check. check keeps only the first refusal, so error() names the earliest cell or span that
 * failed. Error texts name cells as they lie on the sheet, after the shift. wrappedText and
 * hideRow build on the plain writers and on rowHeight.
 */
#include "results/CReportLayout.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

// Bijective base 26 with no zero digit: column 28 gives 'B' from (27 % 26), then c = 27 / 26 = 1
// gives 'A', so "AB28" for row 28. Column 26 gives "Z" alone.
QString CReportLayout::cellName(int row, int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar('A' + (c - 1) % 26));
    return letters + QString::number(row);
}

QString CReportLayout::columnName(int column)
{
    // Row 1 always adds exactly one character, so chopping one leaves only the letters.
    return cellName(1, column).chopped(1);
}

void CReportLayout::check(bool done, const QString &what)
{
    // Later refusals are dropped so the message points at the first thing that went wrong, not its
    // consequences.
    if (!done && m_error.isEmpty())
        m_error = what;
}

void CReportLayout::setOrigin(int rowOffset, int columnOffset)
{
    m_rowOffset = rowOffset;
    m_columnOffset = columnOffset;
}

void CReportLayout::addSheet(const QString &name)
{
    check(m_book.addSheet(name), QStringLiteral("лист \"%1\" не добавлен").arg(name));
}

void CReportLayout::selectSheet(const QString &name)
{
    check(m_book.selectSheet(name), QStringLiteral("лист \"%1\" не найден").arg(name));
}

void CReportLayout::text(int row, int column, const QString &text, const CXlsxFormat &format)
{
    // The origin is added here, so the error text below names the sheet's real cell.
    row += m_rowOffset;
    column += m_columnOffset;
    check(m_book.write(row, column, text, format),
          QStringLiteral("ячейка %1 не записана").arg(cellName(row, column)));
}

void CReportLayout::number(int row, int column, double value, const CXlsxFormat &format)
{
    row += m_rowOffset;
    column += m_columnOffset;
    check(m_book.write(row, column, value, format),
          QStringLiteral("ячейка %1 не записана").arg(cellName(row, column)));
}

void CReportLayout::result(int row, int column, double value, const CXlsxFormat &format)
{
    // Both NaN (not computed) and infinities show as "-", never as a number.
    if (std::isfinite(value))
        number(row, column, value, format);
    else
        text(row, column, QStringLiteral("-"), format);
}

void CReportLayout::blank(int row, int column, const CXlsxFormat &format)
{
    row += m_rowOffset;
    column += m_columnOffset;
    // An empty QVariant writes no value but still applies the format, such as borders.
    check(m_book.write(row, column, QVariant(), format),
          QStringLiteral("ячейка %1 не записана").arg(cellName(row, column)));
}

void CReportLayout::merge(int firstRow, int firstColumn, int lastRow, int lastColumn, const CXlsxFormat &format)
{
    firstRow += m_rowOffset;
    lastRow += m_rowOffset;
    firstColumn += m_columnOffset;
    lastColumn += m_columnOffset;
    check(m_book.mergeCells(firstRow, firstColumn, lastRow, lastColumn, format),
          QStringLiteral("ячейки %1:%2 не объединены")
              .arg(cellName(firstRow, firstColumn), cellName(lastRow, lastColumn)));
}

void CReportLayout::wrappedText(int row, int firstColumn, int lastColumn, const QString &text,
                                const CXlsxFormat &format)
{
    // A copy is made so the caller's format keeps no wrapping.
    CXlsxFormat wrapped = format;
    wrapped.setTextWrap(true);
    wrapped.setVerticalAlignment(CXlsxFormat::VAlign::Top);
    merge(row, firstColumn, row, lastColumn, wrapped);
    // this-> is needed because the parameter named text hides the member function.
    this->text(row, firstColumn, text, wrapped);

    double width = 0;
    for (int column = firstColumn; column <= lastColumn; ++column)
        width += m_book.columnWidth(column + m_columnOffset);
    // A width unit holds one digit; letters of the default font run a little
    // wider on average, and words break early, so a line is counted short.
    const double charactersPerLine = std::max(1.0, width * 0.85);
    // Example: columns of 30 width units give 25.5 characters a line; a 60-character text needs
    // ceil(60 / 25.5) = 3 lines, so a height of 45 points.
    const int lines = std::max(1, int(std::ceil(text.size() / charactersPerLine)));
    const double lineHeight = 15; // points, Excel's default row
    // rowHeight adds the row origin itself, so row is passed unshifted.
    rowHeight(row, lines * lineHeight);
}

void CReportLayout::columnWidths(int firstColumn, std::initializer_list<double> widths)
{
    // Widths go to consecutive sheet columns from the shifted first one.
    int column = firstColumn + m_columnOffset;
    for (double width : widths) {
        check(m_book.setColumnWidth(column, width),
              QStringLiteral("ширина столбца %1 не задана").arg(columnName(column)));
        ++column;
    }
}

void CReportLayout::rowHeight(int row, double height)
{
    row += m_rowOffset;
    check(m_book.setRowHeight(row, height), QStringLiteral("высота строки %1 не задана").arg(row));
}

void CReportLayout::hideRow(int row, double height)
{
    // This call shifts the row itself; the offset is added only after it, or the row would be
    // shifted twice.
    rowHeight(row, height);
    row += m_rowOffset;
    check(m_book.hideRow(row), QStringLiteral("строка %1 не скрыта").arg(row));
}

void CReportLayout::repeatRowsOnEveryPage(int firstRow, int lastRow)
{
    firstRow += m_rowOffset;
    lastRow += m_rowOffset;
    check(m_book.repeatRowsOnEveryPage(firstRow, lastRow),
          QStringLiteral("строки %1:%2 не повторены на страницах").arg(firstRow).arg(lastRow));
}

// The shared body of the two column-span setters: shifts both ends and passes them through the
// member pointer, so each caller supplies only its workbook method and the tail of its error text.
void CReportLayout::columnSpan(bool (CXlsxWorkbook::*set)(int, int), int firstColumn, int lastColumn,
                               const QString &refused)
{
    firstColumn += m_columnOffset;
    lastColumn += m_columnOffset;
    check((m_book.*set)(firstColumn, lastColumn),
          QStringLiteral("столбцы %1:%2 %3").arg(columnName(firstColumn), columnName(lastColumn), refused));
}

void CReportLayout::repeatColumnsOnEveryPage(int firstColumn, int lastColumn)
{
    columnSpan(&CXlsxWorkbook::repeatColumnsOnEveryPage, firstColumn, lastColumn,
               QStringLiteral("не повторены на страницах"));
}

void CReportLayout::printColumnBlocks(const QVector<int> &firstColumns)
{
    QVector<int> columns;
    // Every block start moves with the origin; column 1's block is implied by the workbook call.
    for (int column : firstColumns)
        columns.append(column + m_columnOffset);
    check(m_book.printColumnBlocks(columns), QStringLiteral("блоки столбцов для печати не заданы"));
}

void CReportLayout::keepRowsOnOnePage(int firstRow, int lastRow)
{
    firstRow += m_rowOffset;
    lastRow += m_rowOffset;
    check(m_book.keepRowsOnOnePage(firstRow, lastRow),
          QStringLiteral("строки %1:%2 не удержаны на одной странице").arg(firstRow).arg(lastRow));
}

void CReportLayout::keepColumnsOnOnePage(int firstColumn, int lastColumn)
{
    columnSpan(&CXlsxWorkbook::keepColumnsOnOnePage, firstColumn, lastColumn,
               QStringLiteral("не удержаны на одной странице"));
}
