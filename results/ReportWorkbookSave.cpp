#include "results/ReportWorkbookSave.h"

#include "data/FileState.h"
#include "data/WholeFileWrite.h"
#include "results/CXlsxWorkbook.h"
#include "results/XlsxWorkbookMerge.h"

#include <QFile>

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The workbook is held in memory a few times over while the report joins it.
const qint64 kLargestWorkbook = 512 * 1024 * 1024;

QString unreadable(int error)
{
    return error == EACCES || error == EPERM ? QStringLiteral("нет права на чтение файла")
                                             : QStringLiteral("файл не читается");
}

// An open file closed however its reading ends.
struct OpenFile
{
    int fd;
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The workbook at path, when there is one, and the state it was read in.
// Only a regular file is read: a pipe, a device or a socket under the name is
// refused before it is opened, and opening never waits for a writer.
bool readExisting(const QString &path, QByteArray &bytes, FileState &state, QString &reason)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    state = FileState();
    if (::stat(name.constData(), &info) != 0)
        return true; // a new file; writing it tells what stands in the way, if anything
    reason = fileKindErrorText(info.st_mode);
    if (!reason.isEmpty())
        return false;
    const OpenFile file{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
        reason = unreadable(errno);
        return false;
    }
    // Another file may have taken the name since it was looked at.
    reason = fileKindErrorText(info.st_mode);
    if (!reason.isEmpty())
        return false;
    if (info.st_size > kLargestWorkbook) {
        reason = QStringLiteral("книга слишком велика: файл больше %1 МБ").arg(kLargestWorkbook / (1024 * 1024));
        return false;
    }
    // What grows while it is read is a file changed by another program, which
    // its state tells before it would be replaced.
    bytes.resize(int(info.st_size));
    qint64 filled = 0;
    while (filled < bytes.size()) {
        const ssize_t read = ::read(file.fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            reason = unreadable(errno);
            return false;
        }
        if (read == 0)
            break;
        filled += read;
    }
    bytes.truncate(int(filled));
    state = FileState::of(info);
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
