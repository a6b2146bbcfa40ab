#include "data/CDbConnection.h"
#include "data/CDbReadCheck.h"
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
};

void TestDbConnection::connectWhileConnectedKeepsConnection()
{
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    PGconn *before = g_dbConnection.conn;
    QString err;
    QCOMPARE(g_dbConnection.connectToServer("nowhere.invalid", "other", "x", "y", "1", err), 0);
    QCOMPARE(g_dbConnection.conn, before);
    QVERIFY(err.isEmpty());
}

void TestDbConnection::failedConnectLeavesNullHandle()
{
    TestDatabase db(TestDatabase::Empty, false);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    g_dbConnection.disconnectFromServer();
    QString err;
    QCOMPARE(g_dbConnection.connectToServer(db.host().toUtf8(), db.name().toUtf8(), db.user().toUtf8(),
                                            "wrong password", db.port().toUtf8(), err),
             -1);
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
    g_dbConnection.disconnectFromServer();
    QString err;
    QCOMPARE(g_dbConnection.connectToServer(db.host().toUtf8(), db.name().toUtf8(), db.user().toUtf8(),
                                            db.password().toUtf8(), db.port().toUtf8(), err),
             0);
    PGresult *res = nullptr;
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT current_setting('client_encoding'), 'Ураган'"), res), 1);
    QCOMPARE(cellText(res, 0, 0), QStringLiteral("UTF8"));
    QCOMPARE(cellText(res, 0, 1), QStringLiteral("Ураган"));
    g_dbConnection.clearResult(res);
}

void TestDbConnection::commandStatuses()
{
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QString err = QStringLiteral("earlier");
    QCOMPARE(g_dbConnection.execCommand(QString(), err), -1);
    QCOMPARE(err, QStringLiteral("earlier"));
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("CREATE TABLE t (id int, name varchar(20))"), err),
             int(PGRES_COMMAND_OK));
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("INSERT INTO t VALUES (1, 'a')"), err),
             int(PGRES_COMMAND_OK));
    QCOMPARE(err, QStringLiteral("earlier"));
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
    g_dbConnection.execCommand(QStringLiteral("CREATE TABLE t (id int); INSERT INTO t VALUES (1), (2)"), err);
    PGresult *res = nullptr;
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT * FROM t ORDER BY id"), res), 2);
    QCOMPARE(cellText(res, 1, 0), QStringLiteral("2"));
    g_dbConnection.clearResult(res);
    QVERIFY(res == nullptr);

    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELEC broken"), res), 0);
    QVERIFY(res != nullptr);
    QCOMPARE(PQresultStatus(res), PGRES_FATAL_ERROR);
    g_dbConnection.clearResult(res);

    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("UPDATE t SET id = 3"), res), 0);
    QVERIFY(res != nullptr);
    g_dbConnection.clearResult(res);
    g_dbConnection.clearResult(res);
    QVERIFY(res == nullptr);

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
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("SELECT 1"), err), int(PGRES_FATAL_ERROR));
    QVERIFY(!err.isEmpty());
}

void TestDbConnection::boolHelpers_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<bool>("expected");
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
    const QString nasty = QStringLiteral("O'Нил'; DELETE FROM t; --");
    QCOMPARE(g_dbConnection.execCommandParams(QStringLiteral("INSERT INTO t VALUES ($1, $2, $3)"),
                                              {2, nasty, 0.25}, err),
             int(PGRES_COMMAND_OK));
    QCOMPARE(g_dbConnection.execCommandParams(QStringLiteral("INSERT INTO t VALUES ($1, $2, $3)"),
                                              {3, QVariant(), QVariant()}, err),
             int(PGRES_COMMAND_OK));
    PGresult *res = nullptr;
    QCOMPARE(g_dbConnection.execQueryParams(QStringLiteral("SELECT id, x FROM t WHERE name = $1"), {nasty}, res), 1);
    QCOMPARE(cellText(res, 0, 0), QStringLiteral("2"));
    QCOMPARE(cellText(res, 0, 1), QStringLiteral("0.25"));
    g_dbConnection.clearResult(res);
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("3"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM t WHERE name IS NULL AND x IS NULL")), QStringLiteral("1"));
}

void TestDbConnection::nullOnlyWhenAskedFor_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored"); // "NULL" for SQL NULL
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
    QCOMPARE(status, stored == QLatin1String("NULL") ? int(PGRES_FATAL_ERROR) : int(PGRES_COMMAND_OK));
    QCOMPARE(db.rows(QStringLiteral("SELECT coalesce(name, 'NULL') FROM t")),
             stored == QLatin1String("NULL") ? QStringList() : QStringList{stored});
    // As a search value a null string finds the empty text, never nothing at all.
    PGresult *res = nullptr;
    QCOMPARE(g_dbConnection.execQueryParams(QStringLiteral("SELECT $1::text IS NULL"), {value}, res), 1);
    QCOMPARE(cellText(res, 0, 0), stored == QLatin1String("NULL") ? QStringLiteral("t") : QStringLiteral("f"));
    g_dbConnection.clearResult(res);
}

void TestDbConnection::affectedRowsOfACommand_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("affected");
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
    int rows = -1;
    QCOMPARE(g_dbConnection.execCommandParams(sql, {2}, err, &rows), status);
    QCOMPARE(rows, affected);
}

void TestDbConnection::endedConnectionIsReopenedOnce()
{
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QStringList reopened;
    g_dbConnection.reconnected = [&reopened](const QString &cause) { reopened << cause; };
    const auto forget = qScopeGuard([] { g_dbConnection.reconnected = nullptr; });

    // While the server lets nobody in, every statement says why it did not run.
    QVERIFY2(db.allowConnections(false), qPrintable(db.error()));
    QVERIFY2(db.endConnections(), qPrintable(db.error()));
    PGresult *res = nullptr;
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT 1"), res), -1);
    QString err;
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("CREATE TABLE t (id int)"), err), int(PGRES_FATAL_ERROR));
    QVERIFY2(err.startsWith(QStringLiteral("Нет соединения с сервером базы данных: "))
                 && err.contains(QStringLiteral("not currently accepting connections")),
             qPrintable(err));
    QVERIFY(reopened.isEmpty());

    // Once it lets them in again, the next statement opens the connection anew, once.
    QVERIFY2(db.allowConnections(true), qPrintable(db.error()));
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("CREATE TABLE t (id int)"), err), int(PGRES_COMMAND_OK));
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT count(*) FROM t"), res), 1);
    g_dbConnection.clearResult(res);
    QCOMPARE(reopened, QStringList{QStringLiteral("terminating connection due to administrator command")});

    // A connection that ends during a statement fails that statement, with the server's reason.
    err.clear();
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"), err),
             int(PGRES_FATAL_ERROR));
    QCOMPARE(err, QStringLiteral("Соединение с сервером базы данных прервано: "
                                 "terminating connection due to administrator command"));
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT count(*) FROM t"), res), 1);
    g_dbConnection.clearResult(res);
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
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("BEGIN"), err), int(PGRES_COMMAND_OK));
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("INSERT INTO t VALUES (1)"), err), int(PGRES_COMMAND_OK));
    if (duringAStatement)
        QCOMPARE(g_dbConnection.execCommand(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"), err),
                 int(PGRES_FATAL_ERROR));
    else
        QVERIFY2(db.endConnections(), qPrintable(db.error()));

    // What the transaction's owner sends before it ends the transaction would
    // run without it, on a new connection: it is refused, and says why.
    const QString lost = QStringLiteral("Соединение с сервером базы данных прервано во время транзакции: "
                                        "её изменения не сохранены.");
    err.clear();
    QCOMPARE(g_dbConnection.execCommandParams(QStringLiteral("INSERT INTO t VALUES ($1)"), {2}, err),
             int(PGRES_FATAL_ERROR));
    QCOMPARE(err, lost);
    PGresult *res = nullptr;
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT count(*) FROM t"), res), -1);
    err.clear();
    QCOMPARE(g_dbConnection.execCommand(end, err), endStatus);
    QCOMPARE(err, endStatus == PGRES_COMMAND_OK ? QString() : lost);

    // With the transaction ended, the next statement opens a new connection.
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("INSERT INTO t VALUES (3)"), err), int(PGRES_COMMAND_OK));
    QCOMPARE(db.rows(QStringLiteral("SELECT id FROM t")), QStringList{QStringLiteral("3")});
}

void TestDbConnection::readCheckTellsAFailedReadFromAnEmptyOne_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("error"); // empty: the read did not fail
    QTest::newRow("rows") << "SELECT id FROM t" << "";
    QTest::newRow("no rows") << "SELECT id FROM t WHERE false" << "";
    QTest::newRow("a command run as a query") << "UPDATE t SET id = 2" << "";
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
    CDbReadCheck outer;
    PGresult *res = nullptr;
    {
        CDbReadCheck check;
        g_dbConnection.execQueryParams(sql, {}, res);
        g_dbConnection.clearResult(res);
        QCOMPARE(check.failed(), !error.isEmpty());
        QCOMPARE(check.error(), error);
        // The first failure is the one told.
        g_dbConnection.execQuery(QStringLiteral("SELECT * FROM later_missing"), res);
        g_dbConnection.clearResult(res);
        QCOMPARE(check.error(), error.isEmpty() ? QStringLiteral("relation \"later_missing\" does not exist") : error);
    }
    QVERIFY(outer.failed());
    // A check begun afterwards starts clean.
    CDbReadCheck later;
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT id FROM t"), res), 1);
    g_dbConnection.clearResult(res);
    QVERIFY(!later.failed());
}

QTEST_GUILESS_MAIN(TestDbConnection)
#include "tst_dbconnection.moc"
