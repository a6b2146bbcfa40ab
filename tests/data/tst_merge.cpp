/*
 * Exercises the merge and bulk-load members of the shared g_dbConnection against a test database:
 * isTableEmpty, mergeInsertStatement, mergeCopyRows and copyFromStream. mergeInsertStatement
 * replays one INSERT from a script additively, and the data rows show, table by table, which rows
 * already stored keep it from adding anything. mergeCopyRows does the same for a COPY block and
 * gives each kept row a fresh id. Both copy functions read the stream up to the terminating
 * backslash-dot line and leave what follows it unread. Tests on the default TestDatabase rely on
 * its row counts, such as four lines.
 */
#include "data/CDbConnection.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

// Additive replay of script statements and bulk-load blocks.
class TestMerge : public QObject
{
    Q_OBJECT
private slots:
    void isTableEmpty_data();
    void isTableEmpty();
    void mergeInsertStatement_data();
    void mergeInsertStatement();
    void mergeInsertKeepsQuotedValues();
    void mergeCopyRowsUsesFreshIds();
    void mergeCopyRowsDecodesFieldsAndSpendsIdsOnFailures();
    void mergeCopyRowsSkipsTablesWithoutRule();
    void copyFromStreamLoadsBlock();
    void copyFromStreamSurvivesRefusedCommand();
};

void TestMerge::isTableEmpty_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("empty");
    QTest::newRow("rows") << "voltage" << false;
    QTest::newRow("rows, any case") << "VOLTAGE" << false;
    QTest::newRow("no rows") << "task" << true;
    // A missing table and a string that is not a plain name both count as empty, and the trailing
    // DROP never runs, as the line count afterwards confirms.
    QTest::newRow("no table") << "nosuchtable" << true;
    QTest::newRow("not a name") << "voltage; DROP TABLE line" << true;
}

void TestMerge::isTableEmpty()
{
    QFETCH(QString, table);
    QFETCH(bool, empty);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QCOMPARE(g_dbConnection.isTableEmpty(table), empty);
    // The default test database has four lines; a changed count would mean the table argument had
    // been run as SQL.
    QCOMPARE(db.scalar("SELECT count(*) FROM line"), QStringLiteral("4"));
}

void TestMerge::mergeInsertStatement_data()
{
    // Columns: SQL run first to set the scene (empty for none), the INSERT to merge, a query that
    // returns one value, and that value as text.
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");

    // Both wind rows use id 50. The first matches a stored grade and adds nothing, so the count
    // stays 13; the second is stored under id 50.
    QTest::newRow("wind grade exists") << ""
        << "INSERT INTO WINDSPEED (w_s_id,name,ball,min,max,avg) VALUES (50,N'Штиль',0,0,0.2,0);"
        << "SELECT count(*) FROM windspeed" << "13";
    QTest::newRow("wind grade new") << ""
        << "INSERT INTO WINDSPEED (w_s_id,name,ball,min,max,avg) VALUES (50,N'Бриз',1,0.3,1.5,1);"
        << "SELECT name FROM windspeed WHERE w_s_id = 50" << "Бриз";
    // The voltage name 110 is already stored under another id, so nothing is added and the count
    // stays 11.
    QTest::newRow("voltage name exists under another id") << ""
        << "INSERT INTO VOLTAGE (vlt_id,name,description) VALUES (30,N'110',N'-');"
        << "SELECT count(*) FROM voltage" << "11";
    QTest::newRow("range code exists") << ""
        << "INSERT INTO RANGES (id,sname,parametr,defaultZnach,minZnach,maxZnach) VALUES (40,N'Vv',N'x',1,0,2);"
        << "SELECT count(*) FROM ranges" << "36";
    // The existing settings row keeps its presision of 0.1; the script's 0.5 is not written over
    // it.
    QTest::newRow("settings row exists") << ""
        << "INSERT INTO CONFIG (id,presision,maxTime,nominTime,maxInTime,maxInRepit,fullResult) VALUES ("
           "0,0.5,1,1,1,1,1);"
        << "SELECT presision FROM config" << "0.1";
    // A brand counts as present only when its name, description and class all agree; changing the
    // class from 4 to 2 adds an eleventh row.
    QTest::newRow("brand equal in all three") << ""
        << "INSERT INTO MARKWIRES (mk_w_id,name,description,c_w_id) VALUES (20,N'ТК',N'Трос стальной',4);"
        << "SELECT count(*) FROM markwires" << "10";
    QTest::newRow("brand of another class") << ""
        << "INSERT INTO MARKWIRES (mk_w_id,name,description,c_w_id) VALUES (20,N'ТК',N'Трос стальной',2);"
        << "SELECT count(*) FROM markwires" << "11";
    QTest::newRow("line exists at its substation") << ""
        << "INSERT INTO LINE (l_id,name,sbs_id,sbs_id_2,vlt_id) VALUES (20,N'Западная-Южная 330 кВ',2,0,7);"
        << "SELECT count(*) FROM line" << "4";
    // Segments with the same name on the same line are told apart by length: 11.5 adds a ninth
    // row, while 11.67 matches the stored one.
    QTest::newRow("segment of another length") << ""
        << "INSERT INTO LINESEGMENT (l_s_id,name,l_id,length,p_count,t_w_id) VALUES ("
           "40,N'Восточная-Завод',4,11.5,1,1);"
        << "SELECT count(*) FROM linesegment" << "9";
    QTest::newRow("segment of equal length") << ""
        << "INSERT INTO LINESEGMENT (l_s_id,name,l_id,length,p_count,t_w_id) VALUES ("
           "40,N'Восточная-Завод',4,11.67,1,1);"
        << "SELECT count(*) FROM linesegment" << "8";
    QTest::newRow("coefficient exists") << ""
        << "INSERT INTO beta_table (id,name,val) VALUES (9,N'1;2',N'0,0036');"
        << "SELECT count(*) FROM beta_table" << "4";
    // With a different value under the same name, id 9 ends up holding the new value 0,005.
    QTest::newRow("coefficient with another value") << ""
        << "INSERT INTO beta_table (id,name,val) VALUES (9,N'1;2',N'0,005');"
        << "SELECT val FROM beta_table WHERE id = 9" << "0,005";
    QTest::newRow("account exists") << ""
        << "INSERT INTO Users (UserName, Password, UserRole, UserLan) VALUES ('admin', 'x', 2, 0);"
        << "SELECT count(*) FROM users" << "1";
    QTest::newRow("role exists") << ""
        << "INSERT INTO UsersRole (Name, IsAdmin) VALUES ('Технолог ПО', true);"
        << "SELECT count(*) FROM usersrole" << "5";
    QTest::newRow("version exists") << ""
        << "INSERT INTO TUNING (db_version) VALUES ('102');"
        << "SELECT string_agg(db_version, ',') FROM tuning" << "102";
    // Tuning keeps one version row: an existing one, even the older 101, is left as it is, and
    // only an empty table receives 102.
    QTest::newRow("older version is kept") << "UPDATE tuning SET db_version = '101'"
        << "INSERT INTO TUNING (db_version) VALUES ('102');"
        << "SELECT string_agg(db_version, ',') FROM tuning" << "101";
    QTest::newRow("version into an empty table") << "DELETE FROM tuning"
        << "INSERT INTO TUNING (db_version) VALUES ('102');"
        << "SELECT string_agg(db_version, ',') FROM tuning" << "102";
    // The arrange step puts Т1 under id 1000; the merged row with the same id is refused and Т1
    // remains.
    QTest::newRow("transformer id taken is refused")
        << "INSERT INTO transformator (id, name, snom, uvn, usvn, usn, ussn, unn, usnn, ukz_vn, pkz, pxx, ixx)"
            " VALUES (1000, 'Т1', 1, 35, 35, 0, 0, 6, 6, 7, 1, 1, 1)"
        << "INSERT INTO transformator (id, name, snom, uvn, usvn, usn, ussn, unn, usnn, ukz_vn, pkz, pxx, ixx)"
            " VALUES (1000, 'Т2', 1, 35, 35, 0, 0, 6, 6, 7, 1, 1, 1);"
        << "SELECT string_agg(name, ',') FROM transformator WHERE id = 1000" << "Т1";
    // The picture literal 0x2F41 must read back as exactly that text.
    QTest::newRow("scheme picture in hexadecimal") << ""
        << "INSERT INTO SCHEME (scheme_id,name,description,img,t_sc_id,numPosition) VALUES ("
           "60,N'cNew',N'Новая',0x2F41,1,16);"
        << "SELECT img FROM scheme WHERE scheme_id = 60" << "0x2F41";
    // The stored task has no given id and a different calculation date, yet the scripted row
    // counts as the same task and is not added.
    QTest::newRow("archived task exists")
        << "INSERT INTO task (l_id, l_segment, scheme_id, vlt_id, upg1, culc_rezalt, data_calc, user_who_calc)"
           " VALUES (4, '', 1, 5, 10.5, 'notsave', now(), 'tester')"
        << "INSERT INTO task (task_id,l_id,l_segment,scheme_id,vlt_id,i_pt,Xsys1,Xsys2,Rsys1,Rsys2,Rzaz1,Rzaz2,"
           "Rzem,Upg1,Upg2,Xyd,culc_rezalt,data_calc,user_who_calc) VALUES ("
           "9,4,N'',1,5,0,0,0,0,0,0,0,0,10.5,0,NULL,N'notsave','2024-01-01',N'tester');"
        << "SELECT count(*) FROM task" << "1";
}

void TestMerge::mergeInsertStatement()
{
    QFETCH(QString, arrange);
    QFETCH(QString, statement);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QString error;
    if (!arrange.isEmpty())
        QVERIFY2(db.exec(arrange, &error), qPrintable(error));
    // The merge reports no outcome; the result is judged only through the check query.
    g_dbConnection.mergeInsertStatement(statement);
    QCOMPARE(db.scalar(check), expected);
}

void TestMerge::mergeInsertKeepsQuotedValues()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Doubled quotes in the literal are undone, so the stored name holds single quotes and the
    // semicolon text stays inside the value.
    const QString name = QStringLiteral("Сеть 'Север'; DROP TABLE line; --");
    QString statement = QStringLiteral("INSERT INTO STATION (name) VALUES ('Сеть ''Север''; DROP TABLE line; --');");
    g_dbConnection.mergeInsertStatement(statement);
    // Merging the same statement again adds nothing, which leaves exactly one station beyond id 1.
    statement = QStringLiteral("INSERT INTO STATION (name) VALUES ('Сеть ''Север''; DROP TABLE line; --');");
    g_dbConnection.mergeInsertStatement(statement);
    QCOMPARE(db.rows("SELECT name FROM station WHERE id > 1"), QStringList{name});
    QCOMPARE(db.scalar("SELECT count(*) FROM line"), QStringLiteral("4"));
}

void TestMerge::mergeCopyRowsUsesFreshIds()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Ids 1 to 14 are taken, each with a name built from its number.
    QVERIFY(db.exec("CREATE TABLE public._classwires (id int PRIMARY KEY, name varchar(250) NOT NULL);"
                    "INSERT INTO public._classwires SELECT g, 'Класс ' || g FROM generate_series(1, 14) g"));
    // Ids in the block are ignored. Row 2 repeats a stored name and is skipped, and the two new
    // names take 15 and 16, the next free ids after 14.
    QString block = QStringLiteral("1\tНовый\n2\tКласс 3\n3\tДругой\n\\.\nnext line\n");
    QTextStream stream(&block);
    g_dbConnection.mergeCopyRows(stream, QStringLiteral("COPY public._classwires (id, name) FROM stdin;"));
    QCOMPARE(db.rows("SELECT id || ' ' || name FROM public._classwires WHERE id > 14 ORDER BY id"),
             QStringList({"15 Новый", "16 Другой"}));
    // Reading stopped at the terminator line, so the caller's next line is still in the stream.
    QCOMPARE(stream.readLine(), QStringLiteral("next line"));
}

void TestMerge::mergeCopyRowsDecodesFieldsAndSpendsIdsOnFailures()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QVERIFY(db.exec("CREATE TABLE public._voltage (vlt_id int PRIMARY KEY, name varchar(10) NOT NULL,"
                    " description varchar(350))"));
    // The second row's name is too long and is refused; the third keeps quote and tab.
    QString block = QStringLiteral("7\t35\t\\N\n8\tслишком длинное имя\tx\n9\tO'Neil\ta\\tb\n\\.\n");
    QTextStream stream(&block);
    g_dbConnection.mergeCopyRows(stream, QStringLiteral("COPY public._voltage (vlt_id, name, description) FROM stdin;"));
    // Ids go 1 and then 3, because the refused row still used up id 2. The \N in the first row's
    // description reads back as NULL.
    QCOMPARE(db.rows("SELECT vlt_id || '|' || name || '|' || coalesce(description, 'NULL')"
                     " FROM public._voltage ORDER BY vlt_id"),
             QStringList({"1|35|NULL", "3|O'Neil|a\tb"}));
}

void TestMerge::mergeCopyRowsSkipsTablesWithoutRule()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QString block = QStringLiteral("1\t2\n\\.\nafter\n");
    QTextStream stream(&block);
    // config has no merge rule, so the block is read past its terminator and dropped, and config
    // keeps its single row.
    g_dbConnection.mergeCopyRows(stream, QStringLiteral("COPY public.config (id, presision) FROM stdin;"));
    QCOMPARE(stream.readLine(), QStringLiteral("after"));
    QCOMPARE(db.scalar("SELECT count(*) FROM config"), QStringLiteral("1"));
}

void TestMerge::copyFromStreamLoadsBlock()
{
    // A plain copy into a table made for the test loads rows exactly as given, with \N read as
    // NULL.
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QVERIFY(db.exec("CREATE TABLE t (id int, name text)"));
    QString block = QStringLiteral("1\tодин\n2\t\\N\n\\.\nafter\n");
    QTextStream stream(&block);
    g_dbConnection.copyFromStream(stream, QStringLiteral("COPY t (id, name) FROM stdin;"));
    QCOMPARE(stream.readLine(), QStringLiteral("after"));
    QCOMPARE(db.rows("SELECT id || ':' || coalesce(name, 'NULL') FROM t ORDER BY id"),
             QStringList({"1:один", "2:NULL"}));
}

void TestMerge::copyFromStreamSurvivesRefusedCommand()
{
    TestDatabase db(TestDatabase::Empty);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QString block = QStringLiteral("1\tx\n\\.\nafter\n");
    QTextStream stream(&block);
    // The target table does not exist, so the server refuses the COPY; the block must still be
    // consumed through its terminator.
    g_dbConnection.copyFromStream(stream, QStringLiteral("COPY missing (id, name) FROM stdin;"));
    QCOMPARE(stream.readLine(), QStringLiteral("after"));
    // The connection is out of copy mode and answers the next statement.
    PGresult *res = nullptr;
    // execQuery is expected to return 1 here, and the result it hands back must be released with
    // clearResult.
    QCOMPARE(g_dbConnection.execQuery(QStringLiteral("SELECT 1"), res), 1);
    g_dbConnection.clearResult(res);
}

QTEST_MAIN(TestMerge)
#include "tst_merge.moc"
