/*
 * Starts the whole program through StartedProgram against a TestDatabase and checks the login:
 * from the user stored in vintaro.ini, through the login window's fields and its connection panel,
 * and the role, rights and station it leaves in globals. Each test builds its own database, writes
 * vintaro.ini with db.writeIni or writeIniWithPort, then constructs StartedProgram, which runs the
 * start-up. app.loggedIn() and app.refused() tell whether the main window took over or the login
 * window stayed, and app.boxes records every message box shown. Accounts are inserted with
 * passwords hashed by PasswordHash::hash, except in one test that stores a plain password and
 * watches a login replace it by its hash.
 */
#include "data/CDbConnection.h"
#include "data/PasswordHash.h"
#include "tests/app/StartedProgram.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Needed so the Account enum can be a column type in QTest data.
Q_DECLARE_METATYPE(TestDatabase::Account)

namespace {
// Writes vintaro.ini by hand with the database's own values except for the port, and a login
// section with the administrator, so a working connection logs in at once; a failed check returns
// only from this helper.
void writeIniWithPort(const TestDatabase &db, const QString &port)
{
    QFile ini(QDir(db.workDir()).filePath(QStringLiteral("vintaro.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[Database]\nhost=%1\nport=%2\ndbname=%3\nuser=%4\npassword=%5\n"
                             "[Login]\nuser=admin\npassword=qorst\n")
                  .arg(db.host(), port, db.name(), db.user(), db.password())
                  .toUtf8());
}
}

class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void settingsFileLogsInWithoutTheWindow();
    void withoutLoginInSettingsTheWindowAsks();
    void wrongPasswordThenCorrected();
    void accounts_data();
    void accounts();
    void plainStoredPasswordIsReplacedByItsHash_data();
    void plainStoredPasswordIsReplacedByItsHash();
    void wrongPortThenFixedInPanel();
    void connectionPanelDefaults_data();
    void connectionPanelDefaults();
    void changedConnectionCountsAfterFailedLookup();
    void userRightsAndNetworkComeFromTheirRows();
    void missingRoleKeepsTheWindow();
    void unreadableConfigStopsTheLogin();
    void journalOffWritesNothing();
    void panelAnimationsGrowAndShrink();
    void textFieldsOfferRussianContextMenus();
    void enterLogsInFromAnyField_data();
    void enterLogsInFromAnyField();
};

void TestLogin::settingsFileLogsInWithoutTheWindow()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    StartedProgram app;
    // Logging in from the settings file shows no message box at all.
    QVERIFY(app.boxes.seen().isEmpty());
    QVERIFY(app.loggedIn());
    QVERIFY(app.window.windowState() & Qt::WindowMaximized);
    QCOMPARE(g_mainWindow, &app.window);
    // The administrator role grants all eleven rights, each as 1.
    const int rights[] = {g_isSysCreate, g_isSysEdit,  g_isSysRead,  g_isSysPrint,  g_isSysDelete, g_isCalcCreate,
                          g_isCalcEdit,  g_isCalcRead, g_isCalcPrint, g_isCalcDelete, g_isAdmin};
    for (int right : rights)
        QCOMPARE(right, 1);
    QCOMPARE(g_roleName, QStringLiteral("Администратор"));
    QCOMPARE(g_userStationId, 0);
    QVERIFY(!app.window.valueOfDefault);
    // The maximum time and the voltage list come from the database's configuration, loaded as part
    // of the login.
    QCOMPARE(app.window.config->maxTime, 120.0);
    QVERIFY(!app.window.config->voltages.isEmpty());
    QCOMPARE(app.window.config->voltages.first().value, 0.4);
    // Exactly two journal rows, both of thread 1 with no exception; the last column is true only
    // when the stored time has no fraction of a second.
    QCOMPARE(db.rows(QStringLiteral("SELECT Level, Logger, Message, UserName, Thread, Exception, "
                                    "Date = date_trunc('second', Date) FROM Log ORDER BY Id")),
             (QStringList{QStringLiteral("INFO|Vintaro.Configuration|Загрузка конфигурации прошла успешно|tester|1||t"),
                          QStringLiteral("INFO|Vintaro.Configuration|Загрузка диапазонов|tester|1||t")}));
}

void TestLogin::withoutLoginInSettingsTheWindowAsks()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Without a login in the settings file the window stays open and offers the port from the
    // file.
    db.writeIni();
    StartedProgram app;
    QVERIFY(app.boxes.seen().isEmpty());
    QVERIFY(app.refused());
    QCOMPARE(app.window.config->windowTitle(), QStringLiteral("Авторизация"));
    QCOMPARE(app.field("PortText")->text(), db.port());
    QCOMPARE(app.field("passwordText")->echoMode(), QLineEdit::Password);
    QCOMPARE(app.field("UserPassword")->echoMode(), QLineEdit::Password);
    app.field("UserLogin")->setText(QStringLiteral("admin"));
    app.field("UserPassword")->setText(QStringLiteral("qorst"));
    app.pressStart();
    QVERIFY(app.loggedIn());
}

void TestLogin::wrongPasswordThenCorrected()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("wrong"));
    StartedProgram app;
    // One error box from the login window, CConfiguration, and the wrong password stays in its
    // field for the user to correct.
    QCOMPARE(app.boxes.seen().size(), 1);
    QCOMPARE(app.boxes.seen().first().title, QStringLiteral("Ошибка"));
    QCOMPARE(app.boxes.seen().first().text, QStringLiteral("Логин/пароль не найдены"));
    QCOMPARE(app.boxes.seen().first().window, QStringLiteral("CConfiguration"));
    QVERIFY(app.refused());
    QCOMPARE(app.field("UserPassword")->text(), QStringLiteral("wrong"));
    app.field("UserPassword")->setText(QStringLiteral("qorst"));
    app.pressStart();
    // Still one box after the corrected try: the second attempt raised no error.
    QCOMPARE(app.boxes.seen().size(), 1);
    QVERIFY(app.loggedIn());
}

void TestLogin::accounts_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("administrator") << "admin" << "qorst" << true;
    // Quotes and SQL comment markers in the name or password must not match the administrator's
    // row.
    QTest::newRow("injected password") << "admin" << "' OR '1'='1" << false;
    QTest::newRow("injected name") << "admin' --" << "qorst" << false;
    QTest::newRow("empty password") << "admin" << "" << false;
    // User names match with case, so a capital letter is refused.
    QTest::newRow("name differs in case") << "Admin" << "qorst" << false;
    QTest::newRow("cyrillic with quotes") << "иванов" << "п'ароль" << true;
    QTest::newRow("cyrillic wrong password") << "иванов" << "пароль" << false;
    // A row whose password is empty accepts an empty password, while a row whose password is NULL
    // refuses it.
    QTest::newRow("older row with an empty password") << "пустой" << "" << true;
    QTest::newRow("row without a password") << "никакой" << "" << false;
    // Spaces at both ends, a semicolon, a comma and quotes must all reach the check unchanged from
    // the settings file.
    QTest::newRow("password read whole from the settings file") << "сложный" << " a; b, \"c\" " << true;
}

void TestLogin::accounts()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Users (UserName, FirstName, LastName, SecondName, Position, "
                                   "Password, UserRole, UserLan) VALUES ('иванов', '', 'О''Нил', '', '', '%1', 3, 0)")
                        .arg(PasswordHash::hash(QStringLiteral("п'ароль")))));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Users (UserName, Password, UserRole, UserLan) "
                                   "VALUES ('пустой', '', 3, 0), ('никакой', NULL, 3, 0), ('сложный', '%1', 3, 0)")
                        .arg(PasswordHash::hash(QStringLiteral(" a; b, \"c\" ")))));
    db.writeIni(user, password);
    StartedProgram app;
    QCOMPARE(app.loggedIn(), accepted);
    QCOMPARE(app.refused(), !accepted);
    // The error box appears exactly when the login is refused.
    QCOMPARE(app.boxes.sawText(QStringLiteral("Логин/пароль не найдены")), !accepted);
}

void TestLogin::plainStoredPasswordIsReplacedByItsHash_data()
{
    // The program's own database role (scripts/database) must be able to store the hash too.
    QTest::addColumn<TestDatabase::Account>("account");
    QTest::newRow("superuser") << TestDatabase::Account::Superuser;
    QTest::newRow("own role") << TestDatabase::Account::OwnRole;
}

void TestLogin::plainStoredPasswordIsReplacedByItsHash()
{
    QFETCH(TestDatabase::Account, account);
    TestDatabase db(TestDatabase::Restored, true, account);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // The doubled quote stores the plain password o'ld, with its apostrophe.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Users (UserName, Password, UserRole, UserLan) "
                                   "VALUES ('old', 'o''ld', 1, 0)")));
    db.writeIni(QStringLiteral("old"), QStringLiteral("wrong"));
    {
        StartedProgram app;
        QVERIFY(app.refused());
    }
    // A refused login leaves the plain password as it was.
    QCOMPARE(db.scalar(QStringLiteral("SELECT Password FROM Users WHERE UserName = 'old'")), QStringLiteral("o'ld"));
    db.writeIni(QStringLiteral("old"), QStringLiteral("o'ld"));
    {
        StartedProgram app;
        QVERIFY(app.loggedIn());
    }
    // After a successful login the row holds a hash that verifies against the same password, and a
    // third start logs in against that hash.
    const QString stored = db.scalar(QStringLiteral("SELECT Password FROM Users WHERE UserName = 'old'"));
    QVERIFY(stored != QStringLiteral("o'ld"));
    QVERIFY(PasswordHash::verify(stored, QStringLiteral("o'ld")));
    StartedProgram again;
    QVERIFY(again.loggedIn());
}

void TestLogin::wrongPortThenFixedInPanel()
{
    TestDatabase db(TestDatabase::Restored, false);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Port 1 is used as a port where nothing listens, so the connection is refused.
    writeIniWithPort(db, QStringLiteral("1"));
    StartedProgram app;
    QCOMPARE(app.boxes.seen().size(), 1);
    // Nothing listens there: the cause is said before the client library's words.
    const QString prefix = QStringLiteral("Не удается установить соединение с базой данных: "
                                          "Сервер базы данных недоступен или отказал в подключении: ");
    QCOMPARE(app.boxes.seen().first().title, QStringLiteral("Ошибка"));
    QVERIFY(app.boxes.seen().first().text.startsWith(prefix));
    QVERIFY(app.boxes.seen().first().text.size() > prefix.size());
    // The client library's text reads as whole lines: no tab, no blank or
    // indented line, no line break at the end.
    for (const QString &line : app.boxes.seen().first().text.split(QLatin1Char('\n'))) {
        QVERIFY2(!line.isEmpty() && !line.at(0).isSpace() && !line.contains(QLatin1Char('\t')), qPrintable(line));
        QVERIFY2(!line.at(line.size() - 1).isSpace(), qPrintable(line));
    }
    QVERIFY(app.refused());
    // A failed attempt keeps no open connection behind.
    QVERIFY(!g_dbConnection.conn);
    // Ticking the box opens the connection panel, whose port field is then set right.
    app.window.config->findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    app.field("PortText")->setText(db.port());
    app.pressStart();
    QVERIFY(app.loggedIn());
}

void TestLogin::connectionPanelDefaults_data()
{
    // Each row lists host, database, port, user and password as the panel must show them.
    QTest::addColumn<QByteArray>("ini"); // empty: no vintaro.ini at all
    QTest::addColumn<QStringList>("fields");
    const QStringList defaults{"localhost", "vintaro", "5432", "postgres", "482039"};
    QTest::newRow("no file") << QByteArray() << defaults;
    QTest::newRow("no [Database] block") << QByteArray("[Help]\nfaq=x\n") << defaults;
    QTest::newRow("some keys named")
        << QByteArray("[Database]\nport=6543\nuser=vintaro\n")
        << QStringList{"localhost", "vintaro", "6543", "vintaro", "482039"};
    // A key present with an empty value stays empty instead of taking the default.
    QTest::newRow("an empty value counts") << QByteArray("[Database]\nhost=\npassword=\n")
                                           << QStringList{"", "vintaro", "5432", "postgres", ""};
}

// Where vintaro.ini names no connection value, the panel offers the one of its defaults.
void TestLogin::connectionPanelDefaults()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, fields);
    TestDatabase db(TestDatabase::Restored, false);
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QFile file(QDir(db.workDir()).filePath(QStringLiteral("vintaro.ini")));
    // QFile::remove fails when there is nothing to remove, so this check also needs a vintaro.ini
    // to be present in the work directory.
    QVERIFY(ini.isEmpty() ? file.remove() : file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(ini) > 0);
    file.close();
    StartedProgram app;
    QVERIFY(app.refused());
    QCOMPARE((QStringList{app.field("serverNameText")->text(), app.field("databaseNameText")->text(),
                          app.field("PortText")->text(), app.field("loginText")->text(),
                          app.field("passwordText")->text()}),
             fields);
    if (ini.isEmpty()) {
        app.window.config->findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
        // The panel grows by animation, so the size is waited for before the picture is taken.
        QTRY_COMPARE(app.window.config->size(), QSize(490, 490));
        app.window.config->grab().save(screenshotPath(QStringLiteral("i35_login_defaults.png")));
    }
}

void TestLogin::changedConnectionCountsAfterFailedLookup()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("wrong"));
    StartedProgram app;
    QVERIFY(app.refused());
    // The database name is changed after a failed login, so the next press must reconnect with it;
    // a missing database gives the connection error and the window stays.
    app.field("databaseNameText")->setText(QStringLiteral("no_such_database"));
    app.field("UserPassword")->setText(QStringLiteral("qorst"));
    app.pressStart();
    QVERIFY(app.boxes.sawText(QStringLiteral("Не удается установить соединение с базой данных: ")));
    QVERIFY(app.refused());
    // Putting the right name back lets the same window log in.
    app.field("databaseNameText")->setText(db.name());
    app.pressStart();
    QVERIFY(app.loggedIn());
}

void TestLogin::userRightsAndNetworkComeFromTheirRows()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // The role mixes true, false and NULL; the expected rights show that only true gives 1 and
    // both false and NULL give 0.
    QVERIFY(db.exec(QStringLiteral(
        "INSERT INTO UsersRole (Name, IsSysCreate, IsSysEdit, IsSysRead, IsSysPrint, IsSysDelete, IsCalcCreate, "
        "IsCalcEdit, IsCalcRead, IsCalcPrint, IsCalcDelete, IsAdmin) "
        "VALUES ('Наблюдатель', true, NULL, false, NULL, NULL, NULL, NULL, true, NULL, NULL, false)")));
    const QString roleId = db.scalar(QStringLiteral("SELECT Id FROM UsersRole WHERE Name = 'Наблюдатель'"));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Users (UserName, Password, UserRole, UserLan) "
                                   "VALUES ('guest', '%1', %2, 5)")
                        .arg(PasswordHash::hash(QStringLiteral("g")), roleId)));
    db.writeIni(QStringLiteral("guest"), QStringLiteral("g"));
    StartedProgram app;
    QVERIFY(app.loggedIn());
    QCOMPARE(g_roleId, roleId.toInt());
    // The station number is the user's UserLan value, 5 here.
    QCOMPARE(g_userStationId, 5);
    QCOMPARE(g_roleName, QStringLiteral("Наблюдатель"));
    const int rights[] = {g_isSysCreate, g_isSysEdit,  g_isSysRead,  g_isSysPrint,  g_isSysDelete, g_isCalcCreate,
                          g_isCalcEdit,  g_isCalcRead, g_isCalcPrint, g_isCalcDelete, g_isAdmin};
    const int expected[] = {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    for (int i = 0; i < 11; ++i)
        QCOMPARE(rights[i], expected[i]);
}

void TestLogin::missingRoleKeepsTheWindow()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Role 99 does not exist, so the login fails with one error box and the window stays open.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Users (UserName, Password, UserRole, UserLan) "
                                   "VALUES ('orphan', '%1', 99, 0)")
                        .arg(PasswordHash::hash(QStringLiteral("p")))));
    db.writeIni(QStringLiteral("orphan"), QStringLiteral("p"));
    StartedProgram app;
    QCOMPARE(app.boxes.seen().size(), 1);
    QCOMPARE(app.boxes.seen().first().title, QStringLiteral("Ошибка"));
    QVERIFY(app.refused());
}

void TestLogin::unreadableConfigStopsTheLogin()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // An empty CONFIG table stops the start with one configuration error and leaves the login
    // window up.
    QVERIFY(db.exec(QStringLiteral("DELETE FROM CONFIG")));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    StartedProgram app;
    QCOMPARE(app.boxes.seen().size(), 1);
    QCOMPARE(app.boxes.seen().first().title, QStringLiteral("Ошибка загрузки конфигурации"));
    QCOMPARE(app.boxes.seen().first().text, QStringLiteral("Запуск программы невозможен."));
    QVERIFY(app.refused());
}

void TestLogin::journalOffWritesNothing()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // With the journal switched off nothing is written, not even when the main window closes.
    QVERIFY(db.exec(QStringLiteral("UPDATE CONFIG SET log = 0")));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    {
        StartedProgram app;
        QVERIFY(app.loggedIn());
        app.window.close();
    }
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Log")), QStringLiteral("0"));
}

void TestLogin::panelAnimationsGrowAndShrink()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni();
    StartedProgram app;
    CConfiguration *login = app.window.config;
    // Closed, the window is 490 by 190; with the panel open it grows to 490 by 490 by animation,
    // hence the waiting comparisons.
    QCOMPARE(login->size(), QSize(490, 190));
    auto *panel = login->findChild<QCheckBox *>(QStringLiteral("checkBox"));
    // The caption names what the next click does.
    QCOMPARE(panel->text(), QStringLiteral("Показать дополнительные настройки"));
    panel->setChecked(true);
    QTRY_COMPARE(login->size(), QSize(490, 490));
    QCOMPARE(panel->text(), QStringLiteral("Скрыть дополнительные настройки"));
    panel->setChecked(false);
    QTRY_COMPARE(login->size(), QSize(490, 190));
    QCOMPARE(panel->text(), QStringLiteral("Показать дополнительные настройки"));
}

void TestLogin::textFieldsOfferRussianContextMenus()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni();
    StartedProgram app;
    std::unique_ptr<QMenu> menu(app.field("UserLogin")->createStandardContextMenu());
    QStringList entries;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            entries.append(action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
    QCOMPARE(entries, (QStringList{QStringLiteral("Отменить действие"), QStringLiteral("Повторить действие"),
                                   QStringLiteral("Вырезать"), QStringLiteral("Копировать"),
                                   QStringLiteral("Вставить"), QStringLiteral("Удалить"),
                                   QStringLiteral("Выделить всё")}));
}

void TestLogin::enterLogsInFromAnyField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::newRow("Return in the password") << "UserPassword" << int(Qt::Key_Return);
    QTest::newRow("keypad Enter in the user name") << "UserLogin" << int(Qt::Key_Enter);
    QTest::newRow("Return in the connection panel") << "PortText" << int(Qt::Key_Return);
}

void TestLogin::enterLogsInFromAnyField()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("wrong"));
    StartedProgram app;
    QVERIFY(app.refused());
    // The panel is opened so that the port field is shown and can take the key.
    app.window.config->findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    app.field("UserPassword")->setText(QStringLiteral("qorst"));
    // The window is made active so the key press reaches a focused window and its default button.
    QApplication::setActiveWindow(app.window.config);
    QVERIFY(QTest::qWaitForWindowActive(app.window.config));
    // The start button is the window's default, which is what lets Return and keypad Enter press
    // it from any field.
    QVERIFY(app.window.config->findChild<QPushButton *>(QStringLiteral("pushButton"))->isDefault());
    // Keypad Enter is sent with KeypadModifier, as a real keypad sends it; Return goes without a
    // modifier.
    QTest::keyClick(app.field(field.toLatin1().constData()), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier
                                                                                               : Qt::NoModifier);
    QVERIFY(app.loggedIn());
    // Only the box from the wrong password at start-up is seen: the keyed login raised none.
    QCOMPARE(app.boxes.seen().size(), 1); // the first, wrong password only
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
