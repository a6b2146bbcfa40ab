#pragma once

#include "results/XlsxContentTypes.h"
#include "results/XlsxPackage.h"
#include "results/XlsxRelationships.h"
#include "results/XlsxWorkbookSplice.h"

#include <QSet>

// A workbook package and what leads to its sheets: the content types, the
// workbook part with its relationships and its list of sheets.
struct XlsxWorkbookParts
{
    XlsxPackage package;
    XlsxContentTypes types;
    QString workbookPart;
    QByteArray workbookXml;
    XlsxRelationships workbookRelationships;
    QVector<XlsxSheetEntry> sheets;
    QStringList sheetParts; // the part of each sheet

    // False, with the reason in Russian, for a file that is no workbook or a damaged one.
    bool load(const QByteArray &file, QString &reason);
    // The part the workbook refers to with a relationship of that type, or "".
    QString workbookRelated(const QString &type) const;
    // Every part reached from the package's root through relationships, in lower case.
    QSet<QString> reachableParts() const;
};

// "xl/worksheets/sheet7.xml": a name like `model` ("xl/worksheets/sheet1.xml")
// with the first number that no part of the package has.
QString freePartName(const XlsxPackage &package, const QString &model);
