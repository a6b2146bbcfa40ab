/*
 * Tests check how CConfiguration reads its settings from a test database. loadConfig copies the
 * seeded CONFIG row into public fields and reads a flag as true only when the stored value is 1.
 * When the row is gone, loadConfig shows one message box and leaves the earlier values in place.
 * Both loaders write to the Log table only while logging is on. loadRanges followed by rangeValue
 * answers "def", "min" or "max" for a code from the RANGES row with the smallest id. Codes and
 * kinds match case-sensitively, and an unknown code gives 0.
 */
#include "data/CConfiguration.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

class TestConfiguration : public QObject
{
    Q_OBJECT
private slots:
    void seededConfigRow();
    void onlyTheTextOneIsTrue_data();
    void onlyTheTextOneIsTrue();
    void unreadableConfigKeepsValues();
    void loadersJournalOnlyWhenEnabled_data();
    void loadersJournalOnlyWhenEnabled();
    void rangeValueAnswersEveryCode();
    void rangeValueEdges_data();
    void rangeValueEdges();
};

void TestConfiguration::seededConfigRow()
{
    // A default-built TestDatabase already holds CONFIG and RANGES rows, unlike the
    // TestDatabase::Empty used in the connection tests.
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    CConfiguration config;
    config.loadConfig();
    QCOMPARE(config.presision, 0.1);
    QCOMPARE(config.maxTime, 120.0);
    QCOMPARE(config.nominTime, 40.0);
    QCOMPARE(config.maxInTime, 90.0);
    QCOMPARE(config.maxInRepit, 120.0);
    QVERIFY(config.checkRanges && config.backupDB && config.logEnabled && config.openXls);
    // createComment is the only flag the seeded row leaves off.
    QVERIFY(!config.createComment);
    // saveOnExit holds a number rather than a flag, so it is compared to 2 and not tested for
    // truth.
    QCOMPARE(config.saveOnExit, 2);
    QCOMPARE(config.archiveday, 30);
}

void TestConfiguration::onlyTheTextOneIsTrue_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    // Any stored value other than 1 counts as false, even a nonzero one like 2.
    QTest::newRow("2") << "2" << false;
    // The text is placed into the SQL unquoted, so this row stores SQL NULL in the column rather
    // than the word NULL.
    QTest::newRow("NULL") << "NULL" << false;
}

void TestConfiguration::onlyTheTextOneIsTrue()
{
    QFETCH(QString, stored);
    QFETCH(bool, enabled);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Both columns get the same value, so one row checks the parsing of two separate flags.
    QVERIFY(db.exec(QStringLiteral("UPDATE CONFIG SET log = %1, openXls = %1").arg(stored)));
    CConfiguration config;
    config.loadConfig();
    QCOMPARE(config.logEnabled, enabled);
    QCOMPARE(config.openXls, enabled);
}

void TestConfiguration::unreadableConfigKeepsValues()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    CConfiguration config;
    // The first load fills the fields from the seeded row, so the second load has values it can
    // keep.
    config.loadConfig();
    // With no CONFIG row left, the next loadConfig has nothing to read.
    QVERIFY(db.exec(QStringLiteral("DELETE FROM CONFIG")));
    // The watcher starts after the first load, so it counts only boxes raised by the second load.
    MessageBoxWatcher boxes;
    config.loadConfig();
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Ошибка загрузки конфигурации"));
    QCOMPARE(boxes.seen().first().text, QStringLiteral("Запуск программы невозможен."));
    // 120 and the true log flag are still the values from the first load; the failed load
    // overwrote neither.
    QCOMPARE(config.maxTime, 120.0);
    QVERIFY(config.logEnabled);
}

void TestConfiguration::loadersJournalOnlyWhenEnabled_data()
{
    QTest::addColumn<int>("log");
    QTest::addColumn<QStringList>("journal");
    QTest::newRow("on") << 1
                        << QStringList{QStringLiteral("INFO|Vintaro.Configuration|Загрузка конфигурации прошла успешно"),
                                       QStringLiteral("INFO|Vintaro.Configuration|Загрузка диапазонов")};
    // With logging off, neither loader leaves a row in Log.
    QTest::newRow("off") << 0 << QStringList();
}

void TestConfiguration::loadersJournalOnlyWhenEnabled()
{
    QFETCH(int, log);
    QFETCH(QStringList, journal);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QVERIFY(db.exec(QStringLiteral("UPDATE CONFIG SET log = %1").arg(log)));
    CConfiguration config;
    // With logging on, the journal holds one INFO row from each loader, in the order they were
    // called.
    config.loadConfig();
    config.loadRanges();
    // rows() joins the cells of each row with '|', which is the form the expected journal lines
    // are written in.
    QCOMPARE(db.rows(QStringLiteral("SELECT Level, Logger, Message FROM Log ORDER BY Id")), journal);
}

void TestConfiguration::rangeValueAnswersEveryCode()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    CConfiguration config;
    config.loadRanges();
    // DISTINCT ON (sname) together with ORDER BY sname, id keeps the smallest-id row for each
    // code, and that is the row rangeValue must answer from.
    const QStringList rows = db.rows(QStringLiteral(
        "SELECT DISTINCT ON (sname) sname, defaultZnach, minZnach, maxZnach FROM RANGES ORDER BY sname, id"));
    QVERIFY(!rows.isEmpty());
    for (const QString &row : rows) {
        const QStringList cells = row.split(QLatin1Char('|'));
        // The kinds "def", "min" and "max" correspond to the defaultZnach, minZnach and maxZnach
        // columns.
        QCOMPARE(config.rangeValue(cells[0], QStringLiteral("def")), cells[1].toDouble());
        QCOMPARE(config.rangeValue(cells[0], QStringLiteral("min")), cells[2].toDouble());
        QCOMPARE(config.rangeValue(cells[0], QStringLiteral("max")), cells[3].toDouble());
    }
}

void TestConfiguration::rangeValueEdges_data()
{
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<QString>("sname");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("expected");
    // The row with id 7 is inserted before the row with id 3. Answers of 30 and 80 therefore come
    // from the smaller id, not from the first row inserted.
    const QString twoRows = QStringLiteral(
        "DELETE FROM RANGES; INSERT INTO RANGES (id, sname, parametr, defaultZnach, minZnach, maxZnach) "
        "VALUES (7, 'Ang', 'второй', 45, 1, 90), (3, 'Ang', 'первый', 30, 0, 80)");
    // Every miss answers 0.0, whether the code is unknown, the letter case differs or the table is
    // empty.
    QTest::newRow("unknown code") << twoRows << "nothing" << "def" << 0.0;
    QTest::newRow("kind is case-sensitive") << twoRows << "Ang" << "DEF" << 0.0;
    QTest::newRow("code is case-sensitive") << twoRows << "ang" << "max" << 0.0;
    QTest::newRow("smaller id answers") << twoRows << "Ang" << "def" << 30.0;
    QTest::newRow("smaller id max") << twoRows << "Ang" << "max" << 80.0;
    QTest::newRow("empty table") << "DELETE FROM RANGES" << "Ang" << "def" << 0.0;
}

void TestConfiguration::rangeValueEdges()
{
    QFETCH(QString, arrange);
    QFETCH(QString, sname);
    QFETCH(QString, kind);
    QFETCH(double, expected);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QString error;
    // The arrange text can hold two statements separated by ';', and exec reports the server's
    // error through the pointer it is given.
    QVERIFY2(db.exec(arrange, &error), qPrintable(error));
    CConfiguration config;
    config.loadRanges();
    QCOMPARE(config.rangeValue(sname, kind), expected);
}

QTEST_MAIN(TestConfiguration)
#include "tst_configuration.moc"
