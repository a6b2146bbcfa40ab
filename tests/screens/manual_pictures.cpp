// Takes the pictures of the user manual from the real windows, offscreen, on a
// freshly restored database (the seed network), walking the path the manual
// describes: login, choosing a line in the network tree, the task panel, the
// scheme and settings pages, the calculation, saving it to the archive, the
// curves page, and the other windows a user opens from the menus.
//   vintaro-manual-pictures FOLDER
// Its database is a copy on the test server named by VINTARO_TEST_SERVER. A
// step that does not come out as the manual says fails the program.
#include "app/CAdministrationRoles.h"
#include "app/CAdministrationUsers.h"
#include "app/CLogsFile.h"
#include "app/MainWindow.h"
#include "data/CConfiguration.h"
#include "data/CconfigurationForm.h"
#include "exchange/CExportFromDb.h"
#include "exchange/CImportFromDb.h"
#include "exchange/CarchiveTaskForm.h"
#include "exchange/CimportCfg.h"
#include "exchange/CpreviewImport.h"
#include "handbook/CfusionSchemeForm.h"
#include "handbook/CsubstationLineForm.h"
#include "handbook/CtypeWireForm.h"
#include "input/CAddCommentDBDialog.h"
#include "input/CCalcParamSys.h"
#include "input/CCheckAutoSPG.h"
#include "input/CCheckComboSPG.h"
#include "input/CEdit_Bg.h"
#include "input/CNewTask.h"
#include "input/CeditLineOnMainForm.h"
#include "input/CrangesForm.h"
#include "input/CschemeSlipTabPage.h"
#include "input/CsettingsTabPage.h"
#include "input/CxydForm.h"
#include "results/CResultForm.h"
#include "results/CseriesTabPage.h"
#include "tests/handbook/NetworkTreeDriver.h"
#include "tests/input/ModalDialogs.h"
#include "tests/support/ConfigFileFixtures.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/UrlRecorder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

using networktree::kNetwork;
const QString kSubstation = QStringLiteral("Восточная");
const QString kLine = QStringLiteral("Восточная-Западная 220 кВ");

QString g_folder;

struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Throws Failure carrying the text, which main prints before exiting with 1. Every check in the
// walk-through goes through here, so the first step that does not hold ends the whole run.
void require(bool holds, const QString &what)
{
    if (!holds)
        throw Failure(what.toStdString());
}

// Looks up a descendant by its object name and fails with both names if it is absent. The caller
// then never gets a null pointer, so no call site needs its own null check.
template <typename T>
T *child(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    require(found, QStringLiteral("no ") + name + QStringLiteral(" in ") + parent->objectName());
    return found;
}

// Five rounds of processing pending events plus a 20 ms wait, about 100 ms in all. This lets
// queued signals, single-shot timers and layouts finish before the next step looks at a widget or
// grabs it.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

// Settles first so the grab shows the finished layout. It then writes NAME.png into g_folder and
// prints the full path on standard output, one line per picture.
void save(QWidget *window, const QString &name)
{
    settle();
    const QString path = QDir(g_folder).filePath(name + QStringLiteral(".png"));
    require(window->grab().save(path), QStringLiteral("cannot save ") + path);
    std::printf("%s\n", qPrintable(path));
}

void click(QAbstractButton *button)
{
    // A disabled button ignores click(), and a hidden one is not a step a user could take.
    // Checking both makes such a step fail loudly instead of passing silently.
    require(button->isVisible() && button->isEnabled(), button->objectName() + QStringLiteral(" cannot be pressed"));
    button->click();
    settle();
}

// The action is found by its object name among the window's children, so the name must match the
// name the menu gives it.
void trigger(MainWindow &window, const char *action)
{
    child<QAction>(&window, QLatin1String(action))->trigger();
    settle();
}

void clickTreeEntry(QTreeWidget *tree, const QStringList &path)
{
    QTreeWidgetItem *item = networktree::entry(tree, path);
    require(item, QStringLiteral("no tree entry ") + path.join(QLatin1Char('/')));
    // An item under a collapsed parent has an empty visual rectangle. Each ancestor is therefore
    // expanded and the tree scrolled before the rectangle's centre is used as the click point.
    for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree->scrollToItem(item);
    // A real mouse click, not setCurrentItem, so the tree's own click handlers run as they would
    // for a user.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    settle();
}

void chooseText(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    require(index >= 0, combo->objectName() + QStringLiteral(" does not offer ") + text);
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction. It is
    // emitted by hand so that slots connected to activated react as they would to a real choice.
    emit combo->activated(index);
    settle();
}

void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    // Selecting all first makes the typed text replace the old value. The Tab that follows moves
    // focus away, which ends editing and lets editingFinished handlers take the value.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    settle();
}

void cellDoubleClick(QTableWidget *table, int row, int column, Qt::MouseButton button = Qt::LeftButton)
{
    // The click point is the centre of the cell's rectangle in viewport coordinates, the widget
    // that receives mouse events.
    const QPoint at = table->visualRect(table->model()->index(row, column)).center();
    QTest::mouseDClick(table->viewport(), button, {}, at);
    settle();
}

// The task of the manual's walk-through: the 220 kV line Восточная-Западная
// chosen through the network tree, as the task panel offers it.
void composeTask(MainWindow &window)
{
    CNewTask *panel = window.taskPanel;
    // Taken right after login, before anything is chosen.
    save(&window, QStringLiteral("main-window"));

    // A press on the line list opens the network tree in its choosing mode.
    QTest::mousePress(child<QComboBox>(panel, QStringLiteral("lineComboBox")), Qt::LeftButton);
    // A press without a release, followed by settling, is what opens the tree here. The check
    // after it fails if the press does not.
    settle();
    CsubstationLineForm *tree = window.substationLineForm;
    require(tree->isVisible(), QStringLiteral("the line list does not open the network tree"));
    auto *treeWidget = child<QTreeWidget>(tree, QStringLiteral("substationLineTreeWidget"));
    clickTreeEntry(treeWidget, {kNetwork, kSubstation, kLine});
    save(tree, QStringLiteral("network-tree"));
    click(child<QPushButton>(tree, QStringLiteral("button1"))); // "Выбрать линию"
    // Pressing the choose button must close the tree and put the line into the panel's line list.
    require(!tree->isVisible(), QStringLiteral("the tree stays open after the choice"));
    require(child<QComboBox>(panel, QStringLiteral("lineComboBox"))->currentText() == kLine,
            QStringLiteral("the task panel does not show the chosen line"));

    auto *segments = child<QTableWidget>(panel, QStringLiteral("sublineTableWidget"));
    // The seeded line has exactly three segments. The iced share goes into column 9, and the
    // thickness in column 10 is opened by a double click.
    require(segments->rowCount() == 3, QStringLiteral("the line does not show its three segments"));
    // The whole line under ice: 100 % in each row, as typed into the cells.
    constexpr int icedShareColumn = 9;
    for (int row = 0; row < segments->rowCount(); ++row)
        segments->item(row, icedShareColumn)->setText(QStringLiteral("100"));
    settle();
    // Setting the cell text alone must update the panel's segment data. At 100 % the third
    // segment's iced length is expected to be exactly 10.0. value(2) returns a default entry if
    // the panel holds fewer segments, so the comparison then fails.
    require(panel->segments.value(2).Lgu == 10.0, QStringLiteral("the iced share does not give the iced length"));
    save(&window, QStringLiteral("task-panel"));

    // The ice-wall thickness of the first segment through its dialog.
    cellDoubleClick(segments, 0, 10);
    require(window.iceDialog->isVisible(), QStringLiteral("a double click on the thickness does not open its dialog"));
    save(window.iceDialog, QStringLiteral("ice-dialog"));
    window.iceDialog->close();
    settle();

    // The segment editor from "Изменить участок".
    QTest::mouseClick(segments->viewport(), Qt::LeftButton, {},
                      segments->visualRect(segments->model()->index(0, 2)).center());
    // Clicking a cell of row 0 selects the first segment, which the editor button then opens.
    settle();
    click(child<QPushButton>(panel, QStringLiteral("button1")));
    require(window.segmentEditor->isVisible(), QStringLiteral("\"Изменить участок\" does not open the editor"));
    save(window.segmentEditor, QStringLiteral("segment-editor"));
    window.segmentEditor->close();
    settle();
}

void chooseScheme(MainWindow &window)
{
    // The scheme type is chosen before the scheme, because the scheme list offers the entries of
    // the chosen type.
    click(child<QPushButton>(&window, QStringLiteral("pushButton_2")));
    CschemeSlipTabPage *page = window.schemePage;
    chooseText(child<QComboBox>(page, QStringLiteral("typeschemeComboBox")), QStringLiteral("Переменный ток"));
    auto *schemes = child<QComboBox>(page, QStringLiteral("schemeComboBox"));
    chooseText(schemes, QStringLiteral("3-х фазное КЗ"));
    save(&window, QStringLiteral("scheme-page"));
}

void chooseData(QComboBox *combo, int id)
{
    // Chosen by item data rather than text, and without emitting activated. Only the combo's
    // index-change signals reach the dialog.
    const int index = combo->findData(id);
    require(index >= 0, combo->objectName() + QStringLiteral(" does not offer id ") + QString::number(id));
    combo->setCurrentIndex(index);
    settle();
}

// The supply of substation 1 through its dialog: a 110 kV system feeding the
// melting bus through a ТДН-40000/110 with a 38.5 kV winding, at 35 kV.
void setParameters(MainWindow &window)
{
    click(child<QPushButton>(&window, QStringLiteral("pushButton_5")));
    CsettingsTabPage *page = window.settingsPage;
    click(child<QPushButton>(page, QStringLiteral("CalcTransButton1")));
    CCalcParamSys *system = window.calcParamSys;
    require(system->isVisible(), QStringLiteral("the power-system dialog does not open"));
    chooseText(child<QComboBox>(system, QStringLiteral("Uclass_comboBox")), QStringLiteral("110"));
    type(child<QLineEdit>(system, QStringLiteral("Xsys_Edit")), QStringLiteral("6"));
    // The decimal comma is typed as a user of the dialog would enter it.
    type(child<QLineEdit>(system, QStringLiteral("Rsys_Edit")), QStringLiteral("1,5"));
    chooseData(child<QComboBox>(system, QStringLiteral("Trans_comboBox")), 96);
    type(child<QLineEdit>(system, QStringLiteral("Upl_Edit")), QStringLiteral("35"));
    click(child<QPushButton>(system, QStringLiteral("SaveButton")));
    // After SaveButton the dialog fills Xras_Edit. An empty field means the calculation did not
    // run.
    require(!child<QLineEdit>(system, QStringLiteral("Xras_Edit"))->text().isEmpty(),
            QStringLiteral("the power-system dialog calculates nothing"));
    save(system, QStringLiteral("power-system"));
    click(child<QPushButton>(system, QStringLiteral("CancelButton")));
    // Commas become dots before comparing, so "35" passes whichever decimal separator the page
    // writes. A value shown as "35.0" would not pass.
    require(child<QLineEdit>(page, QStringLiteral("uLin1TextBox"))->text().replace(QLatin1Char(','), QLatin1Char('.')) ==
                QStringLiteral("35"),
            QStringLiteral("the melting voltage does not come to the settings page"));
    save(&window, QStringLiteral("settings-page"));

    auto *rows = child<QTableWidget>(page, QStringLiteral("xUdDataTableWidget"));
    QAbstractButton *reactance = nullptr;
    // The Xуд control is a button placed as a cell widget. The first column of row 0 that holds
    // one is taken, and the scan stops there.
    for (int column = 0; column < rows->columnCount() && !reactance; ++column)
        reactance = qobject_cast<QAbstractButton *>(rows->cellWidget(0, column));
    require(reactance, QStringLiteral("no Xуд button in the segment table"));
    click(reactance);
    require(window.xydForm->isVisible(), QStringLiteral("the Xуд dialog does not open"));
    save(window.xydForm, QStringLiteral("xyd"));
    window.xydForm->close();
    settle();
}

void calculateAndSave(MainWindow &window, MessageBoxWatcher &boxes)
{
    UrlRecorder opened;
    // Clears earlier boxes so the failure text below lists only those raised by this calculation.
    boxes.clear();
    // As the walk-through says: 35 kV lies outside the seeded range of Uлин1,
    // so the range check is switched off first.
    window.config->checkRanges = false;
    click(child<QPushButton>(window.settingsPage, QStringLiteral("SolvButton")));
    CResultForm *result = window.resultForm;
    QString boxTexts;
    for (const MessageBoxWatcher::Seen &box : boxes.seen())
        boxTexts += QStringLiteral("\n") + box.title + QStringLiteral(": ") + box.text;
    require(result->isVisible(), QStringLiteral("the calculation shows no result window") + boxTexts);
    auto *log = child<QListWidget>(result, QStringLiteral("listWidget"));
    // The last log line must announce the end, so a log that stops midway fails here even if the
    // window opened.
    require(log->count() > 1 && log->item(log->count() - 1)->text().contains(QStringLiteral("Расчет линии окончен")),
            QStringLiteral("the calculation did not end"));
    // As the manual says: every segment melts in less than half an hour at about
    // 930 A, within the wire's admissible current.
    const QRegularExpression melted(QStringLiteral("Время плавки, минут: (\\d+); Ток\\s+плавки, ампер: ([\\d.]+)$"));
    int meltedSegments = 0;
    for (int row = 0; row < log->count(); ++row) {
        const QString line = log->item(row)->text();
        const QRegularExpressionMatch match = melted.match(line);
        if (!match.hasMatch())
            continue;
        // The minutes must be under 30 and the current within 30 A of 930. For example, 25 minutes
        // at 945.2 A passes, while 962 A or 31 minutes fails.
        require(match.captured(1).toInt() < 30 && qAbs(match.captured(2).toDouble() - 930) < 30,
                QStringLiteral("the walk-through does not melt as the manual says: ") + line);
        ++meltedSegments;
    }
    // Exactly one matching log line is expected per segment of the three-segment line.
    require(meltedSegments == 3, QStringLiteral("the walk-through does not melt all three segments"));
    // Resized so that the log lines fit in the picture.
    result->resize(900, 600);
    save(result, QStringLiteral("result-window"));

    FileDialogAnswers answers;
    // The next file dialog is answered with this path. It is relative to the current folder, the
    // same place the existence check below looks.
    answers.answer(QDir::current().filePath(QStringLiteral("output/Восточная-Западная.xlsx")));
    bool commented = false;
    // Registered before the press, because the comment dialog comes up while button5's click is
    // still running. The handler fills in the text, takes the picture, records that it ran and
    // closes the dialog.
    whenShown<CAddCommentDBDialog>([&commented](CAddCommentDBDialog *dialog) {
        child<QTextEdit>(dialog, QStringLiteral("textEdit"))->setPlainText(QStringLiteral("Плавка током КЗ, зима"));
        save(dialog, QStringLiteral("comment"));
        commented = true;
        child<QPushButton>(dialog, QStringLiteral("pushButton"))->click();
    });
    // Pressed directly rather than through click(), so nothing settles between the press and the
    // checks that follow.
    child<QPushButton>(result, QStringLiteral("button5"))->click();
    require(commented, QStringLiteral("saving asks for no comment"));
    require(QFileInfo::exists(QStringLiteral("output/Восточная-Западная.xlsx")), QStringLiteral("no report saved"));
    click(child<QPushButton>(result, QStringLiteral("button3")));
    // The message is built even when the check holds, so first() is guarded against the empty
    // list.
    require(boxes.seen().isEmpty(), QStringLiteral("a message box came up: ") +
                                        (boxes.seen().isEmpty() ? QString() : boxes.seen().first().text));
}

void curves(MainWindow &window)
{
    click(child<QPushButton>(&window, QStringLiteral("pushButton_6")));
    CseriesTabPage *page = window.seriesTabPage;
    auto *wireTypes = child<QComboBox>(page, QStringLiteral("comboBox1"));
    require(wireTypes->count() > 0, QStringLiteral("the curves page offers no wire type"));
    chooseText(wireTypes, QStringLiteral("АС-240/32"));
    click(child<QPushButton>(page, QStringLiteral("button4"))); // "Рассчитать"
    // button5 becomes usable only once the curves are calculated, so its state is the sign that
    // the calculation ran.
    require(child<QPushButton>(page, QStringLiteral("button5"))->isEnabled(), QStringLiteral("the curves are not calculated"));
    save(&window, QStringLiteral("curves"));
}

void archive(MainWindow &window)
{
    click(child<QToolButton>(&window, QStringLiteral("toolButton")));
    CarchiveTaskForm *form = window.archiveTaskForm;
    require(form->isVisible(), QStringLiteral("the archive does not open"));
    auto *tasks = child<QTableWidget>(form, QStringLiteral("tableWidget1"));
    // Exactly one row is expected: the task saved by calculateAndSave. That is why run calls
    // archive after it.
    require(tasks->rowCount() == 1, QStringLiteral("the saved task is not in the archive"));
    tasks->selectRow(0);
    save(form, QStringLiteral("archive"));
    form->hide();
}

// The two direct-current entries that open a window of their own.
void compositeSchemes(MainWindow &window)
{
    click(child<QPushButton>(&window, QStringLiteral("pushButton_2")));
    CschemeSlipTabPage *page = window.schemePage;
    chooseText(child<QComboBox>(page, QStringLiteral("typeschemeComboBox")), QStringLiteral("Постоянный ток"));
    auto *schemes = child<QComboBox>(page, QStringLiteral("schemeComboBox"));
    chooseText(schemes, QStringLiteral("Автоматический выбор схемы плавки"));
    require(window.checkAutoSPG->isVisible(), QStringLiteral("the automatic choice opens no window"));
    save(window.checkAutoSPG, QStringLiteral("auto-choice"));
    // The automatic-choice window is cancelled before the next choice, so each picture shows one
    // window alone.
    click(child<QPushButton>(window.checkAutoSPG, QStringLiteral("CancelButton")));
    chooseText(schemes, QStringLiteral("Комбинированная плавка"));
    require(window.comboWindow->isVisible(), QStringLiteral("combined melting opens no window"));
    save(window.comboWindow, QStringLiteral("combined"));
    window.comboWindow->close();
    settle();
}

void referenceBooks(MainWindow &window)
{
    trigger(window, "action_10");
    save(window.typeWireForm, QStringLiteral("wire-types"));
    window.typeWireForm->hide();
    trigger(window, "action_13");
    save(window.fusionSchemeForm, QStringLiteral("schemes"));
    window.fusionSchemeForm->hide();

    // Opened from the tool button and not from the task panel. The path here goes one level deeper
    // than in composeTask, down to a segment of the line.
    click(child<QToolButton>(&window, QStringLiteral("toolButton_2")));
    CsubstationLineForm *tree = window.substationLineForm;
    auto *treeWidget = child<QTreeWidget>(tree, QStringLiteral("substationLineTreeWidget"));
    clickTreeEntry(treeWidget, {kNetwork, kSubstation, kLine, QStringLiteral("Восточная-Завод")});
    save(tree, QStringLiteral("network-tree-segment"));
    tree->hide();
}

void settingsAndRanges(MainWindow &window)
{
    trigger(window, "action_15");
    save(window.configurationForm, QStringLiteral("settings-dialog"));
    window.configurationForm->hide();
    trigger(window, "action_16");
    save(window.rangesForm, QStringLiteral("ranges"));
    window.rangesForm->hide();
}

void administration(MainWindow &window)
{
    trigger(window, "action_17");
    save(window.administrationUsers, QStringLiteral("users"));
    window.administrationUsers->hide();
    trigger(window, "action_18");
    save(window.administrationRoles, QStringLiteral("roles"));
    window.administrationRoles->hide();
    trigger(window, "action_19");
    save(window.logsFile, QStringLiteral("journal"));
    window.logsFile->hide();
}

void exchange(MainWindow &window)
{
    trigger(window, "action_28");
    save(window.exportFromDb, QStringLiteral("export"));
    window.exportFromDb->hide();
    trigger(window, "action_24");
    save(window.importFromDb, QStringLiteral("import"));
    window.importFromDb->hide();
    // An alternating-current file of the older programs, read into the preview.
    trigger(window, "action_23");
    // The sample file is written under output before the dialog is asked for, so the file dialog
    // can be answered with its path.
    const QString olderFile = QDir::current().filePath(QStringLiteral("output/vl220.dat"));
    QFile older(olderFile);
    require(older.open(QIODevice::WriteOnly) && older.write(ConfigFixtures::sampleAcFile()) > 0, QStringLiteral("cannot write ") + olderFile);
    older.close();
    FileDialogAnswers answers;
    answers.answer(olderFile);
    // openFile takes the answered path and loads the file into the dialog. importButton then has
    // to bring up the preview window.
    click(child<QPushButton>(window.importCfg, QStringLiteral("openFile")));
    save(window.importCfg, QStringLiteral("config-import"));
    click(child<QPushButton>(window.importCfg, QStringLiteral("importButton")));
    CpreviewImport *preview = window.importCfg->preview();
    require(preview->isVisible(), QStringLiteral("the older file shows no preview"));
    preview->resize(1000, 600);
    save(preview, QStringLiteral("config-preview"));
    preview->hide();
    window.importCfg->hide();
}

void run()
{
    // Reached as the start script sets the program up: through a role of its own.
    TestDatabase db(TestDatabase::Restored, true, TestDatabase::Account::OwnRole);
    require(db.ok(), db.error());
    // The working folder as the start script lays it out.
    const QDir work = QDir::current();
    require(work.mkpath(QStringLiteral("output")) && work.mkpath(QStringLiteral("Image/Schemes")),
            QStringLiteral("cannot lay out the working folder"));
    const QDir schemes(QStringLiteral(VINTARO_SOURCE_DIR "/resources/schemes"));
    // The scheme pictures are copied into the working folder's Image/Schemes. QFile::copy keeps a
    // file that already exists there.
    for (const QString &picture : schemes.entryList({QStringLiteral("*.png")}, QDir::Files))
        QFile::copy(schemes.filePath(picture), work.filePath(QStringLiteral("Image/Schemes/") + picture));
    // Created before the main window, so boxes raised from startup onward are recorded.
    MessageBoxWatcher boxes;
    // Without a login in the settings file the login window asks.
    MainWindow window;
    // The main window's configuration object serves as the login window. It must already be
    // visible right after the main window is constructed.
    CConfiguration *login = window.config;
    require(login->isVisible(), QStringLiteral("no login window"));
    child<QLineEdit>(login, QStringLiteral("UserLogin"))->setText(QStringLiteral("admin"));
    child<QLineEdit>(login, QStringLiteral("UserPassword"))->setText(QStringLiteral("qorst"));
    save(login, QStringLiteral("login"));
    click(child<QPushButton>(login, QStringLiteral("pushButton")));
    require(window.isVisible(), QStringLiteral("the login failed"));
    window.resize(1150, 720);
    // Set after login so that saving the report in calculateAndSave does not open the spreadsheet.
    window.config->openXls = false;

    // Order matters: the scheme and parameters build on the chosen task, and the archive expects
    // the task saved by the calculation.
    composeTask(window);
    chooseScheme(window);
    setParameters(window);
    calculateAndSave(window, boxes);
    archive(window);
    curves(window);
    compositeSchemes(window);
    referenceBooks(window);
    settingsAndRanges(window);
    administration(window);
    exchange(window);
    delete window.config;
}

} // namespace

// The offscreen platform says on every shown window that it keeps no size hints.
QtMessageHandler g_messageHandler = nullptr;

// Messages about size hints are dropped, and every other message goes to the handler that was
// installed before.
void dropPlatformChatter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        g_messageHandler(type, context, message);
}

int main(int argc, char **argv)
{
    // Installed before QApplication exists, so messages from the platform's startup are filtered
    // too.
    g_messageHandler = qInstallMessageHandler(dropPlatformChatter);
    QApplication app(argc, argv);
    g_folder = app.arguments().value(1);
    // Exit code 2 means no folder was given or it could not be created, 1 means a step failed, and
    // 0 means every picture was taken.
    if (g_folder.isEmpty() || !QDir().mkpath(g_folder)) {
        std::fprintf(stderr, "usage: vintaro-manual-pictures FOLDER\n");
        return 2;
    }
    // Made absolute so that save writes into this folder whatever the current folder is.
    g_folder = QDir(g_folder).absolutePath();
    try {
        run();
    } catch (const Failure &failure) {
        std::fprintf(stderr, "manual pictures: %s\n", failure.what());
        return 1;
    }
    return 0;
}
