#include "data/SaveFileCommit.h"

#include "data/RegularFile.h"
#include "data/WholeFileWrite.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Why the file failed: the system's error when it left one, Qt's text otherwise.
QString failureText(int error, const QSaveFile &file)
{
    return error != 0 ? fileWriteErrorText(error) : file.errorString();
}

void cancel(QSaveFile &file)
{
    file.cancelWriting();
    file.commit(); // closes the cancelled file; the target is left alone
}

} // namespace

bool openSaveFile(QSaveFile &file, QString *error)
{
    QString reason;
    WriteTarget target;
    if (!findWriteTarget(file.fileName(), target, reason)) {
        if (error)
            *error = reason;
        return false;
    }
    // The file at the end of the links is the one replaced, whatever the name
    // leads to by the time it is put in place.
    file.setFileName(QFile::decodeName(target.name));
    errno = 0;
    if (file.open(QIODevice::WriteOnly))
        return true;
    if (error)
        *error = failureText(errno, file);
    return false;
}

bool commitSaveFile(QSaveFile &file, QString *error)
{
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = failureText(errno, file);
        cancel(file);
        return false;
    }
    // What took the name meanwhile is no file to put this one in place of.
    QString reason;
    WriteTarget target;
    if (!findWriteTarget(file.fileName(), target, reason) || target.name != QFile::encodeName(file.fileName())) {
        if (error)
            *error = reason.isEmpty() ? fileKindErrorText(S_IFLNK) : reason;
        cancel(file);
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        if (error)
            *error = failureText(errno, file);
        return false;
    }
    return true;
}
