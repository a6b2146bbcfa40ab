// Workbook files as a report save meets them: the zip package, its content
// types, relationships, workbook part and sheets; then the file joins itself
// as a report joins a workbook, so that every reader and writer of the merge
// runs, and a small report joins the file, which keeps the file's sheets and
// unselects them.
#include "results/XlsxWorkbookMerge.h"
#include "results/XlsxWorkbookParts.h"
#include "tests/support/HostileWorkbookFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), static_cast<int>(size));
    XlsxWorkbookParts parts;
    QString reason;
    if (!parts.load(file, reason))
        return 0;
    QSet<QString> reached;
    parts.reachableParts(reached, reason);
    QByteArray merged;
    mergeReportIntoWorkbook(file, file, merged, reason);
    static const QByteArray report = HostileWorkbookFiles::smallReport();
    mergeReportIntoWorkbook(file, report, merged, reason);
    return 0;
}
