/*
 * Handles copying normative-document files into the nomdoc folder under the current directory.
 * Helpers build paths, check that names stay inside the folder, sort an existing target into
 * absent, the same file, identical bytes or different, and find a free numbered name.
 * NormDocFileCopy writes through a QSaveFile: prepare() copies the source into the temporary file
 * and flushes it, commit() moves it into place, and drop() cancels it. prepare must come before
 * commit; a commit with nothing prepared succeeds and does nothing.
 */
#include "handbook/NormDocFiles.h"

#include "data/FileReadErrorText.h"
#include "data/RegularFile.h"
#include "data/SaveFileCommit.h"
#include "data/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {
// 64 KiB per read, both when comparing and when copying.
const qint64 kChunk = 1 << 16;

bool isSameFile(const QString &source, const QString &target)
{
    // Equal cleaned paths settle the common case first. Canonical paths then resolve links, but
    // they are empty for a missing file, hence the empty check.
    if (QDir::cleanPath(source) == QDir::cleanPath(target))
        return true;
    const QString canonicalSource = QFileInfo(source).canonicalFilePath();
    return !canonicalSource.isEmpty() && canonicalSource == QFileInfo(target).canonicalFilePath();
}

// Only regular files are compared, each up to the size it was opened with.
bool sameContent(const QString &first, const QString &second)
{
    QFile a;
    QFile b;
    FileFailure failure;
    // A file that fails to open, or a difference in size, counts as different content without
    // reading any bytes.
    if (!openRegularFile(first, a, failure) || !openRegularFile(second, b, failure) || a.size() != b.size())
        return false;
    for (qint64 left = a.size(); left > 0;) {
        const QByteArray chunk = a.read(qMin(kChunk, left));
        // An empty read before the size is used up, or any chunk that does not match, means
        // different content.
        if (chunk.isEmpty() || chunk != b.read(chunk.size()))
            return false;
        left -= chunk.size();
    }
    return true;
}

QString notRead(const QString &path, const QString &reason)
{
    return QStringLiteral("Файл «%1» не прочитан: %2.").arg(QDir::toNativeSeparators(path), reason);
}

QString notWritten(const QString &path, const QString &reason)
{
    return QStringLiteral("Файл «%1» не записан: %2.").arg(QDir::toNativeSeparators(path), reason);
}
} // namespace

QString normDocPath(const QString &fileName)
{
    // Relative to the working directory at the time of the call.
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
    // The same-file test runs before any content is read, so a file is not compared with itself.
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
    // Example: report.pdf gives the first candidate "report (2).pdf". completeBaseName keeps inner
    // dots, so a.b.c gives "a.b (2).c", and a name without a suffix gets no dot.
    const QString suffix = name.suffix().isEmpty() ? QString() : QLatin1Char('.') + name.suffix();
    // Numbers start at 2 and rise until a name is free both on disk and among the documents.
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
    // Cancelling before commit discards the temporary file.
    m_file->cancelWriting();
    m_file->commit(); // closes the cancelled copy; the target is left alone
    m_file.reset();
}

bool NormDocFileCopy::prepare(const QString &source, const QString &fileName, QString &error)
{
    // Any earlier uncommitted copy is discarded first.
    drop();
    if (!isPlainFileName(fileName)) {
        error = QStringLiteral("Недопустимое имя файла: «%1».").arg(fileName);
        return false;
    }
    // The empty name gives the folder path itself, which must already exist.
    const QString folder = normDocPath(QString());
    if (!QFileInfo(folder).isDir()) {
        error = QStringLiteral("Нет папки документов «%1».").arg(QDir::toNativeSeparators(QDir::cleanPath(folder)));
        return false;
    }
    QFile in;
    FileFailure failure;
    if (!openRegularFile(source, in, failure)) {
        error = notRead(source, failure.reason);
        return false;
    }
    const QString target = normDocPath(fileName);
    // Kept because commit releases m_file before it builds its message.
    m_target = target;
    m_file.reset(new QSaveFile(target));
    QString reason;
    if (!openSaveFile(*m_file, &reason)) {
        error = notWritten(target, reason);
        drop();
        return false;
    }
    // The copy takes the file as large as it was opened: one that grows
    // meanwhile cannot fill the disk.
    QByteArray buffer(kChunk, Qt::Uninitialized);
    // Reads at most the size seen at open. A zero read stops early and keeps what was copied so
    // far.
    for (qint64 left = in.size(); left > 0;) {
        const qint64 read = in.read(buffer.data(), qMin<qint64>(buffer.size(), left));
        // Each failure drops the copy, so the target stays as it was.
        if (read < 0) {
            error = notRead(source, fileReadErrorText(errno));
            drop();
            return false;
        }
        if (read == 0)
            break;
        // A short write counts as a failure.
        if (m_file->write(buffer.constData(), read) != read) {
            error = notWritten(target, fileWriteErrorText(errno));
            drop();
            return false;
        }
        left -= read;
    }
    // Qt's commit does not notice a write that fails in its last flush.
    if (!m_file->flush()) {
        error = notWritten(target, fileWriteErrorText(errno));
        drop();
        return false;
    }
    return true;
}

bool NormDocFileCopy::commit(QString &error)
{
    // Nothing prepared, or already committed or dropped, counts as success.
    if (!m_file)
        return true;
    QString reason;
    // m_file is released whatever the outcome, so a failed commit needs a new prepare before it
    // can be tried again.
    const bool placed = commitSaveFile(*m_file, &reason);
    m_file.reset();
    if (!placed)
        error = notWritten(m_target, reason);
    return placed;
}
