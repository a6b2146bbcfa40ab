#pragma once

#include <QByteArray>
#include <QtGlobal>

struct stat;

// A file as it is at one moment: the file itself (its device and inode), its
// size, the time its content was last changed and the time its status was
// (st_ctim). A program that writes the file, puts another in its place or
// removes it leaves a different state; so does one that makes a file where
// there was none. A program may put the content's time back, but not the
// status time, which any such change moves on.
struct FileState
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    qint64 statusChangedSeconds = 0;
    qint64 statusChangedNanoseconds = 0;

    static FileState of(const struct stat &info);
    // The state of what the name leads to, links followed; a missing name is
    // a state too. False when it cannot be told, errno saying why.
    static bool at(const QByteArray &name, FileState &state);

    bool operator==(const FileState &other) const;
    bool operator!=(const FileState &other) const { return !(*this == other); }
};
