#pragma once

#include <QByteArray>
#include <QString>

class QFile;
struct FileState;
struct stat;

// The one rule for a file the program opens by name, a user's or its own.
// Symbolic links are followed, and only a regular file is read or written
// over: a named pipe, a device, a socket or a folder under the name is
// refused with its reason and left as it is. Opening for reading never waits
// (a pipe without a writer would hold the program), and the open file itself
// is checked, so a name swapped after a look at it is refused as well.

// Why what a name leads to is not read or written over, in Russian, for its
// kind (the st_mode of stat): a folder, a named pipe, a device, a socket;
// empty for a regular file.
QString fileKindErrorText(unsigned mode);
// Why a file of more than `limit` bytes is not read, in Russian.
QString fileTooLargeText(qint64 limit);

// Why a file was not opened or read.
struct FileFailure
{
    // The system's error number when the system refused (ENOENT: nothing
    // under the name); 0 when the rule refused.
    int error = 0;
    QString reason; // in Russian
    // The rule refused what the name leads to: no regular file, or more than
    // its reader takes. Messages older than the rule name only the system's
    // refusals, so they add this reason to their text.
    bool refusedByRule() const { return error == 0; }
};

// Opens the regular file at path for reading, `state` (when given) the state
// it is opened in.
bool openRegularFile(const QString &path, QFile &file, FileFailure &failure, FileState *state = nullptr);
// Reads the whole regular file at path when it holds at most `limit` bytes
// (below 2 GB, what a byte array holds), the most its reader takes; a larger
// one is refused before it is read, and so is one that grows past the limit
// while it is read.
bool readRegularFile(const QString &path, qint64 limit, QByteArray &bytes, FileFailure &failure,
                     FileState *state = nullptr);
// The opening itself, for a reader of the descriptor: the descriptor of the
// regular file under name and its status, or -1. With `followLinks` false a
// symbolic link under the name is refused as well.
int openRegularDescriptor(const QByteArray &name, bool followLinks, struct stat &info, FileFailure &failure);

// What a write to a name replaces: the name with its links followed, also
// when the file they lead to does not exist yet.
struct WriteTarget
{
    QByteArray name;
    bool exists = false;
    unsigned mode = 0; // the st_mode of the file there
};
// False, with the reason, when the links cannot be followed or lead to
// something other than a regular file or a missing name.
bool findWriteTarget(const QString &path, WriteTarget &target, QString &reason);
// Cuts the regular file at path to nothing where it stands, never waiting;
// false when the name leads to no regular file or it cannot be written.
bool emptyRegularFile(const QString &path);
