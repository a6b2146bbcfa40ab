/*
 * Starts python3 on the reader script fixed at build time and parses what it prints as one JSON
 * object; the two entry points differ only in passing "--parts".
 */
#include "tests/support/XlsxReader.h"

#include <QJsonDocument>
#include <QProcess>

namespace {

QJsonObject runReader(const QStringList &arguments, QString *error)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(VINTARO_READ_XLSX_SCRIPT)} + arguments);
    // Waits up to 60 seconds; a nonzero exit returns an empty object and the script's standard
    // error.
    p.waitForFinished(60000);
    if (p.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    // Output that is not a JSON object also gives an empty object.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace

QJsonObject readXlsx(const QString &path, QString *error)
{
    return runReader({path}, error);
}

QJsonObject readXlsxParts(const QString &path, QString *error)
{
    return runReader({QStringLiteral("--parts"), path}, error);
}
