/*
 * Tests the task panel CNewTask on page 1: the segment table loaded for a chosen line and its
 * segments list, the ice and weather columns, and edits that write length, wires per phase and
 * wire type to LINESEGMENT. It also covers ice values read back from a line's archived TASK rows,
 * rights, buttons and dialogs, and the column layout read from and written to gui.ini. Every case
 * resets the fixture and shows page 1 first; addLine and addTask insert the extra lines and tasks
 * a case needs. Cases that change seeded segments 25 or 32 write the seeded value back at their
 * end, so later cases see it unchanged.
 */
#include "data/CurrentUser.h"
#include "handbook/CsubstationLineForm.h"
#include "input/CEdit_Bg.h"
#include "input/CeditLineOnMainForm.h"
#include "input/InputNumber.h"
#include "tests/input/TaskPanelHelpers.h"
#include "tests/support/Screenshots.h"

#include <QDomDocument>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QWheelEvent>
#include <QScopeGuard>
#include <QStyleOptionComboBox>
#include <QtTest>

namespace {
// The start of the range warning; iceColumns_data appends the bounds, such as "-25 до 5" for the
// temperature.
const QString outOfRange = QStringLiteral("Число не входит в диапазон допустимых значений: от ");

// Seeded line 4: segments 7 (11.67 km), 8 (20 km) and 25 (10 km).
const int line4 = 4;
const int segment25 = 25;

// The ice and weather columns 5 to 11 of a row.
QStringList iceCells(InputPageFixture &f, int row)
{
    QStringList cells;
    // By the headers these are temperature, wind speed, wind angle, iced length in km, iced share
    // in %, thickness and specific weight, read as the cells' text.
    for (int column = 5; column <= 11; ++column)
        cells << panel::cell(f, row, column);
    return cells;
}

// RANGES defaults T -5, Vv 5, Ang 45, Lgu 0 (0 %), the fixed thickness 0.6, gamma 0.9.
const QStringList defaults = {"-5", "5", "45", "0", "0", "0.6", "0.9"};

// Clicked through the viewport at the cell centre, so selection and the panel's click handling run
// as they do for a user.
void clickCell(InputPageFixture &f, int row, int column)
{
    QTableWidget *table = panel::table(f);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(row, column)).center());
}

// A real double click: press and release, then the double click.
void doubleClickCell(InputPageFixture &f, int row, int column, Qt::MouseButton button)
{
    QTableWidget *table = panel::table(f);
    const QPoint centre = table->visualRect(table->model()->index(row, column)).center();
    // The single click selects the row first, as a real double click would, before the
    // double-click event reaches the table.
    QTest::mouseClick(table->viewport(), button, {}, centre);
    QTest::mouseDClick(table->viewport(), button, {}, centre);
}
} // namespace

class TestTaskPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void formAndTable();
    void seededLines_data();
    void seededLines();
    void choosingALineJournalsAndSetsTheVoltage();
    void schemeTypesFollowTheLine();
    void lineWithoutSegmentsShowsZeroLengths();
    void iceColumns_data();
    void iceColumns();
    void iceValuesCarryAcrossEdits();
    void lengthColumnStoresTheHeldLength();
    void heldLengthIsShown_data();
    void heldLengthIsShown();
    void wiresPerPhase_data();
    void wiresPerPhase();
    void wireTypeChangeIsStored();
    void lettersInACellAreRefused_data();
    void lettersInACellAreRefused();
    void vanishedSegmentIsReported_data();
    void vanishedSegmentIsReported();
    void boundUserIsOfferedOnlyItsNetwork();
    void archivedValues();
    void archivedTaskRepeat();
    void closedDialogsLeaveNoIceValuesBehind_data();
    void closedDialogsLeaveNoIceValuesBehind();
    void rights_data();
    void rights();
    void buttonsFollowTheChoice();
    void deleteAsksAndReloads();
    void refusedDeleteShowsTheServerText();
    void doubleClicksOpenTheDialogs();
    void combosOnlyShowTheLine();
    void guiIniOrderAndWidths();
    void guiIniBlockIsWrittenFirst();

private:
    int addLine(const QString &name, const QList<double> &lengths);
    int addTask(int lineId, const QString &segmentText, const QString &date);
    // One fixture for the whole run, started in initTestCase and reset in init.
    InputPageFixture f;
};

void TestTaskPanel::initTestCase()
{
    QString error;
    QVERIFY2(f.start(error), qPrintable(error));
}

void TestTaskPanel::init()
{
    f.reset();
    // Page 1 holds the task panel; showing it makes the table visible for the mouse-driven cases.
    f.window().showPage(1);
}

void TestTaskPanel::cleanupTestCase()
{
    // Warnings collected over the whole run must be none.
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

// Each added line sits under substation 3 with vlt_id 4; each length becomes a segment named
// "name-i" with one wire and wire type 12, and an empty list gives a line without segments.
int TestTaskPanel::addLine(const QString &name, const QList<double> &lengths)
{
    const int lineId =
        f.db().scalar(QStringLiteral("INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) VALUES ('%1', 3, 0, 4) "
                                     "RETURNING l_id")
                          .arg(name))
            .toInt();
    for (int i = 0; i < lengths.size(); ++i)
        f.db().exec(QStringLiteral("INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) "
                                   "VALUES ('%1-%2', %3, %4, 1, 12)")
                        .arg(name)
                        .arg(i)
                        .arg(lineId)
                        .arg(lengths.at(i)));
    return lineId;
}

int TestTaskPanel::addTask(int lineId, const QString &segmentText, const QString &date)
{
    // The task gets scheme 13, vlt_id 4 and result "notsave"; the date decides which task of the
    // line is the newest, and the segment text is stored as given, decimal commas included.
    return f.db()
        .scalar(QStringLiteral("INSERT INTO TASK (l_id, l_segment, scheme_id, vlt_id, culc_rezalt, data_calc, "
                               "user_who_calc) VALUES (%1, '%2', 13, 4, 'notsave', '%3', 'admin') RETURNING task_id")
                    .arg(lineId)
                    .arg(segmentText, date))
        .toInt();
}

void TestTaskPanel::formAndTable()
{
    CNewTask *page = panel::page(f);
    QTableWidget *table = panel::table(f);
    panel::chooseLine(f, line4);
    QVERIFY(page->isVisible());
    f.window().grab().save(screenshotPath(QStringLiteral("task-panel.png")));

    const QStringList headers = {"№",
                                 "Участок",
                                 "Длина,\nкм",
                                 "Тип\nпровода",
                                 "Проводов\nв фазе",
                                 "Температура\nвоздуха,\n°С",
                                 "Скорость\nветра,\nм/с",
                                 "Угол\nветра",
                                 "Длина\nгололедного\nучастка, км",
                                 "Длина\nгололедного\nучастка, %",
                                 "Толщина\nстенки\nгололёда,\nсм",
                                 "Удельный\nвес\nгололеда,\nграмм/см³"};
    // Fifteen columns: 12 to 14 are hidden and 0 to 11 carry the headers listed above.
    QCOMPARE(table->columnCount(), 15);
    for (int column = 0; column < 15; ++column) {
        QCOMPARE(table->isColumnHidden(column), column >= 12);
        if (column < 12)
            QCOMPARE(table->horizontalHeaderItem(column)->text(), headers.at(column));
    }
    QVERIFY(table->horizontalHeader()->isVisible());
    // The gui.ini cases rely on movable sections when they reorder columns.
    QVERIFY(table->horizontalHeader()->sectionsMovable());
    // Without gui.ini the default widths; the segment name takes the spare width.
    const int widths[] = {50, 300, 80, 100, 80, 100, 80, 60, 100, 100, 80, 100};
    // Column 1 stretches instead of having a fixed width, and column 3 may only be wider than its
    // default.
    for (int column = 0; column < 12; ++column) {
        if (column == 1)
            QCOMPARE(table->horizontalHeader()->sectionResizeMode(column), QHeaderView::Stretch);
        else if (column == 3) // wider where the longest wire type needs it (see seededLines)
            QVERIFY(table->horizontalHeader()->sectionSize(column) >= widths[column]);
        else
            QCOMPARE(table->horizontalHeader()->sectionSize(column), widths[column]);
    }
    // button3 adds, button1 edits and button2 deletes a segment; the labels name the substation
    // and the line.
    const QList<QPair<const char *, const char *>> texts = {
        {"label", "Подстанция:"},          {"label_2", "Линия:"},           {"button3", "Добавить\nучасток"},
        {"button1", "Изменить\nучасток"}, {"button2", "Удалить\nучасток"}};
    for (const auto &text : texts)
        QCOMPARE(page->findChild<QWidget *>(QLatin1String(text.first))->property("text").toString(),
                 QString::fromUtf8(text.second));
    // Cells the user may not type into: the name and the thickness.
    QVERIFY(!(table->item(0, 1)->flags() & Qt::ItemIsEditable));
    QVERIFY(!(table->item(0, 10)->flags() & Qt::ItemIsEditable));
    // The specific weight stays editable, while the thickness next to it does not.
    QVERIFY(table->item(0, 11)->flags() & Qt::ItemIsEditable);

    // A new calculation shows no line and no segments.
    f.window().newCalculation();
    QCOMPARE(page->comboText(QStringLiteral("lineComboBox")), QString());
    QCOMPARE(page->comboText(QStringLiteral("oneSubstationComboBox")), QString());
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(page->segments.isEmpty());
    // label2 is the length summary under the table; with no line it is hidden.
    QVERIFY(!page->findChild<QLabel *>(QStringLiteral("label2"))->isVisible());
}

void TestTaskPanel::seededLines_data()
{
    QTest::addColumn<int>("lineId");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("lengths");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("wires");
    QTest::addColumn<QString>("label");
    QTest::newRow("line 4") << 4 << QStringList{"Восточная-Завод", "Завод-Песчанка", "Песчанка-Западная"}
                            << QStringList{"11.67", "20", "10"}
                            << QStringList{"АС-300/48", "АС-300/66", "АС-300/39"} << QStringList{"1", "1", "1"}
                            << "Протяженность линии: 41.67 км.\nПротяженность гололеда: 0 км.";
    // 22.4 km stored, held at 20.
    QTest::newRow("line 5") << 5 << QStringList{"Восточная-Лесхоз", "Лесхоз-Северная"} << QStringList{"15.7", "20"}
                            << QStringList{"АС-120/27", "АС-120/19"} << QStringList{"1", "1"}
                            << "Протяженность линии: 35.7 км.\nПротяженность гололеда: 0 км.\n"
                               "Участок «Лесхоз-Северная»: длина 22.4 км, в расчете принята 20 км (допустимо от 5 до 20 км).";
    QTest::newRow("protection wires")
        << 6 << QStringList{"Восточная-Лесхоз Трос", "Лесхоз-Северная Трос"} << QStringList{"15.7", "20"}
        << QStringList{"С-35", "С-50"} << QStringList{"1", "1"}
        << "Протяженность линии: 35.7 км.\nПротяженность гололеда: 0 км.\n"
           "Участок «Лесхоз-Северная Трос»: длина 22.4 км, в расчете принята 20 км (допустимо от 5 до 20 км).";
    QTest::newRow("two wires per phase") << 12 << QStringList{"ПС Западная - ПС Южная"} << QStringList{"20"}
                                         << QStringList{"АС-240/39"} << QStringList{"2"}
                                         << "Протяженность линии: 20 км.\nПротяженность гололеда: 0 км.\n"
                                            "Участок «ПС Западная - ПС Южная»: длина 22.7 км, в расчете принята 20 км "
                                            "(допустимо от 5 до 20 км).";
}

void TestTaskPanel::seededLines()
{
    QFETCH(int, lineId);
    QFETCH(QStringList, names);
    QFETCH(QStringList, lengths);
    QFETCH(QStringList, types);
    QFETCH(QStringList, wires);
    QFETCH(QString, label);
    panel::chooseLine(f, lineId);
    const QList<TaskSegment> &segments = panel::page(f)->segments;
    // Table rows and the segments list must match in count and order; each row's cells are checked
    // against its list entry.
    QCOMPARE(panel::table(f)->rowCount(), names.size());
    QCOMPARE(segments.size(), names.size());
    for (int row = 0; row < names.size(); ++row) {
        QCOMPARE(panel::cell(f, row, 0), QString::number(row + 1));
        QCOMPARE(panel::cell(f, row, 1), names.at(row));
        QCOMPARE(panel::cell(f, row, 2), lengths.at(row));
        QCOMPARE(panel::wireTypes(f, row)->currentText(), types.at(row));
        QCOMPARE(panel::cell(f, row, 4), wires.at(row));
        // Every row of these lines starts with the defaults in the ice columns.
        QCOMPARE(iceCells(f, row), defaults);
        // The list holds what the row shows.
        const TaskSegment &segment = segments.at(row);
        QCOMPARE(segment.name, names.at(row));
        QCOMPARE(segment.length, lengths.at(row).toDouble());
        QCOMPARE(segment.p_count, wires.at(row).toInt());
        QCOMPARE(segment.l_id, lineId);
        QCOMPARE(segment.T, -5.0);
        QCOMPARE(segment.Vv, 5.0);
        QCOMPARE(segment.Ang, 45.0);
        QCOMPARE(segment.Lgu, 0.0);
        QCOMPARE(segment.bg, 0.6);
        QCOMPARE(segment.gamma, 0.9);
    }
    QCOMPARE(panel::page(f)->findChild<QLabel *>(QStringLiteral("label2"))->text(), label);
    // In the column's width every name offered shows whole, such as "АС-300/48" beside "АС-300/4".
    for (int row = 0; row < names.size(); ++row) {
        const QComboBox *types = panel::wireTypes(f, row);
        // room is the width of the combo's edit field when the combo is laid out at column 3's
        // width and at its own height; each item's text width must fit in it.
        QStyleOptionComboBox option;
        option.initFrom(types);
        option.rect = QRect(0, 0, panel::table(f)->columnWidth(3), types->sizeHint().height());
        const int room =
            types->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, types).width();
        for (int i = 0; i < types->count(); ++i)
            QVERIFY2(types->fontMetrics().horizontalAdvance(types->itemText(i)) <= room, qPrintable(types->itemText(i)));
    }
    // Protection wires are offered protection-wire types only, others none of them.
    const QComboBox *offered = panel::wireTypes(f, 0);
    const bool protection = lineId == 6;
    QCOMPARE(offered->findText(QStringLiteral("С-50")) >= 0, protection);
    QCOMPARE(offered->findText(QStringLiteral("АС-300/48")) >= 0, !protection);
    // The settings page lists the same segments in the same order.
    QCOMPARE(f.page()->segmentRows.size(), names.size());
    // An equal count and the same last segment id show the settings page lists the segments in the
    // same order.
    QCOMPARE(f.page()->segmentRows.last().l_s_id, segments.last().l_s_id);
}

void TestTaskPanel::choosingALineJournalsAndSetsTheVoltage()
{
    const int mark = f.journalMark();
    panel::chooseLine(f, 5);
    CNewTask *page = panel::page(f);
    QCOMPARE(page->comboText(QStringLiteral("lineComboBox")), QStringLiteral("Восточная-Северная 110 кВ"));
    QCOMPARE(page->comboText(QStringLiteral("oneSubstationComboBox")), QStringLiteral("Восточная"));
    QCOMPARE(page->comboText(QStringLiteral("schemeComboBox")), QString());
    // The voltage class text and lineVoltageId 4 are taken from the chosen line.
    QCOMPARE(f.window().taskState.voltageClass, QStringLiteral("110"));
    QCOMPARE(f.window().taskState.lineVoltageId, 4);
    QCOMPARE(f.journalSince(mark),
             (QStringList{"INFO|Vintaro.NewTask|Обновление справочных данных",
                          "INFO|Vintaro.MainWindow|Главная форма: Выбор линии: Восточная-Северная 110 кВ",
                          "DEBUG|Vintaro.MainWindow|Главная форма: Выбор класса напряжения ВЛ: 110"}));

    // With the journal off nothing is written.
    f.window().config->logEnabled = false;
    // With logEnabled switched off, choosing another line adds no journal line.
    const int quiet = f.journalMark();
    panel::chooseLine(f, 4);
    QCOMPARE(f.journalSince(quiet), QStringList());
}

void TestTaskPanel::schemeTypesFollowTheLine()
{
    // Reads every item of the scheme page's type combo, so each check sees the whole offered list.
    const auto offeredTypes = [this] {
        const auto *types = f.window().schemePage->findChild<QComboBox *>(QStringLiteral("typeschemeComboBox"));
        QStringList names;
        for (int i = 0; i < types->count(); ++i)
            names << types->itemText(i);
        return names;
    };
    // Line 6 carries protection wires: only their type of scheme; line 4 the two currents.
    panel::chooseLine(f, 6);
    QCOMPARE(offeredTypes(), QStringList{"Трос"});
    panel::chooseLine(f, line4);
    QCOMPARE(offeredTypes(), (QStringList{"Постоянный ток", "Переменный ток"}));

    // A delete reloads the line and offers its types again.
    const int lineId = addLine(QStringLiteral("Типы схем"), {10, 12});
    // A new two-segment line, so the delete touches no seeded segment.
    panel::chooseLine(f, lineId);
    // The scheme page is cleared first, so the types seen afterwards come from the reload the
    // delete triggers.
    f.window().schemePage->clear();
    clickCell(f, 1, 1);
    // The Yes answer is queued before the click, because the delete asks before it deletes.
    f.boxes().answer(QMessageBox::Yes);
    panel::button(f, "button2")->click();
    QCOMPARE(offeredTypes(), (QStringList{"Постоянный ток", "Переменный ток"}));

    // Refilling the substations leaves no line and so no types.
    panel::page(f)->fillSubstations();
    // fillSubstations leaves no line chosen and with it no offered scheme type.
    QCOMPARE(offeredTypes(), QStringList());
}

void TestTaskPanel::lineWithoutSegmentsShowsZeroLengths()
{
    panel::chooseLine(f, line4);
    // A line added with no lengths has no LINESEGMENT rows, so both sums are 0 km.
    const int empty = addLine(QStringLiteral("Пустая"), {});
    panel::chooseLine(f, empty);
    QCOMPARE(panel::table(f)->rowCount(), 0);
    QVERIFY(panel::page(f)->segments.isEmpty());
    QCOMPARE(panel::page(f)->findChild<QLabel *>(QStringLiteral("label2"))->text(),
             QStringLiteral("Протяженность линии: 0 км.\nПротяженность гололеда: 0 км."));
}

void TestTaskPanel::iceColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("cells"); // columns 5 to 11 after the reload
    QTest::addColumn<QString>("warning");
    // Segment 25 is 10 km long; seeded ranges T -25..5, Vv 0..32, Ang 0..180, Lgu 0..300, Lgu_pr 0..100.
    QTest::newRow("temperature, comma") << 5 << "-7,5" << QStringList{"-7.5", "5", "45", "0", "0", "0.6", "0.9"} << "";
    // A temperature above its range is kept as typed, 10, and only warned about with the bounds
    // -25 to 5.
    QTest::newRow("temperature above range")
        << 5 << "10" << QStringList{"10", "5", "45", "0", "0", "0.6", "0.9"} << outOfRange + "-25 до 5";
    QTest::newRow("wind, comma") << 6 << "1,5" << QStringList{"-5", "1.5", "45", "0", "0", "0.6", "0.9"} << "";
    QTest::newRow("angle") << 7 << "90" << QStringList{"-5", "5", "90", "0", "0", "0.6", "0.9"} << "";
    // 2.5 of the segment's 10 km puts 25 % in column 9.
    QTest::newRow("iced km") << 8 << "2,5" << QStringList{"-5", "5", "45", "2.5", "25", "0.6", "0.9"} << "";
    // 12 km is more than the segment: it is held at 10 km, 100 %, and no warning is shown.
    QTest::newRow("iced km beyond the segment")
        << 8 << "12" << QStringList{"-5", "5", "45", "10", "100", "0.6", "0.9"} << "";
    // The share works the other way: 50 % of 10 km sets 5 km.
    QTest::newRow("iced share") << 9 << "50" << QStringList{"-5", "5", "45", "5", "50", "0.6", "0.9"} << "";
    // 150 % is outside 0 to 100: it is held at 100 % and 10 km, with the warning.
    QTest::newRow("iced share beyond the segment")
        << 9 << "150" << QStringList{"-5", "5", "45", "10", "100", "0.6", "0.9"} << outOfRange + "0 до 100";
    // Column 11 changes only gamma; the thickness stays 0.6.
    QTest::newRow("specific weight") << 11 << "0,7" << QStringList{"-5", "5", "45", "0", "0", "0.6", "0.7"} << "";
}

void TestTaskPanel::iceColumns()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QStringList, cells);
    QFETCH(QString, warning);
    panel::chooseLine(f, line4);
    const int row = panel::rowOf(f, segment25);
    // Row 0 must keep the defaults, so an edit changes only its own row.
    panel::edit(f, row, column, typed);
    QCOMPARE(iceCells(f, row), cells);
    QCOMPARE(iceCells(f, 0), defaults);
    const TaskSegment &segment = panel::page(f)->segments.at(row);
    // The segments list must match the cells, the iced share excepted; numberText gives the same
    // text form the cells show.
    QCOMPARE(QStringList({numberText(segment.T), numberText(segment.Vv), numberText(segment.Ang),
                          numberText(segment.Lgu), numberText(segment.bg), numberText(segment.gamma)}),
             QStringList({cells[0], cells[1], cells[2], cells[3], cells[5], cells[6]}));
    // A range warning appears exactly in the rows that name one.
    QCOMPARE(f.boxes().sawText(outOfRange), !warning.isEmpty());
    if (!warning.isEmpty())
        QVERIFY(f.boxes().sawText(warning));
    // Nothing of the ice values reaches the database.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT length FROM LINESEGMENT WHERE l_s_id = 25")), QStringLiteral("10"));
}

void TestTaskPanel::iceValuesCarryAcrossEdits()
{
    panel::chooseLine(f, line4);
    const int row = panel::rowOf(f, segment25);
    panel::edit(f, row, 5, QStringLiteral("-7"));
    // 30 % of the 10 km segment gives 3 km in column 8.
    panel::edit(f, row, 9, QStringLiteral("30"));
    panel::edit(f, 0, 6, QStringLiteral("2"));
    // Both edited rows keep their values through the later edit of row 0.
    QCOMPARE(iceCells(f, row), (QStringList{"-7", "5", "45", "3", "30", "0.6", "0.9"}));
    QCOMPARE(iceCells(f, 0), (QStringList{"-5", "2", "45", "0", "0", "0.6", "0.9"}));
    // segmentIce stays empty after plain cell edits.
    QVERIFY(panel::page(f)->segmentIce.isEmpty());
    QCOMPARE(panel::page(f)->findChild<QLabel *>(QStringLiteral("label2"))->text(),
             QStringLiteral("Протяженность линии: 41.67 км.\nПротяженность гололеда: 3 км."));
}

void TestTaskPanel::lengthColumnStoresTheHeldLength()
{
    panel::chooseLine(f, line4);
    int row = panel::rowOf(f, segment25);
    panel::edit(f, row, 9, QStringLiteral("50")); // 5 of the 10 km iced
    // 30 km typed is stored as 20, the held upper bound; the 50 % iced share then gives 10 km of
    // the 20.
    panel::edit(f, row, 2, QStringLiteral("30"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT length FROM LINESEGMENT WHERE l_s_id = 25")), QStringLiteral("20"));
    // The rows keep their places; the iced share stays.
    QCOMPARE(panel::rowOf(f, segment25), row);
    QCOMPARE(panel::cell(f, row, 2), QStringLiteral("20"));
    QCOMPARE(panel::cell(f, row, 8), QStringLiteral("10"));
    QCOMPARE(panel::cell(f, row, 9), QStringLiteral("50"));
    QCOMPARE(f.page()->segmentRows.at(row).length, 20.0);

    // A decimal comma; then a text that is no number stores nothing.
    panel::edit(f, row, 2, QStringLiteral("7,5"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT length FROM LINESEGMENT WHERE l_s_id = 25")), QStringLiteral("7.5"));
    // Letters store nothing: the length stays 7.5 in the database and in the cell.
    panel::edit(f, row, 2, QStringLiteral("долго"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT length FROM LINESEGMENT WHERE l_s_id = 25")), QStringLiteral("7.5"));
    QCOMPARE(panel::cell(f, row, 2), QStringLiteral("7.5"));
    // Seeded length put back for the following cases.
    f.db().exec(QStringLiteral("UPDATE LINESEGMENT SET length = 10 WHERE l_s_id = 25"));
}

void TestTaskPanel::heldLengthIsShown_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("note"); // empty: the length is used as stored
    // 22.4 km is shown as 20 and 3.2 km as 5, each with a note quoting both lengths; 5 and 10 lie
    // within 5 to 20 and give no note.
    QTest::newRow("longer") << "22.4" << "20"
                            << "Участок «Песчанка-Западная»: длина 22.4 км, в расчете принята 20 км "
                               "(допустимо от 5 до 20 км).";
    QTest::newRow("shorter") << "3.2" << "5"
                             << "Участок «Песчанка-Западная»: длина 3.2 км, в расчете принята 5 км "
                                "(допустимо от 5 до 20 км).";
    QTest::newRow("at the bound") << "5" << "5" << "";
    QTest::newRow("within") << "10" << "10" << "";
}

void TestTaskPanel::heldLengthIsShown()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, note);
    f.db().exec(QStringLiteral("UPDATE LINESEGMENT SET length = %1 WHERE l_s_id = 25").arg(stored));
    // qScopeGuard writes length 10 back even when a QCOMPARE below fails and returns early.
    const auto restore =
        qScopeGuard([this] { f.db().exec(QStringLiteral("UPDATE LINESEGMENT SET length = 10 WHERE l_s_id = 25")); });
    panel::chooseLine(f, line4);
    const int row = panel::rowOf(f, segment25);
    const QTableWidgetItem *length = panel::table(f)->item(row, 2);
    QCOMPARE(length->text(), shown);
    // The segments list holds the shown length, not the stored one.
    QCOMPARE(panel::page(f)->segments.at(row).length, shown.toDouble());
    // The cell is marked and says both lengths; the other rows are not marked.
    QCOMPARE(length->toolTip(), note);
    // A held length gets a tooltip and a background brush; row 0 of the same line gets neither.
    QCOMPARE(length->background().style() != Qt::NoBrush, !note.isEmpty());
    QCOMPARE(panel::table(f)->item(0, 2)->background().style(), Qt::NoBrush);
    const QStringList label =
        panel::page(f)->findChild<QLabel *>(QStringLiteral("label2"))->text().split(QLatin1Char('\n'));
    // label2 has the two sum lines, plus the note as a third line when the length is held.
    QCOMPARE(label.size(), note.isEmpty() ? 2 : 3);
    if (!note.isEmpty()) {
        QCOMPARE(label.last(), note);
        // A screenshot is taken only when the cell is marked, named after the stored length.
        panel::page(f)->grab().save(screenshotPath(QStringLiteral("task-panel-held-length-%1.png").arg(stored)));
    }
    // Loading writes nothing back: the stored length stays.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT length FROM LINESEGMENT WHERE l_s_id = 25")), stored);
}

void TestTaskPanel::lettersInACellAreRefused_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("length") << 2 << "долго" << "Длина, км";
    QTest::newRow("wires per phase") << 4 << "два" << "Проводов в фазе";
    QTest::newRow("air temperature") << 5 << "тепло" << "Температура воздуха, °С";
    QTest::newRow("wind with its unit") << 6 << "5 м/с" << "Скорость ветра, м/с";
    QTest::newRow("iced share") << 9 << "половина" << "Длина гололедного участка, %";
    // An emptied field is refused like letters.
    QTest::newRow("emptied ice weight") << 11 << "" << "Удельный вес гололеда, грамм/см³";
}

void TestTaskPanel::lettersInACellAreRefused()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    panel::chooseLine(f, line4);
    const int row = panel::rowOf(f, segment25);
    const QString before = panel::cell(f, row, column);
    // A whole-row snapshot, so any column written by the refused edit would show.
    const QStringList stored = f.db().rows(QStringLiteral("SELECT * FROM LINESEGMENT WHERE l_s_id = 25"));
    // Cleared so sawText sees only messages from this edit.
    f.boxes().clear();
    panel::edit(f, row, column, typed);
    // The caption is the column header with each line break turned into a space, such as "Длина,
    // км" for column 2.
    QVERIFY(f.boxes().sawText(QStringLiteral("Неверное число в поле \"%1\"").arg(caption)));
    // The old value is back, not a 0 read from the letters.
    QCOMPARE(panel::cell(f, panel::rowOf(f, segment25), column), before);
    // Neither the cell nor any stored column may change.
    QCOMPARE(f.db().rows(QStringLiteral("SELECT * FROM LINESEGMENT WHERE l_s_id = 25")), stored);
}

void TestTaskPanel::vanishedSegmentIsReported_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("length cell") << "cell";
    QTest::newRow("wire type") << "type";
    QTest::newRow("segment editor") << "editor";
}

void TestTaskPanel::vanishedSegmentIsReported()
{
    QFETCH(QString, how);
    // The tag is part of the name, so each row gets its own line.
    const int lineId = addLine(QStringLiteral("Исчезающий ") + how, {10, 12});
    panel::chooseLine(f, lineId);
    // The first segment's id is kept to check that its row is gone after the reload.
    const int gone = panel::page(f)->segments.at(0).l_s_id;
    // Another user deletes the segment while the panel still shows it.
    QVERIFY(f.db().exec(QStringLiteral("DELETE FROM LINESEGMENT WHERE l_s_id = %1").arg(gone)));
    // A snapshot of all segments after the delete; none of the three attempts may write anything.
    const QStringList stored = f.db().rows(QStringLiteral("SELECT * FROM LINESEGMENT ORDER BY l_s_id"));
    f.boxes().clear();
    CeditLineOnMainForm *editor = f.window().segmentEditor;
    if (how == QLatin1String("cell")) {
        panel::edit(f, 0, 2, QStringLiteral("15"));
    } else if (how == QLatin1String("type")) {
        QComboBox *types = panel::wireTypes(f, 0);
        // Switches to whichever index is not current, so the combo always reports a change.
        types->setCurrentIndex(types->currentIndex() == 0 ? 1 : 0);
    } else {
        // Opens the editor on row 0 in edit mode by setting currentRow and mode directly, without
        // a double click.
        panel::page(f)->currentRow = 0;
        editor->mode = QStringLiteral("edit");
        editor->show();
        editor->findChild<QLineEdit *>(QStringLiteral("textBox2"))->setText(QStringLiteral("15"));
        editor->findChild<QPushButton *>(QStringLiteral("button2"))->click();
        // Nothing is presented as saved: the editor stays open with its input.
        QVERIFY(editor->isVisible());
        editor->hide();
    }
    // Each path shows the same not-found message.
    QVERIFY(f.boxes().sawText(QStringLiteral("Запись не найдена: она удалена.")));
    QCOMPARE(f.db().rows(QStringLiteral("SELECT * FROM LINESEGMENT ORDER BY l_s_id")), stored);
    // In the cell and type paths the panel reloads and drops the vanished row; the editor path
    // only keeps the editor open.
    if (how != QLatin1String("editor"))
        QCOMPARE(panel::rowOf(f, gone), -1);
}

void TestTaskPanel::boundUserIsOfferedOnlyItsNetwork()
{
    // A new network, substation and line, so the bound user has exactly one line to see.
    const QString network = f.db().scalar(QStringLiteral("INSERT INTO STATION (name) VALUES ('Своя сеть') RETURNING id"));
    const QString substation = f.db().scalar(
        QStringLiteral("INSERT INTO SUBSTATION (name, bs_id) VALUES ('ПС своей сети', %1) RETURNING sbs_id").arg(network));
    const int own = addLine(QStringLiteral("ВЛ своей сети"), {10});
    // The line from addLine is moved under the new substation.
    QVERIFY(f.db().exec(QStringLiteral("UPDATE LINE SET sbs_id = %1 WHERE l_id = %2").arg(substation).arg(own)));
    const auto items = [](const QComboBox *combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    auto *substations = panel::page(f)->findChild<QComboBox *>(QStringLiteral("oneSubstationComboBox"));
    auto *lines = panel::page(f)->findChild<QComboBox *>(QStringLiteral("lineComboBox"));

    // Binds the current user to the new network; it is set back to 0 before the checks, so a
    // failing QCOMPARE cannot leave it set for later cases.
    g_userStationId = network.toInt();
    panel::chooseLine(f, own);
    const QStringList offeredSubstations = items(substations);
    const QStringList offeredLines = items(lines);
    const int ownSegments = panel::page(f)->segments.size();
    // A line of another network, as a stale choice would name it, shows nothing.
    panel::chooseLine(f, line4);
    // A line of another network loads no segments and leaves the line combo without a current
    // item.
    const int foreignSegments = panel::page(f)->segments.size();
    const int foreignLine = lines->currentIndex();
    g_userStationId = 0;

    QCOMPARE(offeredSubstations, QStringList{QStringLiteral("ПС своей сети")});
    QCOMPARE(offeredLines, QStringList{QStringLiteral("ВЛ своей сети")});
    QCOMPARE(ownSegments, 1);
    QCOMPARE(foreignSegments, 0);
    QCOMPARE(foreignLine, -1);
}

void TestTaskPanel::wiresPerPhase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("two") << "2" << "2";
    // 0, a fraction and a statement text all end as 1, both in the database and in the cell.
    QTest::newRow("zero") << "0" << "1";
    QTest::newRow("fraction") << "1.5" << "1";
    // The LINE row count is compared after the edit, so the text must not run as a statement.
    QTest::newRow("statement") << "1); DELETE FROM LINE; --" << "1";
}

void TestTaskPanel::wiresPerPhase()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // The count is taken as text before the edit, for that comparison.
    const QString lines = f.db().scalar(QStringLiteral("SELECT count(*) FROM LINE"));
    panel::chooseLine(f, line4);
    const int row = panel::rowOf(f, segment25);
    panel::edit(f, row, 4, typed);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT p_count FROM LINESEGMENT WHERE l_s_id = 25")), stored);
    QCOMPARE(panel::cell(f, row, 4), stored);
    QCOMPARE(panel::page(f)->segments.at(row).p_count, stored.toInt());
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM LINE")), lines);
    // p_count of segment 25 put back to its seeded 1.
    f.db().exec(QStringLiteral("UPDATE LINESEGMENT SET p_count = 1 WHERE l_s_id = 25"));
}

void TestTaskPanel::wireTypeChangeIsStored()
{
    panel::chooseLine(f, 12);
    QComboBox *types = panel::wireTypes(f, 0);
    // Choosing a type writes its id at once; АС-120/19 is stored as t_w_id 12.
    types->setCurrentIndex(types->findText(QStringLiteral("АС-120/19")));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT t_w_id FROM LINESEGMENT WHERE l_s_id = 32")), QStringLiteral("12"));
    // The reload shows the stored type in a new combo box.
    QCOMPARE(panel::wireTypes(f, 0)->currentText(), QStringLiteral("АС-120/19"));
    // The segments list and the settings page row both follow the new type after the reload.
    QCOMPARE(panel::page(f)->segments.at(0).t_w_id, 12);
    QCOMPARE(f.page()->segmentRows.at(0).typeName, QStringLiteral("АС-120/19"));
    // Seeded type 22 of segment 32 put back.
    f.db().exec(QStringLiteral("UPDATE LINESEGMENT SET t_w_id = 22 WHERE l_s_id = 32"));
}

void TestTaskPanel::archivedValues()
{
    // Five segments of 10 km; the newest task of the line holds two of them
    // (three parts), the second without its temperature.
    const int lineId = addLine(QStringLiteral("Архивная"), {10, 10, 10, 10, 10});
    // The older task, dated January, whose values must not appear.
    addTask(lineId, QStringLiteral("12:9;9;9;9;9;9;|"), QStringLiteral("2024-01-01 10:00:00"));
    // The newer task wins. Parts follow Vv;Ang;Lgu;bg;gamma;T, so the first part gives T -10, Vv
    // 3, Ang 30 and Lgu "2,5" read as 2.5 km, which is 25 % of 10 km; the second part has no T and
    // falls back to -5.
    addTask(lineId, QStringLiteral("12:3;30;2,5;1.2;0.5;-10;|12:4;60;15;0.8;0.7;;|"),
            QStringLiteral("2024-02-01 10:00:00"));
    // valueOfDefault must start false, or the archive is not read.
    QVERIFY(!f.window().valueOfDefault);
    panel::chooseLine(f, lineId);
    QCOMPARE(iceCells(f, 0), (QStringList{"-10", "3", "30", "2.5", "25", "1.2", "0.5"}));
    // 15 km iced is more than the segment: held at its 10 km.
    QCOMPARE(iceCells(f, 1), (QStringList{"-5", "4", "60", "10", "100", "0.8", "0.7"}));
    // Segments beyond the task's two parts get the defaults.
    for (int row = 2; row < 5; ++row)
        QCOMPARE(iceCells(f, row), defaults);
    // The archived thicknesses 1.2 and 0.8 replace the default 0.6 in the segments list too.
    QCOMPARE(panel::page(f)->segments.at(0).bg, 1.2);
    QCOMPARE(panel::page(f)->segments.at(1).bg, 0.8);
    // The iced lengths sum to 2.5 + 10 = 12.5 km.
    QCOMPARE(panel::page(f)->findChild<QLabel *>(QStringLiteral("label2"))->text(),
             QStringLiteral("Протяженность линии: 50 км.\nПротяженность гололеда: 12.5 км."));

    // With defaults wanted at every calculation the archive is not read.
    f.window().valueOfDefault = true;
    panel::chooseLine(f, lineId);
    // Set back right after the load, before any check can fail.
    f.window().valueOfDefault = false;
    for (int row = 0; row < 5; ++row)
        QCOMPARE(iceCells(f, row), defaults);
}

void TestTaskPanel::archivedTaskRepeat()
{
    const int lineId = addLine(QStringLiteral("Повтор"), {10, 10, 10});
    // Dated 2024, but with one part for three segments.
    const int fewer = addTask(lineId, QStringLiteral("12:3;30;2.5;1.2;0.5;-10;|"), QStringLiteral("2024-01-01"));
    // Three parts for the three segments, and older than the other task, so picking the newest
    // task would not choose it.
    const int matching = addTask(lineId, QStringLiteral("12:1;0;1;1;0.8;-1;|12:2;0;2;1;0.8;-2;|12:6;90;3;1;0.8;-3;|"),
                                 QStringLiteral("2023-01-01"));
    MainWindow &w = f.window();

    // The archive's repeat: a task of another segment count cannot be restored.
    w.archiveRestoring = 1;
    // The archive restore runs with archiveRestoring and archiveTaskId set around
    // selectArchiveTaskLine; archiveRestoring goes back to 0 right after the call.
    w.taskState.archiveTaskId = fewer;
    panel::page(f)->selectArchiveTaskLine();
    w.archiveRestoring = 0;
    QVERIFY(f.boxes().sawText(QStringLiteral("Восстановление из архива невозможно")));
    QCOMPARE(f.boxes().seen().last().title, QStringLiteral("Ошибка"));
    // A refused restore leaves no line, no segments and archiveTaskId 0.
    QVERIFY(panel::page(f)->segments.isEmpty());
    QCOMPARE(panel::page(f)->comboText(QStringLiteral("lineComboBox")), QString());
    QCOMPARE(w.taskState.archiveTaskId, 0);

    // The repeated task's values, not the line's newest ones.
    f.boxes().clear();
    // Another line is chosen first, so the restore must switch to the task's line and its
    // substation 3 from addLine.
    w.setChosenLineId(4);
    w.archiveRestoring = 1;
    w.taskState.archiveTaskId = matching;
    panel::page(f)->selectArchiveTaskLine();
    w.archiveRestoring = 0;
    QVERIFY(f.boxes().seen().isEmpty());
    QCOMPARE(w.chosenLineId(), lineId);
    QCOMPARE(w.chosenSubstationId(), 3);
    QCOMPARE(panel::page(f)->comboText(QStringLiteral("lineComboBox")), QStringLiteral("Повтор"));
    // The third part gives T -3, Vv 6, Ang 90, 3 km which is 30 %, thickness 1 and gamma 0.8.
    QCOMPARE(iceCells(f, 2), (QStringList{"-3", "6", "90", "3", "30", "1", "0.8"}));
}

void TestTaskPanel::closedDialogsLeaveNoIceValuesBehind_data()
{
    QTest::addColumn<bool>("editor"); // else the ice dialog
    QTest::addColumn<bool>("cancelled"); // else closed by its title bar
    QTest::newRow("ice dialog, cancel") << false << true;
    QTest::newRow("ice dialog, closed") << false << false;
    QTest::newRow("editor, cancel") << true << true;
    QTest::newRow("editor, closed") << true << false;
}

void TestTaskPanel::closedDialogsLeaveNoIceValuesBehind()
{
    QFETCH(bool, editor);
    QFETCH(bool, cancelled);
    // The data tag names the line, so each row gets its own.
    const int lineId = addLine(QString::fromUtf8(QTest::currentDataTag()), {10, 10});
    // The second part gives 5 of 10 km, 50 %, and T -2.
    addTask(lineId, QStringLiteral("12:3;30;2,5;1.2;0.5;-10;|12:4;60;5;0.8;0.7;-2;|"),
            QStringLiteral("2024-03-01 10:00:00"));
    panel::chooseLine(f, line4);
    QWidget *dialog = editor ? static_cast<QWidget *>(f.window().segmentEditor)
                             : static_cast<QWidget *>(f.window().iceDialog);
    doubleClickCell(f, 0, 10, editor ? Qt::RightButton : Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    // button1 ends either dialog in the cancel rows; the other rows close the window instead.
    if (cancelled)
        dialog->findChild<QPushButton *>(QStringLiteral("button1"))->click();
    else
        dialog->close();
    QVERIFY(!dialog->isVisible());

    // The next line shows its newest task's values, not those of the line the dialog was opened on.
    panel::chooseLine(f, lineId);
    QCOMPARE(iceCells(f, 0), (QStringList{"-10", "3", "30", "2.5", "25", "1.2", "0.5"}));
    QCOMPARE(iceCells(f, 1), (QStringList{"-2", "4", "60", "5", "50", "0.8", "0.7"}));
    // Nothing the dialog held is left in segmentIce.
    QVERIFY(panel::page(f)->segmentIce.isEmpty());
}

void TestTaskPanel::rights_data()
{
    QTest::addColumn<QString>("lacking");
    QTest::addColumn<bool>("segmentEditable");
    QTest::addColumn<bool>("addOffered");
    QTest::addColumn<bool>("deleteOffered");
    // Each row takes one right away from a new user; the three columns say what that user may
    // still do.
    QTest::newRow("no editing") << "IsCalcEdit" << false << true << true;
    QTest::newRow("no creating") << "IsCalcCreate" << true << false << true;
    QTest::newRow("no deleting") << "IsCalcDelete" << true << true << false;
}

void TestTaskPanel::rights()
{
    QFETCH(QString, lacking);
    QFETCH(bool, segmentEditable);
    QFETCH(bool, addOffered);
    QFETCH(bool, deleteOffered);
    // One user per right, such as "no_iscalcedit".
    const QString user = QStringLiteral("no_") + lacking.toLower();
    panel::addUserLacking(f, user, lacking);
    QVERIFY(panel::loginAs(f, user, QStringLiteral("p")));
    f.window().showPage(1);
    panel::chooseLine(f, line4);
    QTableWidget *table = panel::table(f);
    const int row = panel::rowOf(f, segment25);
    // Length, wires per phase and wire type follow the edit right together.
    QCOMPARE(bool(table->item(row, 2)->flags() & Qt::ItemIsEditable), segmentEditable);
    QCOMPARE(bool(table->item(row, 4)->flags() & Qt::ItemIsEditable), segmentEditable);
    QCOMPARE(panel::wireTypes(f, row)->isEnabled(), segmentEditable);
    // Ice and weather values stay editable for everyone.
    for (int column : {5, 6, 7, 8, 9, 11})
        QVERIFY(table->item(row, column)->flags() & Qt::ItemIsEditable);
    // A length edit reaches the database only with the edit right; without it 10 stays.
    panel::edit(f, row, 2, QStringLiteral("12"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT length FROM LINESEGMENT WHERE l_s_id = 25")),
             segmentEditable ? QStringLiteral("12") : QStringLiteral("10"));
    // A temperature edit is accepted for every user.
    panel::edit(f, row, 5, QStringLiteral("-3"));
    QCOMPARE(panel::cell(f, row, 5), QStringLiteral("-3"));

    QCOMPARE(panel::button(f, "button3")->isEnabled(), addOffered);
    // A click on an ice column selects the row; edit is then enabled for every user, while add and
    // delete follow their rights.
    clickCell(f, row, 5);
    QVERIFY(panel::button(f, "button1")->isEnabled());
    QCOMPARE(panel::button(f, "button2")->isEnabled(), deleteOffered);

    // Seeded length restored and admin logged in again, so later cases run with full rights.
    f.db().exec(QStringLiteral("UPDATE LINESEGMENT SET length = 10 WHERE l_s_id = 25"));
    QVERIFY(panel::loginAs(f, QStringLiteral("admin"), QStringLiteral("qorst")));
}

void TestTaskPanel::buttonsFollowTheChoice()
{
    CNewTask *page = panel::page(f);
    // With no line and no row, every button starts disabled.
    for (const char *name : {"button3", "button1", "button2"})
        QVERIFY2(!panel::button(f, name)->isEnabled(), name);
    // Adding needs a line: the command says so when it has none.
    QVERIFY(QMetaObject::invokeMethod(page, "on_button3_clicked"));
    // invokeMethod calls the slot directly, since a disabled button ignores clicks; the slot shows
    // one error box and opens no editor.
    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Ошибка"));
    QCOMPARE(f.boxes().seen().first().text, QStringLiteral("Сначала выберите линию."));
    QVERIFY(!f.window().segmentEditor->isVisible());

    panel::chooseLine(f, line4);
    QVERIFY(panel::button(f, "button3")->isEnabled());
    QVERIFY(!panel::button(f, "button1")->isEnabled());
    // A line alone enables adding; currentRow -1 means no row is chosen yet.
    QCOMPARE(page->currentRow, -1);

    const int mark = f.journalMark();
    // A click on row 1, column 2 selects the row, enables edit and delete, and writes one journal
    // line naming the column.
    clickCell(f, 1, 2);
    QCOMPARE(page->currentRow, 1);
    QVERIFY(panel::button(f, "button1")->isEnabled());
    QVERIFY(panel::button(f, "button2")->isEnabled());
    QCOMPARE(f.journalSince(mark),
             QStringList{"INFO|Vintaro.MainWindow|Главная форма: Редактирование линии, установлено в столбце: 1"});
    // Column 0 gives up the choice of the buttons but keeps the row.
    clickCell(f, 2, 0);
    QCOMPARE(page->currentRow, 1);
    QVERIFY(!panel::button(f, "button1")->isEnabled());
    QVERIFY(!panel::button(f, "button2")->isEnabled());

    // The add command opens the editor for a new segment with one ice record per row.
    panel::button(f, "button3")->click();
    CeditLineOnMainForm *editor = f.window().segmentEditor;
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->mode, QStringLiteral("add"));
    QCOMPARE(page->segmentIce.size(), 3);
    editor->hide();
}

void TestTaskPanel::deleteAsksAndReloads()
{
    const int lineId = addLine(QStringLiteral("Удаление"), {10, 12});
    panel::chooseLine(f, lineId);
    panel::edit(f, 0, 5, QStringLiteral("-12"));
    // Row 0 gets -12 before the delete, to check it survives the reload.
    clickCell(f, 1, 1);
    // With No the box appears once and nothing is deleted.
    f.boxes().answer(QMessageBox::No);
    panel::button(f, "button2")->click();
    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Вопрос"));
    QCOMPARE(f.boxes().seen().first().text, QStringLiteral("Удалить запись?"));
    QCOMPARE(panel::page(f)->segments.size(), 2);

    f.boxes().answer(QMessageBox::Yes);
    panel::button(f, "button2")->click();
    // Only the first segment, "Удаление-0", remains.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT string_agg(name, ',') FROM LINESEGMENT WHERE l_id = %1").arg(lineId)),
             QStringLiteral("Удаление-0"));
    QCOMPARE(panel::page(f)->segments.size(), 1);
    QCOMPARE(panel::table(f)->rowCount(), 1);
    QCOMPARE(f.page()->segmentRows.size(), 1);
    QCOMPARE(panel::page(f)->comboText(QStringLiteral("lineComboBox")), QStringLiteral("Удаление"));
    // The remaining segment keeps the temperature typed for it.
    QCOMPARE(panel::cell(f, 0, 5), QStringLiteral("-12"));
    // The reload keeps the typed value and leaves segmentIce empty.
    QVERIFY(panel::page(f)->segmentIce.isEmpty());
}

void TestTaskPanel::refusedDeleteShowsTheServerText()
{
    const int lineId = addLine(QStringLiteral("Защищенная"), {10});
    // A trigger makes the server raise an error on every LINESEGMENT delete.
    QVERIFY(f.db().exec(QStringLiteral(
        "CREATE FUNCTION refuse_segment_delete() RETURNS trigger AS $$ BEGIN "
        "RAISE EXCEPTION 'участок защищен от удаления'; END $$ LANGUAGE plpgsql; "
        "CREATE TRIGGER refuse_delete BEFORE DELETE ON LINESEGMENT FOR EACH ROW "
        "EXECUTE FUNCTION refuse_segment_delete();")));
    panel::chooseLine(f, lineId);
    clickCell(f, 0, 1);
    const int mark = f.journalMark();
    f.boxes().answer(QMessageBox::Yes);
    panel::button(f, "button2")->click();
    // Dropped before the checks, so a failing check cannot leave the trigger for later cases.
    f.db().exec(QStringLiteral("DROP TRIGGER refuse_delete ON LINESEGMENT; DROP FUNCTION refuse_segment_delete();"));

    // Two boxes: the question, then the error carrying the server text; no journal line, and the
    // segment stays.
    QCOMPARE(f.boxes().seen().size(), 2);
    QCOMPARE(f.boxes().seen().last().title, QStringLiteral("Ошибка"));
    QVERIFY(f.boxes().seen().last().text.contains(QStringLiteral("участок защищен от удаления")));
    QCOMPARE(f.journalSince(mark), QStringList());
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM LINESEGMENT WHERE l_id = %1").arg(lineId)),
             QStringLiteral("1"));
    QCOMPARE(panel::page(f)->segments.size(), 1);
}

void TestTaskPanel::doubleClicksOpenTheDialogs()
{
    panel::chooseLine(f, 5);
    MainWindow &w = f.window();
    // Left on the thickness: the ice dialog for that row.
    doubleClickCell(f, 1, 10, Qt::LeftButton);
    QVERIFY(w.iceDialog->isVisible());
    QCOMPARE(w.iceDialog->caller, QStringLiteral("CNewTask"));
    QCOMPARE(panel::page(f)->currentRow, 1);
    QCOMPARE(panel::page(f)->segmentIce.size(), 2);
    w.iceDialog->hide();
    // caller is cleared after hiding, so the next check does not see this one's caller.
    w.iceDialog->caller.clear();

    // Right anywhere on a row: the editor for that segment.
    doubleClickCell(f, 0, 6, Qt::RightButton);
    // A right double click on any column opens the editor in edit mode and selects that row.
    QVERIFY(w.segmentEditor->isVisible());
    QCOMPARE(w.segmentEditor->mode, QStringLiteral("edit"));
    QCOMPARE(panel::page(f)->currentRow, 0);
    w.segmentEditor->hide();

    // Left elsewhere opens the cell's own editor, not a dialog.
    doubleClickCell(f, 0, 6, Qt::LeftButton);
    QVERIFY(!w.iceDialog->isVisible());
    QVERIFY(!w.segmentEditor->isVisible());
    // The in-cell editor is a QLineEdit child of the viewport.
    const auto *cellEditor = panel::table(f)->viewport()->findChild<QLineEdit *>();
    QVERIFY(cellEditor && cellEditor->isVisible());
}

void TestTaskPanel::combosOnlyShowTheLine()
{
    panel::chooseLine(f, 5);
    auto *lines = panel::page(f)->findChild<QComboBox *>(QStringLiteral("lineComboBox"));
    auto *substations = panel::page(f)->findChild<QComboBox *>(QStringLiteral("oneSubstationComboBox"));
    const int line = lines->currentIndex();
    const int substation = substations->currentIndex();
    // Both combos must ignore arrow keys, the wheel and clicks.
    for (QComboBox *combo : {lines, substations}) {
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Up);
        // A delta of -120 is one wheel step down.
        QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        QTest::mouseClick(combo, Qt::LeftButton);
        // The press does not open the list; it opens the substation-line form in lineChoiceMode 1,
        // which is hidden again each time.
        QVERIFY(!combo->view()->isVisible());
        // The left press opens the network tree to choose a line instead.
        CsubstationLineForm *tree = f.window().substationLineForm;
        QVERIFY(tree->isVisible());
        QCOMPARE(tree->lineChoiceMode, 1);
        tree->hide();
    }
    QCOMPARE(lines->currentIndex(), line);
    QCOMPARE(substations->currentIndex(), substation);
    QCOMPARE(f.window().chosenLineId(), 5);
    QCOMPARE(panel::page(f)->segments.first().l_id, 5);
}

void TestTaskPanel::guiIniOrderAndWidths()
{
    // Column 3 saved first, columns 0 to 2 after it, every column 40 + 5 · pos wide.
    QFile file(QStringLiteral("gui.ini"));
    // gui.ini is written in the working directory.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NewDataSet>\n";
    for (int pos = 0; pos < 12; ++pos) {
        // Visual places: pos 3 goes first, 0 to 2 move one place right and 4 to 11 stay; widths
        // are 40 + 5 · pos, so pos 4 is 60 and pos 11 is 95.
        const int visual = pos == 3 ? 0 : (pos < 3 ? pos + 1 : pos);
        xml += QStringLiteral("<sublineTableWidget><pos>%1</pos><pos_new>%2</pos_new><size>%3</size>"
                              "</sublineTableWidget>\n")
                   .arg(pos)
                   .arg(visual)
                   .arg(40 + 5 * pos)
                   .toUtf8();
    }
    xml += "</NewDataSet>\n";
    file.write(xml);
    file.close();
    // The page reads gui.ini when constructed; the file is removed at once, so pages made later in
    // the run get the default layout.
    CNewTask fresh;
    QFile::remove(QStringLiteral("gui.ini"));
    const QHeaderView *header = fresh.findChild<QTableWidget *>(QStringLiteral("sublineTableWidget"))->horizontalHeader();
    // Logical 3 sits at visual 0, 0 at visual 1, 2 at visual 3, and 4 keeps its place.
    QCOMPARE(header->logicalIndex(0), 3);
    QCOMPARE(header->logicalIndex(1), 0);
    QCOMPARE(header->logicalIndex(3), 2);
    QCOMPARE(header->logicalIndex(4), 4);
    QCOMPARE(header->sectionSize(4), 60);
    QCOMPARE(header->sectionSize(11), 95);

    // A width the user changed holds through the reload of every edit.
    panel::chooseLine(f, line4);
    QHeaderView *shown = panel::table(f)->horizontalHeader();
    // Width and order are changed by hand on the fixture's table.
    shown->resizeSection(4, 137);
    shown->moveSection(shown->visualIndex(7), 2);
    // The edit reloads the table; width 137 and the moved column must both survive.
    panel::edit(f, 0, 5, QStringLiteral("-6"));
    QCOMPARE(shown->sectionSize(4), 137);
    QCOMPARE(shown->visualIndex(7), 2);
    // Order and width 80 put back.
    shown->moveSection(2, 7);
    shown->resizeSection(4, 80);
}

void TestTaskPanel::guiIniBlockIsWrittenFirst()
{
    QHeaderView *header = panel::table(f)->horizontalHeader();
    // Column 3 moved to visual 0 and column 5 widened to 123, then saved.
    header->moveSection(header->visualIndex(3), 0);
    header->resizeSection(5, 123);
    f.window().saveGuiSettings();
    QFile file(QStringLiteral("gui.ini"));
    QDomDocument doc;
    QVERIFY(file.open(QIODevice::ReadOnly) && doc.setContent(&file));
    file.close();
    // The file is removed and the header restored before the checks, so a failing check leaves
    // neither behind.
    QFile::remove(QStringLiteral("gui.ini"));
    header->moveSection(0, 3);
    header->resizeSection(5, 100);

    // The NewDataSet root must begin with twelve sublineTableWidget blocks in pos order 0 to 11,
    // each holding pos, pos_new and size in that order.
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("NewDataSet"));
    QDomElement column = doc.documentElement().firstChildElement();
    for (int pos = 0; pos < 12; ++pos, column = column.nextSiblingElement()) {
        QCOMPARE(column.tagName(), QStringLiteral("sublineTableWidget"));
        QDomElement child = column.firstChildElement();
        QCOMPARE(child.tagName(), QStringLiteral("pos"));
        QCOMPARE(child.text().toInt(), pos);
        child = child.nextSiblingElement();
        QCOMPARE(child.tagName(), QStringLiteral("pos_new"));
        // pos_new follows the same mapping as in guiIniOrderAndWidths; only column 5's width is
        // checked.
        QCOMPARE(child.text().toInt(), pos == 3 ? 0 : (pos < 3 ? pos + 1 : pos));
        child = child.nextSiblingElement();
        QCOMPARE(child.tagName(), QStringLiteral("size"));
        if (pos == 5)
            QCOMPARE(child.text().toInt(), 123);
    }
    // After the twelve blocks comes either nothing or an element of another kind.
    QVERIFY(column.isNull() || column.tagName() != QStringLiteral("sublineTableWidget"));
}

QTEST_MAIN(TestTaskPanel)
#include "tst_taskpanel.moc"
