// Writes workbook files shaped to cost the package reader memory or time into
// a folder, as seeds of the package fuzz target: small enough for the fuzzer
// to try many changes of them, each with the shape of a hostile file.
#include "tests/support/HostileWorkbookFiles.h"

#include <QDir>
#include <QFile>

using namespace HostileWorkbookFiles;

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    folder.mkpath(QStringLiteral("."));
    Part lying = workbookWithLongAttribute(64 * 1024);
    lying.declaredSize = 1000;
    const QList<QPair<QString, QByteArray>> files{
        {QStringLiteral("small.xlsx"), zip(smallWorkbook())},
        {QStringLiteral("lying-size.xlsx"), smallWorkbookWith(lying)},
        {QStringLiteral("long-attribute.xlsx"), smallWorkbookWith(workbookWithLongAttribute(2 * 1024 * 1024))},
        {QStringLiteral("deep-nesting.xlsx"), smallWorkbookWith(workbookNestedDeep(100000))},
        {QStringLiteral("long-blanks-in-styles.xlsx"), smallWorkbookWith(stylesWithBlanks(2 * 1024 * 1024))},
        {QStringLiteral("large-relationships.xlsx"), workbookOfLargeRelationships(3, 256 * 1024)},
        {QStringLiteral("crowded-report.xlsx"), workbookWithCrowdedReport(60)},
        {QStringLiteral("selected-sheet-of-unfinished-views.xlsx"),
         smallWorkbookWith(selectedSheetOfUnfinishedViews(2000))},
        {QStringLiteral("overlapping-entries.xlsx"), workbookWithDataRunningOn(QStringLiteral("xl/workbook.xml"), 100)},
        {QStringLiteral("entry-past-the-end.xlsx"), workbookWithDataRunningOn(QStringLiteral("xl/styles.xml"), 1 << 20)},
        {QStringLiteral("entries-sharing-a-record.xlsx"), workbookSharingOneRecord(20, 4096)}};
    for (const auto &file : files) {
        QFile out(folder.filePath(file.first));
        if (!out.open(QIODevice::WriteOnly) || out.write(file.second) != file.second.size())
            return 1;
    }
    return 0;
}
