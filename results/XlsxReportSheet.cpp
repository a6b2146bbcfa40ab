/*
 * Reads a report's shared strings into a list of fragments and copies a report worksheet token by
 * token, changing only what ties it to the report's own parts. Cells marked t="s" become
 * inline-string cells, and the <v> index of each is replaced by an <is> element holding that
 * string's content. Style indexes on cells, rows and columns are translated through the merged
 * cell-format table. SheetRewrite keeps one flag across tokens: each <c> start sets it and the
 * cell's end clears it, so only a <v> inside a shared-string cell is rewritten.
 */
#include "results/XlsxReportSheet.h"

using XlsxXml::Fragment;

// Each <si> element becomes one fragment in document order, so the n-th <si> lands at index n,
// which is how the cells' t="s" values count them.
bool readSharedStrings(const QByteArray &xml, QVector<Fragment> &strings, QString &reason)
{
    strings.clear();
    XlsxXml::Reader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (XlsxXml::isStart(reader, QStringLiteral("si")))
            strings.append(Fragment::take(reader));
    }
    return XlsxXml::finished(reader, reason);
}

namespace {

class SheetRewrite
{
public:
    SheetRewrite(const QVector<Fragment> &strings, const QVector<int> &formats) : m_strings(strings), m_formats(formats)
    {
    }

    bool run(const QByteArray &sheet, QByteArray &out, QString &reason)
    {
        XlsxXml::Reader reader(sheet);
        QXmlStreamWriter writer(&out);
        bool sharedText = false; // inside a cell whose value is a shared-string index
        while (!reader.atEnd()) {
            reader.readNext();
            if (XlsxXml::isStart(reader, QStringLiteral("c"))) {
                QXmlStreamAttributes a = reader.attributes();
                const QString s = XlsxXml::attribute(a, QStringLiteral("s"));
                // A cell with no s attribute counts as format 0 and still gets an explicit s, so
                // it takes the merged index of the report's default format rather than the
                // workbook's format 0.
                XlsxXml::setAttribute(a, QStringLiteral("s"), format(s.isEmpty() ? 0 : s.toInt()));
                sharedText = XlsxXml::attribute(a, QStringLiteral("t")) == QLatin1String("s");
                if (sharedText)
                    XlsxXml::setAttribute(a, QStringLiteral("t"), QStringLiteral("inlineStr"));
                XlsxXml::writeStartTag(writer, reader.qualifiedName().toString(), reader.namespaceDeclarations(), a);
                continue;
            }
            if (sharedText && XlsxXml::isStart(reader, QStringLiteral("v"))) {
                const QString prefix = reader.prefix().toString();
                bool number = false;
                const int index = reader.readElementText().toInt(&number);
                // readElementText consumes the text through </v>, so the continue below also drops
                // the original end tag. An index outside strings, such as 5 with five strings,
                // fails the whole rewrite.
                if (!number || index < 0 || index >= m_strings.size()) {
                    reason = QStringLiteral("нет текста %1").arg(index);
                    return false;
                }
                writer.writeStartElement(XlsxXml::qualified(prefix, QStringLiteral("is")));
                m_strings[index].writeContent(writer, prefix);
                writer.writeEndElement();
                continue;
            }
            if (XlsxXml::isStart(reader, QStringLiteral("row")) || XlsxXml::isStart(reader, QStringLiteral("col"))) {
                // Rows carry their format in s and columns in style; either is rewritten only when
                // present.
                const QString name = reader.name() == QLatin1String("row") ? QStringLiteral("s") : QStringLiteral("style");
                QXmlStreamAttributes a = reader.attributes();
                const QString s = XlsxXml::attribute(a, name);
                if (!s.isEmpty())
                    XlsxXml::setAttribute(a, name, format(s.toInt()));
                XlsxXml::writeStartTag(writer, reader.qualifiedName().toString(), reader.namespaceDeclarations(), a);
                continue;
            }
            if (XlsxXml::isEnd(reader, QStringLiteral("c")))
                sharedText = false;
            XlsxXml::copyToken(reader, writer);
        }
        return XlsxXml::finished(reader, reason);
    }

private:
    // An index the table lacks falls back to the merged index of report format 0. For example,
    // with formats {7, 9}, index 1 gives "9" and index 4 gives "7".
    QString format(int index) const { return QString::number(m_formats.value(index, m_formats.value(0))); }

    const QVector<Fragment> &m_strings;
    const QVector<int> &m_formats;
};

} // namespace

bool rewriteReportSheet(const QByteArray &sheet, const QVector<Fragment> &strings, const QVector<int> &cellFormatIndex,
                        QByteArray &out, QString &reason)
{
    out.clear();
    return SheetRewrite(strings, cellFormatIndex).run(sheet, out, reason);
}
