#pragma once

#include "results/XlsxXml.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The sheets a workbook part lists, in their order.
struct XlsxSheetEntry
{
    QString name, sheetId, relationshipId;
};
bool readWorkbookSheets(const QByteArray &workbook, QVector<XlsxSheetEntry> &sheets, QString &reason);
// The defined names of a workbook part and the index of its active sheet.
bool readWorkbookNames(const QByteArray &workbook, QVector<XlsxXml::Fragment> &names, int &activeSheet,
                       QString &reason);

// Where the sheets of a report go in a workbook: each replaces the workbook's
// sheet of the same name in its place, or follows the workbook's last sheet.
struct XlsxSheetSplice
{
    struct ReportSheet
    {
        QString name;
        QString relationshipId; // of its new part, in the workbook's relationships
        int replaces = -1;      // index of the workbook's sheet it replaces, -1 for a new one
    };
    QVector<ReportSheet> sheets;  // in the report's order
    QVector<XlsxXml::Fragment> names; // the report's defined names, sheets counted as in the report
    int activeSheet = 0;          // index into sheets
};

// Rewrites the workbook part for the splice: the sheet list, the workbook
// opening on the report's active sheet, the report's defined names joined to
// the workbook's (whose print settings of a replaced sheet go with it), and a
// full recalculation on load where a replaced sheet may have fed formulas.
bool spliceWorkbook(const QByteArray &workbook, const XlsxSheetSplice &splice, QByteArray &out, QString &reason);
