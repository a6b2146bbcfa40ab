/*
 * Keeps one part's relationships in document order, with a hash from each id to the first
 * relationship bearing it. It turns targets into package part names and back. Targets resolve
 * against the folder of the source part given to parse, and add and addWithId use that folder to
 * write relative targets. remove rebuilds the hash because positions shift.
 */
#include "results/XlsxRelationships.h"

#include "results/XlsxXml.h"

#include <QUrl>

namespace {

const QString kPackageRelationships = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kOfficeRelationships = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");

// The trailing slash is kept, so "xl/workbook.xml" gives "xl/" and a part at the root gives an
// empty text.
QString folderOf(const QString &partName)
{
    const int slash = partName.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : partName.left(slash + 1);
}

// "a/b/../c" -> "a/c"; a path leaving the package gives "".
QString normalized(const QString &path)
{
    // Empty and "." pieces drop out, so doubled, leading and trailing slashes vanish, and a ".."
    // past the root rejects the path. "xl/worksheets/../styles.xml" gives "xl/styles.xml", while
    // "../x" gives an empty text.
    QStringList kept;
    for (const QString &piece : path.split(QLatin1Char('/'))) {
        if (piece.isEmpty() || piece == QLatin1String("."))
            continue;
        if (piece == QLatin1String("..")) {
            if (kept.isEmpty())
                return QString();
            kept.removeLast();
        } else {
            kept << piece;
        }
    }
    return kept.join(QLatin1Char('/'));
}

} // namespace

const QString XlsxRelationships::kOfficeDocument = kOfficeRelationships + QStringLiteral("officeDocument");
const QString XlsxRelationships::kWorksheet = kOfficeRelationships + QStringLiteral("worksheet");
const QString XlsxRelationships::kStyles = kOfficeRelationships + QStringLiteral("styles");
const QString XlsxRelationships::kSharedStrings = kOfficeRelationships + QStringLiteral("sharedStrings");
const QString XlsxRelationships::kCalcChain = kOfficeRelationships + QStringLiteral("calcChain");

QString XlsxRelationships::relationshipsPartOf(const QString &partName)
{
    // With no slash, lastIndexOf gives -1, so "a.xml" gives "_rels/a.xml.rels", and
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
    const int slash = partName.lastIndexOf(QLatin1Char('/'));
    return partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
}

QString XlsxRelationships::resolve(const QString &source, const QString &target)
{
    // Targets are URIs: "%20" stands for a blank in the part's name.
    const QString path = QUrl::fromPercentEncoding(target.toUtf8()).section(QLatin1Char('#'), 0, 0);
    // Anything after '#' is already dropped. A leading slash makes the path start from the package
    // root; otherwise it is taken from the source's folder.
    if (path.startsWith(QLatin1Char('/')))
        return normalized(path);
    return normalized(folderOf(source) + path);
}

bool XlsxRelationships::parse(const QByteArray &xml, const QString &source, QString &reason)
{
    m_source = source;
    m_list.clear();
    m_byId.clear();
    XlsxXml::Reader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        Relationship r;
        r.id = a.value(QStringLiteral("Id")).toString();
        r.type = a.value(QStringLiteral("Type")).toString();
        r.target = a.value(QStringLiteral("Target")).toString();
        // Only the exact value External marks a target outside the package, and partOf never
        // resolves such a target.
        r.external = a.value(QStringLiteral("TargetMode")) == QLatin1String("External");
        append(r);
    }
    return XlsxXml::finished(reader, reason);
}

QByteArray XlsxRelationships::toXml() const
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    writer.writeStartElement(QStringLiteral("Relationships"));
    writer.writeAttribute(QStringLiteral("xmlns"), kPackageRelationships);
    for (const Relationship &r : m_list) {
        writer.writeStartElement(QStringLiteral("Relationship"));
        writer.writeAttribute(QStringLiteral("Id"), r.id);
        writer.writeAttribute(QStringLiteral("Type"), r.type);
        writer.writeAttribute(QStringLiteral("Target"), r.target);
        if (r.external)
            writer.writeAttribute(QStringLiteral("TargetMode"), QStringLiteral("External"));
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return xml;
}

void XlsxRelationships::append(const Relationship &r)
{
    // A repeated id keeps pointing at its first relationship, while later ones are still listed
    // and written.
    if (!m_byId.contains(r.id))
        m_byId.insert(r.id, m_list.size());
    m_list.append(r);
}

const XlsxRelationships::Relationship *XlsxRelationships::byId(const QString &id) const
{
    const int i = m_byId.value(id, -1);
    return i < 0 ? nullptr : &m_list[i];
}

const XlsxRelationships::Relationship *XlsxRelationships::firstOfType(const QString &type) const
{
    for (const Relationship &r : m_list)
        if (r.type == type)
            return &r;
    return nullptr;
}

QString XlsxRelationships::partOf(const Relationship &r) const
{
    return r.external ? QString() : resolve(m_source, r.target);
}

QString XlsxRelationships::add(const QString &type, const QString &partName)
{
    // Starts at the count plus one and skips taken ids. With two relationships whose ids are rId1
    // and rId3, n starts at 3 and the new id is rId4.
    int n = m_list.size() + 1;
    while (m_byId.contains(QStringLiteral("rId%1").arg(n)))
        ++n;
    Relationship r;
    r.id = QStringLiteral("rId%1").arg(n);
    r.type = type;
    r.target = targetFrom(m_source, partName);
    append(r);
    return r.id;
}

void XlsxRelationships::addWithId(const Relationship &r, const QString &partName)
{
    Relationship copy = r;
    if (!r.external)
        copy.target = targetFrom(m_source, partName);
    append(copy);
}

QString XlsxRelationships::targetFrom(const QString &source, const QString &partName)
{
    // Strips the leading folders that the source's folder and the part share, then climbs out of
    // what remains. to.size() > 1 keeps the file name from being stripped. Source
    // "xl/worksheets/sheet1.xml" and part "xl/styles.xml" give "../styles.xml"; source
    // "xl/workbook.xml" and part "xl/worksheets/sheet1.xml" give "worksheets/sheet1.xml".
    QStringList from = folderOf(source).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList to = partName.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    while (!from.isEmpty() && to.size() > 1 && from.first() == to.first()) {
        from.removeFirst();
        to.removeFirst();
    }
    QString target;
    for (int i = 0; i < from.size(); ++i)
        target += QStringLiteral("../");
    return target + to.join(QLatin1Char('/'));
}

void XlsxRelationships::remove(const QString &id)
{
    const int i = m_byId.value(id, -1);
    if (i < 0)
        return;
    // Only the first relationship with the id goes; a later one with the same id stays in the
    // list.
    m_list.remove(i);
    // The first relationship of an id is the one found by it.
    m_byId.clear();
    // The hash is filled from the end backwards, so for a repeated id the earliest position is
    // inserted last and overwrites the others.
    for (int k = m_list.size() - 1; k >= 0; --k)
        m_byId.insert(m_list[k].id, k);
}
