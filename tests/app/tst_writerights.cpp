// Every path that writes rows, tried by a role without rights, by a user bound
// to no network and by a user bound to another network than the rows' one.
// The windows are prepared as the administrator sees them and only then is
// the user changed, as a window opened before a change would stand: what
// keeps the rows unchanged is the command's own check and the statement's
// network condition, not a hidden button.
#include "data/CurrentUser.h"
#include "exchange/CEditCommentDBForm.h"
#include "exchange/CImportFromDb.h"
#include "exchange/CarchiveTaskForm.h"
#include "handbook/CaddClassUVlForm.h"
#include "handbook/CaddLineForm.h"
#include "handbook/CclassUVlForm.h"
#include "handbook/CsubstationLineForm.h"
#include "input/CNewTask.h"
#include "input/CeditLineOnMainForm.h"
#include "tests/handbook/MissingTableDialogDriver.h"
#include "tests/input/InputPageFixture.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/ImportFixtures.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>


namespace {

// The three users a write is tried as; actAs turns each one into the rights flags and the bound
// network.
enum class Who { ReadOnlyRole, UnboundUser, OtherNetworkUser };

// Rows the test network holds; fresh for every case.
struct Rows
{
    // Ids returned by init's inserts. The substation, line, segment and task hang from network,
    // while otherNetwork holds no rows and serves only as the binding of the other-network user.
    int network = 0, otherNetwork = 0, substation = 0, line = 0, segment = 0, task = 0, voltage = 0;
    int protectionWire = 0; // a catalogue protection wire whose table was removed
};

// The tables contents() fingerprints. A write that touches only some other table goes unnoticed,
// both in the check that a permitted write reached the database and in the check that a refused
// one left the rows alone.
const QStringList kTables = {"VOLTAGE",   "STATION",  "SUBSTATION",     "LINE", "LINESEGMENT",
                             "TASK",      "TROSWIRE", "TROSWIRE_USER",  "classwires", "MARKWIRES",
                             "TYPEWIRES", "TYPEWIRES_USER", "beta_table"};

} // namespace

// Lets Who serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Who)

class TestWriteRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    // One row for each write path with each of the three users, which makes 39 rows for the 13
    // paths.
    void rowsChangeOnlyWithRightAndNetwork_data();
    void rowsChangeOnlyWithRightAndNetwork();
    void readOnlyRoleIsToldWhichRightItLacks_data();
    void readOnlyRoleIsToldWhichRightItLacks();

private:
    using Write = void (TestWriteRights::*)();
    // A named write and whether its rows belong to a network. That flag alone decides whether a
    // user of another network may change them.
    struct WritePath
    {
        const char *name;
        Write write;
        bool networkRows; // the rows belong to a network, not to the global books
    };
    // The vector's indices are the values of the path column, so the order of its entries fixes
    // the row numbering.
    static const QVector<WritePath> &writePaths();
    // Finds a path by its exact name and gives -1 when there is none.
    static int writePath(const QString &name);

    void actAs(Who who);
    // Every table a write path reaches, as one text per table.
    QStringList contents() const;
    MainWindow &window() { return f.window(); }

    void addVoltageClass();
    void deleteVoltageClass();
    void storeMissingTrosTable();
    void renameLineInTree();
    void deleteSegmentInTree();
    void editLengthCell();
    void deleteSegmentOnPanel();
    void saveSegmentInEditor();
    void addSegmentInEditor();
    void archiveTask();
    void deleteArchivedTask();
    void editArchivedComment();
    void importNetworkFile();

    // Started once for the whole run and reset before every row.
    InputPageFixture f;
    Rows m_rows;
};

void TestWriteRights::initTestCase()
{
    QString error;
    // If the fixture cannot start, no row runs and the reason is shown.
    QVERIFY2(f.start(error), qPrintable(error));
    // Archiving would otherwise stop at a comment dialog that no test answers.
    f.window().config->createComment = true; // no comment dialog while archiving
}

void TestWriteRights::init()
{
    // The rows are made with full rights and no binding, and every write's window is prepared the
    // same way before the user is switched.
    actAs(Who::UnboundUser);
    f.reset();
    TestDatabase &db = f.db();
    // RETURNING hands back each new id, so later inserts and every write path can refer to these
    // exact rows.
    m_rows.network = db.scalar("INSERT INTO STATION (name) VALUES ('Сеть прав') RETURNING id").toInt();
    m_rows.otherNetwork = db.scalar("INSERT INTO STATION (name) VALUES ('Чужая сеть') RETURNING id").toInt();
    m_rows.substation =
        db.scalar(QString("INSERT INTO SUBSTATION (name, bs_id) VALUES ('ПС прав', %1) RETURNING sbs_id").arg(m_rows.network))
            .toInt();
    // Kept as text so it can be spliced into the statements below; the line and the task share
    // this voltage.
    const QString voltage = db.scalar("SELECT vlt_id FROM VOLTAGE WHERE name='110'");
    m_rows.line = db.scalar(QString("INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) VALUES ('ВЛ прав', %1, 0, %2) "
                                    "RETURNING l_id")
                                .arg(m_rows.substation)
                                .arg(voltage))
                      .toInt();
    // The wire of the first existing segment is reused for the new segment and inside the task's
    // segment text.
    const QString wire = db.scalar("SELECT t_w_id FROM LINESEGMENT ORDER BY l_s_id LIMIT 1");
    m_rows.segment = db.scalar(QString("INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) VALUES "
                                       "('Участок прав', %1, 10, 1, %2) RETURNING l_s_id")
                                   .arg(m_rows.line)
                                   .arg(wire))
                         .toInt();
    // An aggregate with no grouping yields exactly one row, so a single task is inserted on the
    // lowest scheme id.
    m_rows.task = db.scalar(QString("INSERT INTO TASK (l_id, l_segment, scheme_id, vlt_id, culc_rezalt, data_calc, "
                                    "user_who_calc, createComment) SELECT %1, '%2:5;90;1;0.6;0.9;-5;|', "
                                    "min(scheme_id), %3, 'notsave', now(), 'admin', 'старый' FROM SCHEME "
                                    "RETURNING task_id")
                                .arg(m_rows.line)
                                .arg(wire, voltage))
                      .toInt();
    // A class of the global books, which the delete path later finds by its name in column 1.
    m_rows.voltage = db.scalar("INSERT INTO VOLTAGE (name, description) VALUES ('42', 'проба') RETURNING vlt_id").toInt();
    m_rows.protectionWire = db.scalar("SELECT min(t_w_id) FROM TROSWIRE").toInt();
    // The lowest wire id loses its row, so loading it takes the missing-table path.
    QVERIFY(db.exec(QString("DELETE FROM TROSWIRE WHERE t_w_id=%1").arg(m_rows.protectionWire)));
    QVERIFY(m_rows.task > 0 && m_rows.segment > 0);

    // The task panel shows the line, as chosen in the tree before the user changed.
    window().setChosenLineId(m_rows.line);
    window().setChosenSubstationId(m_rows.substation);
    // The line is new and has only the one inserted segment, so the panel must list exactly one.
    // The cell and delete paths rely on it being row 0.
    window().taskPanel->refreshReferenceData();
    QCOMPARE(window().taskPanel->segments.size(), 1);
    // Message boxes raised during preparation are dropped, so that seen() afterwards holds only
    // what the write said.
    f.boxes().clear();
}

void TestWriteRights::cleanup()
{
    // Dialogs a write left open are hidden so they do not reach the next row; the main window
    // stays as the fixture keeps it.
    actAs(Who::UnboundUser);
    for (QWidget *each : QApplication::topLevelWidgets())
        if (each != &window() && each->isVisible())
            each->hide();
}

void TestWriteRights::cleanupTestCase()
{
    // Over the whole run, no warnings were recorded by the fixture's slotWarnings watcher.
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

void TestWriteRights::actAs(Who who)
{
    // The read-only role gets 0 in all three flags and the other users get 1. The read-only role
    // is also unbound, so only the lack of rights can stop it.
    const int rights = who == Who::ReadOnlyRole ? 0 : 1;
    g_isCalcCreate = g_isCalcEdit = g_isCalcDelete = rights;
    // No user is ever bound to the rows' own network, so a network-bound refusal can come only
    // from the other network.
    g_userStationId = who == Who::OtherNetworkUser ? m_rows.otherNetwork : 0;
}

QStringList TestWriteRights::contents() const
{
    // One line per table: the md5 of its rows as text, sorted so that row order does not matter.
    // coalesce makes an empty table still give a line.
    QStringList texts;
    for (const QString &table : kTables)
        texts << table + ": " + const_cast<InputPageFixture &>(f).db().scalar(
                     QString("SELECT md5(coalesce(string_agg(t::text, ',' ORDER BY t::text), '')) FROM %1 t").arg(table));
    return texts;
}

void TestWriteRights::addVoltageClass()
{
    // Fills and submits the add dialog the book owns, as though it had been opened before the user
    // changed.
    auto *dialog = window().classUVlForm->findChild<CaddClassUVlForm *>();
    dialog->mode = QStringLiteral("add");
    dialog->show();
    dialog->findChild<QLineEdit *>("name")->setText("43");
    dialog->findChild<QPlainTextEdit *>("description")->setPlainText("новый класс");
    dialog->findChild<QPushButton *>("pushButton")->click();
}

void TestWriteRights::deleteVoltageClass()
{
    CclassUVlForm *book = window().classUVlForm;
    book->show();
    auto *table = book->findChild<QTableWidget *>("tableWidget");
    // Ticks the row of class 42 made by init; the rows are matched by name rather than by id.
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 1) && table->item(row, 1)->text() == "42")
            table->item(row, 0)->setCheckState(Qt::Checked);
    // The confirmation is answered in advance, so the delete slot runs without waiting.
    f.boxes().answer(QMessageBox::Yes);
    QMetaObject::invokeMethod(book, "on_deleteButton_clicked");
}

void TestWriteRights::storeMissingTrosTable()
{
    DialogDriver driver;
    // When the wire-type dialog appears, the driver types a reactance and confirms it; the driver
    // lives until this method returns.
    driver.then([](CAddTypeTros_AddData *dialog) { typeReactanceAndConfirm(dialog, "1,4"); });
    window().config->loadTrosWire(m_rows.protectionWire);
}

void TestWriteRights::renameLineInTree()
{
    CsubstationLineForm *tree = window().substationLineForm;
    // The tree's selection is set by hand to the test line, as though it had been clicked before
    // the switch.
    tree->selectedSubstationId = m_rows.substation;
    tree->selectedLineId = m_rows.line;
    CaddLineForm *dialog = window().addLineForm;
    dialog->mode = QStringLiteral("edit");
    dialog->show();
    dialog->findChild<QLineEdit *>("nameTextBox")->setText("ВЛ переименованная");
    dialog->findChild<QPushButton *>("pushButton")->click();
}

void TestWriteRights::deleteSegmentInTree()
{
    CsubstationLineForm *tree = window().substationLineForm;
    tree->selectedSegmentId = m_rows.segment;
    // Confirms the tree's question ahead of the call that asks it.
    f.boxes().answer(QMessageBox::Yes);
    tree->askAndDeleteBranch(tree, QStringLiteral("Удалить\n участок"));
}

void TestWriteRights::editLengthCell()
{
    // Changing the length cell of the only segment is itself the write, through the table's change
    // handling.
    window().taskPanel->findChild<QTableWidget *>("sublineTableWidget")->item(0, 2)->setText("12");
}

void TestWriteRights::deleteSegmentOnPanel()
{
    CNewTask *panel = window().taskPanel;
    // Clicking row 0 selects the segment that the delete button then removes.
    QMetaObject::invokeMethod(panel, "on_sublineTableWidget_cellClicked", Q_ARG(int, 0), Q_ARG(int, 1));
    f.boxes().answer(QMessageBox::Yes);
    QMetaObject::invokeMethod(panel, "on_button2_clicked");
}

void TestWriteRights::saveSegmentInEditor()
{
    CNewTask *panel = window().taskPanel;
    // Row 0 is the segment the editor loads in edit mode.
    panel->currentRow = 0;
    CeditLineOnMainForm *editor = window().segmentEditor;
    editor->mode = QStringLiteral("edit");
    editor->show();
    editor->findChild<QLineEdit *>("textBox2")->setText("15");
    editor->findChild<QPushButton *>("button2")->click();
}

void TestWriteRights::addSegmentInEditor()
{
    CeditLineOnMainForm *editor = window().segmentEditor;
    editor->mode = QStringLiteral("add");
    editor->show();
    editor->findChild<QLineEdit *>("textBox2")->setText("8");
    editor->findChild<QLineEdit *>("textBox3")->setText("1");
    editor->findChild<QPushButton *>("button2")->click();
}

void TestWriteRights::archiveTask()
{
    // Choosing the type fills the scheme page; the first offered scheme is chosen before saving.
    f.chooseType(QStringLiteral("Постоянный ток"));
    QVERIFY(!window().schemePage->offeredSchemes.isEmpty());
    window().schemePage->selectScheme(window().schemePage->offeredSchemes.first().scheme_id);
    window().taskPanel->saveTaskToArchive(QStringLiteral("notsave"));
}

void TestWriteRights::deleteArchivedTask()
{
    CarchiveTaskForm *archive = window().archiveTaskForm;
    archive->show();
    auto *table = archive->findChild<QTableWidget *>("tableWidget1");
    // Column 7 holds the task id, so only the task made in init is ticked.
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 7) && table->item(row, 7)->text() == QString::number(m_rows.task))
            table->item(row, 0)->setCheckState(Qt::Checked);
    f.boxes().answer(QMessageBox::Yes);
    QMetaObject::invokeMethod(archive, "on_deleteButton_clicked");
}

void TestWriteRights::editArchivedComment()
{
    CEditCommentDBForm *form = window().editCommentDBForm;
    // The form edits the task whose id it holds as text.
    form->taskId = QString::number(m_rows.task);
    form->show();
    form->findChild<QTextEdit *>("textEdit")->setPlainText("новый комментарий");
    QMetaObject::invokeMethod(form, "on_pushButton_clicked");
}

void TestWriteRights::importNetworkFile()
{
    // The import reads a real file in the database's work directory that holds the fixture rows.
    const QString path = f.db().workDir() + "/сеть.xml";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ImportFixtures::document(ImportFixtures::baseRows()));
    file.close();
    CImportFromDb *import = window().importFromDb;
    import->show();
    {
        // The answer lasts only for this scope, so it is used only by the dialog that the load
        // button opens.
        FileDialogAnswers dialogs;
        dialogs.answer(path);
        import->findChild<QPushButton *>("pushButton_3")->click();
    }
    auto *tree = import->findChild<QTreeWidget *>("substationLineTreeWidget");
    // The loaded file must offer at least one network; the first is ticked before importing.
    QVERIFY(tree->topLevelItemCount() > 0);
    tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
    import->findChild<QPushButton *>("pushButton")->click();
}

// The order here fixes the row indices. The books and the protection-wire table are global, so
// their flag is false.
const QVector<TestWriteRights::WritePath> &TestWriteRights::writePaths()
{
    static const QVector<WritePath> paths = {
        {"reference book: add", &TestWriteRights::addVoltageClass, false},
        {"reference book: delete", &TestWriteRights::deleteVoltageClass, false},
        {"missing protection-wire table", &TestWriteRights::storeMissingTrosTable, false},
        {"network tree: line dialog", &TestWriteRights::renameLineInTree, true},
        {"network tree: delete", &TestWriteRights::deleteSegmentInTree, true},
        {"task panel: cell", &TestWriteRights::editLengthCell, true},
        {"task panel: delete", &TestWriteRights::deleteSegmentOnPanel, true},
        {"segment editor: edit", &TestWriteRights::saveSegmentInEditor, true},
        {"segment editor: add", &TestWriteRights::addSegmentInEditor, true},
        {"archive: save", &TestWriteRights::archiveTask, true},
        {"archive: delete", &TestWriteRights::deleteArchivedTask, true},
        {"archive: comment", &TestWriteRights::editArchivedComment, true},
        {"network import", &TestWriteRights::importNetworkFile, true},
    };
    return paths;
}

int TestWriteRights::writePath(const QString &name)
{
    for (int path = 0; path < writePaths().size(); ++path)
        if (name == QLatin1String(writePaths().at(path).name))
            return path;
    return -1;
}

// Rows are named as "path / user", so a failure shows both.
void TestWriteRights::rowsChangeOnlyWithRightAndNetwork_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<Who>("who");

    const struct
    {
        const char *name;
        Who who;
    } users[] = {{"read-only role", Who::ReadOnlyRole},
                 {"unbound user", Who::UnboundUser},
                 {"user of another network", Who::OtherNetworkUser}};
    for (int path = 0; path < writePaths().size(); ++path)
        for (const auto &user : users)
            QTest::newRow(qPrintable(QString("%1 / %2").arg(writePaths().at(path).name, user.name))) << path << user.who;
}

void TestWriteRights::rowsChangeOnlyWithRightAndNetwork()
{
    QFETCH(int, path);
    QFETCH(Who, who);
    const WritePath &write = writePaths().at(path);

    // The snapshot and the preparation happen as the unbound user; only the write itself runs as
    // the chosen user.
    const QStringList before = contents();
    actAs(who);
    (this->*write.write)();
    actAs(Who::UnboundUser);
    const bool networkRows = write.networkRows;

    // The unbound user may change everything, the other network's user only global rows, and the
    // read-only role nothing. For example, "archive: save / user of another network" must leave
    // every table equal and say something.
    const bool mayChange = who == Who::UnboundUser || (who == Who::OtherNetworkUser && !networkRows);
    if (mayChange) {
        // A permitted write must change at least one of the listed tables.
        QVERIFY2(contents() != before, "the write did not reach the database");
        return;
    }
    QCOMPARE(contents(), before);
    // Where only the network stands in the way, the user is told so; a role
    // without the right is not offered these commands in the first place.
    if (who == Who::OtherNetworkUser)
        QVERIFY2(!f.boxes().seen().isEmpty(), "nothing was said");
}

// Each row pairs a path with the word its refusal must contain.
void TestWriteRights::readOnlyRoleIsToldWhichRightItLacks_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("action");
    QTest::newRow("add") << "reference book: add" << "добавления";
    QTest::newRow("archive") << "archive: save" << "добавления";
    QTest::newRow("edit") << "archive: comment" << "изменения";
    QTest::newRow("delete") << "reference book: delete" << "удаления";
}

// The refusal names the right the role lacks, in Russian as the user reads it.
void TestWriteRights::readOnlyRoleIsToldWhichRightItLacks()
{
    QFETCH(QString, path);
    QFETCH(QString, action);
    // A renamed path makes this -1 and fails the row here rather than crashing.
    const int index = writePath(path);
    QVERIFY(index >= 0);

    actAs(Who::ReadOnlyRole);
    (this->*writePaths().at(index).write)();
    actAs(Who::UnboundUser);

    // The refusal must be the only message box seen, with an exact title and text.
    QVERIFY(!f.boxes().seen().isEmpty());
    const MessageBoxWatcher::Seen &refusal = f.boxes().seen().first();
    QCOMPARE(refusal.title, QStringLiteral("Внимание"));
    QCOMPARE(refusal.text, QStringLiteral("Недостаточно прав для %1 записей.").arg(action));
    QCOMPARE(f.boxes().seen().size(), 1);
}

// Supplies main and the application object; the moc include is needed because the class is
// declared in this file.
QTEST_MAIN(TestWriteRights)
#include "tst_writerights.moc"
