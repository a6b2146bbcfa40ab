#pragma once

#include "results/CXlsxWorkbook.h"

#include <QVector>

// How a sheet goes on A4 paper.
//
// A plain sheet prints one page wide, the spreadsheet program choosing the
// scale: across the page where it is wider than tall, or where upright its
// text would print smaller than 7 points.
//
// A sheet of column blocks prints each block one page wide on pages of its
// own, at a scale the plan sets (programs ignore the page breaks of a sheet
// they fit to pages), as large as lets the tallest block fit one page. Of the
// two ways round the page it takes the one that keeps the text at 7 points or
// more (a block too wide for that shrinks to the page's width), then the one
// with the fewest pages per block, then across the page. A block taller than
// its page at 7 points breaks only between the row spans it keeps together.
struct SheetPrintPlan
{
    bool landscape = false;
    int scale = 0;             // percent; 0 lets the program fit the sheet one page wide
    QVector<int> columnBreaks; // columns (from 1) that begin a page
    QVector<int> rowBreaks;    // rows (from 1) that begin a page
};

SheetPrintPlan planSheetPrint(const CXlsxWorkbook::Sheet &sheet);

// The margin on every side of a page, in inches.
constexpr double kPageMarginInches = 0.4;
