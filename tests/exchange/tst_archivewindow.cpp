/*
 * Drives the task archive window of the running main window against a test database. It covers
 * listing per network, row colours, the per-row open and repeat buttons, sorting by grouping box,
 * combo box and header, text search, opening saved workbooks, deleting ticked rows, repeating a
 * calculation, editing a row's comment, and saving column widths. initTestCase starts the fixture
 * once and adds the rows of kFixture. init puts the window's controls back to their defaults and
 * shows it again, and cleanup deletes the tasks added through addTask and checks that no slot
 * warnings came up. The window reads its rows again each time it is shown, so reshow is how a test
 * makes it see database changes.
 */
#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/GuiSettingsFile.h"
#include "exchange/CEditCommentDBForm.h"
#include "exchange/CarchiveTaskForm.h"
#include "tests/input/TaskPanelHelpers.h"
#include "tests/support/LaptopScreen.h"
#include "tests/support/UrlRecorder.h"
#include "tests/support/Screenshots.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Four listed tasks, newest first D, A, B, C, and one whose scheme row is
// missing (in a database without the task's scheme key, as older layouts were). D lies on a line of a second network; B carries no tower data.
//   key  line                               substation  date        scheme (description)
//   A    4  Восточная-Западная 220 кВ       Восточная   2024-03-01  13 "3-х фазное КЗ"
//   B    5  Восточная-Северная 110 кВ       Восточная   2024-02-01  12 "Однофазное КЗ …"
//   C    12 Западная-Южная 330 кВ           Западная    2024-01-01  1  "Фаза-фаза 1ВУ …"
//   D    200 Лесная-Озерная 35 кВ           Лесная      2024-04-01  2  "Встречное включение фаз"
const char *kFixture =
    "ALTER TABLE TASK DROP CONSTRAINT fk_task_scheme;"
    "INSERT INTO STATION (id, name) OVERRIDING SYSTEM VALUE VALUES (2, 'Южные сети');"
    "INSERT INTO SUBSTATION (sbs_id, name, bs_id) VALUES (101, 'Лесная', 2);"
    "INSERT INTO LINE (l_id, name, sbs_id, sbs_id_2, vlt_id) VALUES (200, 'Лесная-Озерная 35 кВ', 101, 0, 3);"
    "INSERT INTO TASK (task_id, l_id, l_segment, scheme_id, opory, vlt_id, culc_rezalt, data_calc, user_who_calc, "
    "createComment) VALUES "
    "(501, 4, '1:5;90;11.67;0.6;0.9;-5;|', 13, '0;9;5.39;8.6', 5, 'notsave', '2024-03-01 10:00:00', 'admin', "
    "'Плавка после ремонта'), "
    "(502, 5, '13:5;90;1;0.6;0.9;-5;|', 12, '', 4, 'output/b.xlsx', '2024-02-01 10:00:00', 'admin', "
    "E'Проверка\\nвторая строка'), "
    "(503, 12, '22:5;90;1;0.6;0.9;-5;|', 1, '0;9;5.39;8.6', 7, 'notsave', '2024-01-01 10:00:00', 'admin', "
    "'Зимний Режим плавки'), "
    "(504, 200, '', 2, '0;9;5.39;8.6', 3, 'notsave', '2024-04-01 10:00:00', 'admin', 'Плавка на линии Лесная'), "
    "(505, 4, '', 999, '0;9;5.39;8.6', 5, 'notsave', '2024-05-01 10:00:00', 'admin', 'Без схемы');";

// Letters for the fixture's listed tasks as order() prints them; the ids of other tasks print as
// themselves.
const QMap<QString, QString> kKeys = {{"501", "A"}, {"502", "B"}, {"503", "C"}, {"504", "D"}};

// Category field of the archive window's journal lines, which journal() returns as
// "LEVEL|category|text".
const QString kCategory = QStringLiteral("Vintaro.archiveTaskForm");

} // namespace

class TestArchiveWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void form();
    void menuAndCloseButton();
    void listing_data();
    void listing();
    void towerlessRowsAreYellow();
    void noRowsNoButtons();
    void loadFailure();
    void buttonsFollowTheView();
    void sortingAndSearching_data();
    void sortingAndSearching();
    void opening_data();
    void opening();
    void deleteFollowsTheTicks();
    void deleting();
    void deleteRefusedByTheServer();
    void deleteNeedsTheRight();
    void networkUserTouchesOnlyItsNetwork_data();
    void networkUserTouchesOnlyItsNetwork();
    void repeating();
    void repeatGivenUp();
    void comment();
    void commentRefused_data();
    void commentRefused();
    void guiIni();

private:
    // The archive and comment windows belong to the main window, so tests reach them through it;
    // only guiIni builds forms of its own.
    CarchiveTaskForm *archive() { return f.window().archiveTaskForm; }
    CEditCommentDBForm *commentWindow() { return f.window().editCommentDBForm; }
    QTableWidget *table() { return archive()->findChild<QTableWidget *>(QStringLiteral("tableWidget1")); }
    // Finds a child by object name and type, or returns null when there is none.
    template<class T> T *widget(QWidget *form, const char *name) { return form->findChild<T *>(QLatin1String(name)); }
    // Hiding and then showing makes the window load its rows again with the current network,
    // grouping and sort settings.
    void reshow()
    {
        archive()->hide();
        archive()->show();
    }
    // The keys of the rows top to bottom; fails when a row's buttons belong to another task.
    QString order();
    int rowOf(const QString &taskId);
    // Text of a cell, or an empty string when the cell has no item, as with column 10.
    QString cell(int row, int column)
    {
        const QTableWidgetItem *item = table()->item(row, column);
        return item ? item->text() : QString();
    }
    void clickHeader(int column);
    void clickCell(int row, int column);
    // The task must be listed, since rowOf returns -1 for a task that is not.
    void tick(const QString &taskId, Qt::CheckState state = Qt::Checked)
    {
        table()->item(rowOf(taskId), 0)->setCheckState(state);
    }
    // The segments, date and comment are placed between single quotes in the SQL, so none of them
    // may contain a quote.
    QString addTask(const QString &date, const QString &segments = QString(), const QString &comment = QString());
    QStringList journal(int mark) { return f.journalSince(mark); }

    InputPageFixture f;
    // Ids as text; cleanup deletes them even when the test stopped midway.
    QStringList m_added; // tasks a test added, removed after it
};

void TestArchiveWindow::initTestCase()
{
    // Its sizes are those of a screen that holds them.
    setPrimaryScreenSize();
    QString error;
    QVERIFY2(f.start(error), qPrintable(error));
    // Runs once for the whole class. It first drops the scheme foreign key so that task 505 can
    // name scheme 999, which has no row.
    QVERIFY2(f.db().exec(QString::fromUtf8(kFixture), &error), qPrintable(error));
}

void TestArchiveWindow::init()
{
    // Before every test: all networks (station id 0), grouping off, the first combo item and an
    // empty search. lastSearchText is cleared as well, so the first search starts at the top
    // instead of continuing from the previous test.
    f.reset();
    g_userStationId = 0;
    widget<QCheckBox>(archive(), "checkBox")->setChecked(false);
    widget<QComboBox>(archive(), "comboBox")->setCurrentIndex(0);
    widget<QLineEdit>(archive(), "Find_lineEdit")->clear();
    archive()->lastSearchText.clear();
    reshow();
    // Cleared after reshow, so a box raised by the showing itself does not count against the test.
    f.boxes().clear();
}

void TestArchiveWindow::cleanup()
{
    commentWindow()->hide();
    archive()->hide();
    // Added tasks are removed here instead of at the end of each test, so a failing comparison
    // that returns early still leaves only the fixture rows for the next test.
    for (const QString &id : qAsConst(m_added))
        f.db().exec(QStringLiteral("DELETE FROM TASK WHERE task_id = %1").arg(id));
    m_added.clear();
    g_userStationId = 0;
    QVERIFY2(f.slotWarnings.seen().isEmpty(), qPrintable(f.slotWarnings.seen().join(QLatin1Char('\n'))));
}

void TestArchiveWindow::cleanupTestCase()
{
    // guiIni saves the window sizes to this file, and removing it keeps them out of later runs.
    QFile::remove(GuiSettingsFile::path());
}

QString TestArchiveWindow::order()
{
    QStringList keys;
    for (int row = 0; row < table()->rowCount(); ++row) {
        // Column 5 holds the open button, named after the stored result in column 8. Column 6
        // holds the repeat button, named after the task id in column 7.
        const auto *open = qobject_cast<QPushButton *>(table()->cellWidget(row, 5));
        const auto *repeat = qobject_cast<QPushButton *>(table()->cellWidget(row, 6));
        // Every row of these few tasks is in view and has its buttons.
        if (!open || !repeat || repeat->objectName() != cell(row, 7) || open->objectName() != cell(row, 8))
            return QStringLiteral("row %1 split").arg(row);
        // For example, rows for 504, 501, 502 and 503 give "D A B C".
        keys << kKeys.value(cell(row, 7), cell(row, 7));
    }
    return keys.join(QLatin1Char(' '));
}

int TestArchiveWindow::rowOf(const QString &taskId)
{
    for (int row = 0; row < table()->rowCount(); ++row)
        if (cell(row, 7) == taskId)
            return row;
    return -1;
}

void TestArchiveWindow::clickHeader(int column)
{
    QHeaderView *header = table()->horizontalHeader();
    // sectionViewportPosition is the column's left edge in the viewport after any scrolling, so
    // the click hits the middle of that column's header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                             header->height() / 2));
}

void TestArchiveWindow::clickCell(int row, int column)
{
    // Scrolled first so that the cell's rectangle lies inside the viewport and the click lands on
    // the cell.
    table()->scrollToItem(table()->item(row, column));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->visualItemRect(table()->item(row, column)).center());
}

QString TestArchiveWindow::addTask(const QString &date, const QString &segments, const QString &comment)
{
    const QString id = f.db().scalar(
        QStringLiteral("INSERT INTO TASK (l_id, l_segment, scheme_id, opory, vlt_id, culc_rezalt, data_calc, "
                       "user_who_calc, createComment) VALUES (4, '%1', 13, '0;9;5.39;8.6', 5, 'notsave', '%2', "
                       "'admin', '%3') RETURNING task_id")
            .arg(segments, date, comment));
    m_added << id;
    return id;
}

void TestArchiveWindow::form()
{
    QCOMPARE(archive()->windowTitle(), QStringLiteral("Архив расчетов"));
    QVERIFY(archive()->isWindow());
    QCOMPARE(archive()->windowModality(), Qt::ApplicationModal);
    // Eleven columns: seven shown, then four hidden ones that carry the task id, the stored
    // result, the substation and the date.
    QCOMPARE(table()->columnCount(), 11);
    const QStringList headers = {"ID", "Дата расчета", "Линия", "Комментарий", "Схема",
                                 "Открыть\nрезультат \nрасчета .xls", "Повторить\nрасчет", "task_id",
                                 "culc_rezalt", "substation", "onlyDate"};
    for (int column = 0; column < 11; ++column) {
        QCOMPARE(table()->horizontalHeaderItem(column)->text(), headers.at(column));
        // Columns 7 to 10 are hidden, and 0 to 6 are shown.
        QCOMPARE(table()->isColumnHidden(column), column > 6);
    }
    QVERIFY(table()->horizontalHeader()->isVisible());
    QVERIFY(!table()->verticalHeader()->isVisible());
    QCOMPARE(table()->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
    QCOMPARE(table()->horizontalHeader()->sectionResizeMode(3), QHeaderView::Interactive);
    // -1 marks the stretched date column, whose width follows the window size, so it is not
    // compared.
    const QList<int> widths = {30, -1, 195, 212, 100, 100, 100};
    for (int column = 0; column < 7; ++column)
        if (widths.at(column) > 0)
            QCOMPARE(table()->columnWidth(column), widths.at(column));
    QComboBox *combo = widget<QComboBox>(archive(), "comboBox");
    // Four sort choices; item 2 is the substation grouping that sortingAndSearching and deleting
    // use.
    QCOMPARE(combo->count(), 4);
    QCOMPARE(combo->itemText(2), QStringLiteral("Подстанция"));
    QCOMPARE(widget<QCheckBox>(archive(), "checkBox")->text(), QStringLiteral("Сгруппировать"));
    QCOMPARE(widget<QPushButton>(archive(), "deleteButton")->text(), QStringLiteral("Удалить"));
    QCOMPARE(widget<QPushButton>(archive(), "FindButton")->text(), QStringLiteral("Поиск"));
    // 927 by 538 is the size guiIni expects when the settings file is damaged.
    archive()->resize(927, 538);
    archive()->grab().save(screenshotPath(QStringLiteral("i26-archive.png")));

    // Every row: tick box, date, line, comment, scheme, the two buttons and the hidden keys.
    const int row = rowOf(QStringLiteral("501"));
    QCOMPARE(table()->item(row, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(cell(row, 0), QString());
    QCOMPARE(cell(row, 1), QStringLiteral("2024-03-01 10:00:00"));
    QCOMPARE(cell(row, 2), QStringLiteral("Восточная-Западная 220 кВ"));
    QCOMPARE(cell(row, 3), QStringLiteral("Плавка после ремонта"));
    QCOMPARE(cell(row, 4), QStringLiteral("3-х фазное КЗ"));
    QCOMPARE(qobject_cast<QPushButton *>(table()->cellWidget(row, 5))->text(), QStringLiteral("Открыть"));
    QCOMPARE(qobject_cast<QPushButton *>(table()->cellWidget(row, 6))->text(), QStringLiteral("Повторить"));
    QCOMPARE(cell(row, 8), QStringLiteral("notsave"));
    QCOMPARE(cell(row, 9), QStringLiteral("Восточная"));
    // Column 10 has no item in this row.
    QVERIFY(!table()->item(row, 10));
    // The two-line comment shows in full.
    const int twoLines = rowOf(QStringLiteral("502"));
    // Task 502's comment contains a newline, so its row grows to show both lines.
    QVERIFY(table()->rowHeight(twoLines) > table()->rowHeight(row));
}

void TestArchiveWindow::menuAndCloseButton()
{
    archive()->hide();
    const int mark = f.journalMark();
    // action_5 in the menu and toolButton on the main window both open the archive. Each opening
    // writes a main-window line and an initialisation line, and the close button writes a closing
    // line.
    f.window().findChild<QAction *>(QStringLiteral("action_5"))->trigger();
    QVERIFY(archive()->isVisible());
    widget<QPushButton>(archive(), "closeButton")->click();
    QVERIFY(!archive()->isVisible());
    widget<QToolButton>(&f.window(), "toolButton")->click();
    QVERIFY(archive()->isVisible());
    QCOMPARE(journal(mark), (QStringList{"INFO|Vintaro.MainWindow|Открытие формы: Архив задач",
                                         "INFO|" + kCategory + "|Архив задач: Инициализация компонентов",
                                         "INFO|" + kCategory + "|Архив задач: Закрытие формы",
                                         "INFO|Vintaro.MainWindow|Открытие формы: Архив задач",
                                         "INFO|" + kCategory + "|Архив задач: Инициализация компонентов"}));

    // The window frame only hides the window; with the journal off nothing is written.
    f.window().config->logEnabled = false;
    const int quiet = f.journalMark();
    archive()->close();
    QVERIFY(!archive()->isVisible());
    reshow();
    QVERIFY(journal(quiet).isEmpty());
}

void TestArchiveWindow::listing_data()
{
    QTest::addColumn<int>("network");
    QTest::addColumn<QString>("order");
    QTest::newRow("all networks") << 0 << "D A B C";
    QTest::newRow("demonstration network") << 1 << "A B C";
    QTest::newRow("second network") << 2 << "D";
}

void TestArchiveWindow::listing()
{
    QFETCH(int, network);
    QFETCH(QString, order);
    // The network the user is bound to; 0 lists every network.
    g_userStationId = network;
    reshow();
    // Newest first; task 505, whose scheme row is missing, is never listed.
    QCOMPARE(this->order(), order);
}

void TestArchiveWindow::towerlessRowsAreYellow()
{
    const int towerless = rowOf(QStringLiteral("502"));
    const int withTower = rowOf(QStringLiteral("501"));
    // Column 10 is not checked; columns 5 and 6 hold button widgets instead of coloured items.
    for (int column = 0; column < 10; ++column) {
        if (column == 5 || column == 6)
            continue;
        // Task 502 has empty tower data, so its shown columns 0 to 4 are yellow while the hidden
        // columns 7 to 9 keep the default brush.
        const QBrush expected = column <= 4 ? QBrush(Qt::yellow) : QBrush();
        QCOMPARE(table()->item(towerless, column)->background(), expected);
        QCOMPARE(table()->item(withTower, column)->background(), QBrush());
    }
}

void TestArchiveWindow::noRowsNoButtons()
{
    g_userStationId = 3; // a network without substations
    reshow();
    // Runs pending deferred deletions first, so buttons of the earlier rows that are already
    // scheduled for deletion are not found as children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(table()->rowCount(), 0);
    QVERIFY(table()->findChildren<QPushButton *>().isEmpty());
    // An empty listing raises no box.
    QVERIFY(f.boxes().seen().isEmpty());
}

// The connection is lost: the window says so and lists nothing of what it
// showed before. Its journal line cannot reach the database then.
void TestArchiveWindow::loadFailure()
{
    QVERIFY(table()->rowCount() > 0);
    // A row is ticked first so the delete button is enabled before the failed load, which must
    // then disable it.
    tick(QStringLiteral("501"));
    archive()->hide();
    // Only while the window loads, the global connection is replaced by one that cannot connect:
    // its socket folder does not exist and it times out after one second. It is then closed and
    // the original is put back before any comparison.
    PGconn *connection = g_dbConnection.conn;
    g_dbConnection.conn = PQconnectdb("host=/nonexistent dbname=vintaro connect_timeout=1");
    archive()->show();
    PQfinish(g_dbConnection.conn);
    g_dbConnection.conn = connection;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Exactly one box; the journal line that cannot be written adds no second one.
    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Ошибка"));
    QCOMPARE(f.boxes().seen().first().text,
             QStringLiteral("Возникла ошибка при загрузки из БД, обратитесь в службу технической поддержки"));
    QCOMPARE(table()->rowCount(), 0);
    QVERIFY(table()->findChildren<QPushButton *>().isEmpty());
    QVERIFY(!widget<QPushButton>(archive(), "deleteButton")->isEnabled());
}

void TestArchiveWindow::buttonsFollowTheView()
{
    QStringList ids;
    // Forty tasks dated 10:00 to 10:39 on 2025-01-01 are newer than every fixture task, so they
    // take the top rows, and ids.last() (10:39) is row 0.
    for (int i = 0; i < 40; ++i)
        ids << addTask(QStringLiteral("2025-01-01 10:%1:00").arg(i, 2, 10, QLatin1Char('0')));
    reshow();
    QTableWidget *view = table();
    const int rows = view->rowCount();
    // The 40 added tasks plus the four listed fixture tasks.
    QCOMPARE(rows, 44);
    const auto buttonsOf = [&](int row) {
        const auto *open = qobject_cast<QPushButton *>(view->cellWidget(row, 5));
        const auto *repeat = qobject_cast<QPushButton *>(view->cellWidget(row, 6));
        return open && repeat ? open->objectName() + QLatin1Char('|') + repeat->objectName() : QString();
    };
    // The rows in view have their buttons; the bottom row gets them once scrolled to.
    QCOMPARE(buttonsOf(0), QStringLiteral("notsave|") + ids.last());
    // The bottom row, C (503), is out of view, so it has no buttons yet.
    QCOMPARE(buttonsOf(rows - 1), QString());
    view->scrollToBottom();
    QCOMPARE(buttonsOf(rows - 1), QStringLiteral("notsave|503"));
    // The row must be tall enough for its repeat button.
    QVERIFY(view->rowHeight(rows - 1) >= view->cellWidget(rows - 1, 6)->sizeHint().height());

    // Sorted by line, the rows in view again carry the buttons of their own task.
    widget<QComboBox>(archive(), "comboBox")->setCurrentIndex(1);
    widget<QCheckBox>(archive(), "checkBox")->setChecked(true);
    view->scrollToBottom();
    // With grouping on and combo item 1, D's line Лесная-Озерная sorts last, so row 43 must carry
    // task 504's buttons.
    QCOMPARE(cell(rows - 1, 2), QStringLiteral("Лесная-Озерная 35 кВ"));
    QCOMPARE(buttonsOf(rows - 1), QStringLiteral("notsave|504"));
    view->scrollToTop();
    // Row 0 must carry the buttons of whatever task its hidden id column names.
    QCOMPARE(buttonsOf(0), QStringLiteral("notsave|") + cell(0, 7));
}

void TestArchiveWindow::sortingAndSearching_data()
{
    // Steps: "check"/"uncheck" the grouping box, "combo:N" chooses item N,
    // "header:N" clicks that column's header, "find:T" searches T, "reshow".
    QTest::addColumn<QStringList>("steps");
    // order holds the row keys after all steps, and combo holds the combo box index at the end.
    QTest::addColumn<QString>("order");
    QTest::addColumn<QList<int>>("found"); // current row after each search, -1 for none
    QTest::addColumn<int>("combo");

    // Grouped by substation, the ties on Восточная go by date, oldest first: B (February) before A
    // (March), then C on Западная and D on Лесная.
    QTest::newRow("grouped by substation, ties by date") << QStringList{"check", "combo:2"} << "B A C D"
                                                         << QList<int>{} << 2;
    // Unchecking turns the order into plain date order, oldest first, and the search goes back to
    // the date column: "2024-03" finds A at row 2 of C B A D.
    QTest::newRow("unchecking: oldest first, search by date again")
        << QStringList{"check", "combo:2", "uncheck", "find:2024-03"} << "C B A D" << QList<int>{2} << 2;
    QTest::newRow("the next showing: newest first")
        << QStringList{"check", "combo:2", "uncheck", "reshow"} << "D A B C" << QList<int>{} << 2;
    QTest::newRow("grouped by date: a showing lists the oldest first") << QStringList{"check", "reshow"}
                                                                      << "C B A D" << QList<int>{} << 0;
    // Header 4 sorts by scheme text and moves the combo box to item 3: "3-х фазное КЗ" (A) <
    // "Встречное…" (D) < "Однофазное…" (B) < "Фаза-фаза…" (C).
    QTest::newRow("header click moves the combo box and sorts")
        << QStringList{"check", "combo:2", "header:4"} << "A D B C" << QList<int>{} << 3;
    QTest::newRow("second click reverses") << QStringList{"check", "header:4", "header:4"} << "C B D A"
                                           << QList<int>{} << 3;
    // Sorted by comment: "Зимний…" (C), "Плавка на…" (D), "Плавка после…" (A), "Проверка" (B).
    // Header 3 sorts but leaves the combo box on item 1.
    QTest::newRow("comment header leaves the combo box")
        << QStringList{"check", "combo:1", "header:3"} << "C D A B" << QList<int>{} << 1;
    // Without the grouping box, a header click keeps the listed order and only picks the column to
    // search. "режим" finds C's "Зимний Режим плавки" at row 3.
    QTest::newRow("lower case finds a capital") << QStringList{"header:3", "find:режим"} << "D A B C"
                                                << QList<int>{3} << 0;
    // "плавк" matches D at row 0, A at row 1 and C at row 3, passing over B's "Проверка"; the
    // fourth press wraps back to row 0.
    QTest::newRow("next press moves on, wraps after the last row")
        << QStringList{"header:3", "find:плавк", "find:плавк", "find:плавк", "find:плавк"} << "D A B C"
        << QList<int>{0, 1, 3, 0} << 0;
    QTest::newRow("no match leaves the selection")
        << QStringList{"header:3", "find:проверка", "find:нет такого"} << "D A B C" << QList<int>{2, 2} << 0;
    // Columns 5 and 6 hold buttons, so a search there leaves no current row (-1).
    QTest::newRow("button column 5 finds nothing") << QStringList{"header:5", "find:"} << "D A B C"
                                                   << QList<int>{-1} << 0;
    QTest::newRow("button column 6 finds nothing") << QStringList{"header:6", "find:Повторить"} << "D A B C"
                                                   << QList<int>{-1} << 0;
    // Empty text matches every row in turn, so the presses go down to rows 0, 1 and 2.
    QTest::newRow("empty text: one row down per press") << QStringList{"find:", "find:", "find:"} << "D A B C"
                                                        << QList<int>{0, 1, 2} << 0;
    // Two presses with "плавк" reach row 1; the changed text "плав" starts again from the top and
    // finds row 0.
    QTest::newRow("changed text starts at the top")
        << QStringList{"header:3", "find:плавк", "find:плавк", "find:плав"} << "D A B C" << QList<int>{0, 1, 0}
        << 0;
}

void TestArchiveWindow::sortingAndSearching()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, order);
    QFETCH(QList<int>, found);
    QFETCH(int, combo);

    QCheckBox *grouping = widget<QCheckBox>(archive(), "checkBox");
    QComboBox *comboBox = widget<QComboBox>(archive(), "comboBox");
    QLineEdit *text = widget<QLineEdit>(archive(), "Find_lineEdit");
    QList<int> rows;
    for (const QString &step : qAsConst(steps)) {
        // Everything after the first colon, so "find:" gives an empty search text.
        const QString argument = step.section(QLatin1Char(':'), 1);
        if (step == QLatin1String("check") || step == QLatin1String("uncheck"))
            grouping->setChecked(step == QLatin1String("check"));
        else if (step.startsWith(QLatin1String("combo:")))
            comboBox->setCurrentIndex(argument.toInt());
        else if (step.startsWith(QLatin1String("header:")))
            clickHeader(argument.toInt());
        else if (step == QLatin1String("reshow"))
            reshow();
        else if (step.startsWith(QLatin1String("find:"))) {
            text->setText(argument);
            widget<QPushButton>(archive(), "FindButton")->click();
            // The current row after each press is compared with found.
            rows << table()->currentRow();
        }
    }
    QCOMPARE(this->order(), order);
    QCOMPARE(rows, found);
    QCOMPARE(comboBox->currentIndex(), combo);
    // None of the steps may raise a message box.
    QVERIFY(f.boxes().seen().isEmpty());
}

void TestArchiveWindow::opening_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("opened"); // below the working directory; empty when refused
    QTest::addColumn<bool>("applicationThere"); // something takes the workbook
    QTest::addColumn<QString>("box");  // the refusal, %1 the workbook's full path

    const QString missing = QStringLiteral("Файл отсутствует");
    // stored is the task's culc_rezalt value, with %1 replaced by the working folder. opened is
    // the path below the working folder that must reach the desktop, or empty for a refusal.
    QTest::newRow("workbook with # and a blank") << "reports/Отчет #2 итог.xlsx" << "reports/Отчет #2 итог.xlsx"
                                                 << true << "";
    QTest::newRow("older workbook, upper case") << "reports/ИТОГ.XLS" << "reports/ИТОГ.XLS" << true << "";
    // "notsave", the fixture's value for a result saved without a workbook, is treated as a
    // missing file.
    QTest::newRow("saved without a file") << "notsave" << "" << true << missing;
    QTest::newRow("missing file") << "reports/нет.xlsx" << "" << true << missing;
    // A folder named like a workbook, a .txt file, an empty value and a file URL are each refused
    // as missing, even though something exists at the first two paths.
    QTest::newRow("folder") << "reports/папка.xlsx" << "" << true << missing;
    QTest::newRow("not a workbook") << "reports/заметка.txt" << "" << true << missing;
    QTest::newRow("empty") << "" << "" << true << missing;
    QTest::newRow("URL of a workbook") << "file://%1/reports/ИТОГ.XLS" << "" << true << missing;
    // The file is there: saying it is missing would send the user looking for it.
    QTest::newRow("workbook nothing opens")
        << "reports/ИТОГ.XLS" << "" << false
        << "Файл есть, но ни одно приложение не открыло его:\n%1\n\nУстановите программу для просмотра таких "
           "файлов или откройте файл вручную.";
}

void TestArchiveWindow::opening()
{
    QFETCH(QString, stored);
    QFETCH(QString, opened);
    QFETCH(bool, applicationThere);
    QFETCH(QString, box);
    // The canonical path is used both for the expected URL and for the URL row, so a link in the
    // temporary folder's path cannot make them differ.
    const QString work = QDir(f.db().workDir()).canonicalPath();
    stored.replace(QStringLiteral("%1"), work);
    // Creates a folder whose name ends in .xlsx and three empty files; "reports/нет.xlsx" is
    // deliberately not created.
    QDir(work).mkpath(QStringLiteral("reports/папка.xlsx"));
    for (const char *name : {"reports/Отчет #2 итог.xlsx", "reports/ИТОГ.XLS", "reports/заметка.txt"}) {
        QFile file(work + QLatin1Char('/') + QString::fromUtf8(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString id = addTask(QStringLiteral("2025-01-01 00:00:00"));
    // The stored value goes into a quoted SQL literal, and no row contains a quote.
    f.db().exec(QStringLiteral("UPDATE TASK SET culc_rezalt = '%1' WHERE task_id = %2").arg(stored, id));
    reshow();

    // Without a handler the test platform's desktop refuses every file, as a
    // desktop without a spreadsheet program would.
    std::unique_ptr<UrlRecorder> recorder(applicationThere ? new UrlRecorder : nullptr);
    const int mark = f.journalMark();
    // Column 5 holds the open button of the task's row.
    qobject_cast<QPushButton *>(table()->cellWidget(rowOf(id), 5))->click();
    if (!opened.isEmpty()) {
        // On success, exactly one URL (the local file under the working folder) is opened, with no
        // box and no journal line.
        QCOMPARE(recorder->opened, (QList<QUrl>{QUrl::fromLocalFile(work + QLatin1Char('/') + opened)}));
        QVERIFY(f.boxes().seen().isEmpty());
        QVERIFY(journal(mark).isEmpty());
        return;
    }
    if (recorder)
        QVERIFY(recorder->opened.isEmpty());
    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Ошибка"));
    // The "nothing opens" text names the full path with native separators.
    if (box.contains(QLatin1String("%1")))
        box = box.arg(QDir::toNativeSeparators(work + QLatin1Char('/') + stored));
    QCOMPARE(f.boxes().seen().first().text, box);
    // Every refusal writes one error line holding the stored value as it is in the database.
    QCOMPARE(journal(mark), QStringList{"ERROR|" + kCategory + "|Архив задач: Ошибка открытия файла:" + stored});
}

void TestArchiveWindow::deleteFollowsTheTicks()
{
    QPushButton *remove = widget<QPushButton>(archive(), "deleteButton");
    QVERIFY(remove->isVisible());
    // Disabled while nothing is ticked, and enabled while at least one row is ticked, whichever
    // rows those are.
    QVERIFY(!remove->isEnabled());
    tick(QStringLiteral("501"));
    QVERIFY(remove->isEnabled());
    tick(QStringLiteral("503"));
    tick(QStringLiteral("501"), Qt::Unchecked);
    QVERIFY(remove->isEnabled());
    tick(QStringLiteral("503"), Qt::Unchecked);
    QVERIFY(!remove->isEnabled());
    // A new showing unticks every row and disables the button again.
    tick(QStringLiteral("502"));
    reshow();
    QVERIFY(!remove->isEnabled());
    QCOMPARE(table()->item(rowOf(QStringLiteral("502")), 0)->checkState(), Qt::Unchecked);
}

void TestArchiveWindow::deleting()
{
    const QString first = addTask(QStringLiteral("2025-01-01 00:00:00"));
    const QString second = addTask(QStringLiteral("2025-02-01 00:00:00"));
    reshow();
    // Grouped by substation (item 2), the two new rows on Восточная sort by date after A and
    // before C.
    widget<QCheckBox>(archive(), "checkBox")->setChecked(true);
    widget<QComboBox>(archive(), "comboBox")->setCurrentIndex(2);
    tick(first);
    tick(second);
    QPushButton *remove = widget<QPushButton>(archive(), "deleteButton");

    // No deletes nothing, keeps the ticks, and the repeated task is forgotten.
    f.window().taskState.archiveTaskId = 77;
    // Sets the reply that the next question box receives.
    f.boxes().answer(QMessageBox::No);
    remove->click();
    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Вопрос"));
    QCOMPARE(f.boxes().seen().first().text, QStringLiteral("Удалить запись?"));
    // Even No clears the task id that was set for repeating.
    QCOMPARE(f.window().taskState.archiveTaskId, 0);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM TASK WHERE task_id IN (%1, %2)").arg(first, second)),
             QStringLiteral("2"));
    QCOMPARE(table()->item(rowOf(first), 0)->checkState(), Qt::Checked);

    // Yes: both go, one journal line each in row order, and the rows come back whole and sorted.
    const int mark = f.journalMark();
    // Set again so that the Yes path is checked to clear it too.
    f.window().taskState.archiveTaskId = 77;
    f.boxes().answer(QMessageBox::Yes);
    remove->click();
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM TASK WHERE task_id IN (%1, %2)").arg(first, second)),
             QStringLiteral("0"));
    QCOMPARE(rowOf(first), -1);
    QCOMPARE(rowOf(second), -1);
    const QStringList lines = journal(mark);
    // Grouped by substation, the two (both on "Восточная") are ticked in date order.
    QCOMPARE(lines, (QStringList{"INFO|" + kCategory + "|Архив задач: Удалена запись id=" + first,
                                 "INFO|" + kCategory + "|Архив задач: Удалена запись id=" + second}));
    // After deleting, the listing is the fixture's again, still grouped by substation.
    QCOMPARE(order(), QStringLiteral("B A C D"));
    QVERIFY(!remove->isEnabled());
    QCOMPARE(f.window().taskState.archiveTaskId, 0);
}

void TestArchiveWindow::deleteRefusedByTheServer()
{
    const QString kept = addTask(QStringLiteral("2025-01-01 00:00:00"));
    const QString guarded = addTask(QStringLiteral("2025-02-01 00:00:00"));
    QString error;
    // A per-row BEFORE DELETE trigger raises an error for guarded only, so the refusal comes back
    // from the server as an error.
    QVERIFY2(f.db().exec(QStringLiteral("CREATE FUNCTION keep_task() RETURNS trigger AS $$ BEGIN "
                                        "IF OLD.task_id = %1 THEN RAISE EXCEPTION 'задача защищена'; END IF; "
                                        "RETURN OLD; END $$ LANGUAGE plpgsql;"
                                        "CREATE TRIGGER keep_task BEFORE DELETE ON TASK FOR EACH ROW "
                                        "EXECUTE FUNCTION keep_task();")
                             .arg(guarded),
                         &error),
             qPrintable(error));
    reshow();
    tick(kept);
    tick(guarded);
    const int mark = f.journalMark();
    f.boxes().answer(QMessageBox::Yes);
    widget<QPushButton>(archive(), "deleteButton")->click();
    // Dropped right after the click and before the comparisons, so a failing check cannot leave
    // the trigger in place for later tests.
    f.db().exec(QStringLiteral("DROP TRIGGER keep_task ON TASK; DROP FUNCTION keep_task();"));

    QCOMPARE(f.boxes().seen().size(), 2);
    QCOMPARE(f.boxes().seen().last().title, QStringLiteral("Ошибка"));
    QVERIFY(f.boxes().seen().last().text.contains(QStringLiteral("задача защищена")));
    // kept remains as well: one refused row leaves both tasks, and no deletion line reaches the
    // journal.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM TASK WHERE task_id IN (%1, %2)").arg(kept, guarded)),
             QStringLiteral("2"));
    QVERIFY(rowOf(kept) >= 0 && rowOf(guarded) >= 0);
    QVERIFY(journal(mark).isEmpty());
}

void TestArchiveWindow::deleteNeedsTheRight()
{
    const QString id = addTask(QStringLiteral("2025-01-01 00:00:00"));
    // For a user without the IsCalcDelete right, the delete button is hidden, and calling its slot
    // directly must still delete nothing and show no box.
    panel::addUserLacking(f, QStringLiteral("archivist"), QStringLiteral("IsCalcDelete"));
    archive()->hide();
    QVERIFY(panel::loginAs(f, QStringLiteral("archivist"), QStringLiteral("p")));
    reshow();
    QPushButton *remove = widget<QPushButton>(archive(), "deleteButton");
    QVERIFY(remove->isHidden());
    tick(id);
    QVERIFY(QMetaObject::invokeMethod(archive(), "on_deleteButton_clicked"));
    archive()->hide();
    // Logged back in as admin before the comparisons, so a failing one still leaves admin for the
    // following tests.
    QVERIFY(panel::loginAs(f, QStringLiteral("admin"), QStringLiteral("qorst")));

    QVERIFY(f.boxes().seen().isEmpty());
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM TASK WHERE task_id = %1").arg(id)), QStringLiteral("1"));
    reshow();
    // As admin, the button shows again.
    QVERIFY(!remove->isHidden());
}

void TestArchiveWindow::networkUserTouchesOnlyItsNetwork_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("moved"); // the task's line went to network 2 after the listing
    QTest::newRow("delete on the user's network") << "delete" << false;
    QTest::newRow("delete of a task moved away") << "delete" << true;
    QTest::newRow("comment on the user's network") << "comment" << false;
    QTest::newRow("comment of a task moved away") << "comment" << true;
}

// A user bound to network 1 deletes and comments only tasks on that network's
// lines, even when a task left it while the window was open.
void TestArchiveWindow::networkUserTouchesOnlyItsNetwork()
{
    QFETCH(QString, command);
    QFETCH(bool, moved);
    const QString id = addTask(QStringLiteral("2025-01-01 00:00:00"), QString(), QStringLiteral("Старый"));
    g_userStationId = 1;
    reshow();
    QVERIFY(rowOf(id) >= 0);
    if (moved)
        QVERIFY(f.db().exec(QStringLiteral("UPDATE TASK SET l_id = 200 WHERE task_id = %1").arg(id)));
    const int mark = f.journalMark();

    if (command == QLatin1String("delete")) {
        tick(id);
        f.boxes().answer(QMessageBox::Yes);
        widget<QPushButton>(archive(), "deleteButton")->click();
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM TASK WHERE task_id = %1").arg(id)),
                 moved ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(journal(mark), moved ? QStringList()
                                      : QStringList{"INFO|" + kCategory + "|Архив задач: Удалена запись id=" + id});
        // Only the question box: a task that moved away is left alone without an error box.
        QCOMPARE(f.boxes().seen().size(), 1); // the question only
        return;
    }
    // A click in the comment column opens the comment window for that row.
    clickCell(rowOf(id), 3);
    widget<QTextEdit>(commentWindow(), "textEdit")->setPlainText(QStringLiteral("Новый"));
    widget<QPushButton>(commentWindow(), "pushButton")->click();
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT createComment FROM TASK WHERE task_id = %1").arg(id)),
             moved ? QStringLiteral("Старый") : QStringLiteral("Новый"));
    QCOMPARE(commentWindow()->isVisible(), moved);
    // For a moved task the window stays open, and one box says the record was not found.
    QCOMPARE(f.boxes().seen().size(), moved ? 1 : 0);
    if (moved)
        QCOMPARE(f.boxes().seen().first().text, QStringLiteral("Запись не найдена: она удалена."));
}

void TestArchiveWindow::repeating()
{
    // Line 4 has three segments; the task holds three parts.
    const QString id = addTask(QStringLiteral("2025-01-01 00:00:00"),
                               QStringLiteral("1:3;30;2.5;0.6;0.9;-7;|2:4;60;5;0.6;0.9;-8;|24:6;90;7.5;0.6;0.9;-9;|"));
    reshow();
    const int mark = f.journalMark();
    // Column 6 holds the repeat button.
    qobject_cast<QPushButton *>(table()->cellWidget(rowOf(id), 6))->click();

    QVERIFY(!archive()->isVisible());
    CNewTask *panel = f.window().taskPanel;
    QCOMPARE(panel->comboText(QStringLiteral("lineComboBox")), QStringLiteral("Восточная-Западная 220 кВ"));
    QCOMPARE(panel->comboText(QStringLiteral("oneSubstationComboBox")), QStringLiteral("Восточная"));
    QCOMPARE(panel->segments.size(), 3);
    // Parts are written "segment:fields;…|"; the third part's third field, 7.5, goes to Lgu, and
    // the second part's sixth field, -8, goes to T.
    QCOMPARE(panel->segments.at(2).Lgu, 7.5);
    QCOMPARE(panel->segments.at(1).T, -8.0);
    // The repeated task's id stays set, while archiveRestoring is back to 0 once restoring has
    // finished.
    QCOMPARE(f.window().taskState.archiveTaskId, id.toInt());
    QCOMPARE(f.window().archiveRestoring, 0);
    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Внимание!"));
    QCOMPARE(f.boxes().seen().first().text,
             QStringLiteral("С момента сохранения архива информация в базе данных могла измениться. Проверьте "
                            "восстановленные из архива параметры расчета."));
    // The first journal line since the mark names the repeated task.
    QCOMPARE(journal(mark).first(), "INFO|" + kCategory + "|Архив задач: Для повторного расчета Id=" + id);
}

void TestArchiveWindow::repeatGivenUp()
{
    // Line 4 has three segments; the task holds two parts.
    const QString id =
        addTask(QStringLiteral("2025-01-01 00:00:00"), QStringLiteral("1:3;30;2.5;0.6;0.9;-7;|2:4;60;5;0.6;0.9;-8;|"));
    reshow();
    qobject_cast<QPushButton *>(table()->cellWidget(rowOf(id), 6))->click();

    QVERIFY(!archive()->isVisible());
    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Ошибка"));
    QCOMPARE(f.boxes().seen().first().text,
             QStringLiteral("Восстановление из архива невозможно:\nв задаче участков линии: 2, у линии сейчас: 3."));
    // With two parts against three segments nothing is restored: the id is cleared and the panel's
    // segment list stays empty.
    QCOMPARE(f.window().taskState.archiveTaskId, 0);
    QCOMPARE(f.window().archiveRestoring, 0);
    QVERIFY(f.window().taskPanel->segments.isEmpty());
}

void TestArchiveWindow::comment()
{
    const QString id = addTask(QStringLiteral("2025-01-01 00:00:00"), QString(), QStringLiteral("Старый"));
    reshow();
    const int row = rowOf(id);
    QPushButton *save = widget<QPushButton>(commentWindow(), "pushButton");
    QTextEdit *text = widget<QTextEdit>(commentWindow(), "textEdit");
    const auto stored = [&] {
        // coalesce turns NULL into the text NULL, so an empty comment and a missing one read
        // differently.
        return f.db().scalar(
            QStringLiteral("SELECT coalesce(createComment, 'NULL') FROM TASK WHERE task_id = %1").arg(id));
    };

    // Clicks outside the comment column open nothing.
    clickCell(row, 1);
    QVERIFY(!commentWindow()->isVisible());
    clickCell(row, 3);
    QVERIFY(commentWindow()->isVisible());
    QCOMPARE(commentWindow()->windowTitle(), QStringLiteral("Редактировать комментарий"));
    // taskId is the id of the row that was clicked.
    QCOMPARE(commentWindow()->taskId, id);
    QCOMPARE(text->toPlainText(), QStringLiteral("Старый"));
    // Save is enabled only while the text differs from the row's comment; typing the old text back
    // disables it again.
    QVERIFY(!save->isEnabled());
    text->setPlainText(QStringLiteral("Старый!"));
    QVERIFY(save->isEnabled());
    text->setPlainText(QStringLiteral("Старый"));
    QVERIFY(!save->isEnabled());
    commentWindow()->grab().save(screenshotPath(QStringLiteral("i26-comment.png")));

    // Cancel stores nothing, and the next opening shows the row's text again.
    text->setPlainText(QStringLiteral("Забыть"));
    // pushButton_2 cancels, while pushButton saves.
    widget<QPushButton>(commentWindow(), "pushButton_2")->click();
    QVERIFY(!commentWindow()->isVisible());
    QCOMPARE(stored(), QStringLiteral("Старый"));
    QCOMPARE(cell(row, 3), QStringLiteral("Старый"));
    clickCell(row, 3);
    QCOMPARE(text->toPlainText(), QStringLiteral("Старый"));

    // A quote and line breaks are stored as typed and shown in the row at once.
    const QString typed = QStringLiteral("O'Brien'; DROP TABLE task;--\nвторая строка\nтретья");
    text->setPlainText(typed);
    save->click();
    QVERIFY(!commentWindow()->isVisible());
    QCOMPARE(stored(), typed);
    QCOMPARE(cell(row, 3), typed);
    reshow();
    // After reshow the row shows text read from the database, not only the edited cell.
    QCOMPARE(cell(rowOf(id), 3), typed);

    // An empty field stores the empty text.
    clickCell(rowOf(id), 3);
    text->clear();
    save->click();
    // An empty string is stored, not NULL.
    QCOMPARE(stored(), QString(""));
    QVERIFY(f.boxes().seen().isEmpty());
}

void TestArchiveWindow::commentRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("guarded"); // a trigger refuses the UPDATE
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // 4001 characters is one more than the 4000 the warning names.
    QTest::newRow("4001 characters") << QString(4001, QLatin1Char('x')) << false << "Внимание"
                                     << "Комментарий длиннее 4000 символов.";
    // While it exists, the trigger refuses every UPDATE of TASK.
    QTest::newRow("refused by the server") << "Новый" << true << "Ошибка" << "комментарий защищен";
}

void TestArchiveWindow::commentRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, guarded);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const QString id = addTask(QStringLiteral("2025-01-01 00:00:00"), QString(), QStringLiteral("Старый"));
    if (guarded)
        f.db().exec(QStringLiteral("CREATE FUNCTION keep_comment() RETURNS trigger AS $$ BEGIN "
                                   "RAISE EXCEPTION 'комментарий защищен'; END $$ LANGUAGE plpgsql;"
                                   "CREATE TRIGGER keep_comment BEFORE UPDATE ON TASK FOR EACH ROW "
                                   "EXECUTE FUNCTION keep_comment();"));
    reshow();
    clickCell(rowOf(id), 3);
    widget<QTextEdit>(commentWindow(), "textEdit")->setPlainText(typed);
    widget<QPushButton>(commentWindow(), "pushButton")->click();
    // Dropped before the checks, for the same reason as in deleteRefusedByTheServer.
    if (guarded)
        f.db().exec(QStringLiteral("DROP TRIGGER keep_comment ON TASK; DROP FUNCTION keep_comment();"));

    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().title, title);
    QVERIFY2(f.boxes().seen().first().text.contains(text), qPrintable(f.boxes().seen().first().text));
    // After a refusal the comment window stays open, and neither the row nor the database changes.
    QVERIFY(commentWindow()->isVisible());
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT createComment FROM TASK WHERE task_id = %1").arg(id)),
             QStringLiteral("Старый"));
    QCOMPARE(cell(rowOf(id), 3), QStringLiteral("Старый"));
}

void TestArchiveWindow::guiIni()
{
    QHeaderView *header = table()->horizontalHeader();
    // Every width differs from the defaults, so reading back defaults cannot pass; -1 leaves the
    // stretched date column as it is.
    const QList<int> widths = {44, -1, 201, 250, 120, 90, 95};
    for (int column = 0; column < 7; ++column)
        if (widths.at(column) > 0)
            header->resizeSection(column, widths.at(column));
    archive()->resize(1000, 600);
    // Writes the settings file through the main window.
    f.window().saveGuiSettings();

    QFile file(GuiSettingsFile::path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    // One element per shown column, and the form size nested with eight-blank indentation as
    // spelled here.
    QCOMPARE(written.count("<archiveTaskForm_TableWidget1>"), 7);
    QVERIFY(written.contains("<archiveTaskForm_Form>\n        <width>1000</width>\n        <height>600</height>"));

    {
        // The next start of the program.
        CarchiveTaskForm restarted(&f.window());
        // The new form has read the file by the time it is built, so its widths are checked right
        // after construction.
        QTableWidget *restartedTable = restarted.findChild<QTableWidget *>(QStringLiteral("tableWidget1"));
        for (int column = 0; column < 7; ++column)
            if (widths.at(column) > 0)
                QCOMPARE(restartedTable->columnWidth(column), widths.at(column));
        QCOMPARE(restarted.size(), QSize(1000, 600));
    }

    // A damaged file leaves the defaults.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The elements are left unclosed, so the file no longer parses and even the 77 it holds is not
    // used.
    file.write("<NewDataSet><archiveTaskForm_TableWidget1><pos>0</pos><size>77</size>");
    file.close();
    CarchiveTaskForm damaged(&f.window());
    QTableWidget *damagedTable = damaged.findChild<QTableWidget *>(QStringLiteral("tableWidget1"));
    // The same defaults form() checks; the window keeps its default size as well.
    const QList<int> defaults = {30, -1, 195, 212, 100, 100, 100};
    for (int column = 0; column < 7; ++column)
        if (defaults.at(column) > 0)
            QCOMPARE(damagedTable->columnWidth(column), defaults.at(column));
    QCOMPARE(damaged.size(), QSize(927, 538));
}

QTEST_MAIN(TestArchiveWindow)
#include "tst_archivewindow.moc"
