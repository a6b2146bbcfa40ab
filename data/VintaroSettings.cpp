#include "data/VintaroSettings.h"

#include "data/RegularFile.h"

#include <QDir>
#include <QHash>

namespace {
// Far more than its few groups of settings.
const qint64 kLargestFile = 1024 * 1024;

// The file's values by "Group/key". A value is everything after the first "="
// up to the end of its line, exactly as written: passwords may hold ";", ",",
// quotes and blanks, which QSettings would take as comments, lists or padding.
// Lines starting with ";" or "#" are comments; the first of repeated keys counts.
QHash<QString, QString> readValues()
{
    QHash<QString, QString> values;
    // What is no settings file of a fitting size (a pipe, a device) is as none.
    QByteArray bytes;
    FileFailure failure;
    if (!readRegularFile(VintaroSettings::filePath(), kLargestFile, bytes, failure))
        return values;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString group;
    for (QString line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            group = trimmed.mid(1, trimmed.size() - 2).trimmed();
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString name = line.left(equals).trimmed();
        const QString key = group.isEmpty() ? name : group + QLatin1Char('/') + name;
        if (!values.contains(key))
            values.insert(key, line.mid(equals + 1));
    }
    return values;
}
}

QString VintaroSettings::filePath()
{
    return QDir::current().absoluteFilePath(QStringLiteral("vintaro.ini"));
}

QString VintaroSettings::value(const QString &key)
{
    return readValues().value(key);
}

DatabaseSettings VintaroSettings::database(const DatabaseSettings &defaults)
{
    const QHash<QString, QString> ini = readValues();
    const auto value = [&ini](const char *key, const QString &fallback) {
        return ini.value(QStringLiteral("Database/") + QLatin1String(key), fallback);
    };
    return {value("host", defaults.host), value("port", defaults.port), value("dbname", defaults.dbName),
            value("user", defaults.user), value("password", defaults.password)};
}

LoginSettings VintaroSettings::login()
{
    const QHash<QString, QString> ini = readValues();
    return {ini.value(QStringLiteral("Login/user")), ini.value(QStringLiteral("Login/password"))};
}
