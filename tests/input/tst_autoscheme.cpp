#include "input/CCheckAutoSPG.h"
#include "input/CNewTask.h"
#include "input/MyHeader.h"
#include "results/CResultForm.h"
#include "results/CalcResults.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/input/TaskPanelHelpers.h"
#include "tests/support/ReportOutputFolder.h"
#include "tests/support/UrlRecorder.h"
#include "tests/support/XlsxReader.h"
#include "tests/support/Screenshots.h"

#include <QDir>
#include <QJsonArray>
#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QString kNormal = QStringLiteral("Нормальные условия охлаждения");
const QString kWorst = QStringLiteral("Наихудшие условия охлаждения");
// The automatic choice has always worded the second end's warning so.
const QString kSecondTransformerMissing = QStringLiteral(
    "Внимание! Не задан трансформатор плавки гололеда для питания ВУПГ2. Рассчет будет производиться с учетом "
    "указанного значения Rсис2 и сис2.\n");

constexpr int kAutomaticChoice = 38; // seeded SCHEME row "cAuto_DC", entry 0 of the DC list

} // namespace

// The automatic scheme choice: its window on the scheme page and its
// calculation, driven through the real main window.
class tst_autoscheme : public QObject
{
    Q_OBJECT

private:
    InputPageFixture f;
    std::unique_ptr<ReportOutputFolder> m_output;

    CCheckAutoSPG *dialog() { return f.window().checkAutoSPG; }
    QTableWidget *table() { return dialog()->findChild<QTableWidget *>(QStringLiteral("AutoSchem")); }
    QList<SchemeRec> &offered() { return f.window().schemePage->offeredSchemes; }
    QComboBox *schemeCombo() { return f.window().schemePage->findChild<QComboBox *>(QStringLiteral("schemeComboBox")); }
    QListWidget *resultList() { return f.window().resultForm->findChild<QListWidget *>(QStringLiteral("listWidget")); }

    // Line 4 with the automatic entry chosen: nothing ticked yet; 10.5 kV at
    // both melting buses, reactors of 0.5 ohm.
    void prepare()
    {
        f.reset();
        f.window().config->openXls = false;
        panel::chooseLine(f, 4);
        f.window().schemePage->setUpgChecked(QStringLiteral("UPGCheckBox"), true);
        f.window().schemePage->selectScheme(kAutomaticChoice);
        f.window().taskState.tr1 = CalcFixtures::tmn6300();
        f.window().taskState.tr2 = CalcFixtures::tmn6300();
        for (const char *name : {"uLin1TextBox", "uLin2TextBox"})
            f.field(QLatin1String(name))->setText(QStringLiteral("10.5"));
        for (const char *name : {"xReak1TextBox", "xReak2TextBox"})
            f.field(QLatin1String(name))->setText(QStringLiteral("0.5"));
        f.boxes().clear();
    }
    // The user picks the current row of the scheme list again.
    void pickCurrentScheme() { emit schemeCombo()->activated(schemeCombo()->currentIndex()); }
    void clickDescription(int row)
    {
        const QRect cell = table()->visualItemRect(table()->item(row, 1));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // A click on the tick column: on the row's check box, or beside it.
    void clickTickColumn(int row, bool onTheBox)
    {
        QStyleOptionViewItem option;
        option.initFrom(table());
        option.rect = table()->visualItemRect(table()->item(row, 0));
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = table()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table());
        const QPoint at = onTheBox ? box.center() : QPoint(option.rect.right() - 4, option.rect.center().y());
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
    }
    void clickHeaderBox()
    {
        QHeaderView *header = table()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
    }
    QList<bool> ticks()
    {
        QList<bool> shown;
        for (int row = 0; row < table()->rowCount(); ++row)
            shown << (table()->item(row, 0)->checkState() == Qt::Checked);
        return shown;
    }
    void calculate() { f.page()->findChild<QPushButton *>(QStringLiteral("SolvButton"))->click(); }
    // The schemes of these entries ticked, both melting voltages and an iced length on every segment typed.
    void tickAndType(const QList<int> &entries, const QString &kV)
    {
        // 6 kV lies below the seeded range of Uлин (7 to 14 kV), and the
        // seeded reactors of 0 ohm below that of Хреак (0.1 to 1), which
        // Calculate enforces while range checking is on.
        f.window().config->checkRanges = false;
        for (int entry : entries)
            offered()[entry].autoSelected = 1;
        f.field(QStringLiteral("uLin1TextBox"))->setText(kV);
        f.field(QStringLiteral("uLin2TextBox"))->setText(kV);
        f.field(QStringLiteral("xReak1TextBox"))->setText(QStringLiteral("0"));
        f.field(QStringLiteral("xReak2TextBox"))->setText(QStringLiteral("0"));
        for (int row = 0; row < panel::table(f)->rowCount(); ++row)
            panel::edit(f, row, 8, QStringLiteral("10"));
    }
    // The report of the calculation as the result window opens it: cell name to value, per sheet.
    QMap<QString, QMap<QString, QString>> openedReport()
    {
        UrlRecorder opened;
        f.window().resultForm->on_button1_clicked();
        QMap<QString, QMap<QString, QString>> sheets;
        if (opened.opened.size() != 1)
            return sheets;
        const QJsonObject data = readXlsx(opened.opened.first().toLocalFile())[QStringLiteral("data")].toObject();
        for (auto sheet = data.begin(); sheet != data.end(); ++sheet) {
            const QJsonObject cells = sheet.value().toObject()[QStringLiteral("cells")].toObject();
            for (auto cell = cells.begin(); cell != cells.end(); ++cell)
                sheets[sheet.key()][cell.key()] = cell.value().toObject()[QStringLiteral("value")].toVariant().toString();
        }
        return sheets;
    }
    // The scheme and cooling lines of the result window, in order.
    QStringList runLines()
    {
        QStringList lines;
        for (int i = 0; i < resultList()->count(); ++i) {
            const QString line = resultList()->item(i)->text();
            if (line.startsWith(QStringLiteral("Схема плавки: ")) || line == kNormal || line == kWorst)
                lines << line;
        }
        return lines;
    }
    QStringList boxTexts()
    {
        QStringList texts;
        for (const auto &seen : f.boxes().seen())
            if (seen.text != QStringLiteral("Произошла непредвиденная ошибка"))
                texts << seen.title + QStringLiteral(" | ") + seen.text;
        return texts;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pickingTheAutomaticEntryOpensItsWindow();
    void headerBoxTicksAndClearsEveryRow();
    void saveStoresTheTicksCancelDropsThem();
    void theTickColumnIsLeftToItsBoxes();
    void tickedSchemesRunUnderBothCoolings();
    void nothingTickedMakesNoRun();
    void closingTheResultWindowAbandonsTheChoice();
    void moreSegmentsThanTheArraysHoldAreRefused();
    void inputsOutsideTheirRangesAreRefused();
    void headerBoxShowsTheRowsOnEveryOpening();
    void minimumTimeGoesOnlyToASoundResult_data();
    void minimumTimeGoesOnlyToASoundResult();
    void eachBlockShowsTheStopsOfItsOwnRun();
};

void tst_autoscheme::initTestCase()
{
    QString error;
    QVERIFY2(f.start(error), qPrintable(error));
    m_output.reset(new ReportOutputFolder);
    QVERIFY(m_output->ok());
}

void tst_autoscheme::cleanupTestCase()
{
    m_output.reset();
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

void tst_autoscheme::init()
{
    dialog()->hide();
    f.window().resultForm->hide();
    prepare();
}

void tst_autoscheme::pickingTheAutomaticEntryOpensItsWindow()
{
    QCOMPARE(f.window().taskState.schemeKey, QStringLiteral("cAuto_DC"));
    QCOMPARE(offered().size(), 15);
    offered()[3].autoSelected = 1;
    const int mark = f.journalMark();

    pickCurrentScheme();

    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Автоматический выбор схемы плавки"));
    // Row r is entry r + 2: the automatic and combined entries are not offered.
    QCOMPARE(table()->rowCount(), 13);
    QCOMPARE(table()->item(0, 1)->text(), offered()[2].description);
    QCOMPARE(table()->item(12, 1)->text(), offered()[14].description);
    QCOMPARE(ticks().indexOf(true), 1);
    QCOMPARE(ticks().count(true), 1);
    QVERIFY(qobject_cast<MyHeader *>(table()->horizontalHeader()));
    QVERIFY(table()->horizontalHeader()->isVisible());
    QVERIFY(!table()->verticalHeader()->isVisible());
    QCOMPARE(table()->horizontalHeaderItem(0)->text(), QStringLiteral("     Все"));
    QCOMPARE(table()->horizontalHeaderItem(1)->text(), QStringLiteral("Название"));
    QCOMPARE(table()->horizontalHeader()->sectionSize(0), 60);
    QCOMPARE(f.journalSince(mark).filter(QStringLiteral("Инициализация компонентов")),
             QStringList{QStringLiteral("DEBUG|Vintaro.CheckAutoSPG|Инициализация компонентов")});
    dialog()->grab().save(screenshotPath(QStringLiteral("i20a_checkautospg.png")));

    // Another scheme of the list opens nothing.
    dialog()->hide();
    f.window().schemePage->setSchemeIndex(4);
    pickCurrentScheme();
    QVERIFY(!dialog()->isVisible());
}

void tst_autoscheme::headerBoxTicksAndClearsEveryRow()
{
    pickCurrentScheme();
    auto *header = qobject_cast<MyHeader *>(table()->horizontalHeader());
    QVERIFY(!header->isChecked());

    clickHeaderBox();
    QVERIFY(header->isChecked());
    QCOMPARE(ticks().count(true), 13);

    // A single row leaves the box as it is.
    clickDescription(1);
    QCOMPARE(ticks().count(true), 12);
    QVERIFY(header->isChecked());

    clickHeaderBox();
    QVERIFY(!header->isChecked());
    QCOMPARE(ticks().count(true), 0);
    clickDescription(2);
    QCOMPARE(ticks().count(true), 1);
    QVERIFY(!header->isChecked());
}

void tst_autoscheme::saveStoresTheTicksCancelDropsThem()
{
    offered()[4].autoSelected = 1;
    const int id = offered()[4].scheme_id;
    pickCurrentScheme();

    clickDescription(2); // the ticked row: cleared
    clickDescription(0);
    dialog()->findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();

    QVERIFY(!dialog()->isVisible());
    QCOMPARE(offered()[4].autoSelected, 0);
    QCOMPARE(offered()[4].scheme_id, id);
    QCOMPARE(offered()[2].autoSelected, 1);

    pickCurrentScheme();
    QCOMPARE(ticks().mid(0, 3), (QList<bool>{true, false, false}));
    clickDescription(5);
    clickDescription(0);
    dialog()->findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(offered()[7].autoSelected, 0);
    QCOMPARE(offered()[2].autoSelected, 1);

    pickCurrentScheme();
    QCOMPARE(ticks().count(true), 1);
    QVERIFY(ticks()[0]);
}

void tst_autoscheme::theTickColumnIsLeftToItsBoxes()
{
    pickCurrentScheme();

    // Beside the box the click changes nothing; on it, the row turns exactly once.
    clickTickColumn(3, false);
    QCOMPARE(ticks().count(true), 0);
    clickTickColumn(3, true);
    QCOMPARE(ticks().indexOf(true), 3);
    QCOMPARE(ticks().count(true), 1);
    clickTickColumn(3, true);
    QCOMPARE(ticks().count(true), 0);
}

void tst_autoscheme::tickedSchemesRunUnderBothCoolings()
{
    // Two segments, the first 10 km long.
    f.window().taskPanel->segments.removeLast();
    f.page()->segmentRows.removeLast();
    f.window().taskPanel->segments[0].length = 10;
    for (int entry : {2, 3, 4})
        offered()[entry].autoSelected = 1;
    f.window().taskState.tr2 = noTransformer();
    f.box(QStringLiteral("currentSetCheckBox"))->setChecked(true);
    f.field(QStringLiteral("currentSetFusionTextBox"))->setText(QStringLiteral("550"));
    f.window().config->openXls = true;
    UrlRecorder opened;

    calculate();

    // Only the scheme fed from both ends misses the second transformer.
    QCOMPARE(boxTexts(), QStringList{QStringLiteral("Внимание | ") + kSecondTransformerMissing});
    const QString schemeLine = QStringLiteral("Схема плавки: ");
    QCOMPARE(runLines(), (QStringList{schemeLine + offered()[2].description, kNormal, kWorst,
                                      schemeLine + offered()[3].description, kNormal, kWorst,
                                      schemeLine + offered()[4].description, kNormal, kWorst}));
    QCOMPARE(g_calcResults.schemeNames,
             (QVector<QString>{QStringLiteral("cF_F10"), offered()[2].description, QStringLiteral("cF_F20"),
                               offered()[3].description, QStringLiteral("cF_F11"), offered()[4].description}));
    QCOMPARE(g_calcResults.segmentRows.size(), 3);
    for (const QVector<SegmentCalcData> &rows : qAsConst(g_calcResults.segmentRows))
        QCOMPARE(rows.size(), 4);
    for (int size : {g_calcResults.runStates.size(), g_calcResults.runTotals.size(), g_calcResults.dcResults1.size(),
                     g_calcResults.dcResults2.size(), g_calcResults.messages.size()})
        QCOMPARE(size, 12);

    // Normal cooling, then worst; the iced length a tenth, then nine tenths.
    const QVector<SegmentCalcData> &first = g_calcResults.segmentRows[0];
    QCOMPARE(first[0].T, -5.0);
    QCOMPARE(first[0].Vv, 5.0);
    QCOMPARE(first[0].Ang, 90.0);
    QCOMPARE(first[0].Lgu, 1.0);
    QCOMPARE(first[2].T, 0.0);
    QCOMPARE(first[2].Vv, 2.0);
    QCOMPARE(first[2].Ang, 0.0);
    QCOMPARE(first[2].Lgu, 9.0);

    QCOMPARE(f.window().calcKind, QStringLiteral("AUTO"));
    QCOMPARE(f.window().taskState.schemeKey, QStringLiteral("cAuto_DC"));
    QCOMPARE(f.window().config->fixedCurrent, 0.0);
    QVERIFY(!f.window().config->useFixedCurrent);
    QCOMPARE(f.window().resultForm->segmentCount, 2);

    // The report: the summary, then one sheet per scheme in the order run.
    QCOMPARE(opened.opened.size(), 1);
    const QJsonObject book = readXlsx(opened.opened.first().toLocalFile());
    QCOMPARE(book[QStringLiteral("sheets")].toArray(),
             (QJsonArray{QStringLiteral("Отчет"), QStringLiteral("cF_F10"), QStringLiteral("cF_F20"),
                         QStringLiteral("cF_F11")}));
    const QJsonObject cells =
        book[QStringLiteral("data")].toObject()[QStringLiteral("Отчет")].toObject()[QStringLiteral("cells")].toObject();
    QCOMPARE(cells[QStringLiteral("G14")].toObject()[QStringLiteral("value")].toString(), QStringLiteral("cF_F11"));
}

void tst_autoscheme::nothingTickedMakesNoRun()
{
    g_calcResults.runStates.resize(3);
    g_calcResults.schemeNames = {QStringLiteral("old")};

    calculate();

    QVERIFY(f.window().resultForm->isVisible());
    QCOMPARE(resultList()->count(), 0);
    QVERIFY(g_calcResults.runStates.isEmpty());
    QVERIFY(g_calcResults.schemeNames.isEmpty());
    QVERIFY(g_calcResults.segmentRows.isEmpty());
    QCOMPARE(f.window().calcKind, QStringLiteral("AUTO"));
    QCOMPARE(boxTexts(), QStringList());
}

void tst_autoscheme::closingTheResultWindowAbandonsTheChoice()
{
    for (int entry : {2, 3})
        offered()[entry].autoSelected = 1;
    f.window().config->openXls = true;
    f.box(QStringLiteral("CalcWightLoadCheckBox"))->setChecked(true);
    f.field(QStringLiteral("L_TextBox"))->setText(QStringLiteral("250"));
    f.field(QStringLiteral("S_TextBox"))->setText(QStringLiteral("5"));
    f.window().taskState.loadResults.clear();
    UrlRecorder opened;
    // Closed as the first scheme's worst case is announced.
    QPushButton *close = f.window().resultForm->findChild<QPushButton *>(QStringLiteral("button3"));
    const QMetaObject::Connection watch =
        connect(resultList()->model(), &QAbstractItemModel::rowsInserted, this, [this, close] {
            if (resultList()->item(resultList()->count() - 1)->text() == kWorst)
                close->click();
        });

    calculate();
    disconnect(watch);

    QVERIFY(!f.window().resultForm->isVisible());
    QCOMPARE(runLines(), (QStringList{QStringLiteral("Схема плавки: ") + offered()[2].description, kNormal, kWorst}));
    QCOMPARE(g_calcResults.runStates.size(), 2); // the normal case only
    QVERIFY(g_calcResults.schemeNames.isEmpty());
    QCOMPARE(f.window().taskState.schemeKey, QStringLiteral("cAuto_DC"));
    QVERIFY(opened.opened.isEmpty());
    QVERIFY(f.window().taskState.loadResults.isEmpty());
}

void tst_autoscheme::moreSegmentsThanTheArraysHoldAreRefused()
{
    offered()[2].autoSelected = 1;
    QList<TaskSegment> &segments = f.window().taskPanel->segments;
    while (segments.size() < 11)
        segments << segments.last();
    while (f.page()->segmentRows.size() < 11)
        f.page()->segmentRows << f.page()->segmentRows.last();
    f.window().calcKind = QStringLiteral("none");

    calculate();

    QCOMPARE(boxTexts(), QStringList{QStringLiteral("Ошибка | Расчет невозможен: на линии более 10 участков.")});
    QVERIFY(!f.window().resultForm->isVisible());
    QCOMPARE(f.window().calcKind, QStringLiteral("none"));
    QCOMPARE(f.window().taskState.schemeKey, QStringLiteral("cAuto_DC"));
}

// The automatic choice melts under weather and ice of its own, so the task's
// segments need none; the melting bus still needs its voltage.
void tst_autoscheme::inputsOutsideTheirRangesAreRefused()
{
    offered()[2].autoSelected = 1;
    QCOMPARE(f.window().taskPanel->segments.first().Lgu, 0.0);
    f.field(QStringLiteral("uLin2TextBox"))->setText(QStringLiteral("0"));
    f.window().calcKind = QStringLiteral("none");

    calculate();

    QCOMPARE(boxTexts(), QStringList{QStringLiteral("Ошибка | Ошибка в заполнении полей:\nUлин2,кВ: Число не входит "
                                                    "в диапазон допустимых значений: от 7 до 14 \n")});
    QVERIFY(!f.window().resultForm->isVisible());
    QCOMPARE(f.window().calcKind, QStringLiteral("none"));

    // A given current of 0 is no obstacle: the choice melts at currents of its own.
    f.field(QStringLiteral("uLin2TextBox"))->setText(QStringLiteral("10.5"));
    f.box(QStringLiteral("currentSetCheckBox"))->setChecked(true);
    f.field(QStringLiteral("currentSetFusionTextBox"))->setText(QStringLiteral("0"));
    QVERIFY(f.field(QStringLiteral("currentSetFusionTextBox"))->isEnabled());
    f.boxes().clear();
    calculate();
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(f.window().calcKind, QStringLiteral("AUTO"));
    QCOMPARE(g_calcResults.schemeNames.size(), 2);
}

// The header box shows whether every row is ticked, whatever it showed when the window was left.
void tst_autoscheme::headerBoxShowsTheRowsOnEveryOpening()
{
    auto *header = qobject_cast<MyHeader *>(table()->horizontalHeader());
    pickCurrentScheme();
    clickHeaderBox();
    QVERIFY(header->isChecked());
    dialog()->findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();

    pickCurrentScheme();
    QCOMPARE(ticks().count(true), 0);
    QVERIFY(!header->isChecked());
    // The first click ticks every row, as the box shows none.
    clickHeaderBox();
    QCOMPARE(ticks().count(false), 0);
    dialog()->findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();

    pickCurrentScheme();
    QVERIFY(header->isChecked());
    dialog()->grab().save(screenshotPath(QStringLiteral("checkautospg-every-row-ticked.png")));
    clickHeaderBox();
    QCOMPARE(ticks().count(true), 0);
}

// Line 4 with its three segments iced over 10 km. At 6 kV the uncontrolled units
// drive the second scheme above the wires' admissible current; at 10 kV every
// uncontrolled result does, and the controlled ones find no rectifier regime.
void tst_autoscheme::minimumTimeGoesOnlyToASoundResult_data()
{
    QTest::addColumn<QString>("kV");
    QTest::addColumn<QString>("green");          // the cell of the minimum-time mark, none when empty
    QTest::addColumn<QStringList>("overCurrent"); // the summary cells that say the current is too high
    QTest::newRow("6 kV") << "6" << "D11" << QStringList{"D10", "D12", "D15", "D17"};
    QTest::newRow("10 kV") << "10" << QString() << QStringList{"D5", "D7", "D10", "D12", "D15", "D17"};
}

void tst_autoscheme::minimumTimeGoesOnlyToASoundResult()
{
    QFETCH(QString, kV);
    QFETCH(QString, green);
    QFETCH(QStringList, overCurrent);
    tickAndType({2, 3, 4}, kV);

    calculate();

    // The window says it on each segment of the runs above the admissible current.
    const int said = resultList()->findItems(QStringLiteral("; больше максимально допустимого тока провода ("),
                                             Qt::MatchContains).size();
    QCOMPARE(said, 3 * overCurrent.size());
    const QMap<QString, QString> summary = openedReport().value(QStringLiteral("Отчет"));
    QStringList marked, tooHigh;
    for (auto cell = summary.begin(); cell != summary.end(); ++cell) {
        if (cell.value() == QStringLiteral("Минимальное время плавки"))
            marked << cell.key();
        if (cell.value() == QStringLiteral("Ток плавки гололёда больше максимально допустимого тока провода"))
            tooHigh << cell.key();
    }
    QCOMPARE(marked, green.isEmpty() ? QStringList() : QStringList{green});
    std::sort(tooHigh.begin(), tooHigh.end(), [](const QString &a, const QString &b) {
        return a.mid(1).toInt() < b.mid(1).toInt();
    });
    QCOMPARE(tooHigh, overCurrent);
    QCOMPARE(summary.value(QStringLiteral("A19")),
             green.isEmpty() ? QStringLiteral("Минимальное время плавки не определено: ни одна схема не удовлетворяет "
                                              "требованиям")
                             : QString());
}

// Stopped as the first scheme's first run starts: only that run's block says so.
void tst_autoscheme::eachBlockShowsTheStopsOfItsOwnRun()
{
    tickAndType({2, 3}, QStringLiteral("6"));
    QTimer::singleShot(0, f.window().resultForm->findChild<QPushButton *>(QStringLiteral("button2")),
                       &QPushButton::click);

    calculate();

    const QStringList lines = runLines();
    QCOMPARE(lines.size(), 6);
    QCOMPARE(resultList()->findItems(QStringLiteral("(Цикл 1) Расчет цикла прерван пользователем"),
                                     Qt::MatchStartsWith).size(),
             1);
    const QMap<QString, QMap<QString, QString>> report = openedReport();
    QStringList stoppedIn; // the sheet and column of each interruption line
    for (auto sheet = report.begin(); sheet != report.end(); ++sheet)
        for (auto cell = sheet->begin(); cell != sheet->end(); ++cell)
            if (cell.value() == QStringLiteral("- Расчет прерван пользователем"))
                stoppedIn << sheet.key() + QLatin1Char(' ') + cell.key().section(QRegularExpression(QStringLiteral("\\d")), 0, 0);
    // The uncontrolled run under normal cooling of the first scheme: its three segments.
    QCOMPARE(stoppedIn, (QStringList{"cF_F10 A", "cF_F10 A", "cF_F10 A"}));
}

QTEST_MAIN(tst_autoscheme)
#include "tst_autoscheme.moc"
