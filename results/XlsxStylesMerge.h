#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Brings the cell formats of a report's styles part into a workbook's styles
// part. The report's number formats, fonts, fills, borders and cell formats
// are appended where the workbook has no equal one, with their references
// renumbered; what the workbook had keeps its place, so its own cells look as
// before. cellFormatIndex gets, for each cell format of the report, its index
// in the merged part. Fonts lose their theme scheme, so that report text keeps
// its font whatever the workbook's theme.
bool mergeReportStyles(const QByteArray &workbookStyles, const QByteArray &reportStyles, QByteArray &merged,
                       QVector<int> &cellFormatIndex, QString &reason);
