#include "exchange/V3ExportFile.h"

#include "data/FileDialogs.h"
#include "data/SaveFileCommit.h"
#include "exchange/V3ExchangeWriter.h"

#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QSaveFile>

void exportV3File(QWidget *window, QListWidget *list, const V3TableReader &readTable)
{
    const QString fileName = askSaveFileName(window, QStringLiteral("Сохранить"),
                                             QDir::currentPath() + QStringLiteral("/output/ExportVintaro.xmlv3"),
                                             QStringLiteral("Export files (*.xmlv3)"), QStringLiteral("xmlv3"));
    if (fileName.isEmpty())
        return;
    QSaveFile file(fileName);
    bool exported = file.open(QIODevice::WriteOnly);
    if (exported) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        V3ExchangeWriter writer(&file);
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
        exported = writer.finish() && commitSaveFile(file);
        QGuiApplication::restoreOverrideCursor();
    }
    if (!exported) {
        QMessageBox::critical(window, QStringLiteral("Экспорт"), QStringLiteral("Ошибка экспортирования"),
                              QMessageBox::Ok);
        return;
    }
    QMessageBox::information(window, QStringLiteral("Экспорт"), QStringLiteral("Экспорт успешно завершен"),
                             QMessageBox::Ok);
}
