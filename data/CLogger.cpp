#include "data/CLogger.h"

#include "data/CDbConnection.h"

#include <QDateTime>

#ifdef Q_OS_WIN
#include <windows.h>
#include <lmcons.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace {
// The account the process runs under, as the system names it; empty when it cannot say.
QString accountName()
{
#ifdef Q_OS_WIN
    wchar_t name[UNLEN + 1];
    DWORD size = UNLEN + 1;
    return GetUserNameW(name, &size) ? QString::fromWCharArray(name) : QStringLiteral("");
#else
    const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    QByteArray buffer(hint > 0 ? int(hint) : 16384, '\0');
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found)
        return QString::fromUtf8(found->pw_name);
    return QStringLiteral("");
#endif
}

// Linux has no USERNAME; fall back to the names its shells set, and where no
// variable names the user (a service, a bare environment), to the account.
// The bytes are UTF-8.
QString operatingSystemUser()
{
    for (const char *name : {"USERNAME", "USER", "LOGNAME"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty())
            return QString::fromUtf8(value);
    }
    static const QString account = accountName();
    return account;
}

// Column widths of Log: a longer value is cut to fit rather than losing the row.
QString fit(const QString &value, int width)
{
    return value.left(width);
}
}

CLogger::CLogger(const QString &category)
    : m_category(category)
{
}

void CLogger::info(const QString &message)
{
    write(QStringLiteral("INFO"), message);
}

void CLogger::debug(const QString &message)
{
    write(QStringLiteral("DEBUG"), message);
}

void CLogger::error(const QString &message)
{
    write(QStringLiteral("ERROR"), message);
}

void CLogger::write(const QString &level, const QString &message)
{
    const QString userName = operatingSystemUser();
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString ignored;
    g_dbConnection.execCommandParams(
        QStringLiteral("INSERT INTO Log (Date, Thread, Level, Logger, Message, Exception, UserName) "
                       "VALUES ($1, $2, $3, $4, $5, $6, $7)"),
        {now, QStringLiteral("1"), fit(level, 50), fit(m_category, 255), fit(message, 4000), QString(""),
         fit(userName, 50)},
        ignored);
}
