#include "data/CDbConnection.h"
#include "exchange/CImportFromV3.h"
#include "exchange/ImportRun.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

#include <memory>

namespace {

const QString kInsertStation = QStringLiteral("INSERT INTO STATION (name) VALUES ($1) RETURNING id");

// A row that stores a network and then runs `then`, if given.
std::function<void(ImportRowScope &)> storeNetwork(const QString &name, IdMap &map,
                                                   std::function<void(ImportRowScope &)> then = {})
{
    return [=, &map](ImportRowScope &row) {
        QString id;
        if (row.select(kInsertStation, {name}, &id)) {
            row.record(map, name, id);
            row.countStored();
        }
        if (then)
            then(row);
    };
}

} // namespace

class TestImportRun : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;

    QStringList networks() const
    {
        return m_db->rows(QStringLiteral("SELECT name FROM STATION WHERE name LIKE 'Сеть%' ORDER BY id"));
    }

private slots:
    void init();
    void cleanup();
    void countRows_data();
    void countRows();
    void countRowsWithoutConnection();
    void refusedRowRollsBackAloneAndIsReported();
    void rowGivenUpKeepsNothing();
    void failureOutsideTheRowsEndsTheRun();
    void runNotCommittedLeavesNothing();
    void busyConnectionIsNotUsed();
};

void TestImportRun::init()
{
    m_db.reset(new TestDatabase);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
}

void TestImportRun::cleanup()
{
    m_db.reset();
}

void TestImportRun::countRows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows");

    QTest::newRow("a name no row holds") << "TYPEWIRES_USER" << "name" << "АС-70/11" << 0;
    QTest::newRow("a name two rows hold") << "TYPEWIRES_USER" << "name" << "АС-95/16" << 2;
    QTest::newRow("table and column named in any case") << "typewires_user" << "NAME" << "АС-95/16" << 2;
    QTest::newRow("letter case of the value counts") << "TYPEWIRES_USER" << "name" << "ас-95/16" << 0;
    QTest::newRow("a quote in the value") << "TYPEWIRES_USER" << "name" << "O'Neil' OR ''='" << 1;
    QTest::newRow("a number column compared as text") << "TYPEWIRES_USER" << "b" << "2" << 3;
    QTest::newRow("not a table of the database") << "TYPEWIRES_USER; DROP TABLE TASK" << "name" << "x" << 0;
    QTest::newRow("not a column of the table") << "TYPEWIRES_USER" << "name = name OR 1=1 --" << "x" << 0;
}

void TestImportRun::countRows()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(int, rows);
    QVERIFY(m_db->exec(QStringLiteral(
        "INSERT INTO TYPEWIRES_USER (name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b) VALUES "
        "('АС-95/16', 5, 95, 16, 260, 125, 1.35, 0.3, 2), ('АС-95/16', 5, 95, 16, 260, 125, 1.35, 0.3, 2), "
        "('O''Neil'' OR ''''=''', 5, 1, 1, 1, 1, 1, 1, 2)")));
    CImportFromV3 probe;
    QCOMPARE(probe.countRows(table, column, value), rows);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT to_regclass('task') IS NOT NULL")), QStringLiteral("t"));
}

void TestImportRun::countRowsWithoutConnection()
{
    g_dbConnection.disconnectFromServer();
    CImportFromV3 probe;
    QCOMPARE(probe.countRows(QStringLiteral("TYPEWIRES_USER"), QStringLiteral("name"), QStringLiteral("x")), -1);
}

void TestImportRun::refusedRowRollsBackAloneAndIsReported()
{
    IdMap map;
    ImportRun run(g_dbConnection);
    QVERIFY(run.begin());
    run.startStep(QStringLiteral("STATION"));
    QVERIFY(run.row(QStringLiteral("STATION"), QStringLiteral("первая"), storeNetwork(QStringLiteral("Сеть 1"), map)));
    // The second row stores its network, then a value the server refuses.
    QVERIFY(run.row(QStringLiteral("STATION"), QStringLiteral("вторая"),
                    storeNetwork(QStringLiteral("Сеть 2"), map, [](ImportRowScope &row) {
                        QVERIFY(!row.select(QStringLiteral("SELECT $1::double precision"), {QStringLiteral("1,5")}));
                        QVERIFY(!row.isGoing());
                        // Nothing more runs for this row.
                        QVERIFY(!row.select(kInsertStation, {QStringLiteral("Сеть лишняя")}));
                    })));
    QVERIFY(run.row(QStringLiteral("STATION"), QStringLiteral("третья"), storeNetwork(QStringLiteral("Сеть 3"), map)));
    QVERIFY(run.commit());

    QCOMPARE(networks(), (QStringList{"Сеть 1", "Сеть 3"}));
    QCOMPARE(run.steps().size(), 1);
    QCOMPARE(run.steps().first().stored, 2);
    QCOMPARE(run.skipped().size(), 1);
    QCOMPARE(run.skipped().first().name, QStringLiteral("вторая"));
    QCOMPARE(run.skipped().first().reason, QStringLiteral("Значение не является числом или записано неверно: "
                                                          "invalid input syntax for type double precision: \"1,5\""));
    QVERIFY(map.contains(QStringLiteral("Сеть 1")));
    QVERIFY(!map.contains(QStringLiteral("Сеть 2")));
}

void TestImportRun::rowGivenUpKeepsNothing()
{
    IdMap map;
    ImportRun run(g_dbConnection);
    QVERIFY(run.begin());
    run.startStep(QStringLiteral("STATION"));
    QVERIFY(run.row(QStringLiteral("STATION"), QStringLiteral("брошенная"),
                    storeNetwork(QStringLiteral("Сеть 1"), map,
                                 [](ImportRowScope &row) { row.skip(QStringLiteral("нет родителя")); })));
    run.skip(QStringLiteral("LINE"), QStringLiteral("без пары"), QStringLiteral("подстанция не импортирована"));
    QVERIFY(run.commit());
    QCOMPARE(networks(), QStringList());
    QCOMPARE(run.steps().first().stored, 0);
    QCOMPARE(run.skipped().size(), 2);
    QCOMPARE(run.skipped().at(0).reason, QStringLiteral("нет родителя"));
    QCOMPARE(run.skipped().at(1).table, QStringLiteral("LINE"));
    QVERIFY(map.pairs().isEmpty());
}

void TestImportRun::failureOutsideTheRowsEndsTheRun()
{
    IdMap map;
    ImportRun run(g_dbConnection);
    QVERIFY(run.begin());
    QVERIFY(run.row(QStringLiteral("STATION"), QStringLiteral("первая"), storeNetwork(QStringLiteral("Сеть 1"), map)));
    // A statement the server cannot run at all is no fault of the row's values.
    QVERIFY(!run.row(QStringLiteral("STATION"), QStringLiteral("вторая"),
                     storeNetwork(QStringLiteral("Сеть 2"), map, [](ImportRowScope &row) {
                         row.select(QStringLiteral("SELECT * FROM no_such_table WHERE id = $1"), {1});
                     })));
    QVERIFY(run.failed());
    QVERIFY2(run.failure().contains(QStringLiteral("no_such_table")), qPrintable(run.failure()));
    QVERIFY(!run.row(QStringLiteral("STATION"), QStringLiteral("третья"), storeNetwork(QStringLiteral("Сеть 3"), map)));
    QVERIFY(!run.commit());
    QVERIFY(run.skipped().isEmpty());
    QCOMPARE(networks(), QStringList());
    QCOMPARE(PQtransactionStatus(g_dbConnection.conn), PQTRANS_IDLE);
}

void TestImportRun::runNotCommittedLeavesNothing()
{
    IdMap map;
    {
        ImportRun run(g_dbConnection);
        QVERIFY(run.begin());
        QVERIFY(run.row(QStringLiteral("STATION"), QStringLiteral("первая"), storeNetwork(QStringLiteral("Сеть 1"), map)));
    }
    QCOMPARE(networks(), QStringList());
    QCOMPARE(PQtransactionStatus(g_dbConnection.conn), PQTRANS_IDLE);
}

void TestImportRun::busyConnectionIsNotUsed()
{
    QString error;
    QCOMPARE(g_dbConnection.execCommand(QStringLiteral("BEGIN"), error), int(PGRES_COMMAND_OK));
    {
        ImportRun run(g_dbConnection);
        QVERIFY(!run.begin());
        QVERIFY(run.failed());
    }
    // The transaction someone else opened is left to them.
    QCOMPARE(PQtransactionStatus(g_dbConnection.conn), PQTRANS_INTRANS);
    g_dbConnection.execCommand(QStringLiteral("ROLLBACK"), error);
}

QTEST_MAIN(TestImportRun)
#include "tst_importrun.moc"
