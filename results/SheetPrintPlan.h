#pragma once

#include "results/CXlsxWorkbook.h"

#include <QVector>

// How a sheet goes on A4 paper, its text never smaller than 7 points.
//
// A plain sheet prints one page wide: across the page where it is wider than
// tall, or where upright its text would print too small. The spreadsheet
// program chooses the scale, unless the sheet keeps rows together: then the
// plan sets the scale that fits it and breaks its pages only between those
// rows (programs ignore the page breaks of a sheet they fit to pages).
//
// A sheet of column blocks, or one too wide for that, prints across the page
// at a scale the plan sets: as large as lets the widest block fit one page
// wide and the sheet one page high, but readable. Each
// block begins a page; a block wider than its page takes pages side by side,
// breaking only between the column spans it keeps together, and a sheet taller
// than its page breaks only between the row spans it keeps together, unless
// a span alone is larger than a page.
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
