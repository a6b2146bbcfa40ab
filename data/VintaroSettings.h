#pragma once

#include <QString>

// Values that must not live in code: the database connection and the
// pre-filled login. Read from vintaro.ini in the working directory, each value
// exactly as written after its "="; never written.
struct DatabaseSettings
{
    QString host;
    QString port;
    QString dbName;
    QString user;
    QString password;
};

struct LoginSettings
{
    QString user;
    QString password;
    bool present() const { return !user.isEmpty(); }
};

class VintaroSettings
{
public:
    static QString filePath();
    // A [Database] key the file does not name takes its value from defaults.
    static DatabaseSettings database(const DatabaseSettings &defaults = DatabaseSettings());
    static LoginSettings login();
    // Any other value, by INI key ("Help/faq"); empty when absent.
    static QString value(const QString &key);
};
