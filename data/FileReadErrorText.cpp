/*
 * Words a failed read for the user; numbers not handled here fall through to fileWriteErrorText.
 */
#include "data/FileReadErrorText.h"

#include "data/WholeFileWrite.h"

#include <cerrno>

QString fileReadErrorText(int error)
{
    switch (error) {
    case ENOENT:
    // ENOTDIR, a file standing where a folder was named, also reads as not found.
    case ENOTDIR: return QStringLiteral("файл или папка не найдены");
    case EACCES:
    case EPERM: return QStringLiteral("нет права на чтение файла");
    case EISDIR: return QStringLiteral("указана папка, а не файл");
    default: break;
    }
    return fileWriteErrorText(error);
}
