/*
 * Drives the combined-melting pair window and the combined calculation through the main window's
 * pages, using the shared InputPageFixture. The tests check three things: the selection rules
 * between the window's two lists, what saving or cancelling leaves in taskState, and what a run
 * writes into g_calcResults, the result form and the opened report. Each test starts from init,
 * which resets the fixture, hides the result form and the pair window, and sets calcKind to
 * "none", so a refused run shows as calcKind left at "none". choosePair builds on openWindow: it
 * saves a pair, then fills the tower, bus, reactor and ice inputs that a run needs.
 */
#include "calc/CRasPG.h"
#include "input/CCheckComboSPG.h"
#include "input/CNewTask.h"
#include "results/CResultForm.h"
#include "results/CalcResults.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/input/PairWindowDriver.h"
#include "tests/input/TaskPanelHelpers.h"
#include "tests/support/ReportOutputFolder.h"
#include "tests/support/Screenshots.h"
#include "tests/support/UrlRecorder.h"
#include "tests/support/XlsxReader.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include <memory>

namespace {

// Seeded scheme ids of the combined entries.
constexpr int kCombinedDc = 39;
constexpr int kCombinedAc = 40;
const QString kDirect = QStringLiteral("Постоянный ток");
const QString kAlternating = QStringLiteral("Переменный ток");
// The expected entry as boxTexts formats it (title, " | ", text); an AC run shows it when no
// transformer tr1 is set, so the tests that must run without boxes set tr1 first.
const QString kNoTransformer1 = QStringLiteral(
    "Внимание | Внимание! Не задан трансформатор плавки гололеда для питания ВУПГ1. Рассчет будет производиться с "
    "учетом указанного значения Rсис1 и Xсис1.\n");

// A click in one list: 1 or 2, and the scheme key of the row.
using Clicks = QList<QPair<int, QString>>;

} // namespace

// The pair window and the combined calculation, driven through the main
// window's real pages on the seeded line 4 (three segments).
class tst_combinedmelting : public QObject
{
    Q_OBJECT

private:
    // Shared by every test; its boxes() records the message boxes raised, and boxTexts reads that
    // record.
    InputPageFixture f;
    // Created in initTestCase and released in cleanupTestCase, so one report folder serves the
    // whole run.
    std::unique_ptr<ReportOutputFolder> m_output;

    // Thin forwards to the pairWindow helpers; which is 1 or 2, as in Clicks.
    CCheckComboSPG *window() { return pairWindow::window(f); }
    QTableWidget *list(int which) { return pairWindow::list(f, which); }
    // Line 4 with the combined entry of the type, picked by the user, which opens the window.
    void openWindow(int combinedId)
    {
        // A reset first, so the pair, the segments and the fields of an earlier test do not carry
        // over into this one.
        f.reset();
        // Report opening is off by default; the report tests switch it on again after choosePair.
        f.window().config->openXls = false;
        panel::chooseLine(f, 4);
        // Clears the UPGCheckBox mark before the window opens; dcPairRunsOnce relies on this when
        // it expects upgRun to be false.
        f.window().schemePage->setUpgChecked(QStringLiteral("UPGCheckBox"), false);
        pairWindow::open(f, combinedId);
        // Forgets boxes raised while opening, so each test sees only the boxes its own steps
        // cause.
        f.boxes().clear();
    }
    int rowOf(int which, const QString &key) { return pairWindow::rowOf(f, which, key); }
    void click(int which, const QString &key) { pairWindow::click(f, which, key); }
    // Column 1 holds the visible description item, whose selection and flags are tested, and
    // column 2 holds the scheme key that is returned; the keys come back in row order, so
    // comparisons also check the order of the rows.
    QStringList keys(int which, const std::function<bool(const QTableWidgetItem *)> &test)
    {
        QStringList found;
        for (int row = 0; row < list(which)->rowCount(); ++row)
            if (test(list(which)->item(row, 1)))
                found << list(which)->item(row, 2)->text();
        return found;
    }
    QStringList selected(int which)
    {
        // Selection is read on the description item, which is the only visible column.
        return keys(which, [](const QTableWidgetItem *item) { return item->isSelected(); });
    }
    QStringList enabled(int which)
    {
        // A row counts as enabled when its description item carries Qt::ItemIsEnabled; the pair
        // rules clear that flag on the rows they forbid.
        return keys(which, [](const QTableWidgetItem *item) { return item->flags().testFlag(Qt::ItemIsEnabled); });
    }
    QStringList boxTexts()
    {
        QStringList texts;
        for (const auto &seen : f.boxes().seen())
            texts << seen.title + QStringLiteral(" | ") + seen.text;
        return texts;
    }
    // Searches offeredSchemes linearly for the name and returns an empty string when none matches,
    // so a mistyped key compares against an empty description.
    QString description(const QString &key)
    {
        for (const SchemeRec &each : f.window().schemePage->offeredSchemes)
            if (each.name == key)
                return each.description;
        return QString();
    }
    void choosePair(int combinedId, const QString &first, const QString &second)
    {
        openWindow(combinedId);
        // Choosing saves the pair, so the window is already closed when the inputs below are
        // filled.
        pairWindow::choose(f, first, second);
        // A tower 5, 5 and 10 m between the phases; the melting bus at 10.5 kV behind 1 ohm.
        f.window().taskState.tower.ab = 5;
        f.window().taskState.tower.bc = 5;
        f.window().taskState.tower.ca = 10;
        // The fields take a comma as the decimal mark, as a user would type it.
        f.field(QStringLiteral("uLin1TextBox"))->setText(QStringLiteral("10,5"));
        f.field(QStringLiteral("xSys1TextBox"))->setText(QStringLiteral("1"));
        // A reactor within its range where the pair uses one.
        f.field(QStringLiteral("xReak1TextBox"))->setText(QStringLiteral("0,5"));
        // Ice on 5 km of every segment.
        for (TaskSegment &segment : f.window().taskPanel->segments)
            segment.Lgu = 5;
        // Drops boxes raised by the choice and the field edits before the test acts.
        f.boxes().clear();
    }
    // The run happens inside the click: the tests read the results on the next line without
    // waiting.
    void calculate() { f.page()->findChild<QPushButton *>(QStringLiteral("SolvButton"))->click(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pickingTheEntryOpensTheWindow_data();
    void pickingTheEntryOpensTheWindow();
    void pairRules_data();
    void pairRules();
    void saveStoresThePair();
    void saveWithoutAPairIsRefused_data();
    void saveWithoutAPairIsRefused();
    void cancelKeepsTheStoredPair();
    void acPairRunsEachScheme();
    void dcPairRunsOnce();
    void noPairIsRefused();
    void pairWithoutIceIsRefused();
    void closingAbandonsTheRemainingPass();
    void stopInTheFirstPassStaysWithItsBlock();
    void combinedReportsOpenAfterTheRun_data();
    void combinedReportsOpenAfterTheRun();
};

void tst_combinedmelting::initTestCase()
{
    QString error;
    // Starts the fixture once for every test; error carries the reason on failure.
    QVERIFY2(f.start(error), qPrintable(error));
    m_output.reset(new ReportOutputFolder);
    QVERIFY(m_output->ok());
}

void tst_combinedmelting::cleanupTestCase()
{
    // The folder is released before the warning check, so the check runs after all report output
    // has been handled.
    m_output.reset();
    // Fails the whole case if any slot warning was recorded during any test.
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

void tst_combinedmelting::init()
{
    f.reset();
    f.window().resultForm->hide();
    window()->hide();
    // A value no run sets, so a test can tell whether a calculation started.
    f.window().calcKind = QStringLiteral("none");
}

void tst_combinedmelting::pickingTheEntryOpensTheWindow_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("listed");
    // Each row lists, in row order, the keys that both lists must offer for that entry.
    QTest::newRow("Постоянный ток") << kCombinedDc
                                    << QStringList{"cF_F10", "cF_F20", "cF_F11", "cF_2F10", "cF_2F20", "cF_2F11",
                                                   "cF_F22", "cF_2F22"};
    QTest::newRow("Переменный ток") << kCombinedAc << QStringList{"c2FKz", "cF_ZY", "cF_ZD"};
}

void tst_combinedmelting::pickingTheEntryOpensTheWindow()
{
    QFETCH(int, entry);
    QFETCH(QStringList, listed);
    openWindow(entry);

    QVERIFY(window()->isVisible());
    QCOMPARE(window()->windowTitle(), QStringLiteral("Комбинированная плавка"));
    // Both lists offer the same schemes in the same order; the pair rules alone tell them apart.
    QCOMPARE(keys(1, [](const QTableWidgetItem *) { return true; }), listed);
    QCOMPARE(keys(2, [](const QTableWidgetItem *) { return true; }), listed);
    // Only the description shows; nothing is chosen for a new pair.
    QVERIFY(list(1)->isColumnHidden(0) && !list(1)->isColumnHidden(1) && list(1)->isColumnHidden(2));
    QCOMPARE(list(1)->item(0, 1)->text(), description(listed[0]));
    QCOMPARE(selected(1), QStringList());
    QCOMPARE(selected(2), QStringList());
    QCOMPARE(window()->windowModality(), Qt::ApplicationModal);
    // The earthed schemes' long descriptions wrap onto a second line instead of ending in "...".
    if (entry == kCombinedAc)
        QVERIFY(list(1)->rowHeight(1) > list(1)->rowHeight(0));
    // A click before the screenshot, so the saved image shows a selected row.
    click(1, listed[1]);
    // The entry id goes into the file name, so the DC and AC rows save separate images.
    window()->grab().save(screenshotPath(QStringLiteral("combined-melting-%1.png").arg(entry)));
}

void tst_combinedmelting::pairRules_data()
{
    // Each row applies its clicks in order, then compares the selected and the enabled keys of
    // both lists; Clicks needs a declared metatype to serve as a column.
    QTest::addColumn<int>("entry");
    QTest::addColumn<Clicks>("clicks");
    QTest::addColumn<QStringList>("selected1");
    QTest::addColumn<QStringList>("selected2");
    QTest::addColumn<QStringList>("enabled1");
    QTest::addColumn<QStringList>("enabled2");

    const QStringList dc{"cF_F10", "cF_F20", "cF_F11", "cF_2F10", "cF_2F20", "cF_2F11", "cF_F22", "cF_2F22"};
    const QStringList ac{"c2FKz", "cF_ZY", "cF_ZD"};
    // DC rows stay enabled throughout; a click in either list selects the partner in the other,
    // for example cF_F11 in list 1 brings cF_2F11 in list 2.
    QTest::newRow("DC first list picks the partner")
        << kCombinedDc << Clicks{{1, "cF_F11"}} << QStringList{"cF_F11"} << QStringList{"cF_2F11"} << dc << dc;
    // The later click in list 2 on cF_2F20 moves list 1 from cF_F11 to cF_F20.
    QTest::newRow("DC second list moves the first")
        << kCombinedDc << Clicks{{1, "cF_F11"}, {2, "cF_2F20"}} << QStringList{"cF_F20"} << QStringList{"cF_2F20"}
        << dc << dc;
    QTest::newRow("DC partner found either way")
        << kCombinedDc << Clicks{{1, "cF_2F22"}} << QStringList{"cF_2F22"} << QStringList{"cF_F22"} << dc << dc;
    // AC gives no partner: the row chosen in one list is disabled in the other, and nothing is
    // selected there.
    QTest::newRow("AC first row is not its own partner")
        << kCombinedAc << Clicks{{1, "c2FKz"}} << QStringList{"c2FKz"} << QStringList{} << ac
        << QStringList{"cF_ZY", "cF_ZD"};
    // Choosing cF_ZY leaves only c2FKz enabled in list 2, so every AC pair pairs c2FKz with one of
    // the other two schemes.
    QTest::newRow("AC other row leaves only the first")
        << kCombinedAc << Clicks{{1, "cF_ZY"}} << QStringList{"cF_ZY"} << QStringList{} << ac
        << QStringList{"c2FKz"};
    // With c2FKz taken in list 2, list 1 disables it and keeps cF_ZY and cF_ZD.
    QTest::newRow("AC full pair from both lists")
        << kCombinedAc << Clicks{{1, "cF_ZY"}, {2, "c2FKz"}} << QStringList{"cF_ZY"} << QStringList{"c2FKz"}
        << QStringList{"cF_ZY", "cF_ZD"} << QStringList{"c2FKz"};
    // cF_ZD is disabled in list 2 after cF_ZY, so the click neither selects it nor changes list 1.
    QTest::newRow("AC disabled row does nothing")
        << kCombinedAc << Clicks{{1, "cF_ZY"}, {2, "cF_ZD"}} << QStringList{"cF_ZY"} << QStringList{} << ac
        << QStringList{"c2FKz"};
    // A second click on the selected row clears it, and every row of both lists becomes enabled
    // again.
    QTest::newRow("second click drops the choice")
        << kCombinedAc << Clicks{{1, "cF_ZY"}, {1, "cF_ZY"}} << QStringList{} << QStringList{} << ac << ac;
}

void tst_combinedmelting::pairRules()
{
    QFETCH(int, entry);
    QFETCH(Clicks, clicks);
    openWindow(entry);

    // qAsConst keeps the range loop from detaching the fetched list.
    for (const auto &each : qAsConst(clicks))
        click(each.first, each.second);

    QTEST(selected(1), "selected1");
    QTEST(selected(2), "selected2");
    QTEST(enabled(1), "enabled1");
    QTEST(enabled(2), "enabled2");
}

void tst_combinedmelting::saveStoresThePair()
{
    choosePair(kCombinedDc, QStringLiteral("cF_F11"), QStringLiteral("cF_2F11"));

    QVERIFY(!window()->isVisible());
    QCOMPARE(boxTexts(), QStringList());
    const TaskState &task = f.window().taskState;
    QCOMPARE(task.pairSchemes[0].name, QStringLiteral("cF_F11"));
    QCOMPARE(task.pairSchemes[1].name, QStringLiteral("cF_2F11"));
    // The title joins the entry name, two spaces, and the two descriptions with " + ".
    QCOMPARE(f.page()->schemeTitle, QStringLiteral("Комбинированная плавка  ") + description("cF_F11")
                                        + QStringLiteral(" + ") + description("cF_2F11"));
    // The marks stay on the offered entries: the first scheme, then the second.
    for (const SchemeRec &each : qAsConst(f.window().schemePage->offeredSchemes)) {
        // autoSelected marks only the first scheme and comboSelected only the second; every other
        // offered entry carries 0 in both.
        QCOMPARE(each.autoSelected, each.name == QStringLiteral("cF_F11") ? 1 : 0);
        QCOMPARE(each.comboSelected, each.name == QStringLiteral("cF_2F11") ? 1 : 0);
    }
    // The pair's additions open the second end's inputs.
    QVERIFY(f.field(QStringLiteral("uLin2TextBox"))->isEnabled());

    // Opened again, the window shows the stored pair.
    window()->show();
    QCOMPARE(selected(1), QStringList{"cF_F11"});
    QCOMPARE(selected(2), QStringList{"cF_2F11"});

    // Another pair saved names itself above the segments at once.
    click(1, QStringLiteral("cF_F20"));
    window()->findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
    // The label above the segments updates on save with no further step, prefixed with "Схема: ".
    QCOMPARE(f.page()->findChild<QLabel *>(QStringLiteral("label28"))->text(),
             QStringLiteral("Схема: Комбинированная плавка  ") + description("cF_F20") + QStringLiteral(" + ")
                 + description("cF_2F20"));
}

void tst_combinedmelting::saveWithoutAPairIsRefused_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("AC half a pair") << kCombinedAc << QStringLiteral("cF_ZY") << QString();
    // The arrow keys select rows without the click rules; disabled rows they cannot reach.
    QTest::newRow("DC rows that are no partners") << kCombinedDc << QStringLiteral("cF_F20") << QStringLiteral("cF_2F10");
}

void tst_combinedmelting::saveWithoutAPairIsRefused()
{
    QFETCH(int, entry);
    QFETCH(QString, first);
    QFETCH(QString, second);
    openWindow(entry);
    click(1, first);
    if (!second.isEmpty()) {
        // Selecting through the item bypasses the click rules, which would otherwise move list 1
        // to the partner.
        list(2)->clearSelection();
        list(2)->item(rowOf(2, second), 1)->setSelected(true);
    }

    window()->findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();

    QCOMPARE(boxTexts(), QStringList{"Ошибка | Не выбраны схемы плавки"});
    QVERIFY(window()->isVisible());
    // scheme_id stays -1 after the fixture reset when nothing is stored, so a refused save leaves
    // both slots untouched.
    QCOMPARE(f.window().taskState.pairSchemes[0].scheme_id, -1);
    QCOMPARE(f.window().taskState.pairSchemes[1].scheme_id, -1);
}

void tst_combinedmelting::cancelKeepsTheStoredPair()
{
    // The stored pair is c2FKz with cF_ZD; the changes below are made on the reopened window only.
    choosePair(kCombinedAc, QStringLiteral("c2FKz"), QStringLiteral("cF_ZD"));
    window()->show();
    // A second click on the selected row drops it, freeing the list for cF_ZY.
    click(2, QStringLiteral("cF_ZD")); // dropped
    click(2, QStringLiteral("cF_ZY"));

    // Cancel discards the changes on screen; taskState and the reopened selection still hold
    // cF_ZD.
    window()->findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();

    QVERIFY(!window()->isVisible());
    QCOMPARE(f.window().taskState.pairSchemes[1].name, QStringLiteral("cF_ZD"));
    window()->show();
    QCOMPARE(selected(2), QStringList{"cF_ZD"});
}

void tst_combinedmelting::acPairRunsEachScheme()
{
    choosePair(kCombinedAc, QStringLiteral("c2FKz"), QStringLiteral("cF_ZY"));
    // A stale row placed before the run, so the size checks prove the run replaces segmentRows
    // instead of appending.
    g_calcResults.segmentRows = {{SegmentCalcData()}};

    calculate();

    QCOMPARE(boxTexts(), QStringList{kNoTransformer1});
    // An AC pair sets calcKind to "COMBO", while a DC pair uses its scheme key; see
    // dcPairRunsOnce.
    QCOMPARE(f.window().calcKind, QStringLiteral("COMBO"));
    QCOMPARE(f.window().taskState.schemeKey, QStringLiteral("cCombo_AC"));
    // One pass per scheme: two AC results, two empty stop lists, and two rows of three segments.
    QCOMPARE(g_calcResults.comboAcResults.size(), 2);
    QCOMPARE(g_calcResults.comboAcStops, (QVector<QVector<int>>{{}, {}}));
    // Each pass adds its key and then its description, in the order of the pair.
    QCOMPARE(g_calcResults.schemeNames, (QVector<QString>{"c2FKz", description("c2FKz"), "cF_ZY",
                                                          description("cF_ZY")}));
    QCOMPARE(g_calcResults.segmentRows.size(), 2);
    QCOMPARE(g_calcResults.segmentRows[0].size(), 3);
    QCOMPARE(g_calcResults.segmentRows[1].size(), 3);
    // runStates is only filled by a DC run.
    QVERIFY(g_calcResults.runStates.isEmpty());
    // The last pass ran the second scheme, its pair partner given as the second code.
    CResultForm *form = f.window().resultForm;
    QCOMPARE(form->segmentCount, 3);
    // The form keeps the parameters of the last pass, cF_ZY, in both scheme codes.
    QCOMPARE(form->meltingParams[0].scheme, int(CRasPG::cF_ZY));
    QCOMPARE(form->meltingParams[0].scheme2, int(CRasPG::cF_ZY));
    // Two schemes melting the same wires give different currents.
    QVERIFY(g_calcResults.comboAcResults[0].wireCurrent[0] > 0);
    QVERIFY(g_calcResults.comboAcResults[0].wireCurrent[0] != g_calcResults.comboAcResults[1].wireCurrent[0]);
    // Only the ten slots' first three values are kept.
    QCOMPARE(g_calcResults.comboAcResults[1].wireCurrent[3], 0.0);
}

void tst_combinedmelting::dcPairRunsOnce()
{
    choosePair(kCombinedDc, QStringLiteral("cF_F10"), QStringLiteral("cF_2F10"));
    // A stale name placed before the run; a DC run must empty schemeNames.
    g_calcResults.schemeNames = {QStringLiteral("old")};

    calculate();

    // Unlike AC, calcKind takes the scheme key itself.
    QCOMPARE(f.window().calcKind, QStringLiteral("cCombo_DC"));
    QCOMPARE(f.window().taskState.schemeKey, QStringLiteral("cCombo_DC"));
    // A single pass: one row of three segments, one run state and one set of totals.
    QCOMPARE(g_calcResults.segmentRows.size(), 1);
    QCOMPARE(g_calcResults.segmentRows[0].size(), 3);
    QCOMPARE(g_calcResults.runStates.size(), 1);
    QCOMPARE(g_calcResults.runTotals.size(), 1);
    QVERIFY(g_calcResults.schemeNames.isEmpty());
    QVERIFY(g_calcResults.comboAcResults.isEmpty());
    QVERIFY(!f.page()->upgRun);
    // The list opens with the pair it melts.
    const QListWidget *lines = f.window().resultForm->findChild<QListWidget *>(QStringLiteral("listWidget"));
    QCOMPARE(lines->item(0)->text(), QStringLiteral("Схема плавки: ") + description("cF_F10") + QStringLiteral(" + ")
                                         + description("cF_2F10"));
    // The run melts with the first scheme, then switches every record to the second.
    QVERIFY(g_calcResults.runStates[0].cycleCount >= 2);
    const MeltingParams &mp = f.window().resultForm->meltingParams[0];
    // After the switch, both codes of the first record hold the second scheme, cF_2F10.
    QCOMPARE(mp.scheme, int(CRasPG::cF_2F10));
    QCOMPARE(mp.scheme2, int(CRasPG::cF_2F10));
}

void tst_combinedmelting::noPairIsRefused()
{
    // Opened and hidden without saving, so the task holds no pair when the run starts.
    openWindow(kCombinedDc);
    window()->hide();
    // A stale AC result placed before the run; its size of 1 afterwards shows a refused run leaves
    // the results alone.
    g_calcResults.comboAcResults = {AcResults{}};

    calculate();

    QCOMPARE(boxTexts(), QStringList{"Ошибка | Не выбраны схемы плавки"});
    QVERIFY(!f.window().resultForm->isVisible());
    QCOMPARE(f.window().calcKind, QStringLiteral("none"));
    QCOMPARE(g_calcResults.comboAcResults.size(), 1);
}

void tst_combinedmelting::pairWithoutIceIsRefused()
{
    choosePair(kCombinedDc, QStringLiteral("cF_F10"), QStringLiteral("cF_2F10"));
    // Lgu is set to 0 on every segment, so no segment has ice.
    for (TaskSegment &segment : f.window().taskPanel->segments)
        segment.Lgu = 0;
    // 0 lies below the reactor range of 0.1 to 1, so both errors gather in one box, the reactor
    // line first and the ice line second.
    f.field(QStringLiteral("xReak1TextBox"))->setText(QStringLiteral("0"));
    // Reset here because the run is expected to be refused before it sets calcKind.
    f.window().calcKind = QStringLiteral("none");

    calculate();

    QCOMPARE(boxTexts(),
             QStringList{"Ошибка | Ошибка в заполнении полей:\nХреак1,Ом: Число не входит в диапазон допустимых "
                         "значений: от 0.1 до 1 \nГололед не задан ни на одном участке (длина гололедного участка "
                         "или толщина стенки гололеда равна 0) \n"});
    QVERIFY(!f.window().resultForm->isVisible());
    QCOMPARE(f.window().calcKind, QStringLiteral("none"));
}

void tst_combinedmelting::closingAbandonsTheRemainingPass()
{
    choosePair(kCombinedAc, QStringLiteral("c2FKz"), QStringLiteral("cF_ZY"));
    // Report opening is on, so the empty UrlRecorder record proves the abandoned run opened
    // nothing.
    f.window().config->openXls = true;
    // With the transformer chosen no warning box lets the close through early.
    f.window().taskState.tr1 = CalcFixtures::tmn6300();
    UrlRecorder opened;
    CResultForm *form = f.window().resultForm;
    // The first pass lets pending events through: the user's close lands there.
    QMetaObject::invokeMethod(form, "close", Qt::QueuedConnection);

    calculate();

    // After the close the run stores no AC results and no names, and opens no report, but
    // schemeKey has already been set to cCombo_AC.
    QVERIFY(form->isAbandoned());
    QVERIFY(g_calcResults.comboAcResults.isEmpty());
    QVERIFY(g_calcResults.schemeNames.isEmpty());
    QVERIFY(opened.opened.isEmpty());
    QCOMPARE(f.window().taskState.schemeKey, QStringLiteral("cCombo_AC"));
}

void tst_combinedmelting::stopInTheFirstPassStaysWithItsBlock()
{
    choosePair(kCombinedAc, QStringLiteral("c2FKz"), QStringLiteral("cF_ZY"));
    f.window().config->openXls = true;
    f.window().taskState.tr1 = CalcFixtures::tmn6300();
    UrlRecorder opened;
    CResultForm *form = f.window().resultForm;
    // The first pass lets pending events through: the user's stop lands there
    // and leaves every segment still melting interrupted.
    QMetaObject::invokeMethod(form->findChild<QPushButton *>(QStringLiteral("button2")), "click",
                              Qt::QueuedConnection);

    calculate();

    // The first pass lists segments 1, 2 and 3 as stopped; the second pass ran with no stop.
    QCOMPARE(g_calcResults.comboAcStops, (QVector<QVector<int>>{{1, 2, 3}, {}}));
    QCOMPARE(opened.opened.size(), 1);
    // readXlsx returns JSON; the sheet's cells are keyed by cell name.
    const QJsonObject cells = readXlsx(opened.opened[0].toLocalFile())[QStringLiteral("data")]
                                  .toObject()[QStringLiteral("Отчет")]
                                  .toObject()[QStringLiteral("cells")]
                                  .toObject();
    QStringList stopped;
    for (auto cell = cells.begin(); cell != cells.end(); ++cell)
        if (cell.value().toObject()[QStringLiteral("value")].toString() == QStringLiteral("- Расчет прерван пользователем"))
            stopped << cell.key().left(1);
    QCOMPARE(stopped, (QStringList{"A", "A", "A"}));
}

void tst_combinedmelting::combinedReportsOpenAfterTheRun_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    // cell names the report cell to read; a text starting with 'c' is a scheme key, compared
    // through its description.
    QTest::newRow("AC pair") << kCombinedAc << "cF_ZY" << "c2FKz" << "M5" << "c2FKz";
    QTest::newRow("DC pair") << kCombinedDc << "cF_F20" << "cF_2F20" << "B7" << "Комбинированная плавка";
}

void tst_combinedmelting::combinedReportsOpenAfterTheRun()
{
    QFETCH(int, entry);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, cell);
    QFETCH(QString, text);
    choosePair(entry, first, second);
    f.window().config->openXls = true;
    // Records every URL the run opens; the report is the single file expected.
    UrlRecorder opened;

    calculate();

    QCOMPARE(opened.opened.size(), 1);
    const QJsonObject sheet =
        readXlsx(opened.opened[0].toLocalFile())[QStringLiteral("data")].toObject()[QStringLiteral("Отчет")].toObject();
    // Literal texts such as "Комбинированная плавка" are compared as they stand.
    const QString expected = text.startsWith(QLatin1Char('c')) ? description(text) : text;
    QCOMPARE(sheet[QStringLiteral("cells")].toObject()[cell].toObject()[QStringLiteral("value")].toString(),
             expected);
}

QTEST_MAIN(tst_combinedmelting)
#include "tst_combinedmelting.moc"
