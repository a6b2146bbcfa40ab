/*
 * Drives the ranges window from the main window and checks it against the RANGES table: which rows
 * each of the four tabs shows, how values are formatted, and that the edit window opened by a
 * double click changes nothing. Each test opens the form by the menu action or the tool button and
 * reads cells through table(), which finds a tab's table by object name. cleanup hides both
 * windows, so each test opens them itself. cleanupTestCase fails if any slot warning was recorded
 * during the run.
 */
#include "input/CeditRangesForm.h"
#include "input/CrangesForm.h"
#include "tests/input/InputPageFixture.h"
#include "tests/support/Screenshots.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {
// The codes of each tab, one row each, in row order.
const QList<QStringList> tabCodes = {
    {"Vv", "Ang", "Lgu", "Lgu_pr", "bg", "gamma", "T", "xSys1", "xSys2", "rSys1", "rSys2", "uLin1", "uLin2",
     "xReak1", "xReak2", "rZaz1", "rZaz2", "rUd"},
    {"sAl", "sMd", "sSt", "dprAl", "dprMd", "dSt", "mAl", "mSt", "r20Al", "r20Md"},
    {"Vot", "Vdo", "Vsr"},
    {"lenghtLine", "nWires"}};

// Ordering by id keeps the dump stable, so the rows from before and after can be compared as plain
// lists.
const QString rangesDump = QStringLiteral("SELECT * FROM RANGES ORDER BY id");
} // namespace

// Each helper looks its widget up by object name again on every call rather than keeping pointers.
class TestRangesForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void menuAndButtonShowTheSeededRanges_data();
    void menuAndButtonShowTheSeededRanges();
    void valuesShownWithSixDigits_data();
    void valuesShownWithSixDigits();
    void rowWithoutARangeOpensNothing();
    void nothingChangesTheRanges();

private:
    CrangesForm *form() { return f.window().rangesForm; }
    // The edit window is looked up among the ranges form's children, not the main window's.
    CeditRangesForm *editForm() { return form()->findChild<CeditRangesForm *>(); }
    QTableWidget *table(int tab)
    {
        // Tabs are counted from 0 here but the tables are named from 1, so tab 2 is tableWidget3.
        return form()->findChild<QTableWidget *>(QStringLiteral("tableWidget%1").arg(tab + 1));
    }
    QLineEdit *editField(const char *name) { return editForm()->findChild<QLineEdit *>(QLatin1String(name)); }
    QString cell(int tab, int row, int column)
    {
        const QTableWidgetItem *item = table(tab)->item(row, column);
        // A cell with no item reads as an empty string, which rowWithoutARangeOpensNothing uses to
        // check a row left blank.
        return item ? item->text() : QString();
    }
    // trigger() runs the action's slot as a user's menu choice would.
    void openMenu() { f.window().findChild<QAction *>(QStringLiteral("action_16"))->trigger(); }
    // Selects the row of the tab as a user would and double-clicks it.
    void doubleClick(int tab, int row)
    {
        form()->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(tab);
        QTableWidget *each = table(tab);
        // Column 2 holds the parameter text and is the first visible column, since columns 0 and 1
        // are hidden.
        const QRect rect = each->visualRect(each->model()->index(row, 2));
        // The view takes a double click only on the row its press went to.
        QTest::mouseClick(each->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(each->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    InputPageFixture f;
};

void TestRangesForm::initTestCase()
{
    QString error;
    // start fills error when it fails, and QVERIFY2 then stops the whole test case with that
    // message.
    QVERIFY2(f.start(error), qPrintable(error));
}

void TestRangesForm::init()
{
    // Qt runs init before every test function and before every data row of a data-driven one.
    f.reset();
}

void TestRangesForm::cleanup()
{
    // The edit window is hidden first, then the form itself.
    editForm()->hide();
    form()->hide();
}

void TestRangesForm::cleanupTestCase()
{
    // Comparing against an empty list prints every collected warning in the failure message.
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

void TestRangesForm::menuAndButtonShowTheSeededRanges_data()
{
    // false opens the form through the menu action; true clicks toolButton_5 on the main window.
    QTest::addColumn<bool>("byButton");
    QTest::newRow("menu") << false;
    QTest::newRow("tool button") << true;
}

void TestRangesForm::menuAndButtonShowTheSeededRanges()
{
    QFETCH(bool, byButton);
    if (byButton)
        f.window().findChild<QToolButton *>(QStringLiteral("toolButton_5"))->click();
    else
        openMenu();
    QVERIFY(form()->isVisible());
    QCOMPARE(form()->windowTitle(), QStringLiteral("Диапазоны"));
    auto *tabs = form()->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    // The form opens on the first tab.
    QCOMPARE(tabs->currentIndex(), 0);
    const QStringList titles = {"Главная форма", "Тип провода", "Скорость ветра", "Подстанции и линии"};
    const QStringList headers = {"id", "sname", "Параметр", "Значение по \nумолчанию", "Минимальное \nзначение",
                                 "Максимальное \nзначение"};
    // For each tab, the checks cover the title, the row count from tabCodes, six columns with the
    // shared headers, and only id and sname hidden.
    for (int tab = 0; tab < 4; ++tab) {
        QCOMPARE(tabs->tabText(tab), titles[tab]);
        QCOMPARE(table(tab)->rowCount(), tabCodes[tab].size());
        QCOMPARE(table(tab)->columnCount(), 6);
        for (int column = 0; column < 6; ++column) {
            QCOMPARE(table(tab)->horizontalHeaderItem(column)->text(), headers[column]);
            QCOMPARE(table(tab)->isColumnHidden(column), column < 2);
        }
        for (int row = 0; row < tabCodes[tab].size(); ++row) {
            QCOMPARE(cell(tab, row, 1), tabCodes[tab][row]);
            // Each row holds its own RANGES row.
            const QString stored = f.db().scalar(
                QStringLiteral("SELECT parametr FROM RANGES WHERE sname = '%1'").arg(tabCodes[tab][row]));
            // The shown text must equal the RANGES row with the same sname, so rows are matched by
            // code, not by their position in the table.
            QCOMPARE(cell(tab, row, 2), stored);
        }
    }
    // Seeded rows: Vv 5 / 0 / 32, "Скорость ветра, м/с", id 1; gamma 0.9 / 0.01 / 0.9.
    QCOMPARE((QStringList{cell(0, 0, 0), cell(0, 0, 2), cell(0, 0, 3), cell(0, 0, 4), cell(0, 0, 5)}),
             (QStringList{"1", "Скорость ветра, м/с", "5", "0", "32"}));
    // Row 5 of tab 0 is gamma, the sixth code in tabCodes.
    QCOMPARE((QStringList{cell(0, 5, 3), cell(0, 5, 4), cell(0, 5, 5)}), (QStringList{"0.9", "0.01", "0.9"}));
    // The beta coefficients have rows in RANGES but no place on any tab.
    for (int tab = 0; tab < 4; ++tab)
        for (int row = 0; row < table(tab)->rowCount(); ++row)
            QVERIFY(!cell(tab, row, 1).startsWith(QLatin1String("beta")));
    // Three beta rows exist in the table, so their absence from the tabs comes from the form
    // leaving them out, not from missing data.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM RANGES WHERE sname LIKE 'beta%'")),
             QStringLiteral("3"));
    // pushButton starts disabled when the form opens.
    QVERIFY(!form()->findChild<QPushButton *>(QStringLiteral("pushButton"))->isEnabled());
    // The screenshot is only saved; the test does not compare it.
    form()->grab().save(screenshotPath(QStringLiteral("ranges-form.png")));

    // pushButton_2 closes the form.
    form()->findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
    QVERIFY(!form()->isVisible());
}

void TestRangesForm::valuesShownWithSixDigits_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("stored"); // default, minimum, maximum as stored
    QTest::addColumn<QStringList>("shown");
    // Values with six or fewer significant digits are shown as stored.
    QTest::newRow("small default") << "dprAl" << 1 << 3 << "0.00403, 0.0001, 12.5"
                                   << QStringList{"0.00403", "0.0001", "12.5"};
    // Values are rounded to six significant digits: 45.1234567 becomes 45.1235, and 180.00004
    // becomes 180 once trailing zeros are dropped.
    QTest::newRow("more than six digits") << "Ang" << 0 << 1 << "45.1234567, -0.333333333, 180.00004"
                                          << QStringList{"45.1235", "-0.333333", "180"};
    // At a million or more the display switches to exponent form, so 1234567 becomes 1.23457e+06.
    QTest::newRow("large values") << "lenghtLine" << 3 << 0 << "1234567, 0, 9876543.21"
                                  << QStringList{"1.23457e+06", "0", "9.87654e+06"};
}

void TestRangesForm::valuesShownWithSixDigits()
{
    QFETCH(QString, code);
    QFETCH(int, tab);
    QFETCH(int, row);
    QFETCH(QString, stored);
    QFETCH(QStringList, shown);
    // The parts come in the order the UPDATE assigns them: defaultZnach, minZnach, maxZnach.
    const QStringList values = stored.split(QStringLiteral(", "));
    // The values go into the SQL without quotes, so each must be a valid numeric literal.
    QVERIFY(f.db().exec(QStringLiteral("UPDATE RANGES SET defaultZnach = %1, minZnach = %2, maxZnach = %3 "
                                       "WHERE sname = '%4'")
                            .arg(values[0], values[1], values[2], code)));
    // Opening the form after the UPDATE lets the tables show the changed row.
    openMenu();
    QCOMPARE((QStringList{cell(tab, row, 3), cell(tab, row, 4), cell(tab, row, 5)}), shown);

    doubleClick(tab, row);
    QVERIFY(editForm()->isVisible());
    QCOMPARE(editForm()->windowTitle(), QStringLiteral("Редактирование диапазона"));
    QCOMPARE(editField("parametrTextBox")->text(), cell(tab, row, 2));
    // The parameter field mirrors column 2 of the table and cannot be edited.
    QVERIFY(!editField("parametrTextBox")->isEnabled());
    // The window gets the six-digit values the table shows, not the stored ones.
    QCOMPARE((QStringList{editField("defaultTextBox")->text(), editField("minZnachTextBox")->text(),
                          editField("maxZnachTextBox")->text()}),
             shown);
    // button1, the save button, stays disabled in the edit window.
    QVERIFY(!editForm()->findChild<QPushButton *>(QStringLiteral("button1"))->isEnabled());
    editForm()->grab().save(screenshotPath(QStringLiteral("edit-ranges-form.png")));
    // button2 closes only the edit window; the ranges form stays open behind it.
    editForm()->findChild<QPushButton *>(QStringLiteral("button2"))->click();
    QVERIFY(!editForm()->isVisible());
    QVERIFY(form()->isVisible());
}

void TestRangesForm::rowWithoutARangeOpensNothing()
{
    // "Vdo" loses its RANGES row: its row stays empty and does not open.
    QVERIFY(f.db().exec(QStringLiteral("DELETE FROM RANGES WHERE sname = 'Vdo'")));
    // A second row with a code already shown takes that code's row.
    QVERIFY(f.db().exec(QStringLiteral("INSERT INTO RANGES (id, sname, parametr, defaultZnach, minZnach, maxZnach) "
                                       "VALUES (900, 'Vsr', 'Средняя скорость (вторая строка)', 7, 1, 30)")));
    openMenu();
    // Vdo keeps its place on tab 2 even without a row, so the tab still has three rows.
    QCOMPARE(table(2)->rowCount(), 3);
    for (int column = 0; column < 6; ++column)
        QCOMPARE(cell(2, 1, column), QString());
    // The Vsr row shows id 900, the row inserted above, rather than the seeded one.
    QCOMPARE(cell(2, 2, 0), QStringLiteral("900"));
    QCOMPARE(cell(2, 2, 2), QStringLiteral("Средняя скорость (вторая строка)"));

    doubleClick(2, 1);
    QVERIFY(!editForm()->isVisible());
    // Without a current row nothing opens either.
    table(0)->setCurrentCell(-1, -1);
    form()->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(0);
    // invokeMethod returns true only if the form has a slot of that name, so the check also fails
    // if the slot is renamed.
    QVERIFY(QMetaObject::invokeMethod(form(), "on_pushButton_clicked"));
    QVERIFY(!editForm()->isVisible());
    doubleClick(2, 2);
    QVERIFY(editForm()->isVisible());
    // The edit window shows 7, the default of the inserted row.
    QCOMPARE(editField("defaultTextBox")->text(), QStringLiteral("7"));
    // Deleting by id removes only the inserted Vsr row and leaves the seeded one.
    QVERIFY(f.db().exec(QStringLiteral("DELETE FROM RANGES WHERE id = 900")));
}

void TestRangesForm::nothingChangesTheRanges()
{
    // The dump taken before any window opens is the reference; requiring at least 30 rows keeps an
    // empty or short table from passing.
    const QStringList before = f.db().rows(rangesDump);
    QVERIFY(before.size() >= 30);
    openMenu();
    for (int tab = 0; tab < 4; ++tab) {
        // Row 0 of every tab is opened and edited, so the edit path of each tab is covered.
        doubleClick(tab, 0);
        QVERIFY(editForm()->isVisible());
        // Values typed into the fields must not reach the database: the save button is disabled,
        // and closing the window does not write them.
        editField("defaultTextBox")->setText(QStringLiteral("999"));
        editField("minZnachTextBox")->setText(QStringLiteral("-999"));
        // "Сохранить" cannot be pressed; a click on it does nothing.
        editForm()->findChild<QPushButton *>(QStringLiteral("button1"))->click();
        editForm()->findChild<QPushButton *>(QStringLiteral("button2"))->click();
    }
    form()->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    form()->findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
    openMenu();
    // Every row and column must match the earlier dump exactly.
    QCOMPARE(f.db().rows(rangesDump), before);
}

// QTEST_MAIN creates the application object that widgets need and runs each private slot as a
// test.
QTEST_MAIN(TestRangesForm)
#include "tst_rangesform.moc"
