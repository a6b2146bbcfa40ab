/*
 * Asks for the target file name, then hands writeExportFile a writer lambda that walks the tables
 * in enumerator order, reads each through readTable and streams its rows into one
 * V3ExchangeWriter. Each table gets a list line with its prefix, which is completed with the row
 * count once that table has been read.
 */
#include "exchange/V3ExportFile.h"

#include "data/FileDialogs.h"
#include "exchange/CExchangeProgress.h"
#include "exchange/ExportFileWrite.h"
#include "exchange/V3ExchangeWriter.h"

#include <QDir>
#include <QListWidget>

void exportV3File(QWidget *window, QListWidget *list, const V3TableReader &readTable, CExchangeProgress *progress,
                  const QList<QWidget *> &controls)
{
    const QString fileName = askSaveFileName(window, QStringLiteral("Сохранить"),
                                             QDir::currentPath() + QStringLiteral("/output/ExportVintaro.xmlv3"),
                                             QStringLiteral("Export files (*.xmlv3)"), QStringLiteral("xmlv3"));
    if (fileName.isEmpty())
        return;
    const auto write = [&](QIODevice *file, QString *reason) {
        V3ExchangeWriter writer(file);
        writer.start();
        for (int t = 0; t < V3Exchange::TableCount; ++t) {
            const auto table = static_cast<V3Exchange::Table>(t);
            const QString prefix = V3Exchange::savedLinePrefix(table);
            list->addItem(prefix);
            // Rows of a table of unknown length: a busy bar that counts them.
            progress->startStep(QStringLiteral("Экспорт таблицы '%1'").arg(V3Exchange::table(table).rowElement), 0);
            int written = 0;
            // Once a stop is asked, further rows are skipped but readTable still runs to the end
            // of the table; only after it returns is the export abandoned with a reason.
            readTable(table, [&](const QVector<QVariant> &values) {
                if (progress->isCancelled())
                    return;
                writer.writeRow(table, values);
                progress->advance(++written);
            });
            if (progress->isCancelled()) {
                *reason = QStringLiteral("экспорт прерван пользователем");
                return false;
            }
            // The last list item is the one added above for this table; with no rows handed over
            // it reads as the prefix followed by "0".
            list->item(list->count() - 1)->setText(prefix + QString::number(written));
        }
        return writer.finish();
    };
    writeExportFile(window, fileName, write, progress, controls);
}
