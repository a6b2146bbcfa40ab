#include "calc/CRasPG.h"
#include "results/CResultForm.h"
#include "results/CalcResults.h"
#include "results/RectifierRunCurrent.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/results/PlainResultsHost.h"
#include "tests/support/LaptopScreen.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/ReportOutputFolder.h"
#include "tests/support/SlotWarnings.h"
#include "tests/support/Screenshots.h"
#include "tests/support/UrlRecorder.h"
#include "tests/support/XlsxReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <cmath>
#include <memory>
#include <utility>

namespace {


const QString kEndLine = QStringLiteral("---------- Расчет линии окончен ----------");

// One rectifier unit at substation 1 melting at 10 kV.
MeltingParams dcSupply()
{
    MeltingParams p;
    p.scheme = CRasPG::cF_F10;
    p.uClass = CRasPG::U110;
    p.xSys1 = 1.2;
    p.rSys1 = 0.3;
    p.rSys2 = 0.4;
    p.uLin1 = 10;
    return p;
}

// Whole-minute steps and a short time limit keep the runs small.
CalcSettings quickSettings()
{
    CalcSettings s = CalcFixtures::seededSettings();
    s.presision = 1;
    s.maxTime = 30;
    s.nominTime = 10;
    return s;
}

bool isZero(const DcResult &r)
{
    return r.uHv == 0 && r.uBus == 0 && r.uAc == 0 && r.s == 0 && r.ud == 0 && r.id == 0 && r.p == 0 && r.q == 0;
}

} // namespace

class tst_resultform : public QObject
{
    Q_OBJECT

private:
    SlotWarnings m_slotWarnings;
    std::unique_ptr<PlainResultsHost> m_host;
    std::unique_ptr<CResultForm> m_form;
    SegmentCalcData m_segments[kMaxSegments];
    MeltingParams m_params[kMaxSegments];
    CycleState m_state{};
    CycleTotals m_totals{};
    AcResults m_ac{};
    QVector<double> m_p;
    RectifierPowerList m_q, m_s;
    CalcSettings m_givenCurrent;

    QStringList lines() const
    {
        QStringList all;
        for (int i = 0; i < list()->count(); ++i)
            all << list()->item(i)->text();
        return all;
    }
    QListWidget *list() const { return m_form->findChild<QListWidget *>(QStringLiteral("listWidget")); }
    QPushButton *button(const char *name) const { return m_form->findChild<QPushButton *>(QLatin1String(name)); }
    QLineEdit *field(const char *name) const { return m_form->findChild<QLineEdit *>(QLatin1String(name)); }
    QString label3() const { return m_form->findChild<QLabel *>(QStringLiteral("label3"))->text(); }
    // Enabled states of save, open, stop and close, as "1101".
    QString buttonStates() const
    {
        QString states;
        for (const char *name : {"button5", "button1", "button2", "button3"})
            states += button(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }
    // A cycle run without segments leaves the window with the run's time limit.
    void prepareWithMaxTime(double maxTime)
    {
        CalcSettings settings = quickSettings();
        settings.maxTime = maxTime;
        m_form->runDc(m_segments, 0, m_params, &m_state, &m_totals, settings);
        m_form->clearLog();
    }
    // 100 km of four wires per phase at 0.04 ohm/km without temperature coefficient:
    // 1 ohm per phase, so the phase-phase loop is 2 ohm. Each wire may carry
    // sqrt((1.1 sqrt(5 x 2.16) + 0.29467) x 95 / 4e-5) = 3047 A at 90 °C, the four
    // 12189 A, above the given 10000 A: the second pass runs at 0.8 x 10000 = 8000 A.
    void oneOhmPhasesAtAGivenCurrent()
    {
        SegmentCalcData &segment = m_segments[0];
        segment.r20 = 0.04;
        segment.beta = 0;
        segment.p_count = 4;
        segment.length = segment.Lgu = 100;
        m_givenCurrent = quickSettings();
        m_givenCurrent.flags[CalcSettings::GivenCurrent] = 1;
        m_givenCurrent.currentFusion = 10000;
    }
    // Two segments of which the second carries the thinner ice, melted by a
    // three-phase short circuit at the given voltage.
    void twoSegmentsForAnAcRun(double kV)
    {
        m_segments[0].bg = 1.0;
        m_segments[1].bg = 0.1;
        m_params[0] = MeltingParams();
        m_params[0].scheme = CRasPG::c3FKz;
        m_params[0].uLin1 = kV;
        m_params[1] = m_params[0];
    }
    // An AC run ends after 240 minutes at the latest.
    CalcSettings acSettings() const
    {
        CalcSettings settings = quickSettings();
        settings.maxTime = 240;
        settings.flags[CalcSettings::AcRunMark] = 1;
        return settings;
    }
    static QString minutes(double value) { return QString::number(std::floor(value + 0.5), 'f', 0); }
    static QString amperes(double value) { return QString::number(value, 'f', 2); }
    void runCycles(int count)
    {
        m_form->runCycles(m_segments, count, m_params, &m_state, &m_totals, quickSettings(), m_p, m_q, m_s);
    }

private slots:
    void init();
    void cleanup();
    void formHasItsTextsAndStartsDisabled();
    void reportsAreShown_data();
    void reportsAreShown();
    void unexpectedStatusShowsOneBox_data();
    void unexpectedStatusShowsOneBox();
    void repeatedStopsEndTheCycleOnce();
    void segmentLinesNameTheSegmentByItsPlace_data();
    void segmentLinesNameTheSegmentByItsPlace();
    void stoppedSegmentRunSaysWhatItLeftMelting();
    void stoppedCycleMarksTheSegmentsItLeftIced();
    void reportNamesTheStopsOfThePassItShows_data();
    void reportNamesTheStopsOfThePassItShows();
    void dcRunSaysWhereTheCurrentExceedsTheAdmissible_data();
    void dcRunSaysWhereTheCurrentExceedsTheAdmissible();
    void longLinesAreNeverCut();
    void segmentRunStartsWithoutTheValuesOfAnEarlierRun();
    void overTimeIsSaidForEverySegmentStillMelting();
    void cycleRunRecordsTwoEntriesPerRun();
    void cycleRunWithoutSegmentsMakesNoSecondPass_data();
    void cycleRunWithoutSegmentsMakesNoSecondPass();
    void dcRunGrowsOnlyTheRectifierLists();
    void rectifierWithoutRegimeSaysSoInTheList();
    void rectifierRegimeLandsAtItsEnd();
    void secondPassCurrent_data();
    void secondPassCurrent();
    void closingMidRunAbandonsTheCalculation_data();
    void closingMidRunAbandonsTheCalculation();
    void abandonedCommandStartsNoFurtherRun();
    void bracketKeepsReportsClosedUntilItsEnd();
    void linesComeAtTheThrottlesPaceAndTheLastAreShown();
};

void tst_resultform::init()
{
    g_calcResults = CalcResults();
    m_host.reset(new PlainResultsHost);
    m_host->settings = quickSettings();
    m_form.reset(new CResultForm(m_host.get()));
    std::fill(std::begin(m_segments), std::end(m_segments), CalcFixtures::icedAc240());
    std::fill(std::begin(m_params), std::end(m_params), dcSupply());
    m_state = CycleState{};
    m_totals = CycleTotals{};
    m_ac = AcResults{};
    m_p = {-1};
    m_q = m_s = RectifierPowerList{-1.0};
}

void tst_resultform::cleanup()
{
    m_form.reset();
    QVERIFY2(m_slotWarnings.seen().isEmpty(), qPrintable(m_slotWarnings.seen().join('\n')));
}

void tst_resultform::formHasItsTextsAndStartsDisabled()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Результат"));
    QVERIFY(m_form->isWindow());
    QCOMPARE(m_form->windowModality(), Qt::ApplicationModal);
    QCOMPARE(m_form->findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("Время плавки, минут:"));
    QCOMPARE(m_form->findChild<QLabel *>(QStringLiteral("label_3"))->text(), QStringLiteral("Ток плавки, ампер:"));
    QCOMPARE(label3(), QStringLiteral("По участкам:"));
    QCOMPARE(button("button5")->text(), QStringLiteral("Сохранить\nотчет"));
    QCOMPARE(button("button1")->text(), QStringLiteral("Просмотреть\nотчет"));
    QCOMPARE(button("button2")->text(), QStringLiteral("Прервать\nрасчет"));
    QCOMPARE(button("button3")->text(), QStringLiteral("Закрыть"));
    QCOMPARE(buttonStates(), QStringLiteral("0000"));
    for (const char *name : {"button5", "button1", "button2", "button3"})
        QVERIFY(button(name)->minimumWidth() >= 100 && button(name)->minimumHeight() >= 45);
    for (const char *name : {"label", "textBox1", "label_3", "textBox2", "label3", "listWidget", "button5",
                             "button1", "button2", "button3"}) {
        const QWidget *w = m_form->findChild<QWidget *>(QLatin1String(name));
        QCOMPARE(w->font().family(), QStringLiteral("Microsoft Sans Serif"));
        QCOMPARE(w->styleSheet(), QStringLiteral("font-size: 15px;"));
    }
    QCOMPARE(m_form->font().family(), QStringLiteral("Microsoft Sans Serif"));

    m_form->show();
    const QString shot = screenshotPath(QStringLiteral("result-form.png"));
    m_form->grab().save(shot);
}

// The window between the engine's reports in a cycle run. Steps: "START c" and
// "SUCCESS c" for cycle c (from 0), "END", "stop", or "minutes:current" for a progress report.
void tst_resultform::reportsAreShown_data()
{
    QTest::addColumn<double>("maxTime");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expectedLines");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("timeStyle");
    QTest::addColumn<QString>("buttons");

    const QString black = QStringLiteral("color: rgb(0, 0, 0);");
    const QString red = QStringLiteral("color: rgb(255, 0, 0);");
    QTest::newRow("three cycles, then the end")
        << 120.0
        << QStringList{"START 0", "10:500", "SUCCESS 0", "START 1", "20:600.5", "SUCCESS 1", "START 2", "30:700.25",
                       "SUCCESS 2", "END"}
        << QStringList{"(Цикл 1) Время плавки, минут: 10; Ток  плавки, ампер: 500.00",
                       "(Цикл 2) Время плавки, минут: 20; Ток  плавки, ампер: 600.50",
                       "(Цикл 3) Время плавки, минут: 30; Ток  плавки, ампер: 700.25", kEndLine}
        << "30" << "700.25" << black << "1101";
    // The stop is said on the cycle the engine ends for it, with the values reached.
    QTest::newRow("stop in cycle 2")
        << 120.0
        << QStringList{"START 0", "5:100", "SUCCESS 0", "START 1", "7:200", "stop", "SUCCESS 1", "START 2", "8:300",
                       "SUCCESS 2"}
        << QStringList{"(Цикл 1) Время плавки, минут: 5; Ток  плавки, ампер: 100.00",
                       "(Цикл 2) Расчет цикла прерван пользователем. Достигнуто: время, минут: 7; ток плавки, "
                       "ампер: 200.00",
                       "(Цикл 3) Время плавки, минут: 8; Ток  плавки, ампер: 300.00"}
        << "8" << "300.00" << black << "0011";
    QTest::newRow("halves upwards, two decimals")
        << 120.0 << QStringList{"START 0", "2.5:1234.567", "SUCCESS 0", "START 1", "-2.5:0.004", "SUCCESS 1"}
        << QStringList{"(Цикл 1) Время плавки, минут: 3; Ток  плавки, ампер: 1234.57",
                       "(Цикл 2) Время плавки, минут: -2; Ток  плавки, ампер: 0.00"}
        << "-2" << "0.00" << black << "0011";
    QTest::newRow("over time once, red at and above the limit")
        << 120.0 << QStringList{"START 0", "119:10", "121:10", "125:10", "120:10"}
        << QStringList{"(Цикл 1) Время плавки более 120 минут"} << "120" << "10.00" << red << "0011";
    QTest::newRow("black below the limit, then a new line")
        << 120.0 << QStringList{"START 0", "121:10", "SUCCESS 0", "START 1", "100:10", "130:10"}
        << QStringList{"(Цикл 1) Время плавки более 120 минут",
                       "(Цикл 1) Время плавки, минут: 121; Ток  плавки, ампер: 10.00",
                       "(Цикл 2) Время плавки более 120 минут"}
        << "130" << "10.00" << red << "0011";
    QTest::newRow("exactly the limit is not over it")
        << 120.0 << QStringList{"START 0", "100:10", "120:10"} << QStringList{} << "120" << "10.00" << black
        << "0011";
    QTest::newRow("rounded up to the limit yet below it")
        << 120.0 << QStringList{"START 0", "130:1", "119.6:1"}
        << QStringList{"(Цикл 1) Время плавки более 120 минут"} << "120" << "1.00" << black << "0011";
    QTest::newRow("limit cut to whole minutes")
        << 90.9 << QStringList{"START 0", "91:1"} << QStringList{"(Цикл 1) Время плавки более 90 минут"} << "91"
        << "1.00" << red << "0011";
}

void tst_resultform::reportsAreShown()
{
    QFETCH(double, maxTime);
    QFETCH(QStringList, steps);
    prepareWithMaxTime(maxTime);
    for (const QString &step : steps) {
        if (step == QLatin1String("stop")) {
            button("button2")->click();
        } else if (step.contains(QLatin1Char(':'))) {
            m_form->onProgress(step.section(':', 0, 0).toDouble(), step.section(':', 1, 1).toDouble());
            m_form->pumpEvents();
        } else {
            m_form->onStatus(step.section(' ', 0, 0), step.contains(' ') ? step.section(' ', 1).toInt() : -1);
            m_form->pumpEvents();
        }
    }
    // A line always shows the fields as last reported.
    m_form->appendLog(QString());
    const QStringList shown = lines().mid(0, lines().size() - 1);

    QTEST(shown, "expectedLines");
    QTEST(field("textBox1")->text(), "time");
    QTEST(field("textBox2")->text(), "current");
    QTEST(field("textBox1")->styleSheet(), "timeStyle");
    QTEST(buttonStates(), "buttons");
}

void tst_resultform::unexpectedStatusShowsOneBox_data()
{
    QTest::addColumn<QString>("status");
    QTest::newRow("lower case") << "start";
    QTest::newRow("mixed case") << "Success";
    QTest::newRow("engine error") << "ERROR";
    QTest::newRow("trailing blank") << "END ";
}

void tst_resultform::unexpectedStatusShowsOneBox()
{
    QFETCH(QString, status);
    MessageBoxWatcher boxes;
    m_form->onStatus(QStringLiteral("START"), 0);
    const QString before = buttonStates();

    m_form->onStatus(status, -1);

    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Ошибка"));
    QCOMPARE(boxes.seen().first().text, QStringLiteral("Произошла непредвиденная ошибка"));
    QCOMPARE(buttonStates(), before);
    QVERIFY(lines().isEmpty());
}

void tst_resultform::repeatedStopsEndTheCycleOnce()
{
    prepareWithMaxTime(120);
    m_form->onStatus(QStringLiteral("START"), 0);
    m_form->onProgress(4, 250);
    for (int i = 0; i < 500; ++i)
        button("button2")->click();
    m_form->onStatus(QStringLiteral("SUCCESS"), 0);
    // The next cycle's end is its own: its time ran out.
    m_form->onStatus(QStringLiteral("START"), 1);
    m_form->onProgress(121, 260);
    m_form->onStatus(QStringLiteral("SUCCESS"), 1);

    QCOMPARE(lines(), (QStringList{"(Цикл 1) Расчет цикла прерван пользователем. Достигнуто: время, минут: 4; ток "
                                   "плавки, ампер: 250.00",
                                   "(Цикл 2) Время плавки более 120 минут",
                                   "(Цикл 2) Время плавки, минут: 121; Ток  плавки, ампер: 260.00"}));
}

// A real AC run: the segment that melts first is named by its place on the line,
// with the time and current the report shows for it.
void tst_resultform::segmentLinesNameTheSegmentByItsPlace_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<double>("kV");
    QTest::addColumn<QStringList>("units"); // as the two lines name them, in order
    QTest::addColumn<bool>("overCurrent");
    QTest::newRow("named") << QStringList{"Восточная-Лесхоз", "Лесхоз-Северная"} << 10.0
                           << QStringList{"Участок 2 «Лесхоз-Северная»", "Участок 1 «Восточная-Лесхоз»"} << false;
    QTest::newRow("without names") << QStringList{} << 10.0 << QStringList{"Участок 2", "Участок 1"} << false;
    QTest::newRow("above the admissible current") << QStringList{"А", "Б"} << 25.0
                                                  << QStringList{"Участок 2 «Б»", "Участок 1 «А»"} << true;
}

void tst_resultform::segmentLinesNameTheSegmentByItsPlace()
{
    QFETCH(QStringList, names);
    QFETCH(double, kV);
    QFETCH(QStringList, units);
    QFETCH(bool, overCurrent);
    m_host->names = names;
    twoSegmentsForAnAcRun(kV);

    m_form->runBySegment(m_segments, 2, m_params, &m_ac, acSettings(), TrosTables{});

    QVERIFY(m_ac.meltingTime[1] > 0 && m_ac.meltingTime[1] < m_ac.meltingTime[0]);
    QCOMPARE(m_ac.wireCurrent[0] > m_ac.admissibleCurrent[0], overCurrent);
    const QString note = overCurrent ? QStringLiteral("; больше максимально допустимого тока провода (%1 А)")
                                           .arg(amperes(m_ac.admissibleCurrent[0]))
                                     : QString();
    const QStringList shown = lines();
    QCOMPARE(shown.size(), 3);
    // The first line has the current of the moment its segment melted, the last one the run's last current.
    const QString first = QStringLiteral("(%1) Время плавки, минут: %2; Ток  плавки, ампер: ")
                              .arg(units[0], minutes(m_ac.meltingTime[1]));
    QVERIFY2(shown[0].startsWith(first) && shown[0].endsWith(note), qPrintable(shown[0]));
    QCOMPARE(shown[1], QStringLiteral("(%1) Время плавки, минут: %2; Ток  плавки, ампер: %3")
                               .arg(units[1], minutes(m_ac.meltingTime[0]), amperes(m_ac.wireCurrent[0]))
                           + note);
    QCOMPARE(shown[2], kEndLine);
}

void tst_resultform::stoppedSegmentRunSaysWhatItLeftMelting()
{
    m_host->names = QStringList{"А", "Б"};
    twoSegmentsForAnAcRun(10);
    // Stopped as the first segment's line appears.
    bool stopped = false;
    connect(list()->model(), &QAbstractItemModel::rowsInserted, m_form.get(), [this, &stopped] {
        if (!std::exchange(stopped, true))
            button("button2")->click();
    });

    m_form->runBySegment(m_segments, 2, m_params, &m_ac, acSettings(), TrosTables{});

    QCOMPARE(m_ac.meltingTime[0], 0.0); // not freed
    // The run ends with the step in which the second segment melted.
    const QString melted = minutes(m_ac.meltingTime[1]);
    QCOMPARE(lines(),
             (QStringList{QStringLiteral("(Участок 2 «Б») Время плавки, минут: %1; Ток  плавки, ампер: %2")
                              .arg(melted, amperes(m_ac.wireCurrent[1])),
                          QStringLiteral("(Участок 1 «А») Расчет прерван пользователем. Достигнуто: время, минут: "
                                         "%1; ток плавки, ампер: %2")
                              .arg(melted, amperes(m_ac.wireCurrent[0])),
                          kEndLine}));
    QCOMPARE(m_host->marks, QSet<int>{1});
    QCOMPARE(m_form->stoppedSegments(), QVector<int>{1});
}

void tst_resultform::stoppedCycleMarksTheSegmentsItLeftIced()
{
    m_host->names = QStringList{"А", "Б"};
    // Stopped as the first cycle starts: it melts nothing, the second runs on.
    QTimer::singleShot(0, button("button2"), &QPushButton::click);
    runCycles(2);

    QCOMPARE(g_calcResults.runStates.size(), 1);
    QCOMPARE(g_calcResults.runStates[0].meltingTime[0][0], -1.0);
    QStringList cycleLines = lines().filter(QRegularExpression(QStringLiteral("^\\(Цикл 1\\)")));
    QCOMPARE(cycleLines, QStringList{QStringLiteral("(Цикл 1) Расчет цикла прерван пользователем. Достигнуто: время, "
                                                    "минут: 0; ток плавки, ампер: 0.00")});
    QCOMPARE(m_host->marks, (QSet<int>{1, 2}));
    QCOMPARE(g_calcResults.runStops, QVector<QVector<int>>{(QVector<int>{1, 2})});
    QVERIFY(m_form->stoppedSegments().isEmpty()); // the second pass ran unstopped
}

void tst_resultform::reportNamesTheStopsOfThePassItShows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("stoppedPass");
    QTest::addColumn<bool>("named");
    // The rectifier report shows the records as the second pass left them,
    // the combined report those of the first pass.
    QTest::newRow("rectifier, first pass stopped") << "UP" << 1 << false;
    QTest::newRow("rectifier, second pass stopped") << "UP" << 2 << true;
    QTest::newRow("combined, first pass stopped") << "cCombo_DC" << 1 << true;
    QTest::newRow("combined, second pass stopped") << "cCombo_DC" << 2 << false;
}

void tst_resultform::reportNamesTheStopsOfThePassItShows()
{
    QFETCH(QString, kind);
    QFETCH(int, stoppedPass);
    QFETCH(bool, named);
    ReportOutputFolder output;
    QVERIFY(output.ok());
    UrlRecorder opened;
    m_host->names = QStringList{"А", "Б"};
    m_host->kind = kind;
    m_host->pair[0].name = QStringLiteral("cF_F10");
    m_host->pair[1].name = QStringLiteral("cF_2F10");
    // The first pass is stopped as its first cycle starts, the second at the
    // first look the run gives the user after the first pass told its end.
    QTimer stop;
    stop.setInterval(0);
    connect(&stop, &QTimer::timeout, m_form.get(), [&] {
        if (stoppedPass == 1 || lines().contains(kEndLine)) {
            stop.stop();
            button("button2")->click();
        }
    });
    stop.start();
    // A second pass in fine steps lasts long enough for the user to see it.
    m_host->settings.presision = 0.0001;
    m_host->settings.maxTime = 600;
    runCycles(2);
    g_calcResults.segmentRows = {QVector<SegmentCalcData>(m_segments, m_segments + 2)};
    QCOMPARE(g_calcResults.runStops.value(0).isEmpty(), stoppedPass == 2);
    QCOMPARE(m_form->stoppedSegments().isEmpty(), stoppedPass == 1);

    m_form->on_button1_clicked();

    QCOMPARE(opened.opened.size(), 1);
    const QJsonObject cells = readXlsx(opened.opened[0].toLocalFile())[QStringLiteral("data")]
                                  .toObject()[QStringLiteral("Отчет")]
                                  .toObject()[QStringLiteral("cells")]
                                  .toObject();
    int stops = 0;
    for (const QJsonValue &cell : cells)
        stops += cell.toObject()[QStringLiteral("value")].toString() == QStringLiteral("- Расчет прерван пользователем");
    QCOMPARE(stops > 0, named);
}

void tst_resultform::dcRunSaysWhereTheCurrentExceedsTheAdmissible_data()
{
    QTest::addColumn<double>("kV");
    QTest::addColumn<bool>("overCurrent");
    QTest::newRow("within") << 2.0 << false;
    QTest::newRow("above") << 10.0 << true;
}

void tst_resultform::dcRunSaysWhereTheCurrentExceedsTheAdmissible()
{
    QFETCH(double, kV);
    QFETCH(bool, overCurrent);
    m_host->names = QStringList{"А", "Б"};
    m_params[0].uLin1 = m_params[1].uLin1 = kV;

    m_form->runDc(m_segments, 2, m_params, &m_state, &m_totals, quickSettings());

    QCOMPARE(m_totals.startWireCurrentA > m_state.admissibleCurrent[0], overCurrent);
    QStringList expected;
    if (overCurrent) {
        for (int k = 0; k < 2; ++k)
            expected << QStringLiteral("(Участок %1 «%2») Ток плавки, ампер: %3; больше максимально допустимого тока "
                                       "провода (%4 А)")
                            .arg(k + 1)
                            .arg(m_host->names[k], amperes(m_totals.startWireCurrentA),
                                 amperes(m_state.admissibleCurrent[k]));
    }
    QCOMPARE(lines().filter(QStringLiteral("допустимого")), expected);
    QCOMPARE(lines().last(), kEndLine);
}

// On a laptop's screen a line longer than the list, such as an over-current
// line of a segment with a long name, is never cut: it keeps its whole width,
// the list scrolls sideways to its end, and its tooltip holds it whole.
void tst_resultform::longLinesAreNeverCut()
{
    setPrimaryScreenSize();
    m_host->names = QStringList{QStringLiteral("Восточная-Завод, переход через Песчанку с отпайкой на Лесхоз и Западную"),
                                QStringLiteral("Б")};
    m_params[0].uLin1 = m_params[1].uLin1 = 10.0;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->runDc(m_segments, 2, m_params, &m_state, &m_totals, quickSettings());
    QListWidget *shown = list();
    QTRY_VERIFY(shown->visualItemRect(shown->item(0)).isValid());
    m_form->grab().save(screenshotPath(QStringLiteral("result-form-long-lines.png")));

    const QList<QListWidgetItem *> overCurrent = shown->findItems(QStringLiteral("допустимого"), Qt::MatchContains);
    QCOMPARE(overCurrent.size(), 2);
    QListWidgetItem *longLine = overCurrent.first();
    const QFontMetrics metrics = shown->fontMetrics();
    QVERIFY2(metrics.horizontalAdvance(longLine->text()) > shown->viewport()->width(), "the line fits the list");
    // No line is elided: each has room for its whole text, within the list's sideways reach.
    QCOMPARE(shown->textElideMode(), Qt::ElideNone);
    const int reach = shown->viewport()->width() + shown->horizontalScrollBar()->maximum();
    for (int row = 0; row < shown->count(); ++row) {
        const QListWidgetItem *item = shown->item(row);
        QCOMPARE(item->toolTip(), item->text());
        const int textWidth = metrics.horizontalAdvance(item->text());
        const QRect rect = shown->visualItemRect(item);
        QVERIFY2(rect.width() > textWidth && rect.left() + textWidth <= reach, qPrintable(item->text()));
    }

    // Scrolled to its end, the list shows where the long line ends.
    shown->scrollToItem(longLine);
    shown->horizontalScrollBar()->setValue(shown->horizontalScrollBar()->maximum());
    const QRect line = shown->visualItemRect(longLine);
    QVERIFY2(line.left() + metrics.horizontalAdvance(longLine->text()) <= shown->viewport()->width(),
             qPrintable(QStringLiteral("the line ends at %1 of %2")
                            .arg(line.left() + metrics.horizontalAdvance(longLine->text()))
                            .arg(shown->viewport()->width())));
    m_form->grab().save(screenshotPath(QStringLiteral("result-form-long-lines-end.png")));
}

// The powers of a three-phase run do not outlive it: an earthed run has none.
// Both segments still melt when the maximum time passes: each gets its own line, once.
void tst_resultform::overTimeIsSaidForEverySegmentStillMelting()
{
    m_host->names = QStringList{"А", "Б"};
    twoSegmentsForAnAcRun(10);
    CalcSettings settings = acSettings();
    settings.maxTime = 2;

    m_form->runBySegment(m_segments, 2, m_params, &m_ac, settings, TrosTables{});

    QCOMPARE(lines().filter(QStringLiteral("более")),
             (QStringList{"(Участок 1 «А») Время плавки более 2 минут", "(Участок 2 «Б») Время плавки более 2 минут"}));
}

void tst_resultform::segmentRunStartsWithoutTheValuesOfAnEarlierRun()
{
    twoSegmentsForAnAcRun(10);
    m_form->runBySegment(m_segments, 2, m_params, &m_ac, acSettings(), TrosTables{});
    QVERIFY(m_ac.q[0] > 0);

    m_params[0].scheme = m_params[1].scheme = CRasPG::cZmY;
    m_form->runBySegment(m_segments, 2, m_params, &m_ac, acSettings(), TrosTables{});
    QVERIFY(m_ac.meltingTime[0] > 0);
    for (double value : {m_ac.p[0], m_ac.q[0], m_ac.s[0], m_ac.p[1]})
        QVERIFY(std::isnan(value));
    // Beyond the segments nothing of the run is a value.
    QVERIFY(std::isnan(m_ac.meltingTime[2]) && std::isnan(m_ac.wireCurrent[2]));
}

void tst_resultform::cycleRunRecordsTwoEntriesPerRun()
{
    // A melting transformer whose low side (6 kV) does not fit the 10 kV melting voltage.
    m_host->tr1 = CalcFixtures::tmn6300();
    m_params[2].rSys1 = 0.7;
    runCycles(2);

    QCOMPARE(label3(), QStringLiteral("По циклам:"));
    QCOMPARE(button("button2")->text(), QStringLiteral("Прервать\nрасчет цикла"));
    QCOMPARE(m_params[0].rSys1, 0.0);
    QCOMPARE(m_params[1].rSys2, 0.0);
    QCOMPARE(m_params[2].rSys1, 0.7); // beyond the segments
    QCOMPARE(g_calcResults.runStates.size(), 1);
    QCOMPARE(g_calcResults.runTotals.size(), 1);
    QCOMPARE(g_calcResults.dcResults1.size(), 2);
    QCOMPARE(g_calcResults.dcResults2.size(), 2);
    QVERIFY(isZero(g_calcResults.dcResults1[0]) && isZero(g_calcResults.dcResults2[0]));
    QCOMPARE(g_calcResults.messages.size(), 2);
    QCOMPARE(g_calcResults.messages[0], QString());
    const QString error = g_calcResults.messages[1];
    QVERIFY2(error.startsWith(QStringLiteral("Error CalcTpgParam : Напряжение плавки =10 не соответствует")),
             qPrintable(error));
    QCOMPARE(lines().last(), error);
    QVERIFY(lines().contains(kEndLine));
    // Its units are cycles: no line counts segments as units.
    QVERIFY(lines().filter(QRegularExpression(QStringLiteral("^\\(Участок \\d+\\) Время плавки"))).isEmpty());
    // The second pass filled the power lists, one value per simulated minute.
    QVERIFY(!m_p.isEmpty());
    QCOMPARE(m_q.size(), m_p.size());
    QCOMPARE(m_s.size(), m_p.size());
    QVERIFY(m_form->powerSeries.p.isEmpty());

    // A second run keeps the pairing: its entries land at 2 and 3.
    m_host->tr1 = TransformatorRec();
    runCycles(2);
    QCOMPARE(g_calcResults.runStates.size(), 2);
    QCOMPARE(g_calcResults.dcResults1.size(), 4);
    QVERIFY(isZero(g_calcResults.dcResults1[2]) && isZero(g_calcResults.dcResults2[2]));
    QCOMPARE(g_calcResults.messages.size(), 4);
    QCOMPARE(g_calcResults.messages[2], QString());
}

void tst_resultform::cycleRunWithoutSegmentsMakesNoSecondPass_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("no segments") << 0;
    QTest::newRow("more segments than the arrays hold") << kMaxSegments + 1;
}

void tst_resultform::cycleRunWithoutSegmentsMakesNoSecondPass()
{
    QFETCH(int, count);
    runCycles(count);
    QCOMPARE(lines().count(kEndLine), 1);
    QVERIFY(m_p.isEmpty() && m_q.isEmpty() && m_s.isEmpty());
    QCOMPARE(g_calcResults.runStates.size(), 1);
    QCOMPARE(g_calcResults.runTotals.size(), 1);
    QCOMPARE(g_calcResults.dcResults1.size(), 2);
    QCOMPARE(g_calcResults.dcResults2.size(), 2);
    QVERIFY(isZero(g_calcResults.dcResults1[1]) && isZero(g_calcResults.dcResults2[1]));
    QCOMPARE(g_calcResults.messages, QVector<QString>({QString(), QString()}));
}

void tst_resultform::dcRunGrowsOnlyTheRectifierLists()
{
    g_calcResults.runStates.append(CycleState{});
    g_calcResults.runTotals.append(CycleTotals{});
    g_calcResults.messages << QString() << QStringLiteral("прежний текст");
    m_form->runBySegment(m_segments, 0, m_params, &m_ac, quickSettings(), TrosTables{});

    m_form->runDc(m_segments, 2, m_params, &m_state, &m_totals, quickSettings());

    QCOMPARE(g_calcResults.dcResults1.size(), 2);
    QCOMPARE(g_calcResults.dcResults2.size(), 2);
    for (int i = 0; i < 2; ++i)
        QVERIFY(isZero(g_calcResults.dcResults1[i]) && isZero(g_calcResults.dcResults2[i]));
    QCOMPARE(g_calcResults.runStates.size(), 1);
    QCOMPARE(g_calcResults.runTotals.size(), 1);
    QCOMPARE(g_calcResults.messages.size(), 2);
    QCOMPARE(m_params[1].rSys1, 0.0);
    QCOMPARE(m_state.cycleCount, 2);
    // Its units are cycles, like those of a rectifier run.
    QCOMPARE(label3(), QStringLiteral("По циклам:"));
    QCOMPARE(button("button2")->text(), QStringLiteral("Прервать\nрасчет цикла"));
    QCOMPARE(lines().last(), kEndLine);
}

void tst_resultform::rectifierWithoutRegimeSaysSoInTheList()
{
    oneOhmPhasesAtAGivenCurrent();
    // Two ends of 10 kV behind 1 ohm each: a unit drives at most
    // 2.70095 x 10000 / (1.90986 x 1 + 2) = 6908.05 A into the loop.
    MeltingParams &twoEnds = m_params[0];
    twoEnds.scheme = CRasPG::cF_F11;
    twoEnds.xSys1 = twoEnds.xSys2 = 1;
    twoEnds.uLin1 = twoEnds.uLin2 = 10;
    CResultForm::PowerSeries &series = m_form->powerSeries;
    m_form->runCycles(m_segments, 1, m_params, &m_state, &m_totals, m_givenCurrent, series.p, series.q, series.s);

    const QString notice = QStringLiteral("Режим выпрямителя не существует: ток 8000.00 А недостижим при напряжении"
                                          " 10 кВ; реактивная и полная мощность не определены");
    const QStringList shown = lines();
    QCOMPARE(shown.count(notice), 1);
    QVERIFY(shown.indexOf(notice) < shown.lastIndexOf(kEndLine)); // from the second pass
    QVERIFY2(shown.last().startsWith(QStringLiteral("Q1 :Режим невозможен")), qPrintable(shown.last()));
    // P = 8000² x 2 ohm at every minute; Q and S are absent, never a number that is none.
    QVERIFY(!series.p.isEmpty());
    QCOMPARE(series.q.size(), series.p.size());
    QCOMPARE(series.s.size(), series.p.size());
    for (int i = 0; i < series.p.size(); ++i) {
        QCOMPARE(series.p[i], 128000000.0);
        QVERIFY(!series.q[i] && !series.s[i]);
    }
    QCOMPARE(g_calcResults.messages.size(), 2);
}

void tst_resultform::rectifierRegimeLandsAtItsEnd()
{
    oneOhmPhasesAtAGivenCurrent();
    // One unit at substation 1 on 35 kV behind 1 ohm: 1.35 x 35 kV less
    // 1.90986 x 1 ohm x 8000 A leaves about 32 kV, enough for the 16 kV that
    // 8000 A need in the 2 ohm loop, so the unit runs at 8000 A and 128 MW.
    MeltingParams &oneEnd = m_params[0];
    oneEnd.scheme = CRasPG::cF_F10;
    oneEnd.xSys1 = 1;
    oneEnd.uLin1 = 35;
    m_form->runCycles(m_segments, 1, m_params, &m_state, &m_totals, m_givenCurrent, m_p, m_q, m_s);

    QCOMPARE(g_calcResults.messages, QVector<QString>({QString(), QString()}));
    QCOMPARE(g_calcResults.dcResults1.size(), 2);
    QCOMPARE(g_calcResults.dcResults2.size(), 2);
    QVERIFY(isZero(g_calcResults.dcResults1[0]) && isZero(g_calcResults.dcResults2[0]));
    const DcResult &unit = g_calcResults.dcResults1[1];
    QCOMPARE(unit.id, 8000.0);
    QCOMPARE(unit.ud, 16.0);
    QCOMPARE(unit.p, 128.0);
    QVERIFY(isZero(g_calcResults.dcResults2[1]));
}

// Records of a first pass: the admissible currents of the segments, the phase
// currents of the cycles, the cycle count and the wires per phase.
void tst_resultform::secondPassCurrent_data()
{
    QTest::addColumn<QVector<double>>("admissible");
    QTest::addColumn<QVector<double>>("phaseCurrents"); // A, B, C of cycles 1 to 3
    QTest::addColumn<int>("cycles");
    QTest::addColumn<int>("wires");
    QTest::addColumn<double>("expected");

    // 2 x 500 = 1000 A admissible below 1200 A: 1000 less 20 %.
    QTest::newRow("admissible current decides")
        << QVector<double>{500, 650} << QVector<double>{1200, 0, 0, 0, 0, 0, 0, 0, 0} << 2 << 2 << 800.0;
    // 900 A below 1000 A: 900 less 20 %.
    QTest::newRow("cycle current decides")
        << QVector<double>{500, 650} << QVector<double>{900, 0, 0, 0, 0, 0, 0, 0, 0} << 2 << 2 << 720.0;
    QTest::newRow("phase C of cycle 2 is the largest")
        << QVector<double>{2000} << QVector<double>{300, 200, 100, 300, 200, 400, 0, 0, 0} << 2 << 1 << 320.0;
    QTest::newRow("the third cycle does not count")
        << QVector<double>{2000} << QVector<double>{300, 200, 100, 300, 200, 400, 900, 900, 900} << 3 << 1
        << 320.0;
    QTest::newRow("one cycle leaves cycle 2 out")
        << QVector<double>{2000} << QVector<double>{100, 250, 0, 900, 0, 0, 0, 0, 0} << 1 << 1 << 200.0;
    QTest::newRow("no cycle: phase A of cycle 1 alone")
        << QVector<double>{2000} << QVector<double>{100, 250, 0, 900, 0, 0, 0, 0, 0} << 0 << 1 << 80.0;
    QTest::newRow("weakest of three segments")
        << QVector<double>{700, 400, 650} << QVector<double>{1000, 0, 0, 0, 0, 0, 0, 0, 0} << 1 << 1 << 320.0;
}

void tst_resultform::secondPassCurrent()
{
    QFETCH(QVector<double>, admissible);
    QFETCH(QVector<double>, phaseCurrents);
    QFETCH(int, cycles);
    QFETCH(int, wires);

    CycleState state{};
    state.cycleCount = cycles;
    // Segments beyond the count must not be read.
    std::fill(std::begin(state.admissibleCurrent), std::end(state.admissibleCurrent), 1.0);
    for (int j = 0; j < admissible.size(); ++j)
        state.admissibleCurrent[j] = admissible[j];
    CycleTotals totals{};
    for (int c = 0; c < 3; ++c) {
        totals.currentA[c] = phaseCurrents[3 * c];
        totals.currentB[c] = phaseCurrents[3 * c + 1];
        totals.currentC[c] = phaseCurrents[3 * c + 2];
    }
    m_segments[0].p_count = wires;

    QTEST(rectifierRunCurrent(state, totals, admissible.size(), m_segments), "expected");
}

void tst_resultform::closingMidRunAbandonsTheCalculation_data()
{
    QTest::addColumn<bool>("titleBar");
    QTest::addColumn<bool>("secondPass");
    QTest::newRow("close button") << false << false;
    QTest::newRow("title bar") << true << false;
    QTest::newRow("close button during the second pass") << false << true;
}

void tst_resultform::closingMidRunAbandonsTheCalculation()
{
    QFETCH(bool, titleBar);
    QFETCH(bool, secondPass);
    QTemporaryDir work;
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(work.path());
    QDir().mkdir(QStringLiteral("output"));
    UrlRecorder urls;

    // A temporary report of an earlier calculation.
    m_host->kind = QStringLiteral("AC");
    m_form->runBySegment(m_segments, 0, m_params, &m_ac, quickSettings(), TrosTables{});
    button("button1")->click();
    const QString report = m_form->lastReportPath();
    QVERIFY(QFile::exists(report));

    m_host->kind = QStringLiteral("UP");
    m_params[0] = dcSupply();
    m_form->show();
    m_form->clearLog();
    const auto closeWindow = [this, titleBar] {
        if (titleBar)
            m_form->close();
        else
            button("button3")->click();
    };
    bool closeAsked = false;
    if (secondPass) {
        // The first line after the first pass's end line comes from the second pass.
        connect(list()->model(), &QAbstractItemModel::rowsInserted, m_form.get(),
                [this, &closeAsked, closeWindow](const QModelIndex &, int first) {
                    const int end = lines().indexOf(kEndLine);
                    if (!closeAsked && end >= 0 && first > end) {
                        closeAsked = true;
                        QTimer::singleShot(0, m_form.get(), closeWindow);
                    }
                });
    } else {
        QTimer::singleShot(0, m_form.get(), closeWindow);
    }
    runCycles(2);

    QVERIFY(!m_form->isVisible());
    QVERIFY(m_form->isAbandoned());
    QVERIFY(!QFile::exists(report));
    if (secondPass) {
        QVERIFY(closeAsked);
        QCOMPARE(lines().last(), kEndLine); // no rectifier line after it
    } else {
        QVERIFY(!lines().contains(kEndLine));
        QVERIFY(m_p.isEmpty()); // no second pass
    }
    // The abandoned run leaves nothing for a report.
    QVERIFY(g_calcResults.runStates.isEmpty());
    QVERIFY(g_calcResults.runTotals.isEmpty());
    QVERIFY(g_calcResults.dcResults1.isEmpty() && g_calcResults.dcResults2.isEmpty());
    QVERIFY(g_calcResults.messages.isEmpty());
    QDir::setCurrent(oldDir);
}

void tst_resultform::abandonedCommandStartsNoFurtherRun()
{
    m_form->show();
    m_form->beginCalculation();
    QTimer::singleShot(0, button("button3"), &QPushButton::click);
    runCycles(2);
    m_form->clearLog();

    m_form->runDc(m_segments, 2, m_params, &m_state, &m_totals, quickSettings());
    runCycles(2);
    m_form->endCalculation();

    QVERIFY(lines().isEmpty());
    QVERIFY(g_calcResults.dcResults1.isEmpty());
    QVERIFY(!button("button1")->isEnabled() && !button("button5")->isEnabled());

    // The next calculation starts afresh.
    m_form->beginCalculation();
    QVERIFY(!m_form->isAbandoned());
    m_form->runDc(m_segments, 2, m_params, &m_state, &m_totals, quickSettings());
    m_form->endCalculation();
    QCOMPARE(lines().last(), kEndLine);
    QCOMPARE(g_calcResults.dcResults1.size(), 2);
    QVERIFY(button("button1")->isEnabled() && button("button5")->isEnabled());
}

void tst_resultform::bracketKeepsReportsClosedUntilItsEnd()
{
    m_form->beginCalculation();
    m_form->runDc(m_segments, 2, m_params, &m_state, &m_totals, quickSettings());
    QCOMPARE(lines().last(), kEndLine);
    QCOMPARE(buttonStates(), QStringLiteral("0001"));
    m_form->runDc(m_segments, 2, m_params, &m_state, &m_totals, quickSettings());
    QCOMPARE(buttonStates(), QStringLiteral("0001"));
    m_form->endCalculation();
    QCOMPARE(buttonStates(), QStringLiteral("1101"));

    // Outside a bracket the end of the run opens the reports at once.
    m_form->runDc(m_segments, 2, m_params, &m_state, &m_totals, quickSettings());
    QCOMPARE(buttonStates(), QStringLiteral("1101"));
}

void tst_resultform::linesComeAtTheThrottlesPaceAndTheLastAreShown()
{
    // Ten iced segments melted by a three-phase short circuit at 35 kV: a line for each
    // freed segment and the end line, all within a few milliseconds.
    for (int i = 0; i < kMaxSegments; ++i) {
        m_segments[i].length = m_segments[i].Lgu = 5;
        m_segments[i].T = -5 - 0.5 * i;
        m_params[i] = dcSupply();
        m_params[i].scheme = CRasPG::c3FKz;
        m_params[i].rSys1 = m_params[i].rSys2 = 0;
        m_params[i].uLin1 = 35;
    }
    CalcSettings settings = CalcFixtures::seededSettings();
    settings.maxTime = 120;
    settings.flags[CalcSettings::AcRunMark] = 1;
    // Room for a few lines only, so the last ones are shown only when the list follows them.
    m_form->resize(600, 300);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));

    // A timer of no interval fires once in every pass of the event loop.
    int passes = 0;
    QTimer everyPass;
    connect(&everyPass, &QTimer::timeout, [&passes] { ++passes; });
    everyPass.start(0);
    QElapsedTimer clock;
    clock.start();
    m_form->runBySegment(m_segments, kMaxSegments, m_params, &m_ac, settings, TrosTables{});
    const qint64 elapsed = clock.elapsed();
    everyPass.stop();

    const QStringList shown = lines();
    QCOMPARE(shown.filter(QStringLiteral("(Участок")).size(), kMaxSegments);
    QCOMPARE(shown.last(), kEndLine);
    // One pass at the run's start and one per 25 ms at the most, not one per line.
    QVERIFY2(passes <= 2 + elapsed / 25,
             qPrintable(QStringLiteral("%1 passes in %2 ms for %3 lines").arg(passes).arg(elapsed).arg(shown.size())));

    QCoreApplication::processEvents();
    QListWidget *list = this->list();
    QVERIFY(list->visualItemRect(list->item(list->count() - 1)).intersects(list->viewport()->rect()));
    // The fields hold the last report: the time and current of the last freed segment,
    // whose step the run ended with.
    const QString lastFreed = shown.at(shown.size() - 2);
    QVERIFY2(lastFreed.endsWith(QStringLiteral("Время плавки, минут: %1; Ток  плавки, ампер: %2")
                                    .arg(field("textBox1")->text(), field("textBox2")->text())),
             qPrintable(lastFreed));
    m_form->grab().save(screenshotPath(QStringLiteral("result-form-after-run.png")));
}

QTEST_MAIN(tst_resultform)
#include "tst_resultform.moc"
