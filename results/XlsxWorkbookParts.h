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
    // The parts that describe the workbook (content types, relationships, the
    // workbook part and its styles) are read whole into memory, where they take
    // many times their size; one larger than kLargestDescription, or more of
    // them read than kDescriptionBudget in all, refuses the file.
    static constexpr qint64 kLargestDescription = 16 * 1024 * 1024;
    static constexpr qint64 kDescriptionBudget = 64 * 1024 * 1024;

    XlsxPackage package;
    XlsxContentTypes types;
    QString workbookPart;
    QByteArray workbookXml;
    XlsxRelationships workbookRelationships;
    QVector<XlsxSheetEntry> sheets;
    QStringList sheetParts; // the part of each sheet

    // False, with the reason in Russian, for a file that is no workbook, a
    // damaged one or one beyond the package's limits.
    bool load(const QByteArray &file, QString &reason);
    // A part that describes the workbook, within kLargestDescription and what
    // is left of kDescriptionBudget.
    bool description(const QString &part, QByteArray &xml, QString &reason) const;
    // The part the workbook refers to with a relationship of that type, or "".
    QString workbookRelated(const QString &type) const;
    // Every part reached from the package's root through relationships, in
    // lower case; false, with the reason, when relationships on the way do not read.
    bool reachableParts(QSet<QString> &reached, QString &reason) const;

private:
    mutable qint64 m_described = 0;
};

// "xl/worksheets/sheet7.xml": a name like `model` ("xl/worksheets/sheet1.xml")
// with the first number that no part of the package has.
QString freePartName(const XlsxPackage &package, const QString &model);
