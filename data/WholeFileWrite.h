#pragma once

#include <QByteArray>
#include <QString>

struct FileState;

// Why a file could not be written, in Russian, for an error number of the
// system (errno): a full disk, no right to write the folder, a missing folder…
QString fileWriteErrorText(int error);

// Writes bytes into a new file beside path and puts it in place of path in one
// step, so that path is afterwards either the old file or the whole new one.
// Keeps the old file's permissions. A symbolic link stays: the file it points
// to (through a chain of links, and also when it does not exist yet) is the
// one replaced, in its own folder. Only a regular file is replaced: a pipe, a
// device, a socket or a folder stays as it is (see RegularFile.h). When `readAs` is given, the file must
// still be in that state just before it is replaced ("файл изменен другой
// программой" if not). On failure `reason` tells why, in Russian.
bool writeFileWhole(const QString &path, const QByteArray &bytes, QString &reason, const FileState *readAs = nullptr);
