#include "input/CEdit_Bg.h"
#include "input/CeditLineOnMainForm.h"
#include "tests/input/TaskPanelHelpers.h"
#include "tests/support/Screenshots.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

namespace {
const QColor red(255, 0, 0);
const QColor black(0, 0, 0);
// Painted into the gamma field before typing, so the test can tell a field the range check left
// alone from one it repainted red or black.
const QColor unchecked(0, 0, 255); // set by a test before the check

// Seeded line 5, row 1: segment 29 of АС-120/19, a wire of 1.52 cm.
const int line5 = 5;
} // namespace

class TestIceDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void userFrameShowsTheSegment();
    void computedThickness_data();
    void computedThickness();
    void computedChoicesHoldUntilANewCalculation();
    void specificWeightRange_data();
    void specificWeightRange();
    void savedThicknessReachesTheTable();
    void savedThicknessReachesTheEditor();
    void segmentBeingAddedTakesTheEditorsValues();

private:
    // Each accessor looks the child up by object name on every call.
    CEdit_Bg *dialog() { return f.window().iceDialog; }
    QLineEdit *field(const char *name) { return dialog()->findChild<QLineEdit *>(QLatin1String(name)); }
    QRadioButton *radio(const char *name) { return dialog()->findChild<QRadioButton *>(QLatin1String(name)); }
    QComboBox *regions() { return dialog()->findChild<QComboBox *>(QStringLiteral("icy_area")); }
    QPushButton *button(const char *name) { return dialog()->findChild<QPushButton *>(QLatin1String(name)); }
    // The dialog for a row of the task panel, opened by a double click on its thickness.
    void openFromPanel(int row);
    InputPageFixture f;
};

void TestIceDialog::initTestCase()
{
    QString error;
    QVERIFY2(f.start(error), qPrintable(error));
}

void TestIceDialog::init()
{
    f.reset();
    f.window().showPage(1);
}

void TestIceDialog::cleanupTestCase()
{
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

void TestIceDialog::openFromPanel(int row)
{
    QTableWidget *table = panel::table(f);
    // Column 10 is the thickness cell of the panel table.
    const QPoint centre = table->visualRect(table->model()->index(row, 10)).center();
    // A single click selects the row before the double click opens the dialog for it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(dialog()->isVisible());
}

void TestIceDialog::userFrameShowsTheSegment()
{
    panel::chooseLine(f, line5);
    openFromPanel(1);
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Толщина стенки гололеда"));
    dialog()->grab().save(screenshotPath(QStringLiteral("ice-dialog-user.png")));
    // Opened from the panel, the dialog starts in the user frame with the picture label filled.
    QVERIFY(radio("radioButton_bg_user")->isChecked());
    QVERIFY(dialog()->findChild<QFrame *>(QStringLiteral("frame_user"))->isVisible());
    QVERIFY(!dialog()->findChild<QFrame *>(QStringLiteral("frame_ras"))->isVisible());
    QVERIFY(!dialog()->findChild<QLabel *>(QStringLiteral("label"))->pixmap(Qt::ReturnByValue).isNull());
    // Diameter, thickness and weight are shown read-only in this frame.
    for (const char *computed : {"dgm", "bg", "ves"})
        QVERIFY2(!field(computed)->isEnabled(), computed);

    // b 0.6, γ 0.9, d 1.52: D = 2.72 cm; π/4 · (2.72² − 1.52²) · 100 · 0.9 / 1000 = 0.3597 kg.
    QCOMPARE(field("dgm")->text(), QStringLiteral("2.72"));
    QCOMPARE(field("bg")->text(), QStringLiteral("0.6"));
    QCOMPARE(field("gamma")->text(), QStringLiteral("0.9"));
    // The weight is printed with two decimals, so 0.3597 shows as 0.36.
    QCOMPARE(field("ves")->text(), QStringLiteral("0.36"));
    // Typed with a comma or a point alike; 0.5 gives 0.1998.
    for (const QString &typed : {QStringLiteral("0,9"), QStringLiteral("0.9")}) {
        field("gamma")->clear();
        QTest::keyClicks(field("gamma"), typed);
        QCOMPARE(field("ves")->text(), QStringLiteral("0.36"));
    }
    field("gamma")->setText(QStringLiteral("0.5"));
    QCOMPARE(field("ves")->text(), QStringLiteral("0.20"));
    // Digits with at most one mark.
    field("gamma")->clear();
    // The field's input check drops the minus sign, the second mark and the letter, leaving
    // "1,25".
    QTest::keyClicks(field("gamma"), QStringLiteral("-1,2.5x"));
    QCOMPARE(field("gamma")->text(), QStringLiteral("1,25"));
    // button1 closes without saving and keeps caller; button2 saves and clears it, as
    // savedThicknessReachesTheTable shows.
    button("button1")->click();
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(dialog()->caller, QStringLiteral("CNewTask"));
}

void TestIceDialog::computedThickness_data()
{
    QTest::addColumn<int>("region");
    // The thickness comes from the region's wall value, a factor of 0.4 and K2, divided by 10, and
    // is printed with one decimal.
    QTest::addColumn<QString>("userK2"); // empty: the computed K2
    QTest::addColumn<QString>("k2");
    QTest::addColumn<QString>("thickness");
    // t · 0.4 · K2 / 10 with K2 = 1.0 + (13 − 10) · (0.9 − 1.0) / 10 = 0.97.
    QTest::newRow("I, computed K2") << 0 << "" << "0.97" << "0.4"; // 0.388
    QTest::newRow("VII, computed K2") << 6 << "" << "0.97" << "1.6"; // 1.552
    QTest::newRow("V, K2 typed 1") << 4 << "1" << "1" << "1.2";
    // A typed K2 keeps its text as typed, comma included, while the thickness is printed with a
    // point.
    QTest::newRow("III, K2 typed 0,5") << 2 << "0,5" << "0,5" << "0.4";
}

void TestIceDialog::computedThickness()
{
    QFETCH(int, region);
    QFETCH(QString, userK2);
    QFETCH(QString, k2);
    QFETCH(QString, thickness);
    panel::chooseLine(f, line5);
    openFromPanel(0);
    radio("radioButton_bg_ras")->click();
    QVERIFY(dialog()->findChild<QFrame *>(QStringLiteral("frame_ras"))->isVisible());
    QVERIFY(!dialog()->findChild<QFrame *>(QStringLiteral("frame_user"))->isVisible());
    QCOMPARE(regions()->count(), 7);
    QCOMPARE(regions()->itemText(6), QStringLiteral("VII"));
    QCOMPARE(regions()->itemData(6).toDouble(), 40.0);
    // K2 is typed before the region is chosen, so choosing the region must not overwrite a typed
    // K2.
    if (!userK2.isEmpty()) {
        radio("radioButton_k2_user")->click();
        QVERIFY(field("k2")->isEnabled());
        field("k2")->setText(userK2);
    }
    regions()->setCurrentIndex(region);
    QCOMPARE(field("k2")->text(), k2);
    QCOMPARE(field("bg_ras")->text(), thickness);
    QVERIFY(!field("bg_ras")->isEnabled());
    dialog()->grab().save(screenshotPath(QStringLiteral("ice-dialog-computed.png")));
    button("button1")->click();
}

void TestIceDialog::computedChoicesHoldUntilANewCalculation()
{
    panel::chooseLine(f, line5);
    openFromPanel(0);
    radio("radioButton_bg_ras")->click();
    // Without a region nothing is computed.
    radio("radioButton_k2_user")->click();
    field("k2")->setText(QStringLiteral("2"));
    QCOMPARE(field("bg_ras")->text(), QString());
    // Back in computed mode the typed 2 stays, since no region gives a value to replace it.
    radio("radioButton_k2_ras")->click();
    QVERIFY(!field("k2")->isEnabled());
    QCOMPARE(field("k2")->text(), QStringLiteral("2"));
    QCOMPARE(field("bg_ras")->text(), QString());

    // Region V with K2 2 gives 2.4; the computed K2 again overwrites it.
    radio("radioButton_k2_user")->click();
    regions()->setCurrentIndex(4);
    QCOMPARE(field("bg_ras")->text(), QStringLiteral("2.4"));
    field("k2")->setText(QStringLiteral("1"));
    QCOMPARE(field("bg_ras")->text(), QStringLiteral("1.2"));
    radio("radioButton_k2_ras")->click();
    // With a region chosen, the computed mode writes 0.97 over the typed 1; the thickness 30 · 0.4
    // · 0.97 / 10 = 1.164 shows as 1.2.
    QCOMPARE(field("k2")->text(), QStringLiteral("0.97"));
    QCOMPARE(field("bg_ras")->text(), QStringLiteral("1.2")); // 1.164

    // Closed and opened again, the computed frame is as it was left.
    button("button1")->click();
    // Row 1 is a different segment, yet the frame, region and thickness are as left on row 0, so
    // this state belongs to the dialog, not to a segment.
    openFromPanel(1);
    QVERIFY(radio("radioButton_bg_ras")->isChecked());
    QCOMPARE(regions()->currentIndex(), 4);
    QCOMPARE(field("bg_ras")->text(), QStringLiteral("1.2"));
    button("button1")->click();

    // A new calculation returns every computed choice to its start: the user frame, computed K2,
    // no region, empty fields.
    f.window().newCalculation();
    QVERIFY(radio("radioButton_bg_user")->isChecked());
    QVERIFY(radio("radioButton_k2_ras")->isChecked());
    QVERIFY(!field("k2")->isEnabled());
    QCOMPARE(regions()->currentIndex(), -1);
    QCOMPARE(field("k2")->text(), QString());
    QCOMPARE(field("bg_ras")->text(), QString());
    QVERIFY(dialog()->findChild<QFrame *>(QStringLiteral("frame_ras"))->isHidden());
}

void TestIceDialog::specificWeightRange_data()
{
    // checking sets config->checkRanges, withRange keeps or removes the gamma range, and journal
    // lists the log lines expected after typing.
    QTest::addColumn<bool>("checking");
    QTest::addColumn<bool>("withRange");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QStringList>("journal");
    const QString line = QStringLiteral("INFO|Vintaro.MainWindow|Главная форма: Установлено в компоненте: gamma, значение: ");
    const QString outside = QStringLiteral("Число не входит в диапазон допустимых значений: от 0.1 до 1");
    QTest::newRow("above") << true << true << "1.5" << outside << red << QStringList{line + "1.5"};
    QTest::newRow("inside") << true << true << "0.9" << "" << black << QStringList{line + "0.9"};
    // 1,0 sits on the upper bound and passes; the log line shows it as "1".
    QTest::newRow("upper bound, comma") << true << true << "1,0" << "" << black << QStringList{line + "1"};
    // With checks off there is no box and the colour is untouched, but the value is still logged.
    QTest::newRow("checks off") << false << true << "1.5" << "" << unchecked << QStringList{line + "1.5"};
    // Without a range entry there is no box, no repaint and no log line.
    QTest::newRow("no range") << true << false << "1.5" << "" << unchecked << QStringList();
}

void TestIceDialog::specificWeightRange()
{
    QFETCH(bool, checking);
    QFETCH(bool, withRange);
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    QFETCH(QColor, colour);
    QFETCH(QStringList, journal);
    panel::chooseLine(f, line5);
    openFromPanel(1);
    QList<RangeRec> &ranges = f.window().config->ranges;
    // A copy of the seeded ranges, restored right after the key press so later tests see the
    // seeded limits.
    const QList<RangeRec> seeded = ranges;
    // The loop walks backwards, so removeAt does not shift an entry that is still to be visited.
    for (int i = ranges.size() - 1; i >= 0; --i) {
        if (ranges[i].sname != QLatin1String("gamma"))
            continue;
        ranges[i].minZnach = 0.1;
        ranges[i].maxZnach = 1.0;
        if (!withRange)
            ranges.removeAt(i);
    }
    f.window().config->checkRanges = checking;
    QLineEdit *gamma = field("gamma");
    QPalette palette = gamma->palette();
    palette.setColor(QPalette::Text, unchecked);
    gamma->setPalette(palette);
    // The journal lines before this mark are ignored, so only the lines caused by the entry are
    // compared.
    const int mark = f.journalMark();
    gamma->setText(typed);
    // Return triggers the check and the log entry.
    QTest::keyClick(gamma, Qt::Key_Return);
    // Restored before the comparisons, so a failing comparison cannot leave the altered ranges
    // behind.
    ranges = seeded;

    QCOMPARE(f.boxes().seen().size(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty()) {
        QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Внимание"));
        QCOMPARE(f.boxes().seen().first().text, warning);
    }
    QCOMPARE(gamma->palette().color(QPalette::Active, QPalette::Text), colour);
    QCOMPARE(f.journalSince(mark), journal);
    // A warning does not stop the save, which hands on the thickness only.
    button("button2")->click();
    QVERIFY(!dialog()->isVisible());
    // Whatever was typed, the segment's gamma stays at 0.9, because the save hands on only the
    // thickness.
    QCOMPARE(panel::page(f)->segments.at(1).gamma, 0.9);
}

void TestIceDialog::savedThicknessReachesTheTable()
{
    panel::chooseLine(f, line5);
    // Edits column 5 first, to show the save changes only the thickness of the row.
    panel::edit(f, 1, 5, QStringLiteral("-8"));
    openFromPanel(1);
    radio("radioButton_bg_ras")->click();
    // The computed 0.776 is stored rounded, so both the cell and the segment's bg read 0.8.
    regions()->setCurrentIndex(2); // III: 20 · 0.4 · 0.97 / 10 = 0.776
    button("button2")->click();
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(dialog()->caller, QString());
    QCOMPARE(panel::cell(f, 1, 10), QStringLiteral("0.8"));
    QCOMPARE(panel::page(f)->segments.at(1).bg, 0.8);
    // The row keeps its other values, the other row its default.
    QCOMPARE(panel::cell(f, 1, 5), QStringLiteral("-8"));
    QCOMPARE(panel::cell(f, 0, 10), QStringLiteral("0.6"));
    // The save rebuilds no rows: the page still holds two segment rows.
    QCOMPARE(f.page()->segmentRows.size(), 2);

    // The stored thickness survives further edits and shows in the user frame.
    panel::edit(f, 0, 6, QStringLiteral("3"));
    QCOMPARE(panel::page(f)->segments.at(1).bg, 0.8);
    // Switches back to user mode before reopening, so the dialog shows the user frame for row 1.
    radio("radioButton_bg_user")->click();
    openFromPanel(1);
    QCOMPARE(field("bg")->text(), QStringLiteral("0.8"));
    // 3.12 = 1.52 + 2 · 0.8, the wire plus twice the stored wall.
    QCOMPARE(field("dgm")->text(), QStringLiteral("3.12"));
    // In user mode the save hands back the thickness the segment has.
    button("button2")->click();
    QCOMPARE(panel::page(f)->segments.at(1).bg, 0.8);
}

void TestIceDialog::savedThicknessReachesTheEditor()
{
    panel::chooseLine(f, line5);
    QTableWidget *table = panel::table(f);
    // Selects row 0 so that button1 opens the segment editor for it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 1)).center());
    panel::button(f, "button1")->click();
    CeditLineOnMainForm *editor = f.window().segmentEditor;
    QVERIFY(editor->isVisible());
    // The editor's pushButton opens the dialog and names the editor as its caller.
    editor->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->caller, QStringLiteral("CeditLineOnMainForm"));
    radio("radioButton_bg_ras")->click();
    regions()->setCurrentIndex(6);
    button("button2")->click();
    // Region VII gives 1.552, written into the editor's thickness field as "1.6".
    QCOMPARE(editor->fieldText(QStringLiteral("textBox8")), QStringLiteral("1.6"));
    QCOMPARE(dialog()->caller, QString());
    // The segment's ice values change only when the editor saves.
    QCOMPARE(panel::page(f)->segments.at(0).bg, 0.6);
    // Hidden so the editor does not stay open into the next test.
    editor->hide();
}

void TestIceDialog::segmentBeingAddedTakesTheEditorsValues()
{
    panel::chooseLine(f, line5);
    // button3 opens the editor in add mode, with no segment stored behind it yet.
    panel::button(f, "button3")->click();
    CeditLineOnMainForm *editor = f.window().segmentEditor;
    QCOMPARE(editor->mode, QStringLiteral("add"));
    auto *types = editor->findChild<QComboBox *>(QStringLiteral("comboBox1"));
    // The chosen wire type supplies the diameter of 1.52 cm used in the dialog.
    types->setCurrentIndex(types->findText(QStringLiteral("АС-120/19")));
    editor->setFieldText(QStringLiteral("textBox8"), QStringLiteral("1,5"));
    editor->findChild<QLineEdit *>(QStringLiteral("textBox9"))->setText(QStringLiteral("0.9"));
    // The dialog opened from the editor takes the thickness and gamma just typed there, comma or
    // point, rather than stored segment values.
    editor->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    // b 1.5, γ 0.9, d 1.52: D = 4.52; π/4 · (4.52² − 1.52²) · 100 · 0.9 / 1000 = 1.2808 kg.
    QCOMPARE(field("dgm")->text(), QStringLiteral("4.52"));
    QCOMPARE(field("bg")->text(), QStringLiteral("1.5"));
    QCOMPARE(field("ves")->text(), QStringLiteral("1.28"));
    button("button1")->click();
    editor->hide();
}

QTEST_MAIN(TestIceDialog)
#include "tst_icedialog.moc"
