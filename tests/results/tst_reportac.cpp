/*
 * Tests for the AC melting report. Each test changes a few fields of the host, the segments, the
 * supply parameters or the results from the baseline that init() rebuilds before every slot. It
 * then writes CReportAC to a temporary xlsx through ReportDump::writeAndRead and checks the dump
 * it reads back. Dump lines take the forms "<cell> [<format>] [<value>]", "merge <range>" and
 * "height <row> <points>". The checks cover cell texts and formats, merges, row heights, column
 * widths, where the problem list lands, the optional load sheet, and whether LibreOffice opens the
 * file.
 */
#include "calc/CRasPG.h"
#include "results/CReportAC.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/results/PlainResultsHost.h"
#include "tests/results/ReportDump.h"
#include "tests/support/OfficeConversion.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The heading names segment 1, whose name comes from m_host.names in init(); segment 2's heading
// is built in place where it is needed.
const QString kHeading = QStringLiteral("Участок Северный-1 содержит следующие ошибки:");
const QString kOverCurrent = QStringLiteral("- Ток плавки гололёда больше максимально допустимого тока провода.");
const QString kStopped = QStringLiteral("- Расчет прерван пользователем");
// The 120 in this text matches settings.maxTime set in init(); a test that changes maxTime builds
// its own text instead.
const QString kOverTime = QStringLiteral("- Время плавки выходит за допустимый диапазон (более 120 минут).");

// Two АС-240/32 wires per phase over 8 km, all iced.
SegmentCalcData segment()
{
    // The fixture supplies the values the expected dumps read back: -5 °C, wind 5 m/s at 90°, 8 km
    // iced out of 8 km, diameter 3.36 cm, glaze 0.6 cm at 0.9 g/cm³.
    SegmentCalcData s = CalcFixtures::icedAc240();
    // The wire count per phase shows up as the "2x " prefix of the wire type in A15.
    s.p_count = 2;
    return s;
}

// Each value is distinct so that a test can tell from the dump which field reached which cell.
MeltingParams supply(int scheme)
{
    MeltingParams p;
    p.scheme = scheme;
    // The first supply's voltage, reactance and resistance land in F5, F6 and F7.
    p.uLin1 = 35;
    p.xSys1 = 1.2;
    p.rSys1 = 0.3;
    // The two earthing resistances reach F8 and F9 only under an earth-return scheme.
    p.rZaz1 = 0.5;
    p.rZaz2 = 0.6;
    // The second supply reaches rows 10 to 12 only under CRasPG::cVstr.
    p.uLin2 = 36;
    p.xSys2 = 1.3;
    p.rSys2 = 0.4;
    return p;
}

// Melted in 42.5 min at 700 A per wire, 800 A admissible.
AcResults meltedInTime()
{
    AcResults r{};
    // Every slot is filled, so a test can write any segment count and change only the slot under
    // test.
    for (int i = 0; i < AcResults::kSlots; ++i) {
        // 42.5 is below the 120-minute limit, and 700 A is below the admissible 800 A, so the
        // baseline produces no problem list.
        r.meltingTime[i] = 42.5;
        r.wireTemp[i] = 60;
        r.wireCurrent[i] = 700;
        r.antiIcingCurrent[i] = 300;
        r.admissibleCurrent[i] = 800;
        r.p[i] = 1.5;
        r.q[i] = 2.5;
        r.s[i] = 2.9;
    }
    return r;
}

} // namespace

// Test fixture for CReportAC. The member arrays are the inputs handed to the report, and init()
// rebuilds all of them before every test slot.
class tst_reportac : public QObject
{
    Q_OBJECT

private:
    // Every call to written() rewrites ac.xlsx in this one directory, so each test reads only its
    // own output.
    QTemporaryDir m_dir;
    PlainResultsHost m_host;
    SegmentCalcData m_segments[kMaxSegments];
    MeltingParams m_params[kMaxSegments];
    AcResults m_results{};

    // The count tells the report how many entries of the arrays to use. Slots past it keep their
    // data but are never read.
    QJsonObject written(int count)
    {
        return ReportDump::writeAndRead(CReportAC(m_host, count, m_segments, m_params, m_results),
                                        m_dir.filePath(QStringLiteral("ac.xlsx")));
    }
    // The texts of column A from row on.
    static QStringList columnA(const QJsonObject &sheet, int row)
    {
        // Column A is scanned from the given row until the first missing cell. A list that does
        // not start exactly at that row therefore reads back empty.
        const QJsonObject cells = sheet[QStringLiteral("cells")].toObject();
        QStringList texts;
        for (;; ++row) {
            const QJsonValue cell = cells[QStringLiteral("A%1").arg(row)];
            if (cell.isUndefined())
                return texts;
            // A cell whose value is not a string contributes an empty text.
            texts << cell.toObject()[QStringLiteral("value")].toString();
        }
    }
    // Finds the dump line whose first token equals the cell address, or returns an empty string.
    // "merge" and "height" lines never match an address.
    static QString dumpLine(const QJsonObject &sheet, const QString &cell)
    {
        const QStringList lines = ReportDump::cells(sheet);
        for (const QString &line : lines)
            if (line.section(QLatin1Char(' '), 0, 0) == cell)
                return line;
        return QString();
    }

private slots:
    void init();
    void formatsHaveTheSharedLooks();
    void oneSegmentOfAThreePhaseShortCircuit();
    void twoSuppliesShiftTheTable();
    void earthReturnShowsTheEarthingResistances_data();
    void earthReturnShowsTheEarthingResistances();
    void problemsOfASegment_data();
    void problemsOfASegment();
    void problemsFollowTheLastBlock();
    void withoutSegmentsOnlyTheHead();
    void loadSheetFollowsTheReport();
    void loadSheetLeavesASegmentWithoutResultEmpty();
    void opensWholeInLibreOffice();
};

void tst_reportac::init()
{
    QVERIFY(m_dir.isValid());
    // The host is reset completely first, so marked units and load data from an earlier slot are
    // gone.
    m_host = PlainResultsHost();
    m_host.settings.maxTime = 120;
    m_host.names = QStringList{QStringLiteral("Северный-1"), QStringLiteral("Северный-2")};
    // std::fill copies the same segment into every slot, so a change to one index affects only
    // that segment.
    std::fill(std::begin(m_segments), std::end(m_segments), segment());
    std::fill(std::begin(m_params), std::end(m_params), supply(CRasPG::c3FKz));
    m_results = meltedInTime();
}

void tst_reportac::formatsHaveTheSharedLooks()
{
    // The 30 formats come from the shared base class rather than from the AC report. They are
    // written one per row so that the dump can name each of them.
    const CReportBase base(m_host);
    const CXlsxFormat *formats[] = {&base.fmt0,  &base.fmt1,  &base.fmt2,  &base.fmt3,  &base.fmt4,  &base.fmt5,
                                    &base.fmt6,  &base.fmt7,  &base.fmt8,  &base.fmt9,  &base.fmt10, &base.fmt11,
                                    &base.fmt12, &base.fmt13, &base.fmt14, &base.fmt15, &base.fmt16, &base.fmt17,
                                    &base.fmt18, &base.fmt19, &base.fmt20, &base.fmt21, &base.fmt22, &base.fmt23,
                                    &base.fmt24, &base.fmt25, &base.fmt26, &base.fmt27, &base.fmt28, &base.fmt29};
    CXlsxWorkbook book;
    book.addSheet(QStringLiteral("Форматы"));
    for (int i = 0; i < 30; ++i)
        book.write(i + 1, 1, QStringLiteral("x"), *formats[i]);
    const QString path = m_dir.filePath(QStringLiteral("formats.xlsx"));
    QString error;
    QVERIFY2(book.saveAs(path, error), qPrintable(error));

    QStringList expected;
    for (int i = 0; i < 30; ++i)
        expected << QStringLiteral("A%1 %2 \"x\"").arg(i + 1).arg(i == 18 || i == 19 ? QStringLiteral("fmt18/19")
                                                                                   : QStringLiteral("fmt%1").arg(i));
    QCOMPARE(ReportDump::cells(ReportDump::sheetOf(readXlsx(path), QStringLiteral("Форматы"))), expected);
}

void tst_reportac::oneSegmentOfAThreePhaseShortCircuit()
{
    m_host.scheme = QStringLiteral("3-х фазное КЗ");
    const QJsonObject book = written(1);
    // With the host's default settings only the report sheet is written.
    QCOMPARE(book[QStringLiteral("sheets")].toArray(), QJsonArray{QStringLiteral("Отчет")});
    const QJsonObject sheet = ReportDump::reportSheet(book);
    const QStringList expected = {
        "A1 fmt0 \"Расчет параметров плавки гололеда\"",
        "A2 fmt0 \"ВЛ 110 кВ Северная\"",
        "A4 fmt6 \"Схема плавки: \"",
        "E4 \"3-х фазное КЗ\"",
        "A5 fmt6 \"Напряжение на шинах плавки гололеда 1, кВ: \"",
        "F5 35",
        "A6 fmt6 \"X сис1,Ом: \"",
        "F6 1.2",
        "A7 fmt6 \"R сис1,Ом: \"",
        "F7 0.3",
        "A8 fmt6 \"R заз1,Ом: \"",
        "A9 fmt6 \"R заз2,Ом: \"",
        "A11 fmt9 \"Температура воздуха\"",
        "B11 fmt9 \"Скорость ветра, м/с\"",
        "C11 fmt9 \"Угол ветра\"",
        "D11 fmt9 \"Длина гол. участка, км\"",
        "E11 fmt9 \"Диаметр г.м., см \"",
        "F11 fmt9 \"Толщина ст. гол., см\"",
        "G11 fmt13 \"Уд. Вес гол., г/cм3\"",
        "A12 fmt15 \"Тип провода\"",
        "B12 fmt15 \"Длина линии, км\"",
        "C12 fmt15 \"Ток плавки, А\"",
        "D12 fmt15 \"Макс.доп. ток, А\"",
        "E12 fmt15 \"Ток преп. гол., А\"",
        "F12 fmt15 \"Температура провода\"",
        "G12 fmt21 \"Время плавки, мин\"",
        "A13 fmt24 \"Наименование участка: Северный-1\"",
        "A14 fmt22 -5",
        "B14 fmt22 5",
        "C14 fmt22 90",
        "D14 fmt22 8",
        "E14 fmt22 3.36",
        "F14 fmt22 0.6",
        "G14 fmt25 0.9",
        "A15 fmt22 \"2x АС-240/32\"",
        "B15 fmt22 8",
        "C15 fmt22 700",
        "D15 fmt22 800",
        "E15 fmt22 300",
        "F15 fmt22 60",
        "G15 fmt25 42.5",
        "A16 fmt26 \"Sпг=\"",
        "B16 fmt26 2.9",
        "C16 fmt26 \"Pпг=\"",
        "D16 fmt26 1.5",
        "E16 fmt26 \"Qпг=\"",
        "F16 fmt26 2.5",
        "G16 fmt27",
        "merge A1:G1",
        "merge A2:G2",
        "merge A4:D4",
        "merge E4:N4",
        "merge A5:D5",
        "merge A6:D6",
        "merge A7:D7",
        "merge A8:D8",
        "merge A9:D9",
        "merge A13:G13",
        "height 8 0.01",
        "height 9 0.01",
        "height 11 28",
        "height 12 28",
    };
    // Rows 8 and 9 are shrunk to 0.01 pt and carry no values, because a three-phase short circuit
    // has no earthing resistances.
    QCOMPARE(ReportDump::sheet(sheet), expected);
    QString problem;
    // Seven widths, one per column A to G.
    QVERIFY2(ReportDump::widthsAre(sheet, {13, 17, 11, 13, 12, 13, 14}, &problem), qPrintable(problem));
}

void tst_reportac::twoSuppliesShiftTheTable()
{
    std::fill(std::begin(m_params), std::end(m_params), supply(CRasPG::cVstr));
    // A melting time of 0 on an iced segment counts as not melted, so G18 reads "Более 120" and
    // the over-time problem appears.
    m_results.meltingTime[0] = 0;
    const QJsonObject sheet = ReportDump::reportSheet(written(1));
    const QStringList lines = ReportDump::sheet(sheet);

    // The three rows of the second supply push the table down by three rows. The header rows move
    // to 14 and 15, and the segment block moves to 16.
    for (const char *line : {"A10 fmt6 \"Напряжение на шинах плавки гололеда 2, кВ: \"", "F10 36",
                             "A11 fmt6 \"X сис2,Ом: \"", "F11 1.3", "A12 fmt6 \"R сис2,Ом: \"", "F12 0.4",
                             "A14 fmt9 \"Температура воздуха\"", "G15 fmt21 \"Время плавки, мин\"",
                             "A16 fmt24 \"Наименование участка: Северный-1\"", "G18 fmt25 \"Более 120\"",
                             "G19 fmt27", "merge A10:D10", "merge A12:D12", "merge A16:G16", "height 8 0.01",
                             "height 14 28", "height 15 28"})
        QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
    // Nothing is left at the one-supply positions: no heights for rows 11 and 12, and no cells in
    // row 13.
    QVERIFY(ReportDump::matching(lines, QStringLiteral("^(height 1[12]|[A-G]13 )")).isEmpty());
    // The list starts at 14 + 4 + 5 = 23, three rows below the moved table, instead of at row 20.
    QCOMPARE(columnA(sheet, 23), (QStringList{kHeading, kOverTime}));
    QVERIFY(columnA(sheet, 20).isEmpty());
}

void tst_reportac::earthReturnShowsTheEarthingResistances_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("shown");
    // Each row runs one scheme and states whether the earthing rows 8 and 9 show their values.
    QTest::newRow("two-phase short circuit") << int(CRasPG::c2FKz) << false;
    QTest::newRow("first earth-return scheme") << int(CRasPG::cZmY) << true;
    QTest::newRow("last earth-return scheme") << int(CRasPG::c3F_ZD) << true;
}

void tst_reportac::earthReturnShowsTheEarthingResistances()
{
    QFETCH(int, scheme);
    QFETCH(bool, shown);
    std::fill(std::begin(m_params), std::end(m_params), supply(scheme));
    const QJsonObject sheet = ReportDump::reportSheet(written(1));
    const QStringList lines = ReportDump::sheet(sheet);
    QCOMPARE(lines.contains(QStringLiteral("F8 0.5")), shown);
    QCOMPARE(lines.contains(QStringLiteral("F9 0.6")), shown);
    QCOMPARE(lines.contains(QStringLiteral("height 8 0.01")), !shown);
    QCOMPARE(lines.contains(QStringLiteral("height 9 0.01")), !shown);
    // Under an earth-return scheme only the two header rows 11 and 12 carry heights. Otherwise the
    // hidden rows 8 and 9 add two more.
    QCOMPARE(lines.filter(QStringLiteral("height")).size(), shown ? 2 : 4);
    QVERIFY(lines.contains(QStringLiteral("height 11 28")));
    // None of these schemes writes anything in row 10, which only the second supply uses.
    QVERIFY(ReportDump::matching(lines, QStringLiteral("^[A-G]10 ")).isEmpty());
}

void tst_reportac::problemsOfASegment_data()
{
    QTest::addColumn<double>("maxTime");
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("icedLength");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("timeCell");
    QTest::addColumn<QStringList>("problems");

    // A time equal to maxTime still passes; only a larger time, or 0 on an iced segment, fails the
    // check.
    QTest::newRow("melted in time") << 120.0 << 42.5 << 700.0 << 8.0 << false << "G15 fmt25 42.5" << QStringList{};
    QTest::newRow("exactly the limit") << 120.0 << 120.0 << 700.0 << 8.0 << false << "G15 fmt25 120"
                                       << QStringList{};
    // An excessive current gets its own heading. Being stopped and being over time share the next
    // heading, in that order.
    QTest::newRow("over current, stopped and over time")
        << 120.0 << 130.0 << 900.0 << 8.0 << true << "G15 fmt25 \"Более 120\""
        << QStringList{kHeading, kOverCurrent, kHeading, kStopped, kOverTime};
    QTest::newRow("over time alone") << 120.0 << 121.0 << 700.0 << 8.0 << false << "G15 fmt25 \"Более 120\""
                                     << QStringList{kHeading, kOverTime};
    QTest::newRow("time 0 is not melted") << 120.0 << 0.0 << 700.0 << 8.0 << false << "G15 fmt25 \"Более 120\""
                                          << QStringList{kHeading, kOverTime};
    QTest::newRow("stopped alone") << 120.0 << 42.5 << 700.0 << 8.0 << true << "G15 fmt25 42.5"
                                   << QStringList{kHeading, kStopped};
    QTest::newRow("stopped and over time: one heading")
        << 120.0 << 130.0 << 700.0 << 8.0 << true << "G15 fmt25 \"Более 120\""
        << QStringList{kHeading, kStopped, kOverTime};
    // The limit is printed to six significant digits, so 1234567 appears as 1.23457e+06 in both
    // the cell and the message.
    QTest::newRow("limit in six significant digits")
        << 1234567.0 << 0.0 << 700.0 << 8.0 << false << "G15 fmt25 \"Более 1.23457e+06\""
        << QStringList{kHeading,
                       QStringLiteral("- Время плавки выходит за допустимый диапазон (более 1.23457e+06 минут).")};
    // With no iced length the time cell reads "Плавки нет", and no over-time problem is raised,
    // even with time 0.
    QTest::newRow("no ice: nothing to melt") << 120.0 << 0.0 << 700.0 << 0.0 << false << "G15 fmt25 \"Плавки нет\""
                                             << QStringList{};
    QTest::newRow("no ice keeps the other problems")
        << 120.0 << 0.0 << 900.0 << 0.0 << true << "G15 fmt25 \"Плавки нет\""
        << QStringList{kHeading, kOverCurrent, kHeading, kStopped};
}

void tst_reportac::problemsOfASegment()
{
    QFETCH(double, maxTime);
    QFETCH(double, time);
    QFETCH(double, current);
    QFETCH(double, icedLength);
    QFETCH(bool, stopped);
    m_host.settings.maxTime = maxTime;
    m_results.meltingTime[0] = time;
    m_results.wireCurrent[0] = current;
    m_segments[0].Lgu = icedLength;
    if (stopped)
        m_host.markUnit(1);
    // With a count of 1 there is no segment 2, so this mark must change nothing.
    m_host.markUnit(2); // a unit of no segment here

    const QJsonObject sheet = ReportDump::reportSheet(written(1));
    // With one supply the block spans rows 13 to 16 and the problem list starts at row 20.
    QTEST(dumpLine(sheet, QStringLiteral("G15")), "timeCell");
    QTEST(columnA(sheet, 20), "problems");
    // Row 17, just below the block, stays empty.
    QVERIFY(columnA(sheet, 17).isEmpty());
}

// The list follows the last block, whatever the count, and a segment's unit
// is its place counted from 1.
void tst_reportac::problemsFollowTheLastBlock()
{
    // Only the second segment goes over time, and only it is marked as stopped.
    m_results.meltingTime[1] = 130;
    m_host.markUnit(2);
    const QJsonObject sheet = ReportDump::reportSheet(written(2));
    // Blocks at rows 13 and 17; the list from 11 + 4 x 2 + 5 = 24.
    QCOMPARE(dumpLine(sheet, QStringLiteral("A17")), QStringLiteral("A17 fmt24 \"Наименование участка: Северный-2\""));
    QCOMPARE(dumpLine(sheet, QStringLiteral("G19")), QStringLiteral("G19 fmt25 \"Более 120\""));
    const QString heading = QStringLiteral("Участок Северный-2 содержит следующие ошибки:");
    QCOMPARE(columnA(sheet, 24), (QStringList{heading, kStopped, kOverTime}));
    // Row 21, just below the second block, stays empty.
    QVERIFY(columnA(sheet, 21).isEmpty());
}

void tst_reportac::withoutSegmentsOnlyTheHead()
{
    const QJsonObject sheet = ReportDump::reportSheet(written(0));
    const QStringList lines = ReportDump::sheet(sheet);
    // Without segments the last cell written is the table header at G12, and no block follows it.
    QCOMPARE(ReportDump::matching(lines, QStringLiteral("^[A-Z]+\\d+ ")).last(),
             QStringLiteral("G12 fmt21 \"Время плавки, мин\""));
    // No block merge such as A13:G13 is written.
    QCOMPARE(lines.filter(QStringLiteral("merge")).last(), QStringLiteral("merge A9:D9"));
}

void tst_reportac::loadSheetFollowsTheReport()
{
    m_host.loadSheet = true;
    m_host.span = 250;
    m_host.sagValue = 5.5;
    // The load of 250 m of АС-240/32 (921 kg/km, 272 mm²) with 5.5 m sag under
    // 0.6 cm of glaze at 0.9 g/cm³: l = 250 + 8·5.5²/750, w = 0.921,
    // g = (0.0216 + 0.006)·(900·π·0.006), then w + g, l·(w + g), (w + g)/272·1000.
    m_host.loads = {{250.32, 0.921, 0.4682, 1.3892, 347.75, 5.1074}, {1, 2, 3, 4, 5, 6}};
    // Segment 2 has one wire of another type, so its block can be told apart from the first.
    m_segments[1].typeName = QStringLiteral("АС-185/29");
    m_segments[1].p_count = 1;

    const QJsonObject book = written(2);
    QCOMPARE(book[QStringLiteral("sheets")].toArray(),
             (QJsonArray{QStringLiteral("Отчет"), QStringLiteral("Механические параметры")}));
    // The load sheet is added after the report, yet the report stays the active sheet.
    QCOMPARE(book[QStringLiteral("active")].toString(), QStringLiteral("Отчет"));
    const QJsonObject sheet = ReportDump::sheetOf(book, QStringLiteral("Механические параметры"));
    const QStringList firstBlock = {
        "A1 fmt0 \"Расчет параметров плавки гололеда (механические параметры)\"",
        "A2 fmt0 \"ВЛ 110 кВ Северная\"",
        "A4 \"Наименование участка: Северный-1\"",
        "A5 fmt1 \"Длина гол. участка, км\"",
        "B5 fmt1 \"Диаметр г.м., см \"",
        "C5 fmt1 \"Толщина ст. гол., см\"",
        "D5 fmt1 \"Уд. Вес гол., г/cм3\"",
        "E5 fmt1 \"Тип провода\"",
        "F5 fmt1 \"Длина линии, км\"",
        "G5 fmt1 \"Расстояние между опорами в пролете, м\"",
        "A6 fmt2 8",
        "B6 fmt2 3.36",
        "C6 fmt2 0.6",
        "D6 fmt2 0.9",
        "E6 fmt2 \"2x АС-240/32\"",
        "F6 fmt2 8",
        "G6 fmt2 250",
        "A7 fmt1 \"Стрела провеса, м\"",
        "B7 fmt1 \"Длина участка провода между опорами, м\"",
        "C7 fmt1 \"Масса  метра провода, кг\"",
        "D7 fmt1 \"Масса метра гололёда, кг\"",
        "E7 fmt1 \"Масса метра провода с гололедом, кг\"",
        "F7 fmt1 \"Масса провода с гололедом в пролете, кг\"",
        "G7 fmt1 \"Приведенная нагрузка провода с гололёдом в пролете, г/м*мм2\"",
        "A8 fmt2 5.5",
        "B8 fmt2 250.32",
        "C8 fmt2 0.921",
        "D8 fmt2 0.4682",
        "E8 fmt2 1.3892",
        "F8 fmt2 347.75",
        "G8 fmt2 5.1074",
    };
    const QStringList lines = ReportDump::sheet(sheet);
    QCOMPARE(lines.mid(0, firstBlock.size()), firstBlock);
    // Each load block takes six rows, so segment 2's block starts at row 10. Its caption rows 11
    // and 13 get heights of 50 and 70 like rows 5 and 7. The second title row merges through
    // column H.
    for (const char *line : {"A10 \"Наименование участка: Северный-2\"", "C11 fmt1 \"Толщина ст. гол., см\"",
                             "E12 fmt2 \"1x АС-185/29\"", "A14 fmt2 5.5", "B14 fmt2 1", "G14 fmt2 6",
                             "merge A1:G1", "merge A2:H2", "merge A4:G4", "merge A10:G10", "height 5 50",
                             "height 7 70", "height 11 50", "height 13 70"})
        QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
    // Nothing is written below the last segment's block.
    QCOMPARE(ReportDump::matching(lines, QStringLiteral("^[A-Z]+\\d+ ")).last(), QStringLiteral("G14 fmt2 6"));
    QString problem;
    QVERIFY2(ReportDump::widthsAre(sheet, {12.3, 16.3, 10.3, 12.3, 13, 18.2, 17.3}, &problem), qPrintable(problem));
}

void tst_reportac::loadSheetLeavesASegmentWithoutResultEmpty()
{
    m_host.loadSheet = true;
    m_host.sagValue = 5.5;
    // Only the first segment has load values. The second still gets its sag in A14, and B14 to G14
    // are written with fmt2 but no value.
    m_host.loads = {{1, 2, 3, 4, 5, 6}};
    const QStringList lines =
        ReportDump::sheet(ReportDump::sheetOf(written(2), QStringLiteral("Механические параметры")));
    QVERIFY(lines.contains(QStringLiteral("G8 fmt2 6")));
    QVERIFY(lines.contains(QStringLiteral("A14 fmt2 5.5")));
    // The exact text "<column>14 fmt2" is a cell with a format and without a value.
    for (const char *column : {"B", "C", "D", "E", "F", "G"})
        QVERIFY2(lines.contains(QLatin1String(column) + QStringLiteral("14 fmt2")), column);
}

// LibreOffice opens the report, its problem list and load sheet, as written.
void tst_reportac::opensWholeInLibreOffice()
{
    m_host.loadSheet = true;
    m_host.loads = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    m_results.wireCurrent[1] = 900; // above the admissible current
    written(2);
    // An empty string means the LibreOffice check reported no mismatch for the file.
    QCOMPARE(officeMismatch(m_dir.filePath(QStringLiteral("ac.xlsx"))), QString());
}

QTEST_MAIN(tst_reportac)
#include "tst_reportac.moc"
