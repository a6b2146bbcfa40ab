/*
 * Table-driven tests of the add and edit dialogs of five reference books (voltage, beta, wind,
 * class, brand), run against a started program and a test database. Case tables list, for each
 * book, the fields to type, a query for the stored row, the expected row and the expected journal
 * lines. Slots open a book through the RefBookDriver helpers, type with enter, press pushButton to
 * save or pushButton_2 to cancel, and compare boxes, rows and journal lines. init opens the
 * database and starts the program before each slot. Loops inside a slot share that one database,
 * wrap each case in a CaseLabel and close the books between cases.
 */
#include "tests/handbook/RefBookDriver.h"

using namespace refbook;

namespace {

// Field object name and the text typed there (for a combo box the item
// chosen, for the class table the class ticked).
using Inputs = QVector<QPair<QString, QString>>;

// One adding scenario: the book, the expected dialog title, the typed inputs, and how the result
// should appear in the database, the refilled list and the journal.
struct AddCase
{
    const char *name;
    const char *book;
    const char *title;
    Inputs inputs;
    const char *storedQuery; // finds the new row
    // Fields joined by '|' as m_db->rows returns them, e.g. "0.4|перваявторая", where the comma
    // became a point and the newline was removed.
    QString stored;
    QString listed;    // the row as the refilled list shows it
    int listedAt;      // its row, or -1 where equal values make the place arbitrary
    QStringList journal; // from the press on Add to the refilled list
};

// Journal categories: one for each book's list and one for its add dialog, matched against the
// middle field of each journal line.
const QString kVoltage = QStringLiteral("Vintaro.handbook.classUVlForm");
const QString kAddVoltage = QStringLiteral("Vintaro.handbook.addClassUVlForm");
const QString kWind = QStringLiteral("Vintaro.handbook.CwindSpeedForm");
const QString kAddWind = QStringLiteral("Vintaro.handbook.addWindSpeedForm");
const QString kBrand = QStringLiteral("Vintaro.handbook.markWiresForm");
const QString kAddBrand = QStringLiteral("Vintaro.handbook.addMarkWiresForm");

// Builds level|category|message, the shape journalSince returns its lines in.
QString line(const char *level, const QString &category, const QString &message)
{
    return QStringLiteral("%1|%2|%3").arg(QLatin1String(level), category, message);
}

// The voltage dialog's lines from start to save, with name and description exactly as typed. Edit
// cases drop the first of these lines with mid(1), because their mark is taken after the dialog
// opened.
QStringList voltageSaveLines(const QString &typedName, const QString &typedDescription, const char *saved)
{
    return {line("DEBUG", kAddVoltage, QStringLiteral("Инициализация компонентов")),
            line("INFO", kAddVoltage,
                 QStringLiteral("Новый класс напряжения. Обозначение:") + typedName + QStringLiteral(" Описание:")
                     + typedDescription),
            line("DEBUG", kAddVoltage, QStringLiteral("Очистка полей ввода перед записью в БД")),
            line("DEBUG", kAddVoltage, QStringLiteral("Очистка полей ввода перед записью в БД")),
            line("INFO", kAddVoltage, QString::fromUtf8(saved))};
}

// Expects five typed values in field order: name, ball, min, max, avg. Each is echoed as typed,
// with its commas.
QStringList windSaveLines(const QStringList &typed, const char *saved)
{
    return {line("INFO", kAddWind, QStringLiteral("Инициализация формы")),
            line("INFO", kAddWind, QStringLiteral("Имя: ") + typed[0]),
            line("INFO", kAddWind, QStringLiteral("Балл: ") + typed[1]),
            line("INFO", kAddWind, QStringLiteral("Минимум: ") + typed[2]),
            line("INFO", kAddWind, QStringLiteral("Максимум: ") + typed[3]),
            line("INFO", kAddWind, QStringLiteral("Угол: ") + typed[4]),
            line("INFO", kAddWind, QString::fromUtf8(saved))};
}

const QVector<AddCase> &addCases()
{
    // Built once, on first call. Among the cases, 115.0 is stored as typed but listed as 115, and
    // classes ticked out of order are stored sorted as "1;3". The beta and class cases expect no
    // journal lines.
    static const QVector<AddCase> cases = {
        {"voltage with a decimal comma and a two-line description", "voltage", "Добавить класс напряжения ВЛ",
         {{"name", "0,4"}, {"description", "первая\nвторая"}},
         "SELECT name, description FROM VOLTAGE WHERE description <> '-'", "0.4|перваявторая",
         "0.4|перваявторая", -1,
         QStringList{line("INFO", kVoltage, "Открытие окна добавления класса напряжения ВЛ")}
             + voltageSaveLines("0,4", "первая\nвторая", "Данные добавлены")},
        {"voltage written with a trailing zero", "voltage", "Добавить класс напряжения ВЛ",
         {{"name", "115.0"}, {"description", "Сто пятнадцать 'кВ'"}},
         "SELECT name, description FROM VOLTAGE WHERE description <> '-'", "115.0|Сто пятнадцать 'кВ'",
         "115|Сто пятнадцать 'кВ'", 5,
         QStringList{line("INFO", kVoltage, "Открытие окна добавления класса напряжения ВЛ")}
             + voltageSaveLines("115.0", "Сто пятнадцать 'кВ'", "Данные добавлены")},
        {"coefficient for two classes ticked out of order", "beta", "Добавить новый коэффициент",
         {{"val", "0,0045"}, {"tableWidget", "Фазный провод медный"}, {"tableWidget", "Фазный провод алюминиевый"}},
         "SELECT name, val FROM beta_table WHERE id > 4", "1;3|0,0045", "0,0045", 4, QStringList()},
        {"wind grade placed by its mean speed", "wind", "Добавить новую скорость ветра",
         {{"name", "Порыв"}, {"ball", "4"}, {"min", "3"}, {"max", "5"}, {"avg", "4"}},
         "SELECT name, ball, min, max, avg FROM WINDSPEED WHERE w_s_id > 17", "Порыв|4|3|5|4", "4|Порыв|3|5|4", 3,
         QStringList{line("INFO", kWind, "Открыта форма добавления новой скорости ветра")}
             + windSaveLines({"Порыв", "4", "3", "5", "4"}, "Данные добавлены")},
        {"wind grade with decimal commas", "wind", "Добавить новую скорость ветра",
         {{"name", "Бриз 'лёгкий'"}, {"ball", "1"}, {"min", "1,5"}, {"max", "2,5"}, {"avg", "2,1"}},
         "SELECT name, ball, min, max, avg FROM WINDSPEED WHERE w_s_id > 17", "Бриз 'лёгкий'|1|1.5|2.5|2.1",
         "1|Бриз 'лёгкий'|1.5|2.5|2.1", 3,
         QStringList{line("INFO", kWind, "Открыта форма добавления новой скорости ветра")}
             + windSaveLines({"Бриз 'лёгкий'", "1", "1,5", "2,5", "2,1"}, "Данные добавлены")},
        {"wire class with a quote", "class", "Добавить новый класс провода", {{"name", "Провод 'особый'"}},
         "SELECT name FROM classwires WHERE id > 5", "Провод 'особый'", "Провод 'особый'", 5, QStringList()},
        {"brand of the steel-aluminium class", "brand", "Добавить новую марку провода",
         {{"comboBox_classwire", "Фазный провод сталеалюминиевый"}, {"name", "АС'"}, {"description", "Провод\nновый"}},
         "SELECT name, description, c_w_id FROM MARKWIRES WHERE mk_w_id > 15", "АС'|Провод\nновый|2",
         "АС'|Провод\nновый", 10,
         QStringList{line("INFO", kBrand, "Открыта форма добавления марки провода"),
                     line("DEBUG", kAddBrand, "Инициализация компонентов"),
                     line("INFO", kAddBrand, "Добавление нового провода. Имя:АС' Описание:Провод\nновый")}},
    };
    // Returns a reference to the static vector, so the data function and the test see the same
    // cases by index.
    return cases;
}

// One editing scenario: optional SQL to run first, the key of the row to open, what the dialog
// must show, the changes typed over it, and the expected stored row.
struct EditCase
{
    const char *name;
    const char *book;
    const char *title;
    const char *arrange;
    int key;
    Inputs shown;   // what the dialog opens with
    Inputs changes; // typed over it
    const char *storedQuery;
    QString stored;
    QStringList savedLines; // from Save on
};

const QVector<EditCase> &editCases()
{
    // In these cases a tab in the description is removed when stored, 1.234567 is shown as
    // 1.23457, and a beta name of '3;9;x' shows only class 3 and saves as "3".
    static const QVector<EditCase> cases = {
        {"voltage shows its stored texts", "voltage", "Изменить класс напряжения ВЛ",
         "UPDATE VOLTAGE SET name = '110.0', description = 'Сто десять' WHERE vlt_id = 4", 4,
         {{"name", "110.0"}, {"description", "Сто десять"}}, {{"name", "115,5"}, {"description", "Сто\tпятнадцать"}},
         "SELECT name, description FROM VOLTAGE WHERE vlt_id = 4", "115.5|Стопятнадцать",
         QStringList(voltageSaveLines("115,5", "Сто\tпятнадцать", "Данные изменены").mid(1))},
        {"coefficient saved unchanged orders its classes", "beta", "Изменить выбранный коэффициент", "", 1,
         {{"val", "0,006"}, {"tableWidget", "Фазный провод сталеалюминиевый;Трос"}}, {},
         "SELECT name, val FROM beta_table WHERE id = 1", "2;4|0,006", QStringList()},
        {"coefficient of a class that is gone", "beta", "Изменить выбранный коэффициент",
         "UPDATE beta_table SET name = '3;9;x' WHERE id = 3", 3,
         {{"val", "0,00396"}, {"tableWidget", "Фазный провод медный"}}, {{"val", "0.004"}},
         "SELECT name, val FROM beta_table WHERE id = 3", "3|0.004", QStringList()},
        {"wind grade shows six digits", "wind", "Изменить скорость ветра",
         "UPDATE WINDSPEED SET min = 1.234567 WHERE w_s_id = 4", 4,
         {{"name", "Слабый ветер"}, {"ball", "3"}, {"min", "1.23457"}, {"max", "5.4"}, {"avg", "5"}},
         {{"name", "Слабый"}}, "SELECT name, ball, min, max, avg FROM WINDSPEED WHERE w_s_id = 4",
         "Слабый|3|1.23457|5.4|5",
         windSaveLines({"Слабый", "3", "1.23457", "5.4", "5"}, "Данные изменены").mid(1)},
        {"wire class read anew", "class", "Изменить выбранный класс провода",
         "UPDATE classwires SET name = 'Стальной' WHERE id = 5", 5, {{"name", "Стальной"}},
         {{"name", "Стальной 'новый'"}}, "SELECT name FROM classwires WHERE id = 5", "Стальной 'новый'",
         QStringList()},
        {"brand moved to another class", "brand", "Изменить выбранную марку провода",
         "UPDATE MARKWIRES SET description = 'Первая\nвторая' WHERE mk_w_id = 11", 11,
         {{"comboBox_classwire", "Фазный провод сталеалюминиевый"}, {"name", "АЖС"}, {"description", "Первая\nвторая"}},
         {{"comboBox_classwire", "Трос"}}, "SELECT name, description, c_w_id FROM MARKWIRES WHERE mk_w_id = 11",
         "АЖС|Первая\nвторая|4",
         QStringList{line("INFO", kAddBrand, "Изменен провод на имя:АЖС Описание:Первая\nвторая id=11")}},
    };
    return cases;
}

// One input the dialog must refuse, with the exact title and text of the box it raises.
struct RefusedCase
{
    const char *name;
    const char *book;
    Inputs inputs;
    const char *title;
    QString text;
};

// Values the server refuses: each too long for its column.
const QVector<RefusedCase> &refusedCases()
{
    // Each case leaves a field empty, types a non-number, or types a fraction where a whole number
    // is needed; inf is refused as a speed.
    static const QVector<RefusedCase> cases = {
        {"empty designation", "voltage", {{"description", "x"}}, "Внимание", "Все поля должны быть заполнены!"},
        {"empty description", "voltage", {{"name", "35"}}, "Внимание", "Все поля должны быть заполнены!"},
        {"designation that is no number", "voltage", {{"name", "35 кВ"}, {"description", "x"}}, "Внимание",
         "Неверное число в поле \"Обозначение:\""},
        {"coefficient without a class", "beta", {{"val", "0,004"}}, "Внимание", "Все поля должны быть заполнены!"},
        {"coefficient that is no number", "beta", {{"val", "0,004a"}, {"tableWidget", "Трос"}}, "Внимание",
         "Неверное число в поле \"Значение:\""},
        {"wind grade without a mean speed", "wind", {{"name", "Порыв"}, {"ball", "4"}, {"min", "3"}, {"max", "5"}},
         "Внимание", "Все поля должны быть заполнены!"},
        {"grade number with a fraction", "wind",
         {{"name", "Порыв"}, {"ball", "4,5"}, {"min", "3"}, {"max", "5"}, {"avg", "4"}}, "Внимание",
         "Неверное число в поле \"Балл:\""},
        {"speed that is no number", "wind",
         {{"name", "Порыв"}, {"ball", "4"}, {"min", "3"}, {"max", "inf"}, {"avg", "4"}}, "Внимание",
         "Неверное число в поле \"Скорость до (м/с):\""},
        {"empty class name", "class", {}, "Внимание", "Все поля должны быть заполнены!"},
        {"brand without a description", "brand", {{"name", "АН"}}, "Внимание", "Все поля должны быть заполнены!"},
    };
    return cases;
}

} // namespace

class TestRefBookDialogs : public QObject, protected StartedProgramFixture
{
    Q_OBJECT

private:
    // Counts the rows of the book's table (the first of storageOf's pair) as text, for
    // before-and-after comparison.
    QString rowCount(const QString &book) const
    {
        return m_db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(storageOf(book).first));
    }
    // Opens a book and presses Add; the dialog.
    CRefBookEditBase *openAdd(const QString &book)
    {
        // Opens the book, presses Add, and returns the dialog the list owns.
        CRefBookListBase *list = open(m_app->window, book);
        button(list, "addButton")->click();
        return dialogOf(list);
    }
    // Opens a book and its entry with the key for editing; the dialog.
    CRefBookEditBase *openEdit(const QString &book, int key)
    {
        CRefBookListBase *list = open(m_app->window, book);
        // Clicks column 1 of the row holding the key, then Edit.
        clickCell(tableOf(list), rowOfKey(m_app->window, book, key), 1);
        button(list, "editButton")->click();
        return dialogOf(list);
    }

private slots:
    void init();
    void cleanup();
    void addingStoresOneRow_data();
    void addingStoresOneRow();
    void editingShowsAndChangesTheRow();
    void cancelWritesNothingAndAddStartsEmpty();
    void badInputIsRefusedBeforeAnythingIsWritten();
    void brandNeedsAClass();
    void refusedStatementKeepsTheDialogOpen();
    void changeOfADeletedRowIsReported();
};

void TestRefBookDialogs::init()
{
    openDatabase();
    start();
}

void TestRefBookDialogs::cleanup()
{
    closeProgram();
}

void TestRefBookDialogs::addingStoresOneRow_data()
{
    QTest::addColumn<int>("index");
    // Each data row carries only the case index, tagged with the case's name; the test looks the
    // case up again by that index.
    for (int i = 0; i < addCases().size(); ++i)
        QTest::newRow(addCases()[i].name) << i;
}

void TestRefBookDialogs::addingStoresOneRow()
{
    QFETCH(int, index);
    const AddCase &test = addCases()[index];
    const QString book = QLatin1String(test.book);
    CRefBookListBase *list = open(m_app->window, book);
    // The mark is taken before Add is pressed, so the journal expected includes the line for
    // opening the dialog.
    const QString mark = journalMark(*m_db);
    button(list, "addButton")->click();
    CRefBookEditBase *dialog = dialogOf(list);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isWindow());
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->windowTitle(), QString::fromUtf8(test.title));
    // Any class-tick table in the dialog must have its header hidden.
    for (const QTableWidget *classes : dialog->findChildren<QTableWidget *>())
        QVERIFY(!classes->horizontalHeader()->isVisible());
    for (const auto &input : test.inputs)
        enter(dialog, input.first, input.second);
    button(dialog, "pushButton")->click();

    QVERIFY(m_app->boxes.seen().isEmpty());
    QVERIFY(!dialog->isVisible());
    // Exactly one stored row must match the case's query.
    QCOMPARE(m_db->rows(QString::fromUtf8(test.storedQuery)), QStringList{test.stored});
    const QStringList listed = rowTexts(tableOf(list));
    // The position is checked only where it is fixed; the listed text must occur exactly once
    // either way.
    if (test.listedAt >= 0)
        QCOMPARE(listed.value(test.listedAt), test.listed);
    QCOMPARE(listed.count(test.listed), 1);
    // After the list is refilled, no row stays ticked.
    QVERIFY(tickedRows(tableOf(list)).isEmpty());
    QCOMPARE(journalSince(*m_db, mark), test.journal);
}

void TestRefBookDialogs::editingShowsAndChangesTheRow()
{
    // Each case changes a row of its own, so they share one database.
    for (const EditCase &test : editCases()) {
        const CaseLabel label(QLatin1String(test.name));
        const QString book = QLatin1String(test.book);
        // An empty arrange string is skipped; the test reads only its first character.
        if (*test.arrange)
            QVERIFY(m_db->exec(QString::fromUtf8(test.arrange)));
        CRefBookEditBase *dialog = openEdit(book, test.key);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QString::fromUtf8(test.title));
        for (const auto &field : test.shown)
            QCOMPARE(shown(dialog, field.first), field.second);
        for (const auto &input : test.changes)
            enter(dialog, input.first, input.second);
        // The row count taken before Save must match the count after, so an edit never adds a row.
        const QString before = rowCount(book);
        const QString mark = journalMark(*m_db);
        button(dialog, "pushButton")->click();

        QVERIFY(m_app->boxes.seen().isEmpty());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(m_db->rows(QString::fromUtf8(test.storedQuery)), QStringList{test.stored});
        QCOMPARE(rowCount(book), before);
        QCOMPARE(journalSince(*m_db, mark), test.savedLines);
        // Books are closed between cases, so the next case opens its list fresh.
        closeBooks(m_app->window);
    }
}

void TestRefBookDialogs::cancelWritesNothingAndAddStartsEmpty()
{
    // For each book, a field to type into and the journal lines its cancel writes; beta and class
    // write none.
    const struct
    {
        const char *book;
        const char *field;
        QStringList cancelLines;
    } cases[] = {
        {"voltage", "name", {line("DEBUG", kAddVoltage, QStringLiteral("Закрытие формы"))}},
        {"beta", "val", {}},
        {"wind", "avg", {line("INFO", kAddWind, QStringLiteral("Закрытие формы"))}},
        {"class", "name", {}},
        {"brand", "description", {line("DEBUG", kAddBrand, QStringLiteral("Закрытие формы"))}},
    };
    for (const auto &test : cases) {
        const QString book = QLatin1String(test.book);
        const CaseLabel label(book);
        const QString before = rowCount(book);
        // The first row opened for editing, typed over and cancelled, then Add.
        CRefBookListBase *list = open(m_app->window, book);
        // The first row is opened for editing, typed over with 7, then cancelled; Add must not
        // carry the 7 over.
        clickCell(tableOf(list), 0, 1);
        button(list, "editButton")->click();
        CRefBookEditBase *dialog = dialogOf(list);
        enter(dialog, QLatin1String(test.field), QStringLiteral("7"));
        const QString mark = journalMark(*m_db);
        button(dialog, "pushButton_2")->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(journalSince(*m_db, mark), test.cancelLines);
        QCOMPARE(rowCount(book), before);

        button(list, "addButton")->click();
        // The same dialog now titles itself for adding and must show every field empty, every tick
        // cleared, and every combo at index 0.
        QVERIFY(dialog->windowTitle().startsWith(QStringLiteral("Добавить")));
        for (QLineEdit *field : dialog->findChildren<QLineEdit *>())
            QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
        for (QPlainTextEdit *text : dialog->findChildren<QPlainTextEdit *>())
            QVERIFY(text->toPlainText().isEmpty());
        for (QTableWidget *table : dialog->findChildren<QTableWidget *>())
            QVERIFY(tickedRows(table).isEmpty());
        for (QComboBox *combo : dialog->findChildren<QComboBox *>())
            QCOMPARE(combo->currentIndex(), 0);
        closeBooks(m_app->window);
    }
    QVERIFY(m_app->boxes.seen().isEmpty());
}

void TestRefBookDialogs::badInputIsRefusedBeforeAnythingIsWritten()
{
    for (const RefusedCase &test : refusedCases()) {
        const CaseLabel label(QLatin1String(test.name));
        const QString book = QLatin1String(test.book);
        const QString before = rowCount(book);
        // Boxes are cleared so each case counts only its own.
        m_app->boxes.clear();
        CRefBookEditBase *dialog = openAdd(book);
        for (const auto &input : test.inputs)
            enter(dialog, input.first, input.second);
        const QString mark = journalMark(*m_db);
        button(dialog, "pushButton")->click();

        QCOMPARE(m_app->boxes.seen().size(), 1);
        QCOMPARE(m_app->boxes.seen().first().title, QString::fromUtf8(test.title));
        QCOMPARE(m_app->boxes.seen().first().text, test.text);
        QVERIFY(dialog->isVisible());
        // Each typed field keeps its text after the refusal; class-table inputs are not compared
        // this way.
        for (const auto &input : test.inputs)
            if (input.first != QLatin1String("tableWidget"))
                QCOMPARE(shown(dialog, input.first), input.second);
        QCOMPARE(rowCount(book), before);
        // A refused input journals nothing.
        QCOMPARE(journalSince(*m_db, mark), QStringList());
        closeBooks(m_app->window);
    }
}

void TestRefBookDialogs::brandNeedsAClass()
{
    // No class left to choose: nothing to store as the brand's class.
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM classwires")));
    CRefBookEditBase *dialog = openAdd(QStringLiteral("brand"));
    // With no classes left, the class combo is empty, so Save refuses for lack of a field.
    QCOMPARE(child<QComboBox>(dialog, "comboBox_classwire")->count(), 0);
    enter(dialog, QStringLiteral("name"), QStringLiteral("АН"));
    enter(dialog, QStringLiteral("description"), QStringLiteral("Новая"));
    button(dialog, "pushButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().text, QStringLiteral("Все поля должны быть заполнены!"));
    QVERIFY(dialog->isVisible());
    // The brand table keeps its 10 rows.
    QCOMPARE(rowCount(QStringLiteral("brand")), QStringLiteral("10"));
}

void TestRefBookDialogs::refusedStatementKeepsTheDialogOpen()
{
    // Each value is too long for its column.
    const struct
    {
        const char *book;
        const char *field;
        QString text;
        const char *successLine;
    } cases[] = {
        {"voltage", "name", QStringLiteral("12345678901"), "Данные добавлены"},
        {"beta", "val", QStringLiteral("0,") + QString(150, QLatin1Char('1')), nullptr},
        {"wind", "name", QString(257, QLatin1Char('w')), "Данные добавлены"},
        {"class", "name", QString(251, QLatin1Char('c')), nullptr},
        {"brand", "name", QString(21, QLatin1Char('b')), "Добавление нового провода"},
    };
    // Valid values for the fields of every book; only those fields the dialog has are typed, and
    // then the case's long value overrides its field.
    const Inputs valid = {{"name", "35"}, {"description", "Описание"}, {"val", "0,004"}, {"tableWidget", "Трос"},
                          {"ball", "4"},  {"min", "3"},                {"max", "5"},    {"avg", "4"}};
    for (const auto &test : cases) {
        const QString book = QLatin1String(test.book);
        const CaseLabel label(book);
        const QString before = rowCount(book);
        m_app->boxes.clear();
        CRefBookEditBase *dialog = openAdd(book);
        for (const auto &input : valid)
            if (dialog->findChild<QWidget *>(input.first))
                enter(dialog, input.first, input.second);
        enter(dialog, QLatin1String(test.field), test.text);
        const QString mark = journalMark(*m_db);
        button(dialog, "pushButton")->click();

        QCOMPARE(m_app->boxes.seen().size(), 1);
        QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка"));
        QVERIFY(m_app->boxes.seen().first().text.startsWith(QStringLiteral("Данные не сохранены:\n")));
        // The box carries the server's text, which includes "too long".
        QVERIFY(m_app->boxes.seen().first().text.contains(QStringLiteral("too long")));
        QVERIFY(dialog->isVisible());
        QCOMPARE(shown(dialog, QLatin1String(test.field)), test.text);
        QCOMPARE(rowCount(book), before);
        // beta and class have no success line to look for, so their journal is not checked.
        if (test.successLine)
            for (const QString &written : journalSince(*m_db, mark))
                QVERIFY2(!written.contains(QString::fromUtf8(test.successLine)), qPrintable(written));
        closeBooks(m_app->window);
    }
}

void TestRefBookDialogs::changeOfADeletedRowIsReported()
{
    const struct
    {
        const char *book;
        int key;
    } cases[] = {{"voltage", 13}, {"beta", 4}, {"wind", 17}, {"class", 5}, {"brand", 14}};
    for (const auto &test : cases) {
        const QString book = QLatin1String(test.book);
        const CaseLabel label(book);
        m_app->boxes.clear();
        CRefBookEditBase *dialog = openEdit(book, test.key);
        // Another user deletes the row meanwhile.
        const auto storage = storageOf(book);
        QVERIFY(m_db->exec(
            QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(storage.first, storage.second).arg(test.key)));
        const QString mark = journalMark(*m_db);
        button(dialog, "pushButton")->click();

        QCOMPARE(m_app->boxes.seen().size(), 1);
        QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка"));
        // Saving over a deleted row gives this exact text and keeps the dialog open.
        QCOMPARE(m_app->boxes.seen().first().text,
                 QStringLiteral("Данные не сохранены:\nЗапись не найдена: она удалена."));
        QVERIFY(dialog->isVisible());
        // No journal line may claim the change was saved.
        for (const QString &written : journalSince(*m_db, mark))
            QVERIFY2(!written.contains(QStringLiteral("Данные изменены"))
                         && !written.contains(QStringLiteral("Изменен провод")),
                     qPrintable(written));
        closeBooks(m_app->window);
    }
}

// QTEST_MAIN creates the application and runs the slots, and the moc include serves the Q_OBJECT
// class declared in this file.
QTEST_MAIN(TestRefBookDialogs)
#include "tst_refbookdialogs.moc"
