#include "results/SheetPrintPlan.h"

#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <xlsxwriter.h>

namespace {

using Sheet = CXlsxWorkbook::Sheet;

constexpr double kA4Short = 595.28; // points
constexpr double kA4Long = 841.89;
constexpr double kMargin = kPageMarginInches * 72;
// The report's text is the workbook's default 11-point font; 7 points, the
// least that still reads on paper, is 64 % of it.
constexpr int kReadablePercent = 64;

// A column's width in pixels, as Excel turns its width in characters of the
// default font into them.
double columnPixels(const Sheet &sheet, int column)
{
    const double width = sheet.columnWidths.value(column, LXW_DEF_COL_WIDTH);
    return width < 1 ? std::floor(width * 12 + 0.5) : std::floor(width * 7 + 0.5) + 5;
}

// Excel shows a pixel as 0.75 point.
double screenColumnPoints(const Sheet &sheet, int column)
{
    return columnPixels(sheet, column) * 0.75;
}

// The widest a column prints: LibreOffice without the workbook's font
// measures the characters of its substitute, up to a third wider than Excel
// does, a point per Excel pixel.
double printedColumnPoints(const Sheet &sheet, int column)
{
    return columnPixels(sheet, column);
}

bool wrapsText(const Sheet &sheet, int row)
{
    for (auto it = sheet.cells.lowerBound(qMakePair(row, 0)); it != sheet.cells.cend() && it.key().first == row; ++it)
        if (it->format.textWrap() && it->value.userType() == QMetaType::QString && !it->value.toString().isEmpty())
            return true;
    return false;
}

// A row's height on paper before scaling. A program that fits rows to their
// text gives a wrapping text without a height of its own a second line.
double printedRowPoints(const Sheet &sheet, int row)
{
    if (sheet.hiddenRows.contains(row))
        return 0;
    if (sheet.rowHeights.contains(row))
        return sheet.rowHeights.value(row);
    return wrapsText(sheet, row) ? 2 * LXW_DEF_ROW_HEIGHT : LXW_DEF_ROW_HEIGHT;
}

double screenRowPoints(const Sheet &sheet, int row)
{
    return sheet.hiddenRows.contains(row) ? 0 : sheet.rowHeights.value(row, LXW_DEF_ROW_HEIGHT);
}

// The last row and column written or merged.
QPair<int, int> usedCorner(const Sheet &sheet)
{
    int lastRow = 0, lastColumn = 0;
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
        lastRow = std::max(lastRow, it.key().first);
        lastColumn = std::max(lastColumn, it.key().second);
    }
    for (const auto &merge : sheet.merges) {
        lastRow = std::max(lastRow, merge.range.lastRow);
        lastColumn = std::max(lastColumn, merge.range.lastColumn);
    }
    return qMakePair(lastRow, lastColumn);
}

// The area shown on the screen in points: from A1 to the last cell written
// or merged, and to the far corner of every picture.
QSizeF screenSize(const Sheet &sheet)
{
    const QPair<int, int> corner = usedCorner(sheet);
    QSizeF size;
    for (int column = 1; column <= corner.second; ++column)
        size.rwidth() += screenColumnPoints(sheet, column);
    for (int row = 1; row <= corner.first; ++row)
        size.rheight() += screenRowPoints(sheet, row);
    for (const auto &picture : sheet.pictures) {
        double left = 0, top = 0;
        for (int column = 1; column < picture.column; ++column)
            left += screenColumnPoints(sheet, column);
        for (int row = 1; row < picture.row; ++row)
            top += screenRowPoints(sheet, row);
        size = size.expandedTo(QSizeF(left + picture.size.width() * 0.75, top + picture.size.height() * 0.75));
    }
    return size;
}

double printedWidth(const Sheet &sheet, int firstColumn, int lastColumn)
{
    double width = 0;
    for (int column = firstColumn; column <= lastColumn; ++column)
        width += printedColumnPoints(sheet, column);
    return width;
}

double printedHeight(const Sheet &sheet, int firstRow, int lastRow)
{
    double height = 0;
    for (int row = firstRow; row <= lastRow; ++row)
        height += printedRowPoints(sheet, row);
    return height;
}

// Spans that must share a page, those that overlap joined into one.
QVector<QPair<int, int>> joinedSpans(QVector<QPair<int, int>> spans)
{
    std::sort(spans.begin(), spans.end());
    QVector<QPair<int, int>> joined;
    for (const auto &span : spans) {
        if (!joined.isEmpty() && span.first <= joined.last().second)
            joined.last().second = std::max(joined.last().second, span.second);
        else
            joined.append(span);
    }
    return joined;
}

// The rows (or columns) from first to last that begin a page after the
// first when a page holds `capacity` points of them, those repeated on every
// page (up to repeatedLast, together repeatedSize) included on a page that
// begins after them: before a kept span that does not fit rather than
// inside it, unless the span alone is larger than a page.
QVector<int> pageStarts(const QVector<double> &sizes, int first, int last, const QVector<QPair<int, int>> &kept,
                        double capacity, int repeatedLast, double repeatedSize)
{
    const auto spanStart = [&kept](int index) {
        for (const auto &span : kept)
            if (span.first <= index && index <= span.second)
                return span.first;
        return index;
    };
    const auto repeated = [&](int pageStart) { return pageStart > repeatedLast ? repeatedSize : 0; };
    QVector<int> starts;
    int pageStart = first;
    double used = repeated(first);
    for (int index = first; index <= last; ++index) {
        if (used + sizes[index] <= capacity || index == pageStart) {
            used += sizes[index];
            continue;
        }
        const int start = spanStart(index);
        pageStart = start > pageStart ? start : index;
        starts.append(pageStart);
        used = repeated(pageStart);
        for (int i = pageStart; i <= index; ++i)
            used += sizes[i];
    }
    return starts;
}

// The rows that begin a page after the first when pages hold `pageHeight`
// points at the scale: between the row spans the sheet keeps together.
QVector<int> rowBreaksAt(const Sheet &sheet, int lastRow, double pageHeight, int scale)
{
    QVector<double> heights(lastRow + 1, 0); // by row, from 1
    for (int row = 1; row <= lastRow; ++row)
        heights[row] = printedRowPoints(sheet, row);
    const double repeatedHeight =
        sheet.repeatedFirstRow >= 1 ? printedHeight(sheet, sheet.repeatedFirstRow, sheet.repeatedLastRow) : 0;
    return pageStarts(heights, 1, lastRow, joinedSpans(sheet.keptRows), pageHeight * 100 / scale,
                      sheet.repeatedLastRow, repeatedHeight);
}

// Plain sheets one page wide: upright, or across where the sheet is wider
// than tall or its text would print too small upright. The program itself
// fits a sheet without rows kept together; one with them gets the scale that
// fits it and its row breaks from the plan, since programs ignore the page
// breaks of a sheet they fit. Empty when even across its text would print too small.
std::optional<SheetPrintPlan> planPlainSheet(const Sheet &sheet)
{
    SheetPrintPlan plan;
    const QSizeF size = screenSize(sheet);
    const QPair<int, int> corner = usedCorner(sheet);
    const double width = printedWidth(sheet, 1, corner.second);
    const auto readable = [width](double pageWidth) { return pageWidth / width * 100 >= kReadablePercent; };
    plan.landscape = size.width() > size.height() || !readable(kA4Short - 2 * kMargin);
    const double pageWidth = (plan.landscape ? kA4Long : kA4Short) - 2 * kMargin;
    if (!readable(pageWidth))
        return std::nullopt;
    if (!sheet.keptRows.isEmpty()) {
        plan.scale = std::min(100, int(std::floor(pageWidth / width * 100)));
        plan.rowBreaks = rowBreaksAt(sheet, corner.first, (plan.landscape ? kA4Short : kA4Long) - 2 * kMargin,
                                     plan.scale);
    }
    return plan;
}

// The column blocks, first and last column.
QVector<QPair<int, int>> columnBlocks(const Sheet &sheet, int lastColumn)
{
    QVector<int> starts{1};
    for (int column : sheet.blockColumns)
        if (column > starts.last() && column <= lastColumn)
            starts.append(column);
    QVector<QPair<int, int>> blocks;
    for (int i = 0; i < starts.size(); ++i)
        blocks.append(qMakePair(starts[i], i + 1 < starts.size() ? starts[i + 1] - 1 : lastColumn));
    return blocks;
}

SheetPrintPlan planPages(const Sheet &sheet)
{
    const QPair<int, int> corner = usedCorner(sheet);
    const QVector<QPair<int, int>> blocks = columnBlocks(sheet, corner.second);

    QVector<double> widths(corner.second + 1, 0); // by column, from 1
    for (int column = 1; column <= corner.second; ++column)
        widths[column] = printedColumnPoints(sheet, column);
    double repeatedWidth = 0;
    for (int column = sheet.repeatedFirstColumn; column >= 1 && column <= sheet.repeatedLastColumn; ++column)
        repeatedWidth += printedColumnPoints(sheet, column);
    double widest = 0;
    for (const auto &block : blocks) {
        const double repeated = block.first > sheet.repeatedLastColumn ? repeatedWidth : 0;
        widest = std::max(widest, repeated + printedWidth(sheet, block.first, block.second));
    }

    const double total = printedHeight(sheet, 1, corner.first);

    // Across the page; as large as lets the widest block fit one page wide
    // and the sheet one page high, but readable: a block wider than its page
    // then takes pages side by side, the sheet pages one below the other.
    const double width = kA4Long - 2 * kMargin;
    const double height = kA4Short - 2 * kMargin;
    const auto percent = [](double ratio) { return int(std::floor(ratio * 100)); };
    SheetPrintPlan plan;
    plan.landscape = true;
    plan.scale = std::max(kReadablePercent, std::min({100, percent(width / widest), percent(height / total)}));
    const QVector<QPair<int, int>> keptColumns = joinedSpans(sheet.keptColumns);
    for (const auto &block : blocks) {
        if (block.first > 1)
            plan.columnBreaks.append(block.first);
        plan.columnBreaks += pageStarts(widths, block.first, block.second, keptColumns, width * 100 / plan.scale,
                                        sheet.repeatedLastColumn, repeatedWidth);
    }
    plan.rowBreaks = rowBreaksAt(sheet, corner.first, height, plan.scale);
    return plan;
}

} // namespace

SheetPrintPlan planSheetPrint(const Sheet &sheet)
{
    if (sheet.blockColumns.isEmpty())
        if (const std::optional<SheetPrintPlan> plain = planPlainSheet(sheet))
            return *plain;
    return planPages(sheet);
}
