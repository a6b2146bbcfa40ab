/*
 * Makes a node that is not a regular file (pipe, link to a character device, socket or folder)
 * under a test's path, then takes a text snapshot of its identity right after creation.
 * unchanged() compares a fresh snapshot with that one, so any replacement, retargeting or new
 * folder content shows as a difference. The destructor removes only what the constructor made. The
 * static helpers give the QtTest data rows and the reason texts that writes and reads should
 * report for each kind.
 */
#include "tests/support/NonFileTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Its kind, inode, the device it is (for a device) and, for a link, what the link says.
QString kindAndIdentity(const QString &path)
{
    // lstat, not stat, so a link is described as itself and not by what it points at; a missing
    // name gives "nothing", which differs from any earlier snapshot.
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0)
        return QStringLiteral("nothing");
    char link[4096];
    // readlink writes no terminating zero, so only length bytes are used; a non-link gives 0 and a
    // failed readlink -1, and both become an empty link text through the qMax below.
    const ssize_t length = S_ISLNK(info.st_mode) ? ::readlink(name.constData(), link, sizeof link) : 0;
    // The mode is printed in octal so the file-type bits and permissions both show; the device
    // pair reveals a node swapped for another device.
    return QStringLiteral("mode %1, inode %2, device %3:%4, link %5")
        .arg(info.st_mode, 0, 8)
        .arg(info.st_ino)
        .arg(major(info.st_rdev))
        .arg(minor(info.st_rdev))
        .arg(QFile::decodeName(QByteArray(link, int(qMax<ssize_t>(length, 0)))));
}

// Tries first to make a character device node of its own in the folder, so that anything wrongly
// replacing it harms only the test; mknod of a device is refused to unprivileged processes, and
// then the system /dev/null is used if it is a character device, else "" and no link is made.
QString characterDevice(const QString &folder)
{
    const QString own = folder + QStringLiteral("/null");
    if (::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        return own;
    struct stat info;
    return ::stat("/dev/null", &info) == 0 && S_ISCHR(info.st_mode) ? QStringLiteral("/dev/null") : QString();
}

} // namespace

const NonFileTarget::Kind NonFileTarget::kinds[4] = {Pipe, DeviceLink, Socket, Folder};

void NonFileTarget::addRows()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    for (const Kind kind : kinds)
        QTest::newRow(name(kind)) << int(kind) << writeReason(kind);
}

const char *NonFileTarget::name(Kind kind)
{
    switch (kind) {
    case Pipe: return "named pipe";
    case DeviceLink: return "link to a character device";
    case Socket: return "socket";
    case Folder: break;
    }
    return "folder";
}

// Only a folder has a write reason of its own; the other kinds share their read reason.
QString NonFileTarget::writeReason(Kind kind)
{
    return kind == Folder ? QStringLiteral("под этим именем находится папка") : readReason(kind);
}

QString NonFileTarget::readReason(Kind kind)
{
    switch (kind) {
    case Pipe: return QStringLiteral("под этим именем находится именованный канал, а не файл");
    case DeviceLink: return QStringLiteral("под этим именем находится устройство, а не файл");
    case Socket: return QStringLiteral("под этим именем находится сокет, а не файл");
    case Folder: break;
    }
    return QStringLiteral("указана папка, а не файл");
}

// Each branch counts as made only when the node was really created; an existing name makes mkfifo,
// symlink, mknod and mkdir fail, so made() stays false and the destructor leaves that name alone.
NonFileTarget::NonFileTarget(const QString &path, Kind kind) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    bool made = false;
    switch (kind) {
    case Pipe: made = ::mkfifo(name.constData(), 0644) == 0; break;
    case DeviceLink:
        // The device node goes beside the name, in the name's absolute parent folder.
        m_device = characterDevice(QFileInfo(path).absolutePath());
        made = !m_device.isEmpty() && ::symlink(QFile::encodeName(m_device).constData(), name.constData()) == 0;
        break;
    // A socket's node, made as a pipe's is, without a process listening on it.
    case Socket: made = ::mknod(name.constData(), S_IFSOCK | 0644, 0) == 0; break;
    case Folder: made = QDir().mkdir(path); break;
    }
    // m_before is also the made flag: state() never returns "", so a non-empty snapshot means
    // creation succeeded, and it is the baseline unchanged() compares with.
    if (made)
        m_before = state();
}

NonFileTarget::~NonFileTarget()
{
    if (!made())
        return;
    const QByteArray name = QFile::encodeName(m_path);
    // unlink removes a pipe, link or socket; it fails on a folder, which rmdir then removes.
    if (::unlink(name.constData()) != 0)
        ::rmdir(name.constData());
    // The system /dev/null is never unlinked; only a device node made by this object is.
    if (!m_device.isEmpty() && m_device != QLatin1String("/dev/null"))
        ::unlink(QFile::encodeName(m_device).constData());
}

QString NonFileTarget::state() const
{
    // For a link the device's own description is appended, so a replaced target counts as a
    // change; for a folder, its entry names, hidden and system ones included, so anything written
    // into it counts too.
    QString state = kindAndIdentity(m_path);
    if (!m_device.isEmpty())
        state += QStringLiteral("; ") + kindAndIdentity(m_device);
    if (QFileInfo(m_path).isDir())
        state += QStringLiteral("; holds ")
                 + QDir(m_path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).join(QLatin1Char(','));
    return state;
}
