/*
 * Drives the tower-type and transformer-type books of a started program through their menu
 * commands, lists, and Add and Edit dialogs. It checks headers, column widths, row texts, stored
 * database rows and the journal lines each step writes. Each test opens the database in init, may
 * insert extra rows, starts the program with its journal and closes it in cleanup. Journal checks
 * take a mark before an action and compare only the Log rows written after it, as
 * level|category|message texts built by line. Refused inputs go through checkRefused, which reuses
 * one Add dialog for a whole table of cases.
 */
#include "handbook/CAddTypeTransformator.h"
#include "handbook/CTypeOpory.h"
#include "handbook/CTypeTransformator.h"
#include "tests/handbook/RefBookDriver.h"

using namespace refbook;

namespace {

// Logger categories the books write under; each appears as the middle part of a journal line.
const QString kTowers = QStringLiteral("Vintaro.handbook.typeOpory");
const QString kAddTower = QStringLiteral("Vintaro.handbook.addTypeOpory");
const QString kTransformers = QStringLiteral("Vintaro.handbook.TypeTransformator");
const QString kAddTransformer = QStringLiteral("Vintaro.handbook.addTypeTransformator");

QString line(const char *level, const QString &category, const QString &message)
{
    // Builds the same level|category|message shape that journalSince returns.
    return QStringLiteral("%1|%2|%3").arg(QLatin1String(level), category, message);
}

// The cells of one row after the check box, joined by '|'; "<none>" for a cell without an item.
QString rowText(const QTableWidget *table, int row)
{
    QStringList cells;
    for (int column = 1; column < table->columnCount(); ++column) {
        const QTableWidgetItem *item = table->item(row, column);
        cells << (item ? item->text() : QStringLiteral("<none>"));
    }
    return cells.join(QLatin1Char('|'));
}

// Row of the first entry whose column 1 text equals name, or -1 when there is none.
int rowNamed(const QTableWidget *table, const QString &name)
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 1)->text() == name)
            return row;
    return -1;
}

using Inputs = QVector<QPair<QString, QString>>;

// Mixes decimal commas and points; the stored row must read 5.8, 7.25 and 0.5 whichever was typed.
const Inputs kTowerInputs = {{"name", "Проба"}, {"comboBox_us_id", "35"}, {"cep", "2"}, {"ab", "5,8"},
                             {"bc", "6"},       {"ca", "7.25"},           {"a0", "1"},  {"b0", "2"},
                             {"c0", "3"},       {"hab", "4"},             {"hac", "0,5"}};

// Voltages 115, 38,5 and 11 give the side classes 110, 35 and 10 that
// transformerSidesGetTheirClasses expects.
const Inputs kTransformerInputs = {{"name", "ТДН-Проба"}, {"snom", "16"},  {"uvn", "115"},   {"usn", "38,5"},
                                   {"unn", "11"},         {"krpn_minus", "9"}, {"krpn_plus", "9"},
                                   {"drpn", "1,78"},      {"ukz_vn", "10,5"}, {"ukz_sn", "17"},
                                   {"ukz_nn", "6"},       {"pkz", "85"},   {"pxx", "19"},    {"ixx", "0,7"}};

// Takes the inputs by value and returns a copy with every pair for field set to text; an unknown
// field leaves the copy unchanged. Calls nest to change several fields.
Inputs with(Inputs inputs, const QString &field, const QString &text)
{
    for (auto &input : inputs)
        if (input.first == field)
            input.second = text;
    return inputs;
}

// Inputs the dialog must refuse with a warning, writing nothing.
struct RefusedCase
{
    // Case name, printed by CaseLabel when the case fails.
    const char *name;
    Inputs inputs;
    // Expected text of the single warning box; its title is checked separately.
    QString warning;
};

} // namespace

class TestEquipmentBooks : public QObject, protected StartedProgramFixture
{
    Q_OBJECT

private:
    // Triggers the menu command and returns the active modal widget; towers and transformers
    // ignore it and return the window's list member.
    QWidget *openList(const char *action)
    {
        m_app->window.findChild<QAction *>(QLatin1String(action))->trigger();
        return QApplication::activeModalWidget();
    }
    CRefBookListBase *towers()
    {
        openList("action_25");
        return m_app->window.typeOporyForm;
    }
    CRefBookListBase *transformers()
    {
        openList("action_2");
        return m_app->window.typeTransformatorForm;
    }
    static void fill(QWidget *dialog, const Inputs &inputs)
    {
        for (const auto &input : inputs)
            enter(dialog, input.first, input.second);
    }
    // Each case typed into the Add dialog, which stays open between them.
    void checkRefused(CRefBookListBase *list, const char *table, const QVector<RefusedCase> &cases)
    {
        // Row count of the table before any case, compared after each refused click.
        const QString before = count(table);
        // One Add serves the whole table: each case retypes every field, so the bad value of the
        // previous case is overwritten.
        button(list, "addButton")->click();
        CRefBookEditBase *dialog = dialogOf(list);
        for (const RefusedCase &c : cases) {
            // When this iteration's scope ends, the label prints the case name if the test has
            // failed.
            const CaseLabel label(QLatin1String(c.name));
            m_app->boxes.clear();
            // Taken for each case, so a journal line written by any refused click shows up.
            const QString mark = journalMark(*m_db);
            for (const auto &input : c.inputs) {
                // An empty class cannot be chosen by its text, because enter would find no item
                // and fail, so the combo is set to index -1 directly.
                if (input.first == QLatin1String("comboBox_us_id") && input.second.isEmpty())
                    child<QComboBox>(dialog, "comboBox_us_id")->setCurrentIndex(-1);
                else
                    enter(dialog, input.first, input.second);
            }
            button(dialog, "pushButton")->click();
            QCOMPARE(m_app->boxes.seen().size(), 1);
            QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Внимание"));
            QCOMPARE(m_app->boxes.seen().first().text, c.warning);
            QVERIFY(dialog->isVisible());
            QCOMPARE(count(table), before);
            // A refused click must write no journal line as well as no row.
            QCOMPARE(journalSince(*m_db, mark), QStringList());
        }
    }
    QString count(const char *table) const
    {
        // The count comes back as scalar text and is compared as a string.
        return m_db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)));
    }

private slots:
    void init();
    void cleanup();
    void towersAreListedByVoltageClass();
    void towerDialogStoresTypedNumbers();
    void towerInputIsCheckedBeforeWriting();
    void twoTickedTowersGoAfterOneQuestion();
    void voltageClassFollowsTheBands();
    void transformersAreListed();
    void transformerSidesGetTheirClasses();
    void transformerSavedUnchangedKeepsItsData();
    void transformerInputIsCheckedBeforeWriting();
};

// A fresh database for each test; the program starts inside each test, after any extra rows are
// inserted.
void TestEquipmentBooks::init()
{
    openDatabase();
}

void TestEquipmentBooks::cleanup()
{
    closeProgram();
}

void TestEquipmentBooks::towersAreListedByVoltageClass()
{
    // us_id 1 names no voltage class and sorts first.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO opory (name, us_id, cep, ab, bc, ca, a0, b0, c0, hab, hac) "
                                      "VALUES ('Без класса', 1, 2, 1.2345678, 0.5, 10, 1, 1, 1, 123456789, 0)")));
    // Started after the insert so the list loads the extra tower.
    startWithJournal();
    // Marked before the menu command so only the lines of opening the book follow.
    const QString mark = journalMark(*m_db);
    CRefBookListBase *list = towers();
    QVERIFY(list->isVisible());
    QCOMPARE(list->windowTitle(), QStringLiteral("Типы опор"));
    QCOMPARE(journalSince(*m_db, mark),
             QStringList({line("DEBUG", QStringLiteral("Vintaro.MainWindow"), QStringLiteral("Открытие формы: Типы опор")),
                          line("INFO", kTowers, QStringLiteral("Инициализация компонентов"))}));
    QTableWidget *table = tableOf(list);
    QCOMPARE(headerTexts(table),
             QStringList({"", "Наименование", "Класс\nнапряжения", "Количество \nтрёхфазных \nцепей",
                          "Расстояние\nмежду \nпроводами \nфаз A и B, м", "Расстояние\nмежду \nпроводами \nфаз B и C, м",
                          "Расстояние\nмежду \nпроводами \nфаз C и A, м",
                          "Расстояние от \nпровода фазы A \nи центра опоры,\nм",
                          "Расстояние от \nпровода фазы B \nи центра опоры,\nм",
                          "Расстояние от \nпровода фазы C \nи центра опоры,\nм",
                          "Расстояние по \nвертикали между \nпроводами фазы \nA и B",
                          "Расстояние по \nвертикали между \nпроводами фазы \nA и C"}));
    QHeaderView *header = table->horizontalHeader();
    // Column 0 holds the check box at 40 pixels, the name column fits its content, and columns 2
    // to 11 are fixed at 130.
    QCOMPARE(header->sectionSize(0), 40);
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::ResizeToContents);
    for (int column = 2; column < 12; ++column)
        QCOMPARE(header->sectionSize(column), 130);
    QCOMPARE(header->defaultAlignment(), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(table->item(0, 4)->textAlignment(), int(Qt::AlignCenter));

    // 103 seeded types: 42 of 110 kV (us_id 4), 31 of 220 (5), 20 of 330 (7), 10 of 500 (8).
    QCOMPARE(table->rowCount(), 104);
    // The extra tower sorts first with no class item. Its numbers show with six significant
    // digits, so 1.2345678 becomes 1.23457 and 123456789 becomes 1.23457e+08.
    QCOMPARE(rowText(table, 0), QStringLiteral("Без класса|<none>|2|1.23457|0.5|10|1|1|1|1.23457e+08|0"));
    // Collapsing runs of equal class texts from row 1 on leaves each class once, in ascending
    // order, only when the rows are grouped by class.
    QStringList classes;
    for (int row = 1; row < table->rowCount(); ++row)
        if (classes.isEmpty() || classes.last() != table->item(row, 2)->text())
            classes << table->item(row, 2)->text();
    QCOMPARE(classes, QStringList({"110", "220", "330", "500"}));
    QCOMPARE(rowText(table, rowNamed(table, QStringLiteral("П110-1"))),
             QStringLiteral("П110-1|110|1|5.65685|6.1|4.51774|2|2|4.1|4|4"));
    QCOMPARE(rowText(table, rowNamed(table, QStringLiteral("П220-3"))),
             QStringLiteral("П220-3|220|1|9.84937|9.6|7.00071|3.5|3.9|6.1|6.5|6.5"));
    // Nothing is ticked on opening, so Edit and Delete start disabled.
    for (int row : {0, 50})
        QCOMPARE(table->item(row, 0)->checkState(), Qt::Unchecked);
    QVERIFY(!button(list, "editButton")->isEnabled());
    QVERIFY(!button(list, "deleteButton")->isEnabled());
}

void TestEquipmentBooks::towerDialogStoresTypedNumbers()
{
    // A second class of 110 kV: the tower of that class must open with its own item.
    QVERIFY(m_db->exec(QStringLiteral(
        "INSERT INTO VOLTAGE (vlt_id, name, description) VALUES (40, '110', 'вторая');"
        "INSERT INTO opory (name, us_id, cep, ab, bc, ca, a0, b0, c0, hab, hac) "
        "VALUES ('Вторая', 40, 1, 5.6568542, 1, 1, 1, 1, 1, 1, 1)")));
    // Started after the insert so the second class, key 40 and also named 110, is in the combo.
    startWithJournal();
    const QString towersBefore = count("opory");

    // Add: decimal commas and points, the chosen class's key.
    CRefBookListBase *list = towers();
    button(list, "addButton")->click();
    CRefBookEditBase *dialog = dialogOf(list);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Добавить новый тип опоры"));
    auto *combo = child<QComboBox>(dialog, "comboBox_us_id");
    // A new tower starts with no class chosen.
    QCOMPARE(combo->currentIndex(), -1);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // Both 110 kV classes are listed, so a class cannot be told apart by its text alone.
    QCOMPARE(items, QStringList({"0.4", "6", "10", "35", "110", "110", "150", "220", "330", "500", "750", "1150"}));
    const QString mark = journalMark(*m_db);
    // enter picks a combo item with findText, which takes the first "35".
    fill(dialog, kTowerInputs);
    button(dialog, "pushButton")->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_app->boxes.seen().size(), 0);
    // The row stores the key 3 of the chosen class while the list shows its name 35, and comma and
    // point decimals both come back as plain numbers.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT name, us_id, cep, ab, bc, ca, a0, b0, c0, hab, hac FROM opory "
                                       "WHERE name = 'Проба'")),
             QStringList({"Проба|3|2|5.8|6|7.25|1|2|3|4|0.5"}));
    QCOMPARE(journalSince(*m_db, mark), QStringList({line("INFO", kAddTower, QStringLiteral("Опора: Проба")),
                                                     line("INFO", kAddTower, QStringLiteral("Данные добавлены"))}));
    QTableWidget *table = tableOf(list);
    QCOMPARE(rowText(table, rowNamed(table, QStringLiteral("Проба"))),
             QStringLiteral("Проба|35|2|5.8|6|7.25|1|2|3|4|0.5"));

    // Edit the tower of the second 110 kV class: its item, numbers as six-digit texts.
    const int row = rowNamed(table, QStringLiteral("Вторая"));
    // A click on the name cell picks the row for Edit.
    clickCell(table, row, 1);
    button(list, "editButton")->click();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Изменить выбранный тип опоры"));
    // The edited tower must select the item with key 40, not the first item named 110.
    QCOMPARE(combo->currentData().toInt(), 40);
    // The stored 5.6568542 is shown as the six-digit text 5.65685; saving with that field
    // untouched stores 5.65685, as the query below checks.
    QCOMPARE(shown(dialog, "ab"), QStringLiteral("5.65685"));
    QCOMPARE(shown(dialog, "cep"), QStringLiteral("1"));
    // Single quotes in a name must be stored as typed.
    enter(dialog, "name", "Вторая 'В'");
    button(dialog, "pushButton")->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_db->rows(QStringLiteral("SELECT name, us_id, ab FROM opory WHERE us_id = 40")),
             QStringList({"Вторая 'В'|40|5.65685"}));

    // Add after that edit starts empty, without a class.
    clickCell(table, 0, 3);
    // Edit then Cancel (pushButton_2) loads a tower into the same dialog without saving; the Add
    // that follows must clear every field and the class that Edit filled in.
    button(list, "editButton")->click();
    button(dialog, "pushButton_2")->click();
    button(list, "addButton")->click();
    QCOMPARE(combo->currentIndex(), -1);
    for (const auto &input : kTowerInputs)
        if (input.first != QLatin1String("comboBox_us_id"))
            QCOMPARE(shown(dialog, input.first), QString());
    // Only the first Add wrote a row: the edit changes one, and Cancel writes none.
    QCOMPARE(count("opory").toInt(), towersBefore.toInt() + 1);
}

void TestEquipmentBooks::towerInputIsCheckedBeforeWriting()
{
    // Warning for a field left empty, shared by the first two cases.
    const QString empty = QStringLiteral("Все поля должны быть заполнены!");
    const QVector<RefusedCase> cases = {
        {"no voltage class", with(kTowerInputs, "comboBox_us_id", QString()), empty},
        {"empty distance", with(kTowerInputs, "hac", QString()), empty},
        {"distance that is no number", with(kTowerInputs, "bc", "6 м"), QStringLiteral("Неверное число в поле \" Расстояние между проводами фаз B и C, м:\"")},
        {"blanks as a distance", with(kTowerInputs, "a0", "  "), QStringLiteral("Неверное число в поле \"Расстояние от провода фазы A и центра опоры, м:\"")},
        {"infinite distance", with(kTowerInputs, "hab", "inf"), QStringLiteral("Неверное число в поле \"Расстояние по вертикали между проводами фазы A и B, м: \"")},
        {"circuits with a fraction", with(kTowerInputs, "cep", "1.5"), QStringLiteral("Неверное число в поле \"Количество трёхфазных цепей у данной опоры:\"")},
    };
    startWithJournal();
    checkRefused(towers(), "opory", cases);
}

void TestEquipmentBooks::twoTickedTowersGoAfterOneQuestion()
{
    startWithJournal();
    CRefBookListBase *list = towers();
    QTableWidget *table = tableOf(list);
    const int first = rowNamed(table, QStringLiteral("П110-3"));
    const int second = rowNamed(table, QStringLiteral("П220-1"));
    clickCheckBox(table, first);
    clickCheckBox(table, second);
    // With two rows ticked, Edit stays disabled while Delete is enabled.
    QVERIFY(!button(list, "editButton")->isEnabled());
    QVERIFY(button(list, "deleteButton")->isEnabled());
    const QString mark = journalMark(*m_db);
    // Queues Yes as the answer to the next box, so the question is answered without a user.
    m_app->boxes.answer(QMessageBox::Yes);
    button(list, "deleteButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().text, QStringLiteral("Удалить запись?"));
    // The test expects those two towers to hold the seeded keys 2 and 45; both rows are gone after
    // one question.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM opory WHERE id IN (2, 45)")), QStringLiteral("0"));
    // 103 seeded towers less the two deleted.
    QCOMPARE(count("opory"), QStringLiteral("101"));
    QStringList deleted = journalSince(*m_db, mark);
    // Sorted because the two delete lines may come in either order.
    deleted.sort();
    QCOMPARE(deleted, QStringList({line("INFO", kTowers, QStringLiteral("Тип опоры: Удаление строки с id:2")),
                                   line("INFO", kTowers, QStringLiteral("Тип опоры: Удаление строки с id:45"))}));
    // The list is reloaded from the database, and no row stays ticked.
    QCOMPARE(table->rowCount(), 101);
    QVERIFY(tickedRows(table).isEmpty());
}

void TestEquipmentBooks::voltageClassFollowsTheBands()
{
    // With the restored classes 0.4, 6, 10, 35, 110, 150, 220, 330, 500, 750 and 1150 kV.
    const QVector<QPair<double, double>> cases = {
        {6.3, 6},     {6.6, 6},      {10.5, 10},    {11, 10},      {36.75, 35},   {38.5, 35},   {115, 110},
        {121, 110},   {158, 150},    {230, 220},    {242, 220},    {347, 330},    {525, 500},   {0, 0.4},
        {0.69, 1150}, {15.75, 1150}, {20, 1150},    {27.5, 1150},  {121.5, 1150}, {1150, 1150}, {1265, 1150},
        // Band edges: both bounds belong to the band, just past the upper one does not.
        {0.4, 0.4},   {0.44, 0.4},   {0.45, 1150},  {-5, 0.4},     {6, 6},        {5.99, 1150}, {11.01, 1150},
        {750, 750},   {825, 750},    {825.5, 1150}, {1266, 1150}};
    startWithJournal();
    for (const auto &c : cases) {
        // Names the failing input voltage in the output.
        const CaseLabel label(QString::number(c.first));
        // For example 11 still gives 10 but 11.01 gives 1150, like any value in no band such as
        // 0.69 or 15.75. Everything from −5 up to 0.44 gives 0.4.
        QCOMPARE(CAddTypeTransformator::voltageClass(c.first), c.second);
    }
}

void TestEquipmentBooks::transformersAreListed()
{
    // An extra type with a long power value and a class usvn that the list does not show.
    QVERIFY(m_db->exec(QStringLiteral(
        "INSERT INTO transformator (name, snom, uvn, usvn, usn, ussn, unn, usnn, krpn_minus, krpn_plus, drpn, "
        "ukz_vn, ukz_sn, ukz_nn, pkz, pxx, ixx) VALUES ('Точный', 1.2345678, 115, 110, 0, 0, 6.6, 6, 12, 3, 1.78, "
        "10.5, 0, 0, 85, 19, 0.7)")));
    startWithJournal();
    const QString mark = journalMark(*m_db);
    CRefBookListBase *list = transformers();
    QCOMPARE(list->windowTitle(), QStringLiteral("Типы трансформаторов"));
    QCOMPARE(journalSince(*m_db, mark),
             QStringList({line("DEBUG", QStringLiteral("Vintaro.MainWindow"),
                               QStringLiteral("Открытие формы: Типы трансформаторов")),
                          line("INFO", kTransformers, QStringLiteral("Инициализация компонентов"))}));
    QTableWidget *table = tableOf(list);
    // The check-box column plus 14 value columns; the class columns are not among them, as the row
    // texts below show.
    QCOMPARE(table->columnCount(), 15);
    QCOMPARE(headerTexts(table).mid(1, 3),
             QStringList({"Наименование", "Полная\nмощность,\nМВА", "Напряжение\nвысокой\nстороны,\nкВ"}));
    QCOMPARE(headerTexts(table).at(14), QStringLiteral("Величина\nтока\nхолостого\nхода,\n%"));
    // -1 marks the name column, whose width is not checked.
    const int widths[] = {40, -1, 80, 100, 100, 100, 120, 120, 90, 100, 100, 100, 90, 80, 80};
    for (int column = 0; column < 15; ++column)
        if (widths[column] > 0)
            QCOMPARE(table->horizontalHeader()->sectionSize(column), widths[column]);
    QCOMPARE(table->rowCount(), 352);
    // The inserted usvn 110 appears nowhere in the row text, and 1.2345678 shows as 1.23457.
    QCOMPARE(rowText(table, rowNamed(table, QStringLiteral("Точный"))),
             QStringLiteral("Точный|1.23457|115|0|6.6|12|3|1.78|10.5|0|0|85|19|0.7"));
    QCOMPARE(rowText(table, rowNamed(table, QStringLiteral("ТМ-100/35"))),
             QStringLiteral("ТМ-100/35|0.1|35|0|0.4|2|2|1.5|6.5|0|0|1.9|0.5|2.6"));
}

void TestEquipmentBooks::transformerSidesGetTheirClasses()
{
    startWithJournal();
    CRefBookListBase *list = transformers();
    button(list, "addButton")->click();
    CRefBookEditBase *dialog = dialogOf(list);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Добавить новый тип трансформатора"));
    const QString mark = journalMark(*m_db);
    fill(dialog, kTransformerInputs);
    button(dialog, "pushButton")->click();
    QVERIFY(!dialog->isVisible());
    const QString stored = QStringLiteral(
        "SELECT uvn, usvn, usn, ussn, unn, usnn, krpn_minus, krpn_plus, drpn, ukz_vn, ixx FROM transformator "
        "WHERE name = '%1'");
    // Classes follow the typed sides: 115 gives 110, 38,5 gives 35 and 11 gives 10; the decimal
    // comma is stored as a point.
    QCOMPARE(m_db->rows(stored.arg(QStringLiteral("ТДН-Проба"))),
             QStringList({"115|110|38.5|35|11|10|9|9|1.78|10.5|0.7"}));
    QCOMPARE(journalSince(*m_db, mark),
             QStringList({line("INFO", kAddTransformer, QStringLiteral("Трансформатор: ТДН-Проба")),
                          line("INFO", kAddTransformer, QStringLiteral("Данные добавлены"))}));

    // No medium side stores class 0; a low side of 0 belongs to 0.4 kV.
    button(list, "addButton")->click();
    // The same dialog takes a second Add; every field is retyped, so nothing of the first type
    // remains.
    fill(dialog, with(with(with(kTransformerInputs, "name", "Без средней"), "usn", "0"), "unn", "0"));
    button(dialog, "pushButton")->click();
    QCOMPARE(m_db->rows(stored.arg(QStringLiteral("Без средней"))),
             QStringList({"115|110|0|0|0|0.4|9|9|1.78|10.5|0.7"}));

    // Editing: a typed voltage is classed anew, 0,69 kV lies in no band.
    QTableWidget *table = tableOf(list);
    // A click on the voltage cell also picks the row for Edit.
    clickCell(table, rowNamed(table, QStringLiteral("ТДН-Проба")), 2);
    button(list, "editButton")->click();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Изменить выбранный тип трансформатора"));
    // 38,5 was stored and comes back with a decimal point.
    QCOMPARE(shown(dialog, "usn"), QStringLiteral("38.5"));
    enter(dialog, "uvn", "230");
    enter(dialog, "unn", "0,69");
    button(dialog, "pushButton")->click();
    QVERIFY(!dialog->isVisible());
    // 230 now gives 220 and 0.69 gives 1150, while the medium side's 38.5 still gives 35.
    QCOMPARE(m_db->rows(stored.arg(QStringLiteral("ТДН-Проба"))),
             QStringList({"230|220|38.5|35|0.69|1150|9|9|1.78|10.5|0.7"}));
    QCOMPARE(m_app->boxes.seen().size(), 0);
}

void TestEquipmentBooks::transformerSavedUnchangedKeepsItsData()
{
    // Type 3 (ТМ-160/35) has a 0.69 kV low side of class 0.66, which no band gives.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE transformator SET snom = 1.2345678, usvn = 36 WHERE id = 3")));
    startWithJournal();
    CRefBookListBase *list = transformers();
    QTableWidget *table = tableOf(list);
    int row = -1;
    // Row r shows entry r of the cached list, so the row of key 3 is found through the cache.
    for (int r = 0; r < table->rowCount(); ++r)
        if (m_app->window.config->transformators.at(r).id == 3)
            row = r;
    clickCell(table, row, 1);
    button(list, "editButton")->click();
    CRefBookEditBase *dialog = dialogOf(list);
    // Saving without changes stores what the dialog shows, so snom ends as its six-digit text
    // 1.23457.
    QCOMPARE(shown(dialog, "snom"), QStringLiteral("1.23457"));
    QCOMPARE(shown(dialog, "unn"), QStringLiteral("0.69"));
    button(dialog, "pushButton")->click();
    QVERIFY(!dialog->isVisible());
    // The high side is classed anew (35 kV lies in the 35 band), the low side keeps 0.66.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT name, snom, uvn, usvn, usn, ussn, unn, usnn, krpn_minus, krpn_plus, "
                                       "drpn, ukz_vn, ukz_sn, ukz_nn, pkz, pxx, ixx FROM transformator WHERE id = 3")),
             QStringList({"ТМ-160/35|1.23457|35|35|0|0|0.69|0.66|2|2|2.5|6.5|0|0|2.65|0.7|2.4"}));
}

void TestEquipmentBooks::transformerInputIsCheckedBeforeWriting()
{
    // Blanks in a number field count as filled but not a number, so they get the number warning,
    // not the empty one; nan and a fractional step count are refused too.
    const QVector<RefusedCase> cases = {
        {"empty loss", with(kTransformerInputs, "pxx", QString()), QStringLiteral("Все поля должны быть заполнены!")},
        {"voltage that is no number", with(kTransformerInputs, "uvn", "115 кВ"), QStringLiteral("Неверное число в поле \"Напряжение высокой стороны, кВ:\"")},
        {"blanks as the medium side", with(kTransformerInputs, "usn", "   "), QStringLiteral("Неверное число в поле \"Напряжение средней стороны, кВ:\"")},
        {"steps with a fraction", with(kTransformerInputs, "krpn_plus", "1.5"), QStringLiteral("Неверное число в поле \"Количество ступеней переключения коэффициента \nтрансформации (РПН) в сторону увеличения, шт.:\"")},
        {"not a number", with(kTransformerInputs, "ixx", "nan"), QStringLiteral("Неверное число в поле \"Величина тока холостого хода, % :\"")},
    };
    startWithJournal();
    checkRefused(transformers(), "transformator", cases);
}

QTEST_MAIN(TestEquipmentBooks)
#include "tst_equipmentbooks.moc"
