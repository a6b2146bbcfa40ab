#include "exchange/ExportFileWrite.h"

#include "data/SaveFileCommit.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QSaveFile>

void writeExportFile(QWidget *window, const QString &fileName, const std::function<bool(QIODevice *file)> &write)
{
    QSaveFile file(fileName);
    bool exported = file.open(QIODevice::WriteOnly);
    if (exported) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        exported = write(&file) && commitSaveFile(file);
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
