/*
 * Drives the Calculate command through the real pages of the main window and checks what it
 * refuses, what it warns about and what it produces. prepare() resets the fixture and sets up a
 * seeded line, a scheme and a task that can run. Each test then changes what it probes, presses
 * the calculate button and reads the message boxes, the result window's list, the page's
 * calculation arrays, the global g_calcResults and the report workbook, read back as JSON cells.
 * Rows no calculation can use are inserted once and kept in m_unusable; the report folder lives
 * from initTestCase to cleanupTestCase.
 */
#include "input/CNewTask.h"
#include "input/TaskState.h"
#include "results/CResultForm.h"
#include "results/CalcResults.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/input/TaskPanelHelpers.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/ReportOutputFolder.h"
#include "tests/support/UrlRecorder.h"
#include "tests/support/XlsxReader.h"
#include "tests/support/Screenshots.h"

#include <QDir>
#include <QJsonArray>
#include <QListWidget>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>
#include <utility>

namespace {

// The warning texts for a missing melting transformer at end 1 or end 2. For two-end schemes
// transformerWarnings expects both, joined by an empty line.
const QString kTransformer1 = QStringLiteral(
    "Внимание! Не задан трансформатор плавки гололеда для питания ВУПГ1. Рассчет будет производиться с учетом "
    "указанного значения Rсис1 и Xсис1.\n");
const QString kTransformer2 = QStringLiteral(
    "Внимание! Не задан трансформатор плавки гололеда для питания ВУПГ2. Рассчет будет производиться с учетом "
    "указанного значения Rсис2 и Xсис2.\n");
// The last line of the result list after a run that went to its end; several tests read it as the
// sign of completion.
const QString kEndLine = QStringLiteral("---------- Расчет линии окончен ----------");

// Seeded scheme ids.
constexpr int kThreePhaseShortCircuit = 13; // c3FKz, "Переменный ток"
constexpr int kPhasePhaseOneEnd = 1;        // cF_F10, "Постоянный ток"
constexpr int kPhasePhaseTwoEnds = 9;       // cF_F11
constexpr int kWireToEarth = 25;            // cTZW, "Трос"
constexpr int kPhaseToEarthLineVoltage = 17; // cF_ZD, "Переменный ток"
constexpr int kEarthedSnake = 6;             // cZmY, "Переменный ток"

} // namespace

// The Calculate command driven through the real pages of the main window.
class tst_calculate : public QObject
{
    Q_OBJECT

private:
    // One fixture for the whole run; init() resets it before every test.
    InputPageFixture f;
    // The folder reports are written into, created in initTestCase and released before the final
    // warning check.
    std::unique_ptr<ReportOutputFolder> m_output;
    // Rows written straight into the database, as another program could have
    // left them: lines of their own for the wire types.
    struct UnusableRows
    {
        // All ids are 0 until insertUnusableRows runs, and wireLine doubles as the flag that the
        // rows exist.
        int wireLine = 0;       // one segment of "АС-Проба", resistance 0 Ом/км
        int protectionLine = 0; // one segment of "С-Проба", without steel mass
        int transformer = 0;    // "ТДН-Проба", of no power
    } m_unusable;

    // The page's calculate button. Tests read results right after clicking it, so the command has
    // finished by the time click() returns.
    QPushButton *solveButton() { return f.page()->findChild<QPushButton *>(QStringLiteral("SolvButton")); }
    // The result window's list of lines, in the order the run wrote them.
    QListWidget *resultList() { return f.window().resultForm->findChild<QListWidget *>(QStringLiteral("listWidget")); }
    // The seeded line with its segments and a scheme of the line, the rectifier
    // option as given, and a task that can give a result: ice on 5 km of every
    // segment, 10.5 kV at both melting buses, reactors of 0.5 ohm.
    void prepare(int lineId, int schemeId, bool rectifier = false)
    {
        f.reset();
        // openXls is turned off so a finished run does not open its report by itself; tests that
        // want this turn it back on.
        f.window().config->openXls = false;
        // The chosen line is set on the window and picked in the panel, which fills the segment
        // table read below.
        f.window().setChosenLineId(lineId);
        panel::chooseLine(f, lineId);
        for (int row = 0; row < panel::table(f)->rowCount(); ++row)
            panel::edit(f, row, 8, QStringLiteral("5"));
        f.window().schemePage->setUpgChecked(QStringLiteral("UPGCheckBox"), rectifier);
        f.window().schemePage->selectScheme(schemeId);
        // 10.5 kV lies inside the 7 to 14 kV range that the refusal texts name, and 0.5 Ω lies
        // inside the reactor range of 0.1 to 1.
        for (const char *name : {"uLin1TextBox", "uLin2TextBox"})
            f.field(QLatin1String(name))->setText(QStringLiteral("10.5"));
        for (const char *name : {"xReak1TextBox", "xReak2TextBox"})
            f.field(QLatin1String(name))->setText(QStringLiteral("0.5"));
        // Boxes raised while preparing are dropped, so only those of the calculation are counted.
        f.boxes().clear();
    }
    // A line of one 10 km segment of a user wire type, beside line `besideLine`.
    int lineOfOneSegment(int besideLine, const QString &wireType)
    {
        // The new LINE copies the substation and voltage class of besideLine, has 0 as its second
        // substation, and returns its id through the CTE as text.
        const QString line = f.db().scalar(
            QStringLiteral("WITH l AS (INSERT INTO LINE (Name, sbs_id, sbs_id_2, vlt_id) SELECT 'ВЛ %1', sbs_id, 0, "
                           "vlt_id FROM LINE WHERE l_id = %2 RETURNING l_id) SELECT l_id FROM l")
                .arg(wireType)
                .arg(besideLine));
        // The single segment is 10 km long with p_count 1. It names its wire type as 1000 + the
        // user wire's t_w_id.
        f.db().exec(QStringLiteral("INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) SELECT 'Проба', %1, "
                                   "10, 1, 1000 + t_w_id FROM TYPEWIRES_USER WHERE name = '%2'")
                        .arg(line, wireType));
        // An insert that returned nothing gives 0 here, which the QVERIFY in insertUnusableRows
        // catches.
        return line.toInt();
    }
    void insertUnusableRows()
    {
        // The rows are inserted once per run; later calls return at once.
        if (m_unusable.wireLine)
            return;
        const QString columns = QStringLiteral(
            "INSERT INTO TYPEWIRES_USER (name, mk_w_id, sal, sst, mal, mst, dpr, r20, b, dst, maxTempInLongTime) ");
        // АС-Проба gets r20 = 0, the active resistance that its refusal names.
        QVERIFY(f.db().exec(columns
                            + QStringLiteral("VALUES ('АС-Проба', 5, 300, 48, 814, 374, 2.41, 0, 2, 0.89, 90)")));
        // С-Проба has a steel mass (mst) of 0 but a full ten-point current table below, so its
        // refusal names the steel mass.
        QVERIFY(f.db().exec(columns + QStringLiteral("VALUES ('С-Проба', 2, 0, 50, 0, 0, 0.92, 3.2, 1, 0, 250)")));
        QVERIFY(f.db().exec(QStringLiteral(
            "INSERT INTO TROSWIRE_USER (t_w_id, I, X, R) SELECT t_w_id, '20;40;60;80;100;120;140;160;180;200', "
            "'0.3;0.4;0.5;0.6;0.7;0.8;0.7;0.7;0.7;0.66', '3.2;3.2;3.3;3.4;3.5;3.6;3.7;3.8;3.9;4' "
            "FROM TYPEWIRES_USER WHERE name = 'С-Проба'")));
        m_unusable.wireLine = lineOfOneSegment(4, QStringLiteral("АС-Проба"));
        m_unusable.protectionLine = lineOfOneSegment(6, QStringLiteral("С-Проба"));
        QVERIFY(f.db().exec(QStringLiteral("INSERT INTO opory (name, us_id, cep, ab, bc, ca, a0, b0, c0, hab, hac) "
                                           "SELECT 'П-Проба', vlt_id, 1, 0, 6, 7, 1, 2, 3, 4, 4 FROM LINE "
                                           "WHERE l_id = 4")));
        // The transformer has snom 0, so a run that feeds the rectifier through it is refused,
        // while runs that do not use it go ahead.
        m_unusable.transformer =
            f.db()
                .scalar(QStringLiteral(
                    "WITH t AS (INSERT INTO transformator (name, snom, uvn, usvn, usn, ussn, unn, usnn, krpn_minus, "
                    "krpn_plus, drpn, ukz_vn, ukz_sn, ukz_nn, pkz, pxx, ixx) VALUES ('ТДН-Проба', 0, 115, 110, 0, 0, "
                    "11, 10, 9, 9, 1.78, 10.5, 0, 0, 85, 19, 0.7) RETURNING id) SELECT id FROM t"))
                .toInt();
        QVERIFY(m_unusable.wireLine && m_unusable.protectionLine && m_unusable.transformer);
    }
    // After Calculate: without a refusal the run went to its end; with one,
    // the box listed it and nothing ran (nor was journalled as run since mark).
    void expectRefusedOrRun(const QString &refusal, int mark)
    {
        if (refusal.isEmpty()) {
            QVERIFY(f.window().resultForm->isVisible());
            QCOMPARE(resultList()->item(resultList()->count() - 1)->text(), kEndLine);
            return;
        }
        // A refusal shows exactly one box, whose text lists every reason after the fixed heading.
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("Ошибка | Ошибка в заполнении полей:\n") + refusal});
        QVERIFY(solveButton()->isEnabled());
        QVERIFY(!f.window().resultForm->isVisible());
        QCOMPARE(f.window().calcKind, QStringLiteral("none"));
        // No calculate entry in the journal since mark shows the command stopped before its run.
        QVERIFY(f.journalSince(mark).filter(QStringLiteral("Расчитать")).isEmpty());
    }
    QStringList boxTexts()
    {
        QStringList texts;
        // Each box is rendered as "title | text", so one comparison checks both parts.
        for (const auto &seen : f.boxes().seen())
            texts << seen.title + QStringLiteral(" | ") + seen.text;
        return texts;
    }
    void calculate() { solveButton()->click(); }
    // The melting voltage and an iced length on every segment, typed as a user types them.
    void typeIce(const QString &kV, const QString &icedKm)
    {
        f.field(QStringLiteral("uLin1TextBox"))->setText(kV);
        for (int row = 0; row < panel::table(f)->rowCount(); ++row)
            panel::edit(f, row, 8, icedKm);
    }
    QStringList resultLines()
    {
        QStringList lines;
        for (int i = 0; i < resultList()->count(); ++i)
            lines << resultList()->item(i)->text();
        return lines;
    }
    // The cells of the sheet "Отчет" of the report the result window opens now.
    QJsonObject openedReport()
    {
        // The recorder collects the URLs the application asks to open while it lives; button1's
        // slot is called directly.
        UrlRecorder opened;
        f.window().resultForm->on_button1_clicked();
        // Anything but exactly one opened file gives an empty object, whose cells then read as
        // null values and fail the comparisons that follow.
        if (opened.opened.size() != 1)
            return {};
        const QJsonObject book = readXlsx(opened.opened.first().toLocalFile());
        return book[QStringLiteral("data")].toObject()[QStringLiteral("Отчет")].toObject()[QStringLiteral("cells")]
            .toObject();
    }
    // Numbers come back as double variants and text as strings, which
    // segmentLinesFollowTheirPlaceOnTheLine tells apart.
    static QVariant value(const QJsonObject &cells, const QString &cell)
    {
        return cells[cell].toObject()[QStringLiteral("value")].toVariant();
    }
    // The texts of column A from row on, as the problem lists of the reports stand.
    static QStringList columnA(const QJsonObject &cells, int row)
    {
        QStringList texts;
        // Rows are read until the first row without an A cell, so a gap ends the list.
        for (; cells.contains(QStringLiteral("A%1").arg(row)); ++row)
            texts << value(cells, QStringLiteral("A%1").arg(row)).toString();
        return texts;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void emptyTaskIsRefused();
    void taskThatCannotGiveAResultIsRefused_data();
    void taskThatCannotGiveAResultIsRefused();
    void closedRunEndsTheCommand();
    void moreSegmentsThanTheArraysHold_data();
    void moreSegmentsThanTheArraysHold();
    void transformerWarnings_data();
    void transformerWarnings();
    void storedRowsNoCalculationCanUseAreNamed_data();
    void storedRowsNoCalculationCanUseAreNamed();
    void typeOfSchemeChoosesTheRun_data();
    void typeOfSchemeChoosesTheRun();
    void protectionWireTableFromTheRowTexts();
    void unusableProtectionTableTakesACatalogueWire_data();
    void unusableProtectionTableTakesACatalogueWire();
    void catalogueWireBySteelSection_data();
    void catalogueWireBySteelSection();
    void eachProtectionSegmentRunsWithItsOwnTable();
    void loadOfTheIcedWirePerSegment();
    void toolButtonCalculatesFromAnyPage();
    void demonstrationLineAsANewUserRunsIt();
    void segmentLinesFollowTheirPlaceOnTheLine_data();
    void segmentLinesFollowTheirPlaceOnTheLine();
    void stoppedSegmentRunNamesWhatItLeftMelting();
    void stoppedCycleRunSaysSoOnce();
    void currentAboveTheAdmissibleIsSaid_data();
    void currentAboveTheAdmissibleIsSaid();
    void reportShowsOnlyThePowersOfItsOwnRun();
    void reportSavedIntoAnExistingWorkbook_data();
    void reportSavedIntoAnExistingWorkbook();
};

void tst_calculate::initTestCase()
{
    QString error;
    QVERIFY2(f.start(error), qPrintable(error));
    m_output.reset(new ReportOutputFolder);
    // Without the report folder no test could write its report.
    QVERIFY(m_output->ok());
}

void tst_calculate::cleanupTestCase()
{
    m_output.reset();
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

void tst_calculate::init()
{
    f.reset();
    // The result window and calcKind are reset by hand, because a refused run is judged by an
    // invisible window and calcKind "none".
    f.window().resultForm->hide();
    f.window().calcKind = QStringLiteral("none");
}

void tst_calculate::emptyTaskIsRefused()
{
    // With the voltage class cleared on top of the reset, the refusal lists each missing part of
    // the task, one per line, in a single box.
    f.window().taskState.voltageClass.clear();
    // Report opening and the load calculation are switched on, so that an empty loadResults and an
    // empty URL list afterwards show neither of them happened.
    f.window().config->openXls = true;
    f.box(QStringLiteral("CalcWightLoadCheckBox"))->setChecked(true);
    f.window().taskState.loadResults.clear();
    const int mark = f.journalMark();
    UrlRecorder opened;

    calculate();

    QCOMPARE(boxTexts(), QStringList{QStringLiteral("Ошибка | Ошибка в заполнении полей:\nПодстанция 1 \nЛиния \n"
                                                    "Класс напряжения ВЛ \nТип схемы \nСхема")});
    QVERIFY(solveButton()->isEnabled());
    QVERIFY(!f.window().resultForm->isVisible());
    QCOMPARE(f.window().calcKind, QStringLiteral("none"));
    QVERIFY(f.window().taskState.loadResults.isEmpty());
    QVERIFY(opened.opened.isEmpty());
    QVERIFY(f.journalSince(mark).filter(QStringLiteral("Расчитать")).isEmpty());
}

void tst_calculate::taskThatCannotGiveAResultIsRefused_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("ranges");       // range checking on
    QTest::addColumn<QStringList>("typed"); // "field=text" on the settings page, after the task was prepared
    QTest::addColumn<QString>("icedKm");    // typed into every segment's iced length
    QTest::addColumn<QString>("temperature"); // typed into the first segment's air temperature
    QTest::addColumn<QString>("refusal");   // the list after "Ошибка в заполнении полей:\n"; empty: it runs

    const QString voltage = QStringLiteral("Uлин1,кВ: Число не входит в диапазон допустимых значений: от 7 до 14 \n");
    const QString noIce = QStringLiteral("Гололед не задан ни на одном участке (длина гололедного участка или толщина "
                                         "стенки гололеда равна 0) \n");
    const QString notZero = QStringLiteral(": Число должно быть больше 0 \n");
    // Every reason ends with " \n", so several reasons concatenate into one list, as the "both, in
    // one list" row shows.
    QTest::newRow("seeded Uлин1 of 0") << kThreePhaseShortCircuit << true << QStringList{"uLin1TextBox=0"} << "5"
                                       << "" << voltage;
    QTest::newRow("no ice on any segment") << kThreePhaseShortCircuit << true << QStringList{} << "0" << "" << noIce;
    QTest::newRow("both, in one list") << kThreePhaseShortCircuit << true << QStringList{"uLin1TextBox=0"} << "0"
                                       << "" << voltage + noIce;
    QTest::newRow("seeded reactor of 0, DC")
        << kPhasePhaseOneEnd << true << QStringList{"xReak1TextBox=0"} << "5" << ""
        << "Хреак1,Ом: Число не входит в диапазон допустимых значений: от 0.1 до 1 \n";
    QTest::newRow("segment above freezing")
        << kThreePhaseShortCircuit << true << QStringList{} << "5" << "10"
        << "Участок 1 «Восточная-Завод», Температура воздуха, °С: Число не входит в диапазон допустимых значений: "
           "от -25 до 5 \n";
    // With a given current the zero melting voltage is not reported, but the zero current is.
    QTest::newRow("given current of 0")
        << kThreePhaseShortCircuit << true << QStringList{"currentSetCheckBox=1", "uLin1TextBox=0"} << "5" << ""
        << "I пл., А" + notZero;
    QTest::newRow("load span of 0") << kThreePhaseShortCircuit << true
                                    << QStringList{"CalcWightLoadCheckBox=1", "L_TextBox=0", "S_TextBox=5"} << "5"
                                    << "" << "L, м. (расстояние между опорами)" + notZero;
    // A field the scheme does not use is not asked for: cF_F10 leaves Rсис1 disabled.
    QTest::newRow("disabled field out of range") << kPhasePhaseOneEnd << true << QStringList{"rSys1TextBox=5"}
                                                 << "5" << "" << "";
    // With range checking off the ranges are not enforced; what can never
    // give a result still is.
    QTest::newRow("checking off, outside the range") << kThreePhaseShortCircuit << false
                                                     << QStringList{"uLin1TextBox=20"} << "5" << "" << "";
    // Some values are refused even with range checking off: 20 kV, outside 7 to 14, passes, while
    // 0 does not.
    QTest::newRow("checking off, no voltage") << kThreePhaseShortCircuit << false << QStringList{"uLin1TextBox=0"}
                                              << "5" << "" << "Uлин1,кВ" + notZero;
    QTest::newRow("checking off, no ice") << kThreePhaseShortCircuit << false << QStringList{} << "0" << ""
                                          << noIce;
}

void tst_calculate::taskThatCannotGiveAResultIsRefused()
{
    QFETCH(int, scheme);
    QFETCH(bool, ranges);
    QFETCH(QStringList, typed);
    QFETCH(QString, icedKm);
    QFETCH(QString, temperature);
    QFETCH(QString, refusal);
    prepare(4, scheme);
    f.window().taskState.tr1 = CalcFixtures::tmn6300(); // no transformer warning
    // prepare() already typed 5 km into every row, so only other lengths are typed again.
    if (icedKm != QLatin1String("5"))
        for (int row = 0; row < panel::table(f)->rowCount(); ++row)
            panel::edit(f, row, 8, icedKm);
    // Column 5 is the air temperature, typed for the first segment only.
    if (!temperature.isEmpty())
        panel::edit(f, 0, 5, temperature);
    // For each "name=text" entry, a check box of that name is checked when the text is "1";
    // otherwise the text goes into the field. section(…, 1) keeps everything after the first '='.
    for (const QString &each : typed) {
        const QString name = each.section(QLatin1Char('='), 0, 0);
        const QString text = each.section(QLatin1Char('='), 1);
        if (QCheckBox *box = f.box(name))
            box->setChecked(text == QLatin1String("1"));
        else
            f.field(name)->setText(text);
    }
    f.window().config->checkRanges = ranges;
    // Boxes from the typing are dropped, and the journal mark limits the check to this
    // calculation.
    f.boxes().clear();
    const int mark = f.journalMark();

    calculate();

    expectRefusedOrRun(refusal, mark);
}

void tst_calculate::closedRunEndsTheCommand()
{
    prepare(4, kPhasePhaseOneEnd);
    f.window().taskState.tr1 = CalcFixtures::tmn6300(); // no warning box before the run
    f.window().config->openXls = true;
    f.box(QStringLiteral("CalcWightLoadCheckBox"))->setChecked(true);
    f.window().taskState.loadResults.clear();
    UrlRecorder opened;
    CResultForm *form = f.window().resultForm;
    // The zero-time timer fires when events are next processed, which happens inside the run the
    // click starts, so the result window is closed mid-run.
    QTimer::singleShot(0, form, [form] { form->close(); });

    calculate();

    // The closed window marks the run abandoned: no load results, no report opened, and the button
    // is usable again.
    QVERIFY(form->isAbandoned());
    QVERIFY(!form->isVisible());
    QVERIFY(f.window().taskState.loadResults.isEmpty());
    QVERIFY(opened.opened.isEmpty());
    QVERIFY(solveButton()->isEnabled());
}

void tst_calculate::moreSegmentsThanTheArraysHold_data()
{
    QTest::addColumn<int>("panelSegments");
    QTest::addColumn<int>("tableRows");
    QTest::addColumn<QString>("message");
    // Eleven segments exceed the ten the page's arrays hold. Three panel segments over two table
    // rows means the table no longer matches the line.
    QTest::newRow("eleven segments") << 11 << 11 << "Расчет невозможен: на линии более 10 участков.";
    QTest::newRow("table one row short") << 3 << 2 << "Расчет невозможен: выберите линию заново.";
}

void tst_calculate::moreSegmentsThanTheArraysHold()
{
    QFETCH(int, panelSegments);
    QFETCH(int, tableRows);
    prepare(4, kThreePhaseShortCircuit);
    // The panel's segments and the page's rows are edited in place: the last entry is repeated to
    // grow a list and removed to shrink it.
    QList<TaskSegment> &segments = f.window().taskPanel->segments;
    QList<SegmentRow> &rows = f.page()->segmentRows;
    QCOMPARE(segments.size(), 3);
    while (segments.size() < panelSegments)
        segments << segments.last();
    while (rows.size() < tableRows)
        rows << rows.last();
    while (rows.size() > tableRows)
        rows.removeLast();
    // These 99s must survive the refusal, showing that it came before anything was copied into the
    // page arrays.
    f.page()->segmentData[0].length = 99;
    f.page()->meltingParams[0].uLin1 = 99;

    calculate();

    QFETCH(QString, message);
    QCOMPARE(boxTexts(), QStringList{QStringLiteral("Ошибка | ") + message});
    QCOMPARE(f.page()->segmentData[0].length, 99.0);
    QCOMPARE(f.page()->meltingParams[0].uLin1, 99.0);
    QVERIFY(!f.window().resultForm->isVisible());
    QCOMPARE(f.window().calcKind, QStringLiteral("none"));
}

void tst_calculate::transformerWarnings_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("rectifier");
    QTest::addColumn<bool>("tr1");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("warning");

    const QString both = kTransformer1 + QLatin1Char('\n') + kTransformer2;
    // A two-end scheme with neither transformer warns for both ends in one box.
    QTest::newRow("two ends, plain DC") << kPhasePhaseTwoEnds << false << false << QStringList{"Внимание"} << both;
    // With the rectifier a second box follows, titled with the ТПГ parameter error.
    QTest::newRow("two ends, rectifier")
        << kPhasePhaseTwoEnds << true << false << QStringList{"Внимание", "Ошибка вычисления параметров ТПГ"}
        << both;
    QTest::newRow("one end AC without Tr1")
        << kThreePhaseShortCircuit << false << false << QStringList{"Внимание"} << kTransformer1;
    // A one-end DC scheme with Tr1 given raises no box at all.
    QTest::newRow("one end with Tr1") << kPhasePhaseOneEnd << false << true << QStringList{} << QString();
}

void tst_calculate::transformerWarnings()
{
    QFETCH(int, scheme);
    QFETCH(bool, rectifier);
    QFETCH(bool, tr1);
    QFETCH(QStringList, titles);
    QFETCH(QString, warning);
    prepare(4, scheme, rectifier);
    f.window().taskState.tr1 = tr1 ? CalcFixtures::tmn6300() : noTransformer();
    f.window().taskState.tr2 = noTransformer();

    calculate();

    QStringList seenTitles;
    // Boxes reporting an unexpected error are left out; only the warning and rectifier boxes are
    // compared with titles.
    for (const auto &seen : f.boxes().seen())
        if (seen.text != QStringLiteral("Произошла непредвиденная ошибка"))
            seenTitles << seen.title;
    QCOMPARE(seenTitles, titles);
    if (!titles.isEmpty())
        QCOMPARE(f.boxes().seen().first().text, warning);
    if (titles.size() == 2) {
        // The rectifier box repeats the warnings, followed by the run's two entries.
        QCOMPARE(g_calcResults.messages.size(), 2);
        QCOMPARE(f.boxes().seen().last().text, warning + g_calcResults.messages[0] + g_calcResults.messages[1]);
    }
}

void tst_calculate::storedRowsNoCalculationCanUseAreNamed_data()
{
    QTest::addColumn<QString>("line"); // "wire", "protection wire" or the seeded line 4
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("rectifier");
    QTest::addColumn<QString>("tower");       // chosen on the scheme page; empty: the manual tower
    QTest::addColumn<bool>("badTransformer"); // else a sound one
    QTest::addColumn<QString>("refusal");     // empty: it runs

    const QString wire = QStringLiteral("Тип провода «АС-Проба», Активное сопротивление 20 °С, Ом/км: Число должно "
                                        "быть больше 0 \n");
    const QString tower = QStringLiteral("Тип опоры «П-Проба», Расстояние между проводами фаз A и B, м: Число должно "
                                         "быть больше 0 \n");
    QTest::newRow("wire, DC") << "wire" << kPhasePhaseOneEnd << false << "" << false << wire;
    QTest::newRow("protection wire") << "protection wire" << kWireToEarth << false << "" << false
                                     << "Тип троса «С-Проба», Масса стали, кг/км: Число должно быть больше 0 \n";
    QTest::newRow("tower, AC") << "4" << kThreePhaseShortCircuit << false << "П-Проба" << false << tower;
    // Reasons for the wire and the tower gather into one list, the wire first.
    QTest::newRow("wire and tower in one list") << "wire" << kThreePhaseShortCircuit << false << "П-Проба" << false
                                                << wire + tower;
    QTest::newRow("transformer feeding the rectifier")
        << "4" << kPhasePhaseOneEnd << true << "" << true
        << "Тип трансформатора «ТДН-Проба», Полная мощность трансформатора, МВА: Число должно быть больше 0 \n";
    // Neither an AC run nor a DC run without the rectifier goes through the transformer.
    QTest::newRow("transformer of an AC run") << "4" << kThreePhaseShortCircuit << false << "" << true << "";
    QTest::newRow("transformer of a DC run") << "4" << kPhasePhaseOneEnd << false << "" << true << "";
}

void tst_calculate::storedRowsNoCalculationCanUseAreNamed()
{
    QFETCH(QString, line);
    QFETCH(int, scheme);
    QFETCH(bool, rectifier);
    QFETCH(QString, tower);
    QFETCH(bool, badTransformer);
    QFETCH(QString, refusal);
    insertUnusableRows();
    // "wire" and "protection wire" pick the inserted lines; any other text is a seeded line id.
    const int lineId = line == QLatin1String("wire")              ? m_unusable.wireLine
                       : line == QLatin1String("protection wire") ? m_unusable.protectionLine
                                                                  : line.toInt();
    prepare(lineId, scheme, rectifier);
    if (!tower.isEmpty()) {
        // The tower combo is on the scheme page, and choosing П-Проба must make it the task's
        // tower before the run.
        QComboBox *towers = panel::schemeCombo(f, "OporaComboBox");
        towers->setCurrentIndex(towers->findText(tower));
        QCOMPARE(f.window().taskState.tower.name, tower);
    }
    // The catalogue cache is reloaded so that cachedTransformer can find the ТДН-Проба row
    // inserted above.
    f.window().config->loadTransformators();
    f.window().taskState.tr1 = badTransformer
                                   ? cachedTransformer(f.window().config->transformators, m_unusable.transformer)
                                   : CalcFixtures::tmn6300();
    f.boxes().clear();
    const int mark = f.journalMark();

    calculate();

    expectRefusedOrRun(refusal, mark);
}

void tst_calculate::typeOfSchemeChoosesTheRun_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("rectifier");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("upgBefore");
    QTest::addColumn<bool>("upgAfter"); // only a DC run sets it
    QTest::addColumn<bool>("acMark");
    QTest::addColumn<int>("messages");   // entries the run left in CalcResults::messages
    QTest::addColumn<int>("dcResults");  // and in each DcResult list

    QTest::newRow("Переменный ток") << 4 << kThreePhaseShortCircuit << false << "AC" << true << true << true << 0
                                    << 0;
    // A plain DC run leaves upgRun false, whatever it was, and leaves two entries in each DC
    // result list.
    QTest::newRow("Постоянный ток") << 4 << kPhasePhaseOneEnd << false << "DC" << true << false << false << 0 << 2;
    // With the rectifier the kind is UP, upgRun turns on from false, and the run leaves two
    // messages.
    QTest::newRow("Постоянный ток, ВУПГ") << 4 << kPhasePhaseOneEnd << true << "UP" << false << true << false << 2
                                          << 2;
    QTest::newRow("Трос") << 6 << kWireToEarth << false << "TR" << false << false << true << 0 << 0;
}

void tst_calculate::typeOfSchemeChoosesTheRun()
{
    QFETCH(int, line);
    QFETCH(int, scheme);
    QFETCH(bool, rectifier);
    QFETCH(bool, upgBefore);
    prepare(line, scheme, rectifier);
    // Marker values are set before the run: the upg flag, limitMeltingTime off, calcFlags[5] at 1
    // and a stale "old" message. Each must end as the row says, and calcFlags[5] back at 0.
    f.page()->upgRun = upgBefore;
    f.window().config->limitMeltingTime = false;
    f.window().calcFlags[5] = 1;
    g_calcResults.messages = {QStringLiteral("old")};
    const int mark = f.journalMark();

    calculate();

    QTEST(f.window().calcKind, "kind");
    QTEST(f.page()->upgRun, "upgAfter");
    QTEST(f.window().config->limitMeltingTime, "acMark");
    QTEST(int(g_calcResults.messages.size()), "messages");
    QTEST(int(g_calcResults.dcResults1.size()), "dcResults");
    QTEST(int(g_calcResults.dcResults2.size()), "dcResults");
    QCOMPARE(f.window().calcFlags[5], 0);
    CResultForm *form = f.window().resultForm;
    QVERIFY(form->isVisible());
    // The result window shows the page's own segment array, compared by address, with as many
    // segments as the panel.
    QCOMPARE(form->segmentCount, f.window().taskPanel->segments.size());
    QCOMPARE(form->segments, static_cast<const SegmentCalcData *>(f.page()->segmentData));
    // After a UP run one more line follows the end line, so the end line is then second to last.
    QCOMPARE(resultList()->item(resultList()->count() - 1 - (f.window().calcKind == "UP"))->text(), kEndLine);
    QVERIFY(form->findChild<QPushButton *>(QStringLiteral("button1"))->isEnabled());
    // Exactly one journal entry for the press, whatever the kind of run.
    QCOMPARE(f.journalSince(mark).filter(QStringLiteral("Главная форма: Нажатие на кнопку: Расчитать")).size(), 1);
}

void tst_calculate::protectionWireTableFromTheRowTexts()
{
    prepare(6, kWireToEarth);
    SegmentRow &row = f.page()->segmentRows[0];
    // Two points are typed as ';'-separated texts; the run parses them into the segment's table in
    // mode 2.
    row.I = QStringLiteral("100;200");
    row.R = QStringLiteral("1;2");
    row.X = QStringLiteral("3;4");

    calculate();

    const TrosTable &table = f.page()->trosTables[0];
    QCOMPARE(table.mode, 2);
    QCOMPARE(table.I[0], 100.0);
    QCOMPARE(table.R[0], 1.0);
    QCOMPARE(table.X[0], 3.0);
    QCOMPARE(table.I[1], 200.0);
    QCOMPARE(table.R[1], 2.0);
    QCOMPARE(table.X[1], 4.0);
    // Entries past the typed points are zero up to the table's capacity.
    for (int j = 2; j < TrosTable::kCapacity; ++j)
        QVERIFY(table.I[j] == 0 && table.R[j] == 0 && table.X[j] == 0);
}

void tst_calculate::unusableProtectionTableTakesACatalogueWire_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<bool>("replaced");
    // С-50 (steel 50 mm²) lies in the 45–55 band of every stored table: the
    // last by id, that of wire type 139, replaces the texts.
    QTest::newRow("С-50") << 1 << true;
    // С-35 lies in no band: nothing comes back and the texts stay.
    QTest::newRow("С-35") << 0 << false;
}

void tst_calculate::unusableProtectionTableTakesACatalogueWire()
{
    QFETCH(int, segment);
    QFETCH(bool, replaced);
    prepare(6, kWireToEarth);
    SegmentRow &row = f.page()->segmentRows[segment];
    // An "x" in the current text makes the row's table unparsable.
    row.I = QStringLiteral("20;x");
    const QString oldX = row.X;

    calculate();

    // The running calculation had no table for the segment.
    QCOMPARE(f.page()->trosTables[segment].I[0], 0.0);
    const SegmentRow &after = f.page()->segmentRows[segment];
    // The replacement has 18 currents: 20 to 360 in steps of 20, since (360 − 20) / 20 + 1 = 18.
    if (replaced) {
        QCOMPARE(after.I, QStringLiteral("20;40;60;80;100;120;140;160;180;200;220;240;260;280;300;320;340;360"));
        QVERIFY(after.X.startsWith(QStringLiteral("0.511;0.511;0.512;")));
        QVERIFY(after.R.startsWith(QStringLiteral("0.866;0.924;0.982;")));
        QVERIFY(after.R.endsWith(QStringLiteral(";1.348")));
    } else {
        QCOMPARE(after.I, QStringLiteral("20;x"));
        QCOMPARE(after.X, oldX);
    }
}

void tst_calculate::catalogueWireBySteelSection_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("found");
    // Every stored table covers steel sections 45 to 55 mm²; sections in the
    // bands below, between and above take the catalogue's tables whatever their range.
    QTest::newRow("29: below 30") << "29" << true;
    QTest::newRow("30: no band, no range") << "30" << false;
    QTest::newRow("40: no band, no range") << "40" << false;
    QTest::newRow("41: band 41-44") << "41" << true;
    QTest::newRow("44: band 41-44") << "44" << true;
    QTest::newRow("50: in the stored range") << "50" << true;
    QTest::newRow("56: band 56-64") << "56" << true;
    QTest::newRow("64: band 56-64") << "64" << true;
    QTest::newRow("65: no band, no range") << "65" << false;
    QTest::newRow("75: no band, no range") << "75" << false;
    QTest::newRow("76: from 76 on") << "76" << true;
    QTest::newRow("38.5: not whole, counts as 0") << "38.5" << true;
}

void tst_calculate::catalogueWireBySteelSection()
{
    QFETCH(QString, section);
    QFETCH(bool, found);
    prepare(6, kWireToEarth);
    SegmentRow &row = f.page()->segmentRows[1];
    // Row 1 gets the texts 1, 2 and 3, which stay when nothing is found.
    row.I = QStringLiteral("1");
    row.X = QStringLiteral("2");
    row.R = QStringLiteral("3");

    // findTrosWire is called directly, without a run, for segment index 1.
    f.page()->findTrosWire(section, 1);

    // The last stored table by id is that of wire type 139.
    const SegmentRow &after = f.page()->segmentRows[1];
    QCOMPARE(after.I, found ? QStringLiteral("20;40;60;80;100;120;140;160;180;200;220;240;260;280;300;320;340;360")
                            : QStringLiteral("1"));
    QCOMPARE(after.X.startsWith(QStringLiteral("0.511;0.511;0.512;")), found);
    QCOMPARE(after.R.startsWith(QStringLiteral("0.866;0.924;0.982;")), found);
    // Only the row asked for changes.
    QVERIFY(f.page()->segmentRows[0].I != QStringLiteral("1"));
}

void tst_calculate::eachProtectionSegmentRunsWithItsOwnTable()
{
    // "Восточная-Северная Трос": С-35 (table 1), then С-50 (table 2).
    prepare(6, kWireToEarth);
    calculate();
    const TrosTable &first = f.page()->trosTables[0];
    const TrosTable &second = f.page()->trosTables[1];
    // The first table carries С-35's values and the second С-50's. Mode 2 for both shows that each
    // came from its own row's texts.
    QCOMPARE(first.X[0], 1.05);
    QCOMPARE(first.R[0], 2.25);
    QCOMPARE(first.R[9], 3.0);
    QCOMPARE(second.X[0], 0.66);
    QCOMPARE(second.R[0], 3.2);
    QCOMPARE(second.R[9], 3.35);
    QCOMPARE(first.mode, 2);
    QCOMPARE(second.mode, 2);
    // С-50 has the larger resistance, so its admissible current is the smaller one.
    QVERIFY(f.page()->acResults.admissibleCurrent[1] < f.page()->acResults.admissibleCurrent[0]);
}

void tst_calculate::loadOfTheIcedWirePerSegment()
{
    prepare(4, kThreePhaseShortCircuit);
    f.box(QStringLiteral("CalcWightLoadCheckBox"))->setChecked(true);
    f.field(QStringLiteral("L_TextBox"))->setText(QStringLiteral("250"));
    f.field(QStringLiteral("S_TextBox"))->setText(QStringLiteral("5,5"));

    calculate();

    const QVector<std::array<double, 6>> &loads = f.window().taskState.loadResults;
    QCOMPARE(loads.size(), 3);
    // Wire length in a 250 m span with 5.5 m sag: 250 + 8·5.5²/(3·250) = 250.322666…
    for (const auto &load : loads)
        QVERIFY(std::fabs(load[0] - 250.3226667) < 1e-6);
    // loadInputs keeps the span at index 0 and the sag at index 6; the typed "5,5" is read as 5.5.
    QCOMPARE(f.window().taskState.loadInputs[0], 250.0);
    QCOMPARE(f.window().taskState.loadInputs[6], 5.5);
}

void tst_calculate::toolButtonCalculatesFromAnyPage()
{
    prepare(4, kThreePhaseShortCircuit);
    // Page 1 is shown first, so the tool button is pressed away from the input page.
    f.window().showPage(1);
    f.window().findChild<QToolButton *>(QStringLiteral("toolButton_3"))->click();
    QCOMPARE(f.window().calcKind, QStringLiteral("AC"));
    QVERIFY(f.window().resultForm->isVisible());
}

void tst_calculate::demonstrationLineAsANewUserRunsIt()
{
    prepare(4, kThreePhaseShortCircuit);
    f.window().config->openXls = true;
    // The voltage is typed with a comma, as a user would, and the run still goes ahead.
    f.field(QStringLiteral("uLin1TextBox"))->setText(QStringLiteral("10,5"));
    QTableWidget *segments = panel::table(f);
    for (int row = 0; row < segments->rowCount(); ++row)
        panel::edit(f, row, 8, QStringLiteral("5"));
    // The table edit reaches the panel's first segment as Lgu.
    QCOMPARE(f.window().taskPanel->segments.value(0).Lgu, 5.0);
    UrlRecorder opened;

    calculate();

    QVERIFY(resultList()->count() > 0);
    QCOMPARE(resultList()->item(resultList()->count() - 1)->text(), kEndLine);
    QCOMPARE(opened.opened.size(), 1);
    const QJsonObject book = readXlsx(opened.opened.first().toLocalFile());
    const QJsonObject cells =
        book[QStringLiteral("data")].toObject()[QStringLiteral("Отчет")].toObject()[QStringLiteral("cells")].toObject();
    QCOMPARE(cells[QStringLiteral("A2")].toObject()[QStringLiteral("value")].toString(),
             QStringLiteral("ВЛ 220 кВ Восточная-Западная 220 кВ"));
    QCOMPARE(cells[QStringLiteral("A13")].toObject()[QStringLiteral("value")].toString(),
             QStringLiteral("Наименование участка: Восточная-Завод"));
    f.window().resultForm->grab().save(screenshotPath(QStringLiteral("i19_resultform.png")));

    // Saving the report archives the task with the file's path.
    f.window().config->createComment = true;
    const QString countTasks = QStringLiteral("SELECT count(*) FROM TASK");
    const int tasks = f.db().scalar(countTasks).toInt();
    const QString saved = QDir::current().filePath(QStringLiteral("output/Восточная-Западная.xlsx"));
    // The file dialog's answer is set in advance, so button5 saves to that path without waiting
    // for input.
    FileDialogAnswers answers;
    answers.answer(saved);
    f.window().resultForm->findChild<QPushButton *>(QStringLiteral("button5"))->click();
    QCOMPARE(f.db().scalar(countTasks).toInt(), tasks + 1);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT culc_rezalt FROM TASK ORDER BY task_id DESC LIMIT 1")),
             saved);
    // A new workbook holds the report sheet alone.
    QCOMPARE(readXlsx(saved)[QStringLiteral("sheets")].toArray(), QJsonArray{QStringLiteral("Отчет")});
}

// "Восточная-Северная Трос": the second segment's thinner wire melts first. Each
// line names its segment by its place and name, with the time its report shows.
void tst_calculate::segmentLinesFollowTheirPlaceOnTheLine_data()
{
    QTest::addColumn<QString>("kV");
    QTest::addColumn<QStringList>("order"); // the segments as the lines name them
    QTest::newRow("both melt") << "14"
                               << QStringList{"Участок 2 «Лесхоз-Северная Трос»", "Участок 1 «Восточная-Лесхоз Трос»"};
    QTest::newRow("the first over the maximum time")
        << "10" << QStringList{"Участок 2 «Лесхоз-Северная Трос»", "Участок 1 «Восточная-Лесхоз Трос»"};
}

void tst_calculate::segmentLinesFollowTheirPlaceOnTheLine()
{
    QFETCH(QString, kV);
    QFETCH(QStringList, order);
    prepare(6, kWireToEarth);
    typeIce(kV, QStringLiteral("10"));

    calculate();

    const QStringList lines = resultLines();
    // Two segment lines and the end line.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.last(), kEndLine);
    const QJsonObject cells = openedReport();
    // The protection-wire report has each segment's melting time in column F, three rows apart.
    for (int i = 0; i < 2; ++i) {
        // The segment a line names picks its report block: F14 for segment 1, F17 for segment 2.
        const int segment = order[i].startsWith(QStringLiteral("Участок 1")) ? 0 : 1;
        const QVariant reported = value(cells, QStringLiteral("F%1").arg(14 + 3 * segment));
        // A numeric time is rounded half up to whole minutes, so 37.5 gives 38. A text such as
        // "Более 120" keeps the number after its first space.
        if (reported.type() == QVariant::Double)
            QVERIFY2(lines[i].startsWith(QStringLiteral("(%1) Время плавки, минут: %2; ")
                                             .arg(order[i])
                                             .arg(std::floor(reported.toDouble() + 0.5))),
                     qPrintable(lines[i]));
        else // "Более 120"
            QCOMPARE(lines[i], QStringLiteral("(%1) Время плавки более %2 минут")
                                   .arg(order[i], reported.toString().section(QLatin1Char(' '), 1)));
    }
}

// Stopped as "Лесхоз-Северная Трос" melts: the other segment is said interrupted,
// in the window and in the report, with the values it reached.
void tst_calculate::stoppedSegmentRunNamesWhatItLeftMelting()
{
    prepare(6, kWireToEarth);
    typeIce(QStringLiteral("14"), QStringLiteral("10"));
    QPushButton *stop = f.window().resultForm->findChild<QPushButton *>(QStringLiteral("button2"));
    bool stopped = false;
    // The stop button is clicked on the first line the run adds. std::exchange sets the flag, so
    // later lines click nothing.
    const QMetaObject::Connection watch = connect(resultList()->model(), &QAbstractItemModel::rowsInserted, this,
                                                  [stop, &stopped] {
                                                      if (!std::exchange(stopped, true))
                                                          stop->click();
                                                  });

    calculate();
    // Disconnected at once, so the lambda, which refers to the local flag, cannot run after the
    // test returns.
    disconnect(watch);

    const QStringList lines = resultLines();
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].startsWith(QStringLiteral("(Участок 2 «Лесхоз-Северная Трос») Время плавки, минут: ")),
             qPrintable(lines[0]));
    // The time reached is the text between "минут: " and the next ';' of the first line. The
    // interrupted segment must show the same time and its wire current to two decimals.
    const QString reached = lines[0].section(QStringLiteral("минут: "), 1).section(QLatin1Char(';'), 0, 0);
    QCOMPARE(lines[1], QStringLiteral("(Участок 1 «Восточная-Лесхоз Трос») Расчет прерван пользователем. Достигнуто: "
                                      "время, минут: %1; ток плавки, ампер: %2")
                           .arg(reached, QString::number(f.page()->acResults.wireCurrent[0], 'f', 2)));
    QCOMPARE(f.window().calcFlags[0], 1);
    QCOMPARE(f.window().calcFlags[1], 0);
    f.window().resultForm->grab().save(screenshotPath(QStringLiteral("result-form-stopped.png")));
    // The report's problems, after the two segment blocks: only the stopped segment is interrupted.
    const QStringList problems = columnA(openedReport(), 21);
    QCOMPARE(problems.count(QStringLiteral("- Расчет прерван пользователем")), 1);
    const int heading = problems.indexOf(QStringLiteral("- Расчет прерван пользователем")) - 1;
    QCOMPARE(problems.value(heading), QStringLiteral("Участок Восточная-Лесхоз Трос содержит следующие ошибки:"));
}

// A direct-current run stopped as its first cycle starts: one line says the
// cycle was stopped, and the segments it left iced are the interrupted ones.
void tst_calculate::stoppedCycleRunSaysSoOnce()
{
    prepare(4, kPhasePhaseOneEnd);
    f.window().taskState.tr1 = CalcFixtures::tmn6300(); // no warning box before the run
    typeIce(QStringLiteral("10"), QStringLiteral("10"));
    // The stop is queued before the click and fires at the first event processing inside the run,
    // as its first cycle starts.
    QTimer::singleShot(0, f.window().resultForm->findChild<QPushButton *>(QStringLiteral("button2")),
                       &QPushButton::click);

    calculate();

    const QStringList lines = resultLines();
    const QStringList cycleLines = lines.filter(QRegularExpression(QStringLiteral("^\\(Цикл")));
    QCOMPARE(cycleLines, QStringList{QStringLiteral("(Цикл 1) Расчет цикла прерван пользователем. Достигнуто: время, "
                                                    "минут: 0; ток плавки, ампер: 0.00")});
    QCOMPARE(f.page()->cycleState.meltingTime[0][0], -1.0);
    QVERIFY(f.page()->cycleState.meltingTime[1][0] > 0); // the next cycle ran
    // Every segment lay iced when the cycle stopped.
    const QStringList problems = columnA(openedReport(), 11 * f.page()->cycleState.cycleCount + 36);
    QCOMPARE(problems.count(QStringLiteral("- Расчет прерван пользователем")), 3);
    for (const QString &name : {"Восточная-Завод", "Завод-Песчанка", "Песчанка-Западная"})
        QVERIFY2(problems.contains(QStringLiteral("Участок %1 содержит следующие ошибки:").arg(name)), qPrintable(name));
}

// A current above the wire's admissible current is said on the segment's line, as the report says it.
void tst_calculate::currentAboveTheAdmissibleIsSaid_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QString>("kV");
    QTest::addColumn<QStringList>("segments"); // those said to run above their admissible current
    QTest::addColumn<int>("problemsFrom");     // the report's first problem row
    const QStringList line5{"Участок 1 «Восточная-Лесхоз»", "Участок 2 «Лесхоз-Северная»"};
    QTest::newRow("AC phase to earth") << 5 << kPhaseToEarthLineVoltage << "14" << line5 << 24;
    QTest::newRow("AC three-phase within the admissible current")
        << 5 << kThreePhaseShortCircuit << "14" << QStringList{} << 24;
    // problemsFrom 0 marks a DC report, whose first problem row follows from the cycle count.
    QTest::newRow("DC phase to phase")
        << 4 << kPhasePhaseOneEnd << "10"
        << QStringList{"Участок 1 «Восточная-Завод»", "Участок 2 «Завод-Песчанка»", "Участок 3 «Песчанка-Западная»"}
        << 0;
}

void tst_calculate::currentAboveTheAdmissibleIsSaid()
{
    QFETCH(int, line);
    QFETCH(int, scheme);
    QFETCH(QString, kV);
    QFETCH(QStringList, segments);
    QFETCH(int, problemsFrom);
    prepare(line, scheme);
    f.window().taskState.tr1 = CalcFixtures::tmn6300();
    typeIce(kV, QStringLiteral("10"));

    calculate();

    QStringList said;
    // The segment name is the text between the leading '(' and the first ')'.
    for (const QString &shown : resultLines())
        if (shown.contains(QStringLiteral("; больше максимально допустимого тока провода (")))
            said << shown.section(QLatin1Char(')'), 0, 0).mid(1);
    QCOMPARE(said, segments);
    if (!segments.isEmpty())
        f.window().resultForm->grab().save(
            screenshotPath(QStringLiteral("result-form-overcurrent-line%1.png").arg(line)));
    // Each named segment must appear once among the report's overcurrent problems, and no other
    // segment may.
    const int from = problemsFrom ? problemsFrom : 11 * f.page()->cycleState.cycleCount + 36;
    QCOMPARE(columnA(openedReport(), from)
                 .count(QStringLiteral("- Ток плавки гололёда больше максимально допустимого тока провода.")),
             segments.size());
}

// A report shows the supply's powers of its own run only: an earthed scheme computes none.
void tst_calculate::reportShowsOnlyThePowersOfItsOwnRun()
{
    prepare(4, kThreePhaseShortCircuit);
    typeIce(QStringLiteral("10,5"), QStringLiteral("5"));
    calculate();
    const QJsonObject threePhase = openedReport();
    // The three-phase run fills row 16's three powers with positive numbers.
    for (const char *cell : {"B16", "D16", "F16"})
        QVERIFY2(value(threePhase, QLatin1String(cell)).toDouble() > 0, cell);

    // The scheme changes on the same task and the run is repeated. The new report must show "-"
    // where the earthed scheme computes nothing, not the previous run's numbers.
    f.window().schemePage->selectScheme(kEarthedSnake);
    calculate();
    const QJsonObject earthed = openedReport();
    QCOMPARE(value(earthed, QStringLiteral("A16")).toString(), QStringLiteral("Sпг="));
    for (const char *cell : {"B16", "D16", "F16", "B20", "D20", "F20"})
        QCOMPARE(value(earthed, QLatin1String(cell)).toString(), QStringLiteral("-"));
}

void tst_calculate::reportSavedIntoAnExistingWorkbook_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("a workbook of LibreOffice keeps its sheets") << false;
    QTest::newRow("a damaged workbook is left as it was") << true;
}

// Saving into a workbook that exists archives the task with the file when the
// report joined it, and as not saved when the file could not take it.
void tst_calculate::reportSavedIntoAnExistingWorkbook()
{
    QFETCH(bool, damaged);
    prepare(4, kThreePhaseShortCircuit);
    // A finished run is needed before the result window can save.
    calculate();
    QFile fixture(QFINDTESTDATA("../results/workbooks/multisheet.xlsx"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    // The damaged copy is the fixture's first half; a 10 000-byte file, for example, gives 5 000
    // bytes.
    const QByteArray content = damaged ? fixture.readAll().left(int(fixture.size() / 2)) : fixture.readAll();
    const QString saved = QDir::current().filePath(QStringLiteral("output/своя книга.xlsx"));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    // With createComment on, saving archives the task, as in demonstrationLineAsANewUserRunsIt.
    f.window().config->createComment = true;
    f.boxes().clear();
    FileDialogAnswers answers;
    answers.answer(saved);

    f.window().resultForm->findChild<QPushButton *>(QStringLiteral("button5"))->click();

    // A failed save archives the task with "notsave" in place of a path.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT culc_rezalt FROM TASK ORDER BY task_id DESC LIMIT 1")),
             damaged ? QStringLiteral("notsave") : saved);
    if (damaged) {
        QCOMPARE(boxTexts().size(), 1);
        QVERIFY2(boxTexts().first().startsWith(QStringLiteral("Ошибка файла | Не удалось сохранить файл")), qPrintable(boxTexts().first()));
        // The damaged file must still be byte for byte what was written.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    } else {
        QCOMPARE(boxTexts(), QStringList());
        // The report joins the workbook's own sheets as the third of four.
        QCOMPARE(readXlsx(saved)[QStringLiteral("sheets")].toArray(),
                 (QJsonArray{QStringLiteral("Исходные данные"), QStringLiteral("Рисунок"), QStringLiteral("Отчет"),
                             QStringLiteral("Итоги")}));
    }
}

QTEST_MAIN(tst_calculate)
#include "tst_calculate.moc"
