#pragma once

#include <QByteArray>
#include <QtGlobal>

struct stat;

// A file as it is at one moment: the file itself (its device and inode), its
// size and the time it was last changed. A program that writes the file,
// puts another in its place or removes it leaves a different state; so does
// one that makes a file where there was none.
struct FileState
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    static FileState of(const struct stat &info);
    // The state of what the name leads to, links followed; a missing name is
    // a state too. False when it cannot be told, errno saying why.
    static bool at(const QByteArray &name, FileState &state);

    bool operator==(const FileState &other) const;
    bool operator!=(const FileState &other) const { return !(*this == other); }
};
