/*
 * Keeps the package's content types in two lists that are read from XML and written back to it:
 * defaults keyed by extension, and overrides keyed by part name with its leading slash. Overrides
 * are found through a case-folded multi-hash of their positions in the list. typeOf checks
 * overrides before defaults. setType and forget edit overrides in place, and toXml skips the
 * entries that forget has emptied.
 */
#include "results/XlsxContentTypes.h"

#include "results/XlsxXml.h"

#include <algorithm>

namespace {

const QString kTypesNamespace = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");

} // namespace

const QString XlsxContentTypes::kPartName = QStringLiteral("[Content_Types].xml");
const QString XlsxContentTypes::kWorksheet =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
const QString XlsxContentTypes::kStyles =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");

// Takes the text after the last dot of the last path segment only. So "xl/a.b/sheet" gives an
// empty text because its dot is in a folder, and "x.XML" gives "XML".
QString XlsxContentTypes::extensionOf(const QString &partName)
{
    const QString file = partName.section(QLatin1Char('/'), -1);
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : file.mid(dot + 1);
}

// Clears all three containers first, so a second parse replaces the lists rather than merging into
// them. Any start element named Default or Override is taken at any depth, and a missing attribute
// gives an empty text.
bool XlsxContentTypes::parse(const QByteArray &xml, QString &reason)
{
    m_defaults.clear();
    m_overrides.clear();
    m_overrideIndex.clear();
    XlsxXml::Reader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        const QString type = a.value(QStringLiteral("ContentType")).toString();
        if (reader.name() == QLatin1String("Default"))
            m_defaults.append(Entry{a.value(QStringLiteral("Extension")).toString(), type});
        else if (reader.name() == QLatin1String("Override"))
            addOverride(Entry{a.value(QStringLiteral("PartName")).toString(), type});
    }
    // Entries gathered before the reader stopped stay in the lists, whatever finished reports.
    return XlsxXml::finished(reader, reason);
}

QByteArray XlsxContentTypes::toXml() const
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    writer.writeStartElement(QStringLiteral("Types"));
    writer.writeAttribute(QStringLiteral("xmlns"), kTypesNamespace);
    for (const Entry &e : m_defaults) {
        writer.writeStartElement(QStringLiteral("Default"));
        writer.writeAttribute(QStringLiteral("Extension"), e.key);
        writer.writeAttribute(QStringLiteral("ContentType"), e.type);
        writer.writeEndElement();
    }
    for (const Entry &e : m_overrides) {
        // These are the places that forget emptied; skipping them keeps them out of the file.
        if (e.key.isEmpty())
            continue;
        writer.writeStartElement(QStringLiteral("Override"));
        writer.writeAttribute(QStringLiteral("PartName"), e.key);
        writer.writeAttribute(QStringLiteral("ContentType"), e.type);
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return xml;
}

QString XlsxContentTypes::typeOf(const QString &partName) const
{
    // partName comes without its leading slash, which is added here to match the stored keys. If a
    // parsed file names a part twice, the lowest index wins, which is the first in document order.
    const QList<int> overrides = m_overrideIndex.values(keyOf(QLatin1Char('/') + partName));
    if (!overrides.isEmpty())
        return m_overrides[*std::min_element(overrides.begin(), overrides.end())].type;
    // Extensions compare without regard to case and the first match wins; an unknown part gives an
    // empty text.
    const QString extension = extensionOf(partName);
    for (const Entry &e : m_defaults)
        if (e.key.compare(extension, Qt::CaseInsensitive) == 0)
            return e.type;
    return QString();
}

void XlsxContentTypes::setType(const QString &partName, const QString &type)
{
    // Because of the forgetting, the check below sees only the default for the extension. An
    // override is added only where that default differs, so a part whose extension's default
    // already has the type gets no override.
    forget(partName);
    if (typeOf(partName) != type)
        addOverride(Entry{QLatin1Char('/') + partName, type});
}

void XlsxContentTypes::addOverride(const Entry &entry)
{
    // The position is recorded before the append, so it points at the new entry.
    m_overrideIndex.insert(keyOf(entry.key), m_overrides.size());
    m_overrides.append(entry);
}

void XlsxContentTypes::forget(const QString &partName)
{
    // Every override of the name is emptied, not just the first, and the key is dropped, so typeOf
    // falls back to the defaults.
    const QString key = keyOf(QLatin1Char('/') + partName);
    for (int i : m_overrideIndex.values(key))
        m_overrides[i] = Entry();
    m_overrideIndex.remove(key);
}
