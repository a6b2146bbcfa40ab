/*
 * Tests the workbook that CReportDC writes for direct-current and rectifier melting runs. Each
 * test builds its inputs in the fixture members, writes the report to dc.xlsx in a temporary
 * folder, and reads it back through ReportDump as text lines: cells with their format and value,
 * merges, and row heights. init rebuilds every member before each test. m_run holds pointers into
 * those members, so a test changes a member after init and the write sees the change. Most tests
 * compare whole sheets or pick out lines by regular expression, so one moved row shows up as a
 * mismatch.
 */
#include "calc/CRasPG.h"
#include "results/CReportDC.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/results/PlainResultsHost.h"
#include "tests/results/ReportDump.h"
#include "tests/support/OfficeConversion.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// The problem line that overTimeCountsOnlyTheCyclesRun expects once a run's melting time passes
// settings.maxTime of 120.
const QString kOverTime = QStringLiteral("- Время плавки выходит за допустимый диапазон (более 120 минут).");

// Two АС-240/32 wires per phase, the wind from 270°.
SegmentCalcData segment()
{
    // p_count = 2 halves the rectified current per wire, so 1500 A gives the 750 A in C17. It also
    // makes the wire cell read "2x АС-240/32". With Ang = 270, the tests expect an attack angle of
    // 90 in B32.
    SegmentCalcData s = CalcFixtures::icedAc240();
    s.p_count = 2;
    s.Ang = 270;
    return s;
}

// End 1 and end 2 get different values, so each expected cell shows which end it came from. For
// one-end schemes, row 8 (the second supply) is hidden with height 0.01 even though uLin2 is set.
MeltingParams supply(int scheme)
{
    MeltingParams p;
    p.scheme = scheme;
    p.uLin1 = 10;
    p.uLin2 = 11;
    p.xSys1 = 1.2;
    p.xSys2 = 1.3;
    p.xReak1 = 2.5;
    p.xReak2 = 2.6;
    p.rZaz1 = 0.5;
    p.rZaz2 = 0.6;
    return p;
}

// Two cycles of a run over two segments; cycle 3 holds an earlier run's -1s.
CycleState twoCycles()
{
    CycleState cs;
    // Zeroing every byte leaves all fields that are not set below at 0, including later cycles'
    // currents and times.
    std::memset(&cs, 0, sizeof cs);
    cs.cycleCount = 2;
    cs.maxPower = 3.5;
    cs.steadyPower = 2.25;
    // lastAcCurrent is indexed by cycle; cycle 1's 410 is the steady phase current in B19.
    const double ac[] = {410, 420, 430};
    std::copy(std::begin(ac), std::end(ac), cs.lastAcCurrent);
    for (int k = 0; k < 4; ++k) {
        // Indexed by segment k: segment 1 gets 900 (B37) and segment 4 gets 930 (H42 in the
        // four-segment test).
        cs.admissibleCurrent[k] = 900 + 10 * k;
        cs.antiIcingCurrent[k] = 300 + 10 * k;
        // meltingTime[cycle][segment]: cycle 1 of segment 1 is 35 (B46), and cycle 2 of segment 2
        // is 51 (D57). Slot 2 keeps -1, which a two-cycle run never reads.
        cs.meltingTime[0][k] = 35 + k;
        cs.meltingTime[1][k] = 50 + k;
        cs.meltingTime[2][k] = -1;
    }
    return cs;
}

CycleTotals twoCycleTotals()
{
    CycleTotals ct;
    std::memset(&ct, 0, sizeof ct);
    // One nominal-time current per segment, with only three entries, so a fourth segment's cell in
    // row 43 stays empty.
    const double found[] = {1000, 1100, 1200};
    std::copy(std::begin(found), std::end(found), ct.foundCurrent);
    ct.startAcCurrent = 640;
    ct.startCurrentA = 1600;
    // The initial current of one wire, compared against each segment's admissible current. At 800
    // it stays below segment 1's 900, so no problem is listed.
    ct.startWireCurrentA = 800;
    ct.startCurrentB = 1610;
    ct.startCurrentC = 1620;
    // Per-cycle currents per phase. With two wires per phase, cycle 1's 1500/1510/1520 become
    // 750/755/760 per wire.
    const double a[] = {1500, 1560, 0}, b[] = {1510, 1570, 0}, c[] = {1520, 1580, 0};
    std::copy(std::begin(a), std::end(a), ct.currentA);
    std::copy(std::begin(b), std::end(b), ct.currentB);
    std::copy(std::begin(c), std::end(c), ct.currentC);
    // Both the initial and the per-cycle earth currents are nonzero, so none of the earth rows is
    // hidden.
    ct.startEarthCurrent = 30;
    ct.earthCurrent[0] = 20;
    ct.earthCurrent[1] = 10;
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 4; ++k) {
            // tempX[cycle][segment]: for cycle 1, segment 1, this gives 60, 61 and 62 in phases A,
            // B and C (rows 43 to 45).
            ct.tempA[j][k] = 60 + 10 * j + k;
            ct.tempB[j][k] = 61 + 10 * j + k;
            ct.tempC[j][k] = 62 + 10 * j + k;
        }
    return ct;
}

} // namespace

class tst_reportdc : public QObject
{
    Q_OBJECT

private:
    // Shared by every test; each write replaces dc.xlsx.
    QTemporaryDir m_dir;
    PlainResultsHost m_host;
    // All kMaxSegments entries are filled, though only the first m_run.count are reported.
    SegmentCalcData m_segments[kMaxSegments];
    MeltingParams m_params[kMaxSegments];
    CycleState m_state;
    CycleTotals m_totals;
    // Power per minute in watts, where element 0 is never written. A std::nullopt in Q or S prints
    // as "-" in the table.
    QVector<double> m_p;
    RectifierPowerList m_q, m_s;
    CReportDC::Run m_run;

    // Sets how many segments the report covers, writes a fresh CReportDC with the current host and
    // run, and returns the workbook as read back from disk.
    QJsonObject written(int count)
    {
        m_run.count = count;
        return ReportDump::writeAndRead(CReportDC(m_host, m_run), m_dir.filePath(QStringLiteral("dc.xlsx")));
    }
    // The report sheet as ReportDump lines, for tests that look at that sheet alone.
    QStringList report(int count) { return ReportDump::sheet(ReportDump::reportSheet(written(count))); }
    // Every segment gets the same supply, so a scheme change applies to the whole run.
    void useScheme(int scheme) { std::fill(std::begin(m_params), std::end(m_params), supply(scheme)); }
    // A rectifier run whose units at both ends gave a regime.
    void rectifierRun(int scheme)
    {
        // The scheme is set first, because the host and run fields below do not depend on it.
        useScheme(scheme);
        m_host.kind = QStringLiteral("UP");
        m_host.rectifier = true;
        // One empty message per end means neither unit reported an error.
        // rectifierErrorEndsTheReport replaces the second one.
        m_run.messages = {QString(), QString()};
        m_run.unit1 = CalcFixtures::rectifierEnd(1);
        m_run.unit2 = CalcFixtures::rectifierEnd(2);
    }

private slots:
    void init();
    void plainDcRunOfOneSegment();
    void rectifierPowers_data();
    void rectifierPowers();
    void rectifierRunHasItsPowerTable();
    void rectifierErrorEndsTheReport();
    void withoutCyclesTheBlocksMoveUp();
    void withoutEarthCurrentTheEarthRowsHide();
    void overTimeCountsOnlyTheCyclesRun();
    void segmentsBeyondTheThirdHaveNoNominalCurrent();
    void segmentWithoutIceHasNoMelting();
    void earthResistancesOfEarthedSchemes();
    void opensWholeInLibreOffice();
};

void tst_reportdc::init()
{
    // A failed temporary folder fails each test here, before any file is written.
    QVERIFY(m_dir.isValid());
    // The host is rebuilt so that flags one test sets (rectifier, loadSheet, loads) do not carry
    // over to the next.
    m_host = PlainResultsHost();
    m_host.kind = QStringLiteral("DC");
    // maxTime feeds the "больше 120" cell and the overtime problem. nominTime names the
    // "40-минутной" current row.
    m_host.settings.maxTime = 120;
    m_host.settings.nominTime = 40;
    m_host.scheme = QStringLiteral("Провод-провод");
    m_host.length = 12.5;
    m_host.iced = 8;
    // Four names cover the widest test; segment 4's name is expected in H32.
    m_host.names = QStringList{QStringLiteral("Северный-1"), QStringLiteral("Северный-2"),
                               QStringLiteral("Северный-3"), QStringLiteral("Северный-4")};
    std::fill(std::begin(m_segments), std::end(m_segments), segment());
    useScheme(CRasPG::cF_F10);
    m_state = twoCycles();
    m_totals = twoCycleTotals();
    // Divided by 10^6 in the table: 1500000 W prints as 1.5 on the row for minute 1.01.
    m_p = {0, 1500000, 2500000, 3000000};
    m_q = {0.0, 1000000.0, std::nullopt, 2000000.0};
    m_s = {0.0, 1800000.0, std::nullopt, 3600000.0};
    // The run is reset before its pointers are set, so stops and messages from an earlier test are
    // cleared.
    m_run = CReportDC::Run();
    m_run.segments = m_segments;
    m_run.params = m_params;
    m_run.state = &m_state;
    m_run.totals = &m_totals;
    m_run.p = &m_p;
    m_run.q = &m_q;
    m_run.s = &m_s;
}

void tst_reportdc::plainDcRunOfOneSegment()
{
    // Only one cycle, so the expected listing stays one block long (the cycle block starts at 41).
    m_state.cycleCount = 1;
    const QJsonObject book = written(1);
    // A plain DC run has only the report sheet; no power table or load sheet is added.
    QCOMPARE(book[QStringLiteral("sheets")].toArray(), QJsonArray{QStringLiteral("Отчет")});
    const QJsonObject sheet = ReportDump::sheetOf(book, QStringLiteral("Отчет"));
    // b = 5: instant values from row 20, the segment from 26, cycle 1 from 41.
    // The sleeve: D = 2·0.6 + 2.16 = 3.36 cm; its weight 0.9/10 · 3.1415 · 0.25 ·
    // (3.36² − 2.16²) = 0.09 · 0.785375 · 6.624 = 0.46820916 kg.
    const QStringList expected = {
        "A1 fmt0 \"Расчет параметров плавки гололеда\"",
        "A2 fmt0 \"ВЛ 110 кВ Северная\"",
        "A4 fmt6 \"Длина линии, км:\"",
        "B4 12.5",
        "A5 fmt6 \"Длина гололедного участка, км:\"",
        "B5 8",
        "A6 fmt6 \"Схема плавки:\"",
        "B6 \"Провод-провод\"",
        "A7 fmt6 \"Фактическое напряжение питания ВУПГ1, кВ:\"",
        "B7 10",
        "E7 fmt6 \"X сис1,Ом:\"",
        "F7 1.2",
        "A8 fmt6 \"Фактическое напряжение питания ВУПГ2, кВ:\"",
        "E8 fmt6 \"X сис2,Ом:\"",
        "F8 1.3",
        "A9 fmt6 \"Максимальная мощность плавки, МВт:\"",
        "B9 fmt28 3.5",
        "A10 fmt6 \"Установившаяся мощность плавки, МВт:\"",
        "B10 fmt28 2.25",
        "A13 fmt0 \"Расчетные параметры плавки гололеда\"",
        "A14 fmt0 \"Установившиеся значения\"",
        "A15 fmt0 \"1 цикл плавки\"",
        "A16 fmt6 \"Полный установ. выпрямленный ток, А\"",
        "B16 fmt6 \"Ia=\"",
        "C16 fmt29 1500",
        "D16 fmt6 \"Ib=\"",
        "E16 fmt29 1510",
        "F16 fmt6 \"Ic=\"",
        "G16 fmt29 1520",
        "A17 fmt6 \"Выпрямленный ток в одном проводе, А\"",
        "B17 fmt6 \"Ia=\"",
        "C17 fmt29 750",
        "D17 fmt6 \"Ib=\"",
        "E17 fmt29 755",
        "F17 fmt6 \"Ic=\"",
        "G17 fmt29 760",
        "A18 fmt6 \"Ток в земле, А\"",
        "B18 fmt6 \"Iз=\"",
        "C18 fmt29 20",
        "A19 fmt6 \"Установившийся фазный ток ~I, А\"",
        "B19 fmt29 410",
        "A20 fmt0 \"Мгновенные значения\"",
        "A21 fmt6 \"Полный нач. выпрямленный ток, А\"",
        "B21 \"Ia=\"",
        "C21 fmt29 1600",
        "D21 \"Ib=\"",
        "E21 fmt29 1610",
        "F21 \"Ic=\"",
        "G21 fmt29 1620",
        "A22 fmt6 \"Выпрямленный ток в одном проводе, А\"",
        "B22 \"Ia=\"",
        "C22 fmt29 750",
        "D22 \"Ib=\"",
        "E22 fmt29 755",
        "F22 \"Ic=\"",
        "G22 fmt29 760",
        "A23 fmt6 \"Ток в земле, А\"",
        "B23 \"Iз=\"",
        "C23 fmt29 30",
        "A24 fmt6 \"Начальный фазный ток ~I, А\"",
        "B24 fmt29 640",
        "A26 fmt14 \"№ участка:\"",
        "B26 fmt14 1",
        "A27 fmt14 \"Имя участка:\"",
        "B27 fmt18/19 \"Северный-1\"",
        "A28 fmt14 \"ДО:\"",
        "A29 fmt14 \"Тип провода:\"",
        "B29 fmt18/19 \"2x АС-240/32\"",
        "A30 fmt14 \"Температура воздуха:\"",
        "B30 fmt20 -5",
        "A31 fmt14 \"Скорость ветра:\"",
        "B31 fmt20 5",
        "A32 fmt14 \"Угол атаки ветра:\"",
        "B32 fmt20 90",
        "A33 fmt14 \"Диаметр голедной муфты, см:\"",
        "B33 fmt18/19 3.36",
        "A34 fmt14 \"Толщина стенки гололеда, см:\"",
        "B34 fmt18/19 0.6",
        "A35 fmt14 \"Вес 1м голедной муфты, кг:\"",
        "B35 fmt18/19 0.46820916",
        "A36 fmt14 \"Удельный вес гололеда, г/см3:\"",
        "B36 fmt18/19 0.9",
        "A37 fmt14 \"Макс. допустимый ток одного провода, А:\"",
        "B37 fmt20 900",
        "A38 fmt14 \"Ток 40-минутной плавки, А:\"",
        "B38 fmt20 1000",
        "A39 fmt14 \"Ток преп.образ.гололеда, А:\"",
        "B39 fmt20 300",
        "A40 fmt14 \"Макс. допустимая температура провода, °С:\"",
        "B40 fmt20 90",
        // fmt0 in a range merged with fmt17: the reader gives the first cell
        // the thin right and bottom edges of the range it spans.
        "A41 {General|center|-|0|1|-|-,thin,-,thin} \"1 цикл плавки\"",
        "A42 fmt17 \"Температура провода без гололеда\"",
        "B42 fmt17",
        "A43 fmt14 \"в фазе А:\"",
        "B43 fmt20 60",
        "A44 fmt14 \"в фазе В:\"",
        "B44 fmt20 61",
        "A45 fmt14 \"в фазе С:\"",
        "B45 fmt20 62",
        "A46 fmt14 \"Время плавки, мин:\"",
        "B46 fmt20 35",
        "merge A1:H1",
        "merge A2:H2",
        "merge A3:H3",
        "merge A13:H13",
        "merge A14:H14",
        "merge A15:H15",
        "merge A20:H20",
        "merge B26:C26",
        "merge B27:C27",
        "merge B29:C29",
        "merge B30:C30",
        "merge B31:C31",
        "merge B32:C32",
        "merge B33:C33",
        "merge B34:C34",
        "merge B35:C35",
        "merge B36:C36",
        "merge B37:C37",
        "merge B38:C38",
        "merge B39:C39",
        "merge B40:C40",
        "merge A41:C41",
        "merge B42:C42",
        "merge B43:C43",
        "merge B44:C44",
        "merge B45:C45",
        "merge B46:C46",
        "height 8 0.01",
        "height 11 0.01",
        "height 12 0.01",
        "height 28 0.01",
    };
    // The whole sheet must match in order: cells first, then merges, then hidden row heights.
    QCOMPARE(ReportDump::sheet(sheet), expected);
    QString problem;
    // Column A is wide enough for the labels, and B to G share one width.
    QVERIFY2(ReportDump::widthsAre(sheet, {43, 9.5, 9.5, 9.5, 9.5, 9.5, 9.5}, &problem), qPrintable(problem));
}

void tst_reportdc::rectifierPowers_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // End 1: 8.2 kV, S 3, Ud 4.5, P 2.4, Q 1.8; end 2 twice that.
    QTest::newRow("one end, code 9")
        << int(CRasPG::cF_F10)
        << QStringList{"B7 fmt18/19 8.2", "A9 fmt8 \"Напряжение контура плавки постоянного тока в установившемся "
                       "режиме, кВ:\"", "B9 fmt18/19 13.5", "B10 fmt18/19 \"1ПС,МВт\"", "D10 fmt18/19 \"1ПС,МВА\"",
                       "A11 fmt18/19 \"Максимальная мощность одной ВУПГ:\"", "B11 fmt18/19 2.4",
                       "C11 fmt18/19 1.8", "D11 fmt18/19 3", "A12 fmt18/19 \"Мощность плавки:\"",
                       "B12 fmt18/19 2.4", "C12 fmt18/19 1.8", "D12 fmt18/19 3", "height 8 0.01"}
        << QStringList{"^[E-G]1[012] ", "^B8 ", "^height 1[12] "};
    // Both ends: Ud 4.5 + 9; the units' own powers whole.
    QTest::newRow("two ends, cF_F11")
        << int(CRasPG::cF_F11)
        << QStringList{"B7 fmt18/19 8.2", "B8 fmt18/19 16.4", "B9 fmt18/19 13.5", "E10 fmt18/19 \"2ПС,МВт\"",
                       "G10 fmt18/19 \"2ПС,МВА\"", "B11 fmt18/19 2.4", "D11 fmt18/19 3", "E11 fmt18/19 4.8",
                       "F11 fmt18/19 3.6", "G11 fmt18/19 6", "E12 fmt18/19 4.8", "G12 fmt18/19 6"}
        << QStringList{"^height 8 "};
    // Doubled: 2·4.5 + 2·9 = 27; S per unit halved, P and Q of the melting doubled.
    QTest::newRow("doubled, cF_F22")
        << int(CRasPG::cF_F22)
        << QStringList{"B9 fmt18/19 27", "B11 fmt18/19 2.4", "C11 fmt18/19 1.8", "D11 fmt18/19 1.5",
                       "G11 fmt18/19 3", "B12 fmt18/19 4.8", "C12 fmt18/19 3.6", "D12 fmt18/19 3",
                       "E12 fmt18/19 9.6", "F12 fmt18/19 7.2", "G12 fmt18/19 6"}
        << QStringList{"^height 8 "};
    // Halved: one unit's share is half of every power; the melting takes them whole.
    QTest::newRow("halved, cF_F20")
        << int(CRasPG::cF_F20)
        << QStringList{"B11 fmt18/19 1.2", "C11 fmt18/19 0.9", "D11 fmt18/19 1.5", "B12 fmt18/19 2.4",
                       "C12 fmt18/19 1.8", "D12 fmt18/19 3", "height 8 0.01"}
        << QStringList{"^[E-G]1[012] "};
}

void tst_reportdc::rectifierPowers()
{
    // Each row lists exact lines that must appear and regular expressions that must match nothing.
    QFETCH(int, scheme);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    rectifierRun(scheme);
    // Two segments, so column pairs for both ends can appear in rows 10 to 12.
    const QStringList lines = report(2);
    for (const QString &line : present)
        QVERIFY2(lines.contains(line), qPrintable(line));
    for (const QString &pattern : absent)
        QVERIFY2(ReportDump::matching(lines, pattern).isEmpty(),
                 qPrintable(ReportDump::matching(lines, pattern).join(QLatin1Char('\n'))));
    // The DC run's powers are not shown.
    QVERIFY(ReportDump::matching(lines, QStringLiteral("^B10 fmt28 ")).isEmpty());
}

void tst_reportdc::rectifierRunHasItsPowerTable()
{
    rectifierRun(CRasPG::cF_F10);
    const QJsonObject book = written(2);
    // A rectifier run adds the per-minute power table as a second sheet.
    QCOMPARE(book[QStringLiteral("sheets")].toArray(),
             (QJsonArray{QStringLiteral("Отчет"), QStringLiteral("Таблица")}));
    const QJsonObject table = ReportDump::sheetOf(book, QStringLiteral("Таблица"));
    // Element 0 is not written; minute 2 had no regime.
    const QStringList expected = {
        "A1 fmt0 \"Время (мин)\"", "B1 fmt0 \"Активная (P)\"", "C1 fmt0 \"Реактивная (Q)\"", "D1 fmt0 \"Полная (S)\"",
        "A2 1.01", "B2 1.5", "C2 1", "D2 1.8",
        "A3 2.01", "B3 2.5", "C3 \"-\"", "D3 \"-\"",
        "A4 3.01", "B4 3", "C4 2", "D4 3.6",
    };
    QCOMPARE(ReportDump::sheet(table), expected);
    QString problem;
    // All four table columns have the same width.
    QVERIFY2(ReportDump::widthsAre(table, {15, 15, 15, 15}, &problem), qPrintable(problem));

    // A plain DC run has no table, whatever its lists hold.
    m_host.rectifier = false;
    // The table depends on the host's rectifier flag, not on whether the power lists are filled.
    QCOMPARE(written(2)[QStringLiteral("sheets")].toArray(), QJsonArray{QStringLiteral("Отчет")});
}

void tst_reportdc::rectifierErrorEndsTheReport()
{
    rectifierRun(CRasPG::cF_FZ11);
    // A non-empty message from the second end stops the report after the supply block.
    m_run.messages = {QString(), QStringLiteral("Q1 :Режим невозможен")};
    // The load sheet is requested, but the test expects the error to keep it out of the workbook.
    m_host.loadSheet = true;
    const QJsonObject book = written(2);
    QCOMPARE(book[QStringLiteral("sheets")].toArray(), QJsonArray{QStringLiteral("Отчет")});
    // Only cells are compared here, since merges and heights do not matter once the report stops.
    const QStringList lines = ReportDump::cells(ReportDump::sheetOf(book, QStringLiteral("Отчет")));
    const QStringList expected = {
        "A1 fmt0 \"Расчет параметров плавки гололеда\"",
        "A2 fmt0 \"ВЛ 110 кВ Северная\"",
        "A4 fmt6 \"Длина линии, км:\"",
        "B4 12.5",
        "A5 fmt6 \"Длина гололедного участка, км:\"",
        "B5 8",
        "A6 fmt6 \"Схема плавки:\"",
        "B6 \"Провод-провод\"",
        "A7 fmt6 \"X сис1,Ом:\"",
        "B7 1.2",
        "E7 fmt6 \"X реак1,Ом:\"",
        "F7 2.5",
        "H7 fmt6 \"R заз1,Ом:\"",
        "I7 0.5",
        "A8 fmt6 \"X сис2,Ом:\"",
        "B8 1.3",
        "E8 fmt6 \"X реак2,Ом:\"",
        "F8 2.6",
        "H8 fmt6 \"R заз2,Ом:\"",
        "I8 0.6",
        "A10 \"Q1 :Режим невозможен\"",
    };
    // The message lands in A10, one row below the supply block, and nothing follows it.
    QCOMPARE(lines, expected);
}

void tst_reportdc::withoutCyclesTheBlocksMoveUp()
{
    // With no cycles, the instant values move up to row 15 and the segment block to row 21.
    m_state.cycleCount = 0;
    m_state.meltingTime[0][0] = -1; // a cycle that did not run counts for nothing
    // A stop at segment 1 produces the "interrupted by the user" problem for that segment.
    m_run.stops = {1};
    const QStringList lines = report(1);
    QVERIFY(lines.contains(QStringLiteral("A15 fmt0 \"Мгновенные значения\"")));
    QVERIFY(lines.contains(QStringLiteral("A21 fmt14 \"№ участка:\"")));
    QVERIFY(lines.contains(QStringLiteral("A35 fmt14 \"Макс. допустимая температура провода, °С:\"")));
    // The largest cycle current of no cycle is that of the first slot.
    QVERIFY(lines.contains(QStringLiteral("C17 fmt29 750")));
    QVERIFY(ReportDump::matching(lines, QStringLiteral("цикл плавки")).isEmpty());
    // The problem list follows directly after the segment block, at rows 36 and 37.
    QCOMPARE(ReportDump::matching(lines, QStringLiteral("^A3[6-9] ")),
             (QStringList{"A36 \"Участок Северный-1 содержит следующие ошибки:\"",
                          "A37 \"- Расчет прерван пользователем\""}));
}

void tst_reportdc::withoutEarthCurrentTheEarthRowsHide()
{
    m_totals.startEarthCurrent = 0;
    const QStringList heights = ReportDump::matching(report(1), QStringLiteral("^height "));
    // Cycles at 15 and 20 hide their earth rows 18 and 23; the instant one (b = 10) is 28.
    QCOMPARE(heights, (QStringList{"height 8 0.01", "height 11 0.01", "height 12 0.01", "height 18 0.01",
                                   "height 23 0.01", "height 28 1", "height 33 0.01"}));

    // With an initial earth current only a cycle without one hides its row.
    m_totals.startEarthCurrent = 30;
    // Cycle 2's block begins at row 20, so only its earth row 23 is hidden.
    m_totals.earthCurrent[1] = 0;
    QCOMPARE(ReportDump::matching(report(1), QStringLiteral("^height ")),
             (QStringList{"height 8 0.01", "height 11 0.01", "height 12 0.01", "height 23 0.01",
                          "height 33 0.01"}));
}

void tst_reportdc::overTimeCountsOnlyTheCyclesRun()
{
    // Two cycles: b = 10, cycle blocks at 46 and 52, problems from 58.
    m_state.meltingTime[1][0] = -1;
    // Two cycles on two segments: the second cycle's block ends at row 57.
    const QStringList lines = report(2);
    // Cycle 2 of segment 1 has -1, which prints as "больше 120" rather than a number.
    QVERIFY(lines.contains(QStringLiteral("B57 fmt18/19 \"больше 120\"")));
    QVERIFY(lines.contains(QStringLiteral("D57 fmt20 51")));
    QVERIFY(lines.contains(QStringLiteral("B51 fmt20 35")));
    // The text is merged across the segment's two columns like the numeric cells.
    QVERIFY(lines.contains(QStringLiteral("merge B57:C57")));
    // Segment 2 has -1 only in the third slot, which this run did not reach.
    QCOMPARE(ReportDump::matching(lines, QStringLiteral("^A(5[89]|6\\d) ")),
             (QStringList{"A58 \"Участок Северный-1 содержит следующие ошибки:\"", "A59 \"" + kOverTime + "\""}));
}

void tst_reportdc::segmentsBeyondTheThirdHaveNoNominalCurrent()
{
    m_totals.startWireCurrentA = 905; // above segment 1's 900 A only
    const QStringList lines = report(4);
    // b = 10: the nominal-time current on row 43, pairs B, D, F, H.
    for (const char *line : {"B43 fmt20 1000", "D43 fmt20 1100", "F43 fmt20 1200", "H43 fmt20", "merge H43:I43",
                             "H31 fmt14 4", "H32 fmt18/19 \"Северный-4\"", "H42 fmt20 930"})
        QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
    // Only segment 1 is listed, because 905 A exceeds its 900 A but not segment 2's 910 A or
    // above.
    QCOMPARE(ReportDump::matching(lines, QStringLiteral("^A(5[89]|6\\d) ")),
             (QStringList{"A58 \"Участок Северный-1 содержит следующие ошибки:\"",
                          "A59 \"- Ток плавки гололёда больше максимально допустимого тока провода.\""}));
}

void tst_reportdc::segmentWithoutIceHasNoMelting()
{
    // Segment 2 has no iced length, so its -1 in cycle 1 is not treated as an overtime.
    m_segments[1].Lgu = 0;
    m_state.meltingTime[0][1] = -1;
    const QStringList lines = report(2);
    // Segment 2's melting-time cells in both cycles read "Плавки нет".
    QVERIFY(lines.contains(QStringLiteral("D51 fmt20 \"Плавки нет\"")));
    QVERIFY(lines.contains(QStringLiteral("D57 fmt20 \"Плавки нет\"")));
    // No problem block is written for either segment.
    QVERIFY(ReportDump::matching(lines, QStringLiteral("^A(5[89]|6\\d) ")).isEmpty());
    // Row 5·n + 58 belongs to no block and stays empty.
    QVERIFY(ReportDump::matching(lines, QStringLiteral("^[A-Z]+68 ")).isEmpty());
}

void tst_reportdc::earthResistancesOfEarthedSchemes()
{
    useScheme(CRasPG::cF_Z10);
    const QStringList lines = report(1);
    // Row 8 is still hidden for this one-end scheme, even with the R cell filled.
    for (const char *line : {"H7 fmt6 \"R заз1,Ом:\"", "I7 0.5", "H8 fmt6 \"R заз2,Ом:\"", "I8 0.6",
                             "height 8 0.01"})
        QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
    useScheme(CRasPG::cF_F11);
    // A phase-phase scheme with two ends has no resistance cells in H7:I8.
    QVERIFY(ReportDump::matching(report(1), QStringLiteral("^[HI][78] ")).isEmpty());
}

// LibreOffice opens a rectifier run's report, its power table and load sheet as written.
void tst_reportdc::opensWholeInLibreOffice()
{
    // An earthed two-end rectifier run with loads fills all three sheets: report, table and load
    // sheet.
    rectifierRun(CRasPG::cF_FZ11);
    m_host.loadSheet = true;
    // Two rows of six load values, so the load sheet has content.
    m_host.loads = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    QCOMPARE(written(2)[QStringLiteral("sheets")].toArray().size(), 3);
    // Expects an empty mismatch text for the file after LibreOffice opens and reads it back.
    QCOMPARE(officeMismatch(m_dir.filePath(QStringLiteral("dc.xlsx"))), QString());
}

QTEST_MAIN(tst_reportdc)
#include "tst_reportdc.moc"
