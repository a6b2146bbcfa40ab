/*
 * Tests the dialog that computes the per-unit reactance Xуд for one segment row of the input page.
 * Each test starts from a fixture reset in init() and picks a current type and scheme through
 * choose(). It then opens the dialog with the button in column 5 of a row, types the three tower
 * distances and the depth, and clicks the solve button. The checks read the dialog's fields,
 * column 4 of the segment table, the task state's tower distances and xydValue, the message boxes
 * raised and the journal lines written after a mark.
 */
#include "input/CxydForm.h"
#include "tests/input/InputPageFixture.h"
#include "tests/support/Screenshots.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

namespace {
// The current-type names are passed unchanged to f.chooseType() in choose().
const QString directCurrent = QStringLiteral("Постоянный ток");
const QString alternatingCurrent = QStringLiteral("Переменный ток");
const QString solveCaption = QStringLiteral("Расcчитать"); // with a Latin "c", as the window always had it

// Row 2 of the seeded line 4: АС-300/39, d = 2.4 cm, one wire per phase.
// Its Xуд for "c3FKz" and "cVstr" on the manual tower 9.0 / 5.39 / 8.6 is 0.41837.
const int row = 2;
// Row 2 shows this in column 4 once "cVstr" is chosen on alternating current and before any solve.
// It is the 0.418374 that the journal reports for z, rounded to five digits.
const QString manualTowerValue = QStringLiteral("0.41837");
} // namespace

class TestXydForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void opensWithTheRowAndTower();
    // QtTest runs each slot once per row of the table that its _data slot fills, and QFETCH reads
    // the columns by the names given to addColumn.
    void solveButtonCaption_data();
    void solveButtonCaption();
    void solveWritesTheRow_data();
    void solveWritesTheRow();
    void refusesWhatIsNoDistance_data();
    void refusesWhatIsNoDistance();
    void compositeSchemeStoresTheDistancesOnly_data();
    void compositeSchemeStoresTheDistancesOnly();
    void noSchemeChosen();
    void journalOfASolveAndTheClose();

private:
    // The form is looked up through the fixture's window on every call, so the same object is
    // returned after it has been closed and reopened.
    CxydForm *dialog() { return f.window().xydForm; }
    // Widgets are found by objectName, so the names passed here must match those in the form. A
    // name that matches nothing gives a null pointer, which the callers use directly.
    QLineEdit *edit(const char *name) { return dialog()->findChild<QLineEdit *>(QLatin1String(name)); }
    QPushButton *button(const char *name) { return dialog()->findChild<QPushButton *>(QLatin1String(name)); }
    void openForRow(int index)
    {
        // Column 5 of the segment table holds a push button for each row, and clicking it opens
        // the dialog for that row.
        qobject_cast<QPushButton *>(f.table()->cellWidget(index, 5))->click();
        QVERIFY(dialog()->isVisible());
    }
    // Line 4 on the page, the type and then the scheme (by key) chosen on the scheme page.
    void choose(const QString &type, const QString &key)
    {
        // Segments are loaded first so that the table rows exist before the type and scheme are
        // chosen.
        f.page()->loadSegments();
        f.chooseType(type);
        CschemeSlipTabPage *scheme = f.window().schemePage;
        // Schemes are matched by name, and if several share the name the last one wins. When no
        // offered name equals key, setSchemeIndex is never called, and the "no scheme" data row
        // relies on that.
        for (int i = 0; i < scheme->offeredSchemes.size(); ++i)
            if (scheme->offeredSchemes[i].name == key)
                scheme->setSchemeIndex(i);
    }
    // Text is set exactly as given, so decimal commas and invalid entries reach the form's own
    // parsing unchanged. Nothing is solved here.
    void typeDistances(const QString &a, const QString &b, const QString &c, const QString &depth)
    {
        edit("aTextBox")->setText(a);
        edit("bTextBox")->setText(b);
        edit("cTextBox")->setText(c);
        edit("dPrTextBox")->setText(depth);
    }
    // Column 4 of rows 0 to 2 is where each row's Xуд is shown.
    QStringList reactanceCells()
    {
        return {f.cell(0, 4), f.cell(1, 4), f.cell(2, 4)};
    }

    // The fixture is started once in initTestCase and reset before each test, and it collects the
    // message boxes and journal lines that the checks read.
    InputPageFixture f;
};

void TestXydForm::initTestCase()
{
    QString error;
    // If start fails, the text it put in error is reported and the whole test case stops.
    QVERIFY2(f.start(error), qPrintable(error));
}

void TestXydForm::init()
{
    // The dialog is hidden first so that one left open by a previous test does not affect the
    // visibility checks.
    dialog()->hide();
    f.reset();
    // The dialog keeps a typed depth across openings, as opensWithTheRowAndTower shows, so the
    // depth is restored to 1000 here to keep one test's depth out of the next.
    edit("dPrTextBox")->setText(QStringLiteral("1000"));
}

void TestXydForm::cleanupTestCase()
{
    // At the end of the run, no unmatched auto-connected slot warning may have been collected.
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

void TestXydForm::opensWithTheRowAndTower()
{
    f.page()->loadSegments();
    f.window().taskState.xydValue = 0.4321;
    // Row 1 takes the task's xydValue, so its dialog opens with z at 0.4321.
    f.page()->setXyd(1);
    openForRow(1);
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Расчет Xуд"));
    QCOMPARE(dialog()->row, 1);
    QCOMPARE(edit("zTextBox")->text(), QStringLiteral("0.4321"));
    // The seeded tower distances are shown with two decimals, so 9 appears as "9.00".
    QCOMPARE(edit("aTextBox")->text(), QStringLiteral("9.00"));
    QCOMPARE(edit("bTextBox")->text(), QStringLiteral("5.39"));
    QCOMPARE(edit("cTextBox")->text(), QStringLiteral("8.60"));
    QCOMPARE(edit("dPrTextBox")->text(), QStringLiteral("1000"));
    dialog()->grab().save(screenshotPath(QStringLiteral("xyd-form.png")));

    // Another row and another tower: the distances come from the task, the depth stays as typed.
    edit("dPrTextBox")->setText(QStringLiteral("750"));
    // Closing only hides the dialog, and the same object is opened again below.
    button("closeButton")->click();
    QVERIFY(!dialog()->isVisible());
    TaskState &task = f.window().taskState;
    // Distances are rounded to two decimals for display: 5.65685424949238 shows as "5.66" and
    // 4.51774279923061 as "4.52".
    task.tower.ab = 5.65685424949238;
    task.tower.bc = 6.1;
    task.tower.ca = 4.51774279923061;
    openForRow(0);
    QCOMPARE(dialog()->row, 0);
    // Row 0 never received setXyd, so its z shows "0".
    QCOMPARE(edit("zTextBox")->text(), QStringLiteral("0"));
    QCOMPARE(edit("aTextBox")->text(), QStringLiteral("5.66"));
    QCOMPARE(edit("bTextBox")->text(), QStringLiteral("6.10"));
    QCOMPARE(edit("cTextBox")->text(), QStringLiteral("4.52"));
    QCOMPARE(edit("dPrTextBox")->text(), QStringLiteral("750"));
}

void TestXydForm::solveButtonCaption_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key"); // empty: no scheme chosen
    QTest::addColumn<QString>("caption");
    // With no scheme or a single alternating-current scheme the button keeps the solve caption.
    // Composite and automatic schemes read "Сохранить" and only store the distances.
    QTest::newRow("no scheme") << alternatingCurrent << "" << solveCaption;
    QTest::newRow("one scheme") << alternatingCurrent << "cVstr" << solveCaption;
    QTest::newRow("automatic choice") << directCurrent << "cAuto_DC" << "Сохранить";
    QTest::newRow("combined, direct current") << directCurrent << "cCombo_DC" << "Сохранить";
    QTest::newRow("combined, alternating current") << alternatingCurrent << "cCombo_AC" << "Сохранить";
}

void TestXydForm::solveButtonCaption()
{
    QFETCH(QString, type);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    choose(type, key);
    openForRow(0);
    QCOMPARE(button("solvButton")->text(), caption);
}

void TestXydForm::solveWritesTheRow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("typed"); // a, b, c, depth
    QTest::addColumn<QString>("reactance");
    QTest::addColumn<QList<double>>("tower"); // ab, bc, ca afterwards
    // Worked by hand for d = 2.4 cm, one wire per phase:
    //  "cVstr" 10 / 6 / 8: Dср = 480^(1/3) = 7.82974; 200 · 7.82974 / 2.4 = 652.478,
    //    lg = 2.81457, · 0.144 = 0.40530, + 0.016 = 0.42130.
    //  "cVstr" 9.5 / 5.39 / 8.6: Dср = 440.363^(1/3) = 7.60800; 200 · 7.608 / 2.4 = 634.000,
    //    lg = 2.80209, · 0.144 = 0.40350, + 0.016 = 0.41950.
    //  "cF_ZY" at depth 500: 200 · 500 / 2.4 = 41666.7, lg = 4.61979, · 0.144 = 0.66525, + 0.016 = 0.68125.
    //  A direct-current scheme has no reactance here: the result stays 0.
    QTest::newRow("counter connection, wider tower")
        << alternatingCurrent << "cVstr" << QStringList{"10", "6", "8", "1000"} << "0.42130"
        << QList<double>{10, 6, 8};
    // "9,5" is read as 9.5, so Dср is computed from 9.5 × 5.39 × 8.6 = 440.363.
    QTest::newRow("decimal comma") << alternatingCurrent << "cVstr" << QStringList{"9,5", "5.39", "8.6", "1000"}
                                   << "0.41950" << QList<double>{9.5, 5.39, 8.6};
    QTest::newRow("phase to earth, shallower return")
        << alternatingCurrent << "cF_ZY" << QStringList{"9.00", "5.39", "8.60", "500"} << "0.68125"
        << QList<double>{9, 5.39, 8.6};
    QTest::newRow("depth with a decimal comma")
        << alternatingCurrent << "cF_ZY" << QStringList{"9.00", "5.39", "8.60", "500,0"} << "0.68125"
        << QList<double>{9, 5.39, 8.6};
    // The direct-current scheme leaves the result at 0 but still stores the typed distances 7, 6
    // and 5.
    QTest::newRow("direct current") << directCurrent << "cF_F10" << QStringList{"7", "6", "5", "1000"} << "0.00000"
                                    << QList<double>{7, 6, 5};
}

void TestXydForm::solveWritesTheRow()
{
    QFETCH(QString, type);
    QFETCH(QString, key);
    QFETCH(QStringList, typed);
    QFETCH(QString, reactance);
    QFETCH(QList<double>, tower);
    choose(type, key);
    // A value set earlier stands in the row; the solve does not start from it.
    f.window().taskState.xydValue = 0.5;
    f.page()->setXyd(row);
    // Rows 0 and 1 are recorded before the solve so the test can show that only row 2 changes.
    const QStringList before = reactanceCells();
    openForRow(row);
    typeDistances(typed[0], typed[1], typed[2], typed[3]);
    button("solvButton")->click();
    // A valid solve raises no message box.
    QCOMPARE(f.boxes().seen().size(), 0);
    QCOMPARE(edit("zTextBox")->text(), reactance);
    QCOMPARE(f.cell(row, 4), reactance);
    // The result is written to four places: the z field, the table cell, segmentRows[row].xUd and
    // taskState.xydValue. Each is compared at five decimals.
    QCOMPARE(QString::number(f.page()->segmentRows[row].xUd, 'f', 5), reactance);
    QCOMPARE(QString::number(f.window().taskState.xydValue, 'f', 5), reactance);
    const OporaRec &stored = f.window().taskState.tower;
    QCOMPARE(QList<double>({stored.ab, stored.bc, stored.ca}), tower);
    // Only that row changed, and the dialog stays open for another try.
    QCOMPARE(f.cell(0, 4), before[0]);
    QCOMPARE(f.cell(1, 4), before[1]);
    QVERIFY(dialog()->isVisible());
}

void TestXydForm::refusesWhatIsNoDistance_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("a not a number") << "aTextBox" << "abc";
    QTest::newRow("b empty") << "bTextBox" << "";
    QTest::newRow("c zero") << "cTextBox" << "0";
    // The comma is accepted elsewhere, so this row is refused only because -8.6 is not greater
    // than 0.
    QTest::newRow("c negative") << "cTextBox" << "-8,6";
    QTest::newRow("depth zero") << "dPrTextBox" << "0,0";
    // A value beyond the range of a double is refused with the same message as zero.
    QTest::newRow("depth beyond any number") << "dPrTextBox" << "1e999";
    QTest::newRow("depth not a number") << "dPrTextBox" << "глубоко";
}

void TestXydForm::refusesWhatIsNoDistance()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    choose(alternatingCurrent, QStringLiteral("cVstr"));
    // This is a precondition: before the dialog opens, row 2 shows the value for the seeded manual
    // tower.
    QCOMPARE(f.cell(row, 4), manualTowerValue);
    openForRow(row);
    // Valid values are typed first and then one field is overwritten, so each data row tests a
    // single bad field.
    typeDistances(QStringLiteral("10"), QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("1000"));
    edit(field.toLatin1().constData())->setText(text);
    // z is kept so the test can show that a refusal leaves it untouched.
    const QString z = edit("zTextBox")->text();
    const int mark = f.journalMark();
    button("solvButton")->click();
    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Внимание"));
    QCOMPARE(f.boxes().seen().first().text, QStringLiteral("Число должно быть больше 0"));
    // Nothing is stored: not the distances, not the row's value.
    const OporaRec &tower = f.window().taskState.tower;
    // The seeded distances remain even though the other fields held valid 10, 6 and 8, so a
    // refusal stores none of the fields.
    QCOMPARE(QList<double>({tower.ab, tower.bc, tower.ca}), QList<double>({9.0, 5.39, 8.6}));
    QCOMPARE(f.cell(row, 4), manualTowerValue);
    QCOMPARE(edit("zTextBox")->text(), z);
    // A refused solve writes nothing to the journal.
    QCOMPARE(f.journalSince(mark), QStringList());
    QVERIFY(dialog()->isVisible());
}

void TestXydForm::compositeSchemeStoresTheDistancesOnly_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");
    QTest::newRow("combined, alternating current") << alternatingCurrent << "cCombo_AC";
    QTest::newRow("combined, direct current") << directCurrent << "cCombo_DC";
    QTest::newRow("automatic choice") << directCurrent << "cAuto_DC";
}

void TestXydForm::compositeSchemeStoresTheDistancesOnly()
{
    QFETCH(QString, type);
    QFETCH(QString, key);
    choose(type, key);
    f.window().taskState.xydValue = 0.5;
    // Every row is given 0.5, so the later check covers all three rows staying unchanged.
    for (int each = 0; each < 3; ++each)
        f.page()->setXyd(each);
    openForRow(row);
    typeDistances(QStringLiteral("10"), QStringLiteral("6,5"), QStringLiteral("8"), QStringLiteral("1000"));
    button("solvButton")->click();
    QCOMPARE(f.boxes().seen().size(), 0);
    // Unlike a single scheme, a composite or automatic scheme closes the dialog after storing.
    QVERIFY(!dialog()->isVisible());
    const OporaRec &tower = f.window().taskState.tower;
    QCOMPARE(QList<double>({tower.ab, tower.bc, tower.ca}), QList<double>({10, 6.5, 8}));
    QCOMPARE(reactanceCells(), (QStringList{"0.50000", "0.50000", "0.50000"}));
    QCOMPARE(f.window().taskState.xydValue, 0.5);
    // z keeps the text it opened with, without the five-digit formatting of a computed result,
    // because nothing was computed.
    QCOMPARE(edit("zTextBox")->text(), QStringLiteral("0.5"));
}

void TestXydForm::noSchemeChosen()
{
    f.page()->loadSegments();
    // The scheme key is cleared after the segments load, so the task has no scheme when solve is
    // clicked.
    f.window().taskState.schemeKey.clear();
    f.window().taskState.xydValue = 0.25;
    f.page()->setXyd(row);
    openForRow(row);
    typeDistances(QStringLiteral("10"), QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("1000"));
    const int mark = f.journalMark();
    button("solvButton")->click();
    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Ошибка"));
    QCOMPARE(f.boxes().seen().first().text, QStringLiteral("Не выбрана схема плавки"));
    // ab keeps the seeded 9.0 although 10 was typed, so nothing is stored without a scheme.
    QCOMPARE(f.window().taskState.tower.ab, 9.0);
    QCOMPARE(f.cell(row, 4), QStringLiteral("0.25000"));
    QCOMPARE(f.journalSince(mark), QStringList());
}

void TestXydForm::journalOfASolveAndTheClose()
{
    choose(alternatingCurrent, QStringLiteral("cVstr"));
    openForRow(row);
    typeDistances(QStringLiteral("10"), QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("1000"));
    int mark = f.journalMark();
    // z still shows the row's value as opened: 0.144 · lg(200 · 7.47211 / 2.4) + 0.016 to six digits.
    button("solvButton")->click();
    // Each field's value is journaled with this prefix in the order a, b, c, dPr, z. These are
    // followed by the voltage class, the scheme name and the main window's line with the result to
    // five decimals.
    const QString set = QStringLiteral("INFO|Vintaro.xydForm|Расчет Худ: Установлено в компоненте: ");
    QCOMPARE(f.journalSince(mark),
             (QStringList{set + "a, значение: 10", set + "b, значение: 6", set + "c, значение: 8",
                          set + "dPr, значение: 1000", set + "z, значение: 0.418374",
                          "INFO|Vintaro.xydForm|Расчет Худ: Класс напряжения: U220",
                          "INFO|Vintaro.xydForm|Расчет Худ: Имя схемы cVstr",
                          "DEBUG|Vintaro.MainWindow|Главная форма: Расчитаное значение Худ: 0.42130"}));

    // "Закрыть" says so in the journal; closing by the frame does not.
    mark = f.journalMark();
    // Only the close button writes a journal line, and dialog()->close() below writes none.
    button("closeButton")->click();
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(f.journalSince(mark), QStringList{"INFO|Vintaro.xydForm|Закрытие формы расчета Худ"});
    openForRow(row);
    mark = f.journalMark();
    dialog()->close();
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(f.journalSince(mark), QStringList());

    // With the journal off a solve writes nothing.
    f.window().config->logEnabled = false;
    openForRow(row);
    mark = f.journalMark();
    button("solvButton")->click();
    QCOMPARE(f.journalSince(mark), QStringList());
}

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestXydForm)
#include "tst_xydform.moc"
