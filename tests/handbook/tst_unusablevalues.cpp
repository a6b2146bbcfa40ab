/*
 * Checks that the add dialogs of four reference books refuse numbers no calculation can use and
 * still save numbers that are only unusual. books() maps each book key to its menu action, a
 * getter for its list window, a set of inputs that saves, and its database table. valueCases()
 * holds each case: the book it uses, the inputs it types over those valid ones, and the exact
 * warning expected. The test slot opens the book's list, snapshots its table and clicks Add. It
 * then types the valid inputs followed by the case's own and clicks Save. The case passes when a
 * clean save adds one row, or when one warning leaves the dialog open and the table unchanged.
 */
#include "handbook/CTypeOpory.h"
#include "handbook/CTypeTransformator.h"
#include "handbook/CaddTypeTros.h"
#include "handbook/CaddTypeWireForm.h"
#include "handbook/CtypeTrosForm.h"
#include "handbook/CtypeWireForm.h"
#include "tests/handbook/RefBookDriver.h"

using namespace refbook;

namespace {

using Inputs = QVector<QPair<QString, QString>>;

// A book: its menu command and list window, inputs it saves, and its table.
struct Book
{
    // Object name of the QAction that is looked up in the main window and triggered to open the
    // book.
    const char *action;
    // Plain function pointer, so the lambdas below must capture nothing; it returns the
    // main-window member that the action shows.
    QWidget *(*list)(MainWindow &);
    // Pairs of field object name and text, entered in this order; on their own they must let the
    // dialog save.
    Inputs valid;
    // Table name put into "SELECT * ... ORDER BY 1"; the rows before and after Save are compared
    // through it.
    const char *table;
};

// Built once on first call, as a function-local static; the keys must equal the book names used in
// valueCases().
const QMap<QString, Book> &books()
{
    static const QMap<QString, Book> all = {
        {"wire",
         {"action_10", [](MainWindow &w) -> QWidget * { return w.typeWireForm; },
          {{"comboBox_classwire", "Фазный провод сталеалюминиевый"}, {"SAl", "300"}, {"Sst", "48"}, {"dpr", "2,41"},
           {"dst", "0,89"}, {"mAl", "814"}, {"mst", "374"}, {"r20", "0,1"}, {"maxTempInLongTime", "90"}},
          "TYPEWIRES_USER"}},
        {"protection",
         {"action_11", [](MainWindow &w) -> QWidget * { return w.typeTrosForm; },
          {{"comboBox_classwire", "Трос"}, {"Name", "С-Проба"}, {"SAl", "0"}, {"Sst", "50"}, {"dpr", "0,92"},
           {"mAl", "0"}, {"mst", "389"}, {"r20", "3,2"}, {"X200", "0,66"}, {"maxTempInLongTime", "250"}},
          "TYPEWIRES_USER"}},
        {"tower",
         {"action_25", [](MainWindow &w) -> QWidget * { return w.typeOporyForm; },
          {{"name", "Проба"}, {"comboBox_us_id", "35"}, {"cep", "1"}, {"ab", "5,8"}, {"bc", "6"}, {"ca", "7"},
           {"a0", "1"}, {"b0", "2"}, {"c0", "3"}, {"hab", "4"}, {"hac", "4"}},
          "opory"}},
        {"transformer",
         {"action_2", [](MainWindow &w) -> QWidget * { return w.typeTransformatorForm; },
          {{"name", "ТДН-Проба"}, {"snom", "16"}, {"uvn", "115"}, {"usn", "38,5"}, {"unn", "11"},
           {"krpn_minus", "9"}, {"krpn_plus", "9"}, {"drpn", "1,78"}, {"ukz_vn", "10,5"}, {"ukz_sn", "17"},
           {"ukz_nn", "6"}, {"pkz", "85"}, {"pxx", "19"}, {"ixx", "0,7"}},
          "transformator"}},
    };
    return all;
}

// Builds the expected warning for a field that must be above zero. The caption must equal the
// dialog's label text, trailing colon included, because the warning is compared as an exact
// string.
QString positive(const char *caption)
{
    return QStringLiteral("Неверное число в поле \"%1\" (нужно число больше нуля)").arg(QString::fromUtf8(caption));
}

// Same as positive(), but for a field that may be zero and only must not be negative.
QString notNegative(const char *caption)
{
    return QStringLiteral("Неверное число в поле \"%1\" (нужно число не меньше нуля)").arg(QString::fromUtf8(caption));
}

struct ValueCase
{
    const char *name;
    // Key into books(); it picks the action, the list window, the valid inputs and the table.
    const char *book;
    Inputs typed;    // over the book's valid inputs
    QString warning; // empty: the dialog saves
};

// Static list, so every call returns the same cases; the data function passes only an index into
// it to each row.
const QVector<ValueCase> &valueCases()
{
    static const QVector<ValueCase> cases = {
        // Phase wires.
        {"thin aluminium wire without steel", "wire",
         {{"comboBox_classwire", "Фазный провод алюминиевый"}, {"SAl", "12,5"}, {"Sst", "0"}, {"dpr", "0,45"},
          {"dst", "0"}, {"mAl", "34"}, {"mst", "0"}, {"r20", "2,3"}},
         ""},
        {"resistance of 0", "wire", {{"r20", "0"}}, positive("Активное сопротивление 20 °С, Ом/км:")},
        {"negative diameter", "wire", {{"dpr", "-2,41"}}, positive("Диаметр провода, см:")},
        {"negative steel section", "wire", {{"Sst", "-48"}}, notNegative("Сечение стали, мм²:")},
        {"admissible temperature of 0 °С", "wire", {{"maxTempInLongTime", "0"}},
         positive("Максимально допустимая температура провода, °С:")},
        {"neither section, neither mass: one message", "wire",
         {{"SAl", "0"}, {"Sst", "0"}, {"mAl", "0"}, {"mst", "0"}},
         "Неверные числа в полях \"Сечение алюминия (меди), мм²:\" и \"Сечение стали, мм²:\" (хотя бы одно из них "
         "должно быть больше нуля)\n"
         "Неверные числа в полях \"Масса алюминия (меди), кг/км:\" и \"Масса стали, кг/км:\" (хотя бы одно из них "
         "должно быть больше нуля)"},
        // Protection wires: the steel carries the current and holds the heat.
        {"protection wire without internal reactance", "protection", {{"X200", "0"}}, ""},
        {"protection wire without steel", "protection", {{"SAl", "50"}, {"Sst", "0"}},
         positive("Сечение стали, мм²:")},
        {"protection wire: no steel mass, negative reactance", "protection",
         {{"mAl", "100"}, {"mst", "0"}, {"X200", "-0,1"}},
         positive("Масса стали, кг/км:") + QLatin1Char('\n')
             + notNegative("Внутреннее индуктивное сопротивление при токе 200 А, Ом/км")},
        // Towers: the distances between the phases make the reactance; the rest places the wires.
        {"tower with a negative height and a wire at its centre", "tower", {{"hab", "-1"}, {"a0", "0"}}, ""},
        {"phases A and B at one place", "tower", {{"ab", "0"}}, positive("Расстояние между проводами фаз A и B, м:")},
        {"two distances", "tower", {{"bc", "-6"}, {"ca", "0"}},
         positive(" Расстояние между проводами фаз B и C, м:") + QLatin1Char('\n')
             + positive("Расстояние между проводами фаз C и A, м:")},
        // Transformers.
        {"two-winding transformer", "transformer", {{"usn", "0"}, {"ukz_sn", "0"}, {"ukz_nn", "0"}}, ""},
        {"transformer of no power", "transformer", {{"snom", "0"}}, positive("Полная мощность трансформатора, МВА:")},
        {"high side of 0 and negative low side", "transformer", {{"uvn", "0"}, {"unn", "-11"}},
         positive("Напряжение высокой стороны, кВ:") + QLatin1Char('\n')
             + notNegative("Напряжение низкой стороны, кВ:")},
        {"negative steps and losses", "transformer", {{"krpn_plus", "-1"}, {"pkz", "-85"}},
         notNegative("Количество ступеней переключения коэффициента \nтрансформации (РПН) в сторону увеличения, "
                     "шт.:")
             + QLatin1Char('\n') + notNegative("Потери короткого замыкания, кВт:")},
    };
    // The index stored by the data function stays valid because this vector never changes.
    return cases;
}

} // namespace

// A number no calculation can use is refused where it is typed, in one
// warning that names every such field; a number that is merely unusual is stored.
class TestUnusableValues : public QObject, protected StartedProgramFixture
{
    Q_OBJECT

private slots:
    void init() { openDatabase(); }
    void cleanup() { closeProgram(); }
    void valueIsJudgedWhereItIsTyped_data();
    void valueIsJudgedWhereItIsTyped();
};

void TestUnusableValues::valueIsJudgedWhereItIsTyped_data()
{
    // One int column; the test looks the case up by index, so Inputs never has to be stored as
    // QTest data.
    QTest::addColumn<int>("index");
    for (int i = 0; i < valueCases().size(); ++i)
        QTest::newRow(valueCases()[i].name) << i;
}

void TestUnusableValues::valueIsJudgedWhereItIsTyped()
{
    QFETCH(int, index);
    // Taken by reference into the static vector, which outlives the test.
    const ValueCase &c = valueCases()[index];
    const Book &book = books()[QLatin1String(c.book)];
    start();
    m_app->window.findChild<QAction *>(QLatin1String(book.action))->trigger();
    QWidget *list = book.list(m_app->window);
    QVERIFY(list->isVisible());
    // ORDER BY 1 fixes the row order, so the lists before and after Save compare equal exactly
    // when nothing was written.
    const QString rows = QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(book.table));
    const QStringList before = m_db->rows(rows);

    button(list, "addButton")->click();
    CRefBookEditBase *dialog = list->findChild<CRefBookEditBase *>();
    QVERIFY(dialog && dialog->isVisible());
    // The valid inputs come first and the case's own second, so a field set again is overwritten.
    // For example, "resistance of 0" types r20 "0,1" and then "0", and the dialog sees "0".
    for (const Inputs &inputs : {book.valid, c.typed})
        for (const auto &input : inputs)
            enter(dialog, input.first, input.second);
    // pushButton is the Save button.
    button(dialog, "pushButton")->click();

    if (c.warning.isEmpty()) {
        // A clean save shows no message box, closes the dialog and adds exactly one row.
        QCOMPARE(m_app->boxes.seen().size(), 0);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(m_db->rows(rows).size(), before.size() + 1);
        return;
    }
    // Exactly one box: every unusable field of one save is named in a single warning, joined by
    // newlines in the order the dialog checks them.
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Внимание"));
    QCOMPARE(m_app->boxes.seen().first().text, c.warning);
    QVERIFY(dialog->isVisible());
    // The whole table is unchanged, not just its row count.
    QCOMPARE(m_db->rows(rows), before);
}

QTEST_MAIN(TestUnusableValues)
#include "tst_unusablevalues.moc"
