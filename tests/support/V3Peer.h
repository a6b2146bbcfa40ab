#pragma once

#include <QString>
#include <QStringList>

class TestDatabase;

// A database of the previous version for the exports to read: its twelve
// tables in that version's column order (the SCHEME picture a binary column,
// TYPEWIRES with its long-time temperature last, TASK with bs_id last). It
// lives on the test server, reached by the exports through the PostgreSQL
// ODBC driver, or in an SQLite file, reached through the SQLite ODBC driver.
class V3Peer
{
public:
    enum Engine { PostgreSQL, SQLite };
    // On the test server of `server`, or in `sqliteFile`.
    V3Peer(const TestDatabase &server, Engine engine, const QString &sqliteFile = QString());
    ~V3Peer();
    V3Peer(const V3Peer &) = delete;
    V3Peer &operator=(const V3Peer &) = delete;

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    QString name() const { return m_name; } // the database on the server, or the file

    // Runs statements (";"-separated lines) on the peer.
    bool exec(const QStringList &statements);
    // SQLite only: runs statements on one connection and, while it is still
    // open, copies the file with the files its engine keeps beside it (-wal,
    // -shm, -journal) to `target` and the same names beside that: the files
    // as a writer stopped at that point leaves them. A transaction left open
    // is rolled back afterwards in the peer, never in the copy.
    bool execAndCopyMidway(const QStringList &statements, const QString &target);
    // The twelve tables but those of `without` (source names, as the previous
    // version's queries name them); SUBSTATION with 2, 3 or 4 columns.
    bool createTables(const QStringList &without = QStringList(), int substationColumns = 3);

    // A small network as the previous version kept it: two substations, two
    // lines, a catalogue and a user wire type, schemes, a protection-wire
    // table and two tasks; values chosen to show NULLs, empty texts, markup
    // characters, a quote, a line break, a tenth and a negative reactance.
    // Rows of the tables of `without` are left out; SUBSTATION rows are as
    // wide as the table (a fourth value 7).
    bool fillDemonstration(const QStringList &without = QStringList(), int substationColumns = 3);
    // `lines` more lines of one substation, each with `segments` segments of
    // the demonstration's wire types (every second one the user type) and
    // one task.
    bool fillGenerated(int lines, int segments, int firstKey = 100);
    // The statements that fillGenerated runs.
    static QStringList generatedRows(int lines, int segments, int firstKey = 100);

    // What the test's vintaro.ini needs for the exports to find the peer.
    static QString iniBlock();
    // Makes the PostgreSQL ODBC driver reach the test server (its port is no
    // attribute of the exports' connection strings).
    static void pointOdbcAtServer(const TestDatabase &server);

private:
    // Runs statements on the SQLite file; copies it midway when `copyTarget` is given.
    bool execOnSQLite(const QStringList &statements, const QString &copyTarget);

    Engine m_engine;
    QString m_host, m_port, m_user, m_password, m_name, m_error;
    bool m_ok = false;
};
