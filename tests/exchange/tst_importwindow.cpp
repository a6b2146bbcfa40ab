#include "data/CurrentUser.h"
#include "exchange/CImportFromDb.h"
#include "tests/app/StartedProgram.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/ImportFixtures.h"
#include "tests/support/ProgressPanelWatcher.h"
#include "tests/support/SlotWarnings.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TreeItems.h"
#include "tests/support/Screenshots.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace ImportFixtures;

namespace {

// Two networks: "Сеть Н" with substation "ПС Н" (lines "ВЛ Н" and "ВЛ 2")
// and "ПС пустая", and "Сеть 2" with "ПС Н2"; a substation of a network the
// file lacks; a class of wire new to the database; a segment of a user wire
// type of the exporting database; a task of "ВЛ Н".
QByteArray twoNetworks()
{
    return document(baseRows() + QStringList{
        row("STATION", {{"id", "2"}, {"name", "Сеть 2"}}),
        row("SUBSTATION", {{"sbs_id", "11"}, {"name", "ПС пустая"}, {"bs_id", "1"}}),
        row("SUBSTATION", {{"sbs_id", "12"}, {"name", "ПС Н2"}, {"bs_id", "2"}}),
        row("SUBSTATION", {{"sbs_id", "13"}, {"name", "ПС ничья"}, {"bs_id", "9"}}),
        row("LINE", {{"l_id", "101"}, {"name", "ВЛ 2"}, {"sbs_id", "10"}, {"sbs_id_2", "0"}, {"vlt_id", "5"}}),
        row("CLASSWIRES", {{"id", "20"}, {"name", "Класс окна"}}),
        row("LINESEGMENT", {{"l_s_id", "1001"}, {"name", "уч. свой"}, {"l_id", "100"}, {"length", "3"},
                            {"p_count", "1"}, {"t_w_id", "1040"}}),
        task()});
}

} // namespace

class TestImportWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SlotWarnings> m_warnings;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<StartedProgram> m_app;

    CImportFromDb *window() const { return m_app->window.importFromDb; }
    template <typename T> T *child(const char *name) const { return window()->findChild<T *>(QLatin1String(name)); }
    QTreeWidget *tree() const { return child<QTreeWidget>("substationLineTreeWidget"); }
    QPushButton *importButton() const { return child<QPushButton>("pushButton"); }
    QPushButton *loadButton() const { return child<QPushButton>("pushButton_3"); }
    QListWidget *list() const { return child<QListWidget>("listWidget"); }

    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_db->workDir() + QLatin1Char('/') + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    void load(const QString &path)
    {
        FileDialogAnswers dialogs;
        dialogs.answer(path);
        m_app->boxes.clear();
        loadButton()->click();
    }
    void runImport()
    {
        m_app->boxes.clear();
        importButton()->click();
    }
    QTreeWidgetItem *item(const QString &name) const { return treeItemNamed(tree(), name); }
    QStringList checkedNames() const { return checkedItemNames(tree()); }
    // Every item as its name indented by level, and its key.
    QStringList treeLines() const { return indentedTreeLines(tree(), 3); }
    QStringList listLines() const
    {
        QStringList lines;
        for (int i = 0; i < list()->count(); ++i)
            lines.append(list()->item(i)->text());
        return lines;
    }
    void expectOneBox(const QString &title, const QString &text)
    {
        QCOMPARE(m_app->boxes.seen().size(), 1);
        QCOMPARE(m_app->boxes.seen().first().title, title);
        QCOMPARE(m_app->boxes.seen().first().text, text);
    }
    static QStringList stepLines(const QList<int> &counts)
    {
        static const QStringList tables = {"STATION",   "SUBSTATION", "VOLTAGE",   "LINE",        "CLASSWIRES",
                                           "MARKWIRES", "BETA_TABLE", "TYPEWIRES", "LINESEGMENT", "TASK"};
        QStringList lines;
        for (int i = 0; i < counts.size(); ++i)
            lines.append(QStringLiteral("Таблица '%1'. Добавлено записей: %2").arg(tables.at(i)).arg(counts.at(i)));
        return lines;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void menuCommandShowsTheWindow();
    void loadingBuildsTheTreeInDocumentOrder();
    void checkRules_data();
    void checkRules();
    void showingAgainEmptiesTheTree();
    void fileProblems_data();
    void fileProblems();
    void withoutTheAddRightNothingIsImported();
    void importsListAboveEarlierOnes();
    void anotherFileShowsOnlyItsOwnLines_data();
    void anotherFileShowsOnlyItsOwnLines();
    void closingWhileImportingAsks_data();
    void closingWhileImportingAsks();
    void refusedRowsNameTheirCause_data();
    void refusedRowsNameTheirCause();
    void connectionLostHalfWayChangesNothing_data();
    void connectionLostHalfWayChangesNothing();
};

void TestImportWindow::initTestCase()
{
    m_warnings.reset(new SlotWarnings);
    m_db.reset(new TestDatabase);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    m_db->writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    m_app.reset(new StartedProgram);
    QVERIFY(m_app->loggedIn());
    QCOMPARE(m_warnings->seen(), QStringList());
}

void TestImportWindow::cleanupTestCase()
{
    m_app.reset();
    m_db.reset();
    m_warnings.reset();
}

void TestImportWindow::init()
{
    g_isCalcCreate = 1;
    window()->hide();
    window()->show();
}

void TestImportWindow::menuCommandShowsTheWindow()
{
    window()->hide();
    m_app->window.findChild<QAction *>(QStringLiteral("action_24"))->trigger();
    QVERIFY(window()->isVisible());
    QCOMPARE(window()->parentWidget(), &m_app->window);
    QVERIFY(window()->isWindow());
    QCOMPARE(window()->windowModality(), Qt::ApplicationModal);
    QCOMPARE(window()->windowTitle(), QStringLiteral("Импорт"));
    QCOMPARE(window()->size(), QSize(500, 465));
    QCOMPARE(child<QLabel>("label")->text(), QStringLiteral("Подстанции и линии:"));
    QCOMPARE(child<QCheckBox>("checkBox")->text(), QStringLiteral("Импортировать архивы расчетов доступные для линии"));
    QVERIFY(!child<QCheckBox>("checkBox")->isChecked());
    QCOMPARE(tree()->columnCount(), 3);
    QVERIFY(tree()->isHeaderHidden());
    QVERIFY(!tree()->header()->isSectionHidden(0));
    QVERIFY(tree()->header()->isSectionHidden(1));
    QVERIFY(tree()->header()->isSectionHidden(2));
    QCOMPARE(loadButton()->text(), QStringLiteral("Загрузить\n экспорт"));
    QCOMPARE(importButton()->text(), QStringLiteral("Импорт"));
    QCOMPARE(child<QPushButton>("pushButton_2")->text(), QStringLiteral("Закрыть"));
    for (QPushButton *button : {loadButton(), importButton(), child<QPushButton>("pushButton_2")})
        QCOMPARE(button->minimumSize(), QSize(100, 45));
    QCOMPARE(child<QHBoxLayout>("horizontalLayout_2")->spacing(), 10);
    QVERIFY(!importButton()->isEnabled());

    child<QPushButton>("pushButton_2")->click();
    QVERIFY(!window()->isVisible());
}

void TestImportWindow::loadingBuildsTheTreeInDocumentOrder()
{
    FileDialogAnswers dialogs;
    dialogs.answer(writeFile(QStringLiteral("две сети.xml"), twoNetworks()));
    loadButton()->click();
    QCOMPARE(dialogs.requests().size(), 1);
    const FileDialogRequest request = dialogs.requests().first();
    QCOMPARE(request.mode, FileDialogRequest::Open);
    QCOMPARE(request.parent, window());
    QCOMPARE(request.caption, QStringLiteral("Открыть"));
    QCOMPARE(request.start, QString());
    QCOMPARE(request.filter, QStringLiteral("Xml files (*.xml)"));

    // Document order at every level; ids in the hidden column; no substation
    // of a network the file lacks.
    QCOMPARE(treeLines(), (QStringList{"Сеть Н#1#", "  ПС Н#10#", "    ВЛ Н#100#", "    ВЛ 2#101#",
                                       "  ПС пустая#11#", "Сеть 2#2#", "  ПС Н2#12#"}));
    QVERIFY(!tree()->topLevelItem(0)->isExpanded());
    for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
        QVERIFY((*it)->flags() & Qt::ItemIsUserCheckable);
        QCOMPARE((*it)->checkState(0), Qt::Unchecked);
    }
    // Nothing is checked, yet the file may be imported.
    QVERIFY(importButton()->isEnabled());
    QCOMPARE(m_app->boxes.seen().size(), 0);
}

void TestImportWindow::checkRules_data()
{
    // Steps: "+name" checks an item, "-name" unchecks it, as a click on its box does.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("checked");

    QTest::newRow("a line checks its substation and network, no sibling")
        << QStringList{"+ВЛ 2"} << QStringList{"Сеть Н", "ПС Н", "ВЛ 2"};
    QTest::newRow("unchecking the only line unchecks upwards") << QStringList{"+ВЛ 2", "-ВЛ 2"} << QStringList{};
    QTest::newRow("unchecking one of two lines keeps the substation")
        << QStringList{"+ВЛ 2", "+ВЛ Н", "-ВЛ 2"} << QStringList{"Сеть Н", "ПС Н", "ВЛ Н"};
    QTest::newRow("a network checks everything under it")
        << QStringList{"+Сеть Н"} << QStringList{"Сеть Н", "ПС Н", "ВЛ Н", "ВЛ 2", "ПС пустая"};
    QTest::newRow("unchecking a network clears everything under it")
        << QStringList{"+ВЛ Н", "+ПС пустая", "-Сеть Н"} << QStringList{};
    QTest::newRow("a substation checks its lines and network")
        << QStringList{"+ПС Н"} << QStringList{"Сеть Н", "ПС Н", "ВЛ Н", "ВЛ 2"};
    QTest::newRow("unchecking a substation keeps a network with another checked one")
        << QStringList{"+ПС Н", "+ПС пустая", "-ПС Н"} << QStringList{"Сеть Н", "ПС пустая"};
    QTest::newRow("a network without lines is checked by itself, the other untouched")
        << QStringList{"+ПС Н2", "+ВЛ 2"} << QStringList{"Сеть Н", "ПС Н", "ВЛ 2", "Сеть 2", "ПС Н2"};
}

void TestImportWindow::checkRules()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, checked);
    load(writeFile(QStringLiteral("две сети.xml"), twoNetworks()));
    // The button follows every step: enabled exactly while something is checked.
    const QString fault = applyCheckSteps(tree(), steps, importButton());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(checkedNames(), checked);
}

void TestImportWindow::showingAgainEmptiesTheTree()
{
    load(writeFile(QStringLiteral("две сети.xml"), twoNetworks()));
    child<QCheckBox>("checkBox")->setChecked(true);
    list()->addItem(QStringLiteral("строка прежнего импорта"));
    child<QPushButton>("pushButton_2")->click();
    window()->show();
    QCOMPARE(tree()->topLevelItemCount(), 0);
    QVERIFY(!importButton()->isEnabled());
    QVERIFY(child<QCheckBox>("checkBox")->isChecked());
    QCOMPARE(listLines(), QStringList{QStringLiteral("строка прежнего импорта")});
    child<QCheckBox>("checkBox")->setChecked(false);
    list()->clear();
}

void TestImportWindow::fileProblems_data()
{
    QTest::addColumn<QString>("file"); // written into the working folder unless it starts with "!"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("boxText"); // how the box's text begins
    QTest::addColumn<bool>("treeKept");

    const QByteArray whole = twoNetworks();
    QTest::newRow("cancelled dialog") << QString() << QByteArray() << QString() << true;
    QTest::newRow("a file that cannot be opened") << "!нет такого.xml" << QByteArray()
                                                  << "Не удалось открыть файл" << true;
    QTest::newRow("a cut file") << "обрезанный.xml" << whole.left(whole.size() - 40)
                                << "Файл не является файлом экспорта:\n"
                                << false;
    QTest::newRow("a document type")
        << "doctype.xml" << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE NewDataSet>\n<NewDataSet/>\n")
        << "Файл не является файлом экспорта:\nФайл содержит объявление типа документа (DOCTYPE) (строка 2"
        << false;
    QTest::newRow("a byte that is no UTF-8")
        << "windows-1251.xml"
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NewDataSet>\n    <STATION>\n"
                      "        <name>Сеть \xD1\xE5\xF2\xFC</name>\n    </STATION>\n</NewDataSet>\n")
        << "Файл не является файлом экспорта:\nФайл не в кодировке UTF-8: недопустимый байт (строка 4, позиция 20)"
        << false;
}

void TestImportWindow::fileProblems()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, boxText);
    QFETCH(bool, treeKept);
    load(writeFile(QStringLiteral("две сети.xml"), twoNetworks()));
    item(QStringLiteral("ВЛ Н"))->setCheckState(0, Qt::Checked);
    const QStringList treeBefore = treeLines();
    const QMap<QString, int> tablesBefore = tableCounts(*m_db);

    const QString path = file.isEmpty() ? QString()
                         : file.startsWith(QLatin1Char('!')) ? m_db->workDir() + QLatin1Char('/') + file.mid(1)
                                                             : writeFile(file, bytes);
    load(path);
    if (boxText.isEmpty()) {
        QCOMPARE(m_app->boxes.seen().size(), 0);
    } else {
        QCOMPARE(m_app->boxes.seen().size(), 1);
        QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка файла"));
        // A refused file: the parser's own words (in the program's language), then where it stopped.
        const QString text = m_app->boxes.seen().first().text;
        QVERIFY2(text.startsWith(boxText), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("(строка ")), !treeKept);
    }
    QCOMPARE(treeLines(), treeKept ? treeBefore : QStringList());
    QCOMPARE(importButton()->isEnabled(), treeKept);
    if (treeKept) {
        QCOMPARE(checkedNames(), (QStringList{"Сеть Н", "ПС Н", "ВЛ Н"}));
    } else {
        // The document went with the tree: a later load starts from the new file only.
        QCOMPARE(tableCounts(*m_db), tablesBefore);
    }
}

void TestImportWindow::withoutTheAddRightNothingIsImported()
{
    load(writeFile(QStringLiteral("две сети.xml"), twoNetworks()));
    item(QStringLiteral("Сеть Н"))->setCheckState(0, Qt::Checked);
    const QMap<QString, int> before = tableCounts(*m_db);
    g_isCalcCreate = 0;
    runImport();
    expectOneBox(QStringLiteral("Внимание"), QStringLiteral("Недостаточно прав для добавления записей в справочники"));
    QCOMPARE(tableCounts(*m_db), before);
    QCOMPARE(list()->count(), 0);
}

void TestImportWindow::importsListAboveEarlierOnes()
{
    load(writeFile(QStringLiteral("две сети.xml"), twoNetworks()));
    // Nothing checked: only the dictionaries, here the new class of wire.
    runImport();
    expectOneBox(QStringLiteral("Импорт"), QStringLiteral("Импорт успешно завершен"));
    const QStringList first = stepLines({0, 0, 0, 0, 1, 0, 0, 0, 0});
    QCOMPARE(listLines(), first);

    // The first network with its tasks: two lines, one segment stored and
    // one of a wire type the file does not carry, and the task of "ВЛ Н".
    item(QStringLiteral("Сеть Н"))->setCheckState(0, Qt::Checked);
    child<QCheckBox>("checkBox")->setChecked(true);
    runImport();
    expectOneBox(QStringLiteral("Импорт"), QStringLiteral("Импорт завершен. Пропущено записей: 1"));
    const QStringList second = stepLines({1, 2, 0, 2, 0, 0, 0, 0, 1, 1})
                               + QStringList{"Пропущено: LINESEGMENT «уч. свой»: тип провода 1040 не передан в файле"};
    QCOMPARE(listLines(), second + first);
    window()->grab().save(screenshotPath(QStringLiteral("i28-import-window.png")));
    // The tree and its check states stay for another import.
    QCOMPARE(checkedNames(), (QStringList{"Сеть Н", "ПС Н", "ВЛ Н", "ВЛ 2", "ПС пустая"}));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT s.name FROM SUBSTATION s JOIN STATION n ON n.id = s.bs_id "
                                       "WHERE n.name = 'Сеть Н' ORDER BY s.sbs_id")),
             (QStringList{"ПС Н", "ПС пустая"}));

    runImport();
    QCOMPARE(listLines().mid(0, 11), stepLines({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) + second.mid(10));
    child<QCheckBox>("checkBox")->setChecked(false);
    list()->clear();
}

void TestImportWindow::refusedRowsNameTheirCause_data()
{
    QTest::addColumn<QString>("network");
    QTest::addColumn<QString>("fixture"); // SQL run before the import, undone after it
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("segment"); // the name of the file's second segment of "ВЛ Н"
    QTest::addColumn<QString>("length");  // and its length as the file writes it
    QTest::addColumn<QString>("skipLine");
    QTest::newRow("a length that is no number")
        << "Сеть Ч" << QString() << QString() << "уч. 2" << "1,5 км"
        << "Пропущено: LINESEGMENT «уч. 2»: Значение не является числом или записано неверно: "
           "invalid input syntax for type double precision: \"1,5 км\"";
    QTest::newRow("a second segment of the same name")
        << "Сеть Д" << "CREATE UNIQUE INDEX one_name_a_line ON LINESEGMENT (l_id, name) WHERE name = 'уч. 1'"
        << "DROP INDEX one_name_a_line" << "уч. 1" << "7"
        << "Пропущено: LINESEGMENT «уч. 1»: Такая запись уже есть в базе данных: "
           "duplicate key value violates unique constraint \"one_name_a_line\"";
}

// A row the server refuses is left out, and its line says why in Russian
// before the server's own words.
void TestImportWindow::refusedRowsNameTheirCause()
{
    QFETCH(QString, network);
    QFETCH(QString, fixture);
    QFETCH(QString, undo);
    QFETCH(QString, segment);
    QFETCH(QString, length);
    QFETCH(QString, skipLine);
    QVERIFY(fixture.isEmpty() || m_db->exec(fixture));
    QStringList rows = baseRows();
    rows.first().replace(QStringLiteral("Сеть Н"), network);
    rows << row("LINESEGMENT", {{"l_s_id", "1001"}, {"name", segment}, {"l_id", "100"}, {"length", length},
                                {"p_count", "1"}, {"t_w_id", "1"}});
    load(writeFile(network + QStringLiteral(".xml"), document(rows)));
    item(network)->setCheckState(0, Qt::Checked);
    child<QCheckBox>("checkBox")->setChecked(false);
    runImport();
    QVERIFY(undo.isEmpty() || m_db->exec(undo));

    expectOneBox(QStringLiteral("Импорт"), QStringLiteral("Импорт завершен. Пропущено записей: 1"));
    QCOMPARE(listLines(), stepLines({1, 1, 0, 1, 0, 0, 0, 0, 1}) + QStringList{skipLine});
    QCOMPARE(m_db->rows(QStringLiteral("SELECT g.name, g.length FROM LINESEGMENT g JOIN LINE l ON l.l_id = g.l_id "
                                       "JOIN SUBSTATION s ON s.sbs_id = l.sbs_id JOIN STATION n ON n.id = s.bs_id "
                                       "WHERE n.name = '%1'")
                                 .arg(network)),
             QStringList{QStringLiteral("уч. 1|5.5")});
    list()->clear();
}

void TestImportWindow::connectionLostHalfWayChangesNothing_data()
{
    QTest::addColumn<QString>("network");
    QTest::addColumn<bool>("fromAnotherSession");
    QTest::addColumn<QString>("message");
    // The server ends the program's connection when the second line goes in.
    QTest::newRow("during the import's statement")
        << "Сеть К" << false
        << "Импорт не выполнен, база данных не изменена:\nСервер базы данных прервал соединение: "
           "terminating connection due to administrator command";
    // The administrator ends it from a session of their own once the import is under way.
    QTest::newRow("between its statements, from another session")
        << "Сеть А" << true
        << "Импорт не выполнен, база данных не изменена:\nСервер базы данных прервал соединение, изменения "
           "незавершённой транзакции не сохранены: terminating connection due to administrator command";
}

void TestImportWindow::anotherFileShowsOnlyItsOwnLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("tree"); // empty: the file is refused
    const QByteArray other = document({row("STATION", {{"id", "5"}, {"name", "Сеть Б"}})});
    const QByteArray whole = twoNetworks();
    QTest::newRow("another export") << other << QStringList{"Сеть Б#5#"};
    QTest::newRow("a file that cannot be read") << whole.left(whole.size() - 40) << QStringList();
}

void TestImportWindow::anotherFileShowsOnlyItsOwnLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, tree);
    load(writeFile(QStringLiteral("две сети.xml"), twoNetworks()));
    item(QStringLiteral("Сеть Н"))->setCheckState(0, Qt::Checked);
    runImport();
    QVERIFY(list()->count() > 0);

    load(writeFile(QStringLiteral("другой.xml"), bytes));
    QCOMPARE(treeLines(), tree);
    QCOMPARE(list()->count(), 0);
    QCOMPARE(m_app->boxes.seen().size(), tree.isEmpty() ? 1 : 0);
    if (tree.isEmpty())
        return;
    item(QStringLiteral("Сеть Б"))->setCheckState(0, Qt::Checked);
    runImport();
    QCOMPARE(listLines(), stepLines({1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

void TestImportWindow::connectionLostHalfWayChangesNothing()
{
    QFETCH(QString, network);
    QFETCH(bool, fromAnotherSession);
    QFETCH(QString, message);
    if (!fromAnotherSession)
        QVERIFY(m_db->exec(QStringLiteral(
            "CREATE FUNCTION cut_connection() RETURNS trigger LANGUAGE plpgsql AS "
            "$$BEGIN IF NEW.name = 'ВЛ 2' THEN PERFORM pg_terminate_backend(pg_backend_pid()); END IF; "
            "RETURN NEW; END$$;"
            "CREATE TRIGGER cut_connection BEFORE INSERT ON LINE FOR EACH ROW EXECUTE FUNCTION cut_connection()")));
    load(writeFile(network + QStringLiteral(".xml"), twoNetworks().replace("Сеть Н", network.toUtf8())));
    item(network)->setCheckState(0, Qt::Checked);
    const QMap<QString, int> before = tableCounts(*m_db);
    {
        const ProgressPanelWatcher watch(window(), {}, QStringLiteral("import-connection-ended.png"), [&] {
            if (fromAnotherSession)
                QVERIFY2(m_db->endConnections(), qPrintable(m_db->error()));
        });
        runImport();
    }
    QVERIFY(fromAnotherSession
            || m_db->exec(QStringLiteral("DROP TRIGGER cut_connection ON LINE; DROP FUNCTION cut_connection()")));
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка"));
    QCOMPARE(m_app->boxes.seen().first().text, message);
    QCOMPARE(tableCounts(*m_db), before);
    QCOMPARE(list()->count(), 0);
}

void TestImportWindow::closingWhileImportingAsks_data()
{
    QTest::addColumn<int>("answer");        // to "Прервать импорт?"
    QTest::addColumn<bool>("imported");
    QTest::newRow("stop: rolled back, the window closes") << int(QMessageBox::Yes) << false;
    QTest::newRow("go on: imported, the window stays") << int(QMessageBox::No) << true;
}

void TestImportWindow::closingWhileImportingAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, imported);
    load(writeFile(QStringLiteral("прерванная сеть.xml"), twoNetworks().replace("Сеть Н", "Сеть П")));
    QVERIFY(importButton()->isEnabled());
    item(QStringLiteral("Сеть П"))->setCheckState(0, Qt::Checked);
    const QMap<QString, int> before = tableCounts(*m_db);

    // Once the import has begun, the window answers: it shows the step and
    // is closed by the user.
    const ProgressPanelWatcher watch(window(), {importButton(), loadButton(), tree()},
                                     QStringLiteral("i39-import-progress.png"), [&] {
                                         m_app->boxes.answer(QMessageBox::StandardButton(answer));
                                         window()->close();
                                     });
    runImport();
    QVERIFY2(watch.step().startsWith(QStringLiteral("Импорт таблицы '")), qPrintable(watch.step()));
    QVERIFY(watch.shownWithControlsDisabled());
    QVERIFY(m_app->boxes.seen().size() >= 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Импорт"));
    QCOMPARE(m_app->boxes.seen().first().text,
             QStringLiteral("Прервать импорт? Всё, что он успел записать, будет отменено, база данных останется прежней."));
    QCOMPARE(m_app->boxes.seen().size(), imported ? 2 : 1);
    QCOMPARE(window()->isVisible(), imported);
    QVERIFY(!child<QWidget>("exchangeProgress")->isVisible());
    QVERIFY(importButton()->isEnabled());
    QCOMPARE(m_db->rows(QStringLiteral("SELECT count(*) FROM STATION WHERE name = 'Сеть П'")),
             QStringList{imported ? QStringLiteral("1") : QStringLiteral("0")});
    if (!imported)
        QCOMPARE(tableCounts(*m_db), before);
    list()->clear();
}

QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
