#include "data/WholeFileWrite.h"

#include "data/FileState.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    return QStringLiteral("под этим именем находится не файл");
}

namespace {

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
        if (length < 0) {
            failure = errno;
            return false;
        }
        target.truncate(int(length));
        // A relative target starts in the link's own folder.
        const int slash = name.lastIndexOf('/');
        name = target.startsWith('/') || slash < 0 ? target : name.left(slash + 1) + target;
    }
}

} // namespace

bool writeFileWhole(const QString &path, const QByteArray &bytes, QString &reason, const FileState *readAs)
{
    QByteArray targetName = QFile::encodeName(path);
    int failure = 0;
    if (!followLinks(targetName, failure)) {
        reason = fileWriteErrorText(failure);
        return false;
    }
    struct stat old;
    const bool replacing = ::stat(targetName.constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        reason = fileKindErrorText(old.st_mode);
        return false;
    }
    QByteArray sibling;
    const int fd = createSibling(QFileInfo(QFile::decodeName(targetName)), sibling);
    if (fd < 0) {
        reason = fileWriteErrorText(errno);
        return false;
    }
    // A new file gets the usual 0644 less the umask; a replaced one keeps its permissions.
    bool done = writeAll(fd, bytes) && (!replacing || ::fchmod(fd, old.st_mode & 07777) == 0) && ::fsync(fd) == 0;
    failure = done ? 0 : errno;
    if (::close(fd) != 0 && done) {
        done = false;
        failure = errno;
    }
    // Another program's work on the file since it was read is not written over.
    bool changed = false;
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
