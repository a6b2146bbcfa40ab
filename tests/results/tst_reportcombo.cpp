/*
 * Checks the two combined-melting report writers: the AC one, which places two scheme blocks side
 * by side, and the DC one, which lays out melting cycles. Each test starts from the fixed host,
 * melting parameters, AC runs and DC cycle state that init builds. It changes one piece of that
 * input, writes the workbook into the temporary folder with combo() or comboDc(), and reads it
 * back as dump lines. inRows and startingWith then pick out the cells it compares. The last two
 * tests pass both files through LibreOffice to check that they open and print as written.
 */
#include "calc/CRasPG.h"
#include "results/CReportCombo.h"
#include "results/CReportComboDC.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/results/PlainResultsHost.h"
#include "tests/results/ReportDump.h"
#include "tests/support/OfficeConversion.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// The problem line expected for a segment whose pass was stopped; acStopsBelongToTheirOwnPass
// compares against it.
const QString kStopped = QStringLiteral("- Расчет прерван пользователем");

// Every record gets scheme id 1; only the key and description differ, and they land in name and
// description. Tests put two of these into m_host.pair, first block then second.
SchemeRec scheme(const QString &key, const QString &description)
{
    SchemeRec s;
    s.scheme_id = 1;
    s.name = key;
    s.description = description;
    return s;
}

// A scheme's AC results over three segments: currents 500 + 100k + 10i, all freed in time.
AcResults acRun(int k)
{
    // Value-initialized, so any member the loop does not set starts at zero.
    AcResults r{};
    for (int i = 0; i < 3; ++i) {
        // 40 to 42 minutes, all under the 120 of maxTime that init sets, so every segment counts
        // as freed unless a test zeroes a time.
        r.meltingTime[i] = 40 + i;
        r.wireTemp[i] = 50;
        // For k = 1 and i = 2 this gives 500 + 100 + 20 = 620, the L23 value acBlocksSideBySide
        // expects; k = 0 gives 520 at C23.
        r.wireCurrent[i] = 500 + 100 * k + 10 * i;
        r.antiIcingCurrent[i] = 300;
        r.admissibleCurrent[i] = 900;
        r.p[i] = 1;
        r.q[i] = 2;
        r.s[i] = 3;
    }
    return r;
}

// Three cycles over two segments, each value telling its cycle: currents 1000·cycle + phase.
CycleState threeCycles(int cycles)
{
    CycleState cs;
    // Zeroes every field, so only what the loops set below carries a value.
    std::memset(&cs, 0, sizeof cs);
    cs.cycleCount = cycles;
    for (int j = 0; j < 3; ++j) {
        // Steady current 400 + cycle index: 400, 401, 402. A block showing cycle 3 therefore reads
        // 402, and one showing cycle 2 reads 401.
        cs.lastAcCurrent[j] = 400 + j;
        for (int k = 0; k < 2; ++k)
            cs.meltingTime[j][k] = 30 + 10 * j + k;
    }
    for (int k = 0; k < 2; ++k) {
        // These show up in the segment column as B39 2000 and B41 300 in dcSegmentColumn.
        cs.admissibleCurrent[k] = 2000;
        cs.antiIcingCurrent[k] = 300;
    }
    return cs;
}

// Totals whose values name their cycle and phase, so a cell in the report shows which cycle it
// came from.
CycleTotals cycleTotals()
{
    CycleTotals ct;
    std::memset(&ct, 0, sizeof ct);
    ct.startAcCurrent = 640;
    ct.startCurrentA = 1600;
    ct.startCurrentB = 1610;
    ct.startCurrentC = 1620;
    // The per-wire starting currents; dcShownCycles expects 800 and 805 two rows under the
    // instant-values caption.
    ct.startWireCurrentA = 800;
    ct.startWireCurrentB = 805;
    ct.startWireCurrentC = 810;
    for (int j = 0; j < 3; ++j) {
        // Cycle 1 gives 1001, cycle 2 gives 2001 and cycle 3 gives 3001, the C18 and C24 values in
        // dcShownCycles.
        ct.currentA[j] = 1000 * (j + 1) + 1;
        ct.currentB[j] = 1000 * (j + 1) + 2;
        ct.currentC[j] = 1000 * (j + 1) + 3;
        for (int k = 0; k < 2; ++k)
            ct.tempA[j][k] = 60 + 10 * j + k;
    }
    return ct;
}

} // namespace

// Each slot writes a report from the shared inputs and checks its cells by exact dump line. Cell
// text, format number and row must all match.
class tst_reportcombo : public QObject
{
    Q_OBJECT

private:
    // A member of the test object, so it lives across all tests; combo.xlsx and combodc.xlsx are
    // overwritten on each write.
    QTemporaryDir m_dir;
    PlainResultsHost m_host;
    // Both run descriptions point into this array, so a test that changes m_params[0] changes what
    // both writers read.
    MeltingParams m_params[kMaxSegments];
    CReportCombo::Runs m_runs;
    // m_dcRun.segments points at this vector's data, so the vector must not be resized after init.
    QVector<SegmentCalcData> m_dcSegments;
    // m_dcRun.state and m_dcRun.totals point at these two, so tests edit the cycle input directly
    // here.
    CycleState m_state;
    CycleTotals m_totals;
    CReportDC::Run m_dcRun;

    static QStringList dump(const QString &path)
    {
        // Reads the workbook back as JSON, takes the sheet "Отчет" under "data" and turns it into
        // dump lines.
        return ReportDump::sheet(readXlsx(path)[QStringLiteral("data")].toObject()[QStringLiteral("Отчет")].toObject());
    }
    QStringList combo()
    {
        const QString path = m_dir.filePath(QStringLiteral("combo.xlsx"));
        QString error;
        // A failed write only logs the error; the test then fails on the cell comparison instead.
        if (!CReportCombo(m_host, m_runs).write(path, error))
            qWarning() << error;
        return dump(path);
    }
    QStringList comboDc()
    {
        const QString path = m_dir.filePath(QStringLiteral("combodc.xlsx"));
        QString error;
        if (!CReportComboDC(m_host, m_dcRun).write(path, error))
            qWarning() << error;
        return dump(path);
    }
    // The dump lines of cells in these rows (merges and heights left out).
    static QStringList inRows(const QStringList &lines, int first, int last)
    {
        QStringList found;
        for (const QString &line : lines) {
            // Takes the row number after the column letters. Lines such as "merge J2:P2" or
            // "height 9 0.01" start in lower case and never match. "J28 ..." gives 28.
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^[A-Z]+(\\d+)\\b")).match(line);
            if (m.hasMatch() && m.captured(1).toInt() >= first && m.captured(1).toInt() <= last)
                found << line;
        }
        return found;
    }
    // A plain prefix test: "A1" also matches "A10", so callers that mean one cell add a trailing
    // space.
    static QStringList startingWith(const QStringList &lines, const QString &prefix)
    {
        QStringList found;
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                found << line;
        return found;
    }

private slots:
    void init();
    void acRowNineOnlyForEarthReturnSchemes();
    void acRowNineFollowsEachBlocksScheme_data();
    void acRowNineFollowsEachBlocksScheme();
    void acBlocksSideBySide();
    void acStopsBelongToTheirOwnPass();
    void dcShownCycles_data();
    void dcShownCycles();
    void dcInputsOneRowLower();
    void dcRowNineForTwoEndedPairs_data();
    void dcRowNineForTwoEndedPairs();
    void dcSegmentColumn();
    void dcRectifierErrorEndsTheReport();
    void bothReportsOpenWholeInLibreOffice();
    void printsOnePageWideWithoutItsHiddenRows();
};

// QtTest runs this before every test function, so each test starts from the same inputs whatever
// the previous test changed.
void tst_reportcombo::init()
{
    QVERIFY(m_dir.isValid());
    m_host = PlainResultsHost();
    // The over-time limit; a segment not freed is shown as "Более 120".
    m_host.settings.maxTime = 120;
    m_host.settings.nominTime = 40;
    m_host.scheme = QStringLiteral("Комбинированная плавка");
    m_host.names = QStringList{QStringLiteral("Северный-1"), QStringLiteral("Северный-2"),
                               QStringLiteral("Северный-3")};
    // cZmY fills the first block and c2FKz the second; the AC tests check row 9 by this order.
    m_host.pair = {scheme(QStringLiteral("cZmY"), QStringLiteral("Звезда с землей")),
                   scheme(QStringLiteral("c2FKz"), QStringLiteral("2-х фазное КЗ"))};
    MeltingParams mp;
    // Every segment of both blocks gets the same parameters; rZaz1 and rZaz2 are the row-9 values
    // 0.5 and 0.75.
    mp.scheme = CRasPG::c2FKz;
    mp.uLin1 = 10;
    mp.xSys1 = 1.5;
    mp.rSys1 = 0.25;
    mp.rZaz1 = 0.5;
    mp.rZaz2 = 0.75;
    mp.uLin2 = 11;
    std::fill(std::begin(m_params), std::end(m_params), mp);

    const QVector<SegmentCalcData> three(3, CalcFixtures::icedAc240());
    m_runs = CReportCombo::Runs();
    m_runs.count = 3;
    // The same three segments for each of the two blocks.
    m_runs.segments = {three, three};
    m_runs.params = m_params;
    m_runs.results = {acRun(0), acRun(1)};
    // Key and description for each block, flattened: first block's pair, then second's.
    m_runs.schemeNames = {"cZmY", "Звезда с землей", "c2FKz", "2-х фазное КЗ"};
    // One empty stop list per pass; acStopsBelongToTheirOwnPass fills the first.
    m_runs.stops = {{}, {}};

    m_dcSegments = QVector<SegmentCalcData>(2, CalcFixtures::icedAc240());
    // With the fixture's lengths, dcInputsOneRowLower expects totals of 8 + 12 = 20 and 8 + 5 = 13
    // km.
    m_dcSegments[1].length = 12;
    m_dcSegments[1].Lgu = 5;
    m_state = threeCycles(3);
    m_totals = cycleTotals();
    m_dcRun = CReportDC::Run();
    m_dcRun.count = 2;
    m_dcRun.segments = m_dcSegments.constData();
    m_dcRun.params = m_params;
    m_dcRun.state = &m_state;
    m_dcRun.totals = &m_totals;
}

void tst_reportcombo::acRowNineOnlyForEarthReturnSchemes()
{
    // Only rows 4 to 9, the inputs of both blocks; the comparison also fixes the order of the
    // dump.
    const QStringList rows = inRows(combo(), 4, 9);
    const QStringList expected = {
        "A4 fmt6 \"Схема плавки: \"",
        "D4 \"Комбинированная плавка\"",
        "J4 fmt6 \"Схема плавки: \"",
        "M4 \"Комбинированная плавка\"",
        "D5 \"Звезда с землей\"",
        "M5 \"2-х фазное КЗ\"",
        "A6 fmt6 \"Напряжение на шинах плавки гололеда, кВ: \"",
        "D6 10",
        "J6 fmt6 \"Напряжение на шинах плавки гололеда, кВ: \"",
        "M6 10",
        "A7 fmt6 \"X сис1,Ом: \"",
        "D7 1.5",
        "J7 fmt6 \"X сис1,Ом: \"",
        "M7 1.5",
        "A8 fmt6 \"R сис1,Ом: \"",
        "D8 0.25",
        "J8 fmt6 \"R сис1,Ом: \"",
        "M8 0.25",
        // cZmY returns through the earth; c2FKz does not, so J9 to P9 stay empty.
        "A9 fmt6 \"R заз1,Ом: \"",
        "D9 0.5",
        "F9 fmt6 \"R заз2,Ом: \"",
        "G9 0.75",
    };
    QCOMPARE(rows, expected);
}

void tst_reportcombo::acRowNineFollowsEachBlocksScheme_data()
{
    // Each row names the two schemes in block order and the full expected dump of row 9.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("row");
    // The pairs the window allows: the two-phase short circuit with an earthed star or delta.
    QTest::newRow("earthed delta second") << "c2FKz" << "cF_ZD"
                                          << QStringList{"J9 fmt6 \"R заз1,Ом: \"", "M9 0.5",
                                                         "O9 fmt6 \"R заз2,Ом: \"", "P9 0.75"};
    QTest::newRow("earthed star first") << "cF_ZY" << "c2FKz"
                                        << QStringList{"A9 fmt6 \"R заз1,Ом: \"", "D9 0.5",
                                                       "F9 fmt6 \"R заз2,Ом: \"", "G9 0.75"};
}

void tst_reportcombo::acRowNineFollowsEachBlocksScheme()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, row);
    // Host pair and run names change together, so both sources the writer may read agree.
    m_host.pair = {scheme(first, QStringLiteral("первая")), scheme(second, QStringLiteral("вторая"))};
    m_runs.schemeNames = {first, QStringLiteral("первая"), second, QStringLiteral("вторая")};

    QCOMPARE(inRows(combo(), 9, 9), row);
}

void tst_reportcombo::acBlocksSideBySide()
{
    // A zero melting time counts as not freed, so P23 shows the over-time text and a problem list
    // follows.
    m_runs.results[1].meltingTime[2] = 0; // not freed: "Более 120"
    const QStringList lines = combo();

    QVERIFY(lines.contains("A1 fmt0 \"Расчет параметров плавки гололеда\""));
    QVERIFY(lines.contains("J1 fmt0 \"Расчет параметров плавки гололеда\""));
    QVERIFY(lines.contains("merge J2:P2"));
    // The headers of 11 and 12; each block's first column framed on the left.
    QVERIFY(lines.contains("A11 fmt11 \"Температура воздуха\""));
    QVERIFY(lines.contains("K11 fmt9 \"Скорость ветра, м/с\""));
    QVERIFY(lines.contains("J12 fmt16 \"Тип провода\""));
    QVERIFY(lines.contains("P12 fmt21 \"Время плавки, мин\""));
    QVERIFY(lines.contains("J14 fmt23 -5"));
    QVERIFY(lines.contains("K14 fmt22 5"));
    // Three segments: blocks at rows 13, 17 and 21 in both groups, the last row 24.
    for (const char *cell : {"A13", "A17", "A21", "J13", "J17", "J21"})
        QVERIFY2(!startingWith(lines, QString::fromLatin1(cell) + " fmt24 \"Наименование участка: ").isEmpty(), cell);
    QVERIFY(lines.contains("A24 fmt16 \"Sпг=\""));
    QVERIFY(lines.contains("J24 fmt16 \"Sпг=\""));
    // Each block's own currents: 500 + 10i in the first, 600 + 10i in the second.
    QVERIFY(lines.contains("C23 fmt22 520"));
    QVERIFY(lines.contains("L23 fmt22 620"));
    // The second scheme's third segment ran over time; its problems start at row 28 under J.
    QVERIFY(lines.contains("P23 fmt25 \"Более 120\""));
    // The first block has no problems, so rows 25 to 40 hold only the second block's list under J.
    QCOMPARE(inRows(lines, 25, 40),
             (QStringList{"J28 \"Участок Северный-3 содержит следующие ошибки:\"",
                          "J29 \"- Время плавки выходит за допустимый диапазон (более 120 минут).\""}));
}

void tst_reportcombo::acStopsBelongToTheirOwnPass()
{
    // The first pass stopped at segment 2, so the problem names Северный-2 under A. The host's
    // marks point at segment 3, and the expected output ignores them.
    m_runs.stops = {{2}, {}};
    m_host.marks = {3}; // what the last run's marks would say
    const QStringList problems = inRows(combo(), 25, 40);
    QCOMPARE(problems, (QStringList{"A28 \"Участок Северный-2 содержит следующие ошибки:\"", "A29 \"" + kStopped + "\""}));
}

void tst_reportcombo::dcShownCycles_data()
{
    // Cycles run, the cells expected, and the row of the instant-values caption.
    QTest::addColumn<int>("cycles");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<int>("instant");
    // Block r: caption, scheme line, full current of phase A of the shown cycle.
    QTest::newRow("three cycles show 1 and 3")
        << 3
        << QStringList{"A16 fmt0 \"1 цикл плавки\"", "A17 fmt6 \"Схема плавки:\"", "B17 \"Фаза-фаза\"",
                       "C18 fmt29 1001", "A22 fmt0 \"2 цикл плавки\"", "A23 fmt6 \"Схема плавки:\"",
                       "B23 \"Фаза-2фазы\"", "C24 fmt29 3001",
                       // the steady phase current and the wire temperatures of the cycle each block shows
                       "B21 fmt29 400", "B27 fmt29 402", "B50 fmt18/19 60", "B56 fmt18/19 80"}
        << 28;
    QTest::newRow("two cycles show both")
        << 2
        << QStringList{"A16 fmt0 \"1 цикл плавки\"", "A17 fmt6 \"Схема плавки:\"", "B17 \"Фаза-фаза\"",
                       "C18 fmt29 1001", "A22 fmt0 \"2 цикл плавки\"", "A23 fmt6 \"Схема плавки:\"",
                       "B23 \"Фаза-2фазы\"", "C24 fmt29 2001", "B21 fmt29 400", "B27 fmt29 401",
                       "B50 fmt18/19 60", "B56 fmt18/19 70"}
        << 28;
    QTest::newRow("one cycle")
        << 1
        << QStringList{"A16 fmt0 \"1 цикл плавки\"", "A17 fmt6 \"Схема плавки:\"", "B17 \"Фаза-фаза\"",
                       "C18 fmt29 1001", "B21 fmt29 400", "B44 fmt18/19 60"}
        << 22;
}

void tst_reportcombo::dcShownCycles()
{
    QFETCH(int, cycles);
    QFETCH(QStringList, blocks);
    QFETCH(int, instant);
    m_host.pair = {scheme(QStringLiteral("cF_F10"), QStringLiteral("Фаза-фаза")),
                   scheme(QStringLiteral("cF_2F10"), QStringLiteral("Фаза-2фазы"))};
    // Only the cycle count changes per row; which cycles are shown follows from it.
    m_state.cycleCount = cycles;
    // Cycle 3 on segment 2 is over time; the expected problem line appears only in the three-cycle
    // row.
    m_state.meltingTime[2][1] = -1; // a stale cycle 3 counts only when run

    const QStringList lines = comboDc();

    // The captions in column A; only the check on the maximum-temperature caption uses this list.
    const QStringList captions = startingWith(lines, "A").filter(QRegularExpression(
        "цикл плавки|Схема плавки:|Мгновенные|№ участка|Время плавки|ошибки"));
    for (const QString &cell : qAsConst(blocks))
        QVERIFY2(lines.contains(cell), qPrintable(cell));
    QVERIFY(lines.contains(QStringLiteral("A%1 fmt0 \"Мгновенные значения\"").arg(instant)));
    // The initial rectified current per wire, not the largest cycle current.
    QVERIFY(lines.contains(QStringLiteral("C%1 fmt29 800").arg(instant + 2)));
    QVERIFY(lines.contains(QStringLiteral("E%1 fmt29 805").arg(instant + 2)));
    // The segment labels from d + 6, fourteen of them; temperatures from d + 20.
    const int shown = cycles == 1 ? 1 : 2;
    QVERIFY(lines.contains(QStringLiteral("A%1 fmt14 \"№ участка:\"").arg(instant + 6)));
    QVERIFY(lines.contains(QStringLiteral("A%1 fmt14 \"Ток преп.образ.гололеда, А:\"").arg(instant + 19)));
    // The caption takes the look of the range merged across the segments.
    QVERIFY(startingWith(lines, QStringLiteral("A%1 ").arg(instant + 20)).join(QString()).endsWith(
        QStringLiteral("\"1 цикл плавки\"")));
    // The time row sits at instant + 20 + 6·shown − 1; with three cycles that is 28 + 20 + 12 − 1
    // = 59.
    QVERIFY(lines.contains(QStringLiteral("A%1 fmt14 \"Время плавки, мин:\"").arg(instant + 20 + 6 * shown - 1)));
    QVERIFY(captions.filter("Макс. допустимая температура").isEmpty());
    // Over time only from a cycle that ran: the problem list starts at d + 6m + 21.
    const QStringList problems = startingWith(lines, QStringLiteral("A%1 ").arg(instant + 6 * shown + 21));
    if (cycles == 3)
        QCOMPARE(problems, QStringList{QStringLiteral("A%1 \"Участок Северный-2 содержит следующие ошибки:\"")
                                           .arg(instant + 6 * shown + 21)});
    else
        QCOMPARE(problems, QStringList());
}

void tst_reportcombo::dcInputsOneRowLower()
{
    m_host.pair = {scheme(QStringLiteral("cF_F10"), QStringLiteral("Фаза-фаза")),
                   scheme(QStringLiteral("cF_2F10"), QStringLiteral("Фаза-2фазы"))};
    // A one-ended pair: row 9 keeps its caption but no voltage, and is collapsed.
    m_params[0].scheme = CRasPG::cF_F10;
    m_state.maxPower = 3.5;
    m_state.steadyPower = 2.25;
    const QString path = m_dir.filePath(QStringLiteral("combodc.xlsx"));
    QString error;
    QVERIFY(CReportComboDC(m_host, m_dcRun).write(path, error));
    const QJsonObject book = readXlsx(path);
    QCOMPARE(book[QStringLiteral("sheets")].toArray(), QJsonArray{QStringLiteral("Отчет")});
    const QJsonObject sheet = book[QStringLiteral("data")].toObject()[QStringLiteral("Отчет")].toObject();
    QString problem;
    // Seven column widths: a wide caption column, then six equal ones.
    QVERIFY2(ReportDump::widthsAre(sheet, {42, 9.5, 9.5, 9.5, 9.5, 9.5, 9.5}, &problem), qPrintable(problem));

    // Lengths of the segments as run: 8 + 12 and 8 + 5 km.
    const QStringList expected = {
        "A5 fmt6 \"Длина линии, км:\"",
        "B5 20",
        "A6 fmt6 \"Длина гололедного участка, км:\"",
        "B6 13",
        "A7 fmt6 \"Схема плавки:\"",
        "B7 \"Комбинированная плавка\"",
        "A8 fmt6 \"Фактическое напряжение питания ВУПГ1, кВ:\"",
        "B8 10",
        "E8 fmt6 \"X сис1,Ом:\"",
        "F8 1.5",
        "A9 fmt6 \"Фактическое напряжение питания ВУПГ2, кВ:\"",
        "E9 fmt6 \"X сис2,Ом:\"",
        "F9 0",
        "A10 fmt6 \"Максимальная мощность плавки, МВт:\"",
        "B10 fmt28 3.5",
        "A11 fmt6 \"Установившаяся мощность плавки, МВт:\"",
        "B11 fmt28 2.25",
    };
    const QStringList lines = ReportDump::sheet(sheet);
    // Row 9 has no B cell here, unlike the two-ended pair in dcRowNineForTwoEndedPairs.
    QCOMPARE(inRows(lines, 3, 13), expected);
    // A height of 0.01 is how the dump shows a collapsed row.
    for (const char *height : {"height 9 0.01", "height 12 0.01", "height 13 0.01"})
        QVERIFY2(lines.contains(QString::fromLatin1(height)), height);
}

void tst_reportcombo::dcRowNineForTwoEndedPairs_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("shown");
    QTest::newRow("cF_F11 + cF_2F11") << "cF_F11" << "cF_2F11" << true;
    QTest::newRow("cF_F10 + cF_2F10") << "cF_F10" << "cF_2F10" << false;
}

void tst_reportcombo::dcRowNineForTwoEndedPairs()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, shown);
    m_host.pair = {scheme(first, QStringLiteral("первая")), scheme(second, QStringLiteral("вторая"))};
    // The parameters' scheme follows the first key, so host pair and parameters agree.
    m_params[0].scheme = CRasPG::schemeCode(first);

    const QStringList lines = comboDc();

    // B9 carries uLin2, 11, only for the two-ended pair, and the row is collapsed exactly when it
    // is absent.
    QCOMPARE(lines.contains(QStringLiteral("B9 11")), shown);
    QCOMPARE(lines.contains(QStringLiteral("height 9 0.01")), !shown);
}

// The first segment's column under the one-cycle layout (instant block at 22).
void tst_reportcombo::dcSegmentColumn()
{
    // One cycle puts the instant block at 22, so the segment labels start at 22 + 6 = 28.
    m_state.cycleCount = 1;
    // The value found for segment 1 appears as B40 1234.5.
    m_totals.foundCurrent[0] = 1234.5;
    const QStringList lines = comboDc();

    QStringList column;
    for (const QString &line : inRows(lines, 28, 41))
        if (line.startsWith(QLatin1Char('B')))
            column << line;
    QCOMPARE(column, (QStringList{
                         "B28 fmt10 1",
                         "B29 fmt18/19 \"Северный-1\"",
                         "B31 fmt18/19 \"1x АС-240/32\"",
                         "B32 fmt18/19 -5",
                         "B33 fmt18/19 5",
                         "B34 fmt18/19 90",
                         "B35 fmt18/19 3.36",
                         "B36 fmt18/19 0.6",
                         "B37 fmt18/19 0.46820916",
                         "B38 fmt18/19 0.9",
                         "B39 fmt18/19 2000",
                         "B40 fmt18/19 1234.5",
                         "B41 fmt18/19 300",
                     }));
    // The overhead-line row stays, collapsed.
    QVERIFY(lines.contains(QStringLiteral("A30 fmt14 \"ДО:\"")));
    // The row keeps its caption but is collapsed.
    QVERIFY(lines.contains(QStringLiteral("height 30 0.01")));
}

// A rectifier error leaves its text under the inputs and nothing else: no
// results, no load sheet.
void tst_reportcombo::dcRectifierErrorEndsTheReport()
{
    // A load sheet is asked for, yet the expected workbook holds only "Отчет".
    m_host.loadSheet = true;
    m_host.loads = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    // One empty message and one text; the text alone appears at A11, and rows 10 to 100 hold
    // nothing else.
    m_dcRun.messages = {QString(), QStringLiteral("Режим выпрямителя не найден")};
    const QString path = m_dir.filePath(QStringLiteral("combodc.xlsx"));
    QString error;
    QVERIFY(CReportComboDC(m_host, m_dcRun).write(path, error));

    const QJsonObject book = readXlsx(path);
    QCOMPARE(book[QStringLiteral("sheets")].toArray(), QJsonArray{QStringLiteral("Отчет")});
    const QStringList lines = ReportDump::sheet(book[QStringLiteral("data")].toObject()[QStringLiteral("Отчет")].toObject());
    QCOMPARE(inRows(lines, 10, 100), QStringList{"A11 \"Режим выпрямителя не найден\""});
    QVERIFY(lines.contains("B7 \"Комбинированная плавка\""));
}

// LibreOffice opens both combined reports as written, in one run of it.
void tst_reportcombo::bothReportsOpenWholeInLibreOffice()
{
    m_host.loadSheet = true;
    // Load rows feed the load sheet that the printing check also covers.
    m_host.loads = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18}};
    combo();
    comboDc();
    const QStringList files = {m_dir.filePath(QStringLiteral("combo.xlsx")), m_dir.filePath(QStringLiteral("combodc.xlsx"))};
    QString error;
    // Both files go to ods in one call, and one result is expected per file.
    const QVector<OfficeDocument> opened = convertWithOffice(files, QStringLiteral("ods"), m_dir.path(), &error);
    QCOMPARE(opened.size(), files.size());
    for (int i = 0; i < files.size(); ++i)
        QCOMPARE(officeMismatch(opened[i], readXlsx(files[i])), QString());
}

// Printed from LibreOffice both combined reports are one page wide on every
// sheet, without the rows they hide.
void tst_reportcombo::printsOnePageWideWithoutItsHiddenRows()
{
    m_host.loadSheet = true;
    m_host.loads = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18}};
    combo();
    comboDc();
    QCOMPARE(printMismatch(m_dir.filePath(QStringLiteral("combo.xlsx")), {}), QString());
    // The DC report passes "ДО:", the caption of the row dcSegmentColumn finds collapsed; the AC
    // report passes none.
    QCOMPARE(printMismatch(m_dir.filePath(QStringLiteral("combodc.xlsx")), {QStringLiteral("ДО:")}), QString());
}

QTEST_MAIN(tst_reportcombo)
#include "tst_reportcombo.moc"
