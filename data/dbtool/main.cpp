// vintaro-dbtool restore | upgrade | check-tables | load-scheme-images
// Runs the restore routine on the database named in vintaro.ini of the
// current directory. Exit status 0 on success, 1 when the routine failed (for
// check-tables: a table is missing), 2 for a wrong command line, 3 without the
// settings file or a connection.
#include "data/CDbConnection.h"
#include "data/CMigration.h"
#include "data/VintaroSettings.h"
#include "data/dbtool/ConsoleNotifier.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

enum ExitCode { Success = 0, Failed = 1, Usage = 2, NoConnection = 3 };

int usage()
{
    std::fprintf(stderr, "usage: vintaro-dbtool restore | upgrade | check-tables | load-scheme-images\n");
    return Usage;
}

bool connectFromSettings()
{
    if (!QFileInfo::exists(VintaroSettings::filePath())) {
        std::fprintf(stderr, "Нет файла настроек: %s\n", VintaroSettings::filePath().toUtf8().constData());
        return false;
    }
    const DatabaseSettings s = VintaroSettings::database();
    QString error;
    if (g_dbConnection.connectToServer(s.host.toLocal8Bit().constData(), s.dbName.toLocal8Bit().constData(),
                                       s.user.toLocal8Bit().constData(), s.password.toLocal8Bit().constData(),
                                       s.port.toLocal8Bit().constData(), error) == 0)
        return true;
    std::fprintf(stderr, "Нет соединения с базой данных (%s): %s\n",
                 VintaroSettings::filePath().toUtf8().constData(), error.trimmed().toUtf8().constData());
    return false;
}

}

int main(int argc, char **argv)
{
    // The routine lives in a dialog class but never shows a window.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2)
        return usage();
    const QString command = args.at(1);
    const QStringList known{"restore", "upgrade", "check-tables", "load-scheme-images"};
    if (!known.contains(command))
        return usage();
    if (!connectFromSettings())
        return NoConnection;

    ConsoleNotifier notifier;
    CMigration migration(nullptr, &notifier);
    if (command == QLatin1String("restore"))
        return migration.restoreDatabase() ? Success : Failed;
    if (command == QLatin1String("upgrade"))
        return migration.upgrade() ? Success : Failed;
    if (command == QLatin1String("check-tables")) {
        const int missing = migration.checkTables();
        std::printf("%d\n", missing);
        return missing == 0 ? Success : Failed;
    }
    QString error;
    if (migration.loadSchemeImages(&error))
        return Success;
    std::fprintf(stderr, "%s\n", error.toUtf8().constData());
    return Failed;
}
