#include "exchange/V3CompactCopy.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The journals the engine may keep beside the file. The log's shared index
// (-shm) is left out: the engine rebuilds it from the log, so a stale one
// cannot hide rows of the copy.
const char *const kJournalSuffixes[] = {"-wal", "-journal"};

enum class Copied { Yes, Absent, Failed };

// Copies `from` through one descriptor of the name itself: a symbolic link
// fails to open (O_NOFOLLOW), a pipe cannot hold the opening up (O_NONBLOCK),
// and anything but a regular file is refused once open.
Copied copyRegularFile(const QString &from, const QString &to)
{
    const int descriptor = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // A name too long for its folder cannot be there: a journal beside a file
    // of a name as long as the folder holds.
    if (descriptor < 0)
        return errno == ENOENT || errno == ENAMETOOLONG ? Copied::Absent : Copied::Failed;
    const auto closeDescriptor = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return Copied::Failed;
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Copied::Failed;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 || target.write(buffer, count) != count)
            return Copied::Failed;
    }
    return target.flush() ? Copied::Yes : Copied::Failed;
}

} // namespace

V3CompactCopy::V3CompactCopy()
    : m_folder(QDir::tempPath() + QStringLiteral("/vintaro-v3-copy-XXXXXX"))
{
}

bool V3CompactCopy::make(const QString &path)
{
    if (!m_fileName.isEmpty() || !m_folder.isValid())
        return false;
    const QString copy = m_folder.filePath(QStringLiteral("copy.db"));
    if (copyRegularFile(path, copy) != Copied::Yes)
        return false;
    for (const char *suffix : kJournalSuffixes) {
        if (copyRegularFile(path + QLatin1String(suffix), copy + QLatin1String(suffix)) == Copied::Failed)
            return false;
    }
    m_fileName = copy;
    return true;
}
