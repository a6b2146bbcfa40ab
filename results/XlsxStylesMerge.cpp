/*
 * Merges a report's styles part into a workbook's styles part. readItems collects, for each
 * section in kSections, the item elements of a styles part as fragments and notes which sections
 * exist. mergeReportStyles matches the report's number formats by format code, and its fonts,
 * fills, borders and cell formats by canonical text through ItemList; it renumbers their
 * references and records the merged index of each report cell format. StylesWriter then copies the
 * workbook's part, fixes each section's count, appends new items at the end of their section and
 * creates any section the workbook lacked in its ordered place.
 */
#include "results/XlsxStylesMerge.h"

#include "results/XlsxXml.h"

#include <QHash>

using XlsxXml::Fragment;

namespace {

// The sections of a styles part that the merge appends to, in the order the
// format wants them, with the name of their items.
struct Section
{
    const char *name;
    const char *item;
};
// The order matters: writeMissingSections walks this array up to a limit, so a created section
// lands before the first existing section that follows it here.
const Section kSections[] = {
    {"numFmts", "numFmt"}, {"fonts", "font"},          {"fills", "fill"},
    {"borders", "border"}, {"cellStyleXfs", "xf"},     {"cellXfs", "xf"},
};
const int kSectionCount = int(sizeof kSections / sizeof kSections[0]);
// Sections that may follow ours; a missing section of ours goes before them.
const char *const kLaterSections[] = {"cellStyles", "dxfs", "tableStyles", "colors", "extLst"};
// Ids below this are Excel's built-in number formats.
const int kFirstCustomNumberFormat = 164;

// Holds the items of one styles part, indexed like kSections. present marks sections found as
// children of the root, even when they are empty.
struct StyleItems
{
    QString prefix; // of the styleSheet element
    bool present[kSectionCount] = {};
    QVector<Fragment> items[kSectionCount];
};

int sectionOf(const QXmlStreamReader &reader)
{
    for (int s = 0; s < kSectionCount; ++s)
        if (XlsxXml::isStart(reader, QLatin1String(kSections[s].name)) || XlsxXml::isEnd(reader, QLatin1String(kSections[s].name)))
            return s;
    return -1;
}

// depth counts open elements: 1 is the root, 2 a section, 3 an item. depth is lowered right after
// Fragment::take because the item's end tag raises no separate end event to count.
bool readItems(const QByteArray &xml, StyleItems &styles, QString &reason)
{
    XlsxXml::Reader reader(xml);
    int depth = 0;
    int section = -1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 1)
                styles.prefix = reader.prefix().toString();
            if (depth == 2 && (section = sectionOf(reader)) >= 0)
                styles.present[section] = true;
            if (depth == 3 && section >= 0 && XlsxXml::isStart(reader, QLatin1String(kSections[section].item))) {
                styles.items[section].append(Fragment::take(reader));
                --depth;
            }
        } else if (reader.isEndElement()) {
            // Leaving a section clears it, so depth-3 elements of an unknown section are never
            // collected.
            if (depth == 2)
                section = -1;
            --depth;
        }
    }
    return XlsxXml::finished(reader, reason);
}

// Finds an equal item, or appends it; returns its index.
class ItemList
{
public:
    // Existing items take indexes 0..n-1 and new items are numbered from n. If two existing items
    // are equal, the later index wins in m_index.
    explicit ItemList(const QVector<Fragment> &existing)
    {
        for (int i = 0; i < existing.size(); ++i)
            m_index.insert(existing[i].canonical(), i);
        m_count = existing.size();
    }
    // Equality means equal canonical text. For example, with 3 existing fonts, the first new font
    // gets 3, and a later report font with the same canonical text also gets 3 without being added
    // again.
    int place(const Fragment &item)
    {
        const QString key = item.canonical();
        const auto found = m_index.constFind(key);
        if (found != m_index.constEnd())
            return *found;
        m_index.insert(key, m_count);
        added.append(item);
        return m_count++;
    }
    QVector<Fragment> added;

private:
    QHash<QString, int> m_index;
    int m_count = 0;
};

// A report index missing from the map becomes 0, the workbook's first item. An empty or
// non-numeric id reads as 0 and so takes the mapping of report item 0.
QString mapped(const QHash<int, int> &map, const QString &id)
{
    return QString::number(map.value(id.toInt(), 0));
}

class StylesWriter
{
public:
    // added is held by reference and only read here; each section's items are written once.
    StylesWriter(const StyleItems &existing, QVector<Fragment> (&added)[kSectionCount])
        : m_existing(existing), m_added(added)
    {
    }

    bool write(const QByteArray &xml, QByteArray &out, QString &reason)
    {
        XlsxXml::Reader reader(xml);
        QXmlStreamWriter writer(&out);
        int depth = 0;
        int section = -1;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                ++depth;
                // Before a known section or a later one is copied, the sections the workbook lacks
                // that belong earlier are created, which keeps the required order.
                if (depth == 2) {
                    section = sectionOf(reader);
                    writeMissingSectionsBefore(reader, writer);
                }
                if (depth == 2 && section >= 0) {
                    QXmlStreamAttributes attributes = reader.attributes();
                    // count is set to existing plus added items, whatever the workbook's own
                    // attribute said.
                    XlsxXml::setAttribute(attributes, QStringLiteral("count"), QString::number(total(section)));
                    XlsxXml::writeStartTag(writer, reader.qualifiedName().toString(), reader.namespaceDeclarations(),
                                           attributes);
                    m_written[section] = true;
                    continue;
                }
            } else if (reader.isEndElement()) {
                // New items go just before the section's end tag, after all existing ones, so the
                // workbook's existing indexes stay unchanged.
                if (depth == 2 && section >= 0)
                    writeItems(writer, section);
                // At the root's end tag, any section still missing is created; this covers
                // workbooks that have no later section to write before.
                if (depth == 1)
                    writeMissingSections(writer, kSectionCount);
                --depth;
            }
            XlsxXml::copyToken(reader, writer);
        }
        return XlsxXml::finished(reader, reason);
    }

private:
    int total(int section) const { return m_existing.items[section].size() + m_added[section].size(); }
    void writeItems(QXmlStreamWriter &writer, int section)
    {
        for (const Fragment &item : m_added[section])
            item.write(writer, m_existing.prefix);
    }
    // A section the workbook lacks and the report needs, before `limit`.
    void writeMissingSections(QXmlStreamWriter &writer, int limit)
    {
        for (int s = 0; s < limit; ++s) {
            if (m_existing.present[s] || m_written[s] || m_added[s].isEmpty())
                continue;
            writer.writeStartElement(XlsxXml::qualified(m_existing.prefix, QLatin1String(kSections[s].name)));
            writer.writeAttribute(QStringLiteral("count"), QString::number(total(s)));
            writeItems(writer, s);
            writer.writeEndElement();
            m_written[s] = true;
        }
    }
    // A known section gets the missing sections that come before it. A later section such as
    // cellStyles gets all remaining missing sections first. Any other depth-2 element writes
    // nothing.
    void writeMissingSectionsBefore(const QXmlStreamReader &reader, QXmlStreamWriter &writer)
    {
        const int section = sectionOf(reader);
        if (section >= 0) {
            writeMissingSections(writer, section);
            return;
        }
        for (const char *later : kLaterSections)
            if (XlsxXml::isStart(reader, QLatin1String(later)))
                writeMissingSections(writer, kSectionCount);
    }

    const StyleItems &m_existing;
    QVector<Fragment> (&m_added)[kSectionCount];
    bool m_written[kSectionCount] = {};
};

} // namespace

bool mergeReportStyles(const QByteArray &workbookStyles, const QByteArray &reportStyles, QByteArray &merged,
                       QVector<int> &cellFormatIndex, QString &reason)
{
    StyleItems existing, report;
    if (!readItems(workbookStyles, existing, reason) || !readItems(reportStyles, report, reason))
        return false;
    enum { NumFmts, Fonts, Fills, Borders, CellStyleXfs, CellXfs };
    QVector<Fragment> added[kSectionCount];

    // Number formats by their code; a new code gets the next free id.
    QHash<QString, int> codes;
    // Custom ids start at 164 and rise above the workbook's largest. For example, existing ids 164
    // and 170 make the first new code 171.
    int nextId = kFirstCustomNumberFormat;
    for (const Fragment &f : qAsConst(existing.items[NumFmts])) {
        const int id = f.attribute(QStringLiteral("numFmtId")).toInt();
        codes.insert(f.attribute(QStringLiteral("formatCode")), id);
        nextId = qMax(nextId, id + 1);
    }
    QHash<int, int> numFmtMap;
    for (const Fragment &f : qAsConst(report.items[NumFmts])) {
        const int id = f.attribute(QStringLiteral("numFmtId")).toInt();
        const QString code = f.attribute(QStringLiteral("formatCode"));
        // A code the workbook already has reuses its id. A report code that repeats is added only
        // once, because codes then holds it.
        if (!codes.contains(code)) {
            Fragment item = f;
            item.setAttribute(QStringLiteral("numFmtId"), QString::number(nextId));
            added[NumFmts].append(item);
            codes.insert(code, nextId++);
        }
        numFmtMap.insert(id, codes.value(code));
    }

    QHash<int, int> maps[kSectionCount];
    // Each section is matched against the workbook's items and the items added earlier; maps[s]
    // takes a report index to its merged index.
    for (int s : {Fonts, Fills, Borders}) {
        ItemList list(existing.items[s]);
        for (int i = 0; i < report.items[s].size(); ++i) {
            Fragment item = report.items[s][i];
            // The scheme is removed before place(), so both the comparison and the added font are
            // without it.
            if (s == Fonts)
                item.removeChildren(QStringLiteral("scheme"));
            maps[s].insert(i, list.place(item));
        }
        added[s] = list.added;
    }
    // The report's formats build on the workbook's first cell style.
    if (existing.items[CellStyleXfs].isEmpty() && !report.items[CellStyleXfs].isEmpty())
        added[CellStyleXfs].append(report.items[CellStyleXfs].first());

    ItemList formats(existing.items[CellXfs]);
    cellFormatIndex.clear();
    for (Fragment xf : qAsConst(report.items[CellXfs])) {
        const QString numFmtId = xf.attribute(QStringLiteral("numFmtId"));
        const int number = numFmtId.toInt();
        // Built-in ids below 164 pass through unchanged; a custom id the report never declared
        // maps to 0.
        xf.setAttribute(QStringLiteral("numFmtId"),
                        QString::number(number < kFirstCustomNumberFormat ? number : numFmtMap.value(number)));
        xf.setAttribute(QStringLiteral("fontId"), mapped(maps[Fonts], xf.attribute(QStringLiteral("fontId"))));
        xf.setAttribute(QStringLiteral("fillId"), mapped(maps[Fills], xf.attribute(QStringLiteral("fillId"))));
        xf.setAttribute(QStringLiteral("borderId"), mapped(maps[Borders], xf.attribute(QStringLiteral("borderId"))));
        // Every report format points at cell style 0 of the merged part.
        xf.setAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
        // Formats that are equal after renumbering share one index; cellFormatIndex[i] is the
        // merged index of report cell format i.
        cellFormatIndex.append(formats.place(xf));
    }
    added[CellXfs] = formats.added;

    merged.clear();
    // The output is written from the workbook's own bytes, so everything outside the six sections
    // is copied as it stands.
    return StylesWriter(existing, added).write(workbookStyles, merged, reason);
}
