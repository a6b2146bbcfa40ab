/*
 * Tests the import of the previous version's exchange files into the network database. The
 * data-driven edge cases build a file from fixture rows and import it through a buffer without any
 * window. Each case then checks the stored counts per table, the skip lines, SQL checks that must
 * answer "t", and that a second import of the same file adds nothing. The other tests drive the
 * CImportFromV3 window through its buttons, with FileDialogAnswers answering the file dialog and
 * MessageBoxWatcher recording boxes. They check its list lines, the g_isCalcCreate right, and that
 * broken files, named pipes or a connection cut mid-import leave every table count unchanged.
 */
#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "exchange/CImportFromV3.h"
#include "exchange/ExchangeDocument.h"
#include "exchange/ExchangeRows.h"
#include "exchange/V3Import.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/ImportFixtures.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/NonFileTarget.h"
#include "tests/support/SlotWarnings.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Screenshots.h"

#include <QBuffer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ImportFixtures;

namespace {

// The previous version's reference rows of a 220 kV line "ВЛ Н" of
// substation "ПС Н" in network "Сеть Н", with one segment of a wire type
// equal to the seeded catalogue's "АС-300/48" (class, mark and beta found by
// name and value, so only the network rows are new to a restored database).
QStringList v3Rows()
{
    // Both ends of the line name substation 10, yet the plain edge case expects the stored second
    // end to be 0. VOLTAGE, CLASSWIRES, MARKWIRES, BETA_TABLE and TYPEWIRES all match seeded rows,
    // so a restored database gains only STATION, SUBSTATION, LINE and LINESEGMENT rows. The beta
    // value is written with a decimal comma.
    return {
        row("STATION", {{"id", "1"}, {"name", "Сеть Н"}}),
        row("SUBSTATION", {{"sbs_id", "10"}, {"name", "ПС Н"}, {"bs_id", "1"}}),
        row("VOLTAGE", {{"vlt_id", "5"}, {"name", "220"}, {"description", "-"}}),
        row("LINE", {{"l_id", "100"}, {"name", "ВЛ Н"}, {"sbs_id", "10"}, {"sbs_id_2", "10"}, {"vlt_id", "5"}}),
        row("CLASSWIRES", {{"id", "2"}, {"name", "Фазный провод сталеалюминиевый"}}),
        row("MARKWIRES", {{"mk_w_id", "5"}, {"name", "АС"}, {"description", ""}, {"c_w_id", "2"}}),
        row("BETA_TABLE", {{"id", "2"}, {"name", "2;"}, {"val", "0,00403"}}),
        row("TYPEWIRES", {{"t_w_id", "1"}, {"name", "АС-300/48"}, {"mk_w_id", "5"}, {"sal", "300"}, {"sst", "48"},
                          {"mal", "814"}, {"mst", "374"}, {"dpr", "2.41"}, {"r20", "0.1"}, {"b", "2"},
                          {"dst", "0.89"}}),
        row("LINESEGMENT", {{"l_s_id", "1000"}, {"name", "уч. 1"}, {"l_id", "100"}, {"length", "5.5"},
                            {"p_count", "1"}, {"t_w_id", "1"}}),
    };
}

// A task of line 100 as the previous version writes it; `changes` replaces columns.
QString v3Task(const Columns &changes = {})
{
    Columns columns = {{"task_id", "500"},     {"l_id", "100"},          {"l_segment", "1:5;90;5.5;0.6;0.9;-5;|"},
                       {"scheme_id", "13"},    {"vlt_id", "5"},          {"i_pt", "0"},
                       {"Xsys1", "1.5"},       {"Xsys2", "2.5"},         {"Rsys1", "0.25"},
                       {"Rsys2", "0.5"},       {"Rzaz1", "0.1"},         {"Rzaz2", "0.2"},
                       {"Rzem", "0.05"},       {"Upg1", "220"},          {"Upg2", "220"},
                       {"Xyd", "1-0.42;"},     {"culc_rezalt", "notsave"}, {"data_calc", "2024-01-15T10:30:00.125"},
                       {"user_who_calc", "Администратор"}, {"Xpeak1", "0.35"}, {"Xpeak2", "0.45"},
                       {"currentFusion", "1250.5"}, {"createComment", "Комментарий"}};
    // Changes only overwrite columns already listed here and keep their order. A change naming an
    // unknown column is dropped rather than appended.
    for (const auto &change : changes)
        for (auto &column : columns)
            if (column.first == change.first)
                column.second = change.second;
    return row("TASK", columns);
}

// A user wire type of the file, "АС-300/48"'s values but its own name.
QString userWire(const QString &id, const QString &name, const QString &sal = QStringLiteral("120"),
                 const QString &dst = QStringLiteral("0.5"))
{
    // sal and dst are parameters so that a case can make a wire differ from a stored one (sal 95)
    // or leave dst empty. mk_w_id 5 points at the file's АС mark row.
    return row("TYPEWIRES", {{"t_w_id", id}, {"name", name}, {"mk_w_id", "5"}, {"sal", sal}, {"sst", "19"},
                             {"mal", "330"}, {"mst", "150"}, {"dpr", "1.52"}, {"r20", "0.249"}, {"b", "2"},
                             {"dst", dst}});
}

// A read failure is only warned about: importV3File still runs on the document as the reader left
// it. That is why the edge cases assert on the outcome rather than on the read.
NetworkImportOutcome importV3(const QByteArray &file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    ExchangeDocument document;
    QString error;
    if (!readExchangeDocument(&buffer, document, error))
        qWarning("not read: %s", qPrintable(error));
    // ExchangeRows wraps the parsed document, so the import sees the same rows a window import
    // would see after reading the file.
    return importV3File(ExchangeRows(document));
}

// The subquery gives a user wire's stored id plus 1000, the key the import is expected to write
// for user wire types. For example, a TYPEWIRES_USER row with t_w_id 3 gives 1003. %1 is the
// wire's name, filled with QString::arg.
const QString kUserWire = QStringLiteral("(SELECT t_w_id + 1000 FROM TYPEWIRES_USER WHERE name = '%1')");

} // namespace

// QtTest runs the private slots in declaration order. Each *_data slot supplies rows for the slot
// of the same name without the suffix.
class TestV3Import : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void edgeCases_data();
    void edgeCases();
    void windowImportsAndListsItsLines();
    void anotherFileShowsOnlyItsOwnLines_data();
    void anotherFileShowsOnlyItsOwnLines();
    void fileProblemsChangeNothing_data();
    void fileProblemsChangeNothing();
    void chosenPipeIsRefusedWithItsReason();
    void failureHalfWayChangesNothing();

private:
    // Created once in initTestCase and owned for the whole run, so it is released only with the
    // test object.
    std::unique_ptr<SlotWarnings> m_warnings;
};

void TestV3Import::initTestCase()
{
    m_warnings.reset(new SlotWarnings);
}

void TestV3Import::edgeCases_data()
{
    QTest::addColumn<QStringList>("fileRows");
    QTest::addColumn<QString>("arrange");     // SQL run before the import
    QTest::addColumn<QList<int>>("counts");   // STATION … LINESEGMENT, TASK
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<QStringList>("checks");  // SQL answering "t"

    // Ten zeros, one per table in the order STATION, SUBSTATION, VOLTAGE, LINE, classwires,
    // MARKWIRES, beta_table, TYPEWIRES_USER, LINESEGMENT, TASK. This is the order edgeCases
    // compares deltas in.
    const QList<int> none = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("a file without rows stores nothing") << QStringList() << QString() << none << QStringList()
                                                        << QStringList();

    // The first check expects the line's voltage to be the lowest-id seeded voltage named 220, not
    // a new row. The second expects the file's wire key 1 to be rewritten to the catalogue id of
    // АС-300/48.
    QTest::newRow("the network rows are new, the wire data found; the second end is 0")
        << v3Rows() << QString() << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 1, 0} << QStringList()
        << QStringList{"SELECT sbs_id_2 = 0 AND vlt_id = (SELECT vlt_id FROM VOLTAGE WHERE name = '220' ORDER BY "
                       "vlt_id LIMIT 1) FROM LINE WHERE name = 'ВЛ Н'",
                       "SELECT t_w_id = (SELECT t_w_id FROM TYPEWIRES WHERE name = 'АС-300/48') FROM LINESEGMENT "
                       "WHERE name = 'уч. 1'"};

    // No STATION row with id 0 exists in the file, so the substation is skipped with its reason,
    // and the line is skipped because its substation was. The skip lines are compared by index, so
    // their order matters.
    QTest::newRow("substations of network 0 without its row, and their lines, are left out")
        << QStringList{row("SUBSTATION", {{"sbs_id", "10"}, {"name", "ПС Н"}, {"bs_id", "0"}}),
                       row("VOLTAGE", {{"vlt_id", "5"}, {"name", "220"}, {"description", "-"}}),
                       row("LINE", {{"l_id", "100"}, {"name", "ВЛ Н"}, {"sbs_id", "10"}, {"sbs_id_2", "0"},
                                    {"vlt_id", "5"}})}
        << QString() << none
        << QStringList{"SUBSTATION «ПС Н»: электрическая сеть не импортирована",
                       "LINE «ВЛ Н»: подстанция не импортирована"}
        << QStringList{"SELECT count(*) = 0 FROM SUBSTATION WHERE name = 'ПС Н'"};

    // The substation key "010" does not match the file's "10", so only ВЛ 05 is skipped and
    // everything else imports as in the plain case.
    QTest::newRow("keys are compared as texts: 05 is not 5")
        << (v3Rows() << row("LINE", {{"l_id", "101"}, {"name", "ВЛ 05"}, {"sbs_id", "010"}, {"sbs_id_2", "0"},
                                     {"vlt_id", "5"}}))
        << QString() << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 1, 0}
        << QStringList{"LINE «ВЛ 05»: подстанция не импортирована"} << QStringList();

    // The arranged rows carry the same names as the file's wires. Свой провод has identical values
    // and is reused, with its segment keyed id+1000. Чужой провод differs in sal (95 against 120),
    // so a new row "~Чужой провод" is stored with maxtempinlongtime 90, while the arranged rows
    // have 70. TYPEWIRES_USER gains one row and LINESEGMENT gains three.
    QTest::newRow("wire types: catalogue id, user id + 1000, a taken name gets \"~\"")
        << (v3Rows() << userWire("7", "Свой провод") << userWire("8", "Чужой провод", "95")
                     << row("LINESEGMENT", {{"l_s_id", "1001"}, {"name", "уч. 2"}, {"l_id", "100"}, {"length", "1"},
                                            {"p_count", "1"}, {"t_w_id", "7"}})
                     << row("LINESEGMENT", {{"l_s_id", "1002"}, {"name", "уч. 3"}, {"l_id", "100"}, {"length", "2"},
                                            {"p_count", "1"}, {"t_w_id", "8"}}))
        << "INSERT INTO TYPEWIRES_USER (name, mk_w_id, sal, sst, mal, mst, dpr, r20, b, dst, maxtempinlongtime) "
           "VALUES ('Свой провод', 5, 120, 19, 330, 150, 1.52, 0.249, 2, 0.5, 70), "
           "('Чужой провод', 5, 120, 19, 330, 150, 1.52, 0.249, 2, 0.5, 70)"
        << QList<int>{1, 1, 0, 1, 0, 0, 0, 1, 3, 0} << QStringList()
        << QStringList{"SELECT t_w_id = " + kUserWire.arg("Свой провод") + " FROM LINESEGMENT WHERE name = 'уч. 2'",
                       "SELECT t_w_id = " + kUserWire.arg("~Чужой провод") + " FROM LINESEGMENT WHERE name = 'уч. 3'",
                       "SELECT maxtempinlongtime = 90 AND sal = 95 FROM TYPEWIRES_USER WHERE name = '~Чужой провод'"};

    // The arranged beta row '1' has the file's value 0.00777, so no beta row is added. Instead its
    // name is expected to become '1;<new id of Класс V3>;2', with the file's class 4 replaced by
    // the newly stored class. classwires gains one row.
    QTest::newRow("a beta coefficient found by its value gains the file's classes")
        << (v3Rows() << row("CLASSWIRES", {{"id", "4"}, {"name", "Класс V3"}})
                     << row("BETA_TABLE", {{"id", "3"}, {"name", "4;2"}, {"val", "0.00777"}}))
        << "INSERT INTO beta_table (name, val) VALUES ('1', '0.00777')"
        << QList<int>{1, 1, 0, 1, 1, 0, 0, 0, 1, 0} << QStringList()
        << QStringList{"SELECT name = '1;' || (SELECT id FROM classwires WHERE name = 'Класс V3') || ';2' "
                       "FROM beta_table WHERE val = '0.00777'"};

    // Key 129 is a user wire and becomes its id+1000. Key 1 is the catalogue wire. Key 77 has no
    // wire row in the file and stays as written. Xyd has five items but l_segment has three, so
    // the empty fourth item and "9-9" are dropped. The tower fields are expected empty and
    // scheme_id 13 is kept.
    QTest::newRow("task keys rewritten, items beyond l_segment dropped, no tower data")
        << (v3Rows() << userWire("129", "Провод 129")
                     << v3Task({{"l_segment", "1:5;90;1;0.6;0.9;-5;|129:5;90;2;0.6;0.9;-5;|77:5;90;3;0.6;0.9;-5;|"},
                                {"Xyd", "1-0.41;129--0.38;77-0.5;;9-9;"}}))
        << QString() << QList<int>{1, 1, 0, 1, 0, 0, 0, 1, 1, 1} << QStringList()
        << QStringList{"SELECT l_segment = '1:5;90;1;0.6;0.9;-5;|' || " + kUserWire.arg("Провод 129")
                           + " || ':5;90;2;0.6;0.9;-5;|77:5;90;3;0.6;0.9;-5;|' AND Xyd = '1-0.41;' || "
                           + kUserWire.arg("Провод 129")
                           + " || '--0.38;77-0.5;' AND list_schemes_id = '' AND opory = '' AND scheme_id = 13 "
                             "FROM TASK WHERE createComment = 'Комментарий'"};

    // "129" has no ':' in l_segment and "0.38" has no '-' in Xyd, so each whole item is taken as
    // the key. Both are rewritten to the user wire's new id.
    QTest::newRow("an item without its separator becomes the new key")
        << (v3Rows() << userWire("129", "Провод 129")
                     << v3Task({{"l_segment", "129|1:5;90;1;0.6;0.9;-5;|"}, {"Xyd", "0.38;1-0.41;"}}))
        << QString() << QList<int>{1, 1, 0, 1, 0, 0, 0, 1, 1, 1} << QStringList()
        << QStringList{"SELECT l_segment = " + kUserWire.arg("Провод 129") + " || '|1:5;90;1;0.6;0.9;-5;|' AND Xyd = "
                       + kUserWire.arg("Провод 129") + " || ';1-0.41;' FROM TASK WHERE createComment = 'Комментарий'"};

    // The empty dst, Xpeak1, Xpeak2 and currentFusion are expected to be stored as NULL rather
    // than as zero or as an error.
    QTest::newRow("empty numbers that may be NULL are NULL")
        << (QStringList(v3Rows()) << userWire("7", "Без dst", "120", "")
                                  << v3Task({{"Xpeak1", ""}, {"Xpeak2", ""}, {"currentFusion", ""}}))
        << QString() << QList<int>{1, 1, 0, 1, 0, 0, 0, 1, 1, 1} << QStringList()
        << QStringList{"SELECT dst IS NULL FROM TYPEWIRES_USER WHERE name = 'Без dst'",
                       "SELECT Xpeak1 IS NULL AND Xpeak2 IS NULL AND currentFusion IS NULL FROM TASK "
                       "WHERE createComment = 'Комментарий'"};

    QTest::newRow("a task of a line not imported, and a decimal comma, are listed")
        << (v3Rows() << v3Task({{"l_id", "999"}, {"data_calc", "2024-01-01T00:00:00"}})
                     << v3Task({{"i_pt", "0,5"}, {"data_calc", "2024-01-02T00:00:00"}}))
        << QString() << QList<int>{1, 1, 0, 1, 0, 0, 0, 0, 1, 0}
        << QStringList{"TASK «2024-01-01T00:00:00»", "TASK «ВЛ Н, 2024-01-02T00:00:00»"} << QStringList();
}

// Each row gets a fresh TestDatabase, so counts and checks see only this case's file and arrange
// SQL.
void TestV3Import::edgeCases()
{
    QFETCH(QStringList, fileRows);
    QFETCH(QString, arrange);
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, skipped);
    QFETCH(QStringList, checks);

    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // The arrange SQL runs before the "before" snapshot, so its own rows are not counted as
    // imported.
    if (!arrange.isEmpty())
        QVERIFY(db.exec(arrange));
    const QByteArray file = document(fileRows);
    const QMap<QString, int> before = tableCounts(db);
    const NetworkImportOutcome outcome = importV3(file);
    QVERIFY2(!outcome.failed, qPrintable(outcome.failure));
    QCOMPARE(storedCounts(outcome), counts);
    // Skip lines are compared by their beginning (table, name) and reason when given.
    const QStringList lines = skipLines(outcome);
    QCOMPARE(lines.size(), skipped.size());
    for (int i = 0; i < skipped.size(); ++i)
        QVERIFY2(lines.at(i).contains(skipped.at(i)), qPrintable(lines.at(i)));
    for (const QString &check : checks)
        QVERIFY2(db.scalar(check) == QLatin1String("t"), qPrintable(check));

    // The counts are the rows the tables gained.
    const QMap<QString, int> after = tableCounts(db);
    const QStringList tables = {"STATION",   "SUBSTATION", "VOLTAGE",   "LINE",        "classwires",
                                "MARKWIRES", "beta_table", "TYPEWIRES_USER", "LINESEGMENT", "TASK"};
    for (int i = 0; i < tables.size(); ++i)
        QCOMPARE(after.value(tables.at(i)) - before.value(tables.at(i)), counts.at(i));

    // A second import adds nothing.
    const NetworkImportOutcome again = importV3(file);
    // Everything is now found by name or value, so nothing is stored again. The skip lines of this
    // run are not checked.
    QCOMPARE(storedCounts(again), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(tableCounts(db), after);
}

void TestV3Import::windowImportsAndListsItsLines()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // g_isCalcCreate is the right to add rows. Every test that imports sets it to 1 itself.
    g_isCalcCreate = 1;
    const QString path = db.workDir() + QStringLiteral("/ExportVintaro.xmlv3");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document(v3Rows() << v3Task() << v3Task({{"l_id", "999"}})));
    }
    MessageBoxWatcher boxes;
    CImportFromV3 window;
    window.show();
    {
        // The answers live only inside this block, so the dialog opened by openFile gets the path
        // and its request is recorded.
        FileDialogAnswers dialogs;
        dialogs.answer(path);
        window.findChild<QPushButton *>(QStringLiteral("openFile"))->click();
        QCOMPARE(dialogs.requests().first().caption, QStringLiteral("Открыть"));
        QCOMPARE(dialogs.requests().first().filter, QStringLiteral("Файлы БД Винтаро 3 (*.xmlv3)"));
        QCOMPARE(dialogs.requests().first().parent, &window);
    }
    auto *importButton = window.findChild<QPushButton *>(QStringLiteral("importButton"));
    // Choosing a readable file enables the import button.
    QVERIFY(importButton->isEnabled());
    importButton->click();
    auto *list = window.findChild<QListWidget *>(QStringLiteral("listWidget"));
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    // Each table gets its own line even when nothing was added. The skip line follows the table
    // lines.
    QCOMPARE(lines, (QStringList{"Открытие файла экспорта...OK",
                                 "Таблица 'STATION'. Добавлено записей: 1",
                                 "Таблица 'SUBSTATION'. Добавлено записей: 1",
                                 "Таблица 'VOLTAGE'. Добавлено записей: 0",
                                 "Таблица 'LINE'. Добавлено записей: 1",
                                 "Таблица 'CLASSWIRES'. Добавлено записей: 0",
                                 "Таблица 'MARKWIRES'. Добавлено записей: 0",
                                 "Таблица 'BETA_TABLE'. Добавлено записей: 0",
                                 "Таблица 'TYPEWIRES'. Добавлено записей: 0",
                                 "Таблица 'LINESEGMENT'. Добавлено записей: 1",
                                 "Таблица 'TASK'. Добавлено записей: 1",
                                 "Пропущено: TASK «2024-01-15T10:30:00.125»: линия не импортирована"}));
    // A box reporting the skip count appears after a import that skipped a record.
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().text, QStringLiteral("Импорт завершен. Пропущено записей: 1"));
    window.grab().save(screenshotPath(QStringLiteral("i29-import-v3.png")));

    // Without the right to add rows nothing is imported.
    g_isCalcCreate = 0;
    boxes.clear();
    importButton->click();
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Внимание"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM TASK WHERE createComment = 'Комментарий'")),
             QStringLiteral("1"));
    g_isCalcCreate = 1;

    // "Закрыть" empties the list and hides; the path stays.
    window.findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(list->count(), 0);
    QVERIFY(importButton->isEnabled());
}

void TestV3Import::anotherFileShowsOnlyItsOwnLines_data()
{
    QTest::addColumn<bool>("typed"); // the second path typed, not chosen
    QTest::newRow("chosen in the dialog") << false;
    QTest::newRow("typed into the path") << true;
}

void TestV3Import::anotherFileShowsOnlyItsOwnLines()
{
    QFETCH(bool, typed);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    g_isCalcCreate = 1;
    // The path is returned even if opening fails; a failed write shows up later as a wrong list.
    const auto write = [&db](const QString &name, const QByteArray &bytes) {
        const QString path = db.workDir() + QLatin1Char('/') + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    };
    const QString first = write(QStringLiteral("first.xmlv3"), document(v3Rows() << v3Task()));
    const QString second = write(QStringLiteral("second.xmlv3"),
                                 document({row("STATION", {{"id", "7"}, {"name", "Сеть Б"}})}));
    MessageBoxWatcher boxes;
    CImportFromV3 window;
    window.show();
    auto *pathBox = window.findChild<QLineEdit *>(QStringLiteral("pathBox"));
    auto *list = window.findChild<QListWidget *>(QStringLiteral("listWidget"));
    // A fresh FileDialogAnswers per choice, destroyed after the click, so each dialog gets only
    // its own path.
    const auto choose = [&window](const QString &path) {
        FileDialogAnswers dialogs;
        dialogs.answer(path);
        window.findChild<QPushButton *>(QStringLiteral("openFile"))->click();
    };
    choose(first);
    window.findChild<QPushButton *>(QStringLiteral("importButton"))->click();
    // 11 lines are the opening line and the ten table lines; there is no skip line, since the
    // task's line is imported.
    QCOMPARE(list->count(), 11);

    if (typed) {
        // The whole old path is selected first so the typed characters replace it instead of
        // appending.
        pathBox->selectAll();
        // Key by key with the character as the key's text: keyClicks knows
        // Latin-1 alone, and the build tree's path may be Cyrillic.
        for (const QChar character : second)
            QTest::sendKeyEvent(QTest::Click, pathBox, Qt::Key_unknown, QString(character), Qt::NoModifier);
    } else {
        choose(second);
    }
    QCOMPARE(pathBox->text(), second);
    // Changing the path, whether typed or chosen, clears the previous file's lines before any
    // import.
    QCOMPARE(list->count(), 0);
    window.findChild<QPushButton *>(QStringLiteral("importButton"))->click();
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    QStringList expected{QStringLiteral("Открытие файла экспорта...OK")};
    // The second file has only a STATION row, so only STATION reports one added row.
    for (const char *table : {"STATION", "SUBSTATION", "VOLTAGE", "LINE", "CLASSWIRES", "MARKWIRES", "BETA_TABLE",
                              "TYPEWIRES", "LINESEGMENT", "TASK"})
        expected << QStringLiteral("Таблица '%1'. Добавлено записей: %2")
                        .arg(QLatin1String(table))
                        .arg(table == QByteArray("STATION") ? 1 : 0);
    QCOMPARE(lines, expected);
    // Neither import skipped anything, and no box was raised.
    QVERIFY(boxes.seen().isEmpty());
}

void TestV3Import::fileProblemsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("under"); // what is under the name: "file" (of the bytes), "nothing" or "pipe"
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("boxTitle");

    const QByteArray whole = document(v3Rows() << v3Task());
    // Half of a valid file and a non-XML text both open but fail to parse: the opening line reads
    // OK and an "Ошибка файла" box appears.
    QTest::newRow("a cut file") << whole.left(whole.size() / 2) << "file" << "Открытие файла экспорта...OK"
                                << "Ошибка файла";
    QTest::newRow("not XML") << QByteArray("STATION;1;Сеть") << "file" << "Открытие файла экспорта...OK"
                             << "Ошибка файла";
    // No file is written for "nothing", so the opening line reports an error and no box is
    // expected.
    QTest::newRow("a file gone since it was chosen") << QByteArray() << "nothing" << "Открытие файла экспорта...Ошибка"
                                                     << "";
    // Read, it would hold the window until a writer came.
    QTest::newRow("a named pipe put in its place")
        << QByteArray() << "pipe"
        << "Открытие файла экспорта...Ошибка: под этим именем находится именованный канал, а не файл" << "";
}

void TestV3Import::fileProblemsChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, under);
    QFETCH(QString, firstLine);
    QFETCH(QString, boxTitle);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    g_isCalcCreate = 1;
    const QString path = db.workDir() + QStringLiteral("/file.xmlv3");
    if (under == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The pipe object is kept until the test ends so the pipe exists at the path during the
    // import.
    std::unique_ptr<NonFileTarget> pipe;
    if (under == QLatin1String("pipe")) {
        pipe.reset(new NonFileTarget(path, NonFileTarget::Pipe));
        QVERIFY(pipe->made());
    }
    const QMap<QString, int> before = tableCounts(db);
    MessageBoxWatcher boxes;
    CImportFromV3 window;
    // Setting the path and calling importXmlFile directly skips the dialog and its test open, so
    // this reaches the import's own open.
    window.findChild<QLineEdit *>(QStringLiteral("pathBox"))->setText(path);
    window.importXmlFile();
    auto *list = window.findChild<QListWidget *>(QStringLiteral("listWidget"));
    // Only the opening line is listed; no table line may follow a failed read.
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), firstLine);
    QCOMPARE(boxes.seen().size(), boxTitle.isEmpty() ? 0 : 1);
    if (!boxTitle.isEmpty())
        QCOMPARE(boxes.seen().first().title, boxTitle);
    // Equal counts for every table mean nothing at all was stored.
    QCOMPARE(tableCounts(db), before);
    QVERIFY(!pipe || pipe->unchanged());
}

// The choice opens the file once as a test; a pipe would hold the window there.
void TestV3Import::chosenPipeIsRefusedWithItsReason()
{
    // The temporary directory removes the pipe when the test ends.
    QTemporaryDir dir;
    const NonFileTarget pipe(dir.filePath(QStringLiteral("ExportVintaro.xmlv3")), NonFileTarget::Pipe);
    QVERIFY(pipe.made());
    MessageBoxWatcher boxes;
    CImportFromV3 window;
    window.show();
    {
        FileDialogAnswers dialogs;
        dialogs.answer(dir.filePath(QStringLiteral("ExportVintaro.xmlv3")));
        window.findChild<QPushButton *>(QStringLiteral("openFile"))->click();
    }
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Ошибка файла"));
    QCOMPARE(boxes.seen().first().text,
             QStringLiteral("Не удалось открыть файл: под этим именем находится именованный канал, а не файл"));
    // A refused choice leaves the path empty and the import button disabled.
    QVERIFY(window.findChild<QLineEdit *>(QStringLiteral("pathBox"))->text().isEmpty());
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("importButton"))->isEnabled());
    QVERIFY(pipe.unchanged());
}

void TestV3Import::failureHalfWayChangesNothing()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    g_isCalcCreate = 1;
    // The server ends the connection when the task comes in, after the
    // network, its substation, line and segment went in.
    QVERIFY(db.exec(QStringLiteral(
        "CREATE FUNCTION cut_connection() RETURNS trigger LANGUAGE plpgsql AS "
        "$$BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END$$;"
        "CREATE TRIGGER cut_connection BEFORE INSERT ON TASK FOR EACH ROW EXECUTE FUNCTION cut_connection()")));
    const QString path = db.workDir() + QStringLiteral("/file.xmlv3");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document(v3Rows() << v3Task()));
    }
    const QMap<QString, int> before = tableCounts(db);
    MessageBoxWatcher boxes;
    CImportFromV3 window;
    window.findChild<QLineEdit *>(QStringLiteral("pathBox"))->setText(path);
    window.importXmlFile();
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Ошибка"));
    // The box text must begin with this sentence; the server's error follows after the line break.
    QVERIFY2(boxes.seen().first().text.startsWith(QStringLiteral("Импорт не выполнен, база данных не изменена:\n")),
             qPrintable(boxes.seen().first().text));
    // Only the opening line is shown; no table line is listed for an import that failed.
    QCOMPARE(window.findChild<QListWidget *>(QStringLiteral("listWidget"))->count(), 1);
    // Counts equal to those taken before the import show that the network, substation, line and
    // segment rows sent earlier were not kept.
    QCOMPARE(tableCounts(db), before);
}

// QTEST_MAIN creates the application object that the windows need and runs the slots.
QTEST_MAIN(TestV3Import)
#include "tst_v3import.moc"
