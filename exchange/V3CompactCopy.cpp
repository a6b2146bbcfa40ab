#include "exchange/V3CompactCopy.h"

#include "data/FileReadErrorText.h"
#include "data/RegularFile.h"
#include "data/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The journals the engine may keep beside the file. The log's shared index
// (-shm) is left out: the engine rebuilds it from the log, so a stale one
// cannot hide rows of the copy.
const char *const kJournalSuffixes[] = {"-wal", "-journal"};

QString notCopied(int error)
{
    return QStringLiteral("копия во временной папке не записана: ") + fileWriteErrorText(error);
}

enum class Copied { Yes, Absent, Failed };

// Copies `from` through one descriptor of the name itself: a symbolic link
// is refused, not followed, a pipe cannot hold the opening up, and anything
// but a regular file is refused once open. `reason` tells why it failed.
Copied copyRegularFile(const QString &from, const QString &to, QString &reason)
{
    struct stat status;
    FileFailure failure;
    const int descriptor = openRegularDescriptor(QFile::encodeName(from), false, status, failure);
    // A name too long for its folder cannot be there: a journal beside a file
    // of a name as long as the folder holds.
    if (descriptor < 0 && (failure.error == ENOENT || failure.error == ENAMETOOLONG)) {
        reason = failure.reason;
        return Copied::Absent;
    }
    if (descriptor < 0) {
        reason = failure.reason;
        return Copied::Failed;
    }
    const auto closeDescriptor = qScopeGuard([descriptor] { ::close(descriptor); });
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        reason = notCopied(errno);
        return Copied::Failed;
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            reason = fileReadErrorText(errno);
            return Copied::Failed;
        }
        if (target.write(buffer, count) != count) {
            reason = notCopied(errno);
            return Copied::Failed;
        }
    }
    if (target.flush())
        return Copied::Yes;
    reason = notCopied(errno);
    return Copied::Failed;
}

} // namespace

V3CompactCopy::V3CompactCopy()
    : m_folder(QDir::tempPath() + QStringLiteral("/vintaro-v3-copy-XXXXXX"))
{
}

bool V3CompactCopy::make(const QString &path, QString &reason)
{
    if (!m_fileName.isEmpty())
        return false;
    if (!m_folder.isValid()) {
        reason = QStringLiteral("временная папка не создана");
        return false;
    }
    const QString copy = m_folder.filePath(QStringLiteral("copy.db"));
    if (copyRegularFile(path, copy, reason) != Copied::Yes)
        return false;
    for (const char *suffix : kJournalSuffixes) {
        const QString journal = path + QLatin1String(suffix);
        if (copyRegularFile(journal, copy + QLatin1String(suffix), reason) == Copied::Failed) {
            reason = QStringLiteral("журнал «%1»: %2").arg(QFileInfo(journal).fileName(), reason);
            return false;
        }
    }
    reason.clear();
    m_fileName = copy;
    return true;
}
