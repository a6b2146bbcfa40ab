/*
 * Drives the curves page of a running program against a test database that holds two extra user
 * wire types, and checks it from many sides. It covers the page's start state and validators, the
 * parameter map handed to the calculation engine, and the legends, graph data and colours after a
 * calculation. It also covers the data-set window, export to xlsx, and the refusal and failure
 * paths. One logged-in CurvesProgram is built in initTestCase and shared by every test, so init()
 * returns its page to the defaults and tests that resize the window or switch tabs put them back.
 * PageWidgets finds widgets by object name, and graphPoints and seriesPoints turn plot graphs and
 * engine series into sorted pair lists so the two compare regardless of stored order. Slot
 * warnings are checked after each test and again after teardown.
 */
#include "calc/CWireSeriesCalc.h"
#include "results/CSourceData.h"
#include "results/CseriesTabPage.h"
#include "tests/app/StartedProgram.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/SlotWarnings.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/Screenshots.h"
#include "tests/support/XlsxReader.h"

#include <QComboBox>
#include <QJsonArray>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Two user wire types of an aluminium-steel wire of 240/32 mm²: one whose b
// names the beta row "0,00403", one whose b names no row.
const char *const userWires =
    "INSERT INTO TYPEWIRES_USER (name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b, dst, maxTempInLongTime) VALUES "
    "('Я-тест', 5, 240, 32, 673, 248, 2.16, 0.121, 2, 0.72, 90),"
    "('Я-тест без беты', 5, 241, 33, 674, 249, 2.17, 0.122, 7, 0.72, 90)";

using Points = QVector<QPair<double, double>>;

// Reads every stored point of the graph as a (key, value) pair.
Points graphPoints(const QCPGraph *graph)
{
    Points points;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        points.append({it->key, it->value});
    // QPair orders by key, then by value, so two lists with the same points compare equal whatever
    // order they were stored in.
    std::sort(points.begin(), points.end());
    return points;
}

// Pairs the keys series with the values series index by index; the count comes from the keys
// series alone.
Points seriesPoints(const SeriesCurves &curves, int keys, int values)
{
    Points points;
    for (int i = 0; i < curves.series[keys].size(); ++i)
        points.append({curves.series[keys][i], curves.series[values][i]});
    std::sort(points.begin(), points.end());
    return points;
}

// Names in graph order, which is also the order of the legend entries.
QStringList legendNames(const QCustomPlot *plot)
{
    QStringList names;
    for (int i = 0; i < plot->graphCount(); ++i)
        names.append(plot->graph(i)->name());
    return names;
}

// Finds the widgets of one curves page by their object names.
struct PageWidgets
{
    // Must be set before any lookup; findChild searches all descendants and yields null when no
    // child has the name.
    CseriesTabPage *page = nullptr;

    template <typename T>
    T *widget(const char *name) const
    {
        return page->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *input(const char *name) const { return widget<QLineEdit>(name); }
    QPushButton *button(const char *name) const { return widget<QPushButton>(name); }
    QCustomPlot *plot(int number) const
    {
        // Plots are named by number, so plot 3 is looked up as "zedGraphControl3"; the qPrintable
        // temporary lives for the whole call.
        return widget<QCustomPlot>(qPrintable(QStringLiteral("zedGraphControl%1").arg(number)));
    }
    QComboBox *wires() const { return widget<QComboBox>("comboBox1"); }
    // findText gives -1 for a name not in the list, which clears the selection, so callers that
    // care check currentText afterwards.
    void chooseWire(const QString &name) const { wires()->setCurrentIndex(wires()->findText(name)); }
    void calculate() const { button("button4")->click(); }
};

// The program, logged in on a fresh database holding the two user wire types.
struct CurvesProgram : StartedProgram, PageWidgets
{
    // Points the lookups at the main window's own page, so every test acts on the live page rather
    // than a copy.
    CurvesProgram() { page = window.seriesTabPage; }
    // The tests rely on this button showing the curves page; init checks the page is visible after
    // it.
    void open() const { window.findChild<QPushButton *>(QStringLiteral("pushButton_6"))->click(); }
};

// Paired with inputDefaults by index; the loops over them assume eight entries in each.
const char *const inputFields[] = {"textBox1", "textBox2", "textBox3", "textBox6", "textBox7", "textBox4", "textBox5", "textBox8"};
const char *const inputDefaults[] = {"-5", "2", "90", "250", "5,50", "10", "2", "1"};

// Renames the wire-type tables while it lives, so their cache loads empty.
class WireTablesAway
{
public:
    // Both renames go in one exec; m_ok records whether they succeeded. The database is held by
    // reference and must outlive this object.
    explicit WireTablesAway(const TestDatabase &db) : m_db(db)
    {
        m_ok = m_db.exec(QStringLiteral("ALTER TABLE TYPEWIRES RENAME TO typewires_away;"
                                        "ALTER TABLE TYPEWIRES_USER RENAME TO typewires_user_away"));
    }
    ~WireTablesAway()
    {
        // Names are restored only when the rename worked, so a failed rename never touches tables
        // that were not moved.
        if (m_ok)
            m_db.exec(QStringLiteral("ALTER TABLE typewires_away RENAME TO TYPEWIRES;"
                                     "ALTER TABLE typewires_user_away RENAME TO TYPEWIRES_USER"));
    }
    bool ok() const { return m_ok; }

private:
    const TestDatabase &m_db;
    bool m_ok = false;
};

} // namespace

// One test class for the page; Qt Test runs its private slots in order, calling init and cleanup
// around each test function.
class TestSeriesPage : public QObject
{
    Q_OBJECT

private:
    // As the first member it is also destroyed last, after the program and database have been torn
    // down.
    SlotWarnings m_slotWarnings; // installed before the program builds its forms
    // One program serves every test; init() brings its page back to the defaults.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<CurvesProgram> m_app;
    // Captured right after login so init can undo tests that change the CONFIG step and limit.
    double m_seededStep = 0;
    double m_seededLimit = 0;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void pageFourOffersItsDefaultsAndOnlyCalculate();
    void plotsShowTheirLegendInARowAboveTheAxes();
    void engineParametersFollowTheTypedValuesAndTheWire_data();
    void engineParametersFollowTheTypedValuesAndTheWire();
    void chosenWireSurvivesAnotherRefillOfTheCache();
    void legendsNameTheWeatherStepsAndTheCurrentSteps_data();
    void legendsNameTheWeatherStepsAndTheCurrentSteps();
    void everyGraphHoldsItsSeriesInItsColour_data();
    void everyGraphHoldsItsSeriesInItsColour();
    void dataSetWindowShowsTheHeaderAndEveryRow();
    void showingThePageAgainChoosesTheFirstWire();
    void exportWritesBothDataSetsAndFivePictures();
    void cancelledExportWritesNothing();
    void failedExportSaysSo();
    void withoutWireTypesCalculateChangesNothing();
    void wireNoCalculationCanUseIsRefused();
    void newCalculationLeavesThePageAsItWas();
    void leftAxisTitlesShowWholeOnASmallScreen();
};

// The user wires are inserted before the program starts, so its first load of wire types already
// holds them. The ini file supplies the login, and the test stops here if login fails.
void TestSeriesPage::initTestCase()
{
    m_db.reset(new TestDatabase);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    QVERIFY(m_db->exec(QString::fromUtf8(userWires)));
    m_db->writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    m_app.reset(new CurvesProgram);
    QVERIFY(m_app->loggedIn());
    m_seededStep = m_app->window.config->presision;
    m_seededLimit = m_app->window.config->maxInTime;
}

void TestSeriesPage::cleanupTestCase()
{
    // The program goes first, then the database; warnings raised during this teardown are still
    // caught by the check below.
    m_app.reset();
    m_db.reset();
    QVERIFY2(m_slotWarnings.seen().isEmpty(), qPrintable(m_slotWarnings.seen().join(QLatin1Char('\n'))));
}

void TestSeriesPage::init()
{
    // Leaving the page and reopening it makes it show again;
    // showingThePageAgainChoosesTheFirstWire shows that this selects the first wire.
    m_app->window.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    m_app->open();
    QVERIFY(m_app->page->isVisible());
    // Resets typed values left by earlier tests, since the page is shared.
    for (int i = 0; i < 8; ++i)
        m_app->input(inputFields[i])->setText(QString::fromUtf8(inputDefaults[i]));
    m_app->widget<QSpinBox>("spinBox")->setValue(10);
    m_app->window.config->presision = m_seededStep;
    m_app->window.config->maxInTime = m_seededLimit;
    // Clears the message-box log so each test sees only the boxes it caused.
    m_app->boxes.clear();
}

void TestSeriesPage::cleanup()
{
    // Fails the test during which a slot warning was recorded.
    QVERIFY2(m_slotWarnings.seen().isEmpty(), qPrintable(m_slotWarnings.seen().join(QLatin1Char('\n'))));
}

void TestSeriesPage::pageFourOffersItsDefaultsAndOnlyCalculate()
{
    // The main window's page sits in its page area.
    QVERIFY(!m_app->page->isWindow());
    // The live page is embedded under the main window's central widget, not a window of its own.
    QVERIFY(m_app->window.centralWidget()->isAncestorOf(m_app->page));

    // A page not calculated yet, as the program starts with it.
    CseriesTabPage fresh;
    fresh.show();
    const PageWidgets page{&fresh};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(page.input(inputFields[i])->text(), QString::fromUtf8(inputDefaults[i]));
    QCOMPARE(page.widget<QLabel>("label_6")->text(), QStringLiteral("Исх. мех. напряжение \nв проводе кг/мм²:"));
    QCOMPARE(page.wires()->currentIndex(), 0);

    // Every field's validator takes digits with one "," or "." and a leading "-" only.
    for (int i = 0; i < 8; ++i) {
        QLineEdit *field = page.input(inputFields[i]);
        field->clear();
        // Typing "-1x2,5.7": the "x" is rejected, and so is the "." after a "," was already taken,
        // leaving "-12,57".
        QTest::keyClicks(field, QStringLiteral("-1x2,5.7"));
        QVERIFY2(field->text() == QStringLiteral("-12,57"), inputFields[i]);
        // Restores the default, because the calculation at the end of this test reads these
        // fields.
        field->setText(QString::fromUtf8(inputDefaults[i]));
    }

    auto *steps = page.widget<QSpinBox>("spinBox");
    QCOMPARE(steps->value(), 10);
    // 3 lies below the minimum of 4 and 101 above the maximum of 100, so Return commits neither
    // and the value stays 10.
    for (const QString &typed : {QStringLiteral("3"), QStringLiteral("101")}) {
        steps->selectAll();
        QTest::keyClicks(steps, typed);
        QTest::keyClick(steps, Qt::Key_Return);
        QVERIFY2(steps->value() == 10, qPrintable(typed));
    }
    QCOMPARE(steps->minimum(), 4);
    QCOMPARE(steps->maximum(), 100);

    // Each plot on its tab: temperature and sag above, the reach times below.
    const struct
    {
        const char *tabs;
        int index;
        const char *title;
    } tabOfPlot[5] = {{"tabWidget", 0, "Температура провода"},
                      {"tabWidget_2", 0, "Одна кривая"},
                      {"tabWidget", 1, "Стрела провеса"},
                      {"tabWidget_2", 1, "Кривые по температуре воздуха"},
                      {"tabWidget_2", 2, "Кривые по скорости ветра"}};
    // Plot number n uses entry n-1; for example, plot 3 must sit on tab 1 of "tabWidget", titled
    // "Стрела провеса".
    for (int number = 1; number <= 5; ++number) {
        auto *tabs = page.widget<QTabWidget>(tabOfPlot[number - 1].tabs);
        QCOMPARE(tabs->tabText(tabOfPlot[number - 1].index), QString::fromUtf8(tabOfPlot[number - 1].title));
        QVERIFY(tabs->widget(tabOfPlot[number - 1].index)->isAncestorOf(page.plot(number)));
    }
    QCOMPARE(page.widget<QTabWidget>("tabWidget")->count(), 2);
    QCOMPARE(page.widget<QTabWidget>("tabWidget_2")->count(), 3);

    // Both data-set buttons and the export button stay disabled until a calculation has produced
    // data.
    const char *const dataButtons[] = {"button6", "button7", "button5"};
    for (const char *name : dataButtons)
        QVERIFY2(!page.button(name)->isEnabled(), name);
    QVERIFY(page.button("button4")->isEnabled());
    for (int number = 1; number <= 5; ++number) {
        // Before any calculation each plot holds exactly one graph with no points.
        QCOMPARE(page.plot(number)->graphCount(), 1);
        QVERIFY(page.plot(number)->graph(0)->data()->isEmpty());
    }

    // The fresh page calculates with its first wire and the default fields, which is enough to
    // enable the three buttons.
    page.calculate();
    for (const char *name : dataButtons)
        QVERIFY2(page.button(name)->isEnabled(), name);
}

void TestSeriesPage::plotsShowTheirLegendInARowAboveTheAxes()
{
    CseriesTabPage fresh;
    fresh.show();
    const PageWidgets page{&fresh};
    // Every plot font must use the application's default family at 11 points.
    const QString family = QFont().family();
    for (int number = 1; number <= 5; ++number) {
        const QString where = QStringLiteral("plot %1").arg(number);
        QCustomPlot *plot = page.plot(number);
        for (const QFont &font : {plot->xAxis->tickLabelFont(), plot->xAxis->labelFont(),
                                  plot->yAxis->tickLabelFont(), plot->yAxis->labelFont(), plot->legend->font()}) {
            QVERIFY2(font.pointSize() == 11, qPrintable(where));
            QVERIFY2(font.family() == family, qPrintable(where));
        }
        // A row of its own above the axes holds the legend, with margins of
        // 5 pixels except on the axes' side, and takes only the height it needs.
        QCPLayoutGrid *layout = plot->plotLayout();
        QCOMPARE(layout->rowCount(), 2);
        QCOMPARE(layout->element(1, 0), plot->axisRect());
        auto *legendRow = qobject_cast<QCPLayoutGrid *>(layout->element(0, 0));
        QVERIFY2(legendRow, qPrintable(where));
        QCOMPARE(legendRow->element(0, 0), plot->legend);
        QCOMPARE(legendRow->margins(), QMargins(5, 0, 5, 5));
        // A stretch factor of about zero for the legend row gives all spare height to the axes
        // row.
        QVERIFY2(qFuzzyCompare(layout->rowStretchFactors().first(), 0.00001), qPrintable(where));
    }

    // After a calculation the entries stand side by side in the legend's font.
    page.chooseWire(QStringLiteral("Я-тест"));
    page.calculate();
    const QCPLegend *legend = page.plot(1)->legend;
    QCOMPARE(legend->rowCount(), 1);
    // Plot 1 has the limit line plus four current graphs, so five entries stand in one row.
    QCOMPARE(legend->columnCount(), 5);
    QCOMPARE(legend->item(4)->font().pointSize(), 11);
}

void TestSeriesPage::engineParametersFollowTheTypedValuesAndTheWire_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wire");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("expected"); // NaN: the key is absent

    const QString withBeta = QStringLiteral("Я-тест");
    const QString withoutBeta = QStringLiteral("Я-тест без беты");
    const double absent = std::nan("");
    QTest::newRow("stress with a comma") << "textBox7" << "5,50" << withBeta << "sigmn" << 5.5;
    QTest::newRow("stress with a point") << "textBox7" << "5.50" << withBeta << "sigmn" << 5.5;
    // A lone minus sign and an empty field both reach the engine as 0.
    QTest::newRow("only a minus") << "textBox1" << "-" << withBeta << "Tv" << 0.0;
    QTest::newRow("empty span") << "textBox6" << "" << withBeta << "Lpr" << 0.0;
    QTest::newRow("negative air") << "textBox1" << "-12,5" << withBeta << "Tv" << -12.5;
    QTest::newRow("wind step") << "textBox8" << "0,5" << withBeta << "dP2" << 0.5;
    QTest::newRow("angle") << "textBox3" << "45" << withBeta << "AngV" << 45.0;
    QTest::newRow("wind") << "textBox2" << "3,5" << withBeta << "v" << 3.5;
    QTest::newRow("current step") << "textBox4" << "7" << withBeta << "dI" << 7.0;
    QTest::newRow("air step") << "textBox5" << "1,5" << withBeta << "dP1" << 1.5;
    // Rows with no field type nothing; the value then comes from the chosen wire row or from a
    // page setting.
    QTest::newRow("beta of the wire's row") << "" << "" << withBeta << "b" << 0.00403;
    QTest::newRow("no beta row") << "" << "" << withoutBeta << "b" << absent;
    // These match the second wire's inserted row: mst 249, Sst 33, dpr 2.17.
    QTest::newRow("wire steel mass") << "" << "" << withoutBeta << "mSt" << 249.0;
    QTest::newRow("wire steel section") << "" << "" << withoutBeta << "sSt" << 33.0;
    QTest::newRow("wire diameter") << "" << "" << withoutBeta << "dPr" << 2.17;
    // No field supplies these two; Mt follows the spin box, which init sets to 10.
    QTest::newRow("observation time") << "" << "" << withBeta << "tmax" << 60.0;
    QTest::newRow("current steps") << "" << "" << withBeta << "Mt" << 10.0;
}

void TestSeriesPage::engineParametersFollowTheTypedValuesAndTheWire()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, wire);
    QFETCH(QString, key);
    QFETCH(double, expected);
    m_app->chooseWire(wire);
    // Guards against a name missing from the list, which would leave no wire selected.
    QCOMPARE(m_app->wires()->currentText(), wire);
    if (!field.isEmpty())
        m_app->input(qPrintable(field))->setText(text);
    // The map is read directly from the page, without pressing calculate.
    const QMap<QString, double> parameters = m_app->page->engineParameters();
    // NaN never compares equal, so an absent key is signalled by isnan rather than by comparing.
    if (std::isnan(expected)) {
        QVERIFY(!parameters.contains(key));
    } else {
        QVERIFY(parameters.contains(key));
        QCOMPARE(parameters.value(key), expected);
    }
}

void TestSeriesPage::chosenWireSurvivesAnotherRefillOfTheCache()
{
    // The wire is chosen while the cache still holds the full list.
    m_app->chooseWire(QStringLiteral("Я-тест"));
    // Another form refills the shared cache without the protection wires,
    // which stand before the user types in the full list.
    m_app->window.config->loadTypeWiresWithoutTros();
    // After the refill the cache is shorter than the combo box, so cache and list positions no
    // longer line up.
    QVERIFY(m_app->window.config->typeWires.size() < m_app->wires()->count());
    const QMap<QString, double> parameters = m_app->page->engineParameters();
    // The values must still be those of "Я-тест" as inserted: mAl 673, SAl 240, r20 0.121.
    QCOMPARE(parameters.value(QStringLiteral("mAl")), 673.0);
    QCOMPARE(parameters.value(QStringLiteral("sAl")), 240.0);
    QCOMPARE(parameters.value(QStringLiteral("r20")), 0.121);
}

void TestSeriesPage::legendsNameTheWeatherStepsAndTheCurrentSteps_data()
{
    QTest::addColumn<QStringList>("typed"); // air, its step, wind, its step
    QTest::addColumn<int>("steps");         // current steps of the spin box
    QTest::addColumn<QList<int>>("namedRows"); // wind-table rows of the named currents
    QTest::addColumn<QStringList>("windLegends");
    QTest::addColumn<QStringList>("airLegends");

    // Rows count from the wind table's header at row 0, so row 1 is the first current step.
    const QList<int> tenSteps = {1, 4, 6, 10};
    // Air -5 with step 2 gives -5, -3, -1, 1; wind 2 with step 1 gives 2, 3, 4, 5.
    QTest::newRow("defaults") << QStringList({"-5", "2", "2", "1"}) << 10 << tenSteps
                              << QStringList({"v=2 м/c", "v=3 м/c", "v=4 м/c", "v=5 м/c"})
                              << QStringList({"Tв=-5 °С", "Tв=-3 °С", "Tв=-1 °С", "Tв=1 °С"});
    // Commas are read as decimals and shown with points: air -5.5 with step 1.5 gives -5.5, -4,
    // -2.5, -1. Whole results such as -4 drop the fraction.
    QTest::newRow("commas") << QStringList({"-5,5", "1,5", "2,5", "0,5"}) << 10 << tenSteps
                            << QStringList({"v=2.5 м/c", "v=3 м/c", "v=3.5 м/c", "v=4 м/c"})
                            << QStringList({"Tв=-5.5 °С", "Tв=-4 °С", "Tв=-2.5 °С", "Tв=-1 °С"});
    // The first entry repeats the typed text, "-5,0" shown as "-5.0", while later entries are
    // computed, so -3 carries no ".0".
    QTest::newRow("first as typed") << QStringList({"-5,0", "2", "2,0", "1"}) << 10 << tenSteps
                                    << QStringList({"v=2.0 м/c", "v=3 м/c", "v=4 м/c", "v=5 м/c"})
                                    << QStringList({"Tв=-5.0 °С", "Tв=-3 °С", "Tв=-1 °С", "Tв=1 °С"});
    // 8 / 4 = 2: steps 1, 4, 6 and 8.
    QTest::newRow("eight steps") << QStringList({"-5", "2", "2", "1"}) << 8 << QList<int>({1, 4, 6, 8})
                                 << QStringList({"v=2 м/c", "v=3 м/c", "v=4 м/c", "v=5 м/c"})
                                 << QStringList({"Tв=-5 °С", "Tв=-3 °С", "Tв=-1 °С", "Tв=1 °С"});
}

void TestSeriesPage::legendsNameTheWeatherStepsAndTheCurrentSteps()
{
    QFETCH(QStringList, typed);
    QFETCH(int, steps);
    QFETCH(QList<int>, namedRows);
    QFETCH(QStringList, windLegends);
    QFETCH(QStringList, airLegends);
    CurvesProgram &app = *m_app;
    app.chooseWire(QStringLiteral("Я-тест"));
    app.input("textBox1")->setText(typed[0]);
    app.input("textBox5")->setText(typed[1]);
    app.input("textBox2")->setText(typed[2]);
    app.input("textBox8")->setText(typed[3]);
    app.widget<QSpinBox>("spinBox")->setValue(steps);
    app.calculate();

    QCOMPARE(legendNames(app.plot(5)), windLegends);
    // The single-curve plot shows only the first wind variant.
    QCOMPARE(legendNames(app.plot(2)), windLegends.mid(0, 1));
    QCOMPARE(legendNames(app.plot(4)), airLegends);

    // The header, then each of the four variants with its blank row.
    const QList<QStringList> &wind = app.page->windData();
    // With 10 steps this is 1 + 4 × 11 = 45 rows.
    QCOMPARE(wind.size(), 1 + 4 * (steps + 1));
    // "I,А(%)" of the wind table's rows of the named current steps holds their percentages.
    QStringList currents;
    for (int row : namedRows)
        currents.append(QStringLiteral("I = %1 %").arg(wind[row][3].section(QLatin1Char('('), 1).chopped(1)));
    QCOMPARE(legendNames(app.plot(3)), currents);
    // Plot 1 leads with the limit line, named from the seeded CONFIG limit of 90.
    QCOMPARE(legendNames(app.plot(1)), QStringList({QStringLiteral("Тмд=90 °C")}) + currents);

    const QString time = QStringLiteral("Время, мин");
    const QString current = QStringLiteral("Ток, %");
    const QString reach = QStringLiteral("Время достижения Тмд, мин");
    const QString labels[5][2] = {{time, QStringLiteral("Температура провода, °С")},
                                  {current, reach},
                                  {time, QStringLiteral("Стрела провеса, м")},
                                  {current, reach},
                                  {current, reach}};
    // Each plot's x and y titles come from row number-1 of the table above.
    for (int number = 1; number <= 5; ++number) {
        QCOMPARE(app.plot(number)->xAxis->label(), labels[number - 1][0]);
        QCOMPARE(app.plot(number)->yAxis->label(), labels[number - 1][1]);
        QVERIFY(app.plot(number)->legend->visible());
    }
}

void TestSeriesPage::everyGraphHoldsItsSeriesInItsColour_data()
{
    QTest::addColumn<double>("step");  // CONFIG presision, min
    QTest::addColumn<double>("limit"); // CONFIG maxInTime, °C
    QTest::newRow("seeded settings") << 0.1 << 90.0;
    QTest::newRow("coarse step, lower limit") << 0.5 << 70.0;
}

void TestSeriesPage::everyGraphHoldsItsSeriesInItsColour()
{
    QFETCH(double, step);
    QFETCH(double, limit);
    CurvesProgram &app = *m_app;
    // Set before calculate so the page hands these values to the engine.
    app.window.config->presision = step;
    app.window.config->maxInTime = limit;
    app.chooseWire(QStringLiteral("Я-тест"));
    app.calculate();

    // The wire and the defaults of the page, as the engine is to receive them.
    const QMap<QString, double> inputs = {
        {"mAl", 673}, {"mSt", 248}, {"sAl", 240}, {"sSt", 32}, {"dPr", 2.16}, {"r20", 0.121}, {"b", 0.00403},
        {"Lpr", 250}, {"Tv", -5}, {"v", 2}, {"AngV", 90}, {"dI", 10}, {"dP1", 2}, {"dP2", 1}, {"tmax", 60},
        {"Mt", 10}, {"sigmn", 5.5}};
    // Step and limit follow the data row; the other three values are fixed here. The table
    // comparisons below pass only if the page calculated with the same ones.
    CalcSettings settings;
    settings.presision = step;
    settings.maxTime = 120;
    settings.nominTime = 40;
    settings.maxInTime = limit;
    settings.maxInRepit = 120;
    QStringList names;
    SeriesCurves wind;
    QList<QStringList> windTable;
    // The last-but-one argument picks the variant, 0 for wind and 1 for air; names is only an
    // output slot here and is not checked.
    CWireSeriesCalc(inputs, settings).buildSeriesTable(4, names, wind, 0, windTable);
    SeriesCurves air;
    QList<QStringList> airTable;
    CWireSeriesCalc(inputs, settings).buildSeriesTable(4, names, air, 1, airTable);
    QCOMPARE(app.page->windData(), windTable);
    QCOMPARE(app.page->temperatureData(), airTable);

    struct Expected
    {
        int plot;
        const SeriesCurves *curves;
        QVector<int> firstSeries;
        QVector<QColor> colours;
    };
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), black(0, 0, 0), darkRed(128, 0, 0);
    // Each row gives the plot, its curves, the series index of each graph's keys (values sit at
    // index + 1) and each graph's pen colour. For example, graph 1 of plot 3 draws series 2
    // against 3 in green.
    const Expected table[] = {
        {3, &wind, {0, 2, 4, 6}, {red, green, black, blue}},
        {1, &wind, {8, 10, 12, 14, 16}, {black, red, darkRed, green, blue}},
        {2, &wind, {18}, {red}},
        {5, &wind, {18, 20, 22, 24}, {red, green, blue, black}},
        {4, &air, {18, 20, 22, 24}, {red, green, blue, black}},
    };
    for (const Expected &expected : table) {
        const QCustomPlot *plot = app.plot(expected.plot);
        QCOMPARE(plot->graphCount(), expected.firstSeries.size());
        // Extremes gathered over every graph of one plot, to compare with that plot's axis ranges.
        double lowestKey = qInf(), highestKey = -qInf(), lowestValue = qInf(), highestValue = -qInf();
        for (int g = 0; g < plot->graphCount(); ++g) {
            const QString where = QStringLiteral("plot %1, graph %2").arg(expected.plot).arg(g);
            QVERIFY2(plot->graph(g)->pen().color() == expected.colours[g], qPrintable(where));
            QCOMPARE(plot->graph(g)->pen().style(), Qt::SolidLine);
            const int keys = expected.firstSeries[g];
            const Points points = seriesPoints(*expected.curves, keys, keys + 1);
            QVERIFY2(!points.isEmpty(), qPrintable(where));
            // Compares sorted lists, so the order in which points were added to the graph does not
            // matter.
            QVERIFY2(graphPoints(plot->graph(g)) == points, qPrintable(where));
            for (const auto &point : points) {
                lowestKey = std::min(lowestKey, point.first);
                highestKey = std::max(highestKey, point.first);
                lowestValue = std::min(lowestValue, point.second);
                highestValue = std::max(highestValue, point.second);
            }
        }
        // The axes span exactly the points of all graphs.
        QCOMPARE(plot->xAxis->range().lower, lowestKey);
        QCOMPARE(plot->xAxis->range().upper, highestKey);
        QCOMPARE(plot->yAxis->range().lower, lowestValue);
        QCOMPARE(plot->yAxis->range().upper, highestValue);
    }

    // The admissible-temperature line runs from the first time step at the CONFIG limit.
    const Points limitLine = graphPoints(app.plot(1)->graph(0));
    // With the seeded row, step 0.1 and limit 90, the line starts at (0.1, 90) and ends at value
    // 90.
    QCOMPARE(limitLine.first().first, step);
    QCOMPARE(limitLine.first().second, limit);
    QCOMPARE(limitLine.last().second, limit);
    // arg of a double drops a zero fraction, so 90.0 gives "Тмд=90 °C".
    QCOMPARE(app.plot(1)->graph(0)->name(), QStringLiteral("Тмд=%1 °C").arg(limit));
}

void TestSeriesPage::dataSetWindowShowsTheHeaderAndEveryRow()
{
    CurvesProgram &app = *m_app;
    app.chooseWire(QStringLiteral("Я-тест"));
    app.calculate();
    // The main window's single data-set window, reused by both data buttons.
    CSourceData *window = app.window.sourceData;
    auto *table = window->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    const QStringList header = {QStringLiteral("Темп.воздуха"), QStringLiteral("Ск.ветра"),
                                QStringLiteral("Iмакс.доп."), QStringLiteral("I,А(%)"), QStringLiteral("Tмд,мин")};

    struct Case
    {
        const char *button;
        QString secondVariant[2]; // air and wind of table row 11
    };
    // Row 11 is the first row after the blank row 10. The air-temperature set varies air first (-5
    // then -3 at wind 2), and the wind set varies wind first (2 then 3 at air -5).
    const Case cases[] = {{"button6", {QStringLiteral("-3"), QStringLiteral("2")}},
                          {"button7", {QStringLiteral("-5"), QStringLiteral("3")}}};
    // The page with its curves and the data-set window over it, on a 1366 x 768 screen.
    const QSize before = app.window.size();
    // Resized only for the screenshot, then put back, since later tests share the window.
    app.window.resize(1366, 768);
    QVERIFY(app.window.grab().save(screenshotPath(QStringLiteral("curves-page-1366.png"))));
    app.window.resize(before);
    for (const Case &c : cases) {
        app.button(c.button)->click();
        QVERIFY(window->grab().save(screenshotPath(QStringLiteral("curves-data-%1.png").arg(c.button))));
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Исходные данные "));
        QVERIFY(window->isWindow());
        QCOMPARE(window->size(), QSize(608, 352));
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table->columnCount(), 5);
        for (int column = 0; column < 5; ++column)
            QCOMPARE(table->horizontalHeaderItem(column)->text(), header[column]);
        // Four variants of ten currents, each followed by a blank row.
        QCOMPARE(table->rowCount(), 44);
        // The table starts with data, not with the header row that the page's data set carries.
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("-5"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("2"));
        for (int blankRow : {10, 21, 32, 43})
            for (int column = 0; column < 5; ++column)
                QCOMPARE(table->item(blankRow, column)->text(), QStringLiteral(" "));
        QCOMPARE(table->item(11, 0)->text(), c.secondVariant[0]);
        QCOMPARE(table->item(11, 1)->text(), c.secondVariant[1]);

        // Closes the window, so the next button press shows it afresh.
        window->findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
        QVERIFY(!window->isVisible());
    }
}

void TestSeriesPage::showingThePageAgainChoosesTheFirstWire()
{
    CurvesProgram &app = *m_app;
    QVERIFY(app.wires()->count() > 2);
    const QString first = app.wires()->itemText(0);
    app.chooseWire(QStringLiteral("Я-тест"));
    QVERIFY(app.wires()->currentIndex() > 0);
    // Leaving and reopening the page reselects the first wire and refills the list from the cache,
    // so list and cache sizes agree.
    app.window.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    QVERIFY(!app.page->isVisible());
    app.open();
    QCOMPARE(app.wires()->currentIndex(), 0);
    QCOMPARE(app.wires()->currentText(), first);
    QCOMPARE(app.wires()->count(), app.window.config->typeWires.size());
}

void TestSeriesPage::exportWritesBothDataSetsAndFivePictures()
{
    CurvesProgram &app = *m_app;
    app.chooseWire(QStringLiteral("Я-тест"));
    app.calculate();
    // Answers the next file dialog with a path that has no suffix; the file is then expected at
    // that path with ".xlsx" added.
    FileDialogAnswers dialogs;
    dialogs.answer(m_db->workDir() + QStringLiteral("/кривые"));
    app.button("button5")->click();
    // An export that succeeds raises no message box.
    QVERIFY(app.boxes.seen().isEmpty());
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().caption, QStringLiteral("Сохранить разчеты"));
    QCOMPARE(dialogs.requests().first().filter, QStringLiteral("*.xlsx"));
    QCOMPARE(dialogs.requests().first().defaultSuffix, QStringLiteral("xlsx"));

    QString error;
    // Empty when the book cannot be read, with the reason left in error.
    const QJsonObject book = readXlsx(m_db->workDir() + QStringLiteral("/кривые.xlsx"), &error);
    QVERIFY2(!book.isEmpty(), qPrintable(error));
    const QStringList dataSheets = {QStringLiteral("Данные по температуре"), QStringLiteral("Данные по ветру")};
    const QStringList pictureSheets = {QStringLiteral("Температура провода"), QStringLiteral("Стрела провеса"),
                                       QStringLiteral("Одна кривая"), QStringLiteral("Кривые по температуре провода"),
                                       QStringLiteral("Кривые по скорости ветра")};
    const int picturedPlots[] = {1, 3, 2, 4, 5}; // the plot on each picture sheet, in sheet order
    QCOMPARE(book[QStringLiteral("sheets")].toArray(), QJsonArray::fromStringList(dataSheets + pictureSheets));
    // The first data sheet is the one active when the book opens.
    QCOMPARE(book[QStringLiteral("active")].toString(), dataSheets[0]);

    const QJsonObject data = book[QStringLiteral("data")].toObject();
    const QList<QStringList> sets[] = {app.page->temperatureData(), app.page->windData()};
    const QStringList header = {QStringLiteral("Темп.воздуха"), QStringLiteral("Ск.ветра"),
                                QStringLiteral("Iмакс.доп."), QStringLiteral("I,А(%)"), QStringLiteral("Tмд,мин")};
    for (int s = 0; s < 2; ++s) {
        const QJsonObject sheet = data[dataSheets[s]].toObject();
        const QJsonObject cells = sheet[QStringLiteral("cells")].toObject();
        // Renders a cell as "type:value"; "s:" marks string cells, and every cell here is expected
        // to be one.
        const auto cell = [&cells](const QString &name) {
            const QJsonObject c = cells[name].toObject();
            return c[QStringLiteral("type")].toString() + QLatin1Char(':') + c[QStringLiteral("value")].toString();
        };
        for (int column = 0; column < 5; ++column)
            QCOMPARE(cell(QChar('A' + column) + QStringLiteral("1")), QStringLiteral("s:") + header[column]);
        QCOMPARE(cell(QStringLiteral("A2")), QStringLiteral("s:-5"));
        QCOMPARE(cell(QStringLiteral("B2")), QStringLiteral("s:2"));
        // Sheet row 13 holds data row 12, the same second-variant row as table row 11 in the
        // data-set window.
        QCOMPARE(cell(QStringLiteral("A13")), s == 0 ? QStringLiteral("s:-3") : QStringLiteral("s:-5"));
        QCOMPARE(cell(QStringLiteral("B13")), s == 0 ? QStringLiteral("s:2") : QStringLiteral("s:3"));
        // E12 is the blank row after the first variant, written as a single space.
        QCOMPARE(cell(QStringLiteral("E12")), QStringLiteral("s: "));
        // Every row of the data set, the last blank one included, and nothing below.
        for (int r = 0; r < sets[s].size(); ++r)
            for (int column = 0; column < 5; ++column)
                QCOMPARE(cell(QChar('A' + column) + QString::number(r + 1)),
                         QStringLiteral("s:") + sets[s][r][column]);
        // 45 rows: the header plus four variants of ten currents, each with its blank row.
        QCOMPARE(sets[s].size(), 45);
        QVERIFY(!cells.contains(QStringLiteral("A46")));
        QCOMPARE(sheet[QStringLiteral("images")].toArray().size(), 0);
    }
    for (int p = 0; p < pictureSheets.size(); ++p) {
        const QString &name = pictureSheets[p];
        const QJsonObject sheet = data[name].toObject();
        // Each picture sheet holds one image anchored at C3 and no cells.
        QCOMPARE(sheet[QStringLiteral("images")].toArray(), QJsonArray({QStringLiteral("C3")}));
        QVERIFY2(sheet[QStringLiteral("cells")].toObject().isEmpty(), qPrintable(name));
        // The sheet shows its own plot, drawn at 1500 x 400.
        const QImage picture = QImage::fromData(QByteArray::fromBase64(
            sheet[QStringLiteral("imageData")].toArray().first().toString().toLatin1()));
        QCOMPARE(picture.size(), QSize(1500, 400));
        // Draws the same plot at 1500 x 400 with scale 1 and compares the pixels after both images
        // are brought to one format.
        const QImage plot = app.plot(picturedPlots[p])->toPixmap(1500, 400, 1.0).toImage();
        QVERIFY2(picture.convertToFormat(QImage::Format_RGB32) == plot.convertToFormat(QImage::Format_RGB32),
                 qPrintable(name));
    }
    // LibreOffice opens the export whole, pictures included.
    QCOMPARE(officeMismatch(m_db->workDir() + QStringLiteral("/кривые.xlsx")), QString());
}

void TestSeriesPage::cancelledExportWritesNothing()
{
    m_app->chooseWire(QStringLiteral("Я-тест"));
    m_app->calculate();
    const QDir folder(m_db->workDir());
    // Hidden files are listed too, so a stray temporary or lock file would also show up as a
    // change.
    const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);
    FileDialogAnswers dialogs;
    // An empty answer stands for a cancelled dialog.
    dialogs.answer(QString());
    m_app->button("button5")->click();
    QCOMPARE(dialogs.requests().size(), 1);
    QVERIFY(m_app->boxes.seen().isEmpty());
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), before);
}

void TestSeriesPage::failedExportSaysSo()
{
    m_app->chooseWire(QStringLiteral("Я-тест"));
    m_app->calculate();
    const QString folder = m_db->workDir() + QStringLiteral("/gone");
    QVERIFY(QDir().mkdir(folder));
    FileDialogAnswers dialogs;
    // The callback deletes the folder after the dialog returns and before the page writes, so the
    // write must fail.
    dialogs.answer(folder + QStringLiteral("/кривые.xlsx"), [folder] { QDir(folder).removeRecursively(); });
    m_app->button("button5")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка файла"));
    // The message names the path in the platform's own separators.
    QVERIFY(m_app->boxes.sawText(QDir::toNativeSeparators(folder + QStringLiteral("/кривые.xlsx"))));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/кривые.xlsx")));
}

void TestSeriesPage::withoutWireTypesCalculateChangesNothing()
{
    // Lives until the end of the test, so the page below is built while both tables are missing;
    // the destructor restores them.
    const WireTablesAway away(*m_db);
    QVERIFY(away.ok());
    CseriesTabPage fresh;
    fresh.show();
    const PageWidgets page{&fresh};
    QCOMPARE(page.wires()->count(), 0);
    // An empty combo box has no current item, giving -1.
    QCOMPARE(page.wires()->currentIndex(), -1);
    // With no wire selected, pressing calculate must change nothing and show no message.
    page.calculate();
    for (const char *name : {"button6", "button7", "button5"})
        QVERIFY2(!page.button(name)->isEnabled(), name);
    QVERIFY(fresh.windData().isEmpty());
    QVERIFY(fresh.temperatureData().isEmpty());
    for (int number = 1; number <= 5; ++number) {
        QCOMPARE(page.plot(number)->graphCount(), 1);
        QVERIFY(page.plot(number)->graph(0)->data()->isEmpty());
    }
    QVERIFY(m_app->boxes.seen().isEmpty());
}

void TestSeriesPage::wireNoCalculationCanUseIsRefused()
{
    CurvesProgram &app = *m_app;
    app.chooseWire(QStringLiteral("Я-тест"));
    app.calculate();
    // Kept to show that a refused calculation leaves the earlier results in place.
    const QList<QStringList> wind = app.page->windData();
    // Written straight into the database: no diameter, no mass.
    QVERIFY(m_db->exec(QStringLiteral(
        "INSERT INTO TYPEWIRES_USER (name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b, dst, maxTempInLongTime) "
        "VALUES ('Я-пустой', 5, 240, 32, 0, 0, 0, 0.121, 2, 0.72, 90)")));
    // Deletes the extra row on every exit from this test, including a failed check, so later tests
    // see only the two seeded wires.
    const auto removed = qScopeGuard(
        [this] { m_db->exec(QStringLiteral("DELETE FROM TYPEWIRES_USER WHERE name = 'Я-пустой'")); });
    // Reopening the page reloads the list, which now includes "Я-пустой".
    app.window.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    app.open();
    app.chooseWire(QStringLiteral("Я-пустой"));
    // Clears the log so only the box raised by this calculation is counted.
    app.boxes.clear();

    app.calculate();

    QCOMPARE(app.boxes.seen().size(), 1);
    QCOMPARE(app.boxes.seen().first().title, QStringLiteral("Ошибка"));
    // Each broken rule gets its own line, prefixed by the wire's name and ending in " \n".
    QCOMPARE(app.boxes.seen().first().text,
             QStringLiteral("Ошибка в заполнении полей:\n"
                            "Тип провода «Я-пустой», Диаметр провода, см: Число должно быть больше 0 \n"
                            "Тип провода «Я-пустой», Масса алюминия (меди), кг/км и Масса стали, кг/км: Хотя бы одно "
                            "из чисел должно быть больше 0 \n"));
    QCOMPARE(app.page->windData(), wind);
}

void TestSeriesPage::newCalculationLeavesThePageAsItWas()
{
    CurvesProgram &app = *m_app;
    app.chooseWire(QStringLiteral("Я-тест"));
    // A non-default span shows that newCalculation also keeps typed fields.
    app.input("textBox6")->setText(QStringLiteral("300"));
    app.calculate();
    const QList<QStringList> wind = app.page->windData();
    const QList<QStringList> air = app.page->temperatureData();
    const QStringList legends = legendNames(app.plot(5));
    QVERIFY(!wind.isEmpty());

    // Starting a new calculation from the main window must leave this page's data, plots, fields,
    // selection and buttons as they were.
    app.window.newCalculation();
    QCOMPARE(app.page->windData(), wind);
    QCOMPARE(app.page->temperatureData(), air);
    QCOMPARE(legendNames(app.plot(5)), legends);
    QVERIFY(!app.plot(5)->graph(0)->data()->isEmpty());
    QCOMPARE(app.input("textBox6")->text(), QStringLiteral("300"));
    QCOMPARE(app.wires()->currentText(), QStringLiteral("Я-тест"));
    for (const char *name : {"button6", "button7", "button5"})
        QVERIFY2(app.button(name)->isEnabled(), name);
}

void TestSeriesPage::leftAxisTitlesShowWholeOnASmallScreen()
{
    CurvesProgram &app = *m_app;
    const QSize before = app.window.size();
    app.window.resize(1366, 768);
    app.chooseWire(QStringLiteral("Я-тест"));
    app.calculate();
    const struct
    {
        const char *tabs;
        int index;
    } tabOfPlot[5] = {{"tabWidget", 0}, {"tabWidget_2", 0}, {"tabWidget", 1}, {"tabWidget_2", 1}, {"tabWidget_2", 2}};
    for (int number = 1; number <= 5; ++number) {
        // The tab is made current so the plot is shown and laid out at its real size.
        app.widget<QTabWidget>(tabOfPlot[number - 1].tabs)->setCurrentIndex(tabOfPlot[number - 1].index);
        QCustomPlot *plot = app.plot(number);
        // Lets pending resize and layout events run before replot recomputes the axis rect.
        QTest::qWait(50);
        plot->replot();
        // The left axis title runs vertically, so its full advance must fit within the axis rect's
        // height.
        const int titleLength = QFontMetrics(plot->yAxis->labelFont()).horizontalAdvance(plot->yAxis->label());
        QVERIFY2(plot->axisRect()->height() >= titleLength,
                 qPrintable(QStringLiteral("plot %1: axes %2 px high, title %3 px long")
                                .arg(number).arg(plot->axisRect()->height()).arg(titleLength)));
    }
    // The tabs and window size are put back for the tests that follow on the shared program.
    app.widget<QTabWidget>("tabWidget")->setCurrentIndex(0);
    app.widget<QTabWidget>("tabWidget_2")->setCurrentIndex(0);
    app.window.resize(before);
}

// Creates the application object and runs the test slots; the moc include is needed because
// Q_OBJECT sits in this .cpp file.
QTEST_MAIN(TestSeriesPage)
#include "tst_seriespage.moc"
