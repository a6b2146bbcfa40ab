// Workbook files as a report save meets them: the zip package, its content
// types, relationships, workbook part and sheets; then the file joins itself
// as a report joins a workbook, so that every reader and writer of the merge runs.
#include "results/XlsxWorkbookMerge.h"
#include "results/XlsxWorkbookParts.h"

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
    return 0;
}
