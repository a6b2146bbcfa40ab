#include "results/ReportWorkbookSave.h"

#include "data/WholeFileWrite.h"
#include "results/CXlsxWorkbook.h"
#include "results/XlsxWorkbookMerge.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

bool readExisting(const QString &path, QByteArray &bytes, QString &reason)
{
    QFile file(path);
    errno = 0;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    reason = errno == EACCES || errno == EPERM ? QStringLiteral("нет права на чтение файла")
                                               : QStringLiteral("файл не читается");
    return false;
}

} // namespace

bool saveReportWorkbook(const CXlsxWorkbook &book, const QString &path, QString &error)
{
    QString reason;
    QByteArray package;
    bool saved = CXlsxWorkbook::checkTarget(path, reason) && book.writePackage(package, reason);
    if (saved && QFileInfo(path).isFile()) {
        QByteArray existing, merged;
        saved = readExisting(path, existing, reason) && mergeReportIntoWorkbook(existing, package, merged, reason);
        package = merged;
    }
    saved = saved && writeFileWhole(path, package, reason);
    error = saved ? QString() : CXlsxWorkbook::saveFailure(path, reason);
    return saved;
}
