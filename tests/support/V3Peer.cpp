/*
 * Sets up a database holding the previous version's tables for tests: either a fresh PostgreSQL
 * database on the TestDatabase's server or a SQLite file the caller names. exec sends statements
 * in order, to PostgreSQL over one libpq connection or to SQLite through Qt's QSQLITE driver. It
 * stops at the first failure and keeps the message in m_error. createTables lays out the tables
 * from kTables, and fillDemonstration or fillGenerated then fill them, so the tables must come
 * first. Only a PostgreSQL database is dropped on destruction.
 */
#include "tests/support/V3Peer.h"

#include "tests/support/TestDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <libpq-fe.h>

namespace {

// A counter of its own; the v3peer_ prefix keeps these names apart from TestDatabase's, e.g.
// v3peer_4711_0.
QAtomicInt g_peerCounter;

// PQsetdbLogin returns a connection object even when connecting fails, so callers check its status
// or let the statement fail.
PGconn *connectTo(const QString &host, const QString &port, const QString &db, const QString &user,
                  const QString &password)
{
    return PQsetdbLogin(host.toUtf8().constData(), port.toUtf8().constData(), nullptr, nullptr,
                        db.toUtf8().constData(), user.toUtf8().constData(), password.toUtf8().constData());
}

// The previous version's tables, source names first; "%BIN" is the engine's binary type.
const QList<QPair<QString, QString>> kTables = {
    {"beta_table", "CREATE TABLE beta_table(id int, name varchar(250), val varchar(150))"},
    {"classwires", "CREATE TABLE classwires(id int, name varchar(250))"},
    {"LINE", "CREATE TABLE LINE(l_id int, name varchar(256), sbs_id int, sbs_id_2 int, vlt_id int)"},
    {"LINESEGMENT", "CREATE TABLE LINESEGMENT(l_s_id int, name varchar(256), l_id int, length double precision, "
                    "p_count int, t_w_id int)"},
    {"MARKWIRES", "CREATE TABLE MARKWIRES(mk_w_id int, name varchar(256), description varchar(350), c_w_id int)"},
    {"SCHEME", "CREATE TABLE SCHEME(scheme_id int, name varchar(10), description varchar(350), img %BIN, "
               "t_sc_id int, numPosition int)"},
    {"STATION", "CREATE TABLE STATION(id int, name varchar(256))"},
    {"SUBSTATION", "CREATE TABLE SUBSTATION(sbs_id int, name varchar(300), bs_id int)"},
    {"TASK", "CREATE TABLE TASK(task_id int, l_id int, l_segment text, scheme_id int, vlt_id int, "
             "i_pt double precision, Xsys1 double precision, Xsys2 double precision, Rsys1 double precision, "
             "Rsys2 double precision, Rzaz1 double precision, Rzaz2 double precision, Rzem double precision, "
             "Upg1 double precision, Upg2 double precision, Xyd text, culc_rezalt text, data_calc timestamp(3), "
             "user_who_calc varchar(500), Xpeak1 double precision, Xpeak2 double precision, "
             "currentFusion double precision, createComment varchar(4000), bs_id int)"},
    {"TROSWIRE", "CREATE TABLE TROSWIRE(id int, t_w_id int, I varchar(500), X varchar(500), R varchar(500), "
                 "R1 int, R2 int)"},
    {"TYPEWIRES", "CREATE TABLE TYPEWIRES(t_w_id int, name varchar(256), mk_w_id int, SAl double precision, "
                  "Sst double precision, mAl double precision, mst double precision, dpr double precision, "
                  "r20 double precision, b double precision, dst double precision, "
                  "maxTempInLongTime double precision)"},
    {"VOLTAGE", "CREATE TABLE VOLTAGE(vlt_id int, name varchar(10), description varchar(350))"},
};

} // namespace

V3Peer::V3Peer(const TestDatabase &server, Engine engine, const QString &sqliteFile)
    : m_engine(engine)
    , m_host(server.host())
    , m_port(server.port())
    , m_user(server.user())
    , m_password(server.password())
{
    // Nothing is created here for SQLite: the file appears when execOnSQLite first opens it, so
    // m_ok is simply true.
    if (engine == SQLite) {
        m_name = sqliteFile;
        m_ok = true;
        return;
    }
    m_name = QStringLiteral("v3peer_%1_%2").arg(QCoreApplication::applicationPid()).arg(g_peerCounter.fetchAndAddRelaxed(1));
    // A connection must name an existing database, so CREATE DATABASE is issued from postgres.
    PGconn *admin = connectTo(m_host, m_port, QStringLiteral("postgres"), m_user, m_password);
    PGresult *r = PQexec(admin, QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(m_name).toUtf8().constData());
    // A failed connection also ends up here, since PQexec on it gives no command-OK result, and
    // PQerrorMessage then holds the connection error.
    m_ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!m_ok)
        m_error = QString::fromUtf8(PQerrorMessage(admin));
    PQclear(r);
    PQfinish(admin);
}

V3Peer::~V3Peer()
{
    // SQLite files, and PostgreSQL databases whose creation failed, are left alone.
    if (m_engine != PostgreSQL || !m_ok)
        return;
    PGconn *admin = connectTo(m_host, m_port, QStringLiteral("postgres"), m_user, m_password);
    PQclear(PQexec(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name).toUtf8().constData()));
    PQfinish(admin);
}

bool V3Peer::exec(const QStringList &statements)
{
    // One connection serves all the statements, which run one by one without a wrapping
    // transaction, so the statements before a failing one stay applied.
    if (m_engine == PostgreSQL) {
        PGconn *conn = connectTo(m_host, m_port, m_name, m_user, m_password);
        bool done = PQstatus(conn) == CONNECTION_OK;
        for (const QString &sql : statements) {
            if (!done)
                break;
            PGresult *r = PQexec(conn, sql.toUtf8().constData());
            // Only PGRES_COMMAND_OK counts, so a SELECT stops the batch.
            done = PQresultStatus(r) == PGRES_COMMAND_OK;
            if (!done)
                m_error = QString::fromUtf8(PQerrorMessage(conn));
            PQclear(r);
        }
        PQfinish(conn);
        return done;
    }
    // An empty copy target means no copy is taken.
    return execOnSQLite(statements, QString());
}

bool V3Peer::execAndCopyMidway(const QStringList &statements, const QString &target)
{
    // On PostgreSQL this returns false without running anything.
    return m_engine == SQLite && execOnSQLite(statements, target);
}

bool V3Peer::execOnSQLite(const QStringList &statements, const QString &copyTarget)
{
    // Every call reuses this name, which is why the connection is removed again before returning.
    const QString connection = QStringLiteral("v3peer-sqlite");
    bool done = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(m_name);
        // A failed open leaves done false, so no statement runs and no copy is made.
        done = db.open();
        for (const QString &sql : statements) {
            if (!done)
                break;
            QSqlQuery query(db);
            done = query.exec(sql);
            if (!done)
                m_error = query.lastError().text();
        }
        // The copy is taken while the connection is still open, so it holds the files as SQLite
        // left them at that point, side files included.
        if (done && !copyTarget.isEmpty()) {
            for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                          QStringLiteral("-journal")}) {
                // QFile::copy does not overwrite, so each target is removed first; this also
                // clears target side files that the source lacks.
                QFile::remove(copyTarget + suffix);
                if (QFile::exists(m_name + suffix) && !QFile::copy(m_name + suffix, copyTarget + suffix)) {
                    m_error = QStringLiteral("cannot copy %1 to %2").arg(m_name + suffix, copyTarget + suffix);
                    // Copying goes on with the other suffixes, and m_error keeps the last failure.
                    done = false;
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return done;
}

bool V3Peer::createTables(const QStringList &without, int substationColumns)
{
    QStringList statements;
    for (const auto &table : kTables) {
        // Matched exactly and case-sensitively against the names in kTables, e.g. "LINE" matches
        // but "line" does not.
        if (without.contains(table.first))
            continue;
        QString sql = QString(table.second).replace(QStringLiteral("%BIN"), m_engine == PostgreSQL
                                                                               ? QStringLiteral("bytea")
                                                                               : QStringLiteral("blob"));
        // SUBSTATION is rebuilt from the first substationColumns of four definitions, e.g. 2 gives
        // sbs_id and name, and 4 adds bs_id and extra.
        if (table.first == QLatin1String("SUBSTATION"))
            sql = QStringLiteral("CREATE TABLE SUBSTATION(%1)")
                      .arg(QStringList{"sbs_id int", "name varchar(300)", "bs_id int", "extra int"}
                               .mid(0, substationColumns)
                               .join(QStringLiteral(", ")));
        statements.append(sql);
    }
    return exec(statements);
}

bool V3Peer::fillDemonstration(const QStringList &without, int substationColumns)
{
    // The same short binary value, written in each engine's literal syntax.
    const QString picture = m_engine == PostgreSQL ? QStringLiteral("'\\x89504e47'::bytea") : QStringLiteral("X'89504e47'");
    // Picked by substationColumns - 1 to match createTables, e.g. 3 gives (1, name, 1) and 4 gives
    // (1, name, 1, 7).
    const QStringList substationTail = {")", ")", ")", ", 7)"};
    const QStringList rows = {
        "INSERT INTO beta_table VALUES (11, '7;', '0,00403')",
        "INSERT INTO beta_table VALUES (12, '7;8', NULL)",
        "INSERT INTO classwires VALUES (7, 'Фазный провод сталеалюминиевый')",
        "INSERT INTO classwires VALUES (8, 'Провод класса V3')",
        "INSERT INTO MARKWIRES VALUES (9, 'АС', 'Алюминиевый провод со стальным сердечником', 7)",
        "INSERT INTO MARKWIRES VALUES (10, 'АСк3', NULL, 8)",
        "INSERT INTO TYPEWIRES VALUES (21, 'АС-300/48', 9, 300, 48, 814, 374, 2.41, 0.1, 11, 0.89, 90)",
        "INSERT INTO TYPEWIRES VALUES (22, 'АСк3-120/19', 10, 118, 18.8, 324, 147, 1.52, 0.249, 12, NULL, NULL)",
        "INSERT INTO VOLTAGE VALUES (3, '220', 'Двести двадцать')",
        "INSERT INTO VOLTAGE VALUES (4, '35', NULL)",
        "INSERT INTO STATION VALUES (1, 'Сеть V3 & <Север>')",
        "INSERT INTO SUBSTATION VALUES (1, 'ПС Северная'" + QString(substationColumns > 2 ? ", 1" : "")
            + substationTail.at(substationColumns - 1),
        "INSERT INTO SUBSTATION VALUES (2, 'ПС \"Южная\"'" + QString(substationColumns > 2 ? ", 1" : "")
            + substationTail.at(substationColumns - 1),
        "INSERT INTO LINE VALUES (1, 'ВЛ 220 Северная-Южная', 1, 2, 3)",
        "INSERT INTO LINE VALUES (2, 'ВЛ 35 ''Отпайка''', 2, 0, 4)",
        "INSERT INTO LINESEGMENT VALUES (1, 'уч. 1', 1, 12.5, 1, 21)",
        "INSERT INTO LINESEGMENT VALUES (2, 'уч. 2', 1, 0.1, 2, 22)",
        "INSERT INTO LINESEGMENT VALUES (3, '', 2, 3.75, 1, 21)",
        "INSERT INTO SCHEME VALUES (13, 'c3FKz', 'Трехфазное КЗ', " + picture + ", 1, 1)",
        "INSERT INTO SCHEME VALUES (14, 'cZmY', 'Звезда', NULL, 2, NULL)",
        "INSERT INTO TROSWIRE VALUES (1, 21, '100;200', '0.5;0.6', '0.1;0.2', 1, 2)",
        "INSERT INTO TASK VALUES (1, 1, '21:5;90;12.5;0.6;0.9;-5;|22:5;90;0.1;0.6;0.9;-5;|', 13, 3, 0, 1.5, 2.5, "
        "0.25, 0.5, 0.1, 0.2, 0.05, 220, 220, '21-0.42;22--0.38;', 'notsave', '2024-01-15 10:30:00.125', "
        "'Администратор', 0.35, NULL, 1250.5, 'Комментарий «V3»\n& <b>', NULL)",
        "INSERT INTO TASK VALUES (2, 2, '21:5;90;3.75;0.6;0.9;-5;|', 14, 4, 0, 0, 0, 0, 0, 0, 0, 0, 35, 35, NULL, "
        "'output/otchet.xlsx', '2023-12-01 08:00:00', 'Инженер', NULL, NULL, NULL, NULL, 1)",
    };
    QStringList statements;
    for (const QString &row : rows) {
        // The table is the third space-separated word, e.g. beta_table in "INSERT INTO beta_table
        // VALUES". It is compared case-insensitively, unlike in createTables.
        const QString table = row.section(QLatin1Char(' '), 2, 2);
        bool left = false;
        for (const QString &name : without)
            left = left || table.compare(name, Qt::CaseInsensitive) == 0;
        // Rows of left-out tables are dropped, so the batch does not fail on a missing table.
        if (!left)
            statements.append(row);
    }
    return exec(statements);
}

bool V3Peer::fillGenerated(int lines, int segments, int firstKey)
{
    // Keys start at firstKey, so calls with disjoint key ranges add to the same tables.
    return exec(generatedRows(lines, segments, firstKey));
}

QStringList V3Peer::generatedRows(int lines, int segments, int firstKey)
{
    QStringList statements;
    for (int l = 0; l < lines; ++l) {
        const int line = firstKey + l;
        statements.append(QStringLiteral("INSERT INTO LINE VALUES (%1, 'ВЛ 220 № %1', 1, 0, 3)").arg(line));
        QString segmentText, reactances;
        for (int s = 0; s < segments; ++s) {
            // Segments alternate between wire types 21 and 22, the two TYPEWIRES keys that
            // fillDemonstration inserts.
            const int wire = s % 2 == 0 ? 21 : 22;
            const int key = line * 100 + s;
            statements.append(QStringLiteral("INSERT INTO LINESEGMENT VALUES (%1, 'уч. %2', %3, %4, 1, %5)")
                                  .arg(key)
                                  .arg(s + 1)
                                  .arg(line)
                                  .arg(QString::number(1.25 + s, 'f', 2))
                                  .arg(wire));
            // One '|'-terminated entry per segment, in the layout of the demonstration TASK rows,
            // e.g. "21:5;90;1.25;0.6;0.9;-5;|" for the first segment.
            segmentText += QStringLiteral("%1:5;90;%2;0.6;0.9;-5;|").arg(wire).arg(QString::number(1.25 + s, 'f', 2));
            // Each entry is the wire, then "-0.4", then the last digit of the index, e.g. segment
            // index 12 gives "21-0.42;".
            reactances += QStringLiteral("%1-0.4%2;").arg(wire).arg(s % 10);
        }
        // The single-argument arg first replaces every %1 with the line key; the two-argument arg
        // then fills %2 and %3.
        statements.append(QStringLiteral("INSERT INTO TASK VALUES (%1, %1, '%2', 13, 3, 0, 1.5, 2.5, 0.25, 0.5, 0.1, "
                                         "0.2, 0.05, 220, 220, '%3', 'notsave', '2024-02-01 09:00:00', "
                                         "'Администратор', 0.35, 0.45, 1250.5, 'Задача %1', NULL)")
                              .arg(line)
                              .arg(segmentText, reactances));
    }
    return statements;
}

QString V3Peer::iniBlock()
{
    // Ready-made text, ending in a newline, for the extra argument of TestDatabase::writeIni.
    return QStringLiteral("[V3]\nsqlServerDriver=PostgreSQL Unicode\nscriptDriver=PostgreSQL Unicode\n"
                          "compactDriver=SQLite3\ncompactPassword=droplumen\n");
}

void V3Peer::pointOdbcAtServer(const TestDatabase &server)
{
    // Sets libpq's environment defaults for the whole process, so later libpq-based connections
    // that leave port, user or password unset take the test server's values; PGHOST is not set.
    qputenv("PGPORT", server.port().toUtf8());
    qputenv("PGUSER", server.user().toUtf8());
    qputenv("PGPASSWORD", server.password().toUtf8());
}
