/*
 * Checks writeMovedSegments against a fresh test database. Each case builds file records in memory
 * with fileOf and passes a list of moves: a line id, a record index and the caption to store. It
 * then checks the returned outcome (counts, skipped lists and failure text) and reads LINESEGMENT
 * and TASK back as text. The cases cover several lines in one run, a line that is empty at its
 * first move, an unknown cross-section, a DC scheme, unknown schemes, a trigger that refuses the
 * task insert, and an empty move list.
 */
#include "data/CDbConnection.h"
#include "exchange/ConfigFileReader.h"
#include "exchange/ConfigFileWrite.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

#include <memory>

namespace {

// One read segment, set up by hand: the writer reads records, not bytes.
struct Segment
{
    QString name1;
    QString name2;
    // Copied into both the input row and the calculation segment, so the stored segment length is
    // this value.
    double length;
    // Aluminium and steel cross-sections, matched against the wire catalogue; 70/11 comes back as
    // wire key 6 and 300/48 as key 1 in the expected rows.
    double sal;
    double sst;
    // Scheme code from the file, turned into a SCHEME key by the writer; -90 and 29 in the Tros
    // case find no usable key.
    int scheme;
    // Voltage code from the file; the DC case passes -1.
    int voltage;
    // Stored as p_count; the default of 1 lets the seven-value initializers leave one wire.
    int wires = 1;
};

// Builds three lists with one entry per record at the same index k: the input row with names and
// length, the calculation segment, and the melting parameters. Every value not taken from the
// Segment is either a constant or derived from k, so each stored field can be traced back to the
// record it came from.
ConfigFileData fileOf(const QString &type, const QVector<Segment> &segments)
{
    ConfigFileData data;
    data.type = type;
    for (int k = 0; k < segments.size(); ++k) {
        const Segment &s = segments.at(k);
        CalcInputRow row;
        row.name1 = s.name1;
        row.name2 = s.name2;
        row.length = s.length;
        SegmentCalcData segment;
        segment.SAl = s.sal;
        segment.Sst = s.sst;
        segment.length = s.length;
        segment.p_count = s.wires;
        // Weather and ice values that tell the records apart: wind speed 5 + k, angle 90,
        // iced length 0.5 k, ice wall 1.5, ice weight 0.9, air temperature -5 - k.
        segment.Vv = 5 + k;
        segment.Ang = 90;
        segment.Lgu = 0.5 * k;
        segment.bg = 1.5;
        segment.gamma = 0.9;
        segment.T = -5 - k;
        // The expected Xyd text shows this value with six significant digits: 0.412346 for k 0,
        // 1.41235 for k 1, 3.41235 for k 3.
        segment.xUd = 0.4123456 + k;
        MeltingParams melting;
        melting.scheme = s.scheme;
        melting.uClass = s.voltage;
        // The only supply value that differs by record, so the Xsys1 stored in a task shows which
        // record supplied it: 1.5 means record 0.
        melting.xSys1 = 1.5 + k;
        melting.xSys2 = 2.5;
        melting.rSys1 = 0.25;
        melting.rSys2 = 0.125;
        melting.rZaz1 = 0.5;
        melting.rZaz2 = 0.75;
        melting.rUd = 0.05;
        melting.uLin1 = 10.5;
        melting.uLin2 = 6.3;
        // Both reactances exceed six significant digits; the expected task holds 0.333333 and
        // 12345700.
        melting.xReak1 = 1.0 / 3;
        melting.xReak2 = 12345678;
        data.rows.append(row);
        data.segments.append(segment);
        data.melting.append(melting);
    }
    return data;
}

// A fixed time, so the stored data_calc can be compared as an exact string.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 20, 30));

// The seeded ids this test relies on.
const int kWireAc70 = 6;   // АС-70/11: SAl 70, Sst 11
const int kWireAc300 = 1;  // АС-300/48
// Keys expected in TASK.scheme_id.
const int kSchemeC2FKz = 21;
const int kSchemeCF_F22 = 4;
// Voltage keys give the three lines their classes in init and are expected in TASK.vlt_id.
const int kVoltage110 = 4;
const int kVoltage10 = 2;
const int kVoltage220 = 5;

} // namespace

// Each slot gets its own database: init builds and seeds it, and cleanup drops it, so no case sees
// another case's rows.
class TestConfigFileWrite : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    int m_lineA = 0; // holds the segment "Старый" before every test
    // Line B has class 10 and line C class 220; both start with no segments.
    int m_lineB = 0;
    int m_lineC = 0;

    // One text line per segment of the line, in l_s_id order, with its columns joined by '|' as
    // the expected strings show: name, length, p_count, t_w_id.
    QString segmentsOf(int line) const
    {
        return m_db->rows(QStringLiteral("SELECT name, length, p_count, t_w_id FROM LINESEGMENT WHERE l_id=%1 "
                                         "ORDER BY l_s_id")
                              .arg(line))
            .join(QLatin1Char('\n'));
    }
    // One string per TASK row of the line, in task_id order; the last column reads t when opory is
    // NULL.
    QStringList tasksOf(int line) const
    {
        return m_db->rows(QStringLiteral("SELECT l_segment, scheme_id, vlt_id, Xsys1, Xsys2, Rsys1, Rsys2, Rzaz1, "
                                         "Rzaz2, Rzem, Upg1, Upg2, Xyd, culc_rezalt, data_calc, user_who_calc, "
                                         "Xpeak1, Xpeak2, opory IS NULL FROM TASK WHERE l_id=%1 ORDER BY task_id")
                              .arg(line));
    }
    // The table name is pasted into the SQL, so only fixed names are passed.
    int count(const QString &table) const { return m_db->scalar("SELECT count(*) FROM " + table).toInt(); }

private slots:
    void init();
    void cleanup();
    void movesOntoLinesWriteSegmentsAndOneTask();
    void lineFilledFromTheFileGetsATaskForAllItsSegments();
    void unknownCrossSectionIsSkippedAndNamed();
    void directCurrentTaskTakesItsLinesClass();
    void unknownSchemeSkipsTheTask();
    void refusedStatementKeepsNothing();
    void noMovesWriteNothing();
};

void TestConfigFileWrite::init()
{
    m_db.reset(new TestDatabase);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    // Network, then substation, then lines: each insert returns the key the next one needs.
    const QString network = m_db->scalar("INSERT INTO STATION (name) VALUES ('Сеть записи') RETURNING id");
    const QString substation =
        m_db->scalar("INSERT INTO SUBSTATION (name, bs_id) VALUES ('ПС Запись', " + network + ") RETURNING sbs_id");
    // %1 is the name, %2 the substation used for both ends, and the second arg call fills %3 with
    // the voltage key.
    const auto line = [&](const QString &name, int voltage) {
        return m_db
            ->scalar(QStringLiteral("INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) VALUES ('%1', %2, %2, %3) "
                                    "RETURNING l_id")
                         .arg(name, substation)
                         .arg(voltage))
            .toInt();
    };
    m_lineA = line("ВЛ А", kVoltage110);
    m_lineB = line("ВЛ Б", kVoltage10);
    m_lineC = line("ВЛ В", kVoltage220);
    // Line A starts with one segment of length 3, one wire and wire key 1, which comes first in
    // every A listing.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) "
                                      "VALUES ('Старый', %1, 3, 1, 1)")
                           .arg(m_lineA)));
}

void TestConfigFileWrite::cleanup()
{
    // Dropping the database here keeps rows from leaking into the next case.
    m_db.reset();
}

void TestConfigFileWrite::movesOntoLinesWriteSegmentsAndOneTask()
{
    // Records 0 and 1 carry 70/11 with scheme code 0, records 2 and 3 carry 300/48 with scheme
    // code 1, and all use voltage code 3. The apostrophe in record 1's second name must come back
    // unchanged.
    const ConfigFileData data = fileOf("AC", {{"ПС Север", "оп. 1", 1.2345678, 70, 11, 0, 3},
                                              {"оп. 1", "O'Brien", 2.5, 70, 11, 0, 3},
                                              {"оп. 5", "оп. 6", 4, 300, 48, 1, 3},
                                              {"оп. 3", "ПС Юг", 0.75, 300, 48, 1, 3}});
    const int tasksBefore = count("TASK");
    // Moves go A, A, B, A, so the run leaves A and returns to it.
    const ConfigWriteOutcome outcome =
        writeMovedSegments(g_dbConnection,
                           {{m_lineA, 0, "ПС Север/оп. 1"}, {m_lineA, 1, "оп. 1/O'Brien"},
                            {m_lineB, 2, "оп. 5/оп. 6"}, {m_lineA, 3, "оп. 3/ПС Юг"}},
                           data, kNow);
    QVERIFY2(!outcome.failed, qPrintable(outcome.failure));
    QCOMPARE(outcome.segmentsStored, 4);
    QCOMPARE(outcome.tasksStored, 1);
    // The old segment comes first, then records 0, 1 and 3 in move order. Length 1.2345678 reads
    // back as 1.23457.
    QCOMPARE(segmentsOf(m_lineA), QStringLiteral("Старый|3|1|1\nПС Север/оп. 1|1.23457|1|6\n"
                                                 "оп. 1/O'Brien|2.5|1|6\nоп. 3/ПС Юг|0.75|1|1"));
    QCOMPARE(segmentsOf(m_lineB), QStringLiteral("оп. 5/оп. 6|4|1|1"));
    // A held a segment before: one task, although the run came back to A after B.
    // The old segment came from no file record and adds nothing; the first
    // matching record (0) gives the supply values, the last matching row
    // (record 3, c2FKz) the scheme and class.
    QCOMPARE(count("TASK"), tasksBefore + 1);
    // l_segment holds one entry per record 0, 1 and 3: wire key, colon, then
    // Vv;Ang;Lgu;bg;gamma;T. For record 3 that is 8;90;1.5;1.5;0.9;-8. Each entry is followed by
    // '|', which gives the empty field before the scheme. Xyd lists wire key and xUd per record.
    QCOMPARE(tasksOf(m_lineA),
             QStringList{QStringLiteral("%1:5;90;0;1.5;0.9;-5;|%1:6;90;0.5;1.5;0.9;-6;|%2:8;90;1.5;1.5;0.9;-8;||%3|%4|"
                                        "1.5|2.5|0.25|0.125|0.5|0.75|0.05|10.5|6.3|"
                                        "%1-0.412346;%1-1.41235;%2-3.41235;|none.xls|2026-12-13 10:20:30|"
                                        "Администратор|0.333333|12345700|t")
                             .arg(kWireAc70)
                             .arg(kWireAc300)
                             .arg(kSchemeC2FKz)
                             .arg(kVoltage110)});
    // Line B was empty at its only move, so it gets no task.
    QVERIFY(tasksOf(m_lineB).isEmpty());
}

void TestConfigFileWrite::lineFilledFromTheFileGetsATaskForAllItsSegments()
{
    // All three records use scheme code 2 and voltage code 2; the moves go C, B, C.
    const ConfigFileData data = fileOf("AC", {{"а", "б", 1, 70, 11, 2, 2},
                                              {"в", "г", 2, 70, 11, 2, 2},
                                              {"д", "е", 3, 70, 11, 2, 2}});
    const ConfigWriteOutcome outcome = writeMovedSegments(
        g_dbConnection, {{m_lineC, 0, "а/б"}, {m_lineB, 1, "в/г"}, {m_lineC, 2, "д/е"}}, data, kNow);
    QVERIFY2(!outcome.failed, qPrintable(outcome.failure));
    // C was empty at its first move and held "а/б" when the run came back to it.
    QCOMPARE(tasksOf(m_lineB), QStringList());
    const QStringList tasks = tasksOf(m_lineC);
    QCOMPARE(tasks.size(), 1);
    const QStringList task = tasks.first().split(QLatin1Char('|'));
    // Entries for records 0 and 2 (Vv 5 and 7, Lgu 0 and 1, T -5 and -7), then the empty field
    // after the last '|'.
    QCOMPARE(task.mid(0, 3), (QStringList{"6:5;90;0;1.5;0.9;-5;", "6:7;90;1;1.5;0.9;-7;", ""}));
    QCOMPARE(task.at(3), QString::number(6)); // cZmY
    QCOMPARE(task.at(4), QString::number(kVoltage220)); // class key U220
    // xUd of records 0 and 2, 0.4123456 and 2.4123456, at six significant digits.
    QCOMPARE(task.at(14), QStringLiteral("6-0.412346;6-2.41235;"));
}

void TestConfigFileWrite::unknownCrossSectionIsSkippedAndNamed()
{
    // 123.25/7 is in no catalogue wire, so record 0 is skipped and named with its caption and its
    // cross-sections in parentheses; record 1 is still stored.
    const ConfigFileData data = fileOf("AC", {{"а", "б", 1, 123.25, 7, 0, 3}, {"в", "г", 2, 70, 11, 0, 3}});
    const ConfigWriteOutcome outcome =
        writeMovedSegments(g_dbConnection, {{m_lineB, 0, "а/б"}, {m_lineB, 1, "в/г"}}, data, kNow);
    QVERIFY(!outcome.failed);
    QCOMPARE(outcome.skippedSegments, QStringList{QStringLiteral("а/б (123.25/7)")});
    QCOMPARE(segmentsOf(m_lineB), QStringLiteral("в/г|2|1|6"));
}

void TestConfigFileWrite::directCurrentTaskTakesItsLinesClass()
{
    // One DC record with scheme code 12, voltage code -1 and two wires.
    const ConfigFileData data = fileOf("DC", {{"а", "б", 1, 70, 11, 12, -1, 2}});
    const ConfigWriteOutcome outcome = writeMovedSegments(g_dbConnection, {{m_lineA, 0, "а/б"}}, data, kNow);
    QVERIFY2(!outcome.failed, qPrintable(outcome.failure));
    // p_count 2 comes from the record's wire count.
    QCOMPARE(segmentsOf(m_lineA), QStringLiteral("Старый|3|1|1\nа/б|1|2|6"));
    // value(0) on an empty list gives an empty string, so a missing task fails the comparisons
    // below instead of crashing.
    const QStringList task = tasksOf(m_lineA).value(0).split(QLatin1Char('|'));
    // With one segment, the split puts the scheme at index 2 and the class at index 3.
    QCOMPARE(task.value(2), QString::number(kSchemeCF_F22));
    QCOMPARE(task.value(3), QString::number(kVoltage110));
}

void TestConfigFileWrite::unknownSchemeSkipsTheTask()
{
    // A scheme code without a key, and one whose key the database does not hold.
    QVERIFY(m_db->exec("UPDATE SCHEME SET name = 'cTTD-old' WHERE name = 'cTTD'"));
    // Tros records with scheme codes -90 and 29 on the same line.
    const ConfigFileData data = fileOf("Tros", {{"а", "б", 1, 70, 11, -90, 3}, {"в", "г", 1, 70, 11, 29, 3}});
    const int tasksBefore = count("TASK");
    const ConfigWriteOutcome outcome =
        writeMovedSegments(g_dbConnection, {{m_lineA, 0, "а/б"}, {m_lineA, 1, "в/г"}}, data, kNow);
    QVERIFY(!outcome.failed);
    QCOMPARE(outcome.segmentsStored, 2);
    // The segments are stored, but the line's task is left out and the line is named.
    QCOMPARE(outcome.skippedTasks, QStringList{QStringLiteral("ВЛ А")});
    QCOMPARE(count("TASK"), tasksBefore);
}

void TestConfigFileWrite::refusedStatementKeepsNothing()
{
    // Every TASK insert raises; the exception's text is expected back as the failure.
    QVERIFY(m_db->exec("CREATE FUNCTION refuse_task() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$BEGIN RAISE EXCEPTION 'задачи не принимаются'; END$$;"
                       "CREATE TRIGGER refuse BEFORE INSERT ON TASK FOR EACH ROW EXECUTE FUNCTION refuse_task();"));
    const ConfigFileData data = fileOf("AC", {{"а", "б", 1, 70, 11, 0, 3}});
    const int segmentsBefore = count("LINESEGMENT");
    const ConfigWriteOutcome outcome = writeMovedSegments(g_dbConnection, {{m_lineA, 0, "а/б"}}, data, kNow);
    QVERIFY(outcome.failed);
    QCOMPARE(outcome.failure, QStringLiteral("задачи не принимаются"));
    // The segment written before the refused task is not kept either.
    QCOMPARE(outcome.segmentsStored, 0);
    QCOMPARE(count("LINESEGMENT"), segmentsBefore);
    // PQTRANS_IDLE means the connection is left with no open or aborted transaction.
    QCOMPARE(PQtransactionStatus(g_dbConnection.conn), PQTRANS_IDLE);
}

void TestConfigFileWrite::noMovesWriteNothing()
{
    const int segmentsBefore = count("LINESEGMENT");
    // An empty move list and an empty file.
    const ConfigWriteOutcome outcome = writeMovedSegments(g_dbConnection, {}, fileOf("AC", {}), kNow);
    QVERIFY(!outcome.failed);
    QCOMPARE(count("LINESEGMENT"), segmentsBefore);
}

QTEST_MAIN(TestConfigFileWrite)
#include "tst_configfilewrite.moc"
