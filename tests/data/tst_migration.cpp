/*
 * Checks CMigration against throwaway PostgreSQL databases built by TestDatabase: restoring into
 * an empty database, reporting tables or required rows that cannot be brought back, the exact
 * column layout, keys and seed rows of a restored database, and what upgrade does for each stored
 * schema version. One restored database is made in initTestCase and kept in m_seeded for the
 * checks that only read. Every test that changes data builds its own database. Results are read
 * through TestDatabase queries, which give rows as cells joined by '|', and through the message
 * boxes that MessageBoxWatcher reports after a call.
 */
#include "data/CDbConnection.h"
#include "data/CMigration.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>
#include <memory>
#include <sodium.h>

namespace {

// Text of the message that a successful restore shows; tests look for it to tell a full restore
// from a failed one, or from an upgrade that did not restore at all.
const char *const kRestored = "База данных восстановлена";

// Every table's columns in order: name, type, NOT NULL, identity kind, default.
const char *const kColumnsSql =
    "SELECT table_name, string_agg(column_name || ' ' || udt_name"
    " || coalesce('(' || coalesce(character_maximum_length,"
    "    CASE WHEN udt_name = 'timestamp' THEN datetime_precision END) || ')', '')"
    " || CASE WHEN is_nullable = 'NO' THEN ' not null' ELSE '' END"
    " || CASE WHEN is_identity = 'YES' THEN ' identity ' || lower(identity_generation) ELSE '' END"
    " || coalesce(' default ' || column_default, ''), ', ' ORDER BY ordinal_position)"
    " FROM information_schema.columns WHERE table_schema = 'public' GROUP BY table_name ORDER BY table_name";

// Every row of every table, read through the program's connection, for
// comparing whole databases.
QStringList dumpTables()
{
    // Lines alternate between a table name and that table's rows, so two dumps compare equal only
    // if every table holds the same rows in the same order.
    QStringList out;
    PGresult *tables = nullptr;
    // The count returned here bounds the loop over table names, which are read back from the same
    // result.
    const int n = g_dbConnection.execQuery(
        QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1"), tables);
    for (int t = 0; t < n; ++t) {
        // The name is written before its rows, so a row that moves from one table to another still
        // changes the dump.
        const QString table = cellText(tables, t, 0);
        out << table;
        PGresult *res = nullptr;
        // ORDER BY 1 sorts by the first column, so the dump does not depend on the order in which
        // the server returns rows.
        const int rows = g_dbConnection.execQuery(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table), res);
        for (int r = 0; r < rows; ++r) {
            QStringList cells;
            // PQnfields is asked per table because each table has its own number of columns.
            for (int c = 0; c < PQnfields(res); ++c)
                cells << cellText(res, r, c);
            out << cells.join(QLatin1Char('|'));
        }
        // Each per-table result is freed before res is reused for the next table.
        g_dbConnection.clearResult(res);
    }
    // The list of tables is freed only after the loop, because cellText reads table names from it
    // on every pass.
    g_dbConnection.clearResult(tables);
    return out;
}
}

// Qt Test slots run in declaration order; the ones that only read use m_seeded, and the rest
// create a TestDatabase of their own so their changes stay local.
class TestMigration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void restoreIntoEmptyDatabase();
    void restoreReportsTablesStillMissing();
    void checkTablesNamesWhatIsMissing();
    void tableColumns_data();
    void tableColumns();
    void keysAndCascades();
    void seedCounts_data();
    void seedCounts();
    void seedRows_data();
    void seedRows();
    void administratorPasswordIsAHash();
    void nextIdsFollowTheSeededRows();
    void secondRestoreAddsNothing();
    void restoreBringsBackDeletedRequiredRows();
    void restoreReportsRequiredRowsStillMissing_data();
    void restoreReportsRequiredRowsStillMissing();
    void deletingASubstationCascades();
    void upgradeByVersion_data();
    void upgradeByVersion();
    void upgradeFromOldVersionReloadsCatalogue();

private:
    // One restored database for the checks that only read.
    std::unique_ptr<TestDatabase> m_seeded;
    // Filled once in initTestCase from kColumnsSql, for example "windspeed" -> "w_s_id int4 not
    // null identity by default, name varchar(256) not null, ...".
    QHash<QString, QString> m_columns; // table -> its column description
};

void TestMigration::initTestCase()
{
    // Built once for the whole run and dropped in cleanupTestCase; the slots that use it must not
    // change its data.
    m_seeded = std::make_unique<TestDatabase>();
    QVERIFY2(m_seeded->ok(), qPrintable(m_seeded->error()));
    // section(0, 0) takes the table name before the first '|', and section(1) takes everything
    // after it, so the column text is kept whole.
    for (const QString &row : m_seeded->rows(QString::fromLatin1(kColumnsSql)))
        m_columns.insert(row.section(QLatin1Char('|'), 0, 0), row.section(QLatin1Char('|'), 1));
    // 26 tables counts tuning, which checkTables leaves out; that is why an empty database reports
    // 25 missing tables.
    QCOMPARE(m_columns.size(), 26);
}

void TestMigration::cleanupTestCase()
{
    // Dropping the shared database here ends its lifetime after the last slot and not at process
    // exit.
    m_seeded.reset();
}

void TestMigration::restoreIntoEmptyDatabase()
{
    // Empty gives a database with no tables, so restoreDatabase has to create every one of them.
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    CMigration migration;
    // 25 is every checked table; the version table tuning is not counted, as
    // checkTablesNamesWhatIsMissing shows.
    QCOMPARE(migration.checkTables(), 25);

    // The watcher is created before restoreDatabase so that the box shown by the call is recorded.
    MessageBoxWatcher boxes;
    QVERIFY(migration.restoreDatabase());
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Внимание"));
    QCOMPARE(boxes.seen().first().text, QString::fromUtf8(kRestored));
    QCOMPARE(migration.checkTables(), 0);
    // 26 = the 25 checked tables plus tuning, which shows the restore also creates the version
    // table.
    QCOMPARE(db.scalar("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), QStringLiteral("26"));
    // 13 windspeed rows show that seed rows are loaded as well as tables created.
    QCOMPARE(db.scalar("SELECT count(*) FROM windspeed"), QStringLiteral("13"));
}

void TestMigration::restoreReportsTablesStillMissing()
{
    // The view below takes the name of the journal table, so restore cannot create that table.
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // A view in the way: the journal table cannot be created.
    QVERIFY(db.exec("CREATE VIEW log AS SELECT 1 AS x"));
    CMigration migration;
    MessageBoxWatcher boxes;
    // Restore has to report failure: one error box that names log, and no success text.
    QVERIFY(!migration.restoreDatabase());
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Ошибка"));
    QVERIFY(boxes.seen().first().text.contains(QLatin1String("log")));
    QVERIFY(!boxes.sawText(QString::fromUtf8(kRestored)));
}

void TestMigration::checkTablesNamesWhatIsMissing()
{
    // A default TestDatabase is already restored, so checkTables starts at 0.
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    CMigration migration;
    QCOMPARE(migration.checkTables(), 0);
    QVERIFY(db.exec("DROP TABLE log"));
    // After DROP TABLE log, checkTables returns 1 and missingTables lists exactly that table.
    QCOMPARE(migration.checkTables(), 1);
    QCOMPARE(migration.missingTables(), QStringList{"log"});
    // The version table is not among the checked ones.
    QVERIFY(db.exec("DROP TABLE tuning"));
    // Dropping tuning leaves the count at 1, because only log is still counted as missing.
    QCOMPARE(migration.checkTables(), 1);
}

void TestMigration::tableColumns_data()
{
    // Each row gives one table and the description that kColumnsSql builds for it: type name,
    // length or timestamp precision, not null, identity kind and default, in column order.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    // Columns marked "identity always" refuse an explicit id unless OVERRIDING SYSTEM VALUE is
    // given; "by default" columns accept one.
    QTest::newRow("windspeed") << "windspeed"
        << "w_s_id int4 not null identity by default, name varchar(256) not null, ball int4 not null, "
           "min float8 not null, max float8 not null, avg float8 not null";
    QTest::newRow("voltage") << "voltage"
        << "vlt_id int4 not null identity by default, name varchar(10) not null, description varchar(350)";
    QTest::newRow("type_scheme") << "type_scheme"
        << "t_sc_id int4 not null identity by default, name varchar(256) not null";
    QTest::newRow("troswire") << "troswire"
        << "id int4 not null identity by default, t_w_id int4 not null, i varchar(500) not null, "
           "x varchar(500) not null, r varchar(500) not null, r1 int4 not null, r2 int4 not null";
    QTest::newRow("substation") << "substation"
        << "sbs_id int4 not null identity by default, name varchar(300) not null, bs_id int4 not null default 1";
    QTest::newRow("scheme") << "scheme"
        << "scheme_id int4 not null identity by default, name varchar(10) not null, description varchar(350) "
           "not null, img varchar(23000), t_sc_id int4 not null, numposition int4";
    QTest::newRow("ranges") << "ranges"
        << "id int4 not null, sname varchar(50), parametr varchar(100), defaultznach float8 not null, "
           "minznach float8 not null, maxznach float8 not null";
    QTest::newRow("nomdoc") << "nomdoc"
        << "id int4 not null identity by default, discription varchar(1000), url varchar(1000)";
    QTest::newRow("markwires") << "markwires"
        << "mk_w_id int4 not null identity by default, name varchar(20) not null, description varchar(350), "
           "c_w_id int4";
    QTest::newRow("typewires") << "typewires"
        << "t_w_id int4 not null identity by default, name varchar(256) not null, mk_w_id int4 not null, "
           "sal float8 not null, sst float8 not null, mal float8 not null, mst float8 not null, dpr float8 not "
           "null, r20 float8 not null, b float8 not null, dst float8, maxtempinlongtime float8";
    QTest::newRow("maps") << "maps"
        << "id int4 not null identity by default, discription varchar(350), urlmap varchar(255)";
    QTest::newRow("line") << "line"
        << "l_id int4 not null identity by default, name varchar(256) not null, sbs_id int4 not null, "
           "sbs_id_2 int4 not null, vlt_id int4";
    QTest::newRow("task") << "task"
        << "task_id int4 not null identity by default, l_id int4 not null, l_segment text not null, scheme_id "
           "int4 not null, list_schemes_id text, opory text, vlt_id int4 not null, i_pt float8 not null default "
           "0, xsys1 float8 not null default 0, xsys2 float8 not null default 0, rsys1 float8 not null default "
           "0, rsys2 float8 not null default 0, rzaz1 float8 not null default 0, rzaz2 float8 not null default "
           "0, rzem float8 not null default 0, upg1 float8 not null default 0, upg2 float8 not null default 0, "
           "xyd text, culc_rezalt text not null, data_calc timestamp(3) not null, user_who_calc varchar(500) "
           "not null, xpeak1 float8, xpeak2 float8, currentfusion float8, createcomment varchar(4000), "
           "paramsys1 text, paramsys2 text, interface text";
    QTest::newRow("linesegment") << "linesegment"
        << "l_s_id int4 not null identity by default, name varchar(256) not null, l_id int4 not null, length "
           "float8 not null, p_count int4 not null, t_w_id int4 not null";
    QTest::newRow("config") << "config"
        << "id int4 not null, presision float8 not null, maxtime float8 not null, nomintime float8 not null, "
           "maxintime float8 not null, maxinrepit float8 not null, fullresult int4 not null, ranges int4, "
           "backupdb int4, backuplog int4, log int4, autocrash int4, archiveday int4, openxls int4, saveonexit "
           "int4, createcomment int4, checkupdate int4, periodupdate int4, lastupdate varchar(4000), "
           "valueofdefault int4";
    QTest::newRow("classwires") << "classwires"
        << "id int4 not null identity by default, name varchar(250) not null";
    QTest::newRow("beta_table") << "beta_table"
        << "id int4 not null identity by default, name varchar(250) not null, val varchar(150)";
    // tuning holds the schema version that upgrade reads, as upgradeByVersion shows.
    QTest::newRow("tuning") << "tuning" << "id int4 not null identity always, db_version varchar(100) not null";
    QTest::newRow("log") << "log"
        << "id int4 not null identity always, date timestamp(3) not null, thread varchar(255) not null, level "
           "varchar(50) not null, logger varchar(255) not null, message varchar(4000) not null, exception "
           "varchar(2000), username varchar(50)";
    QTest::newRow("station") << "station" << "id int4 not null identity always, name varchar(256)";
    QTest::newRow("users") << "users"
        << "id int4 not null identity always, username varchar(50), firstname varchar(50), lastname "
           "varchar(50), secondname varchar(50), position varchar(50), password varchar(255), userrole int4 "
           "not null, userlan int4 not null";
    QTest::newRow("usersrole") << "usersrole"
        << "id int4 not null identity always, name varchar(50), issyscreate bool, issysedit bool, issysread "
           "bool, issysprint bool, issysdelete bool, iscalccreate bool, iscalcedit bool, iscalcread bool, "
           "iscalcprint bool, iscalcdelete bool, isadmin bool";
    QTest::newRow("transformator") << "transformator"
        << "id int4 not null identity by default, delrecord_id int4 not null default 0, name varchar(100) not "
           "null, snom float8 not null, uvn float8 not null, usvn float8 not null, usn float8 not null, ussn "
           "float8 not null, unn float8 not null, usnn float8 not null, krpn_minus int4 not null default 0, "
           "krpn_plus int4 not null default 0, drpn float8 not null default 0, ukz_vn float8 not null, ukz_sn "
           "float8, ukz_nn float8, pkz float8 not null, pxx float8 not null, ixx float8 not null";
    QTest::newRow("opory") << "opory"
        << "id int4 not null identity by default, delrecord_id int4 not null default 0, name varchar(100) not "
           "null, us_id int4, cep int4 not null, ab float8 not null, bc float8 not null, ca float8 not null, a0 "
           "float8 not null, b0 float8 not null, c0 float8 not null, hab float8 not null, hac float8 not null";
    QTest::newRow("typewires_user") << "typewires_user"
        << "t_w_id int4 not null identity always, name varchar(256) not null, mk_w_id int4 not null, sal "
           "float8 not null, sst float8 not null, mal float8 not null, mst float8 not null, dpr float8 not null, "
           "r20 float8 not null, b float8 not null, dst float8, maxtempinlongtime float8";
    QTest::newRow("troswire_user") << "troswire_user"
        << "id int4 not null identity always, t_w_id int4 not null, i varchar(500) not null, x varchar(500) not "
           "null, r varchar(500) not null";
}

void TestMigration::tableColumns()
{
    // The row name and the table column carry the same text; the lookup uses the table column.
    QFETCH(QString, table);
    QFETCH(QString, columns);
    // value() gives an empty string for a table that is absent, so a table the restore skipped
    // fails here and is not silently passed over.
    QCOMPARE(m_columns.value(table), columns);
}

void TestMigration::keysAndCascades()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // One line per foreign key, built from its first key column; the two letters are the delete
    // and update actions, and "cc" means CASCADE for both.
    QCOMPARE(db.rows("SELECT conname || ' ' || conrelid::regclass || '(' || a.attname || ') -> '"
                      " || confrelid::regclass || ' ' || confdeltype::text || confupdtype::text"
                     " FROM pg_constraint c JOIN pg_attribute a ON a.attrelid = c.conrelid"
                     " AND a.attnum = c.conkey[1] WHERE contype = 'f' ORDER BY conname"),
             QStringList({"fk_line_substation line(sbs_id) -> substation cc",
                          "fk_linesegment_line linesegment(l_id) -> line cc",
                          "fk_scheme_type_scheme scheme(t_sc_id) -> type_scheme cc",
                          "fk_task_line task(l_id) -> line cc",
                          "fk_task_scheme task(scheme_id) -> scheme cc",
                          "fk_task_voltage task(vlt_id) -> voltage cc",
                          "fk_typewires_markwires typewires(mk_w_id) -> markwires cc"}));
    // The 17 inherited tables and the two equipment catalogues have primary keys.
    QCOMPARE(db.scalar("SELECT count(*) FROM pg_constraint WHERE contype = 'p' AND connamespace = 'public'::regnamespace"), QStringLiteral("19"));
    QString error;
    // The seeded config row already has id 0, so a second id 0 must be rejected by the primary
    // key.
    QVERIFY(!db.exec("INSERT INTO config (id, presision, maxtime, nomintime, maxintime, maxinrepit, fullresult)"
                     " VALUES (0, 1, 1, 1, 1, 1, 0)", &error));
    // station.id is "identity always", so an explicit id without OVERRIDING SYSTEM VALUE must
    // fail, while the default id in the next insert succeeds.
    QVERIFY(!db.exec("INSERT INTO station (id, name) VALUES (7, 'x')"));
    QVERIFY(db.exec("INSERT INTO station (name) VALUES ('x')"));
    // An img string exactly 23000 characters long must fit varchar(23000).
    QVERIFY(db.exec(QStringLiteral("UPDATE scheme SET img = '%1' WHERE scheme_id = 1").arg(QString(23000, 'a'))));
}

void TestMigration::seedCounts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("count");
    // Expected row count of each table after a restore; task, log and the two user catalogues
    // start empty.
    const QList<QPair<const char *, int>> counts = {
        {"type_scheme", 3}, {"scheme", 33}, {"ranges", 36}, {"config", 1}, {"windspeed", 13},
        {"voltage", 11}, {"classwires", 5}, {"markwires", 10}, {"beta_table", 4}, {"nomdoc", 7},
        {"maps", 7}, {"station", 1}, {"substation", 2}, {"line", 4}, {"linesegment", 8},
        {"usersrole", 5}, {"users", 1}, {"tuning", 1}, {"task", 0}, {"log", 0},
        {"typewires_user", 0}, {"troswire_user", 0}};
    // Each data row is named after its table, so a failure names the table whose count is off.
    for (const auto &c : counts)
        QTest::newRow(c.first) << c.first << c.second;
}

void TestMigration::seedCounts()
{
    QFETCH(QString, table);
    QFETCH(int, count);
    // count(*) comes back as text and is converted with toInt before the compare.
    QCOMPARE(m_seeded->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), count);
}

void TestMigration::seedRows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");
    // 20 cells for the 20 config columns; the empty cells are createcomment, lastupdate and
    // valueofdefault, which the next row checks are NULL and not empty strings, since the '|' dump
    // prints both the same way.
    QTest::newRow("config") << "SELECT * FROM config"
        << QStringList{"0|0.1|120|40|90|120|0|1|1|1|1|0|30|1|2||0|30||"};
    QTest::newRow("config nulls") << "SELECT count(*) FROM config WHERE createcomment IS NULL"
                                     " AND lastupdate IS NULL AND valueofdefault IS NULL"
        << QStringList{"1"};
    // The brackets make the trailing space of the stored name visible; a restore that trimmed it
    // would fail here.
    QTest::newRow("trailing blank kept") << "SELECT '[' || parametr || ']' FROM ranges WHERE id = 23"
        << QStringList{"[Масса алюминия, кг/км ]"};
    QTest::newRow("ranges ends") << "SELECT * FROM ranges WHERE id IN (1, 6, 36) ORDER BY id"
        << QStringList{"1|Vv|Скорость ветра, м/с|5|0|32", "6|T|Температура, оС|-5|-25|5",
                       "36|Lgu_pr|Длина гололедного участка, %|100|0|100"};
    // The OR would also return vlt_id 12 if it existed, so a single "8" means 500 kV is stored
    // once, at id 8, and id 12 is not used.
    QTest::newRow("500 kV once") << "SELECT vlt_id FROM voltage WHERE name = '500' OR vlt_id = 12"
        << QStringList{"8"};
    // "[]" shows that those schemes store an empty img; a NULL img would make the whole
    // concatenation NULL.
    QTest::newRow("scheme list heads")
        << "SELECT t_sc_id || ' ' || name || ' [' || img || ']' FROM scheme WHERE numposition = 1"
           " OR scheme_id = 1 ORDER BY t_sc_id, numposition"
        << QStringList{"1 cAuto_DC []", "1 cF_F10 [/Image/Schemes/cF_F10.png]", "2 cCombo_AC []",
                       "3 cTTD [/Image/Schemes/cTTD.png]"};
    // 30 of the 33 schemes have a picture path built from their own name.
    QTest::newRow("scheme pictures")
        << "SELECT count(*) FROM scheme WHERE img = '/Image/Schemes/' || name || '.png'" << QStringList{"30"};
    // beta_table.val is varchar, so the decimal commas are kept exactly as text.
    QTest::newRow("beta") << "SELECT * FROM beta_table ORDER BY id"
        << QStringList{"1|4;2|0,006", "2|1;2|0,00403", "3|3|0,00396", "4|1;2|0,0036"};
    // c_w_id = 4 marks the protection class; these are the brand ids that belong to it.
    QTest::newRow("protection brands") << "SELECT string_agg(mk_w_id::text, ',' ORDER BY mk_w_id) FROM"
                                          " markwires WHERE c_w_id = 4"
        << QStringList{"2,4,12,13,14,15"};
    // The substations have ids 2 and 3, both with bs_id 1, the column default.
    QTest::newRow("substations") << "SELECT * FROM substation ORDER BY sbs_id"
        << QStringList{"2|Западная|1", "3|Восточная|1"};
    QTest::newRow("segments") << "SELECT * FROM linesegment WHERE l_s_id IN (7, 32) ORDER BY 1"
        << QStringList{"7|Восточная-Завод|4|11.67|1|1", "32|ПС Западная - ПС Южная|12|22.7|2|22"};
    QTest::newRow("roles") << "SELECT * FROM usersrole WHERE id IN (1, 3) ORDER BY id"
        << QStringList{"1|Администратор|t|t|t|t|t|t|t|t|t|t|t", "3|Диспетчер ЦУС|f|f|t|t|f|t|t|t|t|t|f"};
    QTest::newRow("administrator") << "SELECT id, username, firstname, position, userrole, userlan FROM users"
        << QStringList{"1|admin|Администратор|Администратор|1|0"};
    // The version row reads 1|102: id 1, version "102", the value that upgrade treats as current.
    QTest::newRow("version") << "SELECT * FROM tuning" << QStringList{"1|102"};
    QTest::newRow("windspeed by avg") << "SELECT name FROM windspeed ORDER BY avg DESC LIMIT 1"
        << QStringList{"Ураган"};
}

void TestMigration::seedRows()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    // Reads only from the shared database, so the order of the data rows does not matter.
    QCOMPARE(m_seeded->rows(sql), expected);
}

void TestMigration::administratorPasswordIsAHash()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const QByteArray stored = db.scalar("SELECT password FROM users WHERE username = 'admin'").toUtf8();
    // The stored value has to be an argon2id hash string and not the password itself.
    QVERIFY(stored.startsWith("$argon2id$"));
    // libsodium has to be initialised before verification; sodium_init returns 0, or 1 if it is
    // already initialised, and -1 on failure.
    QVERIFY(sodium_init() >= 0);
    // The expected password must verify, and the same text with one letter in a different case
    // must not, so the comparison is exact.
    QCOMPARE(crypto_pwhash_str_verify(stored.constData(), "qorst", 5), 0);
    QVERIFY(crypto_pwhash_str_verify(stored.constData(), "qorsT", 5) != 0);
}

void TestMigration::nextIdsFollowTheSeededRows()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // New ids continue from the sequence and not from the row count: voltage has 11 rows, yet the
    // next id is 16, and station has 1 row with next id 3.
    QCOMPARE(db.scalar("INSERT INTO voltage (name) VALUES ('20') RETURNING vlt_id"), QStringLiteral("16"));
    QCOMPARE(db.scalar("INSERT INTO markwires (name, c_w_id) VALUES ('АСк', 2) RETURNING mk_w_id"),
             QStringLiteral("17"));
    QCOMPARE(db.scalar("INSERT INTO station (name) VALUES ('Сеть') RETURNING id"), QStringLiteral("3"));
}

void TestMigration::secondRestoreAddsNothing()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Snapshot of every table before restore runs on a database that is already complete.
    const QStringList before = dumpTables();
    CMigration migration;
    MessageBoxWatcher boxes;
    // Two runs in a row must each leave every table unchanged, so restore adds no duplicate seed
    // rows.
    for (int run = 0; run < 2; ++run) {
        QVERIFY(migration.restoreDatabase());
        QCOMPARE(dumpTables(), before);
    }
    // One box per run, and the success text is among them.
    QCOMPARE(boxes.seen().size(), 2);
    QVERIFY(boxes.sawText(QString::fromUtf8(kRestored)));
    // tuning must still hold a single version row after both runs.
    QCOMPARE(db.rows("SELECT db_version FROM tuning ORDER BY id"), QStringList({"102"}));
}

void TestMigration::restoreBringsBackDeletedRequiredRows()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // The single seeded config row is kept so that the restored row can be compared with it.
    const QStringList config = db.rows("SELECT * FROM config");
    QCOMPARE(config.size(), 1);
    // Deletes both required single-row tables; restore must put back the same config row and
    // version 102.
    QVERIFY(db.exec("DELETE FROM config; DELETE FROM tuning"));
    CMigration migration;
    MessageBoxWatcher boxes;
    QVERIFY(migration.restoreDatabase());
    QVERIFY(boxes.sawText(QString::fromUtf8(kRestored)));
    QCOMPARE(db.rows("SELECT * FROM config"), config);
    QCOMPARE(db.rows("SELECT db_version FROM tuning"), QStringList{"102"});
}

void TestMigration::restoreReportsRequiredRowsStillMissing_data()
{
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<QString>("missing");
    // Each row deleted and kept from coming back by a rule of the server.
    QTest::newRow("settings row") << "DELETE FROM config; ALTER TABLE config ADD CONSTRAINT no_row CHECK (id <> 0)"
                                  << "CONFIG id=0";
    QTest::newRow("schema version") << "DELETE FROM tuning; ALTER TABLE tuning ADD CONSTRAINT no_row CHECK (false)"
                                    << "TUNING";
    QTest::newRow("main administrator")
        << "DELETE FROM users WHERE id = 1; ALTER TABLE users ADD CONSTRAINT no_row CHECK (id <> 1)" << "Users id=1";
    QTest::newRow("a role") << "DELETE FROM usersrole WHERE id = 4; ALTER TABLE usersrole ADD CONSTRAINT no_row "
                               "CHECK (id <> 4)"
                            << "UsersRole id=4";
}

void TestMigration::restoreReportsRequiredRowsStillMissing()
{
    QFETCH(QString, arrange);
    QFETCH(QString, missing);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // exec runs the two statements of arrange together.
    QVERIFY(db.exec(arrange));
    CMigration migration;
    MessageBoxWatcher boxes;
    // Restore must fail and show exactly one error box, with a fixed heading followed by the
    // missing entry.
    QVERIFY(!migration.restoreDatabase());
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Ошибка"));
    QCOMPARE(boxes.seen().first().text,
             QStringLiteral("База данных не восстановлена.\nОтсутствуют записи: ") + missing);
}

void TestMigration::deletingASubstationCascades()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QVERIFY(db.exec("INSERT INTO task (l_id, l_segment, scheme_id, vlt_id, culc_rezalt, data_calc, user_who_calc)"
                    " VALUES (5, '', 1, 4, 'notsave', now(), 'tester'),"
                    " (12, '', 1, 7, 'notsave', now(), 'tester')"));
    // Deleting the substation cascades to its lines, then to their segments and tasks through the
    // ON DELETE CASCADE keys that keysAndCascades lists.
    QVERIFY(db.exec("DELETE FROM substation WHERE name = 'Восточная'"));
    QCOMPARE(db.rows("SELECT l_id FROM line"), QStringList{"12"});
    QCOMPARE(db.rows("SELECT l_s_id FROM linesegment"), QStringList{"32"});
    QCOMPARE(db.rows("SELECT l_id FROM task"), QStringList{"12"});
}

void TestMigration::upgradeByVersion_data()
{
    QTest::addColumn<QString>("arrange");
    // Three independent effects that upgrade may have, each detected by the marker that
    // upgradeByVersion sets up.
    QTest::addColumn<bool>("restored");      // a deleted seed row came back
    QTest::addColumn<bool>("columnsAdded");  // the archive's last columns were added
    QTest::addColumn<bool>("picturesReset"); // scheme pictures were read from the script
    // Expected outcomes by stored version: current or newer changes nothing; 50 restores the data;
    // 1 and -3 also add columns; a non-number, no row or no table also reset the scheme pictures.
    QTest::newRow("current") << "UPDATE tuning SET db_version = '102'" << false << false << false;
    QTest::newRow("newer") << "UPDATE tuning SET db_version = '150'" << false << false << false;
    QTest::newRow("old") << "UPDATE tuning SET db_version = '50'" << true << false << false;
    QTest::newRow("first") << "UPDATE tuning SET db_version = '1'" << true << true << false;
    QTest::newRow("negative") << "UPDATE tuning SET db_version = '-3'" << true << true << false;
    QTest::newRow("not a number") << "UPDATE tuning SET db_version = 'abc'" << true << true << true;
    QTest::newRow("no version row") << "DELETE FROM tuning" << true << true << true;
    QTest::newRow("no version table") << "DROP TABLE tuning" << true << true << true;
}

void TestMigration::upgradeByVersion()
{
    QFETCH(QString, arrange);
    QFETCH(bool, restored);
    QFETCH(bool, columnsAdded);
    QFETCH(bool, picturesReset);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // arrange sets or removes the stored version before the markers below are laid down.
    QVERIFY(db.exec(arrange));
    // Removing windspeed row 17 marks the data restore: the count is back to 13 only if restore
    // ran.
    QVERIFY(db.exec("DELETE FROM windspeed WHERE w_s_id = 17"));
    // Dropping task.interface, the last column, marks the column step: it is last again only if
    // upgrade added it back.
    QVERIFY(db.exec("ALTER TABLE task DROP COLUMN interface"));
    // Every img set to 'old' marks the picture step: only a reset restores the paths from the
    // script.
    QVERIFY(db.exec("UPDATE scheme SET img = 'old'"));

    CMigration migration;
    MessageBoxWatcher boxes;
    QVERIFY(migration.upgrade());
    QCOMPARE(boxes.sawText(QString::fromUtf8(kRestored)), restored);
    // Comparing the result of the check with the expected flag covers both directions: the effect
    // must happen when expected and must not happen otherwise.
    QCOMPARE(db.scalar("SELECT count(*) FROM windspeed") == QLatin1String("13"), restored);
    QCOMPARE(db.scalar("SELECT column_name FROM information_schema.columns WHERE table_name = 'task'"
                       " ORDER BY ordinal_position DESC LIMIT 1") == QLatin1String("interface"),
             columnsAdded);
    QCOMPARE(db.rows("SELECT img FROM scheme WHERE scheme_id IN (1, 38) ORDER BY scheme_id"),
             picturesReset ? QStringList({"/Image/Schemes/cF_F10.png", ""}) : QStringList({"old", "old"}));
    // The version is checked only when restore ran, because otherwise the arranged value stays.
    if (restored)
        QCOMPARE(db.rows("SELECT db_version FROM tuning"), QStringList{"102"});
}

void TestMigration::upgradeFromOldVersionReloadsCatalogue()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // The seeded catalogue is kept so that it can be compared after the reload.
    const QStringList catalogue = db.rows("SELECT * FROM typewires ORDER BY t_w_id");
    // The catalogue is emptied and a foreign row with id 500 put in, together with a user type;
    // version 50 makes upgrade restore.
    QVERIFY(db.exec("DELETE FROM typewires"));
    QVERIFY(db.exec("INSERT INTO typewires (t_w_id, name, mk_w_id, sal, sst, mal, mst, dpr, r20, b)"
                    " VALUES (500, 'Старый', 5, 1, 1, 1, 1, 1, 1, 2)"));
    QVERIFY(db.exec("INSERT INTO typewires_user (name, mk_w_id, sal, sst, mal, mst, dpr, r20, b)"
                    " VALUES ('Свой', 5, 1, 1, 1, 1, 1, 1, 2)"));
    QVERIFY(db.exec("UPDATE tuning SET db_version = '50'"));

    CMigration migration;
    MessageBoxWatcher boxes;
    QVERIFY(migration.upgrade());
    QVERIFY(boxes.sawText(QString::fromUtf8(kRestored)));
    // The catalogue must come back exactly as seeded, with row 500 gone, while the user's own type
    // in typewires_user is kept.
    QCOMPARE(db.rows("SELECT * FROM typewires ORDER BY t_w_id"), catalogue);
    QCOMPARE(db.rows("SELECT name FROM typewires_user"), QStringList{"Свой"});
    QCOMPARE(db.rows("SELECT db_version FROM tuning"), QStringList{"102"});
    // Count 1 means the foreign key from typewires to markwires still exists once after the
    // reload, neither lost nor duplicated.
    QCOMPARE(db.scalar("SELECT count(*) FROM pg_constraint WHERE conname = 'fk_typewires_markwires'"),
             QStringLiteral("1"));
}

// Provides main, which creates the application object Qt Test needs and runs every slot.
QTEST_MAIN(TestMigration)
#include "tst_migration.moc"
