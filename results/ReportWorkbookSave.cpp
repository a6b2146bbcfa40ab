#include "results/ReportWorkbookSave.h"

#include "data/FileState.h"
#include "data/RegularFile.h"
#include "data/WholeFileWrite.h"
#include "results/CXlsxWorkbook.h"
#include "results/XlsxWorkbookMerge.h"

#include <QFile>

#include <cerrno>
#include <exception>
#include <new>

namespace {

// The workbook is held in memory a few times over while the report joins it.
const qint64 kLargestWorkbook = 512 * 1024 * 1024;

QString unreadable(int error)
{
    return error == EACCES || error == EPERM ? QStringLiteral("нет права на чтение файла")
                                             : QStringLiteral("файл не читается");
}

// The workbook at path, when there is one, and the state it was read in.
// What the name leads to is a target to write, so a pipe, a device or a
// socket there is refused as a save refuses it, before anything is opened.
bool readExisting(const QString &path, QByteArray &bytes, FileState &state, QString &reason)
{
    state = FileState();
    WriteTarget target;
    if (!findWriteTarget(path, target, reason))
        return false;
    if (!target.exists)
        return true; // a new file; writing it tells what stands in the way, if anything
    QFile file;
    FileFailure failure;
    if (!openRegularFile(path, file, failure, &state)) {
        // Another file may have taken the name since it was looked at.
        state = FileState();
        if (failure.error == ENOENT)
            return true;
        reason = failure.refusedByRule() ? failure.reason : unreadable(failure.error);
        return false;
    }
    if (file.size() > kLargestWorkbook) {
        reason = QStringLiteral("книга слишком велика: файл больше %1 МБ").arg(kLargestWorkbook / (1024 * 1024));
        return false;
    }
    // What grows while it is read is a file changed by another program, which
    // its state tells before it would be replaced.
    bytes = file.read(file.size());
    if (file.error() != QFileDevice::NoError) {
        reason = unreadable(EIO);
        return false;
    }
    return true;
}

// The report's package, joined to the workbook already at path when there is one.
bool packageFor(const CXlsxWorkbook &book, const QString &path, QByteArray &package, FileState &readAs,
                QString &reason)
{
    QByteArray existing, merged;
    if (!book.writePackage(package, reason) || !readExisting(path, existing, readAs, reason))
        return false;
    if (!readAs.exists)
        return true;
    if (!mergeReportIntoWorkbook(existing, package, merged, reason))
        return false;
    package = merged;
    return true;
}

} // namespace

bool saveReportWorkbook(const CXlsxWorkbook &book, const QString &path, QString &error,
                        const std::function<void()> &beforeReplacing)
{
    QString reason;
    QByteArray package;
    FileState readAs;
    bool saved = CXlsxWorkbook::checkTarget(path, reason);
    // Whatever fails while the workbook is read and joined, memory too, is a
    // refusal that leaves the file as it was.
    try {
        saved = saved && packageFor(book, path, package, readAs, reason);
    } catch (const std::bad_alloc &) {
        saved = false;
        reason = QStringLiteral("недостаточно памяти");
    } catch (const std::exception &e) {
        saved = false;
        reason = QStringLiteral("внутренняя ошибка (%1)").arg(QString::fromLocal8Bit(e.what()));
    }
    if (saved && beforeReplacing)
        beforeReplacing();
    saved = saved && writeFileWhole(path, package, reason, &readAs);
    error = saved ? QString() : CXlsxWorkbook::saveFailure(path, reason);
    return saved;
}
