#pragma once

#include <QString>

// A name in a test's folder that leads to something other than a regular
// file, for tests that nothing reads it or writes over it: a named pipe, a
// symbolic link to a character device, a socket or a folder. The device is a
// node like /dev/null made beside the name where the process may make one,
// so that a save that wrongly replaced it would harm nothing outside the
// test; otherwise it is /dev/null, which such a process may not replace.
class NonFileTarget
{
public:
    enum Kind { Pipe, DeviceLink, Socket, Folder };
    static const Kind kinds[4];

    // The columns "kind" (a Kind) and "reason" (why a write refuses it), and
    // a row for each kind, named by it.
    static void addRows();
    static const char *name(Kind kind);
    // Why a write, and why a read, refuses what the kind puts under a name.
    static QString writeReason(Kind kind);
    static QString readReason(Kind kind);

    NonFileTarget(const QString &path, Kind kind);
    // Removes what it made: the name, and a device node of its own.
    ~NonFileTarget();
    NonFileTarget(const NonFileTarget &) = delete;
    NonFileTarget &operator=(const NonFileTarget &) = delete;
    bool made() const { return !m_before.isEmpty(); }
    // Whether the name and what it leads to are still the same files of the
    // same kinds, the link saying what it said and the folder holding what
    // it held.
    bool unchanged() const { return made() && state() == m_before; }

private:
    QString state() const;

    QString m_path;
    QString m_device; // for a link
    QString m_before;
};
