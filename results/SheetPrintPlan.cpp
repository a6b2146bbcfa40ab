#include "results/SheetPrintPlan.h"

#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <xlsxwriter.h>

namespace {

using Sheet = CXlsxWorkbook::Sheet;

constexpr double kA4Short = 595.28; // points
constexpr double kA4Long = 841.89;
constexpr double kMargin = kPageMarginInches * 72;
// The report's text is the workbook's default 11-point font, whose words
// print 14 points high from the top of their tallest letters to the bottom of
// their lowest; 7 points (50 %) is the least that still reads on paper.
constexpr int kReadablePercent = 50;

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

SheetPrintPlan planPlainSheet(const Sheet &sheet)
{
    SheetPrintPlan plan;
    const QSizeF size = screenSize(sheet);
    const double uprightScale = (kA4Short - 2 * kMargin) / printedWidth(sheet, 1, usedCorner(sheet).second);
    plan.landscape = size.width() > size.height() || uprightScale * 100 < kReadablePercent;
    return plan;
}

// Row spans that must share a page, those that overlap joined into one.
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

// The rows that begin a page when pages hold `capacity` points of rows (the
// title rows repeated on every page after the first included), breaking
// before a kept span that does not fit rather than inside it.
QVector<int> rowBreaksFor(const QVector<double> &heights, const QVector<QPair<int, int>> &kept, double capacity,
                          int repeatedLastRow, double repeatedHeight)
{
    const auto spanStart = [&kept](int row) {
        for (const auto &span : kept)
            if (span.first <= row && row <= span.second)
                return span.first;
        return row;
    };
    QVector<int> breaks;
    int pageStart = 1;
    double used = 0;
    for (int row = 1; row < heights.size(); ++row) {
        if (used + heights[row] <= capacity || row == pageStart) {
            used += heights[row];
            continue;
        }
        const int start = spanStart(row);
        pageStart = start > pageStart ? start : row;
        breaks.append(pageStart);
        used = pageStart > repeatedLastRow ? repeatedHeight : 0;
        for (int r = pageStart; r <= row; ++r)
            used += heights[r];
    }
    return breaks;
}

SheetPrintPlan planColumnBlocks(const Sheet &sheet)
{
    const QPair<int, int> corner = usedCorner(sheet);
    QVector<int> starts{1};
    for (int column : sheet.blockColumns)
        if (column > starts.last() && column <= corner.second)
            starts.append(column);
    double widest = 0;
    for (int i = 0; i < starts.size(); ++i)
        widest = std::max(widest, printedWidth(sheet, starts[i], i + 1 < starts.size() ? starts[i + 1] - 1
                                                                                        : corner.second));

    QVector<double> heights(corner.first + 1, 0); // by row, from 1
    double total = 0;
    for (int row = 1; row <= corner.first; ++row)
        total += heights[row] = printedRowPoints(sheet, row);
    double repeatedHeight = 0;
    for (int row = sheet.repeatedFirstRow; row >= 1 && row <= sheet.repeatedLastRow; ++row)
        repeatedHeight += printedRowPoints(sheet, row);
    const QVector<QPair<int, int>> kept = joinedSpans(sheet.keptRows);

    // Across the page, blocks standing side by side as on the screen; as
    // large as lets the tallest block fit one page, but readable, and no wider
    // than the page.
    const double width = kA4Long - 2 * kMargin;
    const double height = kA4Short - 2 * kMargin;
    const auto percent = [](double ratio) { return int(std::floor(ratio * 100)); };
    SheetPrintPlan plan;
    plan.landscape = true;
    plan.scale = std::max(10, std::min({100, percent(width / widest), std::max(kReadablePercent, percent(height / total))}));
    plan.rowBreaks = rowBreaksFor(heights, kept, height * 100 / plan.scale, sheet.repeatedLastRow, repeatedHeight);
    plan.columnBreaks = starts.mid(1);
    return plan;
}

} // namespace

SheetPrintPlan planSheetPrint(const Sheet &sheet)
{
    return sheet.blockColumns.isEmpty() ? planPlainSheet(sheet) : planColumnBlocks(sheet);
}
