/*
 * Loads a package as an Excel workbook. It reads the content types and root relationships, finds
 * the main part through the officeDocument relationship and its content type, and reads that
 * part's sheet list and relationships. It then resolves each sheet to its part name as stored. All
 * XML read through description counts against one budget kept in m_described across calls,
 * including later reachableParts walks. Sets of reached parts hold lower-cased names.
 */
#include "results/XlsxWorkbookParts.h"

#include <QRegularExpression>

namespace {

const QString kRootRelationships = QStringLiteral("_rels/.rels");

QString damaged(const QString &what)
{
    return QStringLiteral("книга повреждена: ") + what;
}

bool isWorkbookType(const QString &type)
{
    // Accepts the main types of workbooks and templates, with or without macros, under either
    // prefix and in any letter case.
    static const QRegularExpression workbook(QStringLiteral(
        "^application/vnd\\.(openxmlformats-officedocument\\.spreadsheetml|ms-excel)\\.(sheet|template)"
        "(\\.macroEnabled)?\\.main\\+xml$"), QRegularExpression::CaseInsensitiveOption);
    return workbook.match(type).hasMatch();
}

} // namespace

bool XlsxWorkbookParts::load(const QByteArray &file, QString &reason)
{
    if (!package.read(file, reason))
        return false;
    const QString notWorkbook = QStringLiteral("файл не является книгой Excel (.xlsx)");
    QByteArray xml;
    QString where;
    // If either part is missing, the file is treated as not a workbook rather than as a damaged
    // one.
    if (!package.contains(XlsxContentTypes::kPartName) || !package.contains(kRootRelationships)) {
        reason = notWorkbook;
        return false;
    }
    XlsxRelationships root;
    if (!description(XlsxContentTypes::kPartName, xml, reason) || !types.parse(xml, where)
        || !description(kRootRelationships, xml, reason) || !root.parse(xml, QString(), where)) {
        // where stays empty when description itself failed, so its own reason, such as the budget
        // message, is kept; only parse failures are wrapped as damage.
        if (!where.isEmpty())
            reason = damaged(QStringLiteral("оглавление книги не читается (%1)").arg(where));
        return false;
    }
    const XlsxRelationships::Relationship *document = root.firstOfType(XlsxRelationships::kOfficeDocument);
    workbookPart = document ? package.spelling(root.partOf(*document)) : QString();
    // A missing officeDocument relationship or part, or a main part of another type, means the
    // file is not a workbook.
    if (workbookPart.isEmpty() || !isWorkbookType(types.typeOf(workbookPart))) {
        reason = notWorkbook;
        return false;
    }
    const QString relationshipsPart = XlsxRelationships::relationshipsPartOf(workbookPart);
    if (!description(workbookPart, workbookXml, reason) || !readWorkbookSheets(workbookXml, sheets, where)) {
        if (!where.isEmpty())
            reason = damaged(QStringLiteral("часть «%1» не читается (%2)").arg(workbookPart, where));
        return false;
    }
    if (!description(relationshipsPart, xml, reason) || !workbookRelationships.parse(xml, workbookPart, where)) {
        if (!where.isEmpty())
            reason = damaged(QStringLiteral("часть «%1» не читается (%2)").arg(relationshipsPart, where));
        return false;
    }
    sheetParts.clear();
    for (const XlsxSheetEntry &sheet : qAsConst(sheets)) {
        const XlsxRelationships::Relationship *r = workbookRelationships.byId(sheet.relationshipId);
        const QString part = r ? package.spelling(workbookRelationships.partOf(*r)) : QString();
        // A sheet with an unknown relationship id or a missing part stops the load, and the
        // message names the sheet.
        if (part.isEmpty()) {
            reason = damaged(QStringLiteral("нет листа «%1»").arg(sheet.name));
            return false;
        }
        sheetParts << part;
    }
    return true;
}

bool XlsxWorkbookParts::description(const QString &part, QByteArray &xml, QString &reason) const
{
    if (!package.data(part, xml, reason, kLargestDescription))
        return false;
    // Each read is limited to kLargestDescription bytes, and the running total to
    // kDescriptionBudget. The total keeps growing even when the check fails.
    m_described += xml.size();
    if (m_described <= kDescriptionBudget)
        return true;
    reason = QStringLiteral("книга слишком велика: описания ее частей вместе больше %1 МБ")
                 .arg(kDescriptionBudget / (1024 * 1024));
    xml.clear();
    return false;
}

QString XlsxWorkbookParts::workbookRelated(const QString &type) const
{
    const XlsxRelationships::Relationship *r = workbookRelationships.firstOfType(type);
    return r ? package.spelling(workbookRelationships.partOf(*r)) : QString();
}

bool XlsxWorkbookParts::reachableParts(QSet<QString> &reached, QString &reason) const
{
    reached.clear();
    // Walks depth-first from the package root, which is the empty source. A part joins pending
    // only the first time it is reached, so cycles end, and only parts present in the package
    // count.
    QStringList pending{QString()}; // the package itself first
    while (!pending.isEmpty()) {
        const QString source = pending.takeLast();
        const QString relationshipsPart =
            source.isEmpty() ? kRootRelationships : XlsxRelationships::relationshipsPartOf(source);
        if (!package.contains(relationshipsPart))
            continue;
        QByteArray xml;
        QString where;
        XlsxRelationships relationships;
        if (!description(relationshipsPart, xml, reason))
            return false;
        if (!relationships.parse(xml, source, where)) {
            reason = damaged(QStringLiteral("часть «%1» не читается (%2)").arg(package.spelling(relationshipsPart), where));
            return false;
        }
        for (const XlsxRelationships::Relationship &r : relationships.all()) {
            const QString part = relationships.partOf(r);
            if (!part.isEmpty() && package.contains(part) && !reached.contains(part.toLower())) {
                reached.insert(part.toLower());
                pending << part;
            }
        }
    }
    return true;
}

QString freePartName(const XlsxPackage &package, const QString &model)
{
    // Trailing digits are dropped and numbering starts at 1. For example, "xl/media/image3.png"
    // tries image1.png, image2.png and so on, and returns the first name the package lacks.
    static const QRegularExpression numbered(QStringLiteral("^(.*?)(\\d*)(\\.[^./]*)?$"));
    const QRegularExpressionMatch m = numbered.match(model);
    for (int n = 1;; ++n) {
        const QString name = m.captured(1) + QString::number(n) + m.captured(3);
        if (!package.contains(name))
            return name;
    }
}
