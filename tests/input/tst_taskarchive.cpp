/*
 * Checks how a composed task is written to the TASK table. The text encoders for segments,
 * reactances, scheme marks, tower and supply system are compared with expected strings. The other
 * cases compose a task on the pages, save it through MainWindowResultsHost::saveTaskToArchive and
 * read the newest TASK row back with SQL. The fixture is started once for the run and reset before
 * every case, and each case starts with config->createComment set true; only the comment case sets
 * it false and expects the comment dialog.
 */
#include "app/MainWindowResultsHost.h"
#include "input/CAddCommentDBDialog.h"
#include "input/TaskArchiveTexts.h"
#include "tests/input/ModalDialogs.h"
#include "tests/input/TaskPanelHelpers.h"

#include <QCloseEvent>
#include <QTextEdit>
#include <QtTest>

namespace {
// Seeded line 4 (vlt_id 5): segments of wire types 1, 2 and 24.
const int line4 = 4;
// The scheme id the cases select; storedRow expects the same 9 back in the scheme_id column.
const int schemeFF11 = 9; // "cF_F11", direct current

// What a row of TASK holds, column by column, for the columns a case checks.
QString taskColumn(InputPageFixture &f, int taskId, const QString &column)
{
    // Column and id go into the SQL text as given, so only names fixed in the cases are passed;
    // the scalar comes back as text, which is why checks compare strings such as "1.5".
    return f.db().scalar(QStringLiteral("SELECT %1 FROM TASK WHERE task_id = %2").arg(column).arg(taskId));
}

int newestTask(InputPageFixture &f)
{
    // coalesce turns an empty table into 0; the cases take the highest id as the row the save just
    // inserted.
    return f.db().scalar(QStringLiteral("SELECT coalesce(max(task_id), 0) FROM TASK")).toInt();
}

// The "first marks, then second" row shows the encoder lists every autoSelected id first, in the
// order given, and then the comboSelected ids: 9 combo, 4 auto, 5 none, 7 auto give "4;7;9;".
SchemeRec scheme(int id, int autoMark, int comboMark)
{
    SchemeRec rec;
    rec.scheme_id = id;
    rec.autoSelected = autoMark;
    rec.comboSelected = comboMark;
    return rec;
}

TaskSegment segment(int t_w_id)
{
    // The encoded part follows Vv;Ang;Lgu;bg;gamma;T, so these values give "5;90;2.5;0.6;0.9;-5;"
    // after the wire type id and its colon.
    TaskSegment s;
    s.t_w_id = t_w_id;
    s.Vv = 5;
    s.Ang = 90;
    s.Lgu = 2.5;
    s.bg = 0.6;
    s.gamma = 0.9;
    s.T = -5;
    return s;
}
} // namespace

class TestTaskArchive : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void encodedTexts_data();
    void encodedTexts();
    void storedRow_data();
    void storedRow();
    void schemeMarksAreStored();
    void comment_data();
    void comment();
    void refusedRowIsReported();

private:
    // Line 4 with the direct-current scheme "cF_F11" and every segment at the same ice values.
    void composeTask();
    // A new host is made over the fixture's window on each call; the path lands in the culc_rezalt
    // column, and "notsave" is passed where a case has no report file.
    bool archive(const QString &path) { return MainWindowResultsHost(f.window()).saveTaskToArchive(path); }
    InputPageFixture f;
};

void TestTaskArchive::initTestCase()
{
    QString error;
    QVERIFY2(f.start(error), qPrintable(error));
}

void TestTaskArchive::init()
{
    f.reset();
    // Set for every case; storedRow then expects an empty createComment column and no message box,
    // while comment() turns it off to reach the dialog.
    f.window().config->createComment = true;
}

void TestTaskArchive::cleanupTestCase()
{
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

void TestTaskArchive::composeTask()
{
    panel::chooseLine(f, line4);
    f.chooseType(QStringLiteral("Постоянный ток"));
    f.window().schemePage->selectScheme(schemeFF11);
    // Only the page's segments list is changed, not the table cells; each t_w_id is kept from the
    // loaded segment.
    for (TaskSegment &each : panel::page(f)->segments) {
        const TaskSegment values = segment(each.t_w_id);
        each.Vv = values.Vv;
        each.Ang = values.Ang;
        each.Lgu = values.Lgu;
        each.bg = values.bg;
        each.gamma = values.gamma;
        each.T = values.T;
    }
}

void TestTaskArchive::encodedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Ids 12 and 1005 show the wire type id is written as given, and every part ends in "|", the
    // last one too.
    const QList<TaskSegment> two = {segment(12), segment(1005)};
    QTest::newRow("segments") << archivedSegmentsText(two)
                              << "12:5;90;2.5;0.6;0.9;-5;|1005:5;90;2.5;0.6;0.9;-5;|";
    // An empty list gives an empty text, not a lone separator.
    QTest::newRow("no segments") << archivedSegmentsText({}) << "";

    // Rows pair with segments by index: the first two give "12-0.41811;" and "1005--0.35;", the
    // second dash being the value's own minus.
    QList<SegmentRow> rows = {SegmentRow(), SegmentRow(), SegmentRow()};
    rows[0].xUd = 0.41811;
    rows[1].xUd = -0.35;
    rows[2].xUd = 0.4; // a row without a task segment has no part
    QTest::newRow("reactances") << archivedReactancesText(two, rows) << "12-0.41811;1005--0.35;";

    // A scheme with zero in both marks is left out, so two unmarked schemes give an empty text.
    QTest::newRow("no marks") << archivedSchemeListText({scheme(4, 0, 0), scheme(9, 0, 0)}) << "";
    QTest::newRow("first marks, then second")
        << archivedSchemeListText({scheme(9, 0, 1), scheme(4, 1, 0), scheme(5, 0, 0), scheme(7, 1, 0)}) << "4;7;9;";

    OporaRec manual;
    manual.ab = 9.0;
    manual.bc = 5.39;
    manual.ca = 8.6;
    // With id unset the text starts with 0, then ab, bc and ca with trailing zeros dropped, so 9.0
    // becomes 9.
    QTest::newRow("manual tower") << archivedTowerText(manual) << "0;9;5.39;8.6";
    OporaRec catalogue;
    catalogue.id = 1;
    catalogue.ab = 5.65685424949238;
    catalogue.bc = 6.1;
    catalogue.ca = 4.51774279923061;
    // Catalogue lengths are cut to six significant digits: 5.65685424949238 becomes 5.65685 and
    // 4.51774279923061 becomes 4.51774.
    QTest::newRow("catalogue tower") << archivedTowerText(catalogue) << "1;5.65685;6.1;4.51774";

    // Two ids, then two field texts; the ids are written as given, -1 included, an empty field
    // stays empty and a decimal comma becomes a point.
    QTest::newRow("no supply system") << archivedSupplySystemText(-1, -1, "0", "0") << "-1;-1;0;0";
    QTest::newRow("empty fields") << archivedSupplySystemText(-1, -1, "", "") << "-1;-1;;";
    QTest::newRow("decimal comma") << archivedSupplySystemText(3, 17, "1,2", "0,05") << "3;17;1.2;0.05";
}

void TestTaskArchive::encodedTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestTaskArchive::storedRow_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("saved report") << "/tmp/отчет 1.xlsx";
    QTest::newRow("cancelled save") << "notsave";
}

// A task composed on the pages comes back as one row holding what the
// calculation used: decimal commas read, empty fields 0, texts encoded.
void TestTaskArchive::storedRow()
{
    QFETCH(QString, path);
    composeTask();
    CsettingsTabPage *settings = f.page();
    // The read rules for settings fields: "1,5" is stored as 1.5, while an empty field and the
    // letters "abc" are both stored as 0.
    settings->setFieldText(QStringLiteral("xSys1TextBox"), QStringLiteral("1,5"));
    settings->setFieldText(QStringLiteral("rSys1TextBox"), QString());
    settings->setFieldText(QStringLiteral("uLin1TextBox"), QStringLiteral("abc"));
    settings->setFieldText(QStringLiteral("Xras2TextBox"), QString());
    settings->setFieldText(QStringLiteral("Rras2TextBox"), QString());
    // A nonzero archive id set before the save must be 0 after it.
    f.window().taskState.archiveTaskId = 77;
    const int mark = f.journalMark();

    QVERIFY(archive(path));

    const int task = newestTask(f);
    // The row reads as l_id 4, the three segment parts, scheme_id 9, an empty scheme list, the
    // manual tower text, vlt_id 5, a zero reactance per segment, the path, the user, an empty
    // comment, the two supply-system texts and Interface 0.
    QCOMPARE(f.db().rows(QStringLiteral("SELECT l_id, l_segment, scheme_id, list_schemes_id, opory, vlt_id, Xyd, "
                                        "culc_rezalt, user_who_calc, createComment, ParamSys1, ParamSys2, Interface "
                                        "FROM TASK WHERE task_id = %1")
                             .arg(task)),
             QStringList{"4|1:5;90;2.5;0.6;0.9;-5;|2:5;90;2.5;0.6;0.9;-5;|24:5;90;2.5;0.6;0.9;-5;||9||0;9;5.39;8.6|5|"
                         "1-0;2-0;24-0;|"
                         + path + "|admin||-1;-1;0;0|-1;-1;;|0"});
    QCOMPARE(taskColumn(f, task, QStringLiteral("Xsys1")), QStringLiteral("1.5"));
    QCOMPARE(taskColumn(f, task, QStringLiteral("Rsys1")), QStringLiteral("0"));
    QCOMPARE(taskColumn(f, task, QStringLiteral("Upg1")), QStringLiteral("0"));
    // Stored now, to the second.
    QVERIFY(f.db().scalar(QStringLiteral("SELECT abs(extract(epoch from (now()::timestamp - data_calc))) < 120 "
                                         "FROM TASK WHERE task_id = %1").arg(task)) == QStringLiteral("t"));
    QCOMPARE(f.window().taskState.archiveTaskId, 0);
    // A successful save writes exactly one journal line and shows no message box.
    QCOMPARE(f.journalSince(mark), QStringList{"INFO|Vintaro.NewTask|Добавление задачи в архив"});
    QVERIFY(f.boxes().seen().isEmpty());
}

void TestTaskArchive::schemeMarksAreStored()
{
    panel::chooseLine(f, line4);
    f.chooseType(QStringLiteral("Постоянный ток"));
    // With the automatic choice the stored scheme_id is 38; the marks are set on offeredSchemes
    // after that choice, and the save reads them from that list.
    f.window().schemePage->setSchemeIndex(0); // the automatic choice
    for (SchemeRec &each : f.window().schemePage->offeredSchemes) {
        if (each.scheme_id == 22 || each.scheme_id == 4)
            each.autoSelected = 1;
        if (each.scheme_id == 14)
            each.comboSelected = 1;
    }
    QVERIFY(archive(QStringLiteral("notsave")));
    // In the order the list offers them (22 before 4), then the second mark.
    QCOMPARE(f.db().rows(QStringLiteral("SELECT scheme_id, list_schemes_id FROM TASK WHERE task_id = %1")
                             .arg(newestTask(f))),
             QStringList{"38|22;4;14;"});
}

void TestTaskArchive::comment_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("stored");
    // A quote followed by statement text; the "saved as typed" row expects it stored unchanged, so
    // the comment must reach the database as data.
    const QString quoted = QStringLiteral("O'Brien'; DROP TABLE task;--");
    QTest::newRow("saved as typed") << quoted << "save" << quoted;
    QTest::newRow("cancelled") << quoted << "cancel" << "";
    QTest::newRow("frame closed") << quoted << "frame" << "";
    // 5000 characters typed, 4000 stored: the saved comment keeps only its first 4000 characters.
    QTest::newRow("long paste") << QString(5000, QChar(0x0436)) << "save" << QString(4000, QChar(0x0436));
}

void TestTaskArchive::comment()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, stored);
    composeTask();
    f.window().config->createComment = false;
    // Counted before the save; every row, cancel and close included, must add exactly one task.
    const int tasks = f.db().scalar(QStringLiteral("SELECT count(*) FROM TASK")).toInt();
    bool shown = false;
    // The hook runs when the dialog appears during archive(); it records whether the title matches
    // and the dialog has no parent, then pastes the text and ends the dialog the row's way.
    whenShown<CAddCommentDBDialog>([&](CAddCommentDBDialog *dialog) {
        shown = dialog->windowTitle() == QStringLiteral("Комментарий") && !dialog->parent();
        QTextEdit *text = dialog->findChild<QTextEdit *>(QStringLiteral("textEdit"));
        text->setFocus();
        text->insertPlainText(typed); // as a paste
        if (how == QLatin1String("save"))
            dialog->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        else if (how == QLatin1String("cancel"))
            dialog->findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
        else
            dialog->close();
    });

    // Cancel and close still save the task, only with an empty comment, and taskComment is left
    // empty in every row.
    QVERIFY(archive(QStringLiteral("notsave")));
    QVERIFY(shown);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM TASK")).toInt(), tasks + 1);
    QCOMPARE(taskColumn(f, newestTask(f), QStringLiteral("createComment")), stored);
    QVERIFY(f.window().taskComment.isEmpty());
}

// The line is deleted while the task is on screen: the server refuses the row, and says why.
void TestTaskArchive::refusedRowIsReported()
{
    // A fresh line with one segment, so deleting it touches no seeded row.
    const int lineId =
        f.db().scalar(QStringLiteral("INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) VALUES ('Удаляемая', 3, 0, 4) "
                                     "RETURNING l_id")).toInt();
    QVERIFY(f.db().exec(QStringLiteral("INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) "
                                       "VALUES ('Удаляемая-1', %1, 10, 1, 12)").arg(lineId)));
    panel::chooseLine(f, lineId);
    f.chooseType(QStringLiteral("Постоянный ток"));
    f.window().schemePage->selectScheme(schemeFF11);
    QCOMPARE(panel::page(f)->segments.size(), 1);
    // Deleted only after the panel has loaded it, so the save still names the line.
    QVERIFY(f.db().exec(QStringLiteral("DELETE FROM LINE WHERE l_id = %1").arg(lineId)));
    const int tasks = f.db().scalar(QStringLiteral("SELECT count(*) FROM TASK")).toInt();
    const int mark = f.journalMark();

    // The failure comes back as false: no new row, no journal line and one error box quoting the
    // server's reason with the constraint name.
    QVERIFY(!archive(QStringLiteral("notsave")));

    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM TASK")).toInt(), tasks);
    QCOMPARE(f.journalSince(mark), QStringList());
    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Ошибка"));
    const QString text = f.boxes().seen().first().text;
    QVERIFY2(text.startsWith(QStringLiteral("Нет записи, на которую ссылаются данные: "))
                 && text.contains(QStringLiteral("fk_task_line"), Qt::CaseInsensitive),
             qPrintable(text));
}

QTEST_MAIN(TestTaskArchive)
#include "tst_taskarchive.moc"
