// Takes screenshots of the windows a new user meets first, under a real X
// server, so that their language and their placement can be looked at:
//   vintaro-screenshots FOLDER
// Its database is a copy on the test server named by VINTARO_TEST_SERVER.
#include "app/CAdministrationUsers.h"
#include "app/CLogsFile.h"
#include "app/CaboutForm.h"
#include "app/MainWindow.h"
#include "data/CConfiguration.h"
#include "data/CconfigurationForm.h"
#include "data/FormWindows.h"
#include "data/ProgramLanguage.h"
#include "handbook/CTypeTransformator.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Absolute output folder, set by main before the first shot; every PNG is saved here under its
// shot name.
QString g_folder;
// Counts the shots and checks that went wrong; the run carries on after each one, and main returns
// 1 if any occurred.
int g_failures = 0;

// Records a failure and reports it on stderr without stopping the run.
void fail(const QString &what)
{
    ++g_failures;
    std::fprintf(stderr, "%s\n", qPrintable(what));
}

// Saves the whole screen once the windows have been drawn.
void shoot(const QString &name)
{
    // The half-second wait runs the event loop, so pending paints and layouts reach the screen
    // before it is grabbed.
    QTest::qWait(500);
    const QString path = QDir(g_folder).filePath(name + QStringLiteral(".png"));
    // Window id 0 grabs the whole primary screen, so dialogs over the main window appear in the
    // same picture; the saved path is printed on success.
    if (QGuiApplication::primaryScreen()->grabWindow(0).save(path))
        std::printf("%s\n", qPrintable(path));
    else
        fail(QStringLiteral("cannot save ") + path);
}

// Runs `open`, which blocks in a modal dialog of the given kind; the dialog is
// shot and then closed by `close`.
template <typename Dialog>
void shootModal(const QString &name, const std::function<void()> &open, const std::function<void(Dialog *)> &close)
{
    bool shot = false;
    // The timer is started before open() because open() blocks in the dialog's own event loop,
    // where only timers and events still run; the poll fires there every 50 ms.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        // Until a visible modal widget of the wanted class is active, each tick does nothing and
        // polling continues.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopping first keeps a later tick from shooting again while close() is ending the
        // dialog.
        poll.stop();
        shoot(name);
        shot = true;
        // Closing the dialog ends its modal loop, which lets open() return.
        close(dialog);
    });
    poll.start(50);
    open();
    // If open() returned without the dialog ever showing, the shot is missing and counts as a
    // failure.
    if (!shot)
        fail(name + QStringLiteral(": the dialog did not come up"));
}

template <typename T>
T *child(const QObject *parent, const char *name)
{
    // Searches the parent's descendants recursively for the given class and object name; Qt
    // returns null when none matches.
    return parent->findChild<T *>(QLatin1String(name));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installProgramLanguage();
    installFormWindowRules();
    g_folder = app.arguments().value(1);
    // The folder is the first argument and is created with its parents; a missing argument, or a
    // folder that cannot be made, ends the run with exit code 2.
    if (g_folder.isEmpty() || !QDir().mkpath(g_folder)) {
        std::fprintf(stderr, "usage: vintaro-screenshots FOLDER\n");
        return 2;
    }
    g_folder = QDir(g_folder).absolutePath();

    TestDatabase db;
    if (!db.ok()) {
        fail(db.error());
        return 1;
    }
    // Adds the user petrov, so the users list has a row to select for the deletion prompt later
    // on.
    db.exec(QStringLiteral("INSERT INTO Users (UserName, FirstName, LastName, SecondName, Position, Password, "
                           "UserRole, UserLan) VALUES ('petrov', 'Пётр', 'Петров', 'Петрович', 'Инженер', 'x', 2, 0)"));

    // Without a login in the settings file the login window asks.
    MainWindow window;
    CConfiguration *login = window.config;
    shoot(QStringLiteral("1-login"));
    // Ticking checkBox changes the login window for the second shot.
    child<QCheckBox>(login, "checkBox")->setChecked(true);
    shoot(QStringLiteral("2-login-connection-panel"));
    child<QLineEdit>(login, "UserLogin")->setText(QStringLiteral("admin"));
    child<QLineEdit>(login, "UserPassword")->setText(QStringLiteral("qorst"));
    QLineEdit *port = child<QLineEdit>(login, "PortText");
    // The real port is kept for later; port 1 makes the first login attempt fail and raise the
    // message box shot as 3-unreachable-server.
    const QString rightPort = port->text();
    port->setText(QStringLiteral("1"));
    shootModal<QMessageBox>(
        QStringLiteral("3-unreachable-server"), [&] { child<QPushButton>(login, "pushButton")->click(); },
        [](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
    // With the port restored, the same button now logs in; the main window is visible only once
    // that succeeds, so the run stops otherwise.
    port->setText(rightPort);
    child<QPushButton>(login, "pushButton")->click();
    if (!window.isVisible()) {
        fail(QStringLiteral("the login failed"));
        return 1;
    }
    shoot(QStringLiteral("4-main-window"));

    child<QAction>(&window, "action_22")->trigger();
    shoot(QStringLiteral("5-about"));
    // Each window is hidden after its shot so that it does not cover the next one.
    window.aboutForm->hide();

    child<QAction>(&window, "action_15")->trigger();
    window.configurationForm->findChild<QTabWidget *>()->setCurrentIndex(2); // "Прочее"
    shoot(QStringLiteral("6-settings"));
    window.configurationForm->hide();

    // The settings page, the tallest, and the widest list window, on the laptop screen the script sets up.
    child<QPushButton>(&window, "pushButton_5")->click();
    shoot(QStringLiteral("6a-settings-page"));
    child<QPushButton>(&window, "pushButton")->click();
    child<QAction>(&window, "action_2")->trigger();
    shoot(QStringLiteral("6b-transformer-types"));
    window.typeTransformatorForm->hide();

    child<QAction>(&window, "action_17")->trigger();
    auto *users = child<QTableWidget>(window.administrationUsers, "tableWidget1");
    const QList<QTableWidgetItem *> petrov = users->findItems(QStringLiteral("petrov"), Qt::MatchExactly);
    if (petrov.isEmpty()) {
        fail(QStringLiteral("the users list lacks petrov"));
        return 1;
    }
    // Clicking the centre of petrov's cell selects that row for the delete button; the
    // confirmation is answered No, so the user stays.
    QTest::mouseClick(users->viewport(), Qt::LeftButton, Qt::NoModifier, users->visualItemRect(petrov.first()).center());
    shootModal<QMessageBox>(
        QStringLiteral("7-confirmation"),
        [&] { child<QPushButton>(window.administrationUsers, "deleteButton")->click(); },
        [](QMessageBox *box) { box->button(QMessageBox::No)->click(); });
    window.administrationUsers->hide();

    child<QAction>(&window, "action_19")->trigger();
    // shootModal finds the save dialog only if it is a QFileDialog widget and the active modal
    // widget; rejecting it cancels the save.
    shootModal<QFileDialog>(
        QStringLiteral("8-save-dialog"), [&] { child<QPushButton>(window.logsFile, "pushButton")->click(); },
        [](QFileDialog *dialog) { dialog->reject(); });
    window.logsFile->hide();

    delete window.config;
    // The exit code is 0 only when every shot was saved and every check passed.
    return g_failures == 0 ? 0 : 1;
}
