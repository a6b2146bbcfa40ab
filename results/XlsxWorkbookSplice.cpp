/*
 * Rewrites a workbook part in one streaming pass, copying every token it does not change.
 * Splicer::run first reads the existing sheet list to learn how many sheets there are and the next
 * free sheetId. It then walks the XML, tracking depth. At each child of the root it inserts any
 * needed section the workbook lacks. It rewrites the workbookView and calcPr it meets, swaps
 * replaced sheet entries in place and appends new ones before the sheets end tag. It filters the
 * workbook's defined names and adds the report's. The root's prefix, read at the first start tag,
 * is given to every element the splice writes.
 */
#include "results/XlsxWorkbookSplice.h"

#include <QSet>

using XlsxXml::Fragment;

namespace {

// The children of a workbook element in the order the format wants them.
const char *const kWorkbookOrder[] = {
    "fileVersion", "fileSharing",        "workbookPr",  "workbookProtection", "bookViews",     "sheets",
    "functionGroups", "externalReferences", "definedNames", "calcPr",          "oleSize",       "customWorkbookViews",
    "pivotCaches", "smartTagPr",         "smartTagTypes", "webPublishing",    "fileRecoveryPr", "webPublishObjects",
    "extLst"};

// Finds the position in kWorkbookOrder of the element the reader stands on, matched by local name
// in the spreadsheet namespace. Any other element gives -1, which is below every entry, so nothing
// is ever inserted before it.
int orderOf(const QXmlStreamReader &reader)
{
    const int count = int(sizeof kWorkbookOrder / sizeof kWorkbookOrder[0]);
    for (int i = 0; i < count; ++i)
        if (XlsxXml::isStart(reader, QLatin1String(kWorkbookOrder[i])))
            return i;
    return -1;
}

// Looks up, by text, a name taken from kWorkbookOrder and returns its position there.
int orderOf(const char *name)
{
    int i = 0;
    while (qstrcmp(kWorkbookOrder[i], name) != 0)
        ++i;
    return i;
}

// Defined names with this prefix are the format's built-in ones; keepsName compares it
// case-insensitively.
const QString kBuiltInNamePrefix = QStringLiteral("_xlnm.");

// Finds the r:id of a sheet entry by namespace, so any prefix the workbook binds to the
// relationships namespace matches; it is a null string when absent.
QString relationshipIdOf(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &a : attributes)
        if (a.namespaceUri() == XlsxXml::kRelationships && a.name() == QLatin1String("id"))
            return a.value().toString();
    return QString();
}

class Splicer
{
public:
    explicit Splicer(const XlsxSheetSplice &splice) : m_splice(splice) {}

    bool run(const QByteArray &workbook, QByteArray &out, QString &reason)
    {
        QVector<XlsxSheetEntry> existing;
        // The existing sheets are read in a separate pass first, because new sheets need ids above
        // every existing one and final indices after the last existing sheet before the sheets end
        // tag is reached.
        if (!readWorkbookSheets(workbook, existing, reason))
            return false;
        m_existingCount = existing.size();
        for (const XlsxSheetEntry &sheet : existing)
            m_nextSheetId = qMax(m_nextSheetId, sheet.sheetId.toInt() + 1);
        for (const auto &sheet : m_splice.sheets)
            if (sheet.replaces >= 0)
                m_replaced.insert(sheet.replaces);

        XlsxXml::Reader reader(workbook);
        QXmlStreamWriter writer(&out);
        int depth = 0;
        int sheetIndex = 0;
        // depth counts open elements: 1 is the root, 2 its sections, 3 their entries. Each branch
        // that consumes an element's end tag itself (calcPr, a replaced sheet, a defined name)
        // takes depth back down and skips the copy below.
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                ++depth;
                if (depth == 1)
                    readRoot(reader);
                if (depth == 2) {
                    // This runs before m_section changes, so missing sections go in just ahead of
                    // the first later section.
                    writeMissingBefore(orderOf(reader), writer);
                    m_section = orderOf(reader);
                    if (m_section >= 0)
                        m_seen.insert(m_section);
                }
                if (depth == 2 && m_section == orderOf("calcPr")) {
                    // writeCalcPr copies the element through its end tag, so depth falls back to 2
                    // here and the end-tag branch below never sees calcPr.
                    writeCalcPr(reader, writer);
                    --depth;
                    continue;
                }
                if (depth == 3 && m_section == orderOf("bookViews")
                    && XlsxXml::isStart(reader, QStringLiteral("workbookView"))) {
                    QXmlStreamAttributes a = reader.attributes();
                    // The view opens on the report's active sheet at its final index. firstSheet
                    // is pulled back when it lies past that index, so the active tab is not before
                    // the first tab shown.
                    XlsxXml::setAttribute(a, QStringLiteral("activeTab"), QString::number(activeIndex()));
                    if (XlsxXml::attribute(a, QStringLiteral("firstSheet")).toInt() > activeIndex())
                        XlsxXml::setAttribute(a, QStringLiteral("firstSheet"), QString::number(activeIndex()));
                    XlsxXml::writeStartTag(writer, reader.qualifiedName().toString(), reader.namespaceDeclarations(), a);
                    continue;
                }
                if (depth == 3 && m_section == orderOf("sheets") && XlsxXml::isStart(reader, QStringLiteral("sheet"))) {
                    // sheetIndex counts only sheet entries, so it matches the indices
                    // readWorkbookSheets gave, which the replaces fields refer to.
                    const int k = reportSheetReplacing(sheetIndex++);
                    if (k >= 0) {
                        // A replacing sheet keeps the old entry's sheetId and position but takes
                        // the report's name and relationship id; the old entry is skipped whole.
                        writeSheet(writer, m_splice.sheets[k],
                                   XlsxXml::attribute(reader.attributes(), QStringLiteral("sheetId")));
                        reader.skipCurrentElement();
                        --depth;
                        continue;
                    }
                }
                if (depth == 3 && m_section == orderOf("definedNames")
                    && XlsxXml::isStart(reader, QStringLiteral("definedName"))) {
                    // take reads through the definedName end tag, so depth is lowered at once. The
                    // name is written, with the root's prefix, only if keepsName allows it.
                    const Fragment name = Fragment::take(reader);
                    --depth;
                    if (keepsName(name))
                        name.write(writer, m_prefix);
                    continue;
                }
            } else if (reader.isEndElement()) {
                if (depth == 2 && m_section == orderOf("sheets"))
                    writeNewSheets(writer);
                if (depth == 2 && m_section == orderOf("definedNames"))
                    writeReportNames(writer);
                if (depth == 1)
                    writeMissingBefore(int(sizeof kWorkbookOrder / sizeof kWorkbookOrder[0]), writer);
                if (depth == 2)
                    m_section = -1;
                --depth;
            }
            XlsxXml::copyToken(reader, writer);
        }
        return XlsxXml::finished(reader, reason);
    }

private:
    void readRoot(const QXmlStreamReader &reader)
    {
        // The root's prefix is reused for each element the splice writes, so those elements share
        // the workbook's namespace. The relationships prefix must be non-empty, since an attribute
        // cannot take a default namespace.
        m_prefix = reader.prefix().toString();
        for (const QXmlStreamNamespaceDeclaration &d : reader.namespaceDeclarations())
            if (d.namespaceUri() == XlsxXml::kRelationships && !d.prefix().isEmpty())
                m_relationshipPrefix = d.prefix().toString();
    }
    QString name(const char *localName) const { return XlsxXml::qualified(m_prefix, QLatin1String(localName)); }

    // Gives where report sheet k ends up. A replacing sheet stays at the index it replaces; a new
    // one goes after the existing sheets, counted among the earlier new ones. Example: three
    // existing sheets and a report of [new, replaces 1, new] give 3, 1 and 4.
    int finalIndex(int k) const
    {
        if (m_splice.sheets[k].replaces >= 0)
            return m_splice.sheets[k].replaces;
        int appended = 0;
        for (int i = 0; i < k; ++i)
            appended += m_splice.sheets[i].replaces < 0 ? 1 : 0;
        return m_existingCount + appended;
    }
    // With no report sheets the view opens on the first sheet.
    int activeIndex() const { return m_splice.sheets.isEmpty() ? 0 : finalIndex(m_splice.activeSheet); }
    // Returns the report sheet that takes over the workbook's sheet at index, or -1 when none
    // does; the first match wins.
    int reportSheetReplacing(int index) const
    {
        for (int k = 0; k < m_splice.sheets.size(); ++k)
            if (m_splice.sheets[k].replaces == index)
                return k;
        return -1;
    }

    void writeSheet(QXmlStreamWriter &writer, const XlsxSheetSplice::ReportSheet &sheet, const QString &sheetId)
    {
        writer.writeStartElement(name("sheet"));
        // Without a relationships prefix on the root, each written sheet declares r itself so that
        // its r:id attribute is bound.
        if (m_relationshipPrefix.isEmpty())
            writer.writeAttribute(QStringLiteral("xmlns:r"), XlsxXml::kRelationships);
        writer.writeAttribute(QStringLiteral("name"), sheet.name);
        writer.writeAttribute(QStringLiteral("sheetId"), sheetId);
        writer.writeAttribute(XlsxXml::qualified(m_relationshipPrefix.isEmpty() ? QStringLiteral("r")
                                                                                : m_relationshipPrefix,
                                                 QStringLiteral("id")),
                              sheet.relationshipId);
        writer.writeEndElement();
    }
    void writeNewSheets(QXmlStreamWriter &writer)
    {
        for (const auto &sheet : m_splice.sheets)
            if (sheet.replaces < 0)
                writeSheet(writer, sheet, QString::number(m_nextSheetId++));
    }

    // A replaced sheet takes its print area, print titles and filter with it.
    bool keepsName(const Fragment &name)
    {
        // This is empty for a workbook-wide name. Only built-in names local to a replaced sheet
        // are dropped.
        const QString local = name.attribute(QStringLiteral("localSheetId"));
        if (!local.isEmpty() && m_replaced.contains(local.toInt())
            && name.attribute(QStringLiteral("name")).startsWith(kBuiltInNamePrefix, Qt::CaseInsensitive))
            return false;
        // Kept names need no new localSheetId: replacements keep their index and new sheets are
        // appended, so existing indices do not move. The key is the lower-cased name plus the
        // local index, e.g. "print_area|2".
        m_names.insert(name.attribute(QStringLiteral("name")).toLower() + QLatin1Char('|') + local);
        return true;
    }
    void writeReportNames(QXmlStreamWriter &writer)
    {
        // name is a copy, so remapping localSheetId leaves the splice untouched. A name local to
        // an index outside the report's sheets is dropped; the others are mapped from report order
        // to the final workbook index.
        for (Fragment name : m_splice.names) {
            const QString local = name.attribute(QStringLiteral("localSheetId"));
            if (!local.isEmpty()) {
                const int k = local.toInt();
                if (k < 0 || k >= m_splice.sheets.size())
                    continue;
                name.setAttribute(QStringLiteral("localSheetId"), QString::number(finalIndex(k)));
            }
            const QString key = name.attribute(QStringLiteral("name")).toLower() + QLatin1Char('|')
                                + name.attribute(QStringLiteral("localSheetId"));
            // A key already taken, by a workbook name or an earlier report name, keeps only the
            // first.
            if (m_names.contains(key))
                continue;
            m_names.insert(key);
            name.write(writer, m_prefix);
        }
    }

    void writeCalcPr(QXmlStreamReader &reader, QXmlStreamWriter &writer)
    {
        QXmlStreamAttributes a = reader.attributes();
        // Full recalculation on load is forced only when some sheet is replaced; the other
        // attributes are kept as they were.
        if (!m_replaced.isEmpty())
            XlsxXml::setAttribute(a, QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
        XlsxXml::writeStartTag(writer, reader.qualifiedName().toString(), reader.namespaceDeclarations(), a);
        // Whatever calcPr holds is copied on as it was.
        int depth = 1;
        while (depth > 0 && !reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement())
                ++depth;
            if (reader.isEndElement())
                --depth;
            XlsxXml::copyToken(reader, writer);
        }
    }

    // The elements the splice needs that the workbook lacks, in their place.
    void writeMissingBefore(int order, QXmlStreamWriter &writer)
    {
        // bookViews is added whenever it is missing, so the view can open on the report's active
        // sheet. definedNames is added only when the report has names, and calcPr only when a
        // sheet is replaced. Each is marked seen so it is written once, before the first later
        // section or at the root's end.
        const int bookViews = orderOf("bookViews");
        if (order > bookViews && !m_seen.contains(bookViews)) {
            m_seen.insert(bookViews);
            writer.writeStartElement(name("bookViews"));
            writer.writeStartElement(name("workbookView"));
            writer.writeAttribute(QStringLiteral("activeTab"), QString::number(activeIndex()));
            writer.writeEndElement();
            writer.writeEndElement();
        }
        const int definedNames = orderOf("definedNames");
        if (order > definedNames && !m_seen.contains(definedNames) && !m_splice.names.isEmpty()) {
            m_seen.insert(definedNames);
            writer.writeStartElement(name("definedNames"));
            writeReportNames(writer);
            writer.writeEndElement();
        }
        const int calcPr = orderOf("calcPr");
        if (order > calcPr && !m_seen.contains(calcPr) && !m_replaced.isEmpty()) {
            m_seen.insert(calcPr);
            writer.writeStartElement(name("calcPr"));
            writer.writeAttribute(QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
            writer.writeEndElement();
        }
    }

    const XlsxSheetSplice &m_splice;
    QString m_prefix;
    QString m_relationshipPrefix;
    int m_existingCount = 0;
    int m_nextSheetId = 1;
    int m_section = -1;
    QSet<int> m_seen;
    QSet<int> m_replaced;
    QSet<QString> m_names;
};

} // namespace

bool readWorkbookSheets(const QByteArray &workbook, QVector<XlsxSheetEntry> &sheets, QString &reason)
{
    // Collects every sheet element of the spreadsheet namespace, at any depth, in document order;
    // sheetId is kept as text.
    sheets.clear();
    XlsxXml::Reader reader(workbook);
    while (!reader.atEnd()) {
        reader.readNext();
        if (XlsxXml::isStart(reader, QStringLiteral("sheet"))) {
            const QXmlStreamAttributes a = reader.attributes();
            sheets.append(XlsxSheetEntry{XlsxXml::attribute(a, QStringLiteral("name")),
                                         XlsxXml::attribute(a, QStringLiteral("sheetId")), relationshipIdOf(a)});
        }
    }
    return XlsxXml::finished(reader, reason);
}

bool readWorkbookNames(const QByteArray &workbook, QVector<Fragment> &names, int &activeSheet, QString &reason)
{
    names.clear();
    // The active sheet stays 0 when there is no workbookView or activeTab; with several views the
    // last one read wins.
    activeSheet = 0;
    XlsxXml::Reader reader(workbook);
    while (!reader.atEnd()) {
        reader.readNext();
        // take consumes the name through its end tag, so the next readNext continues after it.
        if (XlsxXml::isStart(reader, QStringLiteral("definedName")))
            names.append(Fragment::take(reader));
        else if (XlsxXml::isStart(reader, QStringLiteral("workbookView")))
            activeSheet = XlsxXml::attribute(reader.attributes(), QStringLiteral("activeTab")).toInt();
    }
    return XlsxXml::finished(reader, reason);
}

bool spliceWorkbook(const QByteArray &workbook, const XlsxSheetSplice &splice, QByteArray &out, QString &reason)
{
    // out is emptied first so it holds only the rewritten part.
    out.clear();
    return Splicer(splice).run(workbook, out, reason);
}
