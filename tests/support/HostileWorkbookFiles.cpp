/*
 * Builds spreadsheet packages as ZIP archives. smallWorkbook gives a six-part workbook, the Part
 * builders make grown or malformed versions of one part, and zip packs parts into local entries, a
 * central directory and an end record. A part is its head, repeats copies of repeated, and its
 * tail; packPart streams these through forEachPiece and either deflates them as they are made or
 * stores them. Each hostile builder starts from smallWorkbook and changes parts, declared sizes or
 * directory entries.
 */
#include "tests/support/HostileWorkbookFiles.h"

#include <QtEndian>

#include <zlib.h>

namespace HostileWorkbookFiles {

namespace {

const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const QByteArray kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray kRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
const QByteArray kOfficeRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray kWorksheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";

const QByteArray kWorkbookHead = kDeclaration + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kOfficeRelationships
                                 + "\"><bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>"
                                   "<sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"";
const QByteArray kWorkbookTail = "/></sheets></workbook>";

const QByteArray kSheetHead = kDeclaration + "<worksheet xmlns=\"" + kMain
                              + "\"><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
                                "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Исходные данные</t></is>"
                                "</c></row>";
const QByteArray kSheetTail = "</sheetData></worksheet>";

const QByteArray kStylesHead = kDeclaration + "<styleSheet xmlns=\"" + kMain
                               + "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
                                 "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
                                 "<borders count=\"1\"><border/></borders>"
                                 "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
                                 "</cellStyleXfs><cellXfs count=\"1\">";
const QByteArray kStylesTail = "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
                               "</styleSheet>";

// Builds one Relationship element whose Type is the office relationships namespace followed by the
// given type name.
QByteArray relationship(const QByteArray &id, const QByteArray &type, const QByteArray &target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + kOfficeRelationships + '/' + type + "\" Target=\"" + target
           + "\"/>";
}

void put16(QByteArray &out, quint32 value)
{
    // Both writers put the value low byte first, and put16 keeps only the low 16 bits.
    const quint16 v = qToLittleEndian(quint16(value));
    out.append(reinterpret_cast<const char *>(&v), 2);
}

void put32(QByteArray &out, quint32 value)
{
    const quint32 v = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&v), 4);
}

// Holds the bytes as the archive stores them, together with the CRC-32 and size of the
// uncompressed data.
struct Deflated
{
    QByteArray bytes;
    quint32 crc = 0;
    qint64 size = 0;
};

// Hands the part's bytes to `take` piece by piece, never holding more of it
// than one piece.
template <typename Take>
void forEachPiece(const Part &part, Take take)
{
    take(part.head);
    // Each run holds about 1 MiB of copies: for a one-byte piece that is 1,048,576 copies, and for
    // a piece over 1 MiB it is one. An empty repeated piece gives 0, which skips the loop.
    const int piecesPerRun = part.repeated.isEmpty() ? 0 : qMax(1, (1 << 20) / part.repeated.size());
    const QByteArray run = part.repeated.repeated(piecesPerRun);
    qint64 left = part.repeats;
    // Whole runs go first and the remainder last, so 3,000,000 one-byte copies make two runs of
    // 1,048,576 and a final 902,848.
    for (; piecesPerRun > 0 && left >= piecesPerRun; left -= piecesPerRun)
        take(run);
    take(part.repeated.repeated(int(left)));
    take(part.tail);
}

// The part's data as the archive holds them: deflated as they are made, or
// as they are.
Deflated packPart(const Part &part)
{
    Deflated out;
    // A zero-initialised stream leaves zlib to use its default allocators.
    z_stream stream{};
    char buffer[64 * 1024];
    // Feeds the bytes to deflate in 64 KiB output slices; a slice that comes back full means
    // deflate may have more to give, so the loop stops only at a partly empty slice.
    auto deflateInto = [&](const QByteArray &bytes, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
        stream.avail_in = uInt(bytes.size());
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.bytes.append(buffer, int(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    // Stored parts are copied as they come, so their whole size is reserved at once; deflated
    // parts use negative window bits, which make zlib write raw deflate data without its own
    // header and checksum, the form ZIP entries hold.
    if (part.stored)
        out.bytes.reserve(int(part.head.size() + part.repeated.size() * part.repeats + part.tail.size()));
    else
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    forEachPiece(part, [&](const QByteArray &bytes) {
        // The CRC and size cover the uncompressed bytes, which is what the headers declare.
        out.crc = quint32(crc32(out.crc, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
        out.size += bytes.size();
        if (part.stored)
            out.bytes += bytes;
        else
            deflateInto(bytes, Z_NO_FLUSH);
    });
    if (!part.stored) {
        // An empty Z_FINISH call flushes what deflate still holds and ends the stream.
        deflateInto(QByteArray(), Z_FINISH);
        deflateEnd(&stream);
    }
    return out;
}

QByteArray typesOf(const QByteArray &overrides)
{
    // Content types cover every .rels and .xml part by extension and add overrides for the
    // workbook, the first sheet and the styles; the caller's overrides go last.
    return kDeclaration
           + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\""
           + kWorksheetType + "\"/><Override PartName=\"/xl/styles.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
           + overrides + "</Types>";
}

// Puts the part in place of the one of the same name, or adds it.
void replace(QVector<Part> &parts, const Part &part)
{
    for (Part &p : parts)
        if (p.name == part.name) {
            p = part;
            return;
        }
    parts.append(part);
}

QByteArray relationshipsOf(const QByteArray &relationships)
{
    return kDeclaration + "<Relationships xmlns=\"" + kRelationships + "\">" + relationships + "</Relationships>";
}

} // namespace

Part whole(const QString &name, const QByteArray &bytes)
{
    // Only head is set, so with an empty repeated piece the part is just these bytes.
    Part part;
    part.name = name;
    part.head = bytes;
    return part;
}

Part grown(const QString &name, const QByteArray &head, const QByteArray &repeated, qint64 repeats,
           const QByteArray &tail)
{
    Part part;
    part.name = name;
    part.head = head;
    part.repeated = repeated;
    part.repeats = repeats;
    part.tail = tail;
    return part;
}

QVector<Part> smallWorkbook()
{
    return {whole(QStringLiteral("[Content_Types].xml"), typesOf(QByteArray())),
            whole(QStringLiteral("_rels/.rels"), relationshipsOf(relationship("rId1", "officeDocument", "xl/workbook.xml"))),
            whole(QStringLiteral("xl/workbook.xml"), kWorkbookHead + kWorkbookTail),
            whole(QStringLiteral("xl/_rels/workbook.xml.rels"),
                  relationshipsOf(relationship("rId1", "worksheet", "worksheets/sheet1.xml")
                                  + relationship("rId2", "styles", "styles.xml"))),
            whole(QStringLiteral("xl/worksheets/sheet1.xml"), kSheetHead + kSheetTail),
            whole(QStringLiteral("xl/styles.xml"), kStylesHead + kStylesTail)};
}

QByteArray zip(const QVector<Part> &parts, const QVector<SharedEntry> &shared)
{
    QByteArray file, directory;
    QVector<QByteArray> headers; // each part's header fields from its version on
    QVector<quint32> offsets;
    for (const Part &part : parts) {
        const Deflated data = packPart(part);
        const QByteArray name = part.name.toUtf8();
        // These fields, from version needed to uncompressed size, are kept so that the central
        // directory entry repeats them unchanged.
        QByteArray header;
        put16(header, 20);     // version needed
        put16(header, 0x800);  // the name is UTF-8
        put16(header, part.stored ? 0 : Z_DEFLATED);
        put16(header, 0);      // time
        put16(header, 0x21);   // date: 1980-01-01
        put32(header, data.crc);
        // The declared compressed size is the real one plus dataOverrun, so a positive overrun
        // claims data running past the entry.
        put32(header, quint32(data.bytes.size() + part.dataOverrun));
        // A non-negative declaredSize replaces the true uncompressed size in the header.
        put32(header, quint32(part.declaredSize >= 0 ? part.declaredSize : data.size));
        headers.append(header);
        // The offset of the entry's local header, recorded so the directory can point at it.
        offsets.append(quint32(file.size()));
        put32(file, 0x04034b50);
        file += header;
        put16(file, quint32(name.size()));
        put16(file, 0); // extra field
        file += name + data.bytes;
    }
    // Writes a directory entry under the given name that points at the local entry of part index
    // part; a shared entry reuses another part's header fields and offset.
    auto entry = [&](const QString &name, int part) {
        const QByteArray utf8 = name.toUtf8();
        put32(directory, 0x02014b50);
        put16(directory, 20); // made by
        directory += headers[part];
        put16(directory, quint32(utf8.size()));
        put16(directory, 0); // extra field
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offsets[part]);
        directory += utf8;
    };
    for (int i = 0; i < parts.size(); ++i)
        entry(parts[i].name, i);
    for (const SharedEntry &e : shared)
        entry(e.name, e.part);
    // The end record gives disk numbers of 0, the entry count twice, the directory's size and
    // offset, and an empty comment.
    const int entries = parts.size() + shared.size();
    const int offset = file.size();
    file += directory;
    put32(file, 0x06054b50);
    put16(file, 0);
    put16(file, 0);
    put16(file, quint32(entries));
    put16(file, quint32(entries));
    put32(file, quint32(directory.size()));
    put32(file, quint32(offset));
    put16(file, 0);
    return file;
}

QByteArray smallWorkbookWith(const Part &part)
{
    QVector<Part> parts = smallWorkbook();
    replace(parts, part);
    return zip(parts);
}

QByteArray smallReport()
{
    QByteArray workbook = kWorkbookHead + kWorkbookTail;
    // replace works on the local copy of the workbook XML and renames its only sheet.
    return smallWorkbookWith(whole(QStringLiteral("xl/workbook.xml"), workbook.replace("Лист1", "Отчет")));
}

Part workbookWithLongAttribute(qint64 bytes)
{
    // kWorkbookHead ends inside the sheet element, so this adds a note attribute of bytes x
    // characters before the element is closed.
    return grown(QStringLiteral("xl/workbook.xml"), kWorkbookHead + " note=\"", "x", bytes, "\"" + kWorkbookTail);
}

Part workbookNestedDeep(int levels)
{
    // The sheet element is closed with > and then holds levels nested a elements, none of which is
    // closed before </sheet>.
    return grown(QStringLiteral("xl/workbook.xml"), kWorkbookHead + ">", "<a>", levels, "</sheet></sheets></workbook>");
}

Part stylesWithBlanks(qint64 bytes)
{
    return grown(QStringLiteral("xl/styles.xml"), kStylesHead, " ", bytes, kStylesTail);
}

Part sheetWithBlanks(qint64 bytes)
{
    return grown(QStringLiteral("xl/worksheets/sheet1.xml"), kSheetHead, " ", bytes, kSheetTail);
}

Part selectedSheetOfUnfinishedViews(int count)
{
    // The sheet ends after count copies of an unfinished sheetView start tag and has no tail, so
    // the part stops in the middle of an attribute.
    return grown(QStringLiteral("xl/worksheets/sheet1.xml"),
                 kDeclaration + "<worksheet xmlns=\"" + kMain
                     + "\"><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/>",
                 "<sheetView tabSelected=", count, QByteArray());
}

QByteArray workbookWithDataRunningOn(const QString &name, qint64 bytes)
{
    QVector<Part> parts = smallWorkbook();
    // Only the part with the given name gets the overrun; a name that matches no part leaves the
    // archive unchanged.
    for (Part &part : parts)
        if (part.name == name)
            part.dataOverrun = bytes;
    return zip(parts);
}

QByteArray workbookSharingOneRecord(int entries, qint64 bytes)
{
    QVector<Part> parts = smallWorkbook();
    // One record of bytes x characters, stored so that its archived size equals its content size.
    Part record = grown(QStringLiteral("xl/media/shared1.bin"), QByteArray(), "x", bytes, QByteArray());
    record.stored = true;
    parts.append(record);
    QVector<SharedEntry> shared;
    // The names shared2 to sharedN each get a directory entry pointing at that one record, so
    // entries names share a single copy of its data.
    for (int n = 2; n <= entries; ++n)
        shared.append({QStringLiteral("xl/media/shared%1.bin").arg(n), parts.size() - 1});
    return zip(parts, shared);
}

QByteArray workbookOfLargeRelationships(int count, qint64 bytes)
{
    QVector<Part> parts = smallWorkbook();
    QByteArray related;
    // Each filler piece is 64 KiB of blanks plus an empty comment, 65,543 bytes in all; each
    // relationships part gets bytes / 65,543 copies, so a size below one piece gives none.
    const QByteArray blanks = QByteArray(64 * 1024, ' ') + "<!---->";
    for (int n = 1; n <= count; ++n) {
        const QString name = QStringLiteral("xl/extra%1.xml").arg(n);
        // The first sheet's relationships point at each extra part, and each extra part has its
        // own large relationships part.
        related += relationship("rId" + QByteArray::number(n), "customXml", "../extra" + QByteArray::number(n) + ".xml");
        parts.append(whole(name, "<extra/>"));
        parts.append(grown(QStringLiteral("xl/_rels/extra%1.xml.rels").arg(n),
                           kDeclaration + "<Relationships xmlns=\"" + kRelationships + "\">", blanks,
                           bytes / blanks.size(), "</Relationships>"));
    }
    parts.append(whole(QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"), relationshipsOf(related)));
    return zip(parts);
}

QByteArray workbookOfParts(int count)
{
    QVector<Part> parts = smallWorkbook();
    // Parts are added until the archive holds count of them; smallWorkbook already has 6, so a
    // count of 6 or less adds none.
    for (int n = 1; parts.size() < count; ++n)
        parts.append(whole(QStringLiteral("customXml/item%1.xml").arg(n), "<item/>"));
    return zip(parts);
}

QByteArray workbookWithCrowdedReport(int count)
{
    QVector<Part> parts = smallWorkbook();
    // A count of 100 gives 92 media items, so the archive ends up with 6 + 2 + 92 = 100 parts.
    const int items = count - parts.size() - 2; // the second sheet and its relationships
    QByteArray overrides = "<Override PartName=\"/xl/worksheets/sheet2.xml\" ContentType=\"" + kWorksheetType + "\"/>";
    QByteArray related;
    QVector<Part> media;
    for (int n = 1; n <= items; ++n) {
        const QByteArray name = "xl/media/item" + QByteArray::number(n) + ".bin";
        // Each item gets a content-type override and a relationship from the second sheet.
        overrides += "<Override PartName=\"/" + name + "\" ContentType=\"application/octet-stream\"/>";
        related += relationship("rId" + QByteArray::number(n), "package", "../media/item" + QByteArray::number(n) + ".bin");
        media.append(whole(QString::fromLatin1(name), "item " + QByteArray::number(n)));
    }
    replace(parts, whole(QStringLiteral("[Content_Types].xml"), typesOf(overrides)));
    // The workbook gains a second sheet, reached through relationship rId3.
    replace(parts, whole(QStringLiteral("xl/workbook.xml"),
                         kWorkbookHead + "/><sheet name=\"Отчет\" sheetId=\"2\" r:id=\"rId3\"" + kWorkbookTail));
    replace(parts, whole(QStringLiteral("xl/_rels/workbook.xml.rels"),
                         relationshipsOf(relationship("rId1", "worksheet", "worksheets/sheet1.xml")
                                         + relationship("rId2", "styles", "styles.xml")
                                         + relationship("rId3", "worksheet", "worksheets/sheet2.xml"))));
    parts.append(whole(QStringLiteral("xl/worksheets/sheet2.xml"),
                       kDeclaration + "<worksheet xmlns=\"" + kMain + "\"><sheetData/></worksheet>"));
    parts.append(whole(QStringLiteral("xl/worksheets/_rels/sheet2.xml.rels"), relationshipsOf(related)));
    // The media parts go after the second sheet and its relationships.
    return zip(parts + media);
}

} // namespace HostileWorkbookFiles
