/*
 * Tests the wire types list window and its add and edit dialog, driving them as a user would
 * through the main window. Helpers read combo box items, find a table row by its type name in
 * column 1 and collect a row's cells. The class members insert three user types straight into
 * TYPEWIRES_USER before start, open the list through action_10, and open the add dialog with
 * addButton. Each test opens the database in init and closes the program in cleanup. Each test
 * then checks three things: what the list or dialog shows, which rows the database holds
 * afterwards, and which journal rows were written after a mark taken at a chosen moment.
 */
#include "handbook/CaddTypeWireForm.h"
#include "handbook/CtypeWireForm.h"
#include "tests/support/LaptopScreen.h"
#include "tests/support/Screenshots.h"
#include "tests/handbook/RefBookDriver.h"

#include <QStandardItemModel>

using namespace refbook;

namespace {
// Background that every cell of the catalogue rows must carry; user rows have no brush at all.
const QColor kCatalogueShade(240, 240, 210);
// The expected class items, in order. Index 3, "Трос", must be disabled in the add dialog, so
// protection wires cannot be added from here.
const QStringList kClasses = {"Фазный провод алюминиевый", "Фазный провод сталеалюминиевый", "Фазный провод медный",
                              "Трос", "Фазные провод стальной"};

// Reads the item texts by index; a combo box with no items gives an empty list.
QStringList comboItems(const QWidget *dialog, const char *name)
{
    const auto *combo = child<QComboBox>(dialog, name);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Relies on the combo box keeping its default QStandardItemModel, whose items carry the enabled
// flag used to grey out a class.
bool itemEnabled(const QWidget *dialog, const char *name, int index)
{
    const auto *model = qobject_cast<const QStandardItemModel *>(child<QComboBox>(dialog, name)->model());
    return model->item(index)->isEnabled();
}

// Returns the first row whose column 1 holds this name, hidden rows included, or -1 when there is
// none. Catalogue rows come first, so a name shared with a user type finds the catalogue row.
int rowOfName(const QTableWidget *table, const QString &name)
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 1)->text() == name)
            return row;
    return -1;
}

// Starts at column 1, skipping the check-box column, so the joined text begins with the type name.
QStringList rowCells(const QTableWidget *table, int row)
{
    QStringList cells;
    for (int column = 1; column < table->columnCount(); ++column)
        cells << table->item(row, column)->text();
    return cells;
}
}

class TestWireTypes : public QObject, protected StartedProgramFixture
{
    Q_OBJECT

private:
    // User types 1 to 3 (listed as 1001 to 1003) of the brand АС.
    void addUserTypes()
    {
        // Inserted before start so the list loads them. They receive t_w_id 1 to 3 in this order,
        // which is what the delete and edit tests check afterwards.
        QVERIFY(m_db->exec(QStringLiteral(
            "INSERT INTO TYPEWIRES_USER (name, mk_w_id, sal, sst, mal, mst, dpr, r20, b, dst, maxTempInLongTime) VALUES "
            "('АС-186/29', 5, 185, 29, 0.099, 222, 1.88, 0.159, 2, 0.69, 90),"
            "('АС-241/32', 5, 240, 32, 651, 245, 2.16, 0.118, 4, 0.72, 90),"
            "('АС-401/51', 5, 400, 51, 1087, 401, 2.75, 0.075, 1, 0.92, 90)")));
    }
    // Returns the main window's member; tests that open the list again get the same object.
    CtypeWireForm *openList()
    {
        m_app->window.findChild<QAction *>(QStringLiteral("action_10"))->trigger();
        return m_app->window.typeWireForm;
    }
    // The dialog is the list's child, so the same dialog object serves both Add and Edit.
    CRefBookEditBase *openAdd(CtypeWireForm *list)
    {
        button(list, "addButton")->click();
        return dialogOf(list);
    }

private slots:
    // The sizes the lists are given are those on a screen that holds them.
    void initTestCase() { setPrimaryScreenSize(); }
    void init();
    void cleanup();
    void listShowsThePhaseWireTypes();
    void editAndDeleteOnlyForUserTypes_data();
    void editAndDeleteOnlyForUserTypes();
    void deletingAUserTypeDeletesItsRow();
    void classesOfferTheirBrandsAndCoefficients();
    void addStoresTheBuiltName_data();
    void addStoresTheBuiltName();
    void editShowsTheRecordAndChangesItsRow();
    void dialogJournalsOpeningChoosingAndClosing();
};

void TestWireTypes::init()
{
    openDatabase();
}

void TestWireTypes::cleanup()
{
    closeProgram();
}

void TestWireTypes::listShowsThePhaseWireTypes()
{
    // A protection wire (hidden), a brand gone from MARKWIRES, a beta row that does not exist.
    QVERIFY(m_db->exec(QStringLiteral(
        "INSERT INTO TYPEWIRES_USER (name, mk_w_id, sal, sst, mal, mst, dpr, r20, b, dst, maxTempInLongTime) VALUES "
        "('АС-186/29', 5, 185, 29, 0.099, 222, 1.88, 0.159, 2, 0.69, 90),"
        "('ТК-проба', 14, 0, 50, 0, 400, 0.9, 3.1, 1, 0, 200),"
        "('Б-без марки', 999, 10, 0, 1234567, 0, 0.00001234, 1, 77, 0, 70)")));
    // The mark is taken after start, so the journal comparison below holds only the rows written
    // by opening the list.
    startWithJournal();
    const QString mark = journalMark(*m_db);
    CtypeWireForm *list = openList();
    QVERIFY(list->isVisible());
    QCOMPARE(list->windowModality(), Qt::ApplicationModal);
    QCOMPARE(list->windowTitle(), QStringLiteral("Типы проводов"));
    QCOMPARE(journalSince(*m_db, mark),
             (QStringList{"DEBUG|Vintaro.MainWindow|Открытие формы: Тип провода",
                          "INFO|Vintaro.handbook.typeWireForm|Инициализация компонентов"}));
    QTableWidget *table = tableOf(list);
    QCOMPARE(headerTexts(table),
             (QStringList{"", "Тип\nпровода", "Марка\nпровода", "Сечение\nалюминия \n(меди), \nмм²",
                          "Сечение\nстали, \nмм²", "Диаметр\nпровода,\nсм", "Диаметр\nстали, \nсм",
                          "Масса\nалюминия,\nкг/км", "Масса\nстали,\nкг/км",
                          "Активное\nсопротивление\nпровода при\n20 °С, Ом/км",
                          "Температурный\nкоэффициент,\n1/°С",
                          "Максимально \nдопустимая \nтемпература \nпровода, °С"}));

    // 81 catalogue types, 14 of them protection wires; then the three user types by name.
    QCOMPARE(table->rowCount(), 84);
    // isRowHidden gives a bool, so each hidden catalogue row adds one.
    int hidden = 0;
    for (int row = 0; row < 81; ++row) {
        hidden += table->isRowHidden(row);
        for (int column = 0; column < 12; ++column)
            QCOMPARE(table->item(row, column)->background().color(), kCatalogueShade);
    }
    QCOMPARE(hidden, 14);
    QVERIFY(table->isRowHidden(rowOfName(table, QStringLiteral("С-50"))));
    // Numbers appear as stored with a dot, while the coefficient column shows the coefficient's
    // own text with a comma.
    QCOMPARE(rowCells(table, rowOfName(table, QStringLiteral("АС-300/48"))).join('|'),
             QStringLiteral("АС-300/48|АС|300|48|2.41|0.89|814|374|0.1|0,00403|90"));
    // User rows follow the catalogue, sorted by name: "АС-186/29", then "Б-без марки", then
    // "ТК-проба".
    QCOMPARE(rowCells(table, 81).join('|'), QStringLiteral("АС-186/29|АС|185|29|1.88|0.69|0.099|222|0.159|0,00403|90"));
    QVERIFY(!table->isRowHidden(81));
    // The unknown brand 999 and coefficient 77 leave their cells empty. 0.00001234 and 1234567
    // appear with six significant digits in exponent form, as "1.234e-05" and "1.23457e+06".
    QCOMPARE(rowCells(table, 82).join('|'), QStringLiteral("Б-без марки||10|0|1.234e-05|0|1.23457e+06|0|1||70"));
    QVERIFY(!table->isRowHidden(82));
    QCOMPARE(table->item(83, 1)->text(), QStringLiteral("ТК-проба"));
    // A protection wire is hidden even when it is a user type.
    QVERIFY(table->isRowHidden(83));
    for (int row = 81; row < 84; ++row)
        QCOMPARE(table->item(row, 1)->background().style(), Qt::NoBrush);

    // Column 1 stretches, so its entry of 0 is never compared.
    const int widths[12] = {30, 0, 135, 90, 70, 80, 80, 90, 70, 120, 125, 110};
    for (int column = 0; column < 12; ++column) {
        const QHeaderView::ResizeMode mode = table->horizontalHeader()->sectionResizeMode(column);
        QCOMPARE(mode, column == 1 ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (column != 1)
            QCOMPARE(table->horizontalHeader()->sectionSize(column), widths[column]);
    }
    QCOMPARE(table->horizontalHeader()->defaultAlignment(), Qt::Alignment(Qt::AlignCenter));
    // Holds only under the screen size set in initTestCase.
    QCOMPARE(list->size(), QSize(1280, 488));
    // Headers longer than the widths given wrap instead of being cut.
    QVERIFY2(cutHeaderTexts(table).isEmpty(), qPrintable(cutHeaderTexts(table).join(QStringLiteral("; "))));
    // The picture is only saved; nothing compares it.
    list->grab().save(screenshotPath(QStringLiteral("wire-types-list.png")));

    const QString closeMark = journalMark(*m_db);
    button(list, "closeButton")->click();
    QVERIFY(!list->isVisible());
    // Closing the list writes nothing to the journal.
    QVERIFY(journalSince(*m_db, closeMark).isEmpty());
}

void TestWireTypes::editAndDeleteOnlyForUserTypes_data()
{
    QTest::addColumn<QString>("clicks"); // "c<name>" a data cell, "t<name>" a check box, one per line
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("remove");
    // Edit is enabled only when a single user row is the whole choice. Delete is enabled when the
    // ticked rows include a user row. A last click on a catalogue row's data leaves both buttons
    // disabled.
    QTest::newRow("catalogue row by its data") << "cАС-300/48" << false << false;
    QTest::newRow("user row by its data") << "cАС-241/32" << true << true;
    QTest::newRow("catalogue row by its box") << "tАС-300/48" << false << false;
    QTest::newRow("user row by its box") << "tАС-241/32" << true << true;
    QTest::newRow("catalogue, then user row") << "tАС-300/48\ntАС-241/32" << false << true;
    QTest::newRow("two catalogue rows") << "tАС-300/48\ntА-50" << false << false;
    QTest::newRow("two user rows") << "tАС-186/29\ntАС-241/32" << false << true;
    QTest::newRow("user row, then a catalogue row's data") << "tАС-241/32\ncА-50" << false << false;
}

void TestWireTypes::editAndDeleteOnlyForUserTypes()
{
    QFETCH(QString, clicks);
    QFETCH(bool, edit);
    QFETCH(bool, remove);
    addUserTypes();
    startWithJournal();
    CtypeWireForm *list = openList();
    QTableWidget *table = tableOf(list);
    for (const QString &click : clicks.split('\n')) {
        // mid(1) strips the "c" or "t" prefix, leaving the type name.
        const int row = rowOfName(table, click.mid(1));
        QVERIFY2(row >= 0, qPrintable(click));
        // Column 2 is the brand column; any data cell would do.
        if (click.startsWith('c'))
            clickCell(table, row, 2);
        else
            clickCheckBox(table, row);
    }
    QCOMPARE(button(list, "editButton")->isEnabled(), edit);
    QCOMPARE(button(list, "deleteButton")->isEnabled(), remove);
}

void TestWireTypes::deletingAUserTypeDeletesItsRow()
{
    addUserTypes();
    startWithJournal();
    CtypeWireForm *list = openList();
    QTableWidget *table = tableOf(list);
    // A catalogue row ticked before the user row stays.
    clickCheckBox(table, rowOfName(table, QStringLiteral("АС-300/48")));
    clickCheckBox(table, rowOfName(table, QStringLiteral("АС-241/32")));
    const QString mark = journalMark(*m_db);
    // The answer is queued before the click, because the confirmation box blocks until it is
    // answered.
    m_app->boxes.answer(QMessageBox::Yes);
    button(list, "deleteButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().text, QStringLiteral("Удалить запись?"));
    // Only user type 2 is gone; ids 1 and 3 remain.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT t_w_id, name FROM TYPEWIRES_USER ORDER BY t_w_id")),
             (QStringList{"1|АС-186/29", "3|АС-401/51"}));
    // The ticked catalogue type is still in TYPEWIRES.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM TYPEWIRES WHERE name = 'АС-300/48'")), QStringLiteral("1"));
    // The journal gives the deleted row's listed id, 1002 for user type 2.
    QCOMPARE(journalSince(*m_db, mark),
             QStringList{"INFO|Vintaro.handbook.typeWireForm|Тип провода: Удаление строки с id:1002"});
    QCOMPARE(rowOfName(table, QStringLiteral("АС-241/32")), -1);
    // After the deletion no row remains ticked, the catalogue row included.
    QVERIFY(tickedRows(table).isEmpty());
}

void TestWireTypes::classesOfferTheirBrandsAndCoefficients()
{
    startWithJournal();
    CRefBookEditBase *dialog = openAdd(openList());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Добавить новый тип провода"));
    QCOMPARE(comboItems(dialog, "comboBox_classwire"), kClasses);
    for (int i = 0; i < kClasses.size(); ++i)
        QCOMPARE(itemEnabled(dialog, "comboBox_classwire", i), i != 3);
    // The dialog opens with no class chosen, so the brand and coefficient lists start empty.
    QCOMPARE(child<QComboBox>(dialog, "comboBox_classwire")->currentIndex(), -1);
    QVERIFY(comboItems(dialog, "comboBox_markwire").isEmpty());
    QVERIFY(comboItems(dialog, "comboBox_b").isEmpty());

    struct Offer
    {
        const char *wireClass;
        QStringList brands;
        QStringList coefficients; // beta rows "4;2", "1;2", "3" and "1;2"
    };
    const Offer offers[] = {
        {"Фазный провод алюминиевый", {"А"}, {"0,00403", "0,0036"}},
        {"Фазный провод сталеалюминиевый", {"АС", "АЖС"}, {"0,006", "0,00403", "0,0036"}},
        {"Фазный провод медный", {"М"}, {"0,00396"}},
        {"Фазные провод стальной", {}, {}},
    };
    for (const Offer &offer : offers) {
        const CaseLabel label(QString::fromUtf8(offer.wireClass));
        enter(dialog, QStringLiteral("comboBox_classwire"), QString::fromUtf8(offer.wireClass));
        QCOMPARE(comboItems(dialog, "comboBox_markwire"), offer.brands);
        QCOMPARE(comboItems(dialog, "comboBox_b"), offer.coefficients);
        // The first brand and coefficient become current; value(0) on an empty list gives an empty
        // string, which matches the steel class showing nothing.
        QCOMPARE(shown(dialog, QStringLiteral("comboBox_markwire")), offer.brands.value(0));
        QCOMPARE(shown(dialog, QStringLiteral("comboBox_b")), offer.coefficients.value(0));
    }
    // The class without brands: Save warns and writes nothing.
    for (const char *field : {"SAl", "Sst", "dpr", "dst", "mAl", "mst", "r20", "maxTempInLongTime"})
        enter(dialog, QLatin1String(field), QStringLiteral("1"));
    button(dialog, "pushButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().text, QStringLiteral("Все поля должны быть заполнены!"));
    QVERIFY(dialog->isVisible());
    // Nothing reached the table.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM TYPEWIRES_USER")), QStringLiteral("0"));
}

void TestWireTypes::addStoresTheBuiltName_data()
{
    QTest::addColumn<QString>("wireClass");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("aluminium");
    QTest::addColumn<QString>("steel");
    QTest::addColumn<QString>("stored"); // name|sal|sst
    QTest::newRow("steel-aluminium") << "Фазный провод сталеалюминиевый" << "АС" << "300" << "48"
                                     << "АС-300/48|300|48";
    QTest::newRow("no steel") << "Фазный провод алюминиевый" << "А" << "50" << "0" << "А-50|50|0";
    // The name keeps the typed "12,5", while sal and sst are stored as the numbers 12.5 and 2.5.
    QTest::newRow("decimal comma") << "Фазный провод сталеалюминиевый" << "АЖС" << "12,5" << "2,5"
                                   << "АЖС-12,5/2,5|12.5|2.5";
}

void TestWireTypes::addStoresTheBuiltName()
{
    QFETCH(QString, wireClass);
    QFETCH(QString, brand);
    QFETCH(QString, aluminium);
    QFETCH(QString, steel);
    QFETCH(QString, stored);
    startWithJournal();
    CtypeWireForm *list = openList();
    CRefBookEditBase *dialog = openAdd(list);
    enter(dialog, QStringLiteral("comboBox_classwire"), wireClass);
    enter(dialog, QStringLiteral("comboBox_markwire"), brand);
    enter(dialog, QStringLiteral("SAl"), aluminium);
    enter(dialog, QStringLiteral("Sst"), steel);
    // dpr is typed with a comma and dst with a dot; both store as 2.41 and 0.89.
    enter(dialog, QStringLiteral("dpr"), QStringLiteral("2,41"));
    enter(dialog, QStringLiteral("dst"), QStringLiteral("0.89"));
    enter(dialog, QStringLiteral("mAl"), QStringLiteral("814"));
    enter(dialog, QStringLiteral("mst"), QStringLiteral("374"));
    enter(dialog, QStringLiteral("r20"), QStringLiteral("0,1"));
    // b stores the id of the chosen coefficient row, not its text: 4 for "0,0036", as the expected
    // row and journal show.
    enter(dialog, QStringLiteral("comboBox_b"), QStringLiteral("0,0036"));
    enter(dialog, QStringLiteral("maxTempInLongTime"), QStringLiteral("90"));
    // The mark is taken after filling, so the class choices made above do not appear in the
    // comparison.
    const QString mark = journalMark(*m_db);
    button(dialog, "pushButton")->click();
    QVERIFY(m_app->boxes.seen().isEmpty());
    QVERIFY(!dialog->isVisible());
    // The brand id is read from MARKWIRES instead of being fixed in the test data.
    const QString brandId = m_db->scalar(QStringLiteral("SELECT mk_w_id FROM MARKWIRES WHERE name = '%1'").arg(brand));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT name, sal, sst, mk_w_id, dpr, dst, mal, mst, r20, b, maxTempInLongTime "
                                       "FROM TYPEWIRES_USER")),
             QStringList{stored + QStringLiteral("|%1|2.41|0.89|814|374|0.1|4|90").arg(brandId)});
    const QString name = stored.section('|', 0, 0);
    const QString category = QStringLiteral("INFO|Vintaro.handbook.addTypeWireForm|");
    QCOMPARE(journalSince(*m_db, mark),
             (QStringList{category + "Имя:" + name, category + "Id марки провода:" + brandId,
                          category + "Сечение алюминия:" + stored.section('|', 1, 1),
                          category + "Сечение стали:" + stored.section('|', 2, 2), category + "Масса алюминия:814",
                          category + "Масса стали:374", category + "Диаметр провода:2.41",
                          category + "Диаметр стали:0.89", category + "Активное сопративление:0.1",
                          category + "Температурный коэф.:4",
                          category + "Макс. допустимая температура провода:90", category + "Данные добавлены"}));
    // Listed after the catalogue (which may hold the same name), unshaded.
    QTableWidget *table = tableOf(list);
    // The new type is the last row and has no shading.
    QCOMPARE(table->item(table->rowCount() - 1, 1)->text(), name);
    QCOMPARE(table->item(table->rowCount() - 1, 1)->background().style(), Qt::NoBrush);
}

void TestWireTypes::editShowsTheRecordAndChangesItsRow()
{
    addUserTypes();
    // The coefficient of type 3 no longer lists its class.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE TYPEWIRES_USER SET b = 3 WHERE t_w_id = 3")));
    startWithJournal();
    CtypeWireForm *list = openList();
    QTableWidget *table = tableOf(list);
    clickCell(table, rowOfName(table, QStringLiteral("АС-186/29")), 3);
    button(list, "editButton")->click();
    CRefBookEditBase *dialog = dialogOf(list);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Изменить выбранный тип провода"));
    const QStringList shownFields = {shown(dialog, "comboBox_classwire"), shown(dialog, "comboBox_markwire"),
                                     shown(dialog, "SAl"), shown(dialog, "Sst"), shown(dialog, "dpr"),
                                     shown(dialog, "dst"), shown(dialog, "mAl"), shown(dialog, "mst"),
                                     shown(dialog, "r20"), shown(dialog, "comboBox_b"),
                                     shown(dialog, "maxTempInLongTime")};
    // The class is derived from the brand the record stores, and the coefficient id 2 is shown as
    // its text "0,00403".
    QCOMPARE(shownFields, (QStringList{"Фазный провод сталеалюминиевый", "АС", "185", "29", "1.88", "0.69", "0.099",
                                       "222", "0.159", "0,00403", "90"}));
    // pushButton_2 closes the dialog without saving; the same dialog is reused for the next edit.
    button(dialog, "pushButton_2")->click();

    clickCell(table, rowOfName(table, QStringLiteral("АС-401/51")), 3);
    button(list, "editButton")->click();
    // No offered coefficient matches id 3, so nothing is current.
    QCOMPARE(child<QComboBox>(dialog, "comboBox_b")->currentIndex(), -1);
    button(dialog, "pushButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().text, QStringLiteral("Все поля должны быть заполнены!"));
    enter(dialog, QStringLiteral("comboBox_b"), QStringLiteral("0,006"));
    // The name is rebuilt from the new aluminium section, giving "АС-450/51", while sst stays 51.
    enter(dialog, QStringLiteral("SAl"), QStringLiteral("450"));
    enter(dialog, QStringLiteral("r20"), QStringLiteral("0,067"));
    button(dialog, "pushButton")->click();
    QVERIFY(!dialog->isVisible());
    // Types 1 and 2 are unchanged; type 3 gets the new name, section, resistance and coefficient
    // id 1 for "0,006".
    QCOMPARE(m_db->rows(QStringLiteral("SELECT t_w_id, name, sal, sst, r20, b FROM TYPEWIRES_USER ORDER BY t_w_id")),
             (QStringList{"1|АС-186/29|185|29|0.159|2", "2|АС-241/32|240|32|0.118|4", "3|АС-450/51|450|51|0.067|1"}));
}

void TestWireTypes::dialogJournalsOpeningChoosingAndClosing()
{
    addUserTypes();
    startWithJournal();
    CtypeWireForm *list = openList();
    QTableWidget *table = tableOf(list);
    const QString mark = journalMark(*m_db);
    CRefBookEditBase *dialog = openAdd(list);
    enter(dialog, QStringLiteral("comboBox_classwire"), QStringLiteral("Фазный провод медный"));
    button(dialog, "pushButton_2")->click();
    QVERIFY(!dialog->isVisible());
    // Editing after the Add dialog was closed reuses the same dialog object, which shows again.
    clickCell(table, rowOfName(table, QStringLiteral("АС-241/32")), 2);
    button(list, "editButton")->click();
    QVERIFY(dialog->isVisible());
    const QString listInfo = QStringLiteral("INFO|Vintaro.handbook.typeWireForm|");
    const QString info = QStringLiteral("INFO|Vintaro.handbook.addTypeWireForm|");
    const QString debug = QStringLiteral("DEBUG|Vintaro.handbook.addTypeWireForm|");
    // Filling the class list makes its first class current for a moment, and
    // that choice is journalled too; Edit then chooses the record's class.
    QCOMPARE(journalSince(*m_db, mark),
             (QStringList{listInfo + "Открытие формы добавления типа провода", debug + "Инициализация компонентов",
                          info + "Выбор типа провода Фазный провод алюминиевый",
                          info + "Выбор типа провода Фазный провод медный", debug + "Закрытие формы",
                          listInfo + "Открытие формы изменения типа провода", debug + "Инициализация компонентов",
                          info + "Выбор типа провода Фазный провод алюминиевый",
                          info + "Выбор типа провода Фазный провод сталеалюминиевый"}));
}

QTEST_MAIN(TestWireTypes)
#include "tst_wiretypes.moc"
