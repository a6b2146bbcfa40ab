#include "exchange/ExportFileWrite.h"

#include "data/SaveFileCommit.h"
#include "data/WholeFileWrite.h"
#include "exchange/CExchangeProgress.h"

#include <QMessageBox>
#include <QSaveFile>

#include <cerrno>
#include <memory>

namespace {

// Writes the file; false with the reason when it is not in place whole.
bool exportInto(QSaveFile &file, const ExportWork &write, QString *reason)
{
    // Only a regular file, or a new one, is written: a folder, a pipe or a
    // device under the name is refused before anything is written beside it.
    if (!openSaveFile(file, reason))
        return false;
    const bool written = write(&file, reason);
    // A write the disk refused is the reason, whatever the work made of it;
    // writing the rest again tells the disk's error anew.
    errno = 0;
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        if (file.error() != QFileDevice::NoError)
            file.flush();
        *reason = errno != 0 ? fileWriteErrorText(errno) : file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!written)
        return false;
    return commitSaveFile(file, reason);
}

} // namespace

void writeExportFile(QWidget *window, const QString &fileName, const ExportWork &write, CExchangeProgress *progress,
                     const QList<QWidget *> &controls)
{
    QString reason;
    bool exported = false;
    {
        QSaveFile file(fileName);
        std::unique_ptr<CExchangeProgress::Run> run;
        if (progress)
            run.reset(new CExchangeProgress::Run(*progress, controls));
        exported = exportInto(file, write, &reason);
    }
    if (exported) {
        QMessageBox::information(window, QStringLiteral("Экспорт"), QStringLiteral("Экспорт успешно завершен"),
                                 QMessageBox::Ok);
        return;
    }
    if (progress && progress->stopAsked()) {
        window->close();
        return;
    }
    QMessageBox::critical(window, QStringLiteral("Экспорт"),
                          QStringLiteral("Ошибка экспортирования: %1").arg(reason.isEmpty() ? QStringLiteral("файл не записан") : reason),
                          QMessageBox::Ok);
}
