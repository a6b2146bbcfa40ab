/*
 * Checks the sheet that CReportTros writes for ice melting on ground wires. Each test fills the
 * host, segment data, supply parameters and results, writes the report to a temporary xlsx and
 * reads it back through ReportDump as text lines: "cell format value", "merge range" and "height
 * row value". It then compares those lines with what it expects. init resets all member state
 * before every test, so each test changes only what it needs, and written(count) is the one path
 * from those members to the lines. The last test also hands the written file to LibreOffice.
 */
#include "calc/CRasPG.h"
#include "results/CReportTros.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/results/PlainResultsHost.h"
#include "tests/results/ReportDump.h"
#include "tests/support/OfficeConversion.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// One С-50 wire per phase over 12 km, 9 km of it iced.
SegmentCalcData wire()
{
    SegmentCalcData s;
    s.typeName = QStringLiteral("С-50");
    s.p_count = 1;
    s.length = 12;
    // Lgu is the iced part of the length: it shows as D13 under the iced-length heading, while
    // length 12 shows as B14 in the wire row.
    s.Lgu = 9;
    s.T = -5;
    s.Vv = 4;
    s.Ang = 45;
    s.bg = 0.6;
    s.gamma = 0.9;
    return s;
}

MeltingParams supply(int scheme)
{
    MeltingParams p;
    // These values land in C5 to C7 and in C8 and F8 of the head, and the last two show only for
    // some schemes.
    p.scheme = scheme;
    p.uLin1 = 10.5;
    p.xSys1 = 0.8;
    p.rSys1 = 0.2;
    p.rZaz1 = 0.5;
    p.rZaz2 = 0.7;
    return p;
}

// Melted in 35 min at 150 A, 180 A admissible, 95 °C.
AcResults melted()
{
    AcResults r{};
    // Every slot gets the same numbers, so any segment the report reads agrees. 150 A stays under
    // 180 A and 35 min under the 120 min maxTime of init, so no problem rows appear unless a test
    // pushes one past its limit.
    for (int i = 0; i < AcResults::kSlots; ++i) {
        r.meltingTime[i] = 35;
        r.wireTemp[i] = 95;
        r.wireCurrent[i] = 150;
        r.antiIcingCurrent[i] = 60;
        r.admissibleCurrent[i] = 180;
    }
    return r;
}

} // namespace

class tst_reporttros : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PlainResultsHost m_host;
    // The arrays are handed whole to CReportTros; the count given to written() says how many
    // leading entries it uses.
    SegmentCalcData m_segments[kMaxSegments];
    MeltingParams m_params[kMaxSegments];
    AcResults m_results{};

    QStringList written(int count)
    {
        // Every call writes to the same tros.xlsx in the one temporary folder, overwriting the
        // last report, and returns the lines of its report sheet.
        return ReportDump::sheet(ReportDump::reportSheet(ReportDump::writeAndRead(
            CReportTros(m_host, count, m_segments, m_params, m_results), m_dir.filePath(QStringLiteral("tros.xlsx")))));
    }
    // Every segment gets the same supply, so the chosen scheme holds for all of them.
    void useScheme(int scheme) { std::fill(std::begin(m_params), std::end(m_params), supply(scheme)); }

private slots:
    void init();
    void oneSegmentOfAWireToEarth();
    void earthingRowFollowsTheScheme_data();
    void earthingRowFollowsTheScheme();
    void twoSegmentsAndTheirProblems();
    void withoutSegmentsOnlyTheHead();
    void opensWholeInLibreOffice();
};

void tst_reporttros::init()
{
    QVERIFY(m_dir.isValid());
    // One test object serves every test function, so members keep what the previous test left
    // until they are reset here; only m_dir is shared, as the folder all reports are written to.
    m_host = PlainResultsHost();
    m_host.settings.maxTime = 120;
    m_host.voltage = QStringLiteral("110");
    m_host.line = QStringLiteral("Восточная-Северная Трос");
    m_host.scheme = QStringLiteral("Трос-земля");
    m_host.names = QStringList{QStringLiteral("Трос-1"), QStringLiteral("Трос-2")};
    std::fill(std::begin(m_segments), std::end(m_segments), wire());
    // This default is one of the schemes that show the earthing resistances, which is why the
    // single-segment test expects C8 and F8.
    useScheme(CRasPG::cTZW);
    m_results = melted();
}

void tst_reporttros::oneSegmentOfAWireToEarth()
{
    // Rows 10 and 11 are the two heading rows and get height 28. The segment then takes three
    // rows: its merged title in 12, the weather and ice in 13, and the wire results in 14, where
    // "1x С-50" joins p_count and typeName.
    const QStringList expected = {
        "A1 fmt0 \"Расчет параметров плавки гололеда на тросах\"",
        "A2 fmt0 \"ВЛ 110 кВ Восточная-Северная Трос\"",
        "A4 fmt6 \"Схема плавки: \"",
        "C4 \"Трос-земля\"",
        "A5 fmt6 \"U лин1, кВ: \"",
        "C5 fmt29 10.5",
        "A6 fmt6 \"X сис1,Ом: \"",
        "C6 0.8",
        "A7 fmt6 \"R сис1,Ом: \"",
        "C7 0.2",
        "A8 fmt6 \"R заз1,Ом: \"",
        "C8 0.5",
        "E8 fmt6 \"R заз2,Ом: \"",
        "F8 0.7",
        "A10 fmt9 \"Температура воздуха\"",
        "B10 fmt9 \"Скорость ветра, м/с\"",
        "C10 fmt9 \"Угол ветра\"",
        "D10 fmt9 \"Длина гол. участка, км\"",
        "E10 fmt9 \"Толщина ст. гол., см\"",
        "F10 fmt13 \"Уд. Вес гол., г/cм3\"",
        "A11 fmt15 \"Тип троса\"",
        "B11 fmt15 \"Длина линии, км\"",
        "C11 fmt15 \"Ток плавки, А\"",
        "D11 fmt15 \"Макс.доп. ток, А\"",
        "E11 fmt15 \"Температура троса\"",
        "F11 fmt21 \"Время плавки, мин\"",
        "A12 fmt24 \"Наименование участка: Трос-1\"",
        "A13 fmt22 -5",
        "B13 fmt22 4",
        "C13 fmt22 45",
        "D13 fmt22 9",
        "E13 fmt22 0.6",
        "F13 fmt24 0.9",
        "A14 fmt22 \"1x С-50\"",
        "B14 fmt22 12",
        "C14 fmt22 150",
        "D14 fmt22 180",
        "E14 fmt22 95",
        "F14 fmt24 35",
        "merge A1:F1",
        "merge A2:F2",
        "merge A4:B4",
        "merge C4:G4",
        "merge A5:B5",
        "merge A6:B6",
        "merge A7:B7",
        "merge A8:B8",
        "merge A12:F12",
        "height 10 28",
        "height 11 28",
    };
    QCOMPARE(written(1), expected);
}

void tst_reporttros::earthingRowFollowsTheScheme_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("shown");
    // The first six schemes are expected to show the resistance values, the last two to hide them.
    QTest::newRow("cTZW") << int(CRasPG::cTZW) << true;
    QTest::newRow("cTZW_UF") << int(CRasPG::cTZW_UF) << true;
    QTest::newRow("c2TZW") << int(CRasPG::c2TZW) << true;
    QTest::newRow("c2TZW_UF") << int(CRasPG::c2TZW_UF) << true;
    QTest::newRow("cTZD") << int(CRasPG::cTZD) << true;
    QTest::newRow("c2TZD") << int(CRasPG::c2TZD) << true;
    QTest::newRow("cTTW") << int(CRasPG::cTTW) << false;
    QTest::newRow("cTTD") << int(CRasPG::cTTD) << false;
}

void tst_reporttros::earthingRowFollowsTheScheme()
{
    QFETCH(int, scheme);
    QFETCH(bool, shown);
    useScheme(scheme);
    const QStringList lines = written(1);
    // The labels stay either way; the values and the height tell.
    QVERIFY(lines.contains(QStringLiteral("A8 fmt6 \"R заз1,Ом: \"")));
    QVERIFY(lines.contains(QStringLiteral("E8 fmt6 \"R заз2,Ом: \"")));
    QCOMPARE(lines.contains(QStringLiteral("C8 0.5")), shown);
    QCOMPARE(lines.contains(QStringLiteral("F8 0.7")), shown);
    // A hidden row is not removed but shrunk to height 0.01, so its labels remain in the file.
    QCOMPARE(lines.contains(QStringLiteral("height 8 0.01")), !shown);
}

void tst_reporttros::twoSegmentsAndTheirProblems()
{
    // Segment 1 runs over time and over its admissible current; segment 2 has no ice.
    m_results.meltingTime[0] = 130;
    m_results.wireCurrent[0] = 200;
    m_segments[1].Lgu = 0;
    m_results.meltingTime[1] = 0;
    m_host.markUnit(2);
    const QStringList lines = written(2);

    // Segment n starts at row 12 + 3(n-1): the second one's title is in row 15 and its wire row in
    // 17.
    for (const char *line : {"A12 fmt24 \"Наименование участка: Трос-1\"", "F14 fmt24 \"Более 120\"",
                             "A15 fmt24 \"Наименование участка: Трос-2\"", "D16 fmt22 0",
                             "A17 fmt22 \"1x С-50\"", "F17 fmt24 \"Плавки нет\"", "merge A15:F15"})
        QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
    // The pattern takes column A of rows 18 to 29; the expected list begins at A21, so rows 18 to
    // 20 hold nothing in column A.
    const QStringList problems = ReportDump::matching(lines, QStringLiteral("^A(1[89]|2\\d) "));
    QCOMPARE(problems,
             (QStringList{"A21 \"Участок Трос-1 содержит следующие ошибки:\"",
                          "A22 \"- Ток плавки гололёда больше максимально допустимого тока провода.\"",
                          "A23 \"- Время плавки выходит за допустимый диапазон (более 120 минут).\"",
                          "A24 \"Участок Трос-2 содержит следующие ошибки:\"",
                          "A25 \"- Расчет прерван пользователем\""}));
}

void tst_reporttros::withoutSegmentsOnlyTheHead()
{
    const QStringList lines = written(0);
    // With no segments, the last cell is the F11 heading and the last merge is A8:B8, so no
    // segment row or merge follows the head.
    QCOMPARE(ReportDump::matching(lines, QStringLiteral("^[A-Z]+\\d+ ")).last(),
             QStringLiteral("F11 fmt21 \"Время плавки, мин\""));
    QCOMPARE(ReportDump::matching(lines, QStringLiteral("^merge ")).last(), QStringLiteral("merge A8:B8"));
}

// LibreOffice opens the report and its load sheet as written.
void tst_reporttros::opensWholeInLibreOffice()
{
    // The load sheet adds a second sheet; officeMismatch returns an empty string when LibreOffice
    // reads the file as written.
    m_host.loadSheet = true;
    m_host.loads = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    written(2);
    QCOMPARE(officeMismatch(m_dir.filePath(QStringLiteral("tros.xlsx"))), QString());
}

QTEST_MAIN(tst_reporttros)
#include "tst_reporttros.moc"
