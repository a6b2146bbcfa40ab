#include "data/RegularFile.h"

#include "data/FileReadErrorText.h"
#include "data/FileState.h"
#include "data/WholeFileWrite.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString fileKindErrorText(unsigned mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return fileWriteErrorText(EISDIR);
    if (S_ISFIFO(mode))
        return QStringLiteral("под этим именем находится именованный канал, а не файл");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("под этим именем находится устройство, а не файл");
    if (S_ISSOCK(mode))
        return QStringLiteral("под этим именем находится сокет, а не файл");
    if (S_ISLNK(mode))
        return QStringLiteral("под этим именем находится символическая ссылка, а не файл");
    return QStringLiteral("под этим именем находится не файл");
}

QString fileTooLargeText(qint64 limit)
{
    return QStringLiteral("файл слишком велик: больше %1 МБ").arg(limit / (1024 * 1024));
}

namespace {

void systemFailure(FileFailure &failure, int error)
{
    failure.error = error;
    failure.reason = fileReadErrorText(error);
}

void ruleFailure(FileFailure &failure, const QString &reason)
{
    failure.error = 0;
    failure.reason = reason;
}

// Follows name while it is a symbolic link, as the system would on opening it.
bool followLinks(QByteArray &name, int &failure)
{
    const int mostLinks = 40;
    for (int hops = 0;; ++hops) {
        struct stat link;
        if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return true;
        if (hops == mostLinks) {
            failure = ELOOP;
            return false;
        }
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (length < 0 || length == target.size()) {
            failure = length < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        target.truncate(int(length));
        // A relative target starts in the link's own folder.
        const int slash = name.lastIndexOf('/');
        name = target.startsWith('/') || slash < 0 ? target : name.left(slash + 1) + target;
    }
}

// Why a read refuses what a name leads to, for its kind; empty for a regular file.
QString notReadKind(unsigned mode)
{
    return S_ISDIR(mode) ? fileReadErrorText(EISDIR) : fileKindErrorText(mode);
}

} // namespace

int openRegularDescriptor(const QByteArray &name, bool followLinks, struct stat &info, FileFailure &failure)
{
    // What is no regular file is refused before it is opened: opening a pipe
    // would let its writer go on, and a device may act on being opened.
    const bool looked = (followLinks ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) == 0;
    if (!looked) {
        systemFailure(failure, errno);
        return -1;
    }
    QString kind = notReadKind(info.st_mode);
    if (!kind.isEmpty()) {
        ruleFailure(failure, kind);
        return -1;
    }
    // Something else may take the name meanwhile: the opening never waits
    // for it, and what was opened is looked at again.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(name.constData(), flags);
    if (fd < 0) {
        systemFailure(failure, errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        systemFailure(failure, errno);
        ::close(fd);
        return -1;
    }
    kind = notReadKind(info.st_mode);
    if (!kind.isEmpty()) {
        ruleFailure(failure, kind);
        ::close(fd);
        return -1;
    }
    // A regular file is read as usual from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool openRegularFile(const QString &path, QFile &file, FileFailure &failure, FileState *state)
{
    struct stat info;
    const int fd = openRegularDescriptor(QFile::encodeName(path), true, info, failure);
    if (fd < 0)
        return false;
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        systemFailure(failure, EIO);
        return false;
    }
    if (state)
        *state = FileState::of(info);
    return true;
}

bool readRegularFile(const QString &path, qint64 limit, QByteArray &bytes, FileFailure &failure, FileState *state)
{
    Q_ASSERT(limit < INT_MAX);
    bytes.clear();
    QFile file;
    if (!openRegularFile(path, file, failure, state))
        return false;
    if (file.size() > limit) {
        ruleFailure(failure, fileTooLargeText(limit));
        return false;
    }
    bytes.resize(int(file.size()));
    const qint64 filled = file.read(bytes.data(), bytes.size());
    bytes.truncate(int(qMax<qint64>(filled, 0)));
    // A file that grew meanwhile gives its new bytes too, one past the limit at most.
    while (filled >= 0 && bytes.size() <= limit) {
        const QByteArray more = file.read(qMin<qint64>(1 << 16, limit + 1 - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    if (filled < 0 || file.error() != QFileDevice::NoError) {
        bytes.clear();
        systemFailure(failure, EIO);
        return false;
    }
    if (bytes.size() > limit) {
        bytes.clear();
        ruleFailure(failure, fileTooLargeText(limit));
        return false;
    }
    return true;
}

bool findWriteTarget(const QString &path, WriteTarget &target, QString &reason)
{
    target = WriteTarget();
    target.name = QFile::encodeName(path);
    int failure = 0;
    if (!followLinks(target.name, failure)) {
        reason = fileWriteErrorText(failure);
        return false;
    }
    struct stat info;
    target.exists = ::stat(target.name.constData(), &info) == 0;
    if (!target.exists)
        return true; // a new file; writing it tells what stands in the way, if anything
    target.mode = info.st_mode;
    reason = fileKindErrorText(info.st_mode);
    return reason.isEmpty();
}

bool emptyRegularFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    const bool emptied = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) == 0;
    ::close(fd);
    return emptied;
}
