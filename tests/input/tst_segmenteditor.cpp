/*
 * Drives the line-segment editor of the input page through its widgets. Each test chooses a seeded
 * line and opens the editor either on a table row or through the add command. It then types into
 * the fields and checks the form, the stored LINESEGMENT columns, the panel's cells and the page's
 * segment lists. One InputPageFixture f serves every test: init resets it and shows page 1 before
 * each test, and cleanupTestCase requires that no slot warnings were seen over the whole run. Some
 * tests also put changed rows back themselves with direct SQL.
 */
#include "input/CAngleForm.h"
#include "input/CEdit_Bg.h"
#include "input/CeditLineOnMainForm.h"
#include "tests/input/TaskPanelHelpers.h"
#include "tests/support/Screenshots.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QtTest>

namespace {
// Seeded line 4: segments 7 (11.67 km), 8 (20 km) and 25 (10 km), one АС wire per phase.
const int line4 = 4;
const int segment25 = 25;
} // namespace

class TestSegmentEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void formsAndPictures();
    void editShowsTheSegment();
    void saveHoldsTheLength_data();
    void saveHoldsTheLength();
    void addStoresTheNameAndTheIceValues();
    void wiresPerPhaseRefused_data();
    void wiresPerPhaseRefused();
    void presets_data();
    void presets();
    void presetChosenOnShow_data();
    void presetChosenOnShow();
    void userWeatherKeepsTheTypedSegment();
    void icedLengthFollowsTheTyping_data();
    void icedLengthFollowsTheTyping();
    void anglePicker_data();
    void anglePicker();
    void refusedSaveKeepsTheEditorOpen_data();
    void refusedSaveKeepsTheEditorOpen();
    void withoutTheEditRightOnlyIceValuesAreStored();

private:
    // The editor is owned by the main window, so every helper below looks up children of that one
    // instance.
    CeditLineOnMainForm *editor() { return f.window().segmentEditor; }
    // findChild matches the Qt object name exactly and returns nullptr when no child carries it.
    QLineEdit *field(const char *name) { return editor()->findChild<QLineEdit *>(QLatin1String(name)); }
    QComboBox *combo(const char *name) { return editor()->findChild<QComboBox *>(QLatin1String(name)); }
    QRadioButton *radio(const char *name) { return editor()->findChild<QRadioButton *>(QLatin1String(name)); }
    QPushButton *button(const char *name) { return editor()->findChild<QPushButton *>(QLatin1String(name)); }
    // Opens the editor on the segment's row of the line shown, as the edit command does.
    void openOn(int l_s_id);
    // True when textBox4 is enabled. If textBox6, comboBox2 or pushButton_3 disagree, it only logs
    // a warning, so a mismatch does not fail a test by itself.
    bool weatherEditable();
    // Returns one column of the segment's LINESEGMENT row as text, for example "10" for length of
    // segment 25.
    QString stored(const QString &column, int l_s_id);
    InputPageFixture f;
};

void TestSegmentEditor::initTestCase()
{
    QString error;
    // The fixture is started once for the whole class, and its error text is shown if startup
    // fails.
    QVERIFY2(f.start(error), qPrintable(error));
}

void TestSegmentEditor::init()
{
    // Resetting before each test gives every case the seeded data and closes nothing left open by
    // the previous case.
    f.reset();
    // Page 1 holds the segment table that the panel helpers work on.
    f.window().showPage(1);
}

void TestSegmentEditor::cleanupTestCase()
{
    // Checked once at the end, so a slot warning raised in any test fails the run here.
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

void TestSegmentEditor::openOn(int l_s_id)
{
    QTableWidget *table = panel::table(f);
    // Clicking a cell in column 1 selects the segment's row; button1 then opens the editor on
    // whatever row is selected.
    const QModelIndex cell = table->model()->index(panel::rowOf(f, l_s_id), 1);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    panel::button(f, "button1")->click();
    QVERIFY(editor()->isVisible());
    // The mode string separates editing an existing row from the add command, which leaves
    // textBox1 open.
    QCOMPARE(editor()->mode, QStringLiteral("edit"));
}

bool TestSegmentEditor::weatherEditable()
{
    const bool editable = field("textBox4")->isEnabled();
    if (field("textBox6")->isEnabled() != editable || combo("comboBox2")->isEnabled() != editable
        || button("pushButton_3")->isEnabled() != editable)
        qWarning("the four weather widgets differ");
    return editable;
}

QString TestSegmentEditor::stored(const QString &column, int l_s_id)
{
    return f.db().scalar(QStringLiteral("SELECT %1 FROM LINESEGMENT WHERE l_s_id = %2").arg(column).arg(l_s_id));
}

void TestSegmentEditor::formsAndPictures()
{
    // Each bundled picture must load from the resources at exactly these pixel sizes.
    const QList<QPair<QString, QSize>> pictures = {
        {":/conductorheight.jpg", {600, 300}}, {":/ang0.png", {140, 110}},  {":/ang30.png", {140, 110}},
        {":/ang45.png", {140, 110}},           {":/ang60.png", {140, 110}}, {":/ang90.png", {140, 110}},
        {":/gm.png", {200, 200}}};
    for (const auto &picture : pictures) {
        const QPixmap pixmap(picture.first);
        QVERIFY2(!pixmap.isNull(), qPrintable(picture.first));
        QCOMPARE(pixmap.size(), picture.second);
    }

    panel::chooseLine(f, line4);
    openOn(segment25);
    QCOMPARE(editor()->windowTitle(), QStringLiteral("Редактирование параметров плавки линии"));
    QCOMPARE(editor()->windowModality(), Qt::ApplicationModal);
    // Pairs of object name and expected caption, written as UTF-8 and decoded with fromUtf8.
    const QList<QPair<const char *, const char *>> captions = {
        {"button2", "Сохранить"},           {"button1", "Отменить"},
        {"pushButton", "Задать"},           {"pushButton_3", "Задать угол"},
        {"radioButton_weather_bad", "Наихудшие"}, {"radioButton_weather_norm", "Нормальные"},
        {"radioButton_weather_user", "Пользовательские"}};
    for (const auto &caption : captions)
        QCOMPARE(editor()->findChild<QAbstractButton *>(QLatin1String(caption.first))->text(),
                 QString::fromUtf8(caption.second));
    // Screenshots are saved for documentation, and the test does not compare them.
    editor()->grab().save(screenshotPath(QStringLiteral("segment-editor.png")));

    // pushButton_3 opens the angle picker; here it is closed with pushButton_2, and the angle is
    // not checked.
    button("pushButton_3")->click();
    CAngleForm *picker = f.window().anglePicker;
    QCOMPARE(picker->windowTitle(), QStringLiteral("Направление ветра"));
    const auto *fixed = picker->findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(!fixed->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(fixed->hasScaledContents());
    QCOMPARE(fixed->maximumSize(), QSize(600, 300));
    picker->grab().save(screenshotPath(QStringLiteral("angle-picker.png")));
    picker->findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
    QVERIFY(!picker->isVisible());
    button("button1")->click();
    QVERIFY(!editor()->isVisible());
}

void TestSegmentEditor::editShowsTheSegment()
{
    panel::chooseLine(f, line4);
    // Column 8 of the table is the iced length. Typing "2,5" there before opening shows up below
    // as "2.5" in textBox7 and as a share of 2.5 / 10 km × 100 = "25.00" in textBox5.
    panel::edit(f, panel::rowOf(f, segment25), 8, QStringLiteral("2,5"));
    openOn(segment25);
    QCOMPARE(field("textBox1")->text(), QStringLiteral("Песчанка-Западная"));
    // When editing, the name and textBox8 are locked, while the length and the weather stay open.
    QVERIFY(!field("textBox1")->isEnabled());
    QVERIFY(!field("textBox8")->isEnabled());
    QCOMPARE(field("textBox2")->text(), QStringLiteral("10"));
    QCOMPARE(field("textBox3")->text(), QStringLiteral("1"));
    QCOMPARE(combo("comboBox1")->currentText(), QStringLiteral("АС-300/39"));
    // The combo's item data, not only its text, must match the segment's wire.
    QCOMPARE(combo("comboBox1")->currentData().toInt(), 24);
    QCOMPARE(field("textBox4")->text(), QStringLiteral("-5"));
    QCOMPARE(combo("comboBox2")->currentText(), QStringLiteral("5"));
    QCOMPARE(field("textBox6")->text(), QStringLiteral("45"));
    QCOMPARE(field("textBox7")->text(), QStringLiteral("2.5"));
    QCOMPARE(field("textBox5")->text(), QStringLiteral("25.00"));
    QCOMPARE(field("textBox8")->text(), QStringLiteral("0.6"));
    QCOMPARE(field("textBox9")->text(), QStringLiteral("0.9"));
    // A share of 25 matches neither preset, so the editor selects the user's own weather and
    // leaves its widgets open.
    QVERIFY(radio("radioButton_weather_user")->isChecked());
    QVERIFY(weatherEditable());
    // Cancel stores nothing.
    field("textBox4")->setText(QStringLiteral("-20"));
    button("button1")->click();
    // Cancel changes nothing in the page's segment list, so T keeps its seeded -5.
    QCOMPARE(panel::page(f)->segments.at(panel::rowOf(f, segment25)).T, -5.0);
}

void TestSegmentEditor::saveHoldsTheLength_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("length");
    // The saved length is held between 5 and 20, and a comma is read as the decimal point. For
    // example, 25 is stored as 20, "3,5" as 5 and "12,5" as 12.5.
    QTest::newRow("above 20") << "25" << "20";
    QTest::newRow("below 5, comma") << "3,5" << "5";
    QTest::newRow("comma") << "12,5" << "12.5";
    // An empty length is saved as the lower bound, 5.
    QTest::newRow("empty") << "" << "5";
}

void TestSegmentEditor::saveHoldsTheLength()
{
    QFETCH(QString, typed);
    QFETCH(QString, length);
    panel::chooseLine(f, line4);
    openOn(segment25);
    field("textBox2")->setText(typed);
    button("button2")->click();
    QVERIFY(!editor()->isVisible());
    // After the save, the editor's own field shows the held value, not what was typed.
    QCOMPARE(field("textBox2")->text(), length);
    QCOMPARE(stored(QStringLiteral("length"), segment25), length);
    const int row = panel::rowOf(f, segment25);
    QCOMPARE(panel::cell(f, row, 2), length);
    QCOMPARE(f.page()->segmentRows.at(row).length, length.toDouble());
    // Puts the seeded 10 km back with direct SQL, because the save changed the row.
    f.db().exec(QStringLiteral("UPDATE LINESEGMENT SET length = 10 WHERE l_s_id = 25"));
}

void TestSegmentEditor::addStoresTheNameAndTheIceValues()
{
    // A segment of the same name is already on the line.
    const QString namesake = f.db().scalar(QStringLiteral(
        "INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) VALUES ('Отпайка', 12, 8, 1, 22) "
        "RETURNING l_s_id"));
    panel::chooseLine(f, 12);
    // button3 is the add command and opens an empty editor with the name field enabled.
    panel::button(f, "button3")->click();
    QVERIFY(editor()->isVisible());
    QVERIFY(field("textBox1")->isEnabled());
    QCOMPARE(field("textBox1")->text(), QString());
    QCOMPARE(field("textBox2")->text(), QString());
    QCOMPARE(field("textBox3")->text(), QString());
    // The RANGES defaults: T -5, Vv 5, Ang 45, Lgu 0, bg 1.5, gamma 0.9.
    QCOMPARE(field("textBox4")->text(), QStringLiteral("-5"));
    QCOMPARE(combo("comboBox2")->currentText(), QStringLiteral("5"));
    QCOMPARE(field("textBox6")->text(), QStringLiteral("45"));
    QCOMPARE(field("textBox7")->text(), QStringLiteral("0"));
    QCOMPARE(field("textBox8")->text(), QStringLiteral("1.5"));
    QCOMPARE(field("textBox9")->text(), QStringLiteral("0.9"));

    field("textBox1")->setText(QStringLiteral("Отпайка"));
    field("textBox2")->setText(QStringLiteral("8"));
    field("textBox3")->setText(QStringLiteral("2"));
    combo("comboBox1")->setCurrentIndex(combo("comboBox1")->findText(QStringLiteral("АС-120/19")));
    // A comma in T is accepted and shows as "-7.5" in the table.
    field("textBox4")->setText(QStringLiteral("-7,5"));
    field("textBox7")->setText(QStringLiteral("3"));
    button("button2")->click();
    QVERIFY(!editor()->isVisible());

    // max(l_s_id) picks the newer of the two same-named rows, which proves a duplicate name gives
    // a new row rather than overwriting.
    const QString added = f.db().scalar(
        QStringLiteral("SELECT max(l_s_id) FROM LINESEGMENT WHERE l_id = 12 AND name = 'Отпайка'"));
    QVERIFY(added != namesake);
    QCOMPARE(f.db().rows(QStringLiteral("SELECT name, l_id, length, p_count, t_w_id FROM LINESEGMENT "
                                        "WHERE l_s_id = %1")
                             .arg(added)),
             QStringList{"Отпайка|12|8|2|12"});
    const int row = panel::rowOf(f, added.toInt());
    QCOMPARE(panel::cell(f, row, 5), QStringLiteral("-7.5"));
    QCOMPARE(panel::cell(f, row, 8), QStringLiteral("3"));
    // Column 10 shows the untouched default 1.5 from textBox8.
    QCOMPARE(panel::cell(f, row, 10), QStringLiteral("1.5"));
    // The namesake keeps the default -5, so the typed values reached only the new row.
    QCOMPARE(panel::cell(f, panel::rowOf(f, namesake.toInt()), 5), QStringLiteral("-5"));
    QCOMPARE(f.page()->segmentRows.size(), 3);
    // Both "Отпайка" rows are removed so the line keeps its seeded segments.
    f.db().exec(QStringLiteral("DELETE FROM LINESEGMENT WHERE l_id = 12 AND name = 'Отпайка'"));
}

void TestSegmentEditor::wiresPerPhaseRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("zero") << "0";
    QTest::newRow("fraction") << "1,5";
    // Text containing SQL must be refused like any other non-number and must not run, which the
    // LINE count below confirms.
    QTest::newRow("statement") << "1); DELETE FROM LINE; --";
    QTest::newRow("empty") << "";
}

void TestSegmentEditor::wiresPerPhaseRefused()
{
    QFETCH(QString, typed);
    const QString lines = f.db().scalar(QStringLiteral("SELECT count(*) FROM LINE"));
    panel::chooseLine(f, line4);
    openOn(segment25);
    field("textBox3")->setText(typed);
    // A valid length is typed, so the wire count is the only field at fault.
    field("textBox2")->setText(QStringLiteral("12"));
    button("button2")->click();
    // Exactly one warning box appears, whatever form of bad input was typed.
    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Внимание"));
    QCOMPARE(f.boxes().seen().first().text, QStringLiteral("Число должно быть больше 0"));
    // A refused save leaves the editor open and stores neither the wire count nor the length.
    QVERIFY(editor()->isVisible());
    QCOMPARE(stored(QStringLiteral("p_count"), segment25), QStringLiteral("1"));
    QCOMPARE(stored(QStringLiteral("length"), segment25), QStringLiteral("10"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM LINE")), lines);
    button("button1")->click();
}

void TestSegmentEditor::presets_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("length");
    // Worked examples: "worst" sets a share of 90, so 20 km gives 18.00 and "12,5" gives 11.25.
    // "normal" sets a share of 10, so 20 km gives 2.00.
    QTest::addColumn<QStringList>("weather"); // textBox4, textBox6, textBox5, textBox7, wind speed
    QTest::newRow("normal, 20 km") << "radioButton_weather_norm" << "20"
                                   << QStringList{"-5", "90", "10.00", "2.00", "5"};
    QTest::newRow("worst, 20 km") << "radioButton_weather_bad" << "20"
                                  << QStringList{"0", "0", "90.00", "18.00", "2"};
    QTest::newRow("worst, 12,5 km") << "radioButton_weather_bad" << "12,5"
                                    << QStringList{"0", "0", "90.00", "11.25", "2"};
}

void TestSegmentEditor::presets()
{
    QFETCH(QString, preset);
    QFETCH(QString, length);
    QFETCH(QStringList, weather);
    panel::chooseLine(f, line4);
    openOn(segment25);
    field("textBox2")->setText(length);
    radio(qPrintable(preset))->click();
    QCOMPARE(QStringList({field("textBox4")->text(), field("textBox6")->text(), field("textBox5")->text(),
                          field("textBox7")->text(), combo("comboBox2")->currentText()}),
             weather);
    // Either preset locks the four weather widgets.
    QVERIFY(!weatherEditable());
    // The user's own values: the four widgets again, with the segment's values.
    radio("radioButton_weather_user")->click();
    QVERIFY(weatherEditable());
    QCOMPARE(field("textBox4")->text(), QStringLiteral("-5"));
    QCOMPARE(field("textBox6")->text(), QStringLiteral("45"));
    // The segment's stored iced length is 0 after reset, so the share returns as 0.00; the typed
    // length is left alone.
    QCOMPARE(field("textBox5")->text(), QStringLiteral("0.00"));
    QCOMPARE(field("textBox2")->text(), length);
    button("button1")->click();
}

void TestSegmentEditor::presetChosenOnShow_data()
{
    // The editor picks its preset on opening by matching T, wind speed, angle and share:
    // -5/5/90/10 gives normal and 0/2/0/90 gives worst. Anything else, such as share 11 or wind 7,
    // gives the user's weather.
    QTest::addColumn<QStringList>("cells"); // typed into columns 5, 6, 7 and 9 of the 10 km segment
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("share");
    QTest::newRow("normal") << QStringList{"-5", "5", "90", "10"} << "radioButton_weather_norm" << "10.00";
    QTest::newRow("worst") << QStringList{"0", "2", "0", "90"} << "radioButton_weather_bad" << "90.00";
    QTest::newRow("share 11 %") << QStringList{"-5", "5", "90", "11"} << "radioButton_weather_user" << "11.00";
    QTest::newRow("wind 7") << QStringList{"-5", "7", "90", "10"} << "radioButton_weather_user" << "10.00";
}

void TestSegmentEditor::presetChosenOnShow()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, checked);
    QFETCH(QString, share);
    panel::chooseLine(f, line4);
    const int row = panel::rowOf(f, segment25);
    const int columns[] = {5, 6, 7, 9};
    for (int i = 0; i < 4; ++i)
        panel::edit(f, row, columns[i], cells.at(i));
    openOn(segment25);
    QVERIFY(radio(qPrintable(checked))->isChecked());
    QCOMPARE(field("textBox5")->text(), share);
    // The weather widgets are editable exactly when the user's weather is chosen.
    QCOMPARE(weatherEditable(), checked == QLatin1String("radioButton_weather_user"));
    button("button1")->click();
}

void TestSegmentEditor::userWeatherKeepsTheTypedSegment()
{
    panel::chooseLine(f, line4);
    panel::button(f, "button3")->click();
    field("textBox1")->setText(QStringLiteral("Новый"));
    field("textBox2")->setText(QStringLiteral("12"));
    field("textBox3")->setText(QStringLiteral("3"));
    // Index 2 picks the third wire type, whatever its text, and that text is read back for the
    // later comparison.
    combo("comboBox1")->setCurrentIndex(2);
    const QString type = combo("comboBox1")->currentText();
    radio("radioButton_weather_bad")->click();
    // The worst preset's share of 90 on 12 km gives an iced length of 10.80.
    QCOMPARE(field("textBox7")->text(), QStringLiteral("10.80"));
    // Going back to the user's weather keeps the segment fields but resets the weather to the
    // defaults, not to the preset's values.
    radio("radioButton_weather_user")->click();
    QCOMPARE(field("textBox1")->text(), QStringLiteral("Новый"));
    QCOMPARE(field("textBox2")->text(), QStringLiteral("12"));
    QCOMPARE(field("textBox3")->text(), QStringLiteral("3"));
    QCOMPARE(combo("comboBox1")->currentText(), type);
    // The weather comes back to the defaults.
    QCOMPARE(field("textBox4")->text(), QStringLiteral("-5"));
    QCOMPARE(field("textBox6")->text(), QStringLiteral("45"));
    QCOMPARE(field("textBox7")->text(), QStringLiteral("0"));
    QCOMPARE(combo("comboBox2")->currentText(), QStringLiteral("5"));
    QVERIFY(weatherEditable());
    button("button1")->click();
}

void TestSegmentEditor::icedLengthFollowsTheTyping_data()
{
    QTest::addColumn<QString>("typedInto");
    QTest::addColumn<QStringList>("before"); // length, share, iced length
    QTest::addColumn<QStringList>("after");
    // Share 50 on 10 km gives an iced length of 5.00. Iced length "2,5" on 10 km gives a share of
    // 25.00 and keeps the typed text. A new length of 20 recomputes the iced length from the share
    // (10.00) and rewrites the share as 50.00. With no length, nothing is recomputed.
    QTest::newRow("share") << "textBox5" << QStringList{"10", "50", "1"} << QStringList{"10", "50", "5.00"};
    QTest::newRow("iced length, comma") << "textBox7" << QStringList{"10", "1", "2,5"}
                                        << QStringList{"10", "25.00", "2,5"};
    QTest::newRow("length") << "textBox2" << QStringList{"20", "50", "1"} << QStringList{"20", "50.00", "10.00"};
    QTest::newRow("no length") << "textBox7" << QStringList{"", "30", "2"} << QStringList{"", "30", "2"};
}

void TestSegmentEditor::icedLengthFollowsTheTyping()
{
    QFETCH(QString, typedInto);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    panel::chooseLine(f, line4);
    openOn(segment25);
    radio("radioButton_weather_user")->click();
    field("textBox2")->setText(before[0]);
    field("textBox5")->setText(before[1]);
    field("textBox7")->setText(before[2]);
    // The recalculation runs on key release in the field; the release itself types nothing,
    // because setText already set the values.
    QTest::keyRelease(field(qPrintable(typedInto)), Qt::Key_5);
    QCOMPARE(QStringList({field("textBox2")->text(), field("textBox5")->text(), field("textBox7")->text()}), after);
    button("button1")->click();
}

void TestSegmentEditor::anglePicker_data()
{
    QTest::addColumn<QString>("angle");
    // Buttons 1 to 5 match the 0, 30, 45, 60 and 90 degree pictures. An angle that matches none,
    // such as 15, checks no button.
    QTest::addColumn<int>("checked"); // button 1 to 5, 0 for none
    QTest::addColumn<int>("pressed"); // 0 for none
    QTest::addColumn<QString>("result");
    QTest::newRow("15: no button") << "15" << 0 << 0 << "15";
    // Text that is not a whole number checks button 1 and comes back as 0.
    QTest::newRow("90.5 is no whole number") << "90.5" << 1 << 0 << "0";
    QTest::newRow("45, then 90 chosen") << "45" << 3 << 5 << "90";
    QTest::newRow("60 kept") << "60" << 4 << 0 << "60";
}

void TestSegmentEditor::anglePicker()
{
    QFETCH(QString, angle);
    QFETCH(int, checked);
    QFETCH(int, pressed);
    QFETCH(QString, result);
    panel::chooseLine(f, line4);
    openOn(segment25);
    field("textBox6")->setText(angle);
    button("pushButton_3")->click();
    CAngleForm *picker = f.window().anglePicker;
    QVERIFY(picker->isVisible());
    // Builds a one-hot list for the choice (all false for 0). The list must match both the
    // visibility of label_2 to label_6 and the checked states of radioButton1 to radioButton5.
    const auto shown = [picker](int choice) {
        QList<bool> states;
        for (int k = 1; k <= 5; ++k)
            states << (k == choice);
        QList<bool> pictures;
        QList<bool> buttons;
        for (int k = 1; k <= 5; ++k) {
            pictures << picker->findChild<QLabel *>(QStringLiteral("label_%1").arg(k + 1))->isVisible();
            buttons << picker->findChild<QRadioButton *>(QStringLiteral("radioButton%1").arg(k))->isChecked();
        }
        return pictures == states && buttons == states;
    };
    QVERIFY(shown(checked));
    if (pressed) {
        picker->findChild<QRadioButton *>(QStringLiteral("radioButton%1").arg(pressed))->click();
        QVERIFY(shown(pressed));
    }
    // pushButton confirms the choice, writes the chosen angle into textBox6 and closes the picker.
    picker->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    QVERIFY(!picker->isVisible());
    QCOMPARE(field("textBox6")->text(), result);
    button("button1")->click();
}

void TestSegmentEditor::refusedSaveKeepsTheEditorOpen_data()
{
    QTest::addColumn<QString>("statement"); // the one the server refuses
    QTest::newRow("edit") << "UPDATE";
    QTest::newRow("add") << "INSERT";
}

void TestSegmentEditor::refusedSaveKeepsTheEditorOpen()
{
    QFETCH(QString, statement);
    // A plpgsql trigger raises an exception before every UPDATE or INSERT on LINESEGMENT,
    // depending on the row, so the server refuses the save.
    QVERIFY(f.db().exec(QStringLiteral(
        "CREATE FUNCTION refuse_segment_change() RETURNS trigger AS $$ BEGIN "
        "RAISE EXCEPTION 'участок только для чтения'; END $$ LANGUAGE plpgsql; "
        "CREATE TRIGGER refuse_change BEFORE %1 ON LINESEGMENT FOR EACH ROW "
        "EXECUTE FUNCTION refuse_segment_change();").arg(statement)));
    panel::chooseLine(f, line4);
    if (statement == QLatin1String("UPDATE")) {
        openOn(segment25);
    } else {
        panel::button(f, "button3")->click();
        field("textBox1")->setText(QStringLiteral("Новый"));
        field("textBox3")->setText(QStringLiteral("1"));
    }
    field("textBox2")->setText(QStringLiteral("15"));
    field("textBox4")->setText(QStringLiteral("-9"));
    // The journal mark lets the test check that a refused save journals nothing.
    const int mark = f.journalMark();
    button("button2")->click();
    // The trigger is dropped straight after the click, before any check can fail, so later tests
    // are not refused.
    f.db().exec(QStringLiteral("DROP TRIGGER refuse_change ON LINESEGMENT; DROP FUNCTION refuse_segment_change();"));

    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Ошибка"));
    // The error box carries the server's exception text.
    QVERIFY(f.boxes().seen().first().text.contains(QStringLiteral("участок только для чтения")));
    QVERIFY(editor()->isVisible());
    QCOMPARE(f.journalSince(mark), QStringList());
    QCOMPARE(stored(QStringLiteral("length"), segment25), QStringLiteral("10"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM LINESEGMENT WHERE l_id = 4")), QStringLiteral("3"));
    QCOMPARE(panel::page(f)->segments.size(), 3);
    // The page's copy of the segment keeps T at -5 even though -9 was typed.
    QCOMPARE(panel::page(f)->segments.at(panel::rowOf(f, segment25)).T, -5.0);
    button("button1")->click();
}

void TestSegmentEditor::withoutTheEditRightOnlyIceValuesAreStored()
{
    // The new user lacks the IsCalcEdit right, so after login the editor locks the segment fields
    // but not the ice values.
    panel::addUserLacking(f, QStringLiteral("reader"), QStringLiteral("IsCalcEdit"));
    QVERIFY(panel::loginAs(f, QStringLiteral("reader"), QStringLiteral("p")));
    // The page is shown again because logging in changes the window's state.
    f.window().showPage(1);
    panel::chooseLine(f, line4);
    openOn(segment25);
    QVERIFY(!field("textBox2")->isEnabled());
    QVERIFY(!field("textBox3")->isEnabled());
    QVERIFY(!combo("comboBox1")->isEnabled());
    QVERIFY(field("textBox4")->isEnabled());
    // The "0" typed into the locked wire count is neither validated nor stored, so no warning
    // appears and p_count stays 1.
    field("textBox3")->setText(QStringLiteral("0"));
    field("textBox4")->setText(QStringLiteral("-9"));
    button("button2")->click();
    QVERIFY(f.boxes().seen().isEmpty());
    QVERIFY(!editor()->isVisible());
    QCOMPARE(stored(QStringLiteral("p_count"), segment25), QStringLiteral("1"));
    QCOMPARE(panel::cell(f, panel::rowOf(f, segment25), 5), QStringLiteral("-9"));
    // Logs back in as admin so the fixture ends with the usual user.
    QVERIFY(panel::loginAs(f, QStringLiteral("admin"), QStringLiteral("qorst")));
}

QTEST_MAIN(TestSegmentEditor)
#include "tst_segmenteditor.moc"
