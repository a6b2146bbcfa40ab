#pragma once

#include <QByteArray>
#include <QString>

// Puts the sheets of a freshly written report package into an existing
// workbook file. Each report sheet replaces the workbook's sheet of the same
// name wholly, in its place, or follows the workbook's last sheet; every other
// sheet stays as it was, with its cells, formats, merges, widths, pictures and
// charts, and so do the defined names and the order. The workbook opens on the
// report's active sheet. False, with the reason in Russian, when the file is
// no workbook, is damaged or encrypted; nothing is written then.
bool mergeReportIntoWorkbook(const QByteArray &workbookFile, const QByteArray &reportPackage, QByteArray &merged,
                             QString &reason);
