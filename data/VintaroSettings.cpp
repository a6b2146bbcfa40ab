#include "data/VintaroSettings.h"

#include <QDir>
#include <QSettings>

QString VintaroSettings::filePath()
{
    return QDir::current().absoluteFilePath(QStringLiteral("vintaro.ini"));
}

QString VintaroSettings::value(const QString &key)
{
    QSettings ini(filePath(), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    return ini.value(key).toString();
}

DatabaseSettings VintaroSettings::database()
{
    QSettings ini(filePath(), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    ini.beginGroup(QStringLiteral("Database"));
    DatabaseSettings s;
    s.host = ini.value(QStringLiteral("host")).toString();
    s.port = ini.value(QStringLiteral("port")).toString();
    s.dbName = ini.value(QStringLiteral("dbname")).toString();
    s.user = ini.value(QStringLiteral("user")).toString();
    s.password = ini.value(QStringLiteral("password")).toString();
    return s;
}

LoginSettings VintaroSettings::login()
{
    QSettings ini(filePath(), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    ini.beginGroup(QStringLiteral("Login"));
    LoginSettings s;
    s.user = ini.value(QStringLiteral("user")).toString();
    s.password = ini.value(QStringLiteral("password")).toString();
    return s;
}
