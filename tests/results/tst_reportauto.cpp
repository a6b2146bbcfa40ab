#include "calc/CRasPG.h"
#include "results/CReportAuto.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/results/PlainResultsHost.h"
#include "tests/results/ReportDump.h"
#include "tests/support/OfficeConversion.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

const QString kNotFreedLine = QStringLiteral("- Время плавки выходит за допустимый диапазон (более 120 минут).");
const QString kGreen = QStringLiteral("fmt4 \"Минимальное время плавки\"");
const QString kFails = QStringLiteral("fmt3wrap \"Не соответствует требованиям\"");

// The line's two segments as a scheme ran them: 10 and 8 km of АС-240/32,
// iced over a tenth of their length in normal cooling, nine tenths in the worst.
QVector<SegmentCalcData> segmentsAsRun()
{
    QVector<SegmentCalcData> rows;
    const double worst[][3] = {{0.1, -5, 5}, {0.9, 0, 2}};
    for (const auto &cooling : worst)
        for (double length : {10.0, 8.0}) {
            SegmentCalcData s = CalcFixtures::icedAc240();
            s.length = length;
            s.Lgu = cooling[0] * length;
            s.T = cooling[1];
            s.Vv = cooling[2];
            rows << s;
        }
    return rows;
}

// Melting times per cycle as "20,30|12,45": cycle 1 then cycle 2, segment by segment.
CycleState cycles(const QString &times)
{
    CycleState cs;
    std::memset(&cs, 0, sizeof cs);
    const QStringList perCycle = times.isEmpty() ? QStringList() : times.split(QLatin1Char('|'));
    cs.cycleCount = perCycle.size();
    for (int j = 0; j < perCycle.size(); ++j) {
        const QStringList perSegment = perCycle[j].split(QLatin1Char(','));
        for (int k = 0; k < perSegment.size(); ++k)
            cs.meltingTime[j][k] = perSegment[k].toDouble();
    }
    for (int k = 0; k < kSegmentSlots; ++k)
        cs.admissibleCurrent[k] = 900;
    return cs;
}

CycleTotals totals()
{
    CycleTotals ct;
    std::memset(&ct, 0, sizeof ct);
    ct.startWireCurrentA = 800;
    ct.startWireCurrentB = 805;
    ct.startWireCurrentC = 810;
    ct.currentA[0] = 1500;
    ct.currentB[0] = 1510;
    ct.currentC[0] = 1520;
    return ct;
}

} // namespace

class tst_reportauto : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PlainResultsHost m_host;
    MeltingParams m_params[kMaxSegments];
    CReportAuto::Results m_results;

    // Adds a scheme whose four results have these melting times (see cycles()).
    void addScheme(const QString &key, const QString &description, const QStringList &times)
    {
        m_results.segmentRows << segmentsAsRun();
        m_results.schemeNames << key << description;
        for (int j = 0; j < 4; ++j) {
            m_results.runStates << cycles(times.value(j));
            m_results.runTotals << totals();
            // The controlled results carry the rectifier's regime at both ends.
            m_results.units1 << (j % 2 ? CalcFixtures::rectifierEnd(1) : DcResult());
            m_results.units2 << (j % 2 ? CalcFixtures::rectifierEnd(2) : DcResult());
            m_results.messages << QString();
        }
    }
    QJsonObject written(bool *ok = nullptr)
    {
        const QString path = m_dir.filePath(QStringLiteral("auto.xlsx"));
        QFile::remove(path);
        QString error;
        const bool done = CReportAuto(m_host, m_results).write(path, error);
        if (ok)
            *ok = done;
        if (!done)
            qWarning() << error;
        return readXlsx(path);
    }
    static QJsonObject sheetOf(const QJsonObject &book, const QString &name)
    {
        return book[QStringLiteral("data")].toObject()[name].toObject();
    }
    static QStringList lines(const QJsonObject &book, const QString &sheet, const QString &pattern)
    {
        return ReportDump::sheet(sheetOf(book, sheet)).filter(QRegularExpression(pattern));
    }
    static double width(const QJsonObject &sheet, const QString &column)
    {
        return sheet[QStringLiteral("widths")].toObject()[column].toDouble();
    }

private slots:
    void init();
    void summaryOfOneScheme_data();
    void summaryOfOneScheme();
    void summaryMarksOnlyASoundResult_data();
    void summaryMarksOnlyASoundResult();
    void problemTextsWrapWithinTheSummary();
    void summaryHeadAndOneSheetPerScheme();
    void eachBlockReadsTheStopsOfItsOwnRun();
    void fourBlocksSideBySide();
    void secondEndVoltageFollowsItsOwnUnit();
    void blockOverTimeTestsCycleOne_data();
    void blockOverTimeTestsCycleOne();
    void rectifierErrorEndsItsBlock();
    void fiveSegmentsSpaceTheBlocks();
    void opensWholeInLibreOffice();
    void printsOnePageWidePerBlockWithoutItsHiddenRows();
};

void tst_reportauto::init()
{
    QVERIFY(m_dir.isValid());
    m_host = PlainResultsHost();
    m_host.kind = QStringLiteral("AUTO");
    m_host.settings.maxTime = 120;
    m_host.settings.nominTime = 40;
    m_host.names = QStringList{QStringLiteral("Северный-1"), QStringLiteral("Северный-2"),
                               QStringLiteral("Северный-3"), QStringLiteral("Северный-4"),
                               QStringLiteral("Северный-5")};
    MeltingParams p;
    p.scheme = CRasPG::cF_F10; // the last scheme run, whatever the sheet
    p.uLin1 = 10;
    p.uLin2 = 11;
    p.xSys1 = 1.2;
    p.xSys2 = 1.3;
    std::fill(std::begin(m_params), std::end(m_params), p);
    m_results = CReportAuto::Results();
    m_results.count = 2;
    m_results.params = m_params;
}

void tst_reportauto::summaryOfOneScheme_data()
{
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("expected"); // columns B and D of rows 5 to 8

    const QStringList none{"", "", "", ""};
    QTest::newRow("four times, the smallest green")
        << QStringList{"20,30", "25,15", "40,10|12,45", "50,55"} << none
        << QStringList{"B5 30", "B6 25", "D6 " + kGreen, "B7 45", "B8 55"};
    QTest::newRow("75 minutes fail the requirements")
        << QStringList{"20,30", "25,15", "40,10|75,45", "50,55"} << none
        << QStringList{"B5 30", "B6 25", "D6 " + kGreen, "B7 75", "D7 " + kFails, "B8 55"};
    // No result melted anything: none is the shortest.
    QTest::newRow("no cycles: 0, no mark") << QStringList{"", "", "", ""} << none
                                           << QStringList{"B5 0", "B6 0", "B7 0", "B8 0"};
    // Cycle 1 alone would make 6 minutes the shortest.
    QTest::newRow("a segment not freed in cycle 2")
        << QStringList{"20,30", "5,6|-1,7", "40,10", "50,55"} << none
        << QStringList{"B5 30", "D5 " + kGreen, "B6 \"Более 120 минут\"", "B7 40", "B8 55"};
    QTest::newRow("a rectifier error stands red")
        << QStringList{"20,30", "5,6", "40,10|12,45", "50,55"} << QStringList{"", "Нет режима ВУПГ", "", ""}
        << QStringList{"B5 30", "D5 " + kGreen, "D6 fmt3wrap \"Нет режима ВУПГ\"", "B7 45", "B8 55"};
    QTest::newRow("equal times keep the earlier") << QStringList{"40", "30", "30", "50"} << none
                                                  << QStringList{"B5 40", "B6 30", "D6 " + kGreen, "B7 30", "B8 50"};
}

void tst_reportauto::summaryOfOneScheme()
{
    QFETCH(QStringList, times);
    QFETCH(QStringList, messages);
    addScheme(QStringLiteral("cF_F10"), QStringLiteral("Фаза-фаза 1ВУ на 1ПС"), times);
    for (int j = 0; j < 4; ++j)
        m_results.messages[j] = messages[j];
    QTEST(lines(written(), QStringLiteral("Отчет"), QStringLiteral("^[BD][5-8] ")), "expected");
}

// The shortest time is marked only on a result without faults; without one the summary says so.
void tst_reportauto::summaryMarksOnlyASoundResult_data()
{
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QList<int>>("overCurrent"); // the results whose current exceeds the admissible one
    QTest::addColumn<QStringList>("expected");   // columns B and D of rows 5 to 8, row 9

    const QString over = QStringLiteral("fmt3wrap \"Ток плавки гололёда больше максимально допустимого тока провода\"");
    QTest::newRow("the shortest above the admissible current")
        << QStringList{"20,30", "25,15", "40,10|12,45", "50,55"} << QList<int>{1}
        << QStringList{"B5 30", "D5 " + kGreen, "B6 25", "D6 " + over, "B7 45", "B8 55"};
    QTest::newRow("above the admissible current and over the required time")
        << QStringList{"20,30", "75,15", "40,10", "50,55"} << QList<int>{1}
        << QStringList{"B5 30", "D5 " + kGreen, "B6 75",
                       "D6 fmt3wrap \"Не соответствует требованиям; ток плавки гололёда больше максимально допустимого "
                       "тока провода\"",
                       "B7 40", "B8 55"};
    QTest::newRow("no sound result")
        << QStringList{"75", "20", "-1", "30"} << QList<int>{1, 3}
        << QStringList{"B5 75", "D5 " + kFails, "B6 20", "D6 " + over, "B7 \"Более 120 минут\"", "B8 30",
                       "D8 " + over,
                       "A9 fmt3wrap \"Минимальное время плавки не определено: ни одна схема не удовлетворяет "
                       "требованиям\""};
}

void tst_reportauto::summaryMarksOnlyASoundResult()
{
    QFETCH(QStringList, times);
    QFETCH(QList<int>, overCurrent);
    addScheme(QStringLiteral("cF_F10"), QStringLiteral("Фаза-фаза 1ВУ на 1ПС"), times);
    for (int j : overCurrent)
        m_results.runTotals[j].startWireCurrentA = 1000; // above the 900 A of each wire
    QTEST(lines(written(), QStringLiteral("Отчет"), QStringLiteral("^([BD][5-8]|A9) ")), "expected");
}

// A problem text wraps within the summary's width, its row high enough for
// its lines: spreadsheet programs cut a text that does not fit its merged cells.
void tst_reportauto::problemTextsWrapWithinTheSummary()
{
    const QString longMessage = QStringLiteral(
        "Нет режима ВУПГ: напряжение выпрямительной установки не обеспечивает требуемый ток плавки гололёда "
        "ни на одной ступени регулирования, проверьте параметры питающей подстанции и длину участков");
    addScheme(QStringLiteral("cF_F10"), QStringLiteral("Фаза-фаза 1ВУ на 1ПС"), {"75", "20", "", "30"});
    m_results.messages[2] = longMessage;
    m_results.runTotals[1].startWireCurrentA = 1000; // above the 900 A of each wire
    m_results.runTotals[3].startWireCurrentA = 1000;
    bool ok = false;
    const QJsonObject summary = sheetOf(written(&ok), QStringLiteral("Отчет"));
    QVERIFY(ok);

    const QStringList dump = ReportDump::sheet(summary);
    for (const QString &cell : {"D5", "D6", "D7", "D8", "A9"})
        QCOMPARE(dump.filter(QRegularExpression("^" + cell + " ")).value(0).section(' ', 1, 1),
                 QStringLiteral("fmt3wrap"));
    for (const char *merged : {"merge D5:H5", "merge D6:H6", "merge D7:H7", "merge D8:H8", "merge A9:H9"})
        QVERIFY2(dump.contains(QString::fromLatin1(merged)), merged);
    // The long message takes several lines of 15 points, a short one keeps its row low.
    const QJsonObject heights = summary[QStringLiteral("heights")].toObject();
    QVERIFY2(heights[QStringLiteral("7")].toDouble() >= 45, qPrintable(dump.join('\n')));
    QVERIFY(heights[QStringLiteral("6")].toDouble() < 45);

    QCOMPARE(printMismatch(m_dir.filePath(QStringLiteral("auto.xlsx")), {},
                           {longMessage, QStringLiteral("Ток плавки гололёда больше максимально допустимого тока провода"),
                            QStringLiteral("ни одна схема не удовлетворяет требованиям")}),
             QString());
}

void tst_reportauto::summaryHeadAndOneSheetPerScheme()
{
    addScheme(QStringLiteral("cF_F20"), QStringLiteral("Фаза-фаза 2ВУ"), {"10", "11", "12", "13"});
    addScheme(QStringLiteral("cF_F11"), QStringLiteral("Фаза-фаза 1ВУ на 1ПС и 1ВУ на 2ПС"), {"9", "8", "7", "6"});
    const QJsonObject book = written();

    QCOMPARE(book[QStringLiteral("sheets")].toArray(),
             (QJsonArray{QStringLiteral("Отчет"), QStringLiteral("cF_F20"), QStringLiteral("cF_F11")}));
    QCOMPARE(book[QStringLiteral("active")].toString(), QStringLiteral("Отчет"));
    const QStringList expected = {
        "A1 fmt0 \"Расчет параметров плавки гололеда\"",
        "A2 fmt0 \"ВЛ 110 кВ Северная\"",
        "A4 fmt0 \"Схема плавки:\"",
        "B4 \"Фаза-фаза 2ВУ\"",
        "G4 \"cF_F20\"",
        "A5 fmt6 \"Время плавки неуправляемой ВУ и нормальными условиями охлаждения провода, мин:\"",
        "B5 10",
        "A6 fmt6 \"Время плавки управляемой ВУ и нормальными условиями охлаждения провода, мин:\"",
        "B6 11",
        "A7 fmt6 \"Время плавки неуправляемой ВУ и наихудшими условиями охлаждения провода, мин:\"",
        "B7 12",
        "A8 fmt6 \"Время плавки управляемой ВУ и наихудшими условиями охлаждения провода, мин:\"",
        "B8 13",
        "A9 fmt0 \"Схема плавки:\"",
        "B9 \"Фаза-фаза 1ВУ на 1ПС и 1ВУ на 2ПС\"",
        "G9 \"cF_F11\"",
        "A10 fmt6 \"Время плавки неуправляемой ВУ и нормальными условиями охлаждения провода, мин:\"",
        "B10 9",
        "A11 fmt6 \"Время плавки управляемой ВУ и нормальными условиями охлаждения провода, мин:\"",
        "B11 8",
        "A12 fmt6 \"Время плавки неуправляемой ВУ и наихудшими условиями охлаждения провода, мин:\"",
        "B12 7",
        "A13 fmt6 \"Время плавки управляемой ВУ и наихудшими условиями охлаждения провода, мин:\"",
        "B13 6",
        "D13 " + kGreen,
        "merge A1:H1",
        "merge A2:H2",
    };
    const QJsonObject summary = sheetOf(book, QStringLiteral("Отчет"));
    QCOMPARE(ReportDump::sheet(summary), expected);
    // Widths read back up to one character wider (the cell padding).
    const std::pair<const char *, double> widths[] = {{"A", 83}, {"B", 10}, {"D", 30}};
    for (const auto &[column, expectedWidth] : widths) {
        const double w = width(summary, QString::fromLatin1(column));
        QVERIFY2(w >= expectedWidth && w < expectedWidth + 1, column);
    }
}

// A stop belongs to the run it stopped, not to the last run's marks.
void tst_reportauto::eachBlockReadsTheStopsOfItsOwnRun()
{
    addScheme(QStringLiteral("cF_F20"), QStringLiteral("Фаза-фаза 2ВУ"), {"10,11", "12,13", "14,15", "16,17"});
    addScheme(QStringLiteral("cF_F11"), QStringLiteral("Фаза-фаза 1ВУ на 1ПС и 1ВУ на 2ПС"),
              {"10,11", "12,13", "14,15", "16,17"});
    m_results.runStops = {{1}, {}, {}, {}, {}, {}, {2}, {}};
    m_host.markUnit(2); // what the last run left
    const QJsonObject book = written();

    const QString stopped = QStringLiteral("\"- Расчет прерван пользователем\"");
    // One cycle: the problem lines of the blocks at A, J, S and AB start on row 48.
    QCOMPARE(lines(book, QStringLiteral("cF_F20"), QStringLiteral("^[A-Z]+4[89] ")),
             (QStringList{"A48 \"Участок Северный-1 содержит следующие ошибки:\"", "A49 " + stopped}));
    QCOMPARE(lines(book, QStringLiteral("cF_F11"), QStringLiteral("^[A-Z]+4[89] ")),
             (QStringList{"S48 \"Участок Северный-2 содержит следующие ошибки:\"", "S49 " + stopped}));
}

void tst_reportauto::fourBlocksSideBySide()
{
    // A scheme fed from both ends; one cycle in every result.
    addScheme(QStringLiteral("cF_F11"), QStringLiteral("Фаза-фаза 1ВУ на 1ПС и 1ВУ на 2ПС"),
              {"20,30", "21,31", "40,50", "41,51"});
    const QJsonObject book = written();
    const QJsonObject sheet = sheetOf(book, QStringLiteral("cF_F11"));
    const QStringList dump = ReportDump::sheet(sheet);

    // Captions in row 3 of the blocks at A, J, S and AB, each over eight columns.
    QCOMPARE(dump.filter(QRegularExpression(QStringLiteral("^[A-Z]+3 "))),
             (QStringList{"A3 fmt0 \"Неуправляемая ВУ, нормальные условия охлаждения провода\"",
                          "J3 fmt0 \"Управляемая ВУ, нормальные условия охлаждения провода\"",
                          "S3 fmt0 \"Неуправляемая ВУ, наихудшие условия охлаждения провода\"",
                          "AB3 fmt0 \"Управляемая ВУ, наихудшие условия охлаждения провода\""}));
    for (const char *merged : {"merge A1:H1", "merge A3:H3", "merge J2:Q2", "merge J3:Q3", "merge S3:Z3",
                               "merge AB3:AI3"})
        QVERIFY2(dump.contains(QString::fromLatin1(merged)), merged);

    // The head one row lower: the lengths of each case's segments (10 + 8 km,
    // iced 1 + 0.8 in normal and 9 + 7.2 in worst cooling), the scheme's description.
    const QStringList head = dump.filter(QRegularExpression(QStringLiteral("^(B|K|T|AC)[4-7] ")));
    QCOMPARE(head, (QStringList{"B5 18", "K5 18", "T5 18", "AC5 18", "B6 1.8", "K6 1.8", "T6 16.2", "AC6 16.2",
                                "B7 \"Фаза-фаза 1ВУ на 1ПС и 1ВУ на 2ПС\"", "K7 \"Фаза-фаза 1ВУ на 1ПС и 1ВУ на 2ПС\"",
                                "T7 \"Фаза-фаза 1ВУ на 1ПС и 1ВУ на 2ПС\"",
                                "AC7 \"Фаза-фаза 1ВУ на 1ПС и 1ВУ на 2ПС\""}));
    // Supply voltages: the typed ones without a regime, else the units' (8.2 and 16.4 kV).
    QCOMPARE(dump.filter(QRegularExpression(QStringLiteral("^(B|K)[89] "))),
             (QStringList{"B8 10", "K8 fmt18/19 8.2", "B9 11", "K9 fmt18/19 16.4"}));
    // The uncontrolled block's DC powers, with nothing collapsed beneath them.
    QVERIFY(dump.contains(QStringLiteral("A10 fmt6 \"Максимальная мощность плавки, МВт:\"")));
    QVERIFY(dump.contains(QStringLiteral("K12 fmt18/19 2.4")));
    QVERIFY(dump.filter(QRegularExpression(QStringLiteral("^height 1[23] "))).isEmpty());
    // One cycle (b = 5): the instant current per wire on row 23 is the initial one.
    QCOMPARE(dump.filter(QRegularExpression(QStringLiteral("^[CEG]23 "))),
             (QStringList{"C23 fmt29 800", "E23 fmt29 805", "G23 fmt29 810"}));
    QVERIFY(dump.contains(QStringLiteral("A23 fmt6 \"Выпрямленный ток в одном проводе, А\"")));
    // The worst-cooling block shows the weather it ran in.
    QVERIFY(dump.contains(QStringLiteral("T31 fmt20 0")));
    QVERIFY(dump.contains(QStringLiteral("T32 fmt20 2")));
    for (const char *column : {"A", "J", "S", "AB"}) {
        const double w = width(sheet, QString::fromLatin1(column));
        QVERIFY2(w >= 43 && w < 44, column);
    }
}

void tst_reportauto::secondEndVoltageFollowsItsOwnUnit()
{
    // The controlled run under normal cooling found a regime at the first end only.
    addScheme(QStringLiteral("cF_F11"), QStringLiteral("Фаза-фаза 1ВУ на 1ПС и 1ВУ на 2ПС"),
              {"20,30", "21,31", "40,50", "41,51"});
    m_results.units2[1] = DcResult();
    const QStringList dump = ReportDump::sheet(sheetOf(written(), QStringLiteral("cF_F11")));

    // The first end's voltage from its unit, the second end's as typed.
    QCOMPARE(dump.filter(QRegularExpression(QStringLiteral("^K[89] "))),
             (QStringList{"K8 fmt18/19 8.2", "K9 11"}));
}

void tst_reportauto::blockOverTimeTestsCycleOne_data()
{
    QTest::addColumn<QString>("times");
    QTest::addColumn<double>("icedShare");
    QTest::addColumn<bool>("overTime");
    QTest::newRow("above the maximum") << "130,30" << 0.1 << true;
    QTest::newRow("not freed") << "-1,30" << 0.1 << true;
    QTest::newRow("within the maximum") << "100,30" << 0.1 << false;
    QTest::newRow("not freed, but no ice") << "-1,30" << 0.0 << false;
    QTest::newRow("later cycles do not count") << "30,30|-1,140" << 0.1 << false;
}

void tst_reportauto::blockOverTimeTestsCycleOne()
{
    QFETCH(QString, times);
    QFETCH(double, icedShare);
    addScheme(QStringLiteral("cF_F10"), QStringLiteral("Фаза-фаза 1ВУ на 1ПС"), {times, "", "", ""});
    m_results.segmentRows[0][0].Lgu = icedShare * 10;
    const int firstProblemRow = 11 * m_results.runStates[0].cycleCount + 37;

    const QStringList problems =
        lines(written(), QStringLiteral("cF_F10"), QStringLiteral("^A%1 |^A%2 ").arg(firstProblemRow).arg(firstProblemRow + 1));

    QFETCH(bool, overTime);
    if (overTime)
        QCOMPARE(problems, (QStringList{QStringLiteral("A%1 \"Участок Северный-1 содержит следующие ошибки:\"")
                                            .arg(firstProblemRow),
                                        QStringLiteral("A%1 \"").arg(firstProblemRow + 1) + kNotFreedLine + "\""}));
    else
        QCOMPARE(problems, QStringList());
}

void tst_reportauto::rectifierErrorEndsItsBlock()
{
    addScheme(QStringLiteral("cF_F10"), QStringLiteral("Фаза-фаза 1ВУ на 1ПС"), {"20", "20", "20", "20"});
    m_results.messages[3] = QStringLiteral("Нет режима ВУПГ");
    const QStringList dump = ReportDump::sheet(sheetOf(written(), QStringLiteral("cF_F10")));

    // Reactances under their labels one row lower, the text at (11, AB), nothing below.
    const QStringList block = dump.filter(QRegularExpression(QStringLiteral("^A[B-I][0-9]+ ")));
    QCOMPARE(block.filter(QRegularExpression(QStringLiteral("^A[B-I]([89]|1[0-9]|[2-9][0-9]) "))),
             (QStringList{"AB8 fmt6 \"X сис1,Ом:\"", "AC8 1.2", "AF8 fmt6 \"X реак1,Ом:\"", "AG8 0",
                          "AB9 fmt6 \"X сис2,Ом:\"", "AC9 1.3", "AF9 fmt6 \"X реак2,Ом:\"", "AG9 0",
                          "AB11 \"Нет режима ВУПГ\""}));
    // The other blocks go on below row 11.
    QVERIFY(dump.contains(QStringLiteral("S14 fmt0 \"Расчетные параметры плавки гололеда\"")));
}

void tst_reportauto::fiveSegmentsSpaceTheBlocks()
{
    m_results.count = 5;
    addScheme(QStringLiteral("cF_F10"), QStringLiteral("Фаза-фаза 1ВУ на 1ПС"), {"20", "20", "20", "20"});
    // Five segments in each cooling case.
    QVector<SegmentCalcData> &rows = m_results.segmentRows[0];
    const SegmentCalcData normal = rows[0], worst = rows[2];
    rows = QVector<SegmentCalcData>(5, normal) + QVector<SegmentCalcData>(5, worst);
    bool ok = false;
    const QStringList dump = ReportDump::sheet(sheetOf(written(&ok), QStringLiteral("cF_F10")));

    QVERIFY(ok);
    // A block spans 2·5 + 1 columns and one stays empty: A, M, Y and AK.
    QCOMPARE(dump.filter(QRegularExpression(QStringLiteral("^[A-Z]+3 "))).size(), 4);
    for (const char *caption : {"A3 fmt0", "M3 fmt0", "Y3 fmt0", "AK3 fmt0"})
        QVERIFY2(!dump.filter(QRegularExpression(QStringLiteral("^") + caption)).isEmpty(), caption);
    // Cycle 1's heading reaches over the five segment pairs, to K and to W.
    QVERIFY(dump.contains(QStringLiteral("merge A42:K42")));
    QVERIFY(dump.contains(QStringLiteral("merge M42:W42")));
}

// LibreOffice opens the summary and the sheet of each scheme as written.
void tst_reportauto::opensWholeInLibreOffice()
{
    addScheme(QStringLiteral("cF_F10"), QStringLiteral("Фаза-фаза 1ВУ на 1ПС"), {"20,30", "12,45", "", "40"});
    addScheme(QStringLiteral("cF_F20"), QStringLiteral("Фаза-фаза 2ВУ"), {"10", "11", "12", "13"});
    m_host.loadSheet = true;
    m_host.loads = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    bool ok = false;
    QCOMPARE(written(&ok)[QStringLiteral("sheets")].toArray().size(), 4);
    QVERIFY(ok);
    QCOMPARE(officeMismatch(m_dir.filePath(QStringLiteral("auto.xlsx"))), QString());
}

// Printed from LibreOffice the summary is one page wide and every scheme's
// sheet one page wide per block, without the rows the blocks hide.
void tst_reportauto::printsOnePageWidePerBlockWithoutItsHiddenRows()
{
    addScheme(QStringLiteral("cF_F10"), QStringLiteral("Фаза-фаза 1ВУ на 1ПС"), {"20,30", "12,45", "", "40"});
    addScheme(QStringLiteral("cF_F20"), QStringLiteral("Фаза-фаза 2ВУ"), {"10", "11", "12", "13"});
    bool ok = false;
    written(&ok);
    QVERIFY(ok);
    QCOMPARE(printMismatch(m_dir.filePath(QStringLiteral("auto.xlsx")), {QStringLiteral("ДО:")}), QString());
}

QTEST_MAIN(tst_reportauto)
#include "tst_reportauto.moc"
