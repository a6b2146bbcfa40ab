/*
 * Drives the protection-wire type list and its add/edit dialog end to end, against a started
 * program and a test database. Each slot seeds TYPEWIRES_USER and TROSWIRE_USER rows, opens the
 * list through its menu action, and clicks rows and cells. It then compares what the lower table
 * shows with what the database, the journal and the message boxes hold afterwards. The helpers in
 * the anonymous namespace read the lower table and type into its cells through the view's own item
 * editor, so the list's real commit path runs. init calls openDatabase before each slot and
 * cleanup closes the program after it, so seeded rows never leak from one slot into the next.
 */
#include "handbook/CaddTypeTros.h"
#include "handbook/CtypeTrosForm.h"
#include "handbook/CtypeWireForm.h"
#include "handbook/SteelWireTables.h"
#include "handbook/TrosTableText.h"
#include "tests/support/LaptopScreen.h"
#include "tests/handbook/MissingTableDialogDriver.h"
#include "tests/handbook/RefBookDriver.h"

#include <QDomDocument>
#include <QScreen>
#include <QStandardItemModel>

#include <cmath>

using namespace refbook;

namespace {
// Background colour of catalogue rows; openedFromTheMenuWithNoTypeChosen checks that user rows
// carry no brush at all.
const QColor kCatalogueShade(240, 240, 210);

// The list's lower table, found by its object name under the list widget.
QTableWidget *irxTable(const QWidget *list)
{
    return child<QTableWidget>(list, "tableWidget_2");
}

// Scans column 0 top to bottom and returns the first row whose text matches; -1 when no row does,
// which deleteRemovesTypeAndTable uses to show a type is gone.
int rowOfName(const QTableWidget *table, const QString &name)
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->text() == name)
            return row;
    return -1;
}

// Each line of the lower table as current|resistance|reactance.
QStringList irxLines(const QWidget *list)
{
    // Reads every row of the lower table, so an empty table gives an empty list. A missing value
    // is an empty field, as in "60||0.7".
    const QTableWidget *table = irxTable(list);
    QStringList lines;
    for (int row = 0; row < table->rowCount(); ++row)
        lines << QStringLiteral("%1|%2|%3")
                     .arg(table->item(row, 0)->text(), table->item(row, 1)->text(), table->item(row, 2)->text());
    return lines;
}

// True only when the ItemIsEditable flag is set; the tests use it to tell catalogue rows and
// rights-restricted tables from the user's editable ones.
bool editable(const QTableWidget *table, int row, int column)
{
    return table->item(row, column)->flags() & Qt::ItemIsEditable;
}

// Types into a cell of the lower table through its editor, as a user does.
void typeIntoCell(QTableWidget *table, int row, int column, const QString &text)
{
    // The cell rectangle in viewport coordinates; both the click and the double click go to its
    // centre so they hit the same item.
    const QRect cell = table->visualItemRect(table->item(row, column));
    // A double click is a press, a release and the second press.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    // An editor closed before is deleted later: the open one is the visible one.
    QLineEdit *editor = nullptr;
    for (QLineEdit *each : table->viewport()->findChildren<QLineEdit *>())
        if (each->isVisible())
            editor = each;
    // A failed QVERIFY returns only from this helper, so the calling slot still records the
    // failure but keeps running its later lines.
    QVERIFY(editor);
    // Selecting all and pressing Delete empties the editor first, so the typed text replaces the
    // old value instead of being appended; an empty text leaves the cell blank, which the
    // "emptied" case relies on.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    // Return closes the editor and hands its text to the view for committing.
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the editor's text in a queued call.
    QCoreApplication::processEvents();
}

// Formats an expected vector with formatTrosList so it can be compared as a string with the
// semicolon lists stored in TROSWIRE_USER.
QString joined(const std::vector<double> &values)
{
    return formatTrosList(values.data(), static_cast<int>(values.size()));
}
}

// Takes m_db, m_app and the start, close and journal helpers from StartedProgramFixture; QtTest
// runs init before and cleanup after every private slot.
class TestProtectionWires : public QObject, protected StartedProgramFixture
{
    Q_OBJECT

private:
    // User type 1 ("ТК-проба", listed as 1001) with a three-point table.
    void addUserType(bool withTable = true)
    {
        // On the fresh table this type becomes t_w_id 1, which is the id the TROSWIRE_USER row
        // below points at and which later checks such as "2|ТК-вторая" depend on.
        QVERIFY(m_db->exec(QStringLiteral(
            "INSERT INTO TYPEWIRES_USER (name, mk_w_id, sal, sst, mal, mst, dpr, r20, b, dst, maxTempInLongTime) "
            "VALUES ('ТК-проба', 14, 0, 50, 0, 400, 0.9, 3.1, 1, 0, 200)")));
        // With withTable false the type has no table row, which the missing-table and
        // several-tables slots build on.
        if (withTable)
            QVERIFY(m_db->exec(QStringLiteral("INSERT INTO TROSWIRE_USER (t_w_id, I, X, R) "
                                              "VALUES (1, '20;40;60', '0.5;0.6;0.7', '1;2;3')")));
    }
    // Triggers the menu action and returns the main window's typeTrosForm. The same form object is
    // reused each time, which is why a second opening can be checked for reset state.
    CtypeTrosForm *openList()
    {
        m_app->window.findChild<QAction *>(QStringLiteral("action_11"))->trigger();
        return m_app->window.typeTrosForm;
    }
    // The list opened from the menu with the user type's three-point table shown.
    CtypeTrosForm *openUserTypeTable()
    {
        // Rows go in before the program starts, so the list already sees them when it is built and
        // opened.
        addUserType();
        startWithJournal();
        CtypeTrosForm *list = openList();
        // Clicking column 0 of the user's row selects it and fills the lower table with its three
        // points.
        clickCell(tableOf(list), rowOfName(tableOf(list), QStringLiteral("ТК-проба")), 0);
        return list;
    }
    // The add/edit dialog lives as a CaddTypeTros child of the list, and the same object serves
    // both Add and Edit.
    CRefBookEditBase *dialogOfList(CtypeTrosForm *list) { return list->findChild<CaddTypeTros *>(); }
    // Types every field with decimal commas, as a user would. Only name, steel section, r20 and
    // x200 vary; dpr 0,92, mst 389 and temperature 250 later come back as 0.92|389|250 in
    // TYPEWIRES_USER.
    void fillDialog(CRefBookEditBase *dialog, const QString &name, const QString &steel, const QString &r20,
                    const QString &x200)
    {
        enter(dialog, QStringLiteral("Name"), name);
        enter(dialog, QStringLiteral("SAl"), QStringLiteral("0"));
        enter(dialog, QStringLiteral("Sst"), steel);
        enter(dialog, QStringLiteral("dpr"), QStringLiteral("0,92"));
        enter(dialog, QStringLiteral("mAl"), QStringLiteral("0"));
        enter(dialog, QStringLiteral("mst"), QStringLiteral("389"));
        enter(dialog, QStringLiteral("r20"), r20);
        enter(dialog, QStringLiteral("X200"), x200);
        enter(dialog, QStringLiteral("maxTempInLongTime"), QStringLiteral("250"));
    }

private slots:
    // The sizes the lists are given are those on a screen that holds them.
    void initTestCase() { setPrimaryScreenSize(); }
    void init();
    void cleanup();
    void openedFromTheMenuWithNoTypeChosen();
    void catalogueTablesAreReadOnly();
    void changedCellWritesItsColumn();
    void editorTakesDigitsAndOneSeparator_data();
    void editorTakesDigitsAndOneSeparator();
    void badCellIsRefusedAndRestored_data();
    void badCellIsRefusedAndRestored();
    void cellsNeedTheRightToEdit();
    void firstOfSeveralTablesIsShownAndWritten();
    void missingTableOffersItsDialog();
    void deleteRemovesTypeAndTable();
    void addedTypeGetsItsComputedTable_data();
    void addedTypeGetsItsComputedTable();
    void classesOtherThanProtectionWiresCannotBeChosen();
    void editReplacesTypeAndTable();
    void refusedTableKeepsTheTypeAsItWas();
    void guiIniKeepsWidthsAndSizes();
    void interpolationThroughTheWindow();
};

void TestProtectionWires::init()
{
    openDatabase();
}

void TestProtectionWires::cleanup()
{
    closeProgram();
}

// Checks the first opening: modality, headers, catalogue shading, column widths, and the reset to
// nothing chosen on reopening.
void TestProtectionWires::openedFromTheMenuWithNoTypeChosen()
{
    addUserType();
    startWithJournal();
    // The mark is taken after start-up, so only lines journaled while the book is in use are
    // compared at the end.
    const QString mark = journalMark(*m_db);
    CtypeTrosForm *list = openList();
    QVERIFY(list->isVisible());
    // ApplicationModal blocks every other window of the program while the list is open.
    QCOMPARE(list->windowModality(), Qt::ApplicationModal);
    QTableWidget *table = tableOf(list);
    QCOMPARE(headerTexts(table), (QStringList{"Тип троса", "Сечение, \nмм²", "Диаметр \nтроса, \nсм",
                                              "Масса \nстали, \nкг/км", "Максимальная\nтемпература\nтроса, °С"}));
    QCOMPARE(headerTexts(irxTable(list)), (QStringList{"Ток, А", "R20, Ом/км", "Xвн, Ом/км"}));
    // The 14 catalogue protection wires by name, then the user's.
    QCOMPARE(table->rowCount(), 15);
    // Among the 14 catalogue rows sorted by name, С-50 sits at index 12; the user's type follows
    // the catalogue at index 14.
    QCOMPARE(rowOfName(table, QStringLiteral("С-50")), 12);
    QStringList cells;
    // Gathers С-50's five cells and checks that each catalogue cell carries the shade while the
    // matching user cell has no brush.
    for (int column = 0; column < 5; ++column) {
        cells << table->item(12, column)->text();
        QCOMPARE(table->item(12, column)->background().color(), kCatalogueShade);
        QCOMPARE(table->item(14, column)->background().style(), Qt::NoBrush);
    }
    QCOMPARE(cells.join('|'), QStringLiteral("С-50|50|0.92|389|250"));
    QCOMPARE(table->item(14, 0)->text(), QStringLiteral("ТК-проба"));
    // Column 0 stretches to fill the width, so its entry is a placeholder and only columns 1 to 4
    // are compared.
    const int widths[5] = {0, 80, 80, 80, 115};
    for (int column = 1; column < 5; ++column)
        QCOMPARE(table->horizontalHeader()->sectionSize(column), widths[column]);
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    // Nothing is chosen yet, so the lower table starts with no rows.
    QCOMPARE(irxTable(list)->rowCount(), 0);

    // Whatever was chosen before, the menu opens the window with nothing chosen.
    clickCell(table, 14, 0);
    QCOMPARE(irxTable(list)->rowCount(), 3);
    // Closing only hides the list; the pointer stays valid and the same widget is shown again by
    // openList.
    button(list, "closeButton")->click();
    QVERIFY(!list->isVisible());
    openList();
    QCOMPARE(irxTable(list)->rowCount(), 0);
    // selectedRow -1 marks the nothing-chosen state, and with it Edit and Delete stay disabled.
    QCOMPARE(list->selectedRow, -1);
    QVERIFY(!button(list, "editButton")->isEnabled());
    QVERIFY(!button(list, "deleteButton")->isEnabled());
    // The book journals nothing.
    QVERIFY(journalSince(*m_db, mark).isEmpty());
}

void TestProtectionWires::catalogueTablesAreReadOnly()
{
    // The user type is inserted without a table; the next insert gives it one whose row id clashes
    // with a catalogue row.
    addUserType(false);
    // The user's table row has the id of С-50's catalogue row: showing С-50 must not write into it.
    QVERIFY(m_db->exec(QStringLiteral(
        "INSERT INTO TROSWIRE_USER (id, t_w_id, I, X, R) OVERRIDING SYSTEM VALUE "
        "SELECT id, 1, '20;40;60', '0.5;0.6;0.7', '1;2;3' FROM TROSWIRE "
        "WHERE t_w_id = (SELECT t_w_id FROM TYPEWIRES WHERE name = 'С-50')")));
    startWithJournal();
    CtypeTrosForm *list = openList();
    QTableWidget *table = tableOf(list);
    // С-50's catalogue table has ten points, from 20 to 200 in steps of 20.
    clickCell(table, rowOfName(table, QStringLiteral("С-50")), 1);
    QCOMPARE(irxLines(list),
             (QStringList{"20|3.2|0.66", "40|3.35|0.77", "60|3.5|0.89", "80|3.7|1.03", "100|3.9|1.21", "120|4|1.3",
                          "140|3.75|1.19", "160|3.6|1.12", "180|3.52|1.07", "200|3.35|1.04"}));
    // Every column of a catalogue table is read-only, and a catalogue type can be neither edited
    // nor deleted.
    for (int column = 0; column < 3; ++column)
        QVERIFY(!editable(irxTable(list), 0, column));
    QVERIFY(!button(list, "editButton")->isEnabled());
    QVERIFY(!button(list, "deleteButton")->isEnabled());

    // For the user's table only the first column stays read-only; the other two columns can be
    // edited.
    clickCell(table, rowOfName(table, QStringLiteral("ТК-проба")), 1);
    QCOMPARE(irxLines(list), (QStringList{"20|1|0.5", "40|2|0.6", "60|3|0.7"}));
    QVERIFY(!editable(irxTable(list), 1, 0));
    QVERIFY(editable(irxTable(list), 1, 1));
    QVERIFY(editable(irxTable(list), 1, 2));
    QVERIFY(button(list, "editButton")->isEnabled());
    QVERIFY(button(list, "deleteButton")->isEnabled());
    // Showing a table writes nothing back.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT I, X, R FROM TROSWIRE_USER")), QStringList{"20;40;60|0.5;0.6;0.7|1;2;3"});
}

void TestProtectionWires::changedCellWritesItsColumn()
{
    CtypeTrosForm *list = openUserTypeTable();
    // Typed with a comma, the cell shows a point, and the stored R list becomes 1;1.25;3.
    typeIntoCell(irxTable(list), 1, 1, QStringLiteral("1,25"));
    QCOMPARE(irxTable(list)->item(1, 1)->text(), QStringLiteral("1.25"));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT I, X, R FROM TROSWIRE_USER")), QStringList{"20;40;60|0.5;0.6;0.7|1;1.25;3"});
    typeIntoCell(irxTable(list), 2, 2, QStringLiteral("0,75"));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT I, X, R FROM TROSWIRE_USER")),
             QStringList{"20;40;60|0.5;0.6;0.75|1;1.25;3"});
    // Valid input raises no message box at all.
    QVERIFY(m_app->boxes.seen().isEmpty());
}

// The editor drops keystrokes it does not accept. "-1,5" becomes 1,5, giving 1.5; in "1,2.5" the
// second separator is dropped, leaving 1,25; in "2e3x" both letters are dropped, leaving 23.
void TestProtectionWires::editorTakesDigitsAndOneSeparator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // the resistance list afterwards
    QTest::newRow("minus sign") << "-1,5" << "1;1.5;3";
    QTest::newRow("second separator") << "1,2.5" << "1;1.25;3";
    QTest::newRow("letters and exponent") << "2e3x" << "1;23;3";
}

void TestProtectionWires::editorTakesDigitsAndOneSeparator()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    CtypeTrosForm *list = openUserTypeTable();
    typeIntoCell(irxTable(list), 1, 1, typed);
    // Filtered input is not a refusal: no box appears, and the value is stored.
    QVERIFY(m_app->boxes.seen().isEmpty());
    // section(';', 1, 1) picks the second entry, so "1;1.25;3" gives "1.25" for the edited row.
    QCOMPARE(irxTable(list)->item(1, 1)->text(), stored.section(';', 1, 1));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT R FROM TROSWIRE_USER")), stored);
}

void TestProtectionWires::badCellIsRefusedAndRestored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // An empty cell and a lone point both fail the number check, each with a warning naming the
    // R20 column.
    QTest::newRow("emptied") << "" << "Внимание" << "Неверное число в поле \"R20, Ом/км\"";
    QTest::newRow("a point alone") << "." << "Внимание" << "Неверное число в поле \"R20, Ом/км\"";
    // A number, but longer than the column holds: the database refuses it.
    QTest::newRow("refused by the database") << "0," + QString(520, '7') << "Ошибка" << "Данные не сохранены:\n";
}

void TestProtectionWires::badCellIsRefusedAndRestored()
{
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, message);
    CtypeTrosForm *list = openUserTypeTable();
    typeIntoCell(irxTable(list), 1, 1, typed);
    // Exactly one box per refused edit; afterwards the cell shows its old value again and the
    // stored lists stay 1;2;3.
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, title);
    QVERIFY2(m_app->boxes.seen().first().text.startsWith(message), qPrintable(m_app->boxes.seen().first().text));
    QCOMPARE(irxLines(list), (QStringList{"20|1|0.5", "40|2|0.6", "60|3|0.7"}));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT I, X, R FROM TROSWIRE_USER")), QStringList{"20;40;60|0.5;0.6;0.7|1;2;3"});
}

void TestProtectionWires::cellsNeedTheRightToEdit()
{
    addUserType();
    // Logs in as a user without the right to edit, so Edit is hidden while Add and Delete stay
    // visible.
    QVERIFY(addUser(*m_db, QStringLiteral("probe"), true, false, true));
    startWithJournal(QStringLiteral("probe"), QStringLiteral("p"));
    CtypeTrosForm *list = openList();
    QVERIFY(!button(list, "editButton")->isVisible());
    QVERIFY(button(list, "addButton")->isVisible());
    QVERIFY(button(list, "deleteButton")->isVisible());
    clickCell(tableOf(list), rowOfName(tableOf(list), QStringLiteral("ТК-проба")), 0);
    // The table is still shown to this user, but none of its cells can be edited.
    QCOMPARE(irxTable(list)->rowCount(), 3);
    for (int column = 0; column < 3; ++column)
        QVERIFY(!editable(irxTable(list), 0, column));
}

void TestProtectionWires::firstOfSeveralTablesIsShownAndWritten()
{
    // Starts from a type with no table; the insert below gives it two rows, the first one short.
    addUserType(false);
    // The first row's resistance list is one short; a second row for the same type.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO TROSWIRE_USER (t_w_id, I, X, R) VALUES "
                                      "(1, '20;40;60', '0.5;0.6;0.7', '1;2'), (1, '20', '9', '9')")));
    startWithJournal();
    CtypeTrosForm *list = openList();
    clickCell(tableOf(list), rowOfName(tableOf(list), QStringLiteral("ТК-проба")), 0);
    // The first row is shown: its R list has two entries for three points, so the third row's R
    // cell is empty.
    QCOMPARE(irxLines(list), (QStringList{"20|1|0.5", "40|2|0.6", "60||0.7"}));
    // Typing 3 into the empty cell completes the first row's R list; the second row, for the same
    // type, is left untouched.
    typeIntoCell(irxTable(list), 2, 1, QStringLiteral("3"));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT I, X, R FROM TROSWIRE_USER ORDER BY id")),
             (QStringList{"20;40;60|0.5;0.6;0.7|1;2;3", "20|9|9"}));
}

void TestProtectionWires::missingTableOffersItsDialog()
{
    addUserType(false);
    startWithJournal();
    CtypeTrosForm *list = openList();
    // The row is looked up once; both clicks below use it.
    const int row = rowOfName(tableOf(list), QStringLiteral("ТК-проба"));
    {
        // Cancelled, the dialog is offered once more; cancelled again, the table stays empty.
        DialogDriver driver;
        // Each DialogDriver lives only inside its block, so the next one counts its own showings
        // from zero.
        clickCell(tableOf(list), row, 0);
        QCOMPARE(driver.shown(), 2);
        QCOMPARE(irxTable(list)->rowCount(), 0);
    }
    // This driver answers the dialog by typing reactance 1,04 and confirming, so the click ends
    // with a computed table.
    DialogDriver driver;
    driver.then([](CAddTypeTros_AddData *dialog) { typeReactanceAndConfirm(dialog, QStringLiteral("1,04")); });
    clickCell(tableOf(list), row, 0);
    QCOMPARE(driver.shown(), 1);
    // The wire's steel of 50 mm² with r20 3.1 and x200 1.04: the 50-mm² curves scaled by 3.1/3.2.
    QCOMPARE(irxTable(list)->rowCount(), 10);
    QCOMPARE(irxLines(list).first(), QStringLiteral("20|3.1|0.66"));
    QCOMPARE(irxLines(list).last(), QStringLiteral("200|3.29375|1.04"));
}

void TestProtectionWires::deleteRemovesTypeAndTable()
{
    // Two user types, so the test can show that deleting one leaves the other's rows alone.
    addUserType();
    // A second user type keeps its rows.
    QVERIFY(m_db->exec(QStringLiteral(
        "INSERT INTO TYPEWIRES_USER (name, mk_w_id, sal, sst, mal, mst, dpr, r20, b, dst, maxTempInLongTime) "
        "VALUES ('ТК-вторая', 14, 0, 70, 0, 550, 1.1, 2.2, 1, 0, 200);"
        "INSERT INTO TROSWIRE_USER (t_w_id, I, X, R) VALUES (2, '20', '0.4', '2.2')")));
    startWithJournal();
    CtypeTrosForm *list = openList();
    clickCell(tableOf(list), rowOfName(tableOf(list), QStringLiteral("ТК-проба")), 0);
    // The question is answered No: both table rows stay, yet the selection is cleared, the lower
    // table emptied, and Delete disabled.
    m_app->boxes.answer(QMessageBox::No);
    button(list, "deleteButton")->click();
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM TROSWIRE_USER")), QStringLiteral("2"));
    QCOMPARE(irxTable(list)->rowCount(), 0);
    QVERIFY(!button(list, "deleteButton")->isEnabled());

    // The type is selected again before the second attempt, because the declined question cleared
    // the choice.
    clickCell(tableOf(list), rowOfName(tableOf(list), QStringLiteral("ТК-проба")), 0);
    m_app->boxes.answer(QMessageBox::Yes);
    button(list, "deleteButton")->click();
    // Two boxes were seen in all, one per delete attempt, and the last one was titled Вопрос.
    QCOMPARE(m_app->boxes.seen().size(), 2);
    QCOMPARE(m_app->boxes.seen().last().title, QStringLiteral("Вопрос"));
    // Only type 1 and its table go; type 2 keeps its row and its table.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT t_w_id, name FROM TYPEWIRES_USER")), QStringList{"2|ТК-вторая"});
    QCOMPARE(m_db->rows(QStringLiteral("SELECT t_w_id FROM TROSWIRE_USER")), QStringList{"2"});
    QCOMPARE(rowOfName(tableOf(list), QStringLiteral("ТК-проба")), -1);
    QCOMPARE(irxTable(list)->rowCount(), 0);
    // After deletion the list returns to the nothing-chosen state.
    QCOMPARE(list->selectedRow, -1);
}

void TestProtectionWires::addedTypeGetsItsComputedTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("steel");
    QTest::addColumn<bool>("firstSet"); // else the second
    QTest::addColumn<int>("points");
    // In these rows an upper-case Cyrillic or Latin C selects the first set, while ТК and a
    // lower-case с select the second. points is the expected table length: 10 at 50 and 60 mm², 18
    // at 70 and 95 mm².
    QTest::newRow("Cyrillic С, 50 mm²") << "С-50" << "50" << true << 10;
    QTest::newRow("Latin C, 95 mm²") << "C-95" << "95" << true << 18;
    QTest::newRow("ТК, 70 mm²") << "ТК-70" << "70" << false << 18;
    QTest::newRow("small с, 60 mm²") << "с-60" << "60" << false << 10;
}

void TestProtectionWires::addedTypeGetsItsComputedTable()
{
    QFETCH(QString, name);
    QFETCH(QString, steel);
    QFETCH(bool, firstSet);
    QFETCH(int, points);
    // An older type with the same values must not receive the new table.
    QVERIFY(m_db->exec(QStringLiteral(
        "INSERT INTO TYPEWIRES_USER (name, mk_w_id, sal, sst, mal, mst, dpr, r20, b, dst, maxTempInLongTime) "
        "VALUES ('%1', 2, 0, %2, 0, 389, 0.92, 3.2, 1, 0, 250)")
                           .arg(name, steel)));
    startWithJournal();
    CtypeTrosForm *list = openList();
    button(list, "addButton")->click();
    CRefBookEditBase *dialog = dialogOfList(list);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Добавить тип троса"));
    // Brands appear only after a class is chosen; choosing brand С then fills comboBox_b with
    // 0,006.
    enter(dialog, QStringLiteral("comboBox_classwire"), QStringLiteral("Трос"));
    enter(dialog, QStringLiteral("comboBox_markwire"), QStringLiteral("С"));
    QCOMPARE(shown(dialog, QStringLiteral("comboBox_b")), QStringLiteral("0,006"));
    fillDialog(dialog, name, steel, QStringLiteral("3,2"), QStringLiteral("0,66"));
    // The mark is taken after typing, so only the lines written by the save are compared.
    const QString mark = journalMark(*m_db);
    button(dialog, "pushButton")->click();
    QVERIFY2(m_app->boxes.seen().isEmpty(), qPrintable(m_app->boxes.seen().value(0).text));
    QVERIFY(!dialog->isVisible());

    // Both types are stored with identical values; the new one is t_w_id 2.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT t_w_id, name, mk_w_id, sst, dpr, mst, r20, b, dst, maxTempInLongTime "
                                       "FROM TYPEWIRES_USER ORDER BY t_w_id")),
             (QStringList{QStringLiteral("1|%1|2|%2|0.92|389|3.2|1|0|250").arg(name, steel),
                          QStringLiteral("2|%1|2|%2|0.92|389|3.2|1|0|250").arg(name, steel)}));
    // Exactly one table row exists, and it belongs to the new type, not to the older type with the
    // same values.
    const QStringList stored = m_db->rows(QStringLiteral("SELECT t_w_id, I, X, R FROM TROSWIRE_USER"));
    QCOMPARE(stored.size(), 1);
    const QStringList lists = stored.first().split('|');
    QCOMPARE(lists[0], QStringLiteral("2"));
    // The expected lists come from the same SteelWireTables function the set stands for, fed the
    // typed steel, r20 3.2 and x200 0.66.
    const VectIRX expected = firstSet ? SteelWireTables::makeIrxTable(steel.toDouble(), 3.2, 0.66)
                                      : SteelWireTables::makeIrxTableAlt(steel.toDouble(), 3.2, 0.66);
    QCOMPARE(lists[1], joined(expected.current));
    QCOMPARE(lists[2], joined(expected.reactance));
    QCOMPARE(lists[3], joined(expected.resistance));
    // The last current is 20 times the point count: 200 for 10 points, 360 for 18 points.
    QCOMPARE(lists[1].split(';').size(), points);
    QCOMPARE(lists[1].split(';').last(), QString::number(20 * points));
    // At 50 mm² the 50-mm² curves themselves: r20 at 20 A, x200 at 200 A.
    if (steel == QLatin1String("50")) {
        QCOMPARE(lists[3].split(';').first(), QStringLiteral("3.2"));
        QCOMPARE(lists[2].split(';').last(), QStringLiteral("0.66"));
    }
    // Three lines are expected: the name line, then "Данные добавлены" twice.
    const QString category = QStringLiteral("INFO|Vintaro.handbook.addTypeTros|");
    QCOMPARE(journalSince(*m_db, mark),
             (QStringList{category + "Трос: " + name, category + "Данные добавлены", category + "Данные добавлены"}));
    // The two user types after the catalogue (which may hold the same name).
    const int rows = tableOf(list)->rowCount();
    // The 14 catalogue rows plus the two user types make 16 rows; the new type is listed last.
    QCOMPARE(rows, 16);
    QCOMPARE(tableOf(list)->item(rows - 1, 0)->text(), name);
    QCOMPARE(irxTable(list)->rowCount(), 0);
}

void TestProtectionWires::classesOtherThanProtectionWiresCannotBeChosen()
{
    startWithJournal();
    CtypeTrosForm *list = openList();
    button(list, "addButton")->click();
    CRefBookEditBase *dialog = dialogOfList(list);
    auto *classes = child<QComboBox>(dialog, "comboBox_classwire");
    // The class combo opens with nothing chosen. Of its five items, only Трос is enabled, through
    // the item flags of the combo's QStandardItemModel.
    QCOMPARE(classes->currentIndex(), -1);
    QCOMPARE(classes->count(), 5);
    const auto *model = qobject_cast<const QStandardItemModel *>(classes->model());
    for (int i = 0; i < 5; ++i)
        QCOMPARE(model->item(i)->isEnabled(), classes->itemText(i) == QStringLiteral("Трос"));
    // No brands are listed before a class is chosen, and dst stays hidden.
    QCOMPARE(child<QComboBox>(dialog, "comboBox_markwire")->count(), 0);
    QVERIFY(child<QLineEdit>(dialog, "dst")->isHidden());
    enter(dialog, QStringLiteral("comboBox_classwire"), QStringLiteral("Трос"));
    QStringList brands;
    for (int i = 0; i < child<QComboBox>(dialog, "comboBox_markwire")->count(); ++i)
        brands << child<QComboBox>(dialog, "comboBox_markwire")->itemText(i);
    QCOMPARE(brands, (QStringList{"С", "ПС", "ОКГТ-Ц", "ОКГТ-С", "ТК", "ГТК"}));
    // A reactance left empty is asked for; nothing is written.
    fillDialog(dialog, QStringLiteral("С-50"), QStringLiteral("50"), QStringLiteral("3,2"), QString());
    button(dialog, "pushButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().text, QStringLiteral("Все поля должны быть заполнены!"));
    // A steel section of 0 gives no table: refused, nothing written.
    fillDialog(dialog, QStringLiteral("С-0"), QStringLiteral("0"), QStringLiteral("3,2"), QStringLiteral("1"));
    // The second box follows the first; the dialog stays open, and neither table gains a row.
    button(dialog, "pushButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 2);
    QCOMPARE(m_app->boxes.seen().last().title, QStringLiteral("Внимание"));
    QCOMPARE(m_app->boxes.seen().last().text,
             QStringLiteral("Неверное число в поле \"Сечение стали, мм²:\" (нужно число больше нуля)"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM TYPEWIRES_USER")), QStringLiteral("0"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM TROSWIRE_USER")), QStringLiteral("0"));
}

void TestProtectionWires::editReplacesTypeAndTable()
{
    // Type 1 with a ten-point table ending in 1.04; type 2 with a short one; type 3 without one.
    QVERIFY(m_db->exec(QStringLiteral(
        "INSERT INTO TYPEWIRES_USER (name, mk_w_id, sal, sst, mal, mst, dpr, r20, b, dst, maxTempInLongTime) VALUES "
        "('ТК-одна', 14, 0, 50, 0, 389, 0.92, 3.2, 1, 0, 250), ('ТК-две', 14, 0, 50, 0, 389, 0.92, 3.2, 1, 0, 250),"
        "('ТК-три', 14, 0, 50, 0, 389, 0.92, 3.2, 1, 0, 250);"
        "INSERT INTO TROSWIRE_USER (t_w_id, I, X, R) VALUES "
        "(1, '20;40;60;80;100;120;140;160;180;200', '0.66;0.77;0.89;1.03;1.21;1.3;1.19;1.12;1.07;1.04', "
        "'3.2;3.35;3.5;3.7;3.9;4;3.75;3.6;3.52;3.35'), (2, '20;40', '0.5;0.6', '1;2')")));
    startWithJournal();
    CtypeTrosForm *list = openList();
    CRefBookEditBase *dialog = dialogOfList(list);
    // Selects the named type's row in column 0, then presses Edit; the shared dialog object is
    // reused each time.
    const auto editType = [&](const QString &name) {
        clickCell(tableOf(list), rowOfName(tableOf(list), name), 0);
        button(list, "editButton")->click();
    };

    // The dialog shows stored values with points, except comboBox_b, which shows 0,006; X200 shows
    // the last of the ten stored reactances.
    editType(QStringLiteral("ТК-одна"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Изменить выбранный тип троса"));
    QCOMPARE((QStringList{shown(dialog, "comboBox_classwire"), shown(dialog, "comboBox_markwire"),
                          shown(dialog, "Name"), shown(dialog, "Sst"), shown(dialog, "r20"), shown(dialog, "X200"),
                          shown(dialog, "comboBox_b")}),
             (QStringList{"Трос", "ТК", "ТК-одна", "50", "3.2", "1.04", "0,006"}));
    // A new resistance: the second set (not "С…") at 50 mm², scaled to r20 at 20 A.
    enter(dialog, QStringLiteral("r20"), QStringLiteral("2,9"));
    enter(dialog, QStringLiteral("X200"), QStringLiteral("1,1"));
    button(dialog, "pushButton")->click();
    QVERIFY(!dialog->isVisible());
    // The type row takes the new r20, and the table is replaced, not appended to.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT r20 FROM TYPEWIRES_USER WHERE t_w_id = 1")), QStringLiteral("2.9"));
    const VectIRX alt = SteelWireTables::makeIrxTableAlt(50, 2.9, 1.1);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT I, X, R FROM TROSWIRE_USER WHERE t_w_id = 1")),
             QStringList{joined(alt.current) + '|' + joined(alt.reactance) + '|' + joined(alt.resistance)});
    // The first resistance of the new table equals the typed r20 of 2.9.
    QCOMPARE(joined(alt.resistance).section(';', 0, 0), QStringLiteral("2.9"));

    // Fewer than ten stored reactances: the field stays empty and Save asks for it.
    editType(QStringLiteral("ТК-две"));
    QCOMPARE(shown(dialog, QStringLiteral("X200")), QString());
    // With X200 empty, Save raises one box; pushButton_2 then closes the dialog without saving.
    button(dialog, "pushButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    button(dialog, "pushButton_2")->click();

    // A type without a table gets the computed one (its missing-table dialog cancelled).
    DialogDriver driver;
    editType(QStringLiteral("ТК-три"));
    // The missing-table dialog appears as soon as the type is selected, before Edit is pressed.
    QVERIFY(driver.shown() >= 1);
    enter(dialog, QStringLiteral("X200"), QStringLiteral("1,04"));
    button(dialog, "pushButton")->click();
    QVERIFY(!dialog->isVisible());
    // Type 3 now has one table row, making three in all: one each for types 1, 2 and 3.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM TROSWIRE_USER WHERE t_w_id = 3")), QStringLiteral("1"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM TROSWIRE_USER")), QStringLiteral("3"));
}

void TestProtectionWires::refusedTableKeepsTheTypeAsItWas()
{
    addUserType();
    // The table of type 1 can no longer be changed; its type row still can.
    QVERIFY(m_db->exec(QStringLiteral("ALTER TABLE TROSWIRE_USER ADD CONSTRAINT frozen CHECK (t_w_id <> 1) NOT VALID")));
    startWithJournal();
    CtypeTrosForm *list = openList();
    CRefBookEditBase *dialog = dialogOfList(list);
    clickCell(tableOf(list), rowOfName(tableOf(list), QStringLiteral("ТК-проба")), 0);
    button(list, "editButton")->click();
    enter(dialog, QStringLiteral("r20"), QStringLiteral("2,9"));
    enter(dialog, QStringLiteral("X200"), QStringLiteral("1,1"));
    const QString mark = journalMark(*m_db);
    // The table write fails, and the type row is not kept either: r20 stays 3.1 and the stored
    // lists are unchanged.
    button(dialog, "pushButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка"));
    QVERIFY(dialog->isVisible());
    // The dialog stays open with the typed text, so the user can retry or cancel.
    QCOMPARE(shown(dialog, QStringLiteral("r20")), QStringLiteral("2,9"));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT r20 FROM TYPEWIRES_USER")), QStringList{"3.1"});
    QCOMPARE(m_db->rows(QStringLiteral("SELECT I, X, R FROM TROSWIRE_USER")), QStringList{"20;40;60|0.5;0.6;0.7|1;2;3"});
    // Only the name line is journaled; no success line follows the refused save.
    QCOMPARE(journalSince(*m_db, mark), QStringList{"INFO|Vintaro.handbook.addTypeTros|Трос: ТК-проба"});
}

void TestProtectionWires::guiIniKeepsWidthsAndSizes()
{
    startWithJournal();
    // Without the blocks the defaults stand.
    QCOMPARE(m_app->window.typeWireForm->size(), QSize(1280, 488));
    QHeaderView *trosColumns = tableOf(m_app->window.typeTrosForm)->horizontalHeader();
    QHeaderView *wireColumns = tableOf(m_app->window.typeWireForm)->horizontalHeader();
    QCOMPARE(trosColumns->sectionSize(4), 115);
    QCOMPARE(wireColumns->sectionSize(2), 135);
    // Changes one column width in each list and the size of each window, so the restart can show
    // them restored.
    trosColumns->resizeSection(2, 133);
    wireColumns->resizeSection(2, 200);
    m_app->window.typeTrosForm->resize(700, 650);
    m_app->window.typeWireForm->resize(900, 600);
    // The window is closed and the program destroyed before gui.ini is read, so the file is read
    // only once the program is gone.
    QVERIFY(m_app->window.close());
    m_app.reset();

    QFile file(QStringLiteral("gui.ini"));
    QDomDocument doc;
    QVERIFY(file.open(QIODevice::ReadOnly) && doc.setContent(&file));
    file.close();
    QStringList order;
    // Collapses runs of equal tag names, so the five typeTrosForm_TableWidget elements in a row
    // count as one entry in the block order.
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (order.isEmpty() || order.last() != e.tagName())
            order << e.tagName();
    QCOMPARE(order, (QStringList{"sublineTableWidget", "typeTrosForm_TableWidget", "typeTrosForm_Form",
                                 "archiveTaskForm_TableWidget1", "archiveTaskForm_Form", "typeWireForm_TableWidget",
                                 "typeWireForm_Form"}));
    // One element per column: 5 for the protection-wire table and 12 for the wire table.
    QCOMPARE(doc.elementsByTagName(QStringLiteral("typeTrosForm_TableWidget")).size(), 5);
    QCOMPARE(doc.elementsByTagName(QStringLiteral("typeWireForm_TableWidget")).size(), 12);

    // The second start reads gui.ini back.
    startWithJournal();
    for (QWidget *window : {static_cast<QWidget *>(m_app->window.typeTrosForm),
                            static_cast<QWidget *>(m_app->window.typeWireForm)}) {
        // Centred on the screen, and never above or left of it.
        const QRect area = window->screen()->availableGeometry();
        // Worked example: with an area spanning 0 to 1919 across and a window 700 wide, the x
        // position is (0 + 1919) / 2 - 350 = 609; qMax keeps it at the area's left edge when the
        // window is wider than the area.
        QCOMPARE(window->pos(), QPoint(qMax(area.left(), (area.left() + area.right()) / 2 - window->width() / 2),
                                       qMax(area.top(), (area.top() + area.bottom()) / 2 - window->height() / 2)));
    }
    QCOMPARE(m_app->window.typeTrosForm->size(), QSize(700, 650));
    QCOMPARE(m_app->window.typeWireForm->size(), QSize(900, 600));
    QCOMPARE(tableOf(m_app->window.typeTrosForm)->horizontalHeader()->sectionSize(2), 133);
    QCOMPARE(tableOf(m_app->window.typeTrosForm)->horizontalHeader()->sectionSize(4), 115);
    QCOMPARE(tableOf(m_app->window.typeWireForm)->horizontalHeader()->sectionSize(2), 200);
    // Column 3 was never resized, so it keeps its default width of 90.
    QCOMPARE(tableOf(m_app->window.typeWireForm)->horizontalHeader()->sectionSize(3), 90);
}

void TestProtectionWires::interpolationThroughTheWindow()
{
    startWithJournal();
    const CtypeTrosForm *window = m_app->window.typeTrosForm;
    // Straight-line interpolation: from (0, 0) to (10, 5), the value at 4 is 2.
    QCOMPARE(window->interpolate(0, 0, 10, 5, 4), 2.0);
    // 3.2 + (3.35 - 3.2) × (30 - 20) / (40 - 20) = 3.275.
    QCOMPARE(window->interpolate(20, 3.2, 40, 3.35, 30), 3.275);
    // The same points through interpolateByMode: modes 0 and 1 give 2, mode 2 gives 0.
    QCOMPARE(window->interpolateByMode(0, 10, 4, 0, 5, 0), 2.0);
    QCOMPARE(window->interpolateByMode(0, 10, 4, 0, 5, 1), 2.0);
    QCOMPARE(window->interpolateByMode(0, 10, 4, 0, 5, 2), 0.0);
    // Two equal x values divide by zero in floating point, giving a non-finite result rather than
    // an exception.
    QVERIFY(!std::isfinite(window->interpolate(5, 1, 5, 2, 4)));
}

// QTEST_MAIN creates the application and runs the slots; including the moc file is needed because
// Q_OBJECT is declared in this source file.
QTEST_MAIN(TestProtectionWires)
#include "tst_protectionwires.moc"
