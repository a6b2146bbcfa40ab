#include "tests/support/XlsxReader.h"

#include <QJsonDocument>
#include <QProcess>

QJsonObject readXlsx(const QString &path, QString *error)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VINTARO_READ_XLSX_SCRIPT), path});
    p.waitForFinished(60000);
    if (p.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
