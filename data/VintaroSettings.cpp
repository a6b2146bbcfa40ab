#include "data/VintaroSettings.h"

#include <QDir>
#include <QSettings>

namespace {
// An unquoted value with a comma comes back from QSettings as a list; a
// password may hold commas, so put it back together.
QString text(const QVariant &value)
{
    return value.type() == QVariant::StringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
}

QString read(QSettings &ini, const char *group, const char *key)
{
    return text(ini.value(QStringLiteral("%1/%2").arg(QLatin1String(group), QLatin1String(key))));
}
}

QString VintaroSettings::filePath()
{
    return QDir::current().absoluteFilePath(QStringLiteral("vintaro.ini"));
}

QString VintaroSettings::value(const QString &key)
{
    QSettings ini(filePath(), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    return text(ini.value(key));
}

DatabaseSettings VintaroSettings::database()
{
    QSettings ini(filePath(), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    return {read(ini, "Database", "host"), read(ini, "Database", "port"), read(ini, "Database", "dbname"),
            read(ini, "Database", "user"), read(ini, "Database", "password")};
}

LoginSettings VintaroSettings::login()
{
    QSettings ini(filePath(), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    return {read(ini, "Login", "user"), read(ini, "Login", "password")};
}
