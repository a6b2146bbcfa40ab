#include "exchange/ExportFileWrite.h"

#include "data/SaveFileCommit.h"
#include "data/WholeFileWrite.h"
#include "exchange/CExchangeProgress.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

#include <cerrno>
#include <memory>

namespace {

// The reason a file operation failed, from the error number it left.
QString fileReason(int error, const QSaveFile &file)
{
    return error != 0 ? fileWriteErrorText(error) : file.errorString();
}

// Writes the file; false with the reason when it is not in place whole.
bool exportInto(QSaveFile &file, const ExportWork &write, QString *reason)
{
    // A folder of that name is refused before anything is written beside it.
    if (QFileInfo(file.fileName()).isDir()) {
        *reason = fileWriteErrorText(EISDIR);
        return false;
    }
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = fileReason(errno, file);
        return false;
    }
    const bool written = write(&file, reason);
    // A write the disk refused is the reason, whatever the work made of it;
    // writing the rest again tells the disk's error anew.
    errno = 0;
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        if (file.error() != QFileDevice::NoError)
            file.flush();
        *reason = fileReason(errno, file);
        file.cancelWriting();
        return false;
    }
    if (!written)
        return false;
    errno = 0;
    QString error;
    if (!commitSaveFile(file, &error)) {
        *reason = errno != 0 ? fileWriteErrorText(errno) : error;
        return false;
    }
    return true;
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
