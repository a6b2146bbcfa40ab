#pragma once

#include <QFile>

#include <sys/resource.h>

// While it lives, the process may map at most `bytes` more memory than it has
// mapped already: a larger allocation fails (and Qt's containers throw
// std::bad_alloc) as on a machine that has no more, instead of the system
// ending the process.
class MemoryLimit
{
public:
    explicit MemoryLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_AS, &m_old);
        const rlim_t mapped = mappedNow();
        rlimit limited = m_old;
        limited.rlim_cur = mapped + bytes;
        m_active = mapped > 0 && setrlimit(RLIMIT_AS, &limited) == 0;
    }
    ~MemoryLimit() { setrlimit(RLIMIT_AS, &m_old); }
    MemoryLimit(const MemoryLimit &) = delete;
    MemoryLimit &operator=(const MemoryLimit &) = delete;

    bool active() const { return m_active; }

private:
    // The address space the process has mapped, from the system's account of it.
    static rlim_t mappedNow()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:"))
                return rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
        return 0;
    }

    rlimit m_old{};
    bool m_active = false;
};
