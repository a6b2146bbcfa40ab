#pragma once

#include "exchange/CarchiveTaskForm.h"
#include "handbook/CfusionSchemeForm.h"
#include "input/CNewTask.h"
#include "input/CeditLineOnMainForm.h"
#include "input/CschemeSlipTabPage.h"
#include "input/CsettingsTabPage.h"
#include "results/CResultForm.h"
#include "tests/app/StartedProgram.h"
#include "tests/handbook/NetworkTreeDriver.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

// The windows that show stored names, each shown as a user gets to it with
// names in it: the network window at each level with its dialogs, the task
// panel with its segment editor, the scheme and settings pages, the result
// window of a run, the scheme viewer and the archive.
namespace StoredNameWindows {

// The name columns whose texts the windows show (the keys and codes that the
// program compares, such as the types of scheme, are left as they are).
const QList<QPair<QString, QString>> kNameColumns = {
    {"STATION", "name"},       {"SUBSTATION", "name"},       {"LINE", "name"},
    {"LINESEGMENT", "name"},   {"TYPEWIRES", "name"},        {"TYPEWIRES_USER", "name"},
    {"MARKWIRES", "name"},     {"MARKWIRES", "description"}, {"classwires", "name"},
    {"beta_table", "name"},    {"WINDSPEED", "name"},        {"SCHEME", "description"},
    {"VOLTAGE", "description"}, {"transformator", "name"},   {"opory", "name"},
    {"NomDoc", "discription"}, {"UsersRole", "Name"},        {"Users", "UserName"},
    {"Users", "FirstName"},    {"Users", "LastName"},        {"Users", "SecondName"},
    {"Users", "Position"},     {"TASK", "user_who_calc"}};

// The demonstration line that the walk takes, and the scheme it is run with
// (three-phase short circuit, alternating current).
constexpr int kLine = 4;
constexpr int kScheme = 13;

// An archived task of the line and a segment of it longer than a calculation
// takes (the task panel names it), then every name of kNameColumns as long as
// its column takes, written with the letter alone (none is changed for a null letter).
inline bool storeLongestNames(const TestDatabase &db, QChar letter, QString *error)
{
    if (!db.exec(QStringLiteral("INSERT INTO TASK (l_id, l_segment, scheme_id, opory, vlt_id, culc_rezalt, "
                                "data_calc, user_who_calc, createComment) VALUES (%1, '1:5;90;11.67;0.6;0.9;-5;|', "
                                "%2, '0;9;5.39;8.6', 5, 'notsave', '2024-03-01 10:00:00', 'admin', 'Плавка');"
                                "UPDATE LINESEGMENT SET length = 25 WHERE l_s_id = "
                                "(SELECT max(l_s_id) FROM LINESEGMENT WHERE l_id = %1)")
                     .arg(kLine)
                     .arg(kScheme),
                 error))
        return false;
    if (letter.isNull())
        return true;
    for (const auto &column : kNameColumns) {
        const QString sql = QStringLiteral(
            "UPDATE %1 SET %2 = repeat('%3', (SELECT character_maximum_length FROM information_schema.columns "
            "WHERE table_schema = current_schema() AND table_name = lower('%1') AND column_name = lower('%2')))");
        if (!db.exec(sql.arg(column.first, column.second, letter), error))
            return false;
    }
    return true;
}

// The user name to log in with after storeLongestNames.
inline QString userName(const TestDatabase &db)
{
    return db.scalar(QStringLiteral("SELECT UserName FROM Users WHERE Id = 1"));
}

// The entry of the network tree reached from the top by these ids.
inline QTreeWidgetItem *entryOf(const QTreeWidget *tree, const QList<int> &ids)
{
    QTreeWidgetItem *found = nullptr;
    for (int id : ids) {
        QTreeWidgetItem *next = nullptr;
        const int count = found ? found->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem *each = found ? found->child(i) : tree->topLevelItem(i);
            if (each->text(1).toInt() == id)
                next = each;
        }
        if (!next)
            return nullptr;
        found = next;
    }
    return found;
}

// Hands `look` each window with a caption saying what it shows (a word or
// two, fit for a file name), once it shows stored names.
inline void walk(StartedProgram &app, const TestDatabase &db,
                 const std::function<void(QWidget *, const QString &)> &look)
{
    MainWindow &window = app.window;
    const QList<int> line = {db.scalar(QStringLiteral("SELECT bs_id FROM SUBSTATION s JOIN LINE l ON "
                                                      "l.sbs_id = s.sbs_id WHERE l_id = %1")
                                           .arg(kLine))
                                 .toInt(),
                             db.scalar(QStringLiteral("SELECT sbs_id FROM LINE WHERE l_id = %1").arg(kLine)).toInt(),
                             kLine};
    const int segment =
        db.scalar(QStringLiteral("SELECT min(l_s_id) FROM LINESEGMENT WHERE l_id = %1").arg(kLine)).toInt();

    // The network window at each level, and the dialog that edits that level.
    CsubstationLineForm *tree = networktree::openTree(window);
    QTreeWidget *view = networktree::treeOf(tree);
    const struct
    {
        const char *level;
        QList<int> path;
        QWidget *dialog;
    } levels[] = {{"segment", line + QList<int>{segment}, window.addSublineForm},
                  {"line", line, window.addLineForm},
                  {"substation", line.mid(0, 2), window.addSubstationForm},
                  {"network", line.mid(0, 1), window.addStationForm}};
    for (const auto &each : levels) {
        networktree::clickEntry(view, entryOf(view, each.path));
        look(tree, QStringLiteral("network-window-") + QLatin1String(each.level));
        networktree::button(tree, "editButton")->click();
        look(each.dialog, QStringLiteral("network-dialog-") + QLatin1String(each.level));
        each.dialog->close();
    }
    tree->close();

    // The line chosen for the task as the task panel chooses it: the tree opens
    // from the panel's substation box and hands the clicked line over.
    window.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    QTest::mousePress(window.taskPanel->findChild<QComboBox *>(QStringLiteral("oneSubstationComboBox")),
                      Qt::LeftButton);
    QVERIFY(tree->isVisible());
    networktree::clickEntry(view, entryOf(view, line));
    networktree::button(tree, "button1")->click();
    QVERIFY(!tree->isVisible());
    look(&window, QStringLiteral("task-panel"));

    auto *segments = window.taskPanel->findChild<QTableWidget *>(QStringLiteral("sublineTableWidget"));
    QVERIFY(segments->rowCount() > 0);
    const QPoint firstName = segments->visualItemRect(segments->item(0, 1)).center();
    QTest::mouseClick(segments->viewport(), Qt::LeftButton, {}, firstName);
    window.taskPanel->findChild<QPushButton *>(QStringLiteral("button1"))->click();
    look(window.segmentEditor, QStringLiteral("segment-editor"));
    window.segmentEditor->close();

    // The scheme, and the settings page that names it, ready for a run: ice
    // on 5 km of every segment, 10.5 kV at both melting buses, reactors of 0.5 ohm.
    window.findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
    window.schemePage->selectScheme(kScheme);
    look(&window, QStringLiteral("scheme-page"));
    window.findChild<QPushButton *>(QStringLiteral("pushButton_5"))->click();
    for (int row = 0; row < segments->rowCount(); ++row)
        segments->item(row, 8)->setText(QStringLiteral("5"));
    for (const char *name : {"uLin1TextBox", "uLin2TextBox"})
        window.settingsPage->findChild<QLineEdit *>(QLatin1String(name))->setText(QStringLiteral("10.5"));
    for (const char *name : {"xReak1TextBox", "xReak2TextBox"})
        window.settingsPage->findChild<QLineEdit *>(QLatin1String(name))->setText(QStringLiteral("0.5"));
    look(&window, QStringLiteral("settings-page"));

    // The run names each segment in its list.
    window.config->openXls = false;
    window.settingsPage->findChild<QPushButton *>(QStringLiteral("SolvButton"))->click();
    QVERIFY(window.resultForm->isVisible());
    look(window.resultForm, QStringLiteral("result-window"));
    window.resultForm->findChild<QPushButton *>(QStringLiteral("button3"))->click();

    // The scheme viewer describes the first scheme.
    window.findChild<QAction *>(QStringLiteral("action_13"))->trigger();
    auto *schemes = window.fusionSchemeForm->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    QVERIFY(schemes->topLevelItemCount() > 0 && schemes->topLevelItem(0)->childCount() > 0);
    networktree::clickEntry(schemes, schemes->topLevelItem(0)->child(0));
    look(window.fusionSchemeForm, QStringLiteral("scheme-viewer"));
    window.fusionSchemeForm->close();

    // The archive lists the task with its line and its user.
    window.findChild<QAction *>(QStringLiteral("action_5"))->trigger();
    QVERIFY(window.archiveTaskForm->isVisible());
    look(window.archiveTaskForm, QStringLiteral("archive"));
    window.archiveTaskForm->close();
}

} // namespace StoredNameWindows
