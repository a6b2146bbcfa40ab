#pragma once

#include <QByteArray>
#include <QString>

struct FileState;

// Why a file could not be written, in Russian, for an error number of the
// system (errno): a full disk, no right to write the folder, a missing folder…
QString fileWriteErrorText(int error);
// Why what a name leads to is not written over, in Russian, for its kind (the
// st_mode of stat): a folder, a named pipe, a device, a socket; empty for a
// regular file.
QString fileKindErrorText(unsigned mode);

// Writes bytes into a new file beside path and puts it in place of path in one
// step, so that path is afterwards either the old file or the whole new one.
// Keeps the old file's permissions. A symbolic link stays: the file it points
// to (through a chain of links, and also when it does not exist yet) is the
// one replaced, in its own folder. Only a regular file is replaced: a pipe, a
// device or a socket stays as it is. When `readAs` is given, the file must
// still be in that state just before it is replaced ("файл изменен другой
// программой" if not). On failure `reason` tells why, in Russian.
bool writeFileWhole(const QString &path, const QByteArray &bytes, QString &reason, const FileState *readAs = nullptr);
