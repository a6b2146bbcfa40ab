/*
 * Snapshots a file's identity, size and both timestamps from stat, so that two snapshots taken at
 * different moments can be compared to tell whether anything touched the file in between.
 */
#include "data/FileState.h"

#include <cerrno>
#include <sys/stat.h>

FileState FileState::of(const struct stat &info)
{
    FileState state;
    state.exists = true;
    state.device = quint64(info.st_dev);
    state.inode = quint64(info.st_ino);
    state.size = qint64(info.st_size);
    // Nanoseconds are kept so that two writes within the same second still give different states.
    state.modifiedSeconds = qint64(info.st_mtim.tv_sec);
    state.modifiedNanoseconds = qint64(info.st_mtim.tv_nsec);
    state.statusChangedSeconds = qint64(info.st_ctim.tv_sec);
    state.statusChangedNanoseconds = qint64(info.st_ctim.tv_nsec);
    return state;
}

bool FileState::at(const QByteArray &name, FileState &state)
{
    struct stat info;
    if (::stat(name.constData(), &info) == 0) {
        state = of(info);
        return true;
    }
    // On failure the state is reset to a missing file, and only ENOENT counts as a known answer;
    // any other error, such as EACCES, returns false with errno as stat left it.
    state = FileState();
    return errno == ENOENT;
}

bool FileState::operator==(const FileState &other) const
{
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size
           && modifiedSeconds == other.modifiedSeconds && modifiedNanoseconds == other.modifiedNanoseconds
           && statusChangedSeconds == other.statusChangedSeconds
           && statusChangedNanoseconds == other.statusChangedNanoseconds;
}
