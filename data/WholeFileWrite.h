#pragma once

#include <QByteArray>
#include <QString>

// Why a file could not be written, in Russian, for an error number of the
// system (errno): a full disk, no right to write the folder, a missing folder…
QString fileWriteErrorText(int error);

// Writes bytes into a new file beside path and puts it in place of path in one
// step, so that path is afterwards either the old file or the whole new one.
// Keeps the old file's permissions. A symbolic link stays: the file it points
// to (through a chain of links, and also when it does not exist yet) is the
// one replaced, in its own folder. On failure `reason` tells why, in Russian.
bool writeFileWhole(const QString &path, const QByteArray &bytes, QString &reason);
