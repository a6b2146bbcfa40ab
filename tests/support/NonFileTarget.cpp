#include "tests/support/NonFileTarget.h"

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
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0)
        return QStringLiteral("nothing");
    char link[4096];
    const ssize_t length = S_ISLNK(info.st_mode) ? ::readlink(name.constData(), link, sizeof link) : 0;
    return QStringLiteral("mode %1, inode %2, device %3:%4, link %5")
        .arg(info.st_mode, 0, 8)
        .arg(info.st_ino)
        .arg(major(info.st_rdev))
        .arg(minor(info.st_rdev))
        .arg(QFile::decodeName(QByteArray(link, int(qMax<ssize_t>(length, 0)))));
}

QString characterDevice(const QString &folder)
{
    const QString own = folder + QStringLiteral("/null");
    if (::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        return own;
    struct stat info;
    return ::stat("/dev/null", &info) == 0 && S_ISCHR(info.st_mode) ? QStringLiteral("/dev/null") : QString();
}

} // namespace

void NonFileTarget::addRows()
{
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<QString>("reason");

    QTest::newRow("named pipe") << true << "под этим именем находится именованный канал, а не файл";
    QTest::newRow("link to a character device") << false << "под этим именем находится устройство, а не файл";
}

NonFileTarget::NonFileTarget(const QString &path, bool pipe) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    bool made = false;
    if (pipe) {
        made = ::mkfifo(name.constData(), 0644) == 0;
    } else {
        m_device = characterDevice(QFileInfo(path).absolutePath());
        made = !m_device.isEmpty() && ::symlink(QFile::encodeName(m_device).constData(), name.constData()) == 0;
    }
    if (made)
        m_before = state();
}

QString NonFileTarget::state() const
{
    return m_device.isEmpty() ? kindAndIdentity(m_path) : kindAndIdentity(m_path) + QStringLiteral("; ") + kindAndIdentity(m_device);
}
