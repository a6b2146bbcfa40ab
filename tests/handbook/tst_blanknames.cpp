/*
 * Runs every dialog that requires a name through the same check, one data row per case. The case's
 * open function reaches the dialog as a user would: a network tree button, a book list's Add or
 * Edit, or a menu command first. It also fills the dialog's other fields. The test puts blanks
 * into the name field, presses the save button, and expects one refusal box, a dialog still
 * showing and unchanged table rows. It then types a name with blanks around it and expects the
 * dialog to close and exactly one row to hold that text, blanks included. The cases live in a
 * static vector built once, so the index each data row carries picks the same case when the test
 * body runs.
 */
#include "app/CAdministrationUsers.h"
#include "app/CAdministrationUsersEdit.h"
#include "handbook/CTypeOpory.h"
#include "handbook/CTypeTransformator.h"
#include "handbook/CaddNomDoc.h"
#include "handbook/CaddTypeTros.h"
#include "handbook/CnormDoc.h"
#include "handbook/CtypeTrosForm.h"
#include "tests/handbook/NetworkTreeDriver.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace networktree;
using refbook::clickCell;
using refbook::dialogOf;

namespace {

using Inputs = QVector<QPair<QString, QString>>;

// One dialog that requires a name: how a user opens it, with every field but
// the name filled, and where the name goes.
struct NameCase
{
    // Row name in the data table, and the label the case is known by.
    const char *name;
    // Opens the dialog, fills the other fields and gives the dialog.
    std::function<QWidget *(MainWindow &, const TestDatabase &)> open;
    // Object name of the name field; the test looks it up as a QLineEdit.
    const char *field;
    QString refusal; // "title|text" of the box a name of blanks gets
    const char *rows; // the rows the refusal leaves as they were
    const char *stored; // table and column that hold the name once saved
};

// Title and text joined in the "title|text" form the refusal field uses, shared by every case
// whose dialog gives the general fill-all warning.
const QString kFillAll = QStringLiteral("Внимание|Все поля должны быть заполнены!");

// Gives the first visible widget of the list, or null when none shows, and the test's first check
// on the dialog then fails.
QWidget *visibleDialog(const QList<QWidget *> &dialogs)
{
    for (QWidget *dialog : dialogs)
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

// Each pair is typed through enter, in the order given; a missing object name fails the test
// inside enter.
void fill(QWidget *dialog, const Inputs &inputs)
{
    for (const auto &input : inputs)
        enter(dialog, input.first, input.second);
}

// Clicks the entry at path in the network tree and presses the button.
QWidget *fromTree(MainWindow &window, const QStringList &path, const char *buttonName)
{
    CsubstationLineForm *tree = openTree(window);
    clickPath(tree, path);
    button(tree, buttonName)->click();
    // The tree's add and edit dialogs are members of the window, so the one the button showed is
    // found by visibility.
    return visibleDialog({window.addStationForm, window.addSubstationForm, window.addLineForm, window.addSublineForm});
}

QWidget *fromMenu(MainWindow &window, const char *action)
{
    window.findChild<QAction *>(QLatin1String(action))->trigger();
    // Callers here ignore this widget and take the book's list from the window's member instead.
    return QApplication::activeModalWidget();
}

// Presses Add in a book's list, or ticks its first row and presses Edit.
template <typename Dialog>
Dialog *fromList(QWidget *list, bool editing)
{
    // Edit needs an entry picked first: a click on row 0, column 1 picks the first entry before
    // Edit is pressed.
    if (editing)
        clickCell(list->findChild<QTableWidget *>(), 0, 1);
    button(list, editing ? "editButton" : "addButton")->click();
    // The dialog is found as a child of the list of type Dialog, not by visibility.
    return list->findChild<Dialog *>();
}

QStringList pathTo(const QString &lastNames)
{
    // For example "Западная/Западная-Южная 330 кВ" gives {kNetwork, "Западная", "Западная-Южная
    // 330 кВ"}.
    return QStringList{kNetwork} + lastNames.split(QLatin1Char('/'));
}

const QVector<NameCase> &nameCases()
{
    // Built on the first call and kept for the whole run, so the _data function and the test body
    // index the same vector.
    static const QVector<NameCase> cases = {
        {"new network", [](MainWindow &w, const TestDatabase &) { return fromTree(w, {kNetwork}, "addButton"); },
         "substationTextBox", kFillAll, "SELECT * FROM STATION ORDER BY id", "STATION.name"},
        {"renamed substation",
         [](MainWindow &w, const TestDatabase &) { return fromTree(w, pathTo("Западная"), "editButton"); },
         "substationTextBox", kFillAll, "SELECT * FROM SUBSTATION ORDER BY sbs_id", "SUBSTATION.name"},
        {"new line",
         [](MainWindow &w, const TestDatabase &) { return fromTree(w, pathTo("Западная"), "addSubButton"); },
         "nameTextBox", kFillAll, "SELECT * FROM LINE ORDER BY l_id", "LINE.name"},
        {"new segment",
         [](MainWindow &w, const TestDatabase &) {
             // The segment dialog gets a length and a wire count first, so that the name is the
             // only field left to judge.
             QWidget *dialog = fromTree(w, pathTo("Западная/Западная-Южная 330 кВ"), "addSubButton");
             fill(dialog, {{"lengthTextBox", "2"}, {"numberWiresTextBox", "1"}});
             return dialog;
         },
         "nameTextBox", kFillAll, "SELECT * FROM LINESEGMENT ORDER BY l_s_id", "LINESEGMENT.name"},
        {"renamed segment",
         [](MainWindow &w, const TestDatabase &) {
             return fromTree(w, pathTo("Восточная/Восточная-Западная 220 кВ/Завод-Песчанка"), "editButton");
         },
         "nameTextBox", kFillAll, "SELECT * FROM LINESEGMENT ORDER BY l_s_id", "LINESEGMENT.name"},
        {"new wire class",
         [](MainWindow &w, const TestDatabase &) {
             return fromList<CRefBookEditBase>(refbook::open(w, QStringLiteral("class")), false);
         },
         "name", kFillAll, "SELECT * FROM classwires ORDER BY id", "classwires.name"},
        {"renamed wire brand",
         [](MainWindow &w, const TestDatabase &) {
             return fromList<CRefBookEditBase>(refbook::open(w, QStringLiteral("brand")), true);
         },
         "name", kFillAll, "SELECT * FROM MARKWIRES ORDER BY mk_w_id", "MARKWIRES.name"},
        {"new wind speed",
         [](MainWindow &w, const TestDatabase &) {
             QWidget *dialog = fromList<CRefBookEditBase>(refbook::open(w, QStringLiteral("wind")), false);
             fill(dialog, {{"ball", "4"}, {"min", "3"}, {"max", "5"}, {"avg", "4"}});
             return dialog;
         },
         "name", kFillAll, "SELECT * FROM WINDSPEED ORDER BY w_s_id", "WINDSPEED.name"},
        {"new protection-wire type",
         [](MainWindow &w, const TestDatabase &) {
             // The menu command comes first; the dialog is then reached through that book's list
             // member on the window.
             fromMenu(w, "action_11");
             QWidget *dialog = fromList<CaddTypeTros>(w.typeTrosForm, false);
             fill(dialog, {{"comboBox_classwire", "Трос"}, {"SAl", "0"}, {"Sst", "50"}, {"dpr", "0,92"},
                           {"mAl", "0"}, {"mst", "389"}, {"r20", "3,2"}, {"X200", "0,66"},
                           {"maxTempInLongTime", "250"}});
             return dialog;
         },
         "Name", kFillAll, "SELECT * FROM TYPEWIRES_USER ORDER BY t_w_id", "TYPEWIRES_USER.name"},
        {"new tower type",
         [](MainWindow &w, const TestDatabase &) {
             fromMenu(w, "action_25");
             QWidget *dialog = fromList<CRefBookEditBase>(w.typeOporyForm, false);
             fill(dialog, {{"comboBox_us_id", "35"}, {"cep", "1"}, {"ab", "5"}, {"bc", "6"}, {"ca", "7"},
                           {"a0", "1"}, {"b0", "2"}, {"c0", "3"}, {"hab", "4"}, {"hac", "4"}});
             return dialog;
         },
         "name", kFillAll, "SELECT * FROM opory ORDER BY id", "opory.name"},
        {"renamed transformer type",
         [](MainWindow &w, const TestDatabase &) {
             fromMenu(w, "action_2");
             return fromList<CRefBookEditBase>(w.typeTransformatorForm, true);
         },
         "name", kFillAll, "SELECT * FROM transformator ORDER BY id", "transformator.name"},
        {"new document",
         [](MainWindow &w, const TestDatabase &db) {
             // A file to copy, and the folder the documents are copied into.
             QDir(db.workDir()).mkdir(QStringLiteral("nomdoc"));
             // A four-byte file with a PDF header serves as the document to copy; if it cannot be
             // written, the case yields null and the test fails at its first check.
             const QString source = db.workDir() + QStringLiteral("/правила.pdf");
             QFile file(source);
             if (!file.open(QIODevice::WriteOnly) || file.write("%PDF") != 4)
                 return static_cast<QWidget *>(nullptr);
             fromMenu(w, "action_14");
             QWidget *dialog = fromList<CaddNomDoc>(w.normDoc, false);
             // The source path is set directly rather than typed key by key.
             dialog->findChild<QLineEdit *>(QStringLiteral("textBox2"))->setText(source);
             return dialog;
         },
         "textBox1", QStringLiteral("Внимание|Задайте наименование"), "SELECT * FROM nomdoc ORDER BY id",
         "nomdoc.discription"},
        {"new user's login",
         [](MainWindow &w, const TestDatabase &) {
             fromMenu(w, "action_17");
             QWidget *dialog = fromList<CAdministrationUsersEdit>(w.administrationUsers, false);
             fill(dialog, {{"textBox1", "Иванов"}, {"textBox4", "Иван"}, {"textBox5", "Иванович"},
                           {"textBox6", "Диспетчер"}, {"textBox3", "пароль"}});
             return dialog;
         },
         "textBox2", QStringLiteral("Ошибка|Заполните все поля"), "SELECT * FROM Users ORDER BY Id", "Users.UserName"},
        {"edited user's first name",
         [](MainWindow &w, const TestDatabase &) {
             fromMenu(w, "action_17");
             return fromList<CAdministrationUsersEdit>(w.administrationUsers, true);
         },
         "textBox4", QStringLiteral("Ошибка|Заполните все поля"), "SELECT * FROM Users ORDER BY Id",
         "Users.FirstName"},
    };
    return cases;
}

} // namespace

// A name of nothing but blanks names nothing: every dialog that requires a
// name refuses it as it refuses an empty one, while a name with blanks around
// its text is stored as typed.
class TestBlankNames : public QObject, protected StartedProgramFixture
{
    Q_OBJECT

private slots:
    // Each data row gets a freshly opened database before it and a closed program after it, so a
    // name saved by one case never meets the next.
    void init() { openDatabase(); }
    void cleanup() { closeProgram(); }
    void blankNameIsRefusedAndNothingIsWritten_data();
    void blankNameIsRefusedAndNothingIsWritten();
};

void TestBlankNames::blankNameIsRefusedAndNothingIsWritten_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < nameCases().size(); ++i)
        QTest::newRow(nameCases()[i].name) << i;
}

void TestBlankNames::blankNameIsRefusedAndNothingIsWritten()
{
    QFETCH(int, index);
    const NameCase &c = nameCases()[index];
    // The program starts only after the row is fetched and the database is open.
    start();
    QWidget *dialog = c.open(m_app->window, *m_db);
    QVERIFY(dialog && dialog->isVisible());
    // Snapshot of the case's table once the dialog is open, compared after each refused save.
    const QStringList before = m_db->rows(QLatin1String(c.rows));
    auto *field = dialog->findChild<QLineEdit *>(QLatin1String(c.field));

    // Two kinds of blanks: spaces only, and spaces around a tab.
    for (const QString &blanks : {QStringLiteral("   "), QStringLiteral(" \t ")}) {
        // Cleared before each click so that seen() holds only the boxes this click raised.
        m_app->boxes.clear();
        // setText puts the blanks in at once, tab included.
        field->setText(blanks);
        button(dialog, "pushButton")->click();
        QCOMPARE(m_app->boxes.seen().size(), 1);
        // Title and text are joined with '|' to match the refusal field's "title|text" form.
        QCOMPARE(m_app->boxes.seen().first().title + QLatin1Char('|') + m_app->boxes.seen().first().text, c.refusal);
        QVERIFY(dialog->isVisible());
        QCOMPARE(m_db->rows(QLatin1String(c.rows)), before);
    }

    m_app->boxes.clear();
    // Two blanks before the text and one after; the stored value must keep all three.
    const QString typed = QStringLiteral("  Проба ");
    // Typed key by key through enter, which clears the field first.
    enter(dialog, QLatin1String(c.field), typed);
    button(dialog, "pushButton")->click();
    QCOMPARE(m_app->boxes.seen().size(), 0);
    QVERIFY(!dialog->isVisible());
    // For example "STATION.name" splits into the table STATION and the column name.
    const QStringList stored = QString::fromLatin1(c.stored).split(QLatin1Char('.'));
    // The query compares the exact typed text, so a trimmed name counts 0 and a name saved twice
    // counts 2.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = '%3'").arg(stored[0], stored[1], typed)),
             QStringLiteral("1"));
}

QTEST_MAIN(TestBlankNames)
#include "tst_blanknames.moc"
