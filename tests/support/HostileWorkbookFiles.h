#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Workbook files made to cost a reader of .xlsx packages memory or time out of
// all proportion to their size: a small valid workbook with one of its parts
// grown, nested, lying about its size, followed by a crowd of parts, or with
// entries of the archive sharing their data.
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
    qint64 dataOverrun = 0; // bytes the archive says its data run on beyond their end
    bool stored = false; // kept as it is, not deflated
};

// A further entry of the archive, of its own name, whose data are those of
// the part at `part` in the list.
struct SharedEntry
{
    QString name;
    int part;
};

// A part of these bytes.
Part whole(const QString &name, const QByteArray &bytes);
// A part of `head`, `repeated` written `repeats` times, and `tail`.
Part grown(const QString &name, const QByteArray &head, const QByteArray &repeated, qint64 repeats,
           const QByteArray &tail);

// The parts of a workbook of one sheet "Лист1", selected, with a text in A1:
// content types, relationships, the workbook part, the sheet and the styles.
QVector<Part> smallWorkbook();
// The zip archive of the parts, in their order, with the shared entries last.
QByteArray zip(const QVector<Part> &parts, const QVector<SharedEntry> &shared = {});
// The archive of the small workbook with that part in place of its namesake.
QByteArray smallWorkbookWith(const Part &part);
// The archive of the small workbook with its sheet named "Отчет": a report to
// join the others with, which keeps their sheets.
QByteArray smallReport();

// The workbook part holding an attribute of that many bytes on its sheet entry.
Part workbookWithLongAttribute(qint64 bytes);
// The workbook part opening that many elements inside each other.
Part workbookNestedDeep(int levels);
// The styles part holding that many bytes of blanks between its formats.
Part stylesWithBlanks(qint64 bytes);
// The sheet "Лист1" with that many blank bytes after its rows.
Part sheetWithBlanks(qint64 bytes);
// The sheet "Лист1", selected, without cells: its view is followed by that
// many sheetView tags left unfinished ("<sheetView tabSelected=").
Part selectedSheetOfUnfinishedViews(int count);
// The small workbook whose part of that name says its data run on `bytes`
// beyond their end: into the parts after it, or past the end of the file.
QByteArray workbookWithDataRunningOn(const QString &name, qint64 bytes);
// The small workbook and a part "xl/media/shared1.bin" of that many bytes,
// stored as they are, whose data `entries` entries of the archive share
// ("xl/media/shared2.bin"…).
QByteArray workbookSharingOneRecord(int entries, qint64 bytes);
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
