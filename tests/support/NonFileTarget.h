#pragma once

#include <QString>

// A name in a test's folder that leads to something other than a regular
// file, for tests that a save writes nothing over it: a named pipe, or a
// symbolic link to a character device. The device is a node like /dev/null
// made beside the name where the process may make one, so that a save that
// wrongly replaced it would harm nothing outside the test; otherwise it is
// /dev/null, which such a process may not replace.
class NonFileTarget
{
public:
    // The columns "pipe" (a named pipe, or else a link to a character device)
    // and "reason" (why a save refuses it), and a row for each.
    static void addRows();

    NonFileTarget(const QString &path, bool pipe);
    bool made() const { return !m_before.isEmpty(); }
    // Whether the name and what it leads to are still the same files of the
    // same kinds, the link saying what it said.
    bool unchanged() const { return made() && state() == m_before; }

private:
    QString state() const;

    QString m_path;
    QString m_device; // for a link
    QString m_before;
};
