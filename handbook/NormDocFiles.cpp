#include "handbook/NormDocFiles.h"

#include "data/SaveFileCommit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
bool isSameFile(const QString &source, const QString &target)
{
    if (QDir::cleanPath(source) == QDir::cleanPath(target))
        return true;
    const QString canonicalSource = QFileInfo(source).canonicalFilePath();
    return !canonicalSource.isEmpty() && canonicalSource == QFileInfo(target).canonicalFilePath();
}

bool copyFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(buffer.data(), buffer.size());
        if (read == 0)
            break;
        if (read < 0 || out.write(buffer.constData(), read) != read) {
            out.cancelWriting();
            out.commit(); // closes the cancelled copy; the target is left alone
            return false;
        }
    }
    return commitSaveFile(out);
}
}

QString normDocPath(const QString &fileName)
{
    return QDir::currentPath() + QStringLiteral("/nomdoc/") + fileName;
}

bool isPlainFileName(const QString &fileName)
{
    return !fileName.isEmpty() && fileName != QLatin1String(".") && fileName != QLatin1String("..")
           && !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'));
}

bool placeNormDocFile(const QString &source, const QString &fileName)
{
    if (!isPlainFileName(fileName))
        return false;
    const QString target = normDocPath(fileName);
    return isSameFile(source, target) || copyFile(source, target);
}
