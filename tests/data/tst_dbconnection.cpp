/*
 * Tests exercise the global g_dbConnection wrapper around libpq. They cover connecting, and the
 * results returned by execCommand, execQuery and their parameter forms. They also cover the
 * boolean helpers, affected-row counts, reopening a connection the server ended, refusing
 * statements after a transaction's connection is lost, CDbReadCheck scopes, and how
 * serverErrorText turns an SQLSTATE into a prefixed message. execCommand returns a libpq status,
 * or -1 for null text. execQuery returns the number of rows; it returns 0 for a failure or a
 * result with no rows and keeps that result, and it returns -1 when nothing was sent, without
 * touching the result pointer. All tests share the one global connection, so several first call
 * disconnectFromServer to start without a handle.
 */
#include "data/CDbConnection.h"
#include "data/CDbReadCheck.h"
#include "data/ServerErrorText.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

class TestDbConnection : public QObject
{
    Q_OBJECT
private slots:
    void connectWhileConnectedKeepsConnection();
    void failedConnectLeavesNullHandle();
    void clientEncodingIsUtf8();
    void commandStatuses();
    void queryStatuses();
    void noConnection();
    void boolHelpers_data();
    void boolHelpers();
    void boundValuesAreStoredAsTheyStand();
    void nullOnlyWhenAskedFor_data();
    void nullOnlyWhenAskedFor();
    void affectedRowsOfACommand_data();
    void affectedRowsOfACommand();
    void endedConnectionIsReopenedOnce();
    void lostTransactionIsNotCarriedOver_data();
    void lostTransactionIsNotCarriedOver();
    void readCheckTellsAFailedReadFromAnEmptyOne_data();
    void readCheckTellsAFailedReadFromAnEmptyOne();
    void refusalsNameTheirCause_data();
    void refusalsNameTheirCause();
    void causesNoStatementHereProvokes_data();
    void causesNoStatementHereProvokes();
};

void TestDbConnection::connectWhileConnectedKeepsConnection()
{
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    PGconn *before = g_dbConnection.conn;
    QString err;
    // The arguments point nowhere, yet the call returns 0 and the handle is unchanged: an open
    // connection is kept and the new arguments are ignored.
    QCOMPARE(g_dbConnection.connectToServer("nowhere.invalid", "other", "x", "y", "1", err), 0);
    QCOMPARE(g_dbConnection.conn, before);
    QVERIFY(err.isEmpty());
}

void TestDbConnection::failedConnectLeavesNullHandle()
{
    TestDatabase db(TestDatabase::Empty, false);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Drop the connection TestDatabase opened, so the wrong password really reaches the server.
    g_dbConnection.disconnectFromServer();
    QString err;
    QCOMPARE(g_dbConnection.connectToServer(db.host().toUtf8(), db.name().toUtf8(), db.user().toUtf8(),
                                            "wrong password", db.port().toUtf8(), err),
             -1);
    // A failed attempt leaves no handle behind, and err carries the reason.
    QVERIFY(g_dbConnection.conn == nullptr);
    QVERIFY(!err.isEmpty());
    // The next call tries again with its own arguments.
    err.clear();
    QCOMPARE(g_dbConnection.connectToServer(db.host().toUtf8(), db.name().toUtf8(), db.user().toUtf8(),
                                            db.password().toUtf8(), db.port().toUtf8(), err),
             0);
}

void TestDbConnection::clientEncodingIsUtf8()
{
    TestDatabase db(TestDatabase::Empty, false);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // A database whose sessions would otherwise talk in a single-byte code page.
    QVERIFY(db.exec(QStringLiteral("ALTER DATABASE %1 SET client_encoding = 'WIN1251'").arg(db.name())));
    // A database-level setting applies only to sessions that start after it, so the connection has
    // to be opened again to meet WIN1251.
    g_dbConnection.disconnectFromServer();
    QString err;
    QCOMPARE(g_dbConnection.connectToServer(db.host().toUtf8(), db.name().toUtf8(), db.user().toUtf8(),
                                            db.password().toUtf8(), db.port().toUtf8(), err),
             0);
    PGresult *res = nullptr;
    // The Cyrillic literal returns unchanged and the setting reads UTF8, so connectToServer
    // overrides the database's default encoding.
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT current_setting('client_encoding'), 'Ураган'"), res), 1);
    QCOMPARE(cellText(res, 0, 0), QStringLiteral("UTF8"));
    QCOMPARE(cellText(res, 0, 1), QStringLiteral("Ураган"));
    // clearResult frees the result and sets the pointer to null.
    g_dbConnection.clearResult(res);
}

void TestDbConnection::commandStatuses()
{
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // err starts with text so the test can see which outcomes write it.
    QString err = QStringLiteral("earlier");
    // Null text is never sent: the result is -1 and err keeps its old text.
    QCOMPARE(g_dbConnection.execCommand(QString(), err), -1);
    QCOMPARE(err, QStringLiteral("earlier"));
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("CREATE TABLE t (id int, name varchar(20))"), err),
             int(PGRES_COMMAND_OK));
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("INSERT INTO t VALUES (1, 'a')"), err),
             int(PGRES_COMMAND_OK));
    QCOMPARE(err, QStringLiteral("earlier"));
    // A statement that returns rows gives PGRES_TUPLES_OK, and with this status err comes back
    // empty, whereas the successful commands above left it untouched.
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("SELECT * FROM t"), err), int(PGRES_TUPLES_OK));
    QVERIFY(err.isEmpty());
    // Blanks are not empty: the text is sent and the server answers.
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("   "), err), int(PGRES_EMPTY_QUERY));
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("INSERT INTO missing VALUES (1)"), err),
             int(PGRES_FATAL_ERROR));
    QVERIFY(err.contains(QStringLiteral("missing")));
}

void TestDbConnection::queryStatuses()
{
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QString err;
    // Two statements are sent as one command text, and the returned status is not checked.
    g_dbConnection.execCommand(QStringLiteral("CREATE TABLE t (id int); INSERT INTO t VALUES (1), (2)"), err);
    PGresult *res = nullptr;
    // The return value is the number of rows: 2.
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT * FROM t ORDER BY id"), res), 2);
    QCOMPARE(cellText(res, 1, 0), QStringLiteral("2"));
    g_dbConnection.clearResult(res);
    QVERIFY(res == nullptr);

    // A failed query returns 0 but keeps its result, so the caller can read the status and must
    // still clear it.
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELEC broken"), res), 0);
    QVERIFY(res != nullptr);
    QCOMPARE(PQresultStatus(res), PGRES_FATAL_ERROR);
    g_dbConnection.clearResult(res);

    // A statement with no rows also returns 0 with a result, so 0 alone does not tell a failure
    // from a command.
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("UPDATE t SET id = 3"), res), 0);
    QVERIFY(res != nullptr);
    g_dbConnection.clearResult(res);
    // Calling clearResult a second time on the nulled pointer is accepted and leaves it null.
    g_dbConnection.clearResult(res);
    QVERIFY(res == nullptr);

    // A non-null marker shows that a -1 return leaves the caller's pointer exactly as it was.
    auto *marker = reinterpret_cast<PGresult *>(0x1);
    res = marker;
    QCOMPARE(g_dbConnection.execQuery(QString(), res), -1);
    QCOMPARE(res, marker);
}

void TestDbConnection::noConnection()
{
    g_dbConnection.disconnectFromServer();
    auto *marker = reinterpret_cast<PGresult *>(0x1);
    PGresult *res = marker;
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT 1"), res), -1);
    QCOMPARE(res, marker);
    QString err;
    // Without a connection execCommand reports PGRES_FATAL_ERROR with a reason, not -1 as
    // execQuery does.
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("SELECT 1"), err), int(PGRES_FATAL_ERROR));
    QVERIFY(!err.isEmpty());
}

void TestDbConnection::boolHelpers_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<bool>("expected");
    // isTrue accepts only "t" and "true"; "1" and an empty cell are false.
    QTest::newRow("t") << QByteArray("t") << true;
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("f") << QByteArray("f") << false;
    QTest::newRow("false") << QByteArray("false") << false;
    QTest::newRow("1") << QByteArray("1") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void TestDbConnection::boolHelpers()
{
    QFETCH(QByteArray, cell);
    QFETCH(bool, expected);
    QCOMPARE(CDbConnection::isTrue(cell.constData()), expected);
    // boolText gives "true" only for exactly 1; 0, 2 and -1 all give "false".
    QCOMPARE(QByteArray(CDbConnection::boolText(1)), QByteArray("true"));
    for (int v : {0, 2, -1})
        QCOMPARE(QByteArray(CDbConnection::boolText(v)), QByteArray("false"));
}

void TestDbConnection::boundValuesAreStoredAsTheyStand()
{
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QString err;
    g_dbConnection.execCommand(QStringLiteral("CREATE TABLE t (id int, name text, x double precision)"), err);
    g_dbConnection.execCommand(QStringLiteral("INSERT INTO t VALUES (1, 'keep', 0)"), err);
    // The value holds a quote, a semicolon, a second statement and a comment marker. Once bound as
    // a parameter it is stored as plain text and never run.
    const QString nasty = QStringLiteral("O'Нил'; DELETE FROM t; --");
    // The list elements bind to $1, $2 and $3 in order, here as an int, a string and a double.
    QCOMPARE(g_dbConnection.execCommandParams(QStringLiteral("INSERT INTO t VALUES ($1, $2, $3)"),
                                              {2, nasty, 0.25}, err),
             int(PGRES_COMMAND_OK));
    // An invalid QVariant binds as SQL NULL.
    QCOMPARE(g_dbConnection.execCommandParams(QStringLiteral("INSERT INTO t VALUES ($1, $2, $3)"),
                                              {3, QVariant(), QVariant()}, err),
             int(PGRES_COMMAND_OK));
    PGresult *res = nullptr;
    QCOMPARE(g_dbConnection.execQueryParams(QStringLiteral("SELECT id, x FROM t WHERE name = $1"), {nasty}, res), 1);
    QCOMPARE(cellText(res, 0, 0), QStringLiteral("2"));
    QCOMPARE(cellText(res, 0, 1), QStringLiteral("0.25"));
    g_dbConnection.clearResult(res);
    // Three rows remain, so the DELETE inside the stored text never ran.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("3"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM t WHERE name IS NULL AND x IS NULL")), QStringLiteral("1"));
}

void TestDbConnection::nullOnlyWhenAskedFor_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored"); // "NULL" for SQL NULL
    // A null QString, an empty QString and a null string variant all bind as empty text. Only an
    // invalid QVariant becomes SQL NULL.
    QTest::newRow("null string") << QVariant(QString()) << "";
    QTest::newRow("empty string") << QVariant(QStringLiteral("")) << "";
    QTest::newRow("null string variant") << QVariant(QVariant::String) << "";
    QTest::newRow("explicit NULL") << QVariant() << "NULL";
}

void TestDbConnection::nullOnlyWhenAskedFor()
{
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QString err;
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("CREATE TABLE t (name text NOT NULL DEFAULT 'x')"), err),
             int(PGRES_COMMAND_OK));
    const int status = g_dbConnection.execCommandParams(QStringLiteral("INSERT INTO t VALUES ($1)"), {value}, err);
    // An explicit NULL does not fall back to the column DEFAULT, so NOT NULL refuses it.
    QCOMPARE(status, stored == QLatin1String("NULL") ? int(PGRES_FATAL_ERROR) : int(PGRES_COMMAND_OK));
    // coalesce would show a stored NULL as the word NULL; in the refused case no row is stored at
    // all.
    QCOMPARE(db.rows(QStringLiteral("SELECT coalesce(name, 'NULL') FROM t")),
             stored == QLatin1String("NULL") ? QStringList() : QStringList{stored});
    // As a search value a null string finds the empty text, never nothing at all.
    PGresult *res = nullptr;
    // $1::text IS NULL is "t" only for the invalid variant.
    QCOMPARE(g_dbConnection.execQueryParams(QStringLiteral("SELECT $1::text IS NULL"), {value}, res), 1);
    QCOMPARE(cellText(res, 0, 0), stored == QLatin1String("NULL") ? QStringLiteral("t") : QStringLiteral("f"));
    g_dbConnection.clearResult(res);
}

void TestDbConnection::affectedRowsOfACommand_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("affected");
    // With $1 = 2: id <= 2 updates rows 1 and 2. id = 12 matches nothing. id = 2 deletes one row.
    // The 1 / 0 update is refused and reports 0 rows.
    QTest::newRow("two rows updated") << "UPDATE t SET x = x + 1 WHERE id <= $1" << int(PGRES_COMMAND_OK) << 2;
    QTest::newRow("no row matched") << "UPDATE t SET x = 0 WHERE id = $1 + 10" << int(PGRES_COMMAND_OK) << 0;
    QTest::newRow("one row deleted") << "DELETE FROM t WHERE id = $1" << int(PGRES_COMMAND_OK) << 1;
    QTest::newRow("refused") << "UPDATE t SET x = 1 / 0 WHERE id = $1" << int(PGRES_FATAL_ERROR) << 0;
}

void TestDbConnection::affectedRowsOfACommand()
{
    QFETCH(QString, sql);
    QFETCH(int, status);
    QFETCH(int, affected);
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (id int, x int); INSERT INTO t VALUES (1, 0), (2, 0), (3, 0)")));
    QString err;
    // rows starts at -1, so the refused case proves a 0 is written rather than the value left
    // alone.
    int rows = -1;
    // The optional last argument receives the number of rows the command changed.
    QCOMPARE(g_dbConnection.execCommandParams(sql, {2}, err, &rows), status);
    QCOMPARE(rows, affected);
}

void TestDbConnection::endedConnectionIsReopenedOnce()
{
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QStringList reopened;
    // The callback records the cause handed over each time the connection is reopened. The guard
    // clears it, so later tests never call a lambda that holds this function's local list.
    g_dbConnection.reconnected = [&reopened](const QString &cause) { reopened << cause; };
    const auto forget = qScopeGuard([] { g_dbConnection.reconnected = nullptr; });

    // While the server lets nobody in, every statement says why it did not run.
    QVERIFY2(db.allowConnections(false), qPrintable(db.error()));
    // This ends the open sessions, g_dbConnection's among them, while new sessions are being
    // refused.
    QVERIFY2(db.endConnections(), qPrintable(db.error()));
    PGresult *res = nullptr;
    // A query that could not be sent returns -1.
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT 1"), res), -1);
    QString err;
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("CREATE TABLE t (id int)"), err), int(PGRES_FATAL_ERROR));
    // err is a fixed prefix followed by the server's refusal text.
    QVERIFY2(err.startsWith(QStringLiteral("Сервер базы данных недоступен или отказал в подключении: "))
                 && err.contains(QStringLiteral("not currently accepting connections")),
             qPrintable(err));
    // No callback fires while reopening fails.
    QVERIFY(reopened.isEmpty());

    // Once it lets them in again, the next statement opens the connection anew, once.
    QVERIFY2(db.allowConnections(true), qPrintable(db.error()));
    // The command reopens the connection first and then runs.
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("CREATE TABLE t (id int)"), err), int(PGRES_COMMAND_OK));
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT count(*) FROM t"), res), 1);
    g_dbConnection.clearResult(res);
    // The cause passed on is why the old session ended, not the earlier refusal, and it is
    // recorded once although two statements ran.
    QCOMPARE(reopened, QStringList{QStringLiteral("terminating connection due to administrator command")});

    // A connection that ends during a statement fails that statement, with the server's reason.
    err.clear();
    // Ending its own session fails the running statement with a different prefix from the refusal
    // case, followed by the server's reason.
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"), err),
             int(PGRES_FATAL_ERROR));
    QCOMPARE(err, QStringLiteral("Сервер базы данных прервал соединение: "
                                 "terminating connection due to administrator command"));
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT count(*) FROM t"), res), 1);
    g_dbConnection.clearResult(res);
    // The next query reopens the connection, and the callback has now run twice.
    QCOMPARE(reopened.size(), 2);
}

void TestDbConnection::lostTransactionIsNotCarriedOver_data()
{
    QTest::addColumn<bool>("duringAStatement");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("endStatus");
    // The server rolled the transaction back as the connection ended: a
    // ROLLBACK has nothing more to do, a COMMIT cannot be done.
    QTest::newRow("ended between statements, rolled back") << false << "ROLLBACK" << int(PGRES_COMMAND_OK);
    QTest::newRow("ended between statements, committed") << false << "COMMIT" << int(PGRES_FATAL_ERROR);
    QTest::newRow("ended during a statement, rolled back") << true << "ROLLBACK" << int(PGRES_COMMAND_OK);
    // The trailing semicolon still counts as ending the transaction: after it, the next insert
    // reopens the connection.
    QTest::newRow("ended during a statement, committed") << true << "COMMIT;" << int(PGRES_FATAL_ERROR);
}

void TestDbConnection::lostTransactionIsNotCarriedOver()
{
    QFETCH(bool, duringAStatement);
    QFETCH(QString, end);
    QFETCH(int, endStatus);
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (id int)")));
    QString err;
    // The transaction begins through g_dbConnection itself, so the wrapper knows it is open when
    // the connection ends.
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("BEGIN"), err), int(PGRES_COMMAND_OK));
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("INSERT INTO t VALUES (1)"), err), int(PGRES_COMMAND_OK));
    if (duringAStatement)
        QCOMPARE(g_dbConnection.execCommand(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"), err),
                 int(PGRES_FATAL_ERROR));
    else
        QVERIFY2(db.endConnections(), qPrintable(db.error()));

    // What the transaction's owner sends before it ends the transaction would
    // run without it, on a new connection: it is refused, and says why.
    const QString lost = QStringLiteral("Сервер базы данных прервал соединение, изменения незавершённой транзакции "
                                        "не сохранены: terminating connection due to administrator command");
    err.clear();
    // The insert is not run on a new connection outside the transaction; it is refused with the
    // lost-transaction message.
    QCOMPARE(g_dbConnection.execCommandParams(QStringLiteral("INSERT INTO t VALUES ($1)"), {2}, err),
             int(PGRES_FATAL_ERROR));
    QCOMPARE(err, lost);
    PGresult *res = nullptr;
    // A query inside the lost transaction is not sent at all and returns -1.
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT count(*) FROM t"), res), -1);
    err.clear();
    // ROLLBACK reports success with err left empty, while COMMIT fails with the lost-transaction
    // message.
    QCOMPARE(g_dbConnection.execCommand(end, err), endStatus);
    QCOMPARE(err, endStatus == PGRES_COMMAND_OK ? QString() : lost);

    // With the transaction ended, the next statement opens a new connection.
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("INSERT INTO t VALUES (3)"), err), int(PGRES_COMMAND_OK));
    // Only 3 remains: the server rolled back 1, and 2 was never sent.
    QCOMPARE(db.rows(QStringLiteral("SELECT id FROM t")), QStringList{QStringLiteral("3")});
}

void TestDbConnection::readCheckTellsAFailedReadFromAnEmptyOne_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("error"); // empty: the read did not fail
    QTest::newRow("rows") << "SELECT id FROM t" << "";
    QTest::newRow("no rows") << "SELECT id FROM t WHERE false" << "";
    QTest::newRow("a command run as a query") << "UPDATE t SET id = 2" << "";
    // A failure is reported in the server's own words, with no prefix added.
    QTest::newRow("refused") << "SELECT id FROM missing" << "relation \"missing\" does not exist";
    QTest::newRow("refused while running") << "SELECT id FROM t WHERE id = 1 / 0" << "division by zero";
}

void TestDbConnection::readCheckTellsAFailedReadFromAnEmptyOne()
{
    QFETCH(QString, sql);
    QFETCH(QString, error);
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (id int); INSERT INTO t VALUES (1)")));
    // The outer check spans the whole nested block and every read made in it.
    CDbReadCheck outer;
    PGresult *res = nullptr;
    {
        // A check watches the reads made between its construction and its end.
        CDbReadCheck check;
        g_dbConnection.execQueryParams(sql, {}, res);
        g_dbConnection.clearResult(res);
        QCOMPARE(check.failed(), !error.isEmpty());
        QCOMPARE(check.error(), error);
        // The first failure is the one told.
        g_dbConnection.execQuery(QStringLiteral("SELECT * FROM later_missing"), res);
        g_dbConnection.clearResult(res);
        // A later failure never replaces the first one recorded; when nothing had failed yet, the
        // later failure becomes the one reported.
        QCOMPARE(check.error(), error.isEmpty() ? QStringLiteral("relation \"later_missing\" does not exist") : error);
    }
    // A nested check does not hide a failure from an enclosing check.
    QVERIFY(outer.failed());
    // A check begun afterwards starts clean.
    CDbReadCheck later;
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT id FROM t"), res), 1);
    g_dbConnection.clearResult(res);
    QVERIFY(!later.failed());
}

void TestDbConnection::refusalsNameTheirCause_data()
{
    QTest::addColumn<QString>("role"); // the statement runs as this role; empty: the connection's own
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("duplicate") << "" << "INSERT INTO t (id) VALUES ($1)" << QVariant(1)
                               << "Такая запись уже есть в базе данных: "
                                  "duplicate key value violates unique constraint \"t_pkey\"";
    QTest::newRow("too long") << "" << "INSERT INTO t (id, name) VALUES (2, $1)" << QVariant("длинное имя")
                              << "Значение длиннее, чем допускает поле базы данных: "
                                 "value too long for type character varying(5)";
    QTest::newRow("not a number") << "" << "INSERT INTO t (id, length) VALUES (2, $1)" << QVariant("1,5 км")
                                  << "Значение не является числом или записано неверно: "
                                     "invalid input syntax for type double precision: \"1,5 км\"";
    QTest::newRow("number out of range") << "" << "INSERT INTO t (id) VALUES ($1)" << QVariant("99999999999")
                                         << "Число выходит за пределы, допустимые в базе данных: "
                                            "value \"99999999999\" is out of range for type integer";
    QTest::newRow("missing reference") << "" << "INSERT INTO t (id, line) VALUES (2, $1)" << QVariant(7)
                                       << "Нет записи, на которую ссылаются данные: insert or update on table "
                                          "\"t\" violates foreign key constraint \"t_line_fkey\"";
    QTest::newRow("missing value") << "" << "INSERT INTO t (id, note) VALUES (2, $1)" << QVariant()
                                   << "Не задано обязательное значение: null value in column \"note\" of "
                                      "relation \"t\" violates not-null constraint";
    // This role may read t but not insert into it, so the insert is refused for lack of privilege.
    QTest::newRow("no privilege") << "pg_read_all_data" << "INSERT INTO t (id) VALUES ($1)" << QVariant(2)
                                  << "Недостаточно прав в базе данных: permission denied for table t";
    // A state with no known cause leaves the server's text without a prefix.
    QTest::newRow("any other: the server's words alone")
        << "" << "INSERT INTO missing VALUES ($1)" << QVariant(2) << "relation \"missing\" does not exist";
}

// A refused statement tells the cause, then the server's words, to a command's
// caller and to a query's alike; nothing of the statement stays.
void TestDbConnection::refusalsNameTheirCause()
{
    QFETCH(QString, role);
    QFETCH(QString, sql);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // The schema sets up each refusal: a primary key with row 1 already present, varchar(5), a
    // double, a foreign key to line holding only id 1, and a NOT NULL note.
    QVERIFY(db.exec(QStringLiteral(
        "CREATE TABLE line (id int PRIMARY KEY); INSERT INTO line VALUES (1);"
        "CREATE TABLE t (id int PRIMARY KEY, name varchar(5), length double precision, line int REFERENCES line, "
        "note text NOT NULL DEFAULT ''); INSERT INTO t (id) VALUES (1)")));
    QString err;
    // set_config returns a row, hence PGRES_TUPLES_OK. Its false argument makes the role last for
    // the session, not just one transaction.
    if (!role.isEmpty())
        QCOMPARE(g_dbConnection.execCommandParams(QStringLiteral("SELECT set_config('role', $1, false)"), {role}, err),
                 int(PGRES_TUPLES_OK));

    QCOMPARE(g_dbConnection.execCommandParams(sql, {value}, err), int(PGRES_FATAL_ERROR));
    QCOMPARE(err, message);
    PGresult *res = nullptr;
    // The same statement run as a query returns 0. Its message is read from lastFailure, since
    // execQuery takes no error argument.
    QCOMPARE(g_dbConnection.execQueryParams(sql + QStringLiteral(" RETURNING id"), {value}, res), 0);
    g_dbConnection.clearResult(res);
    QCOMPARE(g_dbConnection.lastFailure(), message);

    // Resetting the role lets the final read run, and only row 1 is left.
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("RESET ROLE"), err), int(PGRES_COMMAND_OK));
    QCOMPARE(db.rows(QStringLiteral("SELECT id FROM t")), QStringList{QStringLiteral("1")});
}

void TestDbConnection::causesNoStatementHereProvokes_data()
{
    QTest::addColumn<QByteArray>("sqlState");
    QTest::addColumn<QString>("serverText");
    QTest::addColumn<QString>("message");
    QTest::newRow("disk full") << QByteArray("53100")
                               << "could not extend file \"base/16384/16385\": No space left on device"
                               << "На сервере базы данных закончилось место на диске: could not extend file "
                                  "\"base/16384/16385\": No space left on device";
    // 53200 has no text of its own and is matched by its class, 53, to the general resource
    // message.
    QTest::newRow("out of memory, by its class") << QByteArray("53200") << "out of memory"
                                                 << "Серверу базы данных не хватает ресурсов: out of memory";
    QTest::newRow("the server starts up") << QByteArray("57P03") << "the database system is starting up"
                                          << "Сервер базы данных сейчас не принимает подключения: "
                                             "the database system is starting up";
    // With no server text, the prefix is returned alone, with no colon.
    QTest::newRow("no words of the server") << QByteArray("08006") << ""
                                            << "Соединение с сервером базы данных потеряно";
    // With no state, the server's text is returned unchanged.
    QTest::newRow("no state") << QByteArray() << "server closed the connection unexpectedly"
                              << "server closed the connection unexpectedly";
}

void TestDbConnection::causesNoStatementHereProvokes()
{
    QFETCH(QByteArray, sqlState);
    QFETCH(QString, serverText);
    QFETCH(QString, message);
    // serverErrorText is called directly, so no database is involved.
    QCOMPARE(serverErrorText(sqlState, serverText), message);
}

// No message boxes are shown here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDbConnection)
#include "tst_dbconnection.moc"
