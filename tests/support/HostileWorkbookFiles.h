#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Workbook files made to cost a reader of .xlsx packages memory or time out of
// all proportion to their size: a small valid workbook with one of its parts
// grown, nested, lying about its size, or followed by a crowd of parts.
namespace HostileWorkbookFiles {

// A part as it goes into the archive: `head`, then `repeated` written
// `repeats` times, then `tail`. It is deflated as it is made, so a part of
// hundreds of megabytes costs only its compressed size.
struct Part
{
    QString name;
    QByteArray head;
    QByteArray repeated;
    qint64 repeats = 0;
    QByteArray tail;
    qint64 declaredSize = -1; // the size the archive states instead of the true one
};

// A part of these bytes.
Part whole(const QString &name, const QByteArray &bytes);
// A part of `head`, `repeated` written `repeats` times, and `tail`.
Part grown(const QString &name, const QByteArray &head, const QByteArray &repeated, qint64 repeats,
           const QByteArray &tail);

// The parts of a workbook of one sheet "Лист1", selected, with a text in A1:
// content types, relationships, the workbook part, the sheet and the styles.
QVector<Part> smallWorkbook();
// The zip archive of the parts, in their order.
QByteArray zip(const QVector<Part> &parts);
// The archive of the small workbook with that part in place of its namesake.
QByteArray smallWorkbookWith(const Part &part);

// The workbook part holding an attribute of that many bytes on its sheet entry.
Part workbookWithLongAttribute(qint64 bytes);
// The workbook part opening that many elements inside each other.
Part workbookNestedDeep(int levels);
// The styles part holding that many bytes of blanks between its formats.
Part stylesWithBlanks(qint64 bytes);
// The sheet "Лист1" with that many blank bytes after its rows.
Part sheetWithBlanks(qint64 bytes);
// The small workbook whose sheet relates to `count` parts, each of which
// has relationships that relate nothing, grown by blanks to that many bytes.
QByteArray workbookOfLargeRelationships(int count, qint64 bytes);
// The small workbook followed by parts that nothing relates to, `count` parts in all.
QByteArray workbookOfParts(int count);
// The small workbook with a second sheet "Отчет" that relates to as many
// parts of the type "application/octet-stream" ("xl/media/item<n>.bin") as
// make `count` parts in all.
QByteArray workbookWithCrowdedReport(int count);

} // namespace HostileWorkbookFiles
