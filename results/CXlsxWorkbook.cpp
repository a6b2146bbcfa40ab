/*
 * Keeps an Excel workbook as plain Qt containers and checks each cell, row and column edit against
 * Excel's limits before storing it. The editing methods check their 1-based coordinates with
 * isCell and then work on the sheet that currentSheet returns. currentSheet adds a first sheet
 * "Лист1" on first use, so edits may come before any addSheet. Sheets are looked up by
 * case-insensitive name, and m_current indexes m_sheets, staying -1 only while no sheet exists. A
 * merge's format reaches the cells of its range whether they are written before or after the
 * merge, and saving later reads these containers as they stand.
 */
#include "results/CXlsxWorkbook.h"

#include <QBuffer>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Excel's sheet limits: 1048576 rows and 16384 columns, so the last cell is XFD1048576.
const int maxRows = 1048576;
const int maxColumns = 16384;

// Every coordinate check goes through here; callers check only a column by passing row 1, or only
// a row by passing column 1.
bool isCell(int row, int column)
{
    return row >= 1 && row <= maxRows && column >= 1 && column <= maxColumns;
}

// NaN or infinity would be written into the file as such, and Excel refuses it.
bool isSize(double size)
{
    return std::isfinite(size) && size >= 0;
}

// "C12" -> row 12, column 3.
bool parseCell(const QString &text, int &row, int &column)
{
    // One to three letters and one to seven digits, each optionally preceded by "$", so "$C$12"
    // parses like "C12"; the wider text forms are cut down by isCell at the end.
    static const QRegularExpression pattern(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    column = 0;
    // Letters read as base-26 digits with A=1: "AB" gives 1*26+2 = 28; "ZZZ" gives 18278, which
    // isCell rejects.
    for (const QChar c : m.captured(1).toUpper())
        column = column * 26 + (c.unicode() - 'A' + 1);
    // Seven digits allow up to 9999999, so row 0 and rows above 1048576 fail the final check
    // instead of the pattern.
    row = m.captured(2).toInt();
    return isCell(row, column);
}

} // namespace

// Bounds are inclusive on all four sides, as are the bounds of every Range built in this file.
bool CXlsxWorkbook::Range::contains(int row, int column) const
{
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
}

// Two ranges overlap when their row spans and their column spans both intersect; ranges that only
// touch along an edge do not overlap.
bool CXlsxWorkbook::Range::overlaps(const Range &other) const
{
    return firstRow <= other.lastRow && other.firstRow <= lastRow && firstColumn <= other.lastColumn
           && other.firstColumn <= lastColumn;
}

// Case-insensitive, so "лист1" finds "Лист1"; returns -1 when no sheet matches.
int CXlsxWorkbook::indexOf(const QString &name) const
{
    for (int i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Excel's own rules for sheet names; names differing only in case collide.
bool CXlsxWorkbook::isUsableName(const QString &name) const
{
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    // At most 31 characters, none of []:*?/\, no apostrophe at either end, and no clash with an
    // existing name in any case; an empty name is refused.
    return !name.isEmpty() && name.size() <= 31 && !name.contains(forbidden)
           && !name.startsWith(QLatin1Char('\'')) && !name.endsWith(QLatin1Char('\''))
           && indexOf(name) < 0;
}

bool CXlsxWorkbook::addSheet(const QString &name)
{
    if (!isUsableName(name))
        return false;
    // A fresh Sheet starts with no cells, merges, sizes, print settings or pictures.
    Sheet sheet;
    sheet.name = name;
    m_sheets.append(sheet);
    // The new sheet is always the last one, so it becomes current.
    m_current = m_sheets.size() - 1;
    return true;
}

bool CXlsxWorkbook::renameSheet(const QString &oldName, const QString &newName)
{
    const int index = indexOf(oldName);
    if (index < 0)
        return false;
    // Changing only the case of the sheet's own name skips isUsableName, which would otherwise
    // fail because indexOf finds the sheet itself.
    if (m_sheets[index].name.compare(newName, Qt::CaseInsensitive) != 0 && !isUsableName(newName))
        return false;
    m_sheets[index].name = newName;
    return true;
}

bool CXlsxWorkbook::selectSheet(const QString &name)
{
    const int index = indexOf(name);
    if (index < 0)
        return false;
    m_current = index;
    return true;
}

QStringList CXlsxWorkbook::sheetNames() const
{
    QStringList names;
    for (const Sheet &sheet : m_sheets)
        names.append(sheet.name);
    return names;
}

QString CXlsxWorkbook::currentSheetName() const
{
    // Gives an empty string, and adds no sheet, while the workbook has none.
    return m_current >= 0 ? m_sheets[m_current].name : QString();
}

CXlsxWorkbook::Sheet &CXlsxWorkbook::currentSheet()
{
    // m_current is -1 only while no sheet was ever added, so "Лист1" is always free here and
    // addSheet makes it current.
    if (m_current < 0)
        addSheet(QStringLiteral("Лист1"));
    return m_sheets[m_current];
}

bool CXlsxWorkbook::write(int row, int column, const QVariant &value, const CXlsxFormat &format)
{
    if (!isCell(row, column))
        return false;
    Sheet &sheet = currentSheet();
    // operator[] inserts a blank cell with a default format when the position is new, so the merge
    // lookup below also covers first writes.
    Cell &cell = sheet.cells[qMakePair(row, column)];
    cell.value = value;
    // An explicit format always wins; a default one keeps the cell's own format, and only a cell
    // with none takes the format of a merge covering it.
    if (!format.isDefault()) {
        cell.format = format;
    } else if (cell.format.isDefault()) {
        // Merges never overlap, so at most one of them contains the cell.
        for (const Merge &merge : qAsConst(sheet.merges))
            if (merge.range.contains(row, column))
                cell.format = merge.format;
    }
    return true;
}

bool CXlsxWorkbook::write(const QString &cell, const QVariant &value, const CXlsxFormat &format)
{
    int row = 0, column = 0;
    // A text that does not parse stops before the write, so no sheet is created for it.
    return parseCell(cell, row, column) && write(row, column, value, format);
}

bool CXlsxWorkbook::mergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn,
                               const CXlsxFormat &format)
{
    // Built before the checks so that the overlap test below can reuse it.
    const Range range{firstRow, firstColumn, lastRow, lastColumn};
    // A single cell is refused as a merge; the range must span at least two cells.
    if (!isCell(firstRow, firstColumn) || !isCell(lastRow, lastColumn) || firstRow > lastRow
        || firstColumn > lastColumn || (firstRow == lastRow && firstColumn == lastColumn))
        return false;
    Sheet &sheet = currentSheet();
    for (const Merge &merge : qAsConst(sheet.merges))
        if (merge.range.overlaps(range))
            return false;
    // Stored even with a default format; worksheets lay out every merge at save.
    sheet.merges.append(Merge{range, format});
    if (!format.isDefault())
        for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it)
            if (range.contains(it.key().first, it.key().second))
                it->format = format;
    return true;
}

bool CXlsxWorkbook::mergeCells(const QString &range, const CXlsxFormat &format)
{
    // "A1:C2" splits into exactly two ends; any other number of colons is refused.
    const QStringList ends = range.split(QLatin1Char(':'));
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    return ends.size() == 2 && parseCell(ends[0], r1, c1) && parseCell(ends[1], r2, c2)
           && mergeCells(r1, c1, r2, c2, format);
}

bool CXlsxWorkbook::setColumnWidth(int column, double width)
{
    return setColumnWidth(column, column, width);
}

bool CXlsxWorkbook::setColumnWidth(int firstColumn, int lastColumn, double width)
{
    // Width must be finite and non-negative; the range is inclusive, so 3..5 sets three columns.
    if (!isCell(1, firstColumn) || !isCell(1, lastColumn) || firstColumn > lastColumn || !isSize(width))
        return false;
    Sheet &sheet = currentSheet();
    for (int column = firstColumn; column <= lastColumn; ++column)
        sheet.columnWidths[column] = width;
    return true;
}

double CXlsxWorkbook::columnWidth(int column) const
{
    const double excelDefault = 8.43;
    // Const, so on a workbook without sheets it reports the default instead of creating "Лист1".
    return m_current >= 0 ? m_sheets[m_current].columnWidths.value(column, excelDefault) : excelDefault;
}

bool CXlsxWorkbook::setRowHeight(int row, double height)
{
    if (!isCell(row, 1) || !isSize(height))
        return false;
    currentSheet().rowHeights[row] = height;
    return true;
}

bool CXlsxWorkbook::hideRow(int row)
{
    if (!isCell(row, 1))
        return false;
    // A set, so hiding a row twice keeps one entry; its height, if set, stays in rowHeights.
    currentSheet().hiddenRows.insert(row);
    return true;
}

bool CXlsxWorkbook::repeatRowsOnEveryPage(int firstRow, int lastRow)
{
    if (!isCell(firstRow, 1) || !isCell(lastRow, 1) || firstRow > lastRow)
        return false;
    Sheet &sheet = currentSheet();
    // A second call replaces the earlier rows; there is one repeated span per sheet.
    sheet.repeatedFirstRow = firstRow;
    sheet.repeatedLastRow = lastRow;
    return true;
}

bool CXlsxWorkbook::repeatColumnsOnEveryPage(int firstColumn, int lastColumn)
{
    if (!isCell(1, firstColumn) || !isCell(1, lastColumn) || firstColumn > lastColumn)
        return false;
    Sheet &sheet = currentSheet();
    sheet.repeatedFirstColumn = firstColumn;
    sheet.repeatedLastColumn = lastColumn;
    return true;
}

bool CXlsxWorkbook::printColumnBlocks(const QVector<int> &firstColumns)
{
    for (int column : firstColumns)
        if (!isCell(1, column) || column == 1)
            return false;
    QVector<int> columns = firstColumns;
    // Sorted and deduplicated: {5, 3, 5} is stored as {3, 5}. An empty list clears the blocks.
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    currentSheet().blockColumns = columns;
    return true;
}

bool CXlsxWorkbook::keepRowsOnOnePage(int firstRow, int lastRow)
{
    if (!isCell(firstRow, 1) || !isCell(lastRow, 1) || firstRow > lastRow)
        return false;
    // Spans accumulate over calls and may overlap; they are not merged here.
    currentSheet().keptRows.append(qMakePair(firstRow, lastRow));
    return true;
}

bool CXlsxWorkbook::keepColumnsOnOnePage(int firstColumn, int lastColumn)
{
    if (!isCell(1, firstColumn) || !isCell(1, lastColumn) || firstColumn > lastColumn)
        return false;
    currentSheet().keptColumns.append(qMakePair(firstColumn, lastColumn));
    return true;
}

bool CXlsxWorkbook::insertImage(int row, int column, const QImage &image)
{
    if (!isCell(row, column) || image.isNull())
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    // Encodes to PNG in memory so that the sheet keeps bytes ready for saving together with the
    // size in pixels.
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    currentSheet().pictures.append(Picture{row, column, png, image.size()});
    return true;
}
