/*
 * Drives the started program's main window through the object names of its menus, actions and tool
 * buttons, and checks what each command shows, journals, opens or reloads. Each slot builds its
 * own TestDatabase and writes the ini the program reads at start: the user, the password and,
 * where given, a help section. Only then does it make StartedProgram, so the database and the ini
 * must be ready first. UrlRecorder collects the addresses the program asks to open in urls.opened,
 * and app.boxes records message boxes, so tests compare what a user would see. The journal test
 * reads the Log table directly and compares it row by row.
 */
#include "data/PasswordHash.h"
#include "tests/app/StartedProgram.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/UrlRecorder.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

namespace {
// True when the named QMenu's entry in the menu bar is visible. A menu with that object name must
// exist in the window.
bool entryVisible(const MainWindow &window, const char *menu)
{
    return window.findChild<QMenu *>(QLatin1String(menu))->menuAction()->isVisible();
}

bool buttonVisible(const MainWindow &window, const char *button)
{
    return window.findChild<QToolButton *>(QLatin1String(button))->isVisible();
}

// Fires the named QAction as a menu click would. Its connected slots run before trigger() returns.
void trigger(const MainWindow &window, const char *action)
{
    window.findChild<QAction *>(QLatin1String(action))->trigger();
}

// Every command with a journal line: object name, level, line, and the lines
// the window it opens journals when it shows (level|category|message), if any.
struct Journaled
{
    const char *object;
    const char *level;
    const char *message;
    // Lines the opened window journals as it shows, written as level|category|message, or nullptr
    // for none. They are expected in this order after the command's own line.
    const char *shownLine = nullptr;
    const char *secondShownLine = nullptr;
};
// Tool buttons that open the same window as a menu action journal the same message. For example,
// toolButton and action_5 both give the archive line.
const Journaled journaled[] = {
    {"action_27", "INFO", "Открытие формы: Экспорт из БД MS SQL ПК Винтаро 3"},
    {"action_MS_SQL_CE_3", "INFO", "Открытие формы: Экспорт из БД MS SQL CE ПК Винтаро 3"},
    {"action_28", "INFO", "Открытие формы: Экспорт из БД ПК Винтаро 4"},
    {"action_23", "INFO", "Открытие формы: Импорт из архива старого формата"},
    {"action_24", "INFO", "Открытие формы: Импорт из архива расчетов"},
    {"action_26", "INFO", "Открытие формы: Импорт из архива ПК Винтаро 3"},
    {"action_5", "INFO", "Открытие формы: Архив задач"},
    {"action_6", "DEBUG", "Открытие формы: Классы напряжений",
     "DEBUG|Vintaro.handbook.classUVlForm|Инициализация компонентов"},
    {"action_8", "DEBUG", "Открытие формы: Марка провода",
     "DEBUG|Vintaro.handbook.markWiresForm|Марка провода: Инициализация компонентов"},
    {"action_10", "DEBUG", "Открытие формы: Тип провода"},
    {"action_2", "DEBUG", "Открытие формы: Типы трансформаторов",
     "INFO|Vintaro.handbook.TypeTransformator|Инициализация компонентов"},
    {"action_25", "DEBUG", "Открытие формы: Типы опор", "INFO|Vintaro.handbook.typeOpory|Инициализация компонентов"},
    {"action_12", "DEBUG", "Открытие формы: Скорость ветра",
     "DEBUG|Vintaro.handbook.CwindSpeedForm|Скорость ветра: Инициализация компонентов"},
    {"action_13", "DEBUG", "Открытие формы: Схемы плавки",
     "DEBUG|Vintaro.handbook.fusionSchemeForm|Инициализация компонентов"},
    {"action_14", "INFO", "Открытие формы: Нормативные документы"},
    {"action_15", "INFO", "Главная форма: Открытие окна конфигурации БД"},
    {"action_16", "INFO", "Главная форма: Открытие окна диапазоны"},
    {"action_17", "INFO", "Открытие формы: Пользователи"},
    {"action_18", "INFO", "Открытие формы: Роли"},
    {"action_19", "INFO", "Открытие формы: Журнал"},
    {"action_20", "INFO", "Главная форма: Открытие справки"},
    {"action_21", "INFO", "Открытие страницы: Обратная связь"},
    {"action_22", "INFO", "Главная форма: Открытие окна о программы"},
    {"toolButton", "INFO", "Открытие формы: Архив задач"},
    {"toolButton_2", "INFO", "Открытие формы: Подстанции и линии",
     "DEBUG|Vintaro.handbook.substationLineForm|Инициализация компонентов",
     "INFO|Vintaro.handbook.substationLineForm|Обновление TreeView"},
    {"toolButton_4", "INFO", "Главная форма: Открытие окна конфигурации БД"},
    {"toolButton_5", "INFO", "Главная форма: Открытие окна диапазоны"},
    {"toolButton_6", "INFO", "Главная форма: Открытие справки"},
};

// Help section for the ini. With both keys present, the FAQ and feedback entries are visible and
// their values are the addresses expected in urls.opened. Without it,
// helpEntriesWithoutAddressesAreHidden shows them hidden.
const QString helpIni = QStringLiteral("[Help]\nfaq=https://vintaro.example/faq.cshtml\n"
                                       "feedback=https://vintaro.example/feedback.cshtml\n");
}

// Each slot starts its own database and program, so slots share no state.
class TestMenus : public QObject
{
    Q_OBJECT
private slots:
    void rightsShowMenusAndButtons_data();
    void rightsShowMenusAndButtons();
    void everyCommandJournalsWhenTheJournalIsOn();
    void helpEntriesOpenTheirAddresses();
    void helpThatCannotOpenSaysWhy_data();
    void helpThatCannotOpenSaysWhy();
    void helpEntriesWithoutAddressesAreHidden();
    void rangesCommandReloadsTheRanges();
    void exitRunsTheCloseSequence();
};

// Each row varies only system reading, calculation reading and administration. Every other right
// in the inserted role stays true.
void TestMenus::rightsShowMenusAndButtons_data()
{
    QTest::addColumn<bool>("sysRead");
    QTest::addColumn<bool>("calcRead");
    QTest::addColumn<bool>("admin");
    QTest::newRow("every right") << true << true << true;
    // Keeps administration while both reading rights are off, to show the admin menu does not
    // depend on them.
    QTest::newRow("no reading rights") << false << false << true;
    QTest::newRow("no administration") << true << true << false;
    QTest::newRow("reference books only") << false << true << false;
}

void TestMenus::rightsShowMenusAndButtons()
{
    QFETCH(bool, sysRead);
    QFETCH(bool, calcRead);
    QFETCH(bool, admin);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Turns a flag into the SQL literal true or false. For example, sysRead false puts false in
    // the IsSysRead column.
    const auto text = [](bool right) { return right ? QStringLiteral("true") : QStringLiteral("false"); };
    QVERIFY(db.exec(QStringLiteral("INSERT INTO UsersRole (Name, IsSysCreate, IsSysEdit, IsSysRead, IsSysPrint, "
                                   "IsSysDelete, IsCalcCreate, IsCalcEdit, IsCalcRead, IsCalcPrint, IsCalcDelete, "
                                   "IsAdmin) VALUES ('Проба', true, true, %1, true, true, true, true, %2, true, true, %3)")
                        .arg(text(sysRead), text(calcRead), text(admin))));
    // Links user probe to the role by looking up its Id. The password is stored as
    // PasswordHash::hash gives it, so logging in with p succeeds.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Users (UserName, Password, UserRole, UserLan) "
                                   "SELECT 'probe', '%1', Id, 0 FROM UsersRole WHERE Name = 'Проба'")
                        .arg(PasswordHash::hash(QStringLiteral("p")))));
    // Makes the program log in as probe when it starts, which is why this comes before
    // StartedProgram.
    db.writeIni(QStringLiteral("probe"), QStringLiteral("p"));
    StartedProgram app;
    QVERIFY(app.loggedIn());
    // The configuration menu and its two tool buttons follow system reading, the reference-book
    // menu follows calculation reading, and the admin menu follows IsAdmin.
    QCOMPARE(entryVisible(app.window, "menu_config"), sysRead);
    QCOMPARE(buttonVisible(app.window, "toolButton_4"), sysRead);
    QCOMPARE(buttonVisible(app.window, "toolButton_5"), sysRead);
    QCOMPARE(entryVisible(app.window, "menu_handbook"), calcRead);
    QCOMPARE(entryVisible(app.window, "menu_admin"), admin);
    // These menus and buttons must be visible for every role in the table, whatever its flags.
    for (const char *always : {"menu_file", "menu_2", "menu_substation", "menu_7"})
        QVERIFY2(entryVisible(app.window, always), always);
    for (const char *always : {"toolButton_8", "toolButton", "toolButton_2", "toolButton_3", "toolButton_6"})
        QVERIFY2(buttonVisible(app.window, always), always);
    // The archive command stays enabled even for the row with no reading rights.
    QVERIFY(app.window.findChild<QAction *>(QStringLiteral("action_5"))->isEnabled());
}

// Runs every command in journaled twice. With journaling on, it expects exactly the command's line
// followed by its shown lines. With journaling off, it expects no rows at all once the reload
// lines are removed.
void TestMenus::everyCommandJournalsWhenTheJournalIsOn()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"), helpIni);
    // Present only so help commands in the sweep find a handler and open without refusal boxes.
    UrlRecorder urls({QStringLiteral("file"), QStringLiteral("https")});
    StartedProgram app;
    QVERIFY(app.loggedIn());
    // %1 takes the highest Log Id before the command, so only rows that command added are read, in
    // the order they were written.
    const QString lastLine = QStringLiteral("SELECT Level, Logger, Message FROM Log WHERE Id > %1 ORDER BY Id");
    for (bool journalOn : {true, false}) {
        // loadConfig must follow the update, or the window keeps the journal setting it read
        // before.
        QVERIFY(db.exec(QStringLiteral("UPDATE CONFIG SET log = %1").arg(journalOn ? 1 : 0)));
        app.window.config->loadConfig();
        for (const Journaled &command : journaled) {
            // coalesce turns an empty Log into 0, so the next query then reads every row with Id >
            // 0.
            const QString before = db.scalar(QStringLiteral("SELECT coalesce(max(Id), 0) FROM Log"));
            // An object name belongs either to a tool button or to an action. A button is clicked
            // so its own slot runs.
            if (auto *button = app.window.findChild<QToolButton *>(QLatin1String(command.object)))
                button->click();
            else
                trigger(app.window, command.object);
            // Hides every other visible top-level window so windows opened by one command do not
            // stay open into the next.
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window != &app.window && window->isVisible())
                    window->hide();
            // Reloading the configuration and the ranges journals lines of their own.
            QStringList rows = db.rows(lastLine.arg(before));
            rows.removeAll(QStringLiteral("INFO|Vintaro.Configuration|Загрузка диапазонов"));
            rows.removeAll(QStringLiteral("INFO|Vintaro.Configuration|Загрузка конфигурации прошла успешно"));
            QStringList expected;
            // With journaling off, expected stays empty, so any leftover row means the command
            // journals whatever the flag says.
            if (journalOn) {
                // For action_6, this gives its DEBUG line from the main window followed by the
                // line its form journals on showing.
                expected << QStringLiteral("%1|Vintaro.MainWindow|%2")
                                .arg(QLatin1String(command.level), QString::fromUtf8(command.message));
                for (const char *shown : {command.shownLine, command.secondShownLine})
                    if (shown)
                        expected << QString::fromUtf8(shown);
            }
            // Comparing whole lists checks count and order together. The object name is printed on
            // failure.
            QVERIFY2(rows == expected, command.object);
        }
    }
    const QString count = QStringLiteral("SELECT count(*) FROM Log");
    QVERIFY(db.exec(QStringLiteral("UPDATE CONFIG SET log = 1")));
    app.window.config->loadConfig();
    // These three commands must add no Log row even with journaling on. Counting the whole table
    // catches a row of any kind.
    const QString before = db.scalar(count);
    for (const char *silent : {"action_4", "actionFAQ"})
        trigger(app.window, silent);
    app.window.findChild<QToolButton *>(QStringLiteral("toolButton_8"))->click();
    QCOMPARE(db.scalar(count), before);
}

// Makes an empty manual PDF under doc, fires the four help commands, and expects their addresses
// in firing order with no message box.
void TestMenus::helpEntriesOpenTheirAddresses()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"), helpIni);
    // mkdir returns false if doc already exists, so the work directory must start without it.
    QVERIFY(QDir(db.workDir()).mkdir(QStringLiteral("doc")));
    QFile manualFile(QDir(db.workDir()).absoluteFilePath(QStringLiteral("doc/Руководство_пользователя_Винтаро_4_0.pdf")));
    // An empty file is enough, since the test compares only the address the program asks to open.
    QVERIFY(manualFile.open(QIODevice::WriteOnly));
    manualFile.close();
    UrlRecorder urls({QStringLiteral("file"), QStringLiteral("https")});
    StartedProgram app;
    // Both entries are visible because helpIni gives both addresses.
    QVERIFY(app.window.findChild<QAction *>(QStringLiteral("actionFAQ"))->isVisible());
    QVERIFY(app.window.findChild<QAction *>(QStringLiteral("action_21"))->isVisible());
    trigger(app.window, "action_20");
    trigger(app.window, "actionFAQ");
    trigger(app.window, "action_21");
    app.window.findChild<QToolButton *>(QStringLiteral("toolButton_6"))->click();
    const QUrl manual =
        QUrl::fromLocalFile(QDir(db.workDir()).absoluteFilePath(QStringLiteral("doc/Руководство_пользователя_Винтаро_4_0.pdf")));
    // The manual comes first and last because action_20 and toolButton_6 both open it.
    QCOMPARE(urls.opened, (QList<QUrl>{manual, QUrl(QStringLiteral("https://vintaro.example/faq.cshtml")),
                                       QUrl(QStringLiteral("https://vintaro.example/feedback.cshtml")), manual}));
    QVERIFY(app.boxes.seen().isEmpty());
}

// Without a handler the test platform's desktop refuses every address, as a
// desktop without a browser or a PDF reader would.
void TestMenus::helpThatCannotOpenSaysWhy_data()
{
    // The command is either a tool button's or an action's object name. manualPresent only matters
    // for the manual rows.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("manualPresent");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // %1: the manual's full path

    // A missing manual gives the not-found text under the file-error title. The tool button row
    // checks that the button takes the same path as the menu.
    QTest::newRow("no manual") << "action_20" << false << QStringLiteral("Ошибка файла")
                               << QStringLiteral("Руководство пользователя не найдено:\n%1");
    QTest::newRow("no manual, tool button") << "toolButton_6" << false << QStringLiteral("Ошибка файла")
                                            << QStringLiteral("Руководство пользователя не найдено:\n%1");
    // With the file present, the refused open gives a different text, still naming the full path.
    QTest::newRow("manual refused") << "action_20" << true << QStringLiteral("Ошибка файла")
                                    << QStringLiteral("Не удалось открыть руководство пользователя:\n%1");
    // Pages use the plain error title and quote the address from helpIni.
    QTest::newRow("FAQ refused") << "actionFAQ" << false << QStringLiteral("Ошибка")
                                 << QStringLiteral("Не удалось открыть страницу:\nhttps://vintaro.example/faq.cshtml");
    QTest::newRow("feedback refused")
        << "action_21" << false << QStringLiteral("Ошибка")
        << QStringLiteral("Не удалось открыть страницу:\nhttps://vintaro.example/feedback.cshtml");
}

void TestMenus::helpThatCannotOpenSaysWhy()
{
    QFETCH(QString, command);
    QFETCH(bool, manualPresent);
    QFETCH(QString, title);
    QFETCH(QString, text);

    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"), helpIni);
    // Built even when the file is absent, because the expected text embeds it.
    const QString manual = QDir(db.workDir()).absoluteFilePath(QStringLiteral("doc/Руководство_пользователя_Винтаро_4_0.pdf"));
    if (manualPresent) {
        QVERIFY(QDir(db.workDir()).mkdir(QStringLiteral("doc")));
        // The file is closed when it goes out of scope at the end of this block, before the
        // program starts.
        QFile file(manual);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // No UrlRecorder is made, so every open the program attempts here is refused.
    StartedProgram app;
    QVERIFY(app.loggedIn());
    if (auto *button = app.window.findChild<QToolButton *>(command))
        button->click();
    else
        trigger(app.window, command.toLatin1().constData());
    // Exactly one box must appear, so the refusal is reported once.
    QCOMPARE(app.boxes.seen().size(), 1);
    QCOMPARE(app.boxes.seen().first().title, title);
    // Only texts with %1 take the path. For example, "no manual" expects the not-found line and
    // then the absolute path of the PDF under the work directory's doc folder.
    QCOMPARE(app.boxes.seen().first().text, text.contains(QLatin1String("%1")) ? text.arg(manual) : text);
}

void TestMenus::helpEntriesWithoutAddressesAreHidden()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // No help section here, so neither page address is set.
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    StartedProgram app;
    QVERIFY(app.loggedIn());
    QVERIFY(!app.window.findChild<QAction *>(QStringLiteral("actionFAQ"))->isVisible());
    QVERIFY(!app.window.findChild<QAction *>(QStringLiteral("action_21"))->isVisible());
    // The manual entry needs no address and stays visible.
    QVERIFY(app.window.findChild<QAction *>(QStringLiteral("action_20"))->isVisible());
}

// The range row is inserted after start, so the loaded ranges lack it and rangeValue gives 0.0.
// After action_16 reloads the ranges, the default 7.5 is read.
void TestMenus::rangesCommandReloadsTheRanges()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    StartedProgram app;
    QVERIFY(app.loggedIn());
    QVERIFY(db.exec(QStringLiteral("INSERT INTO RANGES (id, sname, parametr, defaultZnach, minZnach, maxZnach) "
                                   "VALUES (9999, 'probe', 'проба', 7.5, 1, 10)")));
    QCOMPARE(app.window.config->rangeValue(QStringLiteral("probe"), QStringLiteral("def")), 0.0);
    trigger(app.window, "action_16");
    QCOMPARE(app.window.config->rangeValue(QStringLiteral("probe"), QStringLiteral("def")), 7.5);
}

// action_3 hides the window, writes gui.ini into the current directory, and journals the exit line
// as the newest Log row.
void TestMenus::exitRunsTheCloseSequence()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    StartedProgram app;
    QVERIFY(app.loggedIn());
    // Checks the file is absent before the exit, so finding it afterwards proves the exit wrote
    // it.
    QVERIFY(!QFile::exists(QStringLiteral("gui.ini")));
    trigger(app.window, "action_3");
    QVERIFY(!app.window.isVisible());
    QVERIFY(QFile::exists(QStringLiteral("gui.ini")));
    QCOMPARE(db.scalar(QStringLiteral("SELECT Message FROM Log ORDER BY Id DESC LIMIT 1")),
             QStringLiteral("Выход из приложения"));
}

// Creates the QApplication the widgets need, then runs every slot in declaration order.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
