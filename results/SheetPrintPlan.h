#pragma once

#include "results/CXlsxWorkbook.h"

#include <QVector>

// How a sheet goes on A4 paper.
//
// A plain sheet prints one page wide, the spreadsheet program choosing the
// scale: across the page where it is wider than tall, or where upright its
// text would print smaller than 7 points.
//
// A sheet of column blocks prints across the page, each block one page wide
// on pages of its own, at a scale the plan sets (programs ignore the page
// breaks of a sheet they fit to pages): as large as lets the tallest block
// fit one page, but at least 7 points, unless a block is too wide for that.
// A block taller than its page breaks only between the row spans it keeps
// together.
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
