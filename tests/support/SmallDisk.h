#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// While it lives, `folder` is a file system of its own of `bytes` bytes (a
// tmpfs, mounted in a mount namespace of the calling thread alone), so that a
// write into it meets a full disk. Mounting needs the right to (root);
// active() tells whether it worked. Whatever was written there goes with it.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, qint64 bytes) : m_folder(QFile::encodeName(folder))
    {
        m_oldNamespace = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
        if (m_oldNamespace < 0 || ::unshare(CLONE_NEWNS) != 0)
            return;
        m_unshared = true;
        const QByteArray size = "size=" + QByteArray::number(bytes);
        m_active = ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                   && ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, size.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_active)
            ::umount2(m_folder.constData(), MNT_DETACH);
        if (m_unshared)
            ::setns(m_oldNamespace, CLONE_NEWNS);
        if (m_oldNamespace >= 0)
            ::close(m_oldNamespace);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool active() const { return m_active; }

private:
    QByteArray m_folder;
    int m_oldNamespace = -1;
    bool m_unshared = false;
    bool m_active = false;
};
