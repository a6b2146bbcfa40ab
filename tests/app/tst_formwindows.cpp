/*
 * Checks where the program's windows open and what Escape does to them. Each form that a menu
 * command opens must have the main window as its parent and be centred on it, or start at the
 * screen's left edge when wider than the screen. This must hold again after the user moved and
 * closed it. A dialog opens centred on the list that opened it, and the login window is centred on
 * the screen and ignores Escape. Two tests install the form window rules on a bare message box and
 * dialog and check that long text wraps within the screen instead of going into a scroll area.
 * Every test fails when SlotWarnings recorded a form slot that found no signal.
 */
#include "app/CAdministrationUsers.h"
#include "app/CAdministrationUsersEdit.h"
#include "data/FormWindows.h"
#include "data/NameLabel.h"
#include "tests/app/StartedProgram.h"
#include "tests/support/SlotWarnings.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {
// Whether two rectangles share their centre, give or take the pixel that an
// odd size leaves over.
bool sameCentre(const QRect &a, const QRect &b)
{
    // The centres of a 640 wide and a 641 wide rectangle at the same place differ by one pixel;
    // with one more on the other axis the distance is 2, which still passes.
    return (a.center() - b.center()).manhattanLength() <= 2;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Returns the last visible top-level window other than the main window in the list order, or
// nullptr when none is shown.
QWidget *shownWindowBesides(const QWidget *mainWindow)
{
    QWidget *found = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != mainWindow && window->isVisible())
            found = window;
    return found;
}
}

class TestFormWindows : public QObject
{
    Q_OBJECT
    std::unique_ptr<SlotWarnings> m_slotWarnings;

private slots:
    void init() { m_slotWarnings.reset(new SlotWarnings); }
    void cleanup()
    {
        // The warnings are read before the recorder is dropped, so warnings raised while the test
        // ran fail it.
        QVERIFY2(m_slotWarnings->seen().isEmpty(), qPrintable(m_slotWarnings->seen().join(QLatin1Char('\n'))));
        m_slotWarnings.reset();
    }
    void formsOpenCentredOnTheMainWindowAndEscapeCloses_data();
    void formsOpenCentredOnTheMainWindowAndEscapeCloses();
    void aDialogOpensOnTheWindowThatOpenedIt();
    void loginWindowIsCentredOnTheScreenAndKeepsEscape();
    void aLongMessageIsWrappedOnTheScreen();
    void wrappedTextGetsTheHeightItNeeds();
};

void TestFormWindows::formsOpenCentredOnTheMainWindowAndEscapeCloses_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("field"); // a field that passes Escape on, or none
    QTest::addColumn<bool>("fits");     // narrower than the test screen's 800 pixels
    // Escape is sent to the line edit in the settings form, so the press must pass from the field
    // to the form for it to close.
    QTest::newRow("settings") << "action_15" << "Общие" << "maxTimeTextBox" << true;
    QTest::newRow("users, wider than the screen") << "action_17" << "Пользователи" << "" << false;
    QTest::newRow("roles") << "action_18" << "Роли" << "" << true;
    QTest::newRow("journal") << "action_19" << "Журнал" << "" << true;
    QTest::newRow("network export") << "action_28" << "Экспорт" << "" << true;
    QTest::newRow("about") << "action_22" << "О программе" << "" << true;
}

void TestFormWindows::formsOpenCentredOnTheMainWindowAndEscapeCloses()
{
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(QString, field);
    QFETCH(bool, fits);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    StartedProgram app;
    QVERIFY(app.loggedIn());

    // The second round shows that a form moved away and closed opens centred again, rather than
    // where the user left it.
    for (int round = 0; round < 2; ++round) { // again after being closed
        app.window.findChild<QAction *>(command)->trigger();
        QWidget *form = shownWindowBesides(&app.window);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(form->parentWidget(), &app.window);
        QRect expected = app.window.frameGeometry();
        // For a form 1000 pixels wide over a main window framed at 100,50 600x400, the expected
        // rectangle is 0,50 1000x400, whose centre is 499,249.
        if (!fits) // centred top to bottom, and starting at the screen's left edge
            expected = QRect(0, expected.top(), form->frameGeometry().width(), expected.height());
        QVERIFY2(sameCentre(form->frameGeometry(), expected),
                 qPrintable(describe(form->frameGeometry()) + QStringLiteral(" on ") + describe(expected)));
        // The new place lies far from the centre, so the second round fails unless opening moves
        // the form back.
        form->move(5, 5); // moved by the user, then closed
        QWidget *target = field.isEmpty() ? form : form->findChild<QWidget *>(field);
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        QVERIFY(app.window.isVisible());
    }
}

void TestFormWindows::aDialogOpensOnTheWindowThatOpenedIt()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    StartedProgram app;
    app.window.findChild<QAction *>(QStringLiteral("action_17"))->trigger();
    CAdministrationUsers *list = app.window.administrationUsers;
    // Moving the list off the main window's centre makes centring on the list differ from centring
    // on the main window.
    list->move(12, 34);
    list->findChild<QPushButton *>(QStringLiteral("addButton"))->click();
    CAdministrationUsersEdit *dialog = list->editForm;
    QVERIFY(dialog->isVisible());
    QVERIFY2(sameCentre(dialog->frameGeometry(), list->frameGeometry()),
             qPrintable(describe(dialog->frameGeometry()) + QStringLiteral(" on ") + describe(list->frameGeometry())));
    // Escape closes the dialog only; the list stays.
    QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("textBox1")), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QVERIFY(list->isVisible());
}

void TestFormWindows::loginWindowIsCentredOnTheScreenAndKeepsEscape()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // The start is required to stop at the login window, which the next check asserts.
    db.writeIni();
    StartedProgram app;
    CConfiguration *login = app.window.config;
    QVERIFY(login->isVisible());
    // availableGeometry leaves out the screen's task bars and panels, as the login window's
    // placement does.
    const QRect screen = login->screen()->availableGeometry();
    QVERIFY2(sameCentre(login->frameGeometry(), screen),
             qPrintable(describe(login->frameGeometry()) + QStringLiteral(" on ") + describe(screen)));
    // Closing the login window would end the program: Escape leaves it open.
    QTest::keyClick(login, Qt::Key_Escape);
    QVERIFY(login->isVisible());
}

// A message that carries the server's words is longer than the screen is
// wide on one line: the box wraps it, instead of squeezing itself into a
// scroll area.
void TestFormWindows::aLongMessageIsWrappedOnTheScreen()
{
    // No program is started here, so the rules are installed directly and the box is checked under
    // them alone.
    installFormWindowRules();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Ошибка"),
                    QStringLiteral("Не удалось прочитать данные из базы данных:\nСервер базы данных недоступен или "
                                   "отказал в подключении: connection to server at \"127.0.0.1\", port 5432 failed: "
                                   "FATAL: database \"vintaro\" is not currently accepting connections"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(!box.findChild<QScrollArea *>());
    const QRect screen = box.screen()->availableGeometry();
    QVERIFY2(screen.contains(box.frameGeometry()), qPrintable(describe(box.frameGeometry())));
    // The label of a QMessageBox that holds its text carries this object name.
    const QLabel *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(text && text->isVisible());
    // At least three lines tall, which holds only when the text wrapped.
    QVERIFY2(text->height() >= 3 * text->fontMetrics().height(), qPrintable(describe(text->geometry())));
    QVERIFY(box.rect().contains(text->geometry()));
}

// A dialog sized for a short name shows a long one on as many lines as it
// takes at the dialog's width, above its button, instead of cutting it off.
void TestFormWindows::wrappedTextGetsTheHeightItNeeds()
{
    installFormWindowRules();
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *name = new NameLabel;
    // 256 copies of one letter with no space to break at, so the label must wrap inside the word.
    name->setText(QString(256, QChar(0x0416)));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(name);
    layout->addWidget(ok);
    // 80 pixels are far too few for the text; the dialog must grow in height while keeping the 760
    // width checked below.
    dialog.resize(760, 80);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.findChild<QScrollArea *>());
    QVERIFY2(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()),
             qPrintable(describe(dialog.frameGeometry())));
    QCOMPARE(dialog.width(), 760);
    // heightForWidth gives the height the label's text needs at its present width; anything less
    // would cut lines off.
    QVERIFY2(name->height() >= name->heightForWidth(name->width()), qPrintable(describe(name->geometry())));
    QVERIFY(name->height() > 3 * name->fontMetrics().height());
    // The button starts below the last line of the name, so the wrapped text does not run under
    // it.
    QVERIFY(ok->geometry().top() >= name->geometry().bottom());
    QVERIFY(dialog.rect().contains(ok->geometry()));
}

QTEST_MAIN(TestFormWindows)
#include "tst_formwindows.moc"
