/*
 * Merges a report package into a workbook package. Merge::run first records which parts the
 * workbook reaches. It then merges styles, reads the report's shared strings and names, and copies
 * each report sheet in rewritten form under a free part name together with its related parts. Each
 * new sheet is linked from the workbook, and the relationship of any same-named sheet it replaces
 * is dropped. Finally it splices the workbook XML, drops the calculation chain when a sheet is
 * replaced, unselects the tabs of kept sheets and removes parts that were reachable before but no
 * longer are. Relationships must be saved before the reachability check, and content types are
 * saved last, after the removals.
 */
#include "results/XlsxWorkbookMerge.h"

#include "results/XlsxReportSheet.h"
#include "results/XlsxSheetSelection.h"
#include "results/XlsxStylesMerge.h"
#include "results/XlsxWorkbookParts.h"

#include <QHash>

namespace {

// Enough of a sheet part to hold its views.
const int kSheetHead = 64 * 1024;

class Merge
{
public:
    // Both packages are held by reference; only the workbook is changed.
    Merge(XlsxWorkbookParts &workbook, const XlsxWorkbookParts &report) : m_book(workbook), m_report(report) {}

    bool run(QString &reason)
    {
        // Holds the lower-cased names of parts reachable before the merge. Only these can be
        // removed at the end, so parts that were unreachable from the start stay.
        QSet<QString> reachedBefore;
        if (!m_book.reachableParts(reachedBefore, reason))
            return false;
        QVector<int> formats;
        QVector<XlsxXml::Fragment> strings;
        XlsxSheetSplice splice;
        QString activeName;
        if (!mergeStyles(formats, reason) || !reportStrings(strings, reason)
            || !reportNames(splice, activeName, reason) || !placeSheets(formats, strings, splice, reason))
            return false;
        // activeSheet is the position in splice.sheets of the sheet whose name exactly equals the
        // report's active name.
        for (int k = 0; k < splice.sheets.size(); ++k)
            if (splice.sheets[k].name == activeName)
                splice.activeSheet = k;

        QByteArray workbookXml;
        if (!spliceWorkbook(m_book.workbookXml, splice, workbookXml, reason))
            return report(reason);
        m_book.package.setData(m_book.workbookPart, workbookXml);
        // Excel rebuilds the calculation chain; one naming cells of a replaced sheet would need repair.
        if (replacesSheets(splice))
            forgetCalculationChain();
        if (!unselectKeptSheets(splice, reason))
            return false;
        // The relationships are written back before dropUnreachable, which reads them from the
        // package and must see the removed sheet and calculation-chain links.
        m_book.package.setData(XlsxRelationships::relationshipsPartOf(m_book.workbookPart),
                               m_book.workbookRelationships.toXml());
        if (!dropUnreachable(reachedBefore, reason))
            return false;
        m_book.package.setData(XlsxContentTypes::kPartName, m_book.types.toXml());
        return true;
    }

private:
    // The report is made by the program itself: a fault in it is no fault of the file.
    static bool report(QString &reason)
    {
        reason = QStringLiteral("отчет не собран (%1)").arg(reason);
        return false;
    }

    bool mergeStyles(QVector<int> &formats, QString &reason)
    {
        const QString reportPart = m_report.workbookRelated(XlsxRelationships::kStyles);
        QByteArray reportStyles;
        if (!m_report.package.data(reportPart, reportStyles, reason))
            return report(reason);
        const QString stylesPart = m_book.workbookRelated(XlsxRelationships::kStyles);
        QByteArray styles, merged;
        // With no workbook styles, the report's part serves as both inputs, so formats holds
        // indexes into the part that is written.
        if (stylesPart.isEmpty()) {
            // A workbook without formats takes the report's.
            if (!mergeReportStyles(reportStyles, reportStyles, merged, formats, reason))
                return report(reason);
            // freePartName numbers the stem, so "xl/styles.xml" yields "xl/styles1.xml", then
            // "xl/styles2.xml" and so on, whichever is free first.
            const QString added = freePartName(m_book.package, QStringLiteral("xl/styles.xml"));
            m_book.package.setData(added, merged);
            m_book.types.setType(added, XlsxContentTypes::kStyles);
            m_book.workbookRelationships.add(XlsxRelationships::kStyles, added);
            return true;
        }
        QString where;
        if (!m_book.description(stylesPart, styles, reason))
            return false;
        // A failure here is reported as the workbook's styles part being unreadable, with where as
        // the detail.
        if (!mergeReportStyles(styles, reportStyles, merged, formats, where)) {
            reason = QStringLiteral("книга повреждена: часть «%1» не читается (%2)").arg(stylesPart, where);
            return false;
        }
        m_book.package.setData(stylesPart, merged);
        return true;
    }

    bool reportStrings(QVector<XlsxXml::Fragment> &strings, QString &reason)
    {
        const QString part = m_report.workbookRelated(XlsxRelationships::kSharedStrings);
        QByteArray xml;
        if (part.isEmpty())
            return true;
        // A report without shared strings leaves strings empty, and any t="s" cell then fails the
        // rewrite.
        return (m_report.package.data(part, xml, reason) && readSharedStrings(xml, strings, reason)) || report(reason);
    }

    bool reportNames(XlsxSheetSplice &splice, QString &activeName, QString &reason)
    {
        int active = 0;
        if (!readWorkbookNames(m_report.workbookXml, splice.names, active, reason))
            return report(reason);
        // An active index beyond the report's sheets gives an empty name, which matches no placed
        // sheet.
        activeName = m_report.sheets.value(active).name;
        return true;
    }

    // Names compare without case, so "Sales" replaces "SALES"; the first match wins.
    int bookSheetNamed(const QString &name) const
    {
        for (int i = 0; i < m_book.sheets.size(); ++i)
            if (m_book.sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    bool placeSheets(const QVector<int> &formats, const QVector<XlsxXml::Fragment> &strings, XlsxSheetSplice &splice,
                     QString &reason)
    {
        for (int k = 0; k < m_report.sheets.size(); ++k) {
            QByteArray xml, rewritten;
            if (!m_report.package.data(m_report.sheetParts[k], xml, reason)
                || !rewriteReportSheet(xml, strings, formats, rewritten, reason))
                return report(reason);
            // The previous sheets are already stored, so each report sheet gets the next free
            // sheetN.xml name.
            const QString part = freePartName(m_book.package, QStringLiteral("xl/worksheets/sheet1.xml"));
            m_book.package.setData(part, rewritten);
            m_book.types.setType(part, XlsxContentTypes::kWorksheet);
            if (!copyRelatedParts(m_report.sheetParts[k], part, reason))
                return report(reason);

            XlsxSheetSplice::ReportSheet sheet;
            sheet.name = m_report.sheets[k].name;
            // The new relationship is added before the replaced sheet's one is removed. The
            // replaced part itself stays in the package until dropUnreachable.
            sheet.relationshipId = m_book.workbookRelationships.add(XlsxRelationships::kWorksheet, part);
            sheet.replaces = bookSheetNamed(sheet.name);
            if (sheet.replaces >= 0)
                m_book.workbookRelationships.remove(m_book.sheets[sheet.replaces].relationshipId);
            splice.sheets.append(sheet);
        }
        return true;
    }

    // The parts a report part refers to (pictures and drawings), copied under
    // free names with the relationships leading to them.
    bool copyRelatedParts(const QString &reportPart, const QString &bookPart, QString &reason)
    {
        const QString relationshipsPart = XlsxRelationships::relationshipsPartOf(reportPart);
        if (!m_report.package.contains(relationshipsPart))
            return true;
        QByteArray xml;
        XlsxRelationships from;
        if (!m_report.package.data(relationshipsPart, xml, reason) || !from.parse(xml, reportPart, reason))
            return false;
        XlsxRelationships to(bookPart);
        // Targets resolve from the report part. Each is copied once, keyed by its lower-cased name
        // in m_copies, so sheets that share a part share one copy. The copy is recorded before
        // recursing, so a cycle of relationships ends.
        for (const XlsxRelationships::Relationship &r : from.all()) {
            const QString target = from.partOf(r);
            if (r.external || target.isEmpty()) {
                // External targets, and targets that name no part, keep their id and type with an
                // empty part name.
                to.addWithId(r, QString());
                continue;
            }
            QString copied = m_copies.value(target.toLower());
            if (copied.isEmpty()) {
                QByteArray bytes;
                if (!m_report.package.data(target, bytes, reason))
                    return false;
                copied = freePartName(m_book.package, target);
                m_copies.insert(target.toLower(), copied);
                m_book.package.setData(copied, bytes);
                // The copy takes the content type the report declares for its source.
                m_book.types.setType(copied, m_report.types.typeOf(target));
                if (!copyRelatedParts(target, copied, reason))
                    return false;
            }
            to.addWithId(r, copied);
        }
        const QString copiedRelationships = XlsxRelationships::relationshipsPartOf(bookPart);
        m_book.package.setData(copiedRelationships, to.toXml());
        m_book.types.setType(copiedRelationships, m_report.types.typeOf(relationshipsPart));
        return true;
    }

    static bool replacesSheets(const XlsxSheetSplice &splice)
    {
        for (const auto &sheet : splice.sheets)
            if (sheet.replaces >= 0)
                return true;
        return false;
    }

    void forgetCalculationChain()
    {
        // Repeats until firstOfType finds none, so every calcChain relationship goes.
        while (const XlsxRelationships::Relationship *r =
                   m_book.workbookRelationships.firstOfType(XlsxRelationships::kCalcChain))
            m_book.workbookRelationships.remove(r->id);
    }

    // Only the report's active sheet keeps its tab selected.
    bool unselectKeptSheets(const XlsxSheetSplice &splice, QString &reason)
    {
        // Replaced sheets are skipped. Other sheets are checked on their first kSheetHead bytes
        // only and are read whole only when their tab is selected.
        for (int i = 0; i < m_book.sheets.size(); ++i) {
            bool replaced = false;
            for (const auto &sheet : splice.sheets)
                replaced = replaced || sheet.replaces == i;
            const QString &part = m_book.sheetParts[i];
            if (replaced || !isSheetTabSelected(m_book.package.head(part, kSheetHead)))
                continue;
            QByteArray xml;
            if (!m_book.package.data(part, xml, reason))
                return false;
            m_book.package.setData(part, withSheetTabUnselected(xml));
        }
        return true;
    }

    // What only the replaced sheets and the dropped calculation chain led to goes with them.
    bool dropUnreachable(const QSet<QString> &reachedBefore, QString &reason)
    {
        QSet<QString> reached;
        if (!m_book.reachableParts(reached, reason))
            return false;
        // Only parts reached before and not now are removed. Each takes its relationships part
        // along, and the content types forget the stored spelling of that part.
        for (const QString &name : m_book.package.names()) {
            if (!reachedBefore.contains(name.toLower()) || reached.contains(name.toLower()))
                continue;
            const QString relationships = XlsxRelationships::relationshipsPartOf(name);
            m_book.package.remove(name);
            m_book.types.forget(name);
            if (m_book.package.contains(relationships)) {
                m_book.types.forget(m_book.package.spelling(relationships));
                m_book.package.remove(relationships);
            }
        }
        return true;
    }

    XlsxWorkbookParts &m_book;
    const XlsxWorkbookParts &m_report;
    QHash<QString, QString> m_copies;
};

} // namespace

// merged is written only after every step succeeds. A report that fails to load gets the same
// message form as Merge::report.
bool mergeReportIntoWorkbook(const QByteArray &workbookFile, const QByteArray &reportPackage, QByteArray &merged,
                             QString &reason)
{
    XlsxWorkbookParts book, report;
    if (!book.load(workbookFile, reason))
        return false;
    if (!report.load(reportPackage, reason)) {
        reason = QStringLiteral("отчет не собран (%1)").arg(reason);
        return false;
    }
    return Merge(book, report).run(reason) && book.package.write(merged, reason);
}
