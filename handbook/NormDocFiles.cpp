#include "handbook/NormDocFiles.h"

#include "data/FileReadErrorText.h"
#include "data/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {
const qint64 kChunk = 1 << 16;

bool isSameFile(const QString &source, const QString &target)
{
    if (QDir::cleanPath(source) == QDir::cleanPath(target))
        return true;
    const QString canonicalSource = QFileInfo(source).canonicalFilePath();
    return !canonicalSource.isEmpty() && canonicalSource == QFileInfo(target).canonicalFilePath();
}

bool sameContent(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    while (!a.atEnd()) {
        const QByteArray chunk = a.read(kChunk);
        if (chunk.isEmpty() || chunk != b.read(chunk.size()))
            return false;
    }
    return true;
}

QString notRead(const QString &path, int errorNumber)
{
    return QStringLiteral("Файл «%1» не прочитан: %2.").arg(QDir::toNativeSeparators(path), fileReadErrorText(errorNumber));
}

QString notWritten(const QString &path, int errorNumber)
{
    return QStringLiteral("Файл «%1» не записан: %2.").arg(QDir::toNativeSeparators(path), fileWriteErrorText(errorNumber));
}
} // namespace

QString normDocPath(const QString &fileName)
{
    return QDir::currentPath() + QStringLiteral("/nomdoc/") + fileName;
}

bool isPlainFileName(const QString &fileName)
{
    return !fileName.isEmpty() && fileName != QLatin1String(".") && fileName != QLatin1String("..")
           && !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'));
}

NormDocTarget normDocTarget(const QString &source, const QString &fileName)
{
    const QString target = normDocPath(fileName);
    if (!QFileInfo::exists(target))
        return NormDocTarget::Free;
    if (isSameFile(source, target))
        return NormDocTarget::InPlace;
    return sameContent(source, target) ? NormDocTarget::SameContent : NormDocTarget::Different;
}

QString freeNormDocName(const QString &fileName, const QStringList &namedByDocuments)
{
    const QFileInfo name(fileName);
    const QString base = name.completeBaseName();
    const QString suffix = name.suffix().isEmpty() ? QString() : QLatin1Char('.') + name.suffix();
    for (int number = 2;; ++number) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(number).arg(suffix);
        if (!namedByDocuments.contains(candidate) && !QFileInfo::exists(normDocPath(candidate)))
            return candidate;
    }
}

NormDocFileCopy::NormDocFileCopy() = default;

NormDocFileCopy::~NormDocFileCopy()
{
    drop();
}

void NormDocFileCopy::drop()
{
    if (!m_file)
        return;
    m_file->cancelWriting();
    m_file->commit(); // closes the cancelled copy; the target is left alone
    m_file.reset();
}

bool NormDocFileCopy::prepare(const QString &source, const QString &fileName, QString &error)
{
    drop();
    if (!isPlainFileName(fileName)) {
        error = QStringLiteral("Недопустимое имя файла: «%1».").arg(fileName);
        return false;
    }
    const QString folder = normDocPath(QString());
    if (!QFileInfo(folder).isDir()) {
        error = QStringLiteral("Нет папки документов «%1».").arg(QDir::toNativeSeparators(QDir::cleanPath(folder)));
        return false;
    }
    QFile in(source);
    if (QFileInfo(source).isDir()) {
        error = notRead(source, EISDIR);
        return false;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        error = notRead(source, errno);
        return false;
    }
    const QString target = normDocPath(fileName);
    m_file.reset(new QSaveFile(target));
    if (!m_file->open(QIODevice::WriteOnly)) {
        error = notWritten(target, errno);
        drop();
        return false;
    }
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(buffer.data(), buffer.size());
        if (read < 0) {
            error = notRead(source, errno);
            drop();
            return false;
        }
        if (read == 0)
            break;
        if (m_file->write(buffer.constData(), read) != read) {
            error = notWritten(target, errno);
            drop();
            return false;
        }
    }
    // Qt's commit does not notice a write that fails in its last flush.
    if (!m_file->flush()) {
        error = notWritten(target, errno);
        drop();
        return false;
    }
    return true;
}

bool NormDocFileCopy::commit(QString &error)
{
    if (!m_file)
        return true;
    const QString target = m_file->fileName();
    const bool placed = m_file->commit();
    const int errorNumber = errno;
    m_file.reset();
    if (!placed)
        error = notWritten(target, errorNumber);
    return placed;
}
