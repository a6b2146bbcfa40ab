#include "results/ReportWorkbookSave.h"

#include "data/WholeFileWrite.h"
#include "results/CXlsxWorkbook.h"
#include "results/XlsxWorkbookMerge.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <exception>
#include <new>

namespace {

// The workbook is held in memory a few times over while the report joins it.
const qint64 kLargestWorkbook = 512 * 1024 * 1024;

bool readExisting(const QString &path, QByteArray &bytes, QString &reason)
{
    QFile file(path);
    errno = 0;
    if (file.open(QIODevice::ReadOnly)) {
        if (file.size() > kLargestWorkbook) {
            reason = QStringLiteral("книга слишком велика: файл больше %1 МБ").arg(kLargestWorkbook / (1024 * 1024));
            return false;
        }
        bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    reason = errno == EACCES || errno == EPERM ? QStringLiteral("нет права на чтение файла")
                                               : QStringLiteral("файл не читается");
    return false;
}

// The report's package, joined to the workbook already at path when there is one.
bool packageFor(const CXlsxWorkbook &book, const QString &path, QByteArray &package, QString &reason)
{
    if (!book.writePackage(package, reason))
        return false;
    if (!QFileInfo(path).isFile())
        return true;
    QByteArray existing, merged;
    if (!readExisting(path, existing, reason) || !mergeReportIntoWorkbook(existing, package, merged, reason))
        return false;
    package = merged;
    return true;
}

} // namespace

bool saveReportWorkbook(const CXlsxWorkbook &book, const QString &path, QString &error)
{
    QString reason;
    QByteArray package;
    bool saved = CXlsxWorkbook::checkTarget(path, reason);
    // Whatever fails while the workbook is read and joined, memory too, is a
    // refusal that leaves the file as it was.
    try {
        saved = saved && packageFor(book, path, package, reason);
    } catch (const std::bad_alloc &) {
        saved = false;
        reason = QStringLiteral("недостаточно памяти");
    } catch (const std::exception &e) {
        saved = false;
        reason = QStringLiteral("внутренняя ошибка (%1)").arg(QString::fromLocal8Bit(e.what()));
    }
    saved = saved && writeFileWhole(path, package, reason);
    error = saved ? QString() : CXlsxWorkbook::saveFailure(path, reason);
    return saved;
}
