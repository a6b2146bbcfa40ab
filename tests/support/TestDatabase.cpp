/*
 * Creates a throwaway PostgreSQL database per test from the settings in the file that
 * VINTARO_TEST_SERVER names, then moves the process into a temporary folder whose vintaro.ini
 * points at that database. adminExec runs administrative statements on fresh libpq connections
 * with that file's account, while exec, rows and scalar connect as user(), which makeOwnRole may
 * switch to a generated role. The constructor stops at its first failure and leaves the reason in
 * error(). The destructor disconnects g_dbConnection, restores the directory and drops what was
 * created.
 */
#include "tests/support/TestDatabase.h"

#include "data/CDbConnection.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>
#include <QTextStream>
#include <libpq-fe.h>

namespace {
// Numbers the databases within the process; with the pid in front, names stay distinct across
// objects and parallel runs, e.g. t_4711_0 then t_4711_1.
QAtomicInt g_counter;

PGconn *openConn(const QString &host, const QString &port, const QString &db,
                 const QString &user, const QString &password)
{
    return PQsetdbLogin(host.toUtf8().constData(), port.toUtf8().constData(), nullptr, nullptr,
                        db.toUtf8().constData(), user.toUtf8().constData(),
                        password.toUtf8().constData());
}
}

TestDatabase::TestDatabase(Content content, bool connect, Account account)
{
    const QString info = qEnvironmentVariable("VINTARO_TEST_SERVER");
    // Returning here leaves m_name and m_oldDir empty, so the destructor drops nothing and leaves
    // the directory alone.
    if (info.isEmpty() || !QFile::exists(info)) {
        m_error = QStringLiteral("VINTARO_TEST_SERVER does not name the test server's file");
        return;
    }
    QSettings ini(info, QSettings::IniFormat);
    m_host = ini.value(QStringLiteral("Database/host")).toString();
    m_port = ini.value(QStringLiteral("Database/port")).toString();
    m_adminUser = m_user = ini.value(QStringLiteral("Database/user")).toString();
    m_adminPassword = m_password = ini.value(QStringLiteral("Database/password")).toString();
    m_name = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(g_counter.fetchAndAddRelaxed(1));
    // Restored clones the prepared template with its tables; Empty starts from template0, which
    // holds no user tables.
    const QString templ = content == Restored ? QStringLiteral("vintaro_template") : QStringLiteral("template0");
    if (!adminExec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE %2").arg(m_name, templ)))
        return;
    if (account == Account::OwnRole && !makeOwnRole())
        return;
    // Saved only once the database exists, so the destructor changes the directory back only when
    // it was changed.
    m_oldDir = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    writeIni();
    if (connect) {
        // Any earlier connection of the shared g_dbConnection is dropped first, so the connection
        // that follows reaches only this database.
        g_dbConnection.disconnectFromServer();
        QString err;
        if (g_dbConnection.connectToServer(m_host.toUtf8().constData(), m_name.toUtf8().constData(),
                                           m_user.toUtf8().constData(), m_password.toUtf8().constData(),
                                           m_port.toUtf8().constData(), err) != 0) {
            m_error = err;
            return;
        }
    }
    m_ok = true;
}

TestDatabase::~TestDatabase()
{
    g_dbConnection.disconnectFromServer();
    if (!m_oldDir.isEmpty())
        QDir::setCurrent(m_oldDir);
    // m_name is set before CREATE DATABASE runs, hence IF EXISTS for a construction that failed
    // right at that step.
    if (!m_name.isEmpty())
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    if (!m_role.isEmpty())
        adminExec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_role));
}

bool TestDatabase::makeOwnRole()
{
    // E.g. t_4711_0_app. Its password is 24 random bytes, filled as six 32-bit words and
    // hex-encoded to 48 characters.
    m_role = m_name + QStringLiteral("_app");
    QByteArray secret(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(secret.data()), secret.size() / 4);
    const QString password = QString::fromLatin1(secret.toHex());
    // The template's tables belong to the superuser: each is given to the role.
    const bool made =
        adminExec(QStringLiteral("CREATE ROLE %1 LOGIN NOCREATEDB NOSUPERUSER NOCREATEROLE NOREPLICATION NOBYPASSRLS "
                                 "PASSWORD '%2'")
                      .arg(m_role, password))
        && adminExec(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(m_name, m_role))
        && adminExec(QStringLiteral("DO $$ DECLARE t regclass; BEGIN "
                                    "FOR t IN SELECT oid FROM pg_class WHERE relkind = 'r' "
                                    "AND relnamespace = 'public'::regnamespace LOOP "
                                    "EXECUTE format('ALTER TABLE %s OWNER TO %I', t, '%1'); END LOOP; END $$")
                         .arg(m_role),
                     m_name);
    // The ownership loop runs in the test database itself; the other two statements run in
    // postgres. Only on success does the program's account become the role. m_role is set either
    // way, so the destructor still drops a role that was made before a later step failed.
    if (made) {
        m_user = m_role;
        m_password = password;
    }
    return made;
}

void TestDatabase::writeIni(const QString &loginUser, const QString &loginPassword,
                            const QString &extra) const
{
    // Each call truncates and rewrites the whole file, so a test that wants both a [Login] block
    // and extra text passes both in one call.
    QFile f(QDir(m_dir.path()).filePath(QStringLiteral("vintaro.ini")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&f);
    out.setCodec("UTF-8");
    out << "[Database]\nhost=" << m_host << "\nport=" << m_port << "\ndbname=" << m_name
        << "\nuser=" << m_user << "\npassword=" << m_password << "\n";
    // `extra` is appended verbatim and must bring its own section header and line ends, as the
    // text from V3Peer::iniBlock does.
    if (!loginUser.isEmpty())
        out << "[Login]\nuser=" << loginUser << "\npassword=" << loginPassword << "\n";
    out << extra;
}

bool TestDatabase::adminExec(const QString &sql, const QString &database)
{
    // Uses the admin account read from the server file, so it keeps working after m_user has
    // switched to the own role.
    PGconn *c = openConn(m_host, m_port, database, m_adminUser, m_adminPassword);
    bool good = PQstatus(c) == CONNECTION_OK;
    if (good) {
        PGresult *r = PQexec(c, sql.toUtf8().constData());
        good = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!good)
            m_error = QString::fromUtf8(PQerrorMessage(c));
        PQclear(r);
    } else {
        m_error = QString::fromUtf8(PQerrorMessage(c));
    }
    PQfinish(c);
    return good;
}

bool TestDatabase::allowConnections(bool allowed)
{
    return adminExec(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                         .arg(m_name, allowed ? QStringLiteral("true") : QStringLiteral("false")));
}

bool TestDatabase::createOwnedDatabase(const QString &database)
{
    return adminExec(QStringLiteral("CREATE DATABASE %1 OWNER %2 ENCODING 'UTF8' TEMPLATE template0").arg(database, m_user));
}

bool TestDatabase::endConnections()
{
    // Each other backend on the database is terminated and awaited for up to 10000 ms; PERFORM
    // discards the per-backend results.
    return adminExec(QStringLiteral("DO $$BEGIN PERFORM pg_terminate_backend(pid, 10000) FROM pg_stat_activity "
                                    "WHERE datname = '%1' AND pid <> pg_backend_pid(); END$$")
                         .arg(m_name));
}

bool TestDatabase::exec(const QString &sql, QString *error) const
{
    PGconn *c = openConn(m_host, m_port, m_name, m_user, m_password);
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const int st = PQresultStatus(r);
    const bool good = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!good && error)
        *error = QString::fromUtf8(PQerrorMessage(c));
    PQclear(r);
    PQfinish(c);
    return good;
}

QStringList TestDatabase::rows(const QString &sql) const
{
    QStringList out;
    PGconn *c = openConn(m_host, m_port, m_name, m_user, m_password);
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        for (int i = 0; i < PQntuples(r); ++i) {
            QStringList cells;
            for (int j = 0; j < PQnfields(r); ++j)
                cells << QString::fromUtf8(PQgetvalue(r, i, j));
            // E.g. a row (1, 'a') becomes "1|a"; NULL cells read as empty text.
            out << cells.join(QLatin1Char('|'));
        }
    }
    PQclear(r);
    PQfinish(c);
    return out;
}

QString TestDatabase::scalar(const QString &sql) const
{
    const QStringList r = rows(sql);
    // E.g. a first row "7|x" gives "7"; a query that fails or returns no rows gives a null string.
    return r.isEmpty() ? QString() : r.first().section(QLatin1Char('|'), 0, 0);
}
