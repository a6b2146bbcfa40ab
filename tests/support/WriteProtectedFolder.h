#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

// While it lives, the calling thread may read but not write `folder`: the
// folder's permissions say so and, for root (whom permissions do not stop),
// the thread's file-system user and group are "nobody", whose temporary files go into a
// folder of its own (TMPDIR). active() is false where the folder cannot be
// reached as that user, so that the write would fail for another reason.
class WriteProtectedFolder
{
public:
    explicit WriteProtectedFolder(const QString &folder) : m_folder(folder), m_oldTmp(qgetenv("TMPDIR"))
    {
        ::chmod(QFile::encodeName(folder).constData(), 0555);
        if (::geteuid() != 0) {
            m_active = true;
            return;
        }
        const QString tmp = folder + QStringLiteral("-tmp");
        QDir().mkpath(tmp);
        ::chmod(QFile::encodeName(tmp).constData(), 01777);
        qputenv("TMPDIR", QFile::encodeName(tmp));
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
        m_dropped = true;
        // access() would ask for the real user; opening asks for the file-system one.
        const int opened = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        m_active = opened >= 0;
        if (opened >= 0)
            ::close(opened);
    }
    ~WriteProtectedFolder()
    {
        if (m_dropped) {
            ::setfsuid(0);
            ::setfsgid(0);
            qputenv("TMPDIR", m_oldTmp);
            QDir(m_folder + QStringLiteral("-tmp")).removeRecursively();
        }
        ::chmod(QFile::encodeName(m_folder).constData(), 0755);
    }
    WriteProtectedFolder(const WriteProtectedFolder &) = delete;
    WriteProtectedFolder &operator=(const WriteProtectedFolder &) = delete;

    bool active() const { return m_active; }

private:
    static constexpr uid_t kNobody = 65534;
    QString m_folder;
    QByteArray m_oldTmp;
    bool m_dropped = false;
    bool m_active = false;
};
