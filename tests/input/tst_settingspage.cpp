#include "handbook/TrosTableText.h"
#include "input/CsettingsTabPage.h"
#include "input/CxydForm.h"
#include "tests/input/InputPageFixture.h"
#include "tests/support/Screenshots.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
// Text colour a field gets when its value fails the check; black is the colour it gets when it
// passes.
const QColor red(255, 0, 0);
const QColor black(0, 0, 0);
const QColor unchecked(0, 0, 255); // set by a test before the check
// Opening of the range warning; the data rows append the bounds, as in "7 до 14", to build the
// whole expected text.
const QString outOfRange = QStringLiteral("Число не входит в диапазон допустимых значений: от ");

// The eleven inputs a scheme switches, in the order of the scheme table.
const QStringList schemeFields = {"xSys1TextBox", "rSys1TextBox", "uLin1TextBox", "xReak1TextBox",
                                  "rZaz1TextBox", "xSys2TextBox", "rSys2TextBox", "uLin2TextBox",
                                  "xReak2TextBox", "rZaz2TextBox", "rUdTextBox"};

// Specific reactance of the seeded line 4 (wires АС-300/48 d 2.41 cm,
// АС-300/66 d 2.45 cm, АС-300/39 d 2.4 cm, one per phase) on the manual tower
// 9.0 / 5.39 / 8.6 m, worked by hand:
//  "c3FKz": Dср = (9 · 5.39 · 8.6)^(1/3) = 7.47124 m;
//           x = 0.144 · lg(200 · Dср / d) + 0.016 → 0.41811, 0.41708, 0.41837.
//  "cF_ZY": x = 0.144 · lg(200 · 1000 / d) + 0.016 → 0.72434, 0.72331, 0.72460.
const QStringList line4ThreePhase = {"0.41811", "0.41708", "0.41837"};
// Phase-to-earth values of the same three wires: the hand working above puts 1000 in place of Dср.
const QStringList line4PhaseEarth = {"0.72434", "0.72331", "0.72460"};
// Column 4 text expected from schemes that leave every reactance at zero, formatted to five
// decimals.
const QStringList line4Zero = {"0.00000", "0.00000", "0.00000"};

// Sets the Text role in every colour group of the field's palette, so a later check can tell
// whether the page recoloured the field or left it alone.
void paint(QLineEdit *field, const QColor &colour)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, colour);
    field->setPalette(palette);
}

// Reads the Active group, which paint wrote along with the others, so the result is either the
// page's colour or the marker colour from paint.
QColor textColour(const QLineEdit *field)
{
    return field->palette().color(QPalette::Active, QPalette::Text);
}

// One digit per scheme field: 1 enabled, 0 disabled.
QString enabledPattern(InputPageFixture &f)
{
    // The digits follow the order of schemeFields, so digit 6 (index 5) belongs to xSys2TextBox,
    // which the scheme cases pair with CalcTransButton2.
    QString pattern;
    for (const QString &name : schemeFields)
        pattern += f.field(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return pattern;
}
}

// Each private slot is a QtTest case, run in declaration order; a slot ending in _data feeds the
// slot of the same name one row at a time.
class TestSettingsPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void formAndReset();
    void typedInputsTakeDigitsAndOneMark();
    void leavingAFieldChecksItsRange_data();
    void leavingAFieldChecksItsRange();
    void rangeCheckOffOrJournalOff_data();
    void rangeCheckOffOrJournalOff();
    void enteringAFieldGivesUpComputedValues_data();
    void enteringAFieldGivesUpComputedValues();
    void schemeEnablesItsInputs_data();
    void schemeEnablesItsInputs();
    void enabledFieldTakesItsDefault();
    void combinedPairAddsItsInputs();
    void givenCurrentModeKeepsSystemFieldsDisabled();
    void segmentTableOfASeededLine();
    void editedSegmentKeepsItsRow();
    void wireClassFollowsEachLoad();
    void rowButtonHandsTheRowToTheDialog();
    void setXydWritesOneRow();
    void accessByObjectName();
    void systemParamsComeBack_data();
    void systemParamsComeBack();
    void engineInputs_data();
    void engineInputs();
    void engineInputsRefused_data();
    void engineInputsRefused();
    void archivedTaskRestores_data();
    void archivedTaskRestores();
    void archivedTransformers_data();
    void archivedTransformers();
    void archivedTaskAbsent();

private:
    // Returns the new task id, so a case can point archiveTaskId at the row it made.
    int insertTask(const QString &assignments);
    // The same window, page and database serve every case; init resets the fixture between them.
    InputPageFixture f;
};

void TestSettingsPage::initTestCase()
{
    QString error;
    // If start fails, initTestCase fails with the fixture's error text, and QtTest then runs none
    // of the cases.
    QVERIFY2(f.start(error), qPrintable(error));
}

void TestSettingsPage::init()
{
    // Runs before every case and before every data row, so fields, boxes and journal marks set by
    // one row are not seen by the next.
    f.reset();
}

void TestSettingsPage::cleanupTestCase()
{
    // Comparing with an empty list fails the run and prints each recorded warning if any case
    // produced one.
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

int TestSettingsPage::insertTask(const QString &assignments)
{
    // A TASK row of line 4 with the given columns; the rest as an archiving writes them.
    const QString id = f.db().scalar(
        QStringLiteral("INSERT INTO TASK (l_id, l_segment, scheme_id, vlt_id, culc_rezalt, data_calc, "
                       "user_who_calc) VALUES (4, '', 13, 5, 'notsave', now(), 'admin') RETURNING task_id"));
    // An empty string skips the UPDATE and leaves the row as inserted; assignments go in verbatim,
    // so a case writes SQL literals such as NULL or quoted strings itself.
    if (!assignments.isEmpty())
        f.db().exec(QStringLiteral("UPDATE TASK SET %1 WHERE task_id = %2").arg(assignments, id));
    // The id came back from scalar as text, was spliced into the UPDATE as text, and is converted
    // only here.
    return id.toInt();
}

void TestSettingsPage::formAndReset()
{
    // pushButton_5 brings up the settings page; the screenshot is taken only once the page is
    // visible.
    f.window().findChild<QPushButton *>(QStringLiteral("pushButton_5"))->click();
    QVERIFY(f.page()->isVisible());
    f.window().grab().save(screenshotPath(QStringLiteral("settings-page.png")));

    // Maps object name to expected caption; group boxes carry a title, and the other widgets carry
    // text.
    const QList<QPair<QString, QString>> captions = {
        {"groupBox", "Подстанция 1"}, {"groupBox_2", "Подстанция 2 / ЗКРП"}, {"groupBox_4", "Линия:"},
        {"CalcTransButton1", "Рассчитать параметры\n на шинах плавки"}, {"SolvButton", "Рассчитать"},
        {"currentSetCheckBox", "Расчет по заданному току плавки"},
        {"CalcWightLoadCheckBox", "Расчет весовой нагрузки в пролете ВЛ"},
        {"label_6", "Параметры питающей системы на шинах плавки"}, {"label_12", "Напряжение плавки гололеда"},
        {"label_17", "Реактор"}, {"label_20", "Заземлитель"}, {"label_24", "Расчет весовой нагрузки"},
        {"label28", "Схема: не выбрана"}, {"label29", "I действ.,А:"}};
    for (const auto &caption : captions) {
        QObject *widget = f.page()->findChild<QObject *>(caption.first);
        QVERIFY2(widget, qPrintable(caption.first));
        // title is valid only on widgets that have that property, such as group boxes, so buttons,
        // check boxes and labels fall through to text.
        const QString text = widget->property("title").isValid() ? widget->property("title").toString()
                                                                 : widget->property("text").toString();
        QCOMPARE(text, caption.second);
    }
    // isVisibleTo the page checks the hidden state relative to the page, whatever the state of the
    // window.
    QVERIFY(!f.field("currentUPGTextBox")->isVisibleTo(f.page()));
    QVERIFY(!f.page()->findChild<QWidget *>(QStringLiteral("label29"))->isVisibleTo(f.page()));

    const QStringList headers = {"№", "Участок", "Тип \nпровода", "Проводов\nв фазе", "Xуд, \nОм/км", ""};
    // Only the first six columns show; columns 6 to 19 hold data kept from the user, for example
    // column 15 with the R table checked in wireClassFollowsEachLoad.
    for (int column = 0; column < 20; ++column) {
        QCOMPARE(f.table()->isColumnHidden(column), column > 5);
        if (column <= 5)
            QCOMPARE(f.table()->horizontalHeaderItem(column)->text(), headers[column]);
    }

    // A new calculation from any state: every input "0", the computed and the
    // load fields disabled, both boxes unchecked, rows kept with empty cells.
    f.page()->loadSegments();
    // Every state the reset must undo is set up first: both boxes checked, and each listed field
    // given 3,5.
    f.box("CalcWightLoadCheckBox")->setChecked(true);
    f.box("currentSetCheckBox")->setChecked(true);
    for (const char *name : {"xSys1TextBox", "Xras1TextBox", "rSys1TextBox", "Rras2TextBox", "uLin2TextBox",
                             "currentUPGTextBox", "currentSetFusionTextBox", "L_TextBox", "S_TextBox"})
        f.field(name)->setText(QStringLiteral("3,5"));
    // newCalculation is the window's own reset, the one under test here, not the fixture's.
    f.window().newCalculation();
    for (const char *name : {"xSys1TextBox", "Xras1TextBox", "rSys1TextBox", "Rras2TextBox", "uLin2TextBox",
                             "currentUPGTextBox", "currentSetFusionTextBox", "L_TextBox", "S_TextBox"})
        QCOMPARE(f.field(name)->text(), QStringLiteral("0"));
    for (const char *name : {"Xras1TextBox", "Rras1TextBox", "Xras2TextBox", "Rras2TextBox", "L_TextBox",
                             "S_TextBox", "currentSetFusionTextBox"})
        QVERIFY2(!f.field(name)->isEnabled(), name);
    QVERIFY(!f.box("CalcWightLoadCheckBox")->isChecked());
    QVERIFY(!f.box("currentSetCheckBox")->isChecked());
    QVERIFY(!f.window().config->useFixedCurrent);
    // The rows survive the reset: the seeded line still shows three rows and three segmentRows,
    // with their cells emptied.
    QCOMPARE(f.table()->rowCount(), 3);
    QCOMPARE(f.page()->segmentRows.size(), 3);
    QCOMPARE(f.cell(0, 1), QString());
}

void TestSettingsPage::typedInputsTakeDigitsAndOneMark()
{
    QLineEdit *field = f.field("uLin1TextBox");
    field->clear();
    // keyClicks types one character at a time, and the validator drops the sign, the letter and
    // every mark after the first comma, so 1, the comma, 5 and 2 remain.
    QTest::keyClicks(field, QStringLiteral("-1,5,2.x"));
    QCOMPARE(field->text(), QStringLiteral("1,52"));
    QLineEdit *computed = f.field("Xras1TextBox");
    // Computed fields have no validator, so they take whatever the page writes into them.
    QCOMPARE(computed->validator(), nullptr);
}

void TestSettingsPage::leavingAFieldChecksItsRange_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("warning"); // empty for none
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("journal"); // empty for no line
    // Seeded ranges: uLin1 7 to 14, xSys1 0 to 2, rUd 0 to 1; the load fields have none.
    QTest::newRow("lower bound") << "uLin1TextBox" << "7" << "7" << "" << black << "uLin1, значение: 7";
    // Both bounds are inclusive: 7 and 14 pass, with black text and no box.
    QTest::newRow("upper bound") << "uLin1TextBox" << "14" << "14" << "" << black << "uLin1, значение: 14";
    // The field keeps the typed comma, while the journal records the number with a point, 6.9.
    QTest::newRow("below, decimal comma")
        << "uLin1TextBox" << "6,9" << "6,9" << outOfRange + "7 до 14" << red << "uLin1, значение: 6.9";
    QTest::newRow("above") << "rUdTextBox" << "1.5" << "1.5" << outOfRange + "0 до 1" << red << "rUd, значение: 1.5";
    // An emptied field is filled with 0, which lies inside xSys1's range of 0 to 2, so it passes.
    QTest::newRow("emptied") << "xSys1TextBox" << "" << "0" << "" << black << "xSys1, значение: 0";
    // Without a seeded range, the load fields only demand a value above zero.
    QTest::newRow("no range, zero")
        << "L_TextBox" << "0" << "0" << "Число должно быть больше 0" << red << "L_TextBox, значение: 0";
    QTest::newRow("no range, positive") << "S_TextBox" << "2,5" << "2,5" << "" << black << "S_TextBox, значение: 2.5";
    // The given current is filled in but never checked, so neither coloured nor journalled.
    QTest::newRow("given current, emptied") << "currentSetFusionTextBox" << "" << "0" << "" << unchecked << "";
}

void TestSettingsPage::leavingAFieldChecksItsRange()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, warning);
    QFETCH(QColor, colour);
    QFETCH(QString, journal);
    // This box enables L_TextBox and S_TextBox, as accessByObjectName shows, so the load rows act
    // on enabled fields.
    f.box("CalcWightLoadCheckBox")->setChecked(true);
    QLineEdit *edit = f.field(field);
    // Painting the marker colour first makes a field the check left alone look different from one
    // it turned black.
    paint(edit, unchecked);
    // journalMark records the journal position, so that journalSince returns only the lines this
    // focus-out wrote.
    const int mark = f.journalMark();
    edit->setText(typed);
    InputPageFixture::focusOut(edit);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(textColour(edit), colour);
    if (warning.isEmpty()) {
        QVERIFY(f.boxes().seen().isEmpty());
    } else {
        QCOMPARE(f.boxes().seen().size(), 1);
        QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Внимание"));
        QCOMPARE(f.boxes().seen().first().text, warning);
    }
    // The expected line is a fixed prefix plus the row's journal suffix; an empty suffix means no
    // line is expected at all.
    const QStringList journalLines =
        journal.isEmpty() ? QStringList()
                          : QStringList{"INFO|Vintaro.MainWindow|Главная форма: Установлено в компоненте: " + journal};
    QCOMPARE(f.journalSince(mark), journalLines);
}

void TestSettingsPage::rangeCheckOffOrJournalOff_data()
{
    QTest::addColumn<bool>("ranges");
    QTest::addColumn<bool>("journal");
    QTest::newRow("ranges off, journal on") << false << true;
    QTest::newRow("ranges off, journal off") << false << false;
    // The fourth combination, both on, is covered by leavingAFieldChecksItsRange.
    QTest::newRow("ranges on, journal off") << true << false;
}

void TestSettingsPage::rangeCheckOffOrJournalOff()
{
    QFETCH(bool, ranges);
    QFETCH(bool, journal);
    // The config flags are set directly; 20 lies above the seeded uLin1 range of 7 to 14, so the
    // value fails whenever ranges are checked.
    f.window().config->checkRanges = ranges;
    f.window().config->logEnabled = journal;
    QLineEdit *edit = f.field("uLin1TextBox");
    paint(edit, unchecked);
    const int mark = f.journalMark();
    edit->setText(QStringLiteral("20"));
    InputPageFixture::focusOut(edit);
    QCOMPARE(f.boxes().seen().size(), ranges ? 1 : 0);
    // With ranges off, the marker colour from paint survives: the check neither reddens nor
    // blackens the field, and the text stays as typed.
    QCOMPARE(textColour(edit), ranges ? red : unchecked);
    QCOMPARE(edit->text(), QStringLiteral("20"));
    QCOMPARE(f.journalSince(mark).size(), journal ? 1 : 0);
}

void TestSettingsPage::enteringAFieldGivesUpComputedValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<int>("endGivenUp"); // 0 for none
    // A bare 0 is cleared on entry, while any other text stays as it was.
    QTest::newRow("bare zero") << "xSys1TextBox" << "0" << "" << 1;
    QTest::newRow("a value") << "xSys1TextBox" << "0.35" << "0.35" << 1;
    QTest::newRow("resistance of end 1") << "rSys1TextBox" << "0,2" << "0,2" << 1;
    QTest::newRow("reactance of end 2") << "xSys2TextBox" << "0" << "" << 2;
    // uLin1 gives up neither end: both ends keep their computed values and their transformers.
    QTest::newRow("line voltage") << "uLin1TextBox" << "10" << "10" << 0;
    QTest::newRow("given current, bare zero") << "currentSetFusionTextBox" << "0" << "" << 0;
}

void TestSettingsPage::enteringAFieldGivesUpComputedValues()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, textAfter);
    QFETCH(int, endGivenUp);
    TaskState &task = f.window().taskState;
    // Ids 17 and 18 are 16 plus the end number, the value the loop expects for an end that is
    // kept.
    task.tr1.id = 17;
    task.tr2.id = 18;
    for (const char *computed : {"Xras1TextBox", "Rras1TextBox", "Xras2TextBox", "Rras2TextBox"})
        f.field(computed)->setText(QStringLiteral("1.2"));
    f.field(field)->setText(text);
    // Only the entry event is under test; the text was set before it.
    InputPageFixture::focusIn(f.field(field));
    QCOMPARE(f.field(field)->text(), textAfter);
    for (int end : {1, 2}) {
        const QString expected = end == endGivenUp ? QString() : QStringLiteral("1.2");
        QCOMPARE(f.field(QStringLiteral("Xras%1TextBox").arg(end))->text(), expected);
        QCOMPARE(f.field(QStringLiteral("Rras%1TextBox").arg(end))->text(), expected);
        const TransformatorRec &transformer = end == 1 ? task.tr1 : task.tr2;
        // A given-up end loses its transformer as well: the id becomes -1 while its X and R fields
        // are cleared.
        QCOMPARE(transformer.id, end == endGivenUp ? -1 : 16 + end);
    }
}

void TestSettingsPage::schemeEnablesItsInputs_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("enabled"); // one digit per scheme field
    QTest::addColumn<bool>("table");
    QTest::addColumn<QStringList>("reactances");
    // "cVstr" takes the three-phase formula.
    QTest::newRow("cVstr") << "cVstr" << "11100111000" << true << line4ThreePhase;
    // Patterns read in schemeFields order; 11100000000, for example, leaves only xSys1, rSys1 and
    // uLin1 enabled.
    QTest::newRow("c3FKz") << "c3FKz" << "11100000000" << true << line4ThreePhase;
    QTest::newRow("cF_ZY") << "cF_ZY" << "11101000011" << true << line4PhaseEarth;
    // These schemes hide the segment table and leave every reactance at zero.
    QTest::newRow("cF_F10, DC") << "cF_F10" << "10110000000" << false << line4Zero;
    QTest::newRow("cF_F11, two ends") << "cF_F11" << "10110101100" << false << line4Zero;
    QTest::newRow("cTZW, protection wire") << "cTZW" << "11101000011" << false << line4Zero;
    QTest::newRow("cTTW, protection wire without earth") << "cTTW" << "11100000000" << false << line4Zero;
}

void TestSettingsPage::schemeEnablesItsInputs()
{
    QFETCH(QString, key);
    QFETCH(QString, enabled);
    QFETCH(bool, table);
    QFETCH(QStringList, reactances);
    // Rows must exist before applyScheme, so that it has cells and segmentRows to fill.
    f.page()->loadSegments();
    // The key and title are set by hand; label28 below shows the title as the page writes it.
    f.window().taskState.schemeKey = key;
    f.page()->schemeTitle = QStringLiteral("Встречное включение фаз");
    // The last argument is the pass; combinedPairAddsItsInputs shows how it picks between the two
    // schemes of a pair.
    f.page()->applyScheme(key, 0);
    QCOMPARE(enabledPattern(f), enabled);
    // CalcTransButton2 follows xSys2TextBox, digit 6 of the pattern.
    QCOMPARE(f.page()->findChild<QPushButton *>(QStringLiteral("CalcTransButton2"))->isEnabled(),
             enabled[5] == QLatin1Char('1'));
    QCOMPARE(f.table()->isVisibleTo(f.page()), table);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(f.cell(row, 4), reactances[row]);
        // Both the cell text and the row's stored xUd must match when written to five decimals.
        QCOMPARE(QString::number(f.page()->segmentRows[row].xUd, 'f', 5), reactances[row]);
    }
    QCOMPARE(f.page()->findChild<QLabel *>(QStringLiteral("label28"))->text(),
             QStringLiteral("Схема: Встречное включение фаз"));
}

void TestSettingsPage::enabledFieldTakesItsDefault()
{
    // Defaults changed in the database reach the page only after loadRanges reads them again.
    QVERIFY(f.db().exec(QStringLiteral("UPDATE RANGES SET defaultZnach = 10.5 WHERE sname IN ('uLin1', 'uLin2')")));
    QVERIFY(f.db().exec(QStringLiteral("UPDATE RANGES SET defaultZnach = 0.125 WHERE sname = 'rSys1'")));
    f.window().config->loadRanges();
    // The starting texts are 0, empty, 0.0 and 0,7; the checks below show that only the 0 and the
    // empty field take a default.
    f.field("uLin1TextBox")->setText(QStringLiteral("0"));
    f.field("rSys1TextBox")->clear();
    f.field("uLin2TextBox")->setText(QStringLiteral("0.0"));
    f.field("xSys1TextBox")->setText(QStringLiteral("0,7"));
    f.window().taskState.schemeKey = QStringLiteral("cVstr");
    f.page()->applyScheme(QStringLiteral("cVstr"), 0);
    QCOMPARE(f.field("uLin1TextBox")->text(), QStringLiteral("10.5"));
    QCOMPARE(f.field("rSys1TextBox")->text(), QStringLiteral("0.125"));
    // 0.0 is left as it is: only the exact text 0 or an empty field counts as unfilled here.
    QCOMPARE(f.field("uLin2TextBox")->text(), QStringLiteral("0.0"));
    QCOMPARE(f.field("xSys1TextBox")->text(), QStringLiteral("0,7"));
    // A disabled field keeps its text.
    f.window().taskState.schemeKey = QStringLiteral("cF_F10");
    f.page()->applyScheme(QStringLiteral("cF_F10"), 0);
    QVERIFY(!f.field("uLin2TextBox")->isEnabled());
    QCOMPARE(f.field("uLin2TextBox")->text(), QStringLiteral("0.0"));
    // Sets the three defaults to 0 and reloads them, so later cases get no 10.5 or 0.125 filled
    // in.
    QVERIFY(f.db().exec(QStringLiteral("UPDATE RANGES SET defaultZnach = 0 WHERE sname IN ('uLin1', 'uLin2', 'rSys1')")));
    f.window().config->loadRanges();
}

void TestSettingsPage::combinedPairAddsItsInputs()
{
    f.page()->loadSegments();
    TaskState &task = f.window().taskState;
    task.schemeKey = QStringLiteral("cCombo_AC");
    // Pass 1 picks pairSchemes[1], cF_ZY, for the table's phase-to-earth values, and pass 0 picks
    // pairSchemes[0], c3FKz, for the three-phase values.
    task.pairSchemes[0].name = QStringLiteral("c3FKz");
    task.pairSchemes[1].name = QStringLiteral("cF_ZY");
    // Pass 1 runs first, so pass 0 must overwrite the cells pass 1 wrote.
    for (int pass : {1, 0}) {
        f.page()->applyScheme(QStringLiteral("cCombo_AC"), pass);
        // xSys1 and uLin1 from the pair's row; rSys1, rZaz1, rZaz2 and rUd for "cF_ZY".
        QCOMPARE(enabledPattern(f), QStringLiteral("11101000011"));
        QVERIFY(f.table()->isVisibleTo(f.page()));
        const QStringList &expected = pass == 1 ? line4PhaseEarth : line4ThreePhase;
        for (int row = 0; row < 3; ++row)
            QCOMPARE(f.cell(row, 4), expected[row]);
    }
    // Two DC schemes: the reactor of end 1, and end 2 for a two-end scheme; no table.
    f.window().newCalculation();
    task.schemeKey = QStringLiteral("cCombo_DC");
    task.pairSchemes[0].name = QStringLiteral("cF_F10");
    task.pairSchemes[1].name = QStringLiteral("cF_F22");
    f.page()->applyScheme(QStringLiteral("cCombo_DC"), 0);
    // 10110101100 is cF_F10's 10110000000 plus xSys2, uLin2 and xReak2, the end-2 inputs of the
    // two-end scheme.
    QCOMPARE(enabledPattern(f), QStringLiteral("10110101100"));
    QVERIFY(!f.table()->isVisibleTo(f.page()));
    QVERIFY(f.page()->findChild<QPushButton *>(QStringLiteral("CalcTransButton2"))->isEnabled());
}

void TestSettingsPage::givenCurrentModeKeepsSystemFieldsDisabled()
{
    TaskState &task = f.window().taskState;
    task.schemeKey = QStringLiteral("c3FKz");
    f.page()->applyScheme(task.schemeKey, 0);
    f.box("currentSetCheckBox")->click();
    QVERIFY(f.window().config->useFixedCurrent);
    QVERIFY(f.field("currentSetFusionTextBox")->isEnabled());
    // With the current given, every scheme field is disabled, whatever the scheme allowed.
    QCOMPARE(enabledPattern(f), QStringLiteral("00000000000"));

    // Another scheme while the current is given changes no input.
    task.schemeKey = QStringLiteral("cVstr");
    f.page()->applyScheme(task.schemeKey, 0);
    QCOMPARE(enabledPattern(f), QStringLiteral("00000000000"));

    // Unchecking re-enables everything, then the scheme disables what it does not need.
    f.field("currentSetFusionTextBox")->setText(QStringLiteral("800"));
    // UPG is checked on the scheme page, so currentUPGTextBox comes out enabled once the box is
    // cleared.
    f.window().schemePage->setUpgChecked(QStringLiteral("UPGCheckBox"), true);
    f.box("currentSetCheckBox")->click();
    QVERIFY(!f.window().config->useFixedCurrent);
    // 11100111000 is the pattern of cVstr, the scheme applied last.
    QCOMPARE(enabledPattern(f), QStringLiteral("11100111000"));
    QVERIFY(!f.field("currentSetFusionTextBox")->isEnabled());
    QCOMPARE(f.field("currentSetFusionTextBox")->text(), QStringLiteral("0"));
    QVERIFY(f.field("currentUPGTextBox")->isEnabled());
}

void TestSettingsPage::segmentTableOfASeededLine()
{
    f.page()->loadSegments();
    const QStringList names = {"Восточная-Завод", "Завод-Песчанка", "Песчанка-Западная"};
    const QStringList types = {"АС-300/48", "АС-300/66", "АС-300/39"};
    QCOMPARE(f.table()->rowCount(), 3);
    QCOMPARE(f.page()->segmentRows.size(), 3);
    for (int row = 0; row < 3; ++row) {
        // Column 0 numbers the rows from 1, column 3 holds the wire count, and column 4 holds the
        // reactance, which stays 0 until a scheme is applied.
        QCOMPARE(f.cell(row, 0), QString::number(row + 1));
        QCOMPARE(f.cell(row, 1), names[row]);
        QCOMPARE(f.cell(row, 2), types[row]);
        QCOMPARE(f.cell(row, 3), QStringLiteral("1"));
        QCOMPARE(f.cell(row, 4), QStringLiteral("0"));
        // The row index travels in the button's object name, zero-based, unlike column 0.
        auto *button = qobject_cast<QPushButton *>(f.table()->cellWidget(row, 5));
        QVERIFY(button);
        QCOMPARE(button->objectName(), QString::number(row));
        QCOMPARE(button->text(), QStringLiteral("Рассчитать"));
        QCOMPARE(f.page()->segmentRows[row].xUd, 0.0);
        QCOMPARE(f.page()->segmentRows[row].trosMode, 0);
    }
    // Row 1 is segment 8; its wire fields are those of АС-300/66, loaded with the segment.
    const SegmentRow &second = f.page()->segmentRows[1];
    QCOMPARE(second.l_s_id, 8);
    QCOMPARE(second.length, 20.0);
    QCOMPARE(second.t_w_id, 2);
    QCOMPARE(second.Sst, 66.0);
    QCOMPARE(second.dpr, 2.45);
    QCOMPARE(second.r20, 0.102);
    QCOMPARE(second.maxTempInLongTime, 90.0);

    f.window().taskState.schemeKey = QStringLiteral("c3FKz");
    f.page()->applyScheme(QStringLiteral("c3FKz"), 0);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(f.cell(row, 4), line4ThreePhase[row]);
}

// The server returns an updated row in a new place unless asked for an order:
// the segments keep theirs, the order they were entered in.
void TestSettingsPage::editedSegmentKeepsItsRow()
{
    // Setting length to itself changes no value and only rewrites the stored row of segment 7.
    QVERIFY(f.db().exec(QStringLiteral("UPDATE LINESEGMENT SET length = length WHERE l_s_id = 7")));
    f.page()->loadSegments();
    QCOMPARE(f.table()->rowCount(), 3);
    const QStringList names = {"Восточная-Завод", "Завод-Песчанка", "Песчанка-Западная"};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(f.cell(row, 1), names[row]);
        QCOMPARE(f.page()->segmentRows[row].name, names[row]);
    }
}

void TestSettingsPage::wireClassFollowsEachLoad()
{
    // A user wire type 7 (kept as 1007) whose brand has no row, after a protection wire.
    QVERIFY(f.db().exec(QStringLiteral(
        "INSERT INTO TYPEWIRES_USER (t_w_id, name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b, dst, maxTempInLongTime) "
        "OVERRIDING SYSTEM VALUE VALUES (7, 'Провод без марки', 999, 0, 50, 0, 389, 1.9, 3.2, 1, 0, 250)")));
    QVERIFY(f.db().exec(QStringLiteral("INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) VALUES ('Смешанная', 3, 0, 4)")));
    const int mixed = f.db().scalar(QStringLiteral("SELECT l_id FROM LINE WHERE name = 'Смешанная'")).toInt();
    // Type 88 is the protection wire placed first; 1007 is user wire 7 as the segment stores it.
    QVERIFY(f.db().exec(QStringLiteral("INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) VALUES "
                                       "('Трос', %1, 10, 1, 88), ('Пользовательский', %1, 12, 2, 1007)")
                            .arg(mixed)));
    // Stored tables as the rows keep them, separated by semicolons: the current points and X of
    // С-35, and the R of С-50.
    const QString c35I = QStringLiteral("20;40;60;80;100;120;140;160;180;200");
    const QString c35X = QStringLiteral("1.05;1.6;1.95;1.88;1.75;1.67;1.6;1.53;1.46;1.4");
    const QString c50R = QStringLiteral("3.2;3.35;3.5;3.7;3.9;4;3.75;3.6;3.52;3.35");

    // The seeded protection-wire line: С-35 and С-50, both of class 4.
    f.window().setChosenLineId(6);
    f.page()->loadSegments();
    // loadSegments sets the line's wire class, here 4.
    QCOMPARE(f.window().lineWireClass, QStringLiteral("4"));
    QCOMPARE(f.page()->segmentRows.size(), 2);
    QCOMPARE(f.page()->segmentRows[0].I, c35I);
    QCOMPARE(f.page()->segmentRows[0].X, c35X);
    QCOMPARE(f.page()->segmentRows[1].R, c50R);
    // trosTypeId and trosMode describe the protection-wire table given to row 1; an ordinary wire
    // has trosMode 0.
    QCOMPARE(f.page()->segmentRows[1].trosTypeId, 5);
    QCOMPARE(f.page()->segmentRows[1].trosMode, 2);
    // Hidden column 15 carries the same R text as the row.
    QCOMPARE(f.cell(1, 15), c50R);
    // Both seeded tables serve steel sections of 45 to 55 mm².
    QCOMPARE(f.page()->segmentRows[0].R1, 45);
    QCOMPARE(f.page()->segmentRows[1].R2, 55);
    // The row hands its table to the engine's table as it was stored.
    TrosTable engineTable;
    QString tableError;
    // trosTableFromRecord parses the row's record into TrosTable under the row's mode, and fills
    // tableError when it fails; success is required here.
    QVERIFY(trosTableFromRecord(f.page()->segmentRows[1].trosRecord(), f.page()->segmentRows[1].trosMode,
                                engineTable, tableError));
    QCOMPARE(engineTable.mode, 2);
    // I[9] is the tenth current point, 200, and R[5] is the sixth value of c50R, 4.
    QCOMPARE(engineTable.I[9], 200.0);
    QCOMPARE(engineTable.X[0], 0.66);
    QCOMPARE(engineTable.R[5], 4.0);

    // An ordinary line next: nothing of the protection wire stays.
    f.window().setChosenLineId(4);
    f.page()->loadSegments();
    QCOMPARE(f.window().lineWireClass, QStringLiteral("2"));
    QCOMPARE(f.page()->segmentRows[0].I, QString());

    // A wire whose brand is missing is no protection wire, even after one.
    f.window().setChosenLineId(mixed);
    f.page()->loadSegments();
    QCOMPARE(f.page()->segmentRows.size(), 2);
    // The protection wire before it keeps mode 2, so the user wire's 0 is its own and not carried
    // over.
    QCOMPARE(f.page()->segmentRows[0].trosMode, 2);
    const SegmentRow &user = f.page()->segmentRows[1];
    QCOMPARE(user.typeName, QStringLiteral("Провод без марки"));
    QCOMPARE(f.cell(1, 2), QStringLiteral("Провод без марки"));
    // typeId is the user id 7, not the stored 1007, and dpr 1.9 comes from TYPEWIRES_USER.
    QCOMPARE(user.typeId, 7);
    QCOMPARE(user.dpr, 1.9);
    QCOMPARE(user.trosMode, 0);
    QCOMPARE(user.I, QString());

    // A line without segments: no rows and no class.
    f.window().setChosenLineId(12345);
    f.page()->loadSegments();
    QCOMPARE(f.table()->rowCount(), 0);
    QVERIFY(f.page()->segmentRows.isEmpty());
    // With no segments, the class is empty rather than left over from the previous line.
    QCOMPARE(f.window().lineWireClass, QString());
}

void TestSettingsPage::rowButtonHandsTheRowToTheDialog()
{
    f.page()->loadSegments();
    f.window().taskState.schemeKey = QStringLiteral("c3FKz");
    // The scheme is applied first, so that row 2 has a reactance to hand on.
    f.page()->applyScheme(QStringLiteral("c3FKz"), 0);
    // Clicking the button in column 5 of row 2 opens xydForm on that row.
    qobject_cast<QPushButton *>(f.table()->cellWidget(2, 5))->click();
    QVERIFY(f.window().xydForm->isVisible());
    QCOMPARE(f.window().xydForm->row, 2);
    f.window().xydForm->hide();
    const TaskState &task = f.window().taskState;
    // Diameter 2.4 and one wire belong to АС-300/39, the third segment, and the reactance is its
    // three-phase value.
    QCOMPARE(task.segmentDiameter, 2.4);
    QCOMPARE(QString::number(task.xydValue, 'f', 5), line4ThreePhase[2]);
    QCOMPARE(task.segmentWires, 1);
}

void TestSettingsPage::setXydWritesOneRow()
{
    f.page()->loadSegments();
    f.window().taskState.xydValue = 0.4321;
    const int mark = f.journalMark();
    // Rows run from 0 to 2, so setXyd(3) and setXyd(-1) fall outside; they change no cell and
    // write no journal line.
    f.page()->setXyd(1);
    f.page()->setXyd(3);
    f.page()->setXyd(-1);
    // The written cell is formatted to five decimals, while the untouched rows keep the 0 that
    // loadSegments wrote.
    QCOMPARE(f.cell(1, 4), QStringLiteral("0.43210"));
    QCOMPARE(f.page()->segmentRows[1].xUd, 0.4321);
    QCOMPARE(f.cell(0, 4), QStringLiteral("0"));
    QCOMPARE(f.cell(2, 4), QStringLiteral("0"));
    // Exactly one DEBUG line is written, for the valid row only.
    QCOMPARE(f.journalSince(mark),
             QStringList{"DEBUG|Vintaro.MainWindow|Главная форма: Расчитаное значение Худ: 0.43210"});
}

void TestSettingsPage::accessByObjectName()
{
    CsettingsTabPage *page = f.page();
    // Lookup is by exact, case-sensitive object name: xsys1TextBox finds nothing, and groupBox is
    // no text field, so both sets are ignored; label28 has text yet reads as empty.
    page->setFieldText(QStringLiteral("Xras2TextBox"), QStringLiteral("1.5"));
    page->setFieldText(QStringLiteral("xsys1TextBox"), QStringLiteral("9"));
    page->setFieldText(QStringLiteral("groupBox"), QStringLiteral("9"));
    QCOMPARE(page->fieldText(QStringLiteral("Xras2TextBox")), QStringLiteral("1.5"));
    QCOMPARE(page->fieldText(QStringLiteral("xsys1TextBox")), QString());
    // xSys1TextBox still holds 0, which shows that the misspelt name never reached it.
    QCOMPARE(page->fieldText(QStringLiteral("xSys1TextBox")), QStringLiteral("0"));
    QCOMPARE(page->fieldText(QStringLiteral("label28")), QString());

    page->setChecked(QStringLiteral("CalcWightLoadCheckBox"), true);
    QVERIFY(page->isChecked(QStringLiteral("CalcWightLoadCheckBox")));
    QVERIFY(f.field("L_TextBox")->isEnabled());
    QVERIFY(f.field("S_TextBox")->isEnabled());
    page->setChecked(QStringLiteral("CalcWightLoadCheckBox"), false);
    QVERIFY(!f.field("L_TextBox")->isEnabled());
    page->setChecked(QStringLiteral("currentSetCheckBox"), true);
    QVERIFY(page->isChecked(QStringLiteral("currentSetCheckBox")));
    QVERIFY(f.window().config->useFixedCurrent);
    // A misspelt box name is ignored as well: the wrong name reads as unchecked, while the real
    // box stays checked.
    page->setChecked(QStringLiteral("currentsetCheckBox"), false);
    QVERIFY(!page->isChecked(QStringLiteral("currentsetCheckBox")));
    QVERIFY(page->isChecked(QStringLiteral("currentSetCheckBox")));

    page->setFieldEnabled(QStringLiteral("currentSetCheckBox"), false);
    QVERIFY(!f.box("currentSetCheckBox")->isEnabled());
    page->setFieldEnabled(QStringLiteral("currentSetFusionTextBox"), false);
    QVERIFY(!f.field("currentSetFusionTextBox")->isEnabled());
    // xSys1TextBox stays disabled despite the request, because the current is still given, the
    // rule checked by givenCurrentModeKeepsSystemFieldsDisabled.
    page->setFieldEnabled(QStringLiteral("xSys1TextBox"), true);
    QVERIFY(!f.field("xSys1TextBox")->isEnabled());
    page->setFieldEnabled(QStringLiteral("currentSetCheckBox"), true);
}

void TestSettingsPage::systemParamsComeBack_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("expected"); // Rras, rSys, Xras, uLin, xSys of that end
    // For direct current only Xras and uLin are taken from the arguments: Rras and rSys keep the
    // typed 7 and 0,3, and xSys is set to 0.
    QTest::newRow("direct current, end 1") << "Постоянный ток" << 1
                                           << QStringList{"7", "0,3", "1.5", "10.5", "0"};
    // For alternating current, Rras takes 0.12 as well, and rSys is set to 0.
    QTest::newRow("alternating current, end 1") << "Переменный ток" << 1
                                                << QStringList{"0.12", "0", "1.5", "10.5", "0"};
    QTest::newRow("alternating current, end 2") << "Переменный ток" << 2
                                                << QStringList{"0.12", "0", "1.5", "10.5", "0"};
}

void TestSettingsPage::systemParamsComeBack()
{
    QFETCH(QString, type);
    QFETCH(int, end);
    QFETCH(QStringList, expected);
    f.chooseType(type);
    for (int each : {1, 2}) {
        f.field(QStringLiteral("Rras%1TextBox").arg(each))->setText(QStringLiteral("7"));
        f.field(QStringLiteral("rSys%1TextBox").arg(each))->setText(QStringLiteral("0,3"));
        f.field(QStringLiteral("xSys%1TextBox").arg(each))->setText(QStringLiteral("0,4"));
    }
    // The arguments after the end are 0.12, 1.5 and 10.5; the rows show them landing in Rras, Xras
    // and uLin.
    f.page()->applySystemParams(end, 0.12, 1.5, 10.5);
    const QStringList names = {"Rras%1TextBox", "rSys%1TextBox", "Xras%1TextBox", "uLin%1TextBox", "xSys%1TextBox"};
    // 3 - end gives the other end, 2 for 1 and 1 for 2; its Rras and xSys must keep 7 and 0,4.
    const int other = 3 - end;
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(f.field(names[i].arg(end))->text(), expected[i]);
    QCOMPARE(f.field(names[0].arg(other))->text(), QStringLiteral("7"));
    QCOMPARE(f.field(names[4].arg(other))->text(), QStringLiteral("0,4"));
}

void TestSettingsPage::engineInputs_data()
{
    QTest::addColumn<QString>("xras1");
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<double>("xSys1");
    QTest::addColumn<int>("uClass");
    // xSys1 takes the typed 0,35 as 0.35 when the computed Xras1 is 0 or empty; a filled Xras1,
    // with a point or a comma, wins over it.
    QTest::newRow("computed 0, typed with comma") << "0" << "220" << 0.35 << 2;
    QTest::newRow("computed empty") << "" << "110" << 0.35 << 3;
    QTest::newRow("computed wins") << "1.2" << "220" << 1.2 << 2;
    // The voltage class comes from the class text: 220 gives 2, 110 gives 3, and 150, which has no
    // key, gives -1.
    QTest::newRow("class without a key") << "1,25" << "150" << 1.25 << -1;
}

void TestSettingsPage::engineInputs()
{
    QFETCH(QString, xras1);
    QFETCH(QString, voltage);
    QFETCH(double, xSys1);
    QFETCH(int, uClass);
    CsettingsTabPage *page = f.page();
    page->loadSegments();
    // beta and xUd of row 1 are set by hand so that their passage into the segment data can be
    // checked.
    page->segmentRows[1].beta = 0.00403;
    page->segmentRows[1].xUd = 0.41708;
    f.window().taskState.voltageClass = voltage;
    f.field("xSys1TextBox")->setText(QStringLiteral("0,35"));
    f.field("Xras1TextBox")->setText(xras1);
    // Every other input a value of its own, so that no field is read for another.
    const QList<QPair<const char *, const char *>> texts = {
        {"xSys2TextBox", "0.45"}, {"Xras2TextBox", "2,5"}, {"rSys1TextBox", "0.15"}, {"Rras1TextBox", ""},
        {"rSys2TextBox", "0.5"},  {"Rras2TextBox", "0"},   {"rZaz1TextBox", "4"},    {"rZaz2TextBox", "5"},
        {"rUdTextBox", "abc"},    {"uLin1TextBox", "10,5"}, {"uLin2TextBox", "11"},  {"xReak1TextBox", "0.6"},
        {"xReak2TextBox", "0.7"}};
    // Every other input gets a distinct value.
    for (const auto &text : texts)
        f.field(QLatin1String(text.first))->setText(QLatin1String(text.second));

    QList<TaskSegment> segments;
    for (int i = 0; i < 3; ++i) {
        TaskSegment segment;
        segment.p_count = i + 2; // the task panel's count, not the table's
        segment.length = 5 + i;
        segment.Lgu = 2.5;
        segment.T = -5;
        segment.Vv = 5;
        segment.Ang = 90;
        segment.bg = 0.6;
        segment.gamma = 0.9;
        segments << segment;
    }
    // 8 and -1 are stored as scheme and scheme2 in every row's params; the call succeeds because
    // the table and the panel both have three segments.
    QVERIFY(page->buildEngineInputs(segments, 8, -1));
    for (int i = 0; i < 3; ++i) {
        const MeltingParams &params = page->meltingParams[i];
        QCOMPARE(params.uClass, uClass);
        QCOMPARE(params.scheme, 8);
        QCOMPARE(params.scheme2, -1);
        QCOMPARE(params.xSys1, xSys1);
        const QVector<double> others = {params.xSys2, params.rSys1, params.rSys2, params.rZaz1, params.rZaz2,
                                        params.rUd,   params.uLin1, params.uLin2, params.xReak1, params.xReak2};
        // xSys2 becomes 2.5 because Xras2 is filled; rSys1 and rSys2 keep 0.15 and 0.5 because
        // Rras1 is empty and Rras2 is 0; abc in rUd reads as 0, and 10,5 as 10.5.
        QCOMPARE(others, (QVector<double>{2.5, 0.15, 0.5, 4, 5, 0, 10.5, 11, 0.6, 0.7}));
    }
    // The second row: the wire АС-300/66 of the table, the rest from the task panel.
    const SegmentCalcData &data = page->segmentData[1];
    QCOMPARE(data.typeName, QStringLiteral("АС-300/66"));
    // 3 is the panel's count for row 1 (i + 2), not the table's 1.
    QCOMPARE(data.p_count, 3);
    QCOMPARE(data.included, 1);
    const QVector<double> wire = {data.SAl, data.Sst, data.mAl, data.mst, data.dpr, data.r20, data.beta,
                                  data.maxTempInLongTime, data.xUd};
    // SAl, Sst, mAl, mst, dpr, r20 and the temperature come from the АС-300/66 wire; beta and xUd
    // are the values set by hand.
    QCOMPARE(wire, (QVector<double>{300, 66, 794, 515, 2.45, 0.102, 0.00403, 90, 0.41708}));
    const QVector<double> weather = {data.length, data.Lgu, data.T, data.Vv, data.Ang, data.bg, data.gamma};
    // length 6 is 5 + 1 from the panel, and the weather values are copied as given.
    QCOMPARE(weather, (QVector<double>{6, 2.5, -5, 5, 90, 0.6, 0.9}));
}

void TestSettingsPage::engineInputsRefused_data()
{
    QTest::addColumn<int>("tableRows");
    QTest::addColumn<int>("panelSegments");
    // Eleven rows are refused even though the two counts agree; the other two rows differ only in
    // count.
    QTest::newRow("eleven segments") << 11 << 11;
    QTest::newRow("panel has fewer") << 3 << 2;
    QTest::newRow("panel has more") << 3 << 4;
}

void TestSettingsPage::engineInputsRefused()
{
    QFETCH(int, tableRows);
    QFETCH(int, panelSegments);
    // Only the eleven-row case needs a line of its own; the others use the three segments of the
    // default line.
    if (tableRows != 3) {
        QVERIFY(f.db().exec(QStringLiteral("INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) VALUES ('Длинная', 3, 0, 5)")));
        // max(l_id) is the line just inserted.
        const int line = f.db().scalar(QStringLiteral("SELECT max(l_id) FROM LINE")).toInt();
        for (int i = 0; i < tableRows; ++i)
            QVERIFY(f.db().exec(QStringLiteral("INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) "
                                               "VALUES ('Участок', %1, 10, 1, 1)").arg(line)));
        f.window().setChosenLineId(line);
    }
    CsettingsTabPage *page = f.page();
    page->loadSegments();
    QCOMPARE(page->segmentRows.size(), tableRows);
    // Every slot up to kMaxSegments is marked, so that a refusal can be shown to write none of
    // them.
    for (int i = 0; i < kMaxSegments; ++i) {
        page->segmentData[i].typeName = QStringLiteral("earlier");
        page->meltingParams[i].scheme = 99;
    }
    QList<TaskSegment> segments;
    for (int i = 0; i < panelSegments; ++i)
        segments << TaskSegment();
    // A refused call must return false and leave every marked slot as it was.
    QVERIFY(!page->buildEngineInputs(segments, 0));
    for (int i = 0; i < kMaxSegments; ++i) {
        QCOMPARE(page->segmentData[i].typeName, QStringLiteral("earlier"));
        QCOMPARE(page->meltingParams[i].scheme, 99);
    }
}

void TestSettingsPage::archivedTaskRestores_data()
{
    QTest::addColumn<QString>("assignments");
    QTest::addColumn<QStringList>("fields"); // name=text pairs expected afterwards
    // Rows without a stored value show what the given-current switch left: it
    // re-applies the scheme (none here), which writes 0 into every row.
    QTest::addColumn<QStringList>("reactances");
    QTest::addColumn<bool>("givenCurrent");
    // The number after the first dash of each Xyd entry becomes that row's reactance; i_pt 1234567
    // shows as 1.23457e+06, the six significant digits of QString::number's default format.
    QTest::newRow("values and two reactances")
        << "Xsys1 = 0.5, Xsys2 = 1.25, Rsys1 = 0.2, Rsys2 = 0.3, Rzaz1 = 4, Rzaz2 = 5, Rzem = 0.05, Upg1 = 10.5, "
           "Upg2 = 11, Xpeak1 = 0.4, Xpeak2 = 0.6, i_pt = 1234567, currentFusion = 0, Xyd = '12-0.35;12-0.4;'"
        << QStringList{"xSys1TextBox=0.5", "xSys2TextBox=1.25", "rSys1TextBox=0.2", "rSys2TextBox=0.3",
                       "rZaz1TextBox=4", "rZaz2TextBox=5", "rUdTextBox=0.05", "uLin1TextBox=10.5",
                       "uLin2TextBox=11", "xReak1TextBox=0.4", "xReak2TextBox=0.6",
                       "currentUPGTextBox=1.23457e+06", "currentSetFusionTextBox=0"}
        << QStringList{"0.35000", "0.40000", "0.00000"} << false;
    // Everything after the first dash is kept, so 1e-05 keeps its exponent and 1005--0.35 gives
    // -0.35, while the entry 7, which has no dash, gives 0.
    QTest::newRow("given current, reactances with exponent and sign")
        << "currentFusion = 850.5, Xyd = '12-1e-05;1005--0.35;7;'"
        << QStringList{"currentSetFusionTextBox=850.5", "xSys1TextBox=0"}
        << QStringList{"0.00001", "-0.35000", "0.00000"} << true;
    // An empty first entry gives 0, 0,5 with a comma gives 0.5, and the fourth entry, with no row
    // left for it, is dropped.
    QTest::newRow("more reactances than rows, decimal comma")
        << "Xyd = ';12-0,5;12-0.1;12-0.2;12-0.3'"
        << QStringList{} << QStringList{"0.00000", "0.50000", "0.10000"} << false;
    // NULL cells come back as 0, both in the fields and in the table.
    QTest::newRow("empty cells read as 0")
        << "Xpeak1 = NULL, currentFusion = NULL, Xyd = NULL"
        << QStringList{"xReak1TextBox=0", "currentSetFusionTextBox=0"}
        << QStringList{"0.00000", "0.00000", "0.00000"} << false;
}

void TestSettingsPage::archivedTaskRestores()
{
    QFETCH(QString, assignments);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, reactances);
    QFETCH(bool, givenCurrent);
    // The box starts opposite to the expected result, so a row passes only if loading the task
    // sets the box.
    f.box("currentSetCheckBox")->setChecked(!givenCurrent);
    f.window().taskState.archiveTaskId = insertTask(assignments);
    f.page()->loadArchiveTask();
    QCOMPARE(f.box("currentSetCheckBox")->isChecked(), givenCurrent);
    // The system fields follow the box: they are disabled when a current is given.
    QCOMPARE(f.field("xSys1TextBox")->isEnabled(), !givenCurrent);
    for (const QString &pair : fields)
        QCOMPARE(f.page()->fieldText(pair.section(QLatin1Char('='), 0, 0)), pair.section(QLatin1Char('='), 1));
    QCOMPARE(f.table()->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(f.cell(row, 4), reactances[row]);
}

void TestSettingsPage::archivedTransformers_data()
{
    QTest::addColumn<QString>("paramSys1");
    QTest::addColumn<QString>("paramSys2");
    QTest::addColumn<QStringList>("expected"); // uclass1, tr1 id, tr1 name, Xras1, Rras1, then for end 2
    // ТМ-1000/35 is transformer 17 of the catalogue, ТМН-1000/35 with 11 kV is 37.
    QTest::newRow("both ends") << "3;17;1.2;0.05" << "4;37;2;"
                               << QStringList{"3", "17", "ТМ-1000/35", "1.2", "0.05",
                                              "4", "37", "ТМН-1000/35", "2", ""};
    // An empty ParamSys1 leaves end 1 with class and id -1 and an empty name.
    QTest::newRow("only end 2") << "" << "4;37;2;0.5"
                                << QStringList{"-1", "-1", "", "keep", "keep", "4", "37", "ТМН-1000/35", "2", "0.5"};
    QTest::newRow("parts missing") << "3;17" << "5"
                                   << QStringList{"3", "17", "ТМ-1000/35", "keep", "keep",
                                                  "5", "-1", "", "keep", "keep"};
    QTest::newRow("no Rras part") << "3;17;1.2" << ""
                                  << QStringList{"3", "17", "ТМ-1000/35", "1.2", "keep",
                                                 "-1", "-1", "", "keep", "keep"};
    // An id with no catalogue row, or 1e30, which no int can hold, gives -1 and an empty name,
    // while Xras and Rras are still written.
    QTest::newRow("unknown transformer") << "3;9999;1;1" << "3;1e30;1;1"
                                         << QStringList{"3", "-1", "", "1", "1", "3", "-1", "", "1", "1"};
    // A class too large or too negative for an int falls back to -1, and the id is still looked
    // up.
    QTest::newRow("class beyond any id") << "1e30;17;1;1" << "-5e20;37"
                                         << QStringList{"-1", "17", "ТМ-1000/35", "1", "1",
                                                        "-1", "37", "ТМН-1000/35", "keep", "keep"};
}

void TestSettingsPage::archivedTransformers()
{
    QFETCH(QString, paramSys1);
    QFETCH(QString, paramSys2);
    QFETCH(QStringList, expected);
    // keep marks the fields the archive must not touch.
    for (const char *name : {"Xras1TextBox", "Rras1TextBox", "Xras2TextBox", "Rras2TextBox"})
        f.field(name)->setText(QStringLiteral("keep"));
    // Both strings are stored quoted, so an empty part is stored as an empty string, not NULL.
    f.window().taskState.archiveTaskId = insertTask(
        QStringLiteral("ParamSys1 = '%1', ParamSys2 = '%2'").arg(paramSys1, paramSys2));
    f.page()->loadArchiveTask();
    const TaskState &task = f.window().taskState;
    const QStringList seen = {QString::number(task.uclass1), QString::number(task.tr1.id), task.tr1.name,
                              f.field("Xras1TextBox")->text(), f.field("Rras1TextBox")->text(),
                              QString::number(task.uclass2), QString::number(task.tr2.id), task.tr2.name,
                              f.field("Xras2TextBox")->text(), f.field("Rras2TextBox")->text()};
    QCOMPARE(seen, expected);
    // A transformer that is none holds no values of another.
    if (task.tr2.id == -1)
        QCOMPARE(task.tr2.snom, 0.0);
    // unn 6.3 of transformer 17 is read from the catalogue together with its name.
    if (task.tr1.id == 17)
        QCOMPARE(task.tr1.unn, 6.3);
}

void TestSettingsPage::archivedTaskAbsent()
{
    f.page()->loadSegments();
    f.field("xSys1TextBox")->setText(QStringLiteral("0.5"));
    f.field("Xras1TextBox")->setText(QStringLiteral("1.5"));
    f.window().setChosenLineId(6);

    // No task being repeated: nothing is read, not even the line's segments.
    f.page()->loadArchiveTask();
    QCOMPARE(f.page()->segmentRows.size(), 3);

    // A task that is no longer stored: the line's segments come, the inputs stay.
    f.window().taskState.archiveTaskId =
        f.db().scalar(QStringLiteral("SELECT coalesce(max(task_id), 0) + 1 FROM TASK")).toInt();
    // One past the highest task id names a task that is not stored.
    f.page()->loadArchiveTask();
    QCOMPARE(f.page()->segmentRows.size(), 2);
    QCOMPARE(f.field("xSys1TextBox")->text(), QStringLiteral("0.5"));
    QCOMPARE(f.field("Xras1TextBox")->text(), QStringLiteral("1.5"));
    // uclass1 is -1, because no ParamSys was read.
    QCOMPARE(f.window().taskState.uclass1, -1);
}

// QTEST_MAIN creates the application object the widgets need and runs every slot; the moc include
// supplies the Q_OBJECT code for the class defined in this file.
QTEST_MAIN(TestSettingsPage)
#include "tst_settingspage.moc"
