#pragma once

class QSaveFile;
class QString;

// A QSaveFile under the file rule (RegularFile.h): what its name leads to is
// written over only when it is a regular file or nothing, links followed.

// Opens the file for writing at the end of the name's links; false, with the
// reason in Russian (when `error` is given), when the name leads to a pipe, a
// device, a socket or a folder, or the file cannot be made.
bool openSaveFile(QSaveFile &file, QString *error = nullptr);
// Commits a file opened by openSaveFile only when every byte reached the disk
// and its name still leads to a regular file or nothing: Qt 5.15's commit() does not notice a
// write that fails in its final flush (a full disk, a file-size limit), and
// would put the cut file in place of the old one. On failure the write is
// cancelled, the old file stays, and `error` (when given) says why in Russian.
bool commitSaveFile(QSaveFile &file, QString *error = nullptr);
