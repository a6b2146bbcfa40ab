/*
 * Turns an errno value into a short Russian reason for a failed file operation: common causes get
 * a fixed text, and two numbers that mean the same thing to the user share one.
 */
#include "data/FileErrorText.h"

#include <cerrno>
#include <cstring>

QString fileErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("на диске нет места");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на доступ к файлу или папке");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case ENOENT:
        return QStringLiteral("файл или папка не найдены");
    case EISDIR:
        return QStringLiteral("указана папка, а не файл");
    case EFBIG:
        return QStringLiteral("файл больше допустимого размера");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла");
    case EIO:
        return QStringLiteral("ошибка чтения или записи на диске");
    default:
        // Any other number gets the C library's message, decoded from the local 8-bit encoding.
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}
