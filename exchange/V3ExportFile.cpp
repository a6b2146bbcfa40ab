#include "exchange/V3ExportFile.h"

#include "data/FileDialogs.h"
#include "exchange/ExportFileWrite.h"
#include "exchange/V3ExchangeWriter.h"

#include <QDir>
#include <QListWidget>

void exportV3File(QWidget *window, QListWidget *list, const V3TableReader &readTable)
{
    const QString fileName = askSaveFileName(window, QStringLiteral("Сохранить"),
                                             QDir::currentPath() + QStringLiteral("/output/ExportVintaro.xmlv3"),
                                             QStringLiteral("Export files (*.xmlv3)"), QStringLiteral("xmlv3"));
    if (fileName.isEmpty())
        return;
    writeExportFile(window, fileName, [&](QIODevice *file) {
        V3ExchangeWriter writer(file);
        writer.start();
        for (int t = 0; t < V3Exchange::TableCount; ++t) {
            const auto table = static_cast<V3Exchange::Table>(t);
            const QString prefix = V3Exchange::savedLinePrefix(table);
            list->addItem(prefix);
            int written = 0;
            readTable(table, [&](const QVector<QVariant> &values) {
                writer.writeRow(table, values);
                ++written;
            });
            list->item(list->count() - 1)->setText(prefix + QString::number(written));
        }
        return writer.finish();
    });
}
