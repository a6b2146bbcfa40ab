/*
 * Writes a whole file by filling a randomly named sibling in the target's folder and renaming it
 * over the target. findWriteTarget gives the name actually replaced, whether it exists and its
 * mode. The bytes are written, the mode is copied when replacing, and the data is synced before
 * the rename. Any failure after the sibling exists removes it and reports a Russian reason built
 * from errno by fileWriteErrorText.
 */
#include "data/WholeFileWrite.h"

#include "data/FileState.h"
#include "data/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Only common errno values get their own phrase; any other number becomes "системная ошибка N"
// followed by the system's own text for it.
QString fileWriteErrorText(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("на диске нет свободного места");
    case EDQUOT: return QStringLiteral("исчерпана дисковая квота");
    case EFBIG: return QStringLiteral("превышен допустимый размер файла");
    case EACCES:
    case EPERM: return QStringLiteral("нет права на запись в папку или файл");
    case EROFS: return QStringLiteral("диск доступен только для чтения");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("папка не существует");
    case EISDIR: return QStringLiteral("под этим именем находится папка");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя файла");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("файл занят другой программой");
    case EIO: return QStringLiteral("ошибка ввода-вывода диска");
    case ELOOP: return QStringLiteral("цепочка символических ссылок слишком длинна или замкнута");
    case EMFILE:
    case ENFILE: return QStringLiteral("открыто слишком много файлов");
    default: break;
    }
    return QStringLiteral("системная ошибка %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
}

namespace {

// write() may take fewer bytes than asked, so this loops until all are written. EINTR retries, and
// any other failure returns false with errno left for the caller.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

// A free name ".~name.XXXXXX" beside the target, opened exclusively.
int createSibling(const QFileInfo &target, QByteArray &name)
{
    // Only EEXIST leads to another random name, at most 100 times; any other error returns -1 at
    // once with errno set. O_EXCL never opens an existing file. For /d/a.txt and the random value
    // 0x3c, the name is /d/.~a.txt.0000003c.
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(target.absolutePath() + QStringLiteral("/.~") + target.fileName()
                                 + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                             QLatin1Char('0')));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool writeFileWhole(const QString &path, const QByteArray &bytes, QString &reason, const FileState *readAs)
{
    WriteTarget target;
    if (!findWriteTarget(path, target, reason))
        return false;
    const QByteArray &targetName = target.name;
    const bool replacing = target.exists;
    QByteArray sibling;
    // The sibling lies in the target's own folder, so the later rename stays within one file
    // system.
    const int fd = createSibling(QFileInfo(QFile::decodeName(targetName)), sibling);
    if (fd < 0) {
        reason = fileWriteErrorText(errno);
        return false;
    }
    // A new file gets the usual 0644 less the umask; a replaced one keeps its permissions.
    bool done = writeAll(fd, bytes) && (!replacing || ::fchmod(fd, target.mode & 07777) == 0) && ::fsync(fd) == 0;
    // errno is taken before close(), which could overwrite it; short-circuiting keeps the errno of
    // the step that failed.
    int failure = done ? 0 : errno;
    // A close failure counts only when every earlier step succeeded, so the first error is the one
    // reported.
    if (::close(fd) != 0 && done) {
        done = false;
        failure = errno;
    }
    // Another program's work on the file since it was read is not written over,
    // nor what took the name meanwhile without being a file.
    bool changed = false;
    // Without readAs, the resolved name is checked with lstat just before the rename. Something
    // other than a regular file there is left alone and its kind is reported. A name that lstat
    // cannot find passes.
    if (done && !readAs) {
        struct stat now;
        if (::lstat(targetName.constData(), &now) == 0 && !S_ISREG(now.st_mode)) {
            ::unlink(sibling.constData());
            reason = fileKindErrorText(now.st_mode);
            return false;
        }
    }
    // With readAs, any difference from the state it was read in sets changed, which selects the
    // "changed by another program" reason instead of an errno text.
    if (done && readAs) {
        FileState now;
        if (!FileState::at(targetName, now)) {
            done = false;
            failure = errno;
        } else {
            changed = now != *readAs;
            done = !changed;
        }
    }
    // rename() replaces the target in one step.
    if (done && std::rename(sibling.constData(), targetName.constData()) != 0) {
        done = false;
        failure = errno;
    }
    if (!done) {
        ::unlink(sibling.constData());
        reason = changed ? QStringLiteral("файл изменен другой программой") : fileWriteErrorText(failure);
    }
    return done;
}
