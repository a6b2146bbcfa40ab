/*
 * Checks each requested Qt SQL driver and joins one sentence per missing driver, naming the Debian
 * package chosen from the driver's name.
 */
#include "tests/support/SqlDrivers.h"

#include <QSqlDatabase>

namespace {
QString debianPackage(const QString &driver)
{
    if (driver == QLatin1String("QSQLITE"))
        return QStringLiteral("libqt5sql5-sqlite");
    if (driver.startsWith(QLatin1String("QODBC")))
        return QStringLiteral("libqt5sql5-odbc");
    if (driver.startsWith(QLatin1String("QPSQL")))
        return QStringLiteral("libqt5sql5-psql");
    // Drivers outside the three known names get "?" rather than a guessed package.
    return QStringLiteral("?");
}
}

QString missingSqlDrivers(const QStringList &drivers)
{
    QStringList missing;
    for (const QString &driver : drivers) {
        if (!QSqlDatabase::isDriverAvailable(driver))
            missing << QStringLiteral("Qt SQL driver %1 is not installed (Debian package %2)")
                           .arg(driver, debianPackage(driver));
    }
    return missing.join(QStringLiteral("; "));
}
