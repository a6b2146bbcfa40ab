/*
 * Checks the XML that NetworkExportWriter writes for chosen network, substation and line keys,
 * with or without the task archive. initTestCase builds one database from the seed rows plus
 * kFixture, and all test functions share it. exportOf writes each export into memory. rowElements
 * and rowsNamed read the result back with QXmlStreamReader, so tests compare row element names in
 * document order, or column texts by position. Tests that change rows or tables put them back for
 * the tests that follow, and the last test replaces the database because it breaks it.
 */
#include "data/CDbConnection.h"
#include "exchange/NetworkExportWriter.h"
#include "tests/support/NetworkGenerator.h"
#include "tests/support/TestDatabase.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// Every export begins with this declaration; tests compare the start of the bytes with it followed
// by the root tag.
const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A second network (50) beside the demonstration one, with known keys:
//  substation 100 with line 200 (two segments of the catalogue type 12, one
//  task naming transformers 1 and 2 and tower type 3), line 201 of the same
//  voltage class (no segments, a task without tower and with transformer keys
//  0) and line 202 (one segment of user wire type 40, a task stored without
//  tower and power-system texts); substation 101 without lines. Keys stay
//  clear of those the generator's identities hand out.
const char *kFixture =
    "INSERT INTO STATION (id, name) OVERRIDING SYSTEM VALUE VALUES (50, 'Тестовые сети');"
    "INSERT INTO SUBSTATION (sbs_id, name, bs_id) VALUES (100, 'Северная', 50), (101, 'Пустая', 50);"
    "INSERT INTO LINE (l_id, name, sbs_id, sbs_id_2, vlt_id) VALUES "
    "(200, 'Две секции', 100, 0, 4), (201, 'Того же класса', 100, 0, 4), (202, 'Пользовательская', 100, 0, 5);"
    "INSERT INTO TYPEWIRES_USER (t_w_id, name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b, dst, maxTempInLongTime) "
    "OVERRIDING SYSTEM VALUE VALUES (40, 'АС-95/16 свой', 5, 95, 16, 260, 125, 1.35, 0.306, 2, NULL, 90);"
    "INSERT INTO LINESEGMENT (l_s_id, name, l_id, length, p_count, t_w_id) VALUES "
    "(300, 'Первая', 200, 5.5, 1, 12), (301, 'Вторая', 200, 7.25, 1, 12), (302, 'Своя', 202, 3, 2, 1040);"
    "INSERT INTO TASK (task_id, l_id, l_segment, scheme_id, list_schemes_id, opory, vlt_id, Xyd, culc_rezalt, "
    "data_calc, user_who_calc, createComment, ParamSys1, ParamSys2, Interface) VALUES "
    "(400, 200, '12:5;90;5.5;0.6;0.9;-5;|12:5;90;7.25;0.6;0.9;-5;|', 13, '', '3;5.8;6.3;4.51774', 4, "
    " '12-0.42;12-0.42;', 'notsave', '2024-01-15 10:30:00', 'Администратор', NULL, '3;1;0.5;0.1', "
    " '3;2;0.6;0.2', '0;'),"
    "(401, 201, '', 13, '', '', 4, '', 'notsave', '2024-01-15 10:31:00', 'Администратор', NULL, '3;0;0.5;0.1', "
    " '3;0;0.6;0.2', '0;'),"
    "(402, 202, '1040:5;90;3;0.6;0.9;-5;|', 13, NULL, NULL, 5, NULL, 'notsave', '2024-01-15 10:32:00', "
    " 'Администратор', NULL, NULL, NULL, NULL);"
    // For reading values back: a comment with line breaks, quotes and markup
    // on line 4, a voltage class (330 kV, line 12) without description.
    "INSERT INTO TASK (task_id, l_id, l_segment, scheme_id, vlt_id, culc_rezalt, data_calc, user_who_calc, "
    "createComment) VALUES (403, 4, '', 13, 5, 'notsave', '2024-01-15 10:33:00', 'Администратор', "
    "E'Плавка после ремонта\\nучасток «Завод» & <опора 12>\\r\\nсказал \"хватит\" O''Brien\\tконец');"
    "UPDATE VOLTAGE SET description = NULL WHERE vlt_id = 7;";

// Outcome of one export: whether write() succeeded, the writer's error text, and the bytes that
// reached the buffer, kept even when the export failed.
struct Export
{
    bool ok = false;
    QString error;
    QByteArray bytes;
};

// The error text and bytes are collected whatever write() returns, so a test can inspect both a
// failure message and partial output.
Export exportOf(const QStringList &networks, const QStringList &substations, const QStringList &lines,
                bool withArchive)
{
    QBuffer buffer;
    // The writer gets a buffer already open for writing; a QIODevice that is not open refuses
    // writes.
    buffer.open(QIODevice::WriteOnly);
    NetworkExportWriter writer(networks, substations, lines, withArchive);
    Export result;
    result.ok = writer.write(&buffer);
    result.error = writer.errorString();
    result.bytes = buffer.data();
    return result;
}

// The row elements under the root in document order; an element without
// children is marked with a trailing "/".
QStringList rowElements(const QByteArray &bytes)
{
    QStringList rows;
    QXmlStreamReader xml(bytes);
    // Steps into the root; for "<NewDataSet/>" the loop below finds no child and the list stays
    // empty.
    xml.readNextStartElement(); // the root
    while (xml.readNextStartElement()) {
        QString name = xml.name().toString();
        bool hasColumns = false;
        // Each column is skipped whole, so the next call lands on the following column or returns
        // false at the row's end tag, letting the outer loop move on to the next row.
        while (xml.readNextStartElement()) {
            hasColumns = true;
            xml.skipCurrentElement();
        }
        // A row written as an empty element, as for a key that finds no row, is recorded as e.g.
        // "STATION/".
        rows.append(hasColumns ? name : name + QLatin1Char('/'));
    }
    // A read error makes readNextStartElement return false, so malformed output only shows as a
    // shorter list.
    return rows;
}

// Column texts of every row element of one name, in document order, as "name=text".
QList<QStringList> rowsNamed(const QByteArray &bytes, const QString &element)
{
    QList<QStringList> rows;
    QXmlStreamReader xml(bytes);
    xml.readNextStartElement();
    while (xml.readNextStartElement()) {
        // Rows of other names are still read column by column so the reader stays in step; their
        // columns are then dropped.
        const bool wanted = xml.name() == element;
        QStringList columns;
        while (xml.readNextStartElement()) {
            const QString name = xml.name().toString();
            // readElementText leaves the reader on the column's end tag, so the next call finds
            // the next column. Names are kept as the writer spells them, so comparisons are
            // case-sensitive: "sal" for TYPEWIRES but "Xsys1" for TASK.
            columns.append(name + QLatin1Char('=') + xml.readElementText());
        }
        if (wanted)
            rows.append(columns);
    }
    return rows;
}

// A zero or negative count gives an empty list.
QStringList repeated(const QString &name, int times)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out.append(name);
    return out;
}

// The dictionary rows of a line whose two segments share one catalogue wire type. Each segment
// brings its own TYPEWIRES, BETA_TABLE, MARKWIRES and CLASSWIRES row, grouped by table, so each
// name appears twice in a row.
QStringList reference()
{
    return QStringList{"TYPEWIRES", "TYPEWIRES", "BETA_TABLE", "BETA_TABLE", "MARKWIRES", "MARKWIRES",
                       "CLASSWIRES", "CLASSWIRES"};
}

} // namespace

class TestNetworkExport : public QObject
{
    Q_OBJECT

private:
    // Holds the shared database until cleanupTestCase or freshDatabase resets it.
    std::unique_ptr<TestDatabase> m_db;
    // Rows per table, read on the program's own connection (no new login per call).
    static QString tableCounts()
    {
        PGresult *result = nullptr;
        // concat_ws folds the eight counts into one text cell "a|b|…", so two calls can be
        // compared as plain strings.
        const int rows = g_dbConnection.execQuery(
            QStringLiteral("SELECT concat_ws('|', (SELECT count(*) FROM STATION), (SELECT count(*) FROM SUBSTATION), "
                           "(SELECT count(*) FROM LINE), (SELECT count(*) FROM LINESEGMENT), "
                           "(SELECT count(*) FROM TASK), (SELECT count(*) FROM opory), "
                           "(SELECT count(*) FROM transformator), (SELECT count(*) FROM TYPEWIRES))"),
            result);
        // Any other row count, a failed query included, gives an empty string; callers check for
        // it so two failures cannot pass as equal.
        const QString counts = rows == 1 ? cellText(result, 0, 0) : QString();
        // The result is cleared whenever the query reported a row count, zero included, and left
        // alone when the count is negative.
        if (rows >= 0)
            g_dbConnection.clearResult(result);
        return counts;
    }

    // A database of its own for a test that breaks it.
    void freshDatabase()
    {
        // The old database is released before the new one is made, so the two never exist
        // together.
        m_db.reset();
        m_db.reset(new TestDatabase);
        // A failing check here returns from this helper only; the failure is still recorded
        // against the calling test.
        QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
        QString error;
        // The fixture goes on top of the seed rows, so tests can use both the demonstration keys
        // and the fixture keys.
        QVERIFY2(m_db->exec(QString::fromUtf8(kFixture), &error), qPrintable(error));
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rowElementsOfASelection_data();
    void rowElementsOfASelection();
    void emptySelectionIsAnEmptyRoot();
    void columnElementsByPosition();
    void editedRowsKeepTheirPlace();
    void valuesComeBackUnchangedThroughAReader();
    void keysInsideTaskTextsAreBound_data();
    void keysInsideTaskTextsAreBound();
    void generatedNetworksExportWhole();
    void failingLookUpFailsTheExport();
    void valueXmlCannotCarryFailsTheExport();
    void lostConnectionFailsTheExport();
};

// All test functions share this database, so a test that changes rows must put them back for the
// ones after it.
void TestNetworkExport::initTestCase()
{
    freshDatabase();
}

void TestNetworkExport::cleanupTestCase()
{
    m_db.reset();
}

// Each row gives the chosen keys and the archive flag, with the row element names expected in
// document order.
void TestNetworkExport::rowElementsOfASelection_data()
{
    QTest::addColumn<QStringList>("networks");
    QTest::addColumn<QStringList>("substations");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("withArchive");
    QTest::addColumn<QStringList>("expected");

    // One network, substation and line bring one row each, followed by the line's voltage class.
    const QStringList head{"STATION", "SUBSTATION", "LINE", "VOLTAGE"};
    const QStringList twoSegments = head + QStringList{"LINESEGMENT", "LINESEGMENT"} + reference();
    QTest::newRow("a line of two segments of one wire type")
        << QStringList{"50"} << QStringList{"100"} << QStringList{"200"} << false << twoSegments;
    // Task 400 adds the archive. The second items of its ParamSys1 and ParamSys2 texts ("3;1;…"
    // and "3;2;…") give transformers 1 and 2, and the first item of its tower text "3;5.8;…" gives
    // tower type 3.
    QTest::newRow("the same with its task of two transformers and a tower")
        << QStringList{"50"} << QStringList{"100"} << QStringList{"200"} << true
        << twoSegments + QStringList{"TASK", "TRANSFORMATOR", "TRANSFORMATOR", "OPORY"};
    // Choosing a network does not pull in its substations; only the chosen keys are written.
    QTest::newRow("a network whose substations are not chosen")
        << QStringList{"50"} << QStringList{} << QStringList{} << true << QStringList{"STATION"};
    QTest::newRow("a substation without lines")
        << QStringList{"50"} << QStringList{"101"} << QStringList{} << true << QStringList{"STATION", "SUBSTATION"};
    QTest::newRow("two lines of one voltage class")
        << QStringList{"50"} << QStringList{"100"} << QStringList{"200", "201"} << false
        << QStringList{"STATION", "SUBSTATION", "LINE", "LINE", "VOLTAGE", "VOLTAGE", "LINESEGMENT", "LINESEGMENT"}
               + reference();
    // Segment 302 refers to user wire type 40 as key 1040, and no dictionary rows follow it.
    QTest::newRow("a segment of a user wire type")
        << QStringList{"50"} << QStringList{"100"} << QStringList{"202"} << false << head + QStringList{"LINESEGMENT"};
    // Task 401 has an empty tower text and transformer keys 0, so neither a tower nor a
    // transformer row follows it.
    QTest::newRow("a task with an empty tower text and transformer keys 0")
        << QStringList{} << QStringList{} << QStringList{"201"} << true << QStringList{"LINE", "VOLTAGE", "TASK"};
    // Task 402 has NULL tower and power-system texts; its row is still written, with nothing after
    // it.
    QTest::newRow("a task without tower and power-system texts")
        << QStringList{} << QStringList{} << QStringList{"202"} << true
        << QStringList{"LINE", "VOLTAGE", "LINESEGMENT", "TASK"};
    QTest::newRow("each segment repeats the rows of its wire type")
        << QStringList{} << QStringList{} << QStringList{"4", "200"} << false
        << QStringList{"LINE", "LINE", "VOLTAGE", "VOLTAGE"} + repeated("LINESEGMENT", 5)
               + QStringList{"TYPEWIRES", "TYPEWIRES", "TYPEWIRES", "TYPEWIRES", "TYPEWIRES"}
               + repeated("BETA_TABLE", 5) + repeated("MARKWIRES", 5) + repeated("CLASSWIRES", 5);
    QTest::newRow("archive on, no task on the line")
        << QStringList{} << QStringList{} << QStringList{"12"} << true
        << QStringList{"LINE", "VOLTAGE", "LINESEGMENT", "TYPEWIRES", "BETA_TABLE", "MARKWIRES", "CLASSWIRES"};
    // Keys with no row still get one element each, written empty; since no line is found, no
    // VOLTAGE follows.
    QTest::newRow("rows deleted after the choice leave empty elements")
        << QStringList{"77"} << QStringList{"777"} << QStringList{"7777"} << true
        << QStringList{"STATION/", "SUBSTATION/", "LINE/"};
    QTest::newRow("keys that are no whole numbers find no row")
        << QStringList{"", "1 OR 1=1"} << QStringList{"100;DELETE FROM LINE"} << QStringList{"200 "} << false
        << QStringList{"STATION/", "STATION/", "SUBSTATION/", "LINE", "VOLTAGE", "LINESEGMENT", "LINESEGMENT"}
               + reference();
}

// The table counts must match before and after the export, so the writer changes no rows, even for
// the odd keys above.
void TestNetworkExport::rowElementsOfASelection()
{
    QFETCH(QStringList, networks);
    QFETCH(QStringList, substations);
    QFETCH(QStringList, lines);
    QFETCH(bool, withArchive);
    QFETCH(QStringList, expected);

    const QString before = tableCounts();
    const Export result = exportOf(networks, substations, lines, withArchive);
    QVERIFY2(result.ok, qPrintable(result.error));
    // The root start tag follows the declaration on its own line, and the end tag closes the
    // output with a newline.
    QVERIFY(result.bytes.startsWith(kDeclaration + "<NewDataSet>\n"));
    QVERIFY(result.bytes.endsWith("\n</NewDataSet>\n"));
    QCOMPARE(rowElements(result.bytes), expected);
    // An empty count string means the count query failed; without this check, two failures would
    // compare equal.
    QVERIFY(!before.isEmpty());
    QCOMPARE(tableCounts(), before);
}

// With nothing chosen, the root is a self-closing element and nothing else; it is compared byte
// for byte.
void TestNetworkExport::emptySelectionIsAnEmptyRoot()
{
    const Export result = exportOf({}, {}, {}, true);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.bytes, kDeclaration + "<NewDataSet/>\n");
}

void TestNetworkExport::columnElementsByPosition()
{
    // The rows the task of line 200 reaches, worked from the fixture and the seed rows.
    const Export result = exportOf({"50"}, {"100"}, {"200"}, true);
    QVERIFY2(result.ok, qPrintable(result.error));
    // Columns are compared by name and position, so a change in the writer's column order fails
    // here.
    QCOMPARE(rowsNamed(result.bytes, "STATION"), (QList<QStringList>{{"id=50", "name=Тестовые сети"}}));
    QCOMPARE(rowsNamed(result.bytes, "SUBSTATION"), (QList<QStringList>{{"sbs_id=100", "name=Северная", "bs_id=50"}}));
    QCOMPARE(rowsNamed(result.bytes, "LINE"),
             (QList<QStringList>{{"l_id=200", "name=Две секции", "sbs_id=100", "sbs_id_2=0", "vlt_id=4"}}));
    QCOMPARE(rowsNamed(result.bytes, "VOLTAGE"), (QList<QStringList>{{"vlt_id=4", "name=110", "description=-"}}));
    QCOMPARE(rowsNamed(result.bytes, "LINESEGMENT"),
             (QList<QStringList>{
                 {"l_s_id=300", "name=Первая", "l_id=200", "length=5.5", "p_count=1", "t_w_id=12"},
                 {"l_s_id=301", "name=Вторая", "l_id=200", "length=7.25", "p_count=1", "t_w_id=12"}}));
    const QStringList wire{"t_w_id=12", "name=АС-120/19", "mk_w_id=5", "sal=120", "sst=19", "mal=325", "mst=147",
                           "dpr=1.52", "r20=0.25", "b=2", "dst=0.56", "maxtempinlongtime=90"};
    QCOMPARE(rowsNamed(result.bytes, "TYPEWIRES"), (QList<QStringList>{wire, wire}));
    const QStringList beta{"id=2", "name=1;2", "val=0,00403"};
    QCOMPARE(rowsNamed(result.bytes, "BETA_TABLE"), (QList<QStringList>{beta, beta}));
    const QStringList brand{"mk_w_id=5", "name=АС", "description=Алюминиевый провод со стальным сердечником",
                            "c_w_id=2"};
    QCOMPARE(rowsNamed(result.bytes, "MARKWIRES"), (QList<QStringList>{brand, brand}));
    const QStringList wireClass{"id=2", "name=Фазный провод сталеалюминиевый"};
    QCOMPARE(rowsNamed(result.bytes, "CLASSWIRES"), (QList<QStringList>{wireClass, wireClass}));
    // The NULL createComment is written empty under the name "comment", Interface appears as
    // "interface", and the columns the fixture row does not set come back as "0" (i_pt to Upg2) or
    // empty (Xpeak1, Xpeak2, currentFusion).
    QCOMPARE(rowsNamed(result.bytes, "TASK"),
             (QList<QStringList>{{"task_id=400", "l_id=200",
                                  "l_segment=12:5;90;5.5;0.6;0.9;-5;|12:5;90;7.25;0.6;0.9;-5;|", "scheme_id=13",
                                  "list_schemes_id=", "opory=3;5.8;6.3;4.51774", "vlt_id=4", "i_pt=0", "Xsys1=0",
                                  "Xsys2=0", "Rsys1=0", "Rsys2=0", "Rzaz1=0", "Rzaz2=0", "Rzem=0", "Upg1=0", "Upg2=0",
                                  "Xyd=12-0.42;12-0.42;", "culc_rezalt=notsave", "data_calc=2024-01-15 10:30:00",
                                  "user_who_calc=Администратор", "Xpeak1=", "Xpeak2=", "currentFusion=", "comment=",
                                  "ParamSys1=3;1;0.5;0.1", "ParamSys2=3;2;0.6;0.2", "interface=0;"}}));
    QCOMPARE(rowsNamed(result.bytes, "TRANSFORMATOR"),
             (QList<QStringList>{
                 {"id=1", "delrecord_id=0", "name=ТМ-100/35", "snom=0.1", "uvn=35", "usvn=35", "usn=0", "ussn=0",
                  "unn=0.4", "usnn=0.4", "krpn_minus=2", "krpn_plus=2", "drpn=1.5", "ukz_vn=6.5", "ukz_sn=0",
                  "ukz_nn=0", "pkz=1.9", "pxx=0.5", "ixx=2.6"},
                 {"id=2", "delrecord_id=0", "name=ТМ-160/35", "snom=0.16", "uvn=35", "usvn=35", "usn=0", "ussn=0",
                  "unn=0.4", "usnn=0.4", "krpn_minus=2", "krpn_plus=2", "drpn=2.5", "ukz_vn=6.5", "ukz_sn=0",
                  "ukz_nn=0", "pkz=2.65", "pxx=0.7", "ixx=2.4"}}));
    // The tower row writes ca with all its digits, while the task's own tower text keeps the
    // shorter "4.51774".
    QCOMPARE(rowsNamed(result.bytes, "OPORY"),
             (QList<QStringList>{{"id=3", "delrecord_id=0", "name=П110-5", "us_id=4", "cep=1", "ab=5.8", "bc=6.3",
                                  "ca=4.51774279923061", "a0=2.1", "b0=2.1", "c0=4.2", "hab=4", "hac=4"}}));
}

// The server returns an updated row in a new place unless asked for an order;
// the segments and tasks of a line keep theirs, the order of their keys.
void TestNetworkExport::editedRowsKeepTheirPlace()
{
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO TASK (task_id, l_id, l_segment, scheme_id, vlt_id, culc_rezalt, "
                                      "data_calc, user_who_calc) VALUES (404, 200, '', 13, 4, 'notsave', "
                                      "'2024-01-16 09:00:00', 'Администратор')")));
    // Updating a row to its own values makes the server store a new row version, which an
    // unordered read returns later; segment 300 and task 400 would then follow 301 and 404 unless
    // the writer orders by key.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE LINESEGMENT SET length = length WHERE l_s_id = 300;"
                                      "UPDATE TASK SET l_id = l_id WHERE task_id = 400")));
    const Export result = exportOf({}, {}, {"200"}, true);
    // Task 404 is removed before any check, so a failed check does not leave it behind for later
    // tests.
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM TASK WHERE task_id = 404")));
    QVERIFY2(result.ok, qPrintable(result.error));
    QStringList keys;
    for (const QString &element : {QStringLiteral("LINESEGMENT"), QStringLiteral("TASK")}) {
        // The first column of each row is its key.
        for (const QStringList &row : rowsNamed(result.bytes, element))
            keys << row.first();
    }
    QCOMPARE(keys, (QStringList{"l_s_id=300", "l_s_id=301", "task_id=400", "task_id=404"}));
}

void TestNetworkExport::valuesComeBackUnchangedThroughAReader()
{
    const Export result = exportOf({}, {}, {"4", "12"}, true);
    QVERIFY2(result.ok, qPrintable(result.error));
    const QList<QStringList> tasks = rowsNamed(result.bytes, "TASK");
    QCOMPARE(tasks.size(), 1);
    // Column 24 of a TASK row is "comment". An XML reader turns a literal carriage return plus
    // line feed into one line feed, so "\r\n" only comes back if the writer escapes the carriage
    // return; "&", "<" and the quotes must also come back as written.
    QCOMPARE(tasks.first().at(24), QStringLiteral("comment=Плавка после ремонта\nучасток «Завод» & <опора 12>\r\n"
                                                  "сказал \"хватит\" O'Brien\tконец"));

    // Line 12's class has no description: a description element with start and end tag.
    QCOMPARE(rowsNamed(result.bytes, "VOLTAGE").last(), (QStringList{"vlt_id=7", "name=330", "description="}));
    // An empty element and a start and end tag pair read back as the same text, so only the bytes
    // show that the pair, indented eight spaces, was written.
    QVERIFY(result.bytes.contains("        <vlt_id>7</vlt_id>\n        <name>330</name>\n"
                                  "        <description></description>\n"));
    const QList<QStringList> segments = rowsNamed(result.bytes, "LINESEGMENT");
    QCOMPARE(segments.first().at(3), QStringLiteral("length=11.67"));
    QCOMPARE(segments.last().at(3), QStringLiteral("length=22.7"));
}

// Each row puts a tower text and a ParamSys1 text into task 400. Only the first item of the tower
// text and the second item of ParamSys1 serve as keys, while ParamSys2 stays "3;2;…" and yields
// transformer 2 each time.
void TestNetworkExport::keysInsideTaskTextsAreBound_data()
{
    QTest::addColumn<QString>("opory");
    QTest::addColumn<QString>("paramSys1");
    QTest::addColumn<QStringList>("archive"); // row elements after TASK

    // Items "1" and "1" are whole keys, so tower 1 and transformers 1 and 2 are written; the
    // statements after them are just further items.
    QTest::newRow("statements after the key") << QStringLiteral("1;DROP TABLE TASK")
                                              << QStringLiteral("0;1;DROP TABLE LINE;0")
                                              << QStringList{"TRANSFORMATOR", "TRANSFORMATOR", "OPORY"};
    // "0 OR id > 0" and "1 OR id > 0" are not whole numbers and find nothing, leaving only
    // transformer 2 from ParamSys2.
    QTest::newRow("a condition in place of the key")
        << QStringLiteral("0 OR id > 0;9;5.39;8.6") << QStringLiteral("3;1 OR id > 0;0.5;0.1")
        << QStringList{"TRANSFORMATOR"};
    // "3" finds tower 3; a ParamSys1 of one item has no second item, so only ParamSys2's
    // transformer is written.
    QTest::newRow("one item only") << QStringLiteral("3") << QStringLiteral("3") << QStringList{"TRANSFORMATOR", "OPORY"};
}

void TestNetworkExport::keysInsideTaskTextsAreBound()
{
    QFETCH(QString, opory);
    QFETCH(QString, paramSys1);
    QFETCH(QStringList, archive);
    // Dollar quoting lets the texts go in without escaping their quotes or semicolons.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE TASK SET opory = $$%1$$, ParamSys1 = $$%2$$ WHERE task_id = 400")
                           .arg(opory, paramSys1)));
    // These counts must not change through the export, showing that no text ran as a statement.
    const QString before = tableCounts();
    const Export result = exportOf({}, {}, {"200"}, true);
    QVERIFY2(result.ok, qPrintable(result.error));
    const QStringList rows = rowElements(result.bytes);
    // The row elements after TASK form the archive section: transformers, then towers.
    QCOMPARE(rows.mid(rows.indexOf(QStringLiteral("TASK")) + 1), archive);
    QCOMPARE(tableCounts(), before);
    // Restores the fixture texts for the tests that follow.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE TASK SET opory = '3;5.8;6.3;4.51774', ParamSys1 = '3;1;0.5;0.1' "
                                      "WHERE task_id = 400")));
}

void TestNetworkExport::generatedNetworksExportWhole()
{
    NetworkSpec spec;
    // 2 networks × 2 substations × 2 lines give 8 lines and 24 segments; with every third segment
    // of a user type, 16 segments bring dictionary rows, one in each of four tables.
    spec.networks = 2;
    spec.substationsPerNetwork = 2;
    spec.linesPerSubstation = 2;
    spec.segmentsPerLine = 3;
    spec.userWireTypes = 2;
    spec.userSegmentEvery = 3;
    spec.tasksPerLine = 1;
    QString error;
    QVERIFY2(generateNetworks(spec, &error), qPrintable(error));

    const GeneratedKeys keys = generatedKeys();
    // The generated key lists go straight into the export; 8 lines matches the spec above.
    QCOMPARE(keys.lines.size(), 8);
    const Export result = exportOf(keys.networks, keys.substations, keys.lines, true);
    QVERIFY2(result.ok, qPrintable(result.error));

    // 8 lines of 3 segments, the third of a user wire type; a task per line with two transformers and a tower.
    QMap<QString, int> counts;
    for (const QString &row : rowElements(result.bytes))
        ++counts[row];
    // One VOLTAGE row per line gives 8; one task per line with two transformers and one tower
    // gives 8, 16 and 8.
    QCOMPARE(counts, (QMap<QString, int>{{"STATION", 2}, {"SUBSTATION", 4}, {"LINE", 8}, {"VOLTAGE", 8},
                                         {"LINESEGMENT", 24}, {"TYPEWIRES", 16}, {"BETA_TABLE", 16},
                                         {"MARKWIRES", 16}, {"CLASSWIRES", 16}, {"TASK", 8},
                                         {"TRANSFORMATOR", 16}, {"OPORY", 8}}));
    const QList<QStringList> segments = rowsNamed(result.bytes, "LINESEGMENT");
    QCOMPARE(segments.first().at(1), QStringLiteral("name=Г сеть 1 / ПС 1 / ВЛ 1 / уч. 1"));
    // Index 2 is the third segment of the first line, the user-type one; column 5 is its t_w_id.
    QVERIFY(segments.at(2).at(5).startsWith(QStringLiteral("t_w_id=10")));
    const QStringList task = rowsNamed(result.bytes, "TASK").first();
    // The generated comment holds line breaks, quotes, an apostrophe, "&" and "<", compared as the
    // reader returns them.
    QCOMPARE(task.at(24), QStringLiteral("comment=Задание 1\nлинии «Г сеть 1 / ПС 1 / ВЛ 1»\r\n\"O'Brien\" & <проверка>"));
}

void TestNetworkExport::failingLookUpFailsTheExport()
{
    // A server error in a later section (here the wire classes cannot be read).
    QVERIFY(m_db->exec(QStringLiteral("ALTER TABLE classwires RENAME TO classwires_elsewhere")));
    const Export result = exportOf({"50"}, {"100"}, {"200"}, false);
    QVERIFY(!result.ok);
    // The server's error text names the missing table and reaches the caller through errorString.
    QVERIFY2(result.error.contains(QStringLiteral("classwires")), qPrintable(result.error));

    // The snapshot was rolled back: the connection serves the next export.
    QVERIFY(m_db->exec(QStringLiteral("ALTER TABLE classwires_elsewhere RENAME TO classwires")));
    // With the table renamed back, an export on the same connection has to succeed.
    QVERIFY(exportOf({"50"}, {}, {}, false).ok);
}

void TestNetworkExport::valueXmlCannotCarryFailsTheExport()
{
    // U+0007 may not appear in XML 1.0, not even as a character reference, so the writer cannot
    // carry this comment into the file.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE TASK SET createComment = E'bell \\x07' WHERE task_id = 400")));
    const Export result = exportOf({}, {}, {"200"}, true);
    // The comment is reset before the checks, so later tests see it NULL whatever the outcome.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE TASK SET createComment = NULL WHERE task_id = 400")));
    QVERIFY(!result.ok);
}

void TestNetworkExport::lostConnectionFailsTheExport()
{
    // The test replaces MARKWIRES and terminates the connection, so it starts from a database of
    // its own.
    freshDatabase();
    // The server ends the connection while the brands are read, after seven sections were written.
    QVERIFY(m_db->exec(QStringLiteral(
        "CREATE FUNCTION cut_connection() RETURNS boolean LANGUAGE sql AS 'SELECT pg_terminate_backend(pg_backend_pid())';"
        "ALTER TABLE MARKWIRES RENAME TO markwires_rows;"
        "CREATE VIEW MARKWIRES AS SELECT * FROM markwires_rows WHERE cut_connection();")));
    const Export cut = exportOf({"50"}, {"100"}, {"200"}, false);
    QVERIFY(!cut.ok);
    QVERIFY(!cut.error.isEmpty());

    // The next export opens the connection anew; reading no brands, it goes through.
    const Export next = exportOf({"50"}, {}, {}, false);
    // Only the network row is read here, never the view, so success shows the connection was made
    // again.
    QVERIFY2(next.ok, qPrintable(next.error));
    QVERIFY(next.bytes.contains("<STATION>"));
}

// Runs the test case under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestNetworkExport)
#include "tst_networkexport.moc"
