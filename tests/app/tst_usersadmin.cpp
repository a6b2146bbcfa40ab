/*
 * Drives the real users administration window of a started program against a test database: it
 * clicks buttons, fills fields of the users list and its edit dialog, then checks the stored rows,
 * the journal's last line and the message boxes the program showed. Before each test, init builds
 * a fresh database holding one extra user, petrov, and starts the program logged in as admin with
 * the users list opened. The helpers find every widget by its object name, so they depend on the
 * names of the forms' children. After each test, cleanup destroys the program before its database.
 */
#include "app/CAdministrationUsers.h"
#include "app/CAdministrationUsersEdit.h"
#include "data/CurrentUser.h"
#include "data/PasswordHash.h"
#include "tests/app/StartedProgram.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// Qt Test calls init and cleanup around every test slot, so each test gets its own database,
// program and petrov row.
class tst_usersadmin : public QObject
{
    Q_OBJECT

private:
    // Created in init and reset in cleanup only after m_app, so the program never runs against a
    // destroyed database.
    std::unique_ptr<TestDatabase> m_db;
    // Replaced by startAs whenever a test logs in again, for example as a newly added user.
    std::unique_ptr<StartedProgram> m_app;
    // Kept as text, because it is only ever pasted into SQL and compared with query results.
    QString m_petrovId;
    // Written verbatim into petrov's row, so tests can check that an edit left the Password column
    // byte for byte unchanged.
    const QString m_petrovHash = PasswordHash::hash(QStringLiteral("старый"));

    // Reached through the main window of the current program, so it is only valid while m_app
    // holds a program.
    CAdministrationUsers *list() const { return m_app->window.administrationUsers; }
    // Adding and editing both open this one form, which the list owns.
    CAdministrationUsersEdit *dialog() const { return list()->editForm; }
    QTableWidget *table() const { return list()->findChild<QTableWidget *>(QStringLiteral("tableWidget1")); }
    QLineEdit *field(const char *name) const { return dialog()->findChild<QLineEdit *>(QLatin1String(name)); }
    QComboBox *combo(const char *name) const { return dialog()->findChild<QComboBox *>(QLatin1String(name)); }
    // The checks after a press read its effects (rows, journal, boxes) straight away, with no
    // event loop run in between.
    void press(QWidget *form, const char *button) const
    {
        form->findChild<QPushButton *>(QLatin1String(button))->click();
    }

    // Restarts the program under new credentials and reopens the users list, which is where every
    // test begins.
    void startAs(const QString &login, const QString &password)
    {
        // The old program is destroyed before the ini is rewritten and a new one is started.
        m_app.reset();
        m_db->writeIni(login, password);
        m_app.reset(new StartedProgram);
        QVERIFY(m_app->loggedIn());
        // Triggering this action must show the users list, as the next check demands.
        m_app->window.findChild<QAction *>(QStringLiteral("action_17"))->trigger();
        QVERIFY(list()->isVisible());
    }
    // Clicks the list row of a login, as the user would before editing or deleting.
    void clickRow(const QString &login)
    {
        // Matches any cell whose whole text equals the login; the first hit decides the row.
        const QList<QTableWidgetItem *> found = table()->findItems(login, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(login));
        const QRect cell = table()->visualItemRect(found.first());
        // Selects the row through a real mouse click on the cell's centre, so the list's own
        // selection handling runs.
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    void fillNewUser(const QString &login, const QString &password)
    {
        press(list(), "addButton");
        QVERIFY(dialog()->isVisible());
        // The apostrophe tests that quotes reach the database intact; the row check later expects
        // "О'Нил".
        field("textBox1")->setText(QStringLiteral("О'Нил"));
        field("textBox4")->setText(QStringLiteral("Шон"));
        field("textBox5")->setText(QStringLiteral("Патрикович"));
        field("textBox6")->setText(QStringLiteral("Диспетчер"));
        field("textBox2")->setText(login);
        field("textBox3")->setText(password);
        // The role is chosen by the id in the item's data, not by its shown name.
        combo("comboBox1")->setCurrentIndex(combo("comboBox1")->findData(3));
    }
    QString lastJournalLine() const
    {
        // rows gives each row as its fields joined by '|'; value(0) yields an empty string when
        // the journal is empty.
        return m_db->rows(QStringLiteral("SELECT Logger, Message FROM Log ORDER BY Id DESC LIMIT 1")).value(0);
    }

private slots:
    void init();
    void cleanup();
    void addedUserIsStoredExactlyAndLogsIn_data();
    void addedUserIsStoredExactlyAndLogsIn();
    void refusedInputKeepsTheDialogAndStoresNothing_data();
    void refusedInputKeepsTheDialogAndStoresNothing();
    void textsAreCutToTheirColumnWidths();
    void editingShowsNoPasswordAndKeepsIt();
    void editingSelectsTheRoleById();
    void deleting_data();
    void deleting();
    void networksOfAnAdministratorBoundToOne();
    void editedUserKeepsItsRow();
    void userDeletedMeanwhile_data();
    void userDeletedMeanwhile();
    void mainAdministratorKeepsAdministration_data();
    void mainAdministratorKeepsAdministration();
    void passwordIsMasked();
};

void tst_usersadmin::init()
{
    m_db.reset(new TestDatabase);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    // petrov gets role 2 and network 0 and stores the precomputed hash, not a plain password.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Users (UserName, FirstName, LastName, SecondName, Position, "
                                      "Password, UserRole, UserLan) VALUES ('petrov', 'Пётр', 'Петров', "
                                      "'Петрович', 'Инженер', '%1', 2, 0)")
                           .arg(m_petrovHash)));
    m_petrovId = m_db->scalar(QStringLiteral("SELECT Id FROM Users WHERE UserName = 'petrov'"));
    // These credentials end up in the ini the program reads when it logs in.
    startAs(QStringLiteral("admin"), QStringLiteral("qorst"));
}

void tst_usersadmin::cleanup()
{
    // The program goes first, while its database still exists.
    m_app.reset();
    m_db.reset();
}

void tst_usersadmin::addedUserIsStoredExactlyAndLogsIn_data()
{
    // An empty value leaves the network combo at "Все", which the test expects to store 0.
    QTest::addColumn<QString>("network"); // empty: left at "Все"
    QTest::newRow("all networks") << QString();
    QTest::newRow("one network") << QStringLiteral("Северная сеть");
}

void tst_usersadmin::addedUserIsStoredExactlyAndLogsIn()
{
    QFETCH(QString, network);
    // The id stored for "Все"; replaced by the new station's id when a network is named.
    QString networkId = QStringLiteral("0");
    if (!network.isEmpty()) {
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO STATION (name) VALUES ('%1')").arg(network)));
        // The largest id is taken to be the station just inserted.
        networkId = m_db->scalar(QStringLiteral("SELECT max(id) FROM STATION"));
    }
    fillNewUser(QStringLiteral("иванов"), QStringLiteral("п'ароль"));
    QCOMPARE(combo("comboBox2")->currentText(), QStringLiteral("Все"));
    if (!network.isEmpty())
        combo("comboBox2")->setCurrentIndex(combo("comboBox2")->findText(network));
    press(dialog(), "pushButton");
    // No message box means the dialog accepted the input.
    QVERIFY(m_app->boxes.seen().isEmpty());
    QVERIFY(!dialog()->isVisible());

    // Every field is stored as typed, apostrophe included, and UserLan is the chosen network's id.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT LastName, FirstName, SecondName, Position, UserRole, UserLan "
                                       "FROM Users WHERE UserName = 'иванов'")),
             QStringList(QStringLiteral("О'Нил|Шон|Патрикович|Диспетчер|3|") + networkId));
    const QString stored = m_db->scalar(QStringLiteral("SELECT Password FROM Users WHERE UserName = 'иванов'"));
    // The plain password must not appear, yet the stored value must verify against it as a hash.
    QVERIFY(!stored.contains(QStringLiteral("п'ароль")));
    QVERIFY(PasswordHash::verify(stored, QStringLiteral("п'ароль")));
    QCOMPARE(lastJournalLine(),
             QStringLiteral("Vintaro.AdministrationUsersEdit|Данные в таблицу пользователя добавлены"));
    QCOMPARE(table()->findItems(QStringLiteral("иванов"), Qt::MatchExactly).size(), 1);

    // Logging in as the new user proves the stored hash works; the globals then hold the user's
    // role and network.
    startAs(QStringLiteral("иванов"), QStringLiteral("п'ароль"));
    QCOMPARE(g_roleId, 3);
    QCOMPARE(g_userStationId, networkId.toInt());
}

void tst_usersadmin::refusedInputKeepsTheDialogAndStoresNothing_data()
{
    QTest::addColumn<bool>("editing"); // petrov edited, else a new user
    QTest::addColumn<QString>("emptied"); // a field left empty
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("position");
    // Non-empty rows add this check under the name no_forbidden_position, and the refusal box must
    // carry that name.
    QTest::addColumn<QString>("constraint"); // a server rule that refuses the row
    QTest::addColumn<QString>("message");

    const QString fill = QStringLiteral("Заполните все поля");
    const QString forbidden = QStringLiteral("CHECK (Position <> 'запрет')");
    QTest::newRow("add, no surname") << false << "textBox1" << "sidorov" << "Инженер" << QString() << fill;
    QTest::newRow("add, no password") << false << "textBox3" << "sidorov" << "Инженер" << QString() << fill;
    QTest::newRow("add, login taken") << false << QString() << "petrov" << "Инженер" << QString()
                                      << QStringLiteral("Пользователь с логином \"petrov\" уже существует");
    QTest::newRow("add, server refuses") << false << QString() << "sidorov" << "запрет" << forbidden
                                         << QStringLiteral("no_forbidden_position");
    QTest::newRow("edit, no surname") << true << "textBox1" << "petrov" << "Инженер" << QString() << fill;
    QTest::newRow("edit, login taken") << true << QString() << "admin" << "Инженер" << QString()
                                       << QStringLiteral("Пользователь с логином \"admin\" уже существует");
    QTest::newRow("edit, server refuses") << true << QString() << "petrov" << "запрет" << forbidden
                                          << QStringLiteral("no_forbidden_position");
}

void tst_usersadmin::refusedInputKeepsTheDialogAndStoresNothing()
{
    QFETCH(bool, editing);
    QFETCH(QString, emptied);
    QFETCH(QString, login);
    QFETCH(QString, position);
    QFETCH(QString, constraint);
    QFETCH(QString, message);

    // The position "запрет" then breaks the rule, so the server itself refuses the insert or
    // update.
    if (!constraint.isEmpty())
        QVERIFY(m_db->exec(QStringLiteral("ALTER TABLE Users ADD CONSTRAINT no_forbidden_position ") + constraint));
    // Snapshots of all users and of the journal, compared after the press to prove nothing was
    // written.
    const QString allUsers = QStringLiteral("SELECT * FROM Users ORDER BY Id");
    const QStringList users = m_db->rows(allUsers);
    const QString journal = lastJournalLine();
    if (editing) {
        clickRow(QStringLiteral("petrov"));
        press(list(), "editButton");
        field("textBox2")->setText(login);
        // The edit dialog opens with an empty password field, so one is typed here.
        field("textBox3")->setText(QStringLiteral("пароль"));
    } else {
        fillNewUser(login, QStringLiteral("пароль"));
    }
    field("textBox6")->setText(position);
    if (!emptied.isEmpty())
        field(emptied.toLatin1().constData())->clear();
    press(dialog(), "pushButton");

    // Exactly one error box, raised by the edit dialog, which stays open with the typed login
    // still in place.
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка"));
    QVERIFY2(m_app->boxes.sawText(message), qPrintable(m_app->boxes.seen().first().text));
    QCOMPARE(m_app->boxes.seen().first().window, QStringLiteral("CAdministrationUsersEdit"));
    QVERIFY(dialog()->isVisible());
    QCOMPARE(field("textBox2")->text(), login);
    QCOMPARE(m_db->rows(allUsers), users);
    QCOMPARE(lastJournalLine(), journal);
}

void tst_usersadmin::textsAreCutToTheirColumnWidths()
{
    fillNewUser(QStringLiteral("иванов"), QStringLiteral("пароль"));
    // 51 copies of one non-ASCII letter, one more than the 50 the stored columns are expected to
    // hold.
    for (const char *name : {"textBox1", "textBox4", "textBox5", "textBox6", "textBox2"})
        field(name)->setText(QString(51, QChar(0x0436))); // as if pasted
    press(dialog(), "pushButton");
    QVERIFY(m_app->boxes.seen().isEmpty());
    // The login is cut to 50 as well, so the row is looked up by 50 letters.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT char_length(LastName), char_length(FirstName), "
                                       "char_length(SecondName), char_length(Position) FROM Users "
                                       "WHERE UserName = '%1'")
                            .arg(QString(50, QChar(0x0436)))),
             QStringList(QStringLiteral("50|50|50|50")));
}

void tst_usersadmin::editingShowsNoPasswordAndKeepsIt()
{
    clickRow(QStringLiteral("petrov"));
    press(list(), "editButton");
    QVERIFY(dialog()->isVisible());
    // Editing fills the fields from the row but leaves the password empty.
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Изменить выбранного пользователя"));
    QCOMPARE(field("textBox1")->text(), QStringLiteral("Петров"));
    QCOMPARE(field("textBox3")->text(), QString());

    field("textBox4")->setText(QStringLiteral("Павел")); // a blank-only position counts as filled
    field("textBox6")->setText(QStringLiteral(" "));
    press(dialog(), "pushButton");
    QVERIFY(m_app->boxes.seen().isEmpty());
    const QString row = QStringLiteral("SELECT FirstName, Position, Password FROM Users WHERE Id = ") + m_petrovId;
    // A blank password field keeps the stored hash exactly as it was.
    QCOMPARE(m_db->rows(row), QStringList(QStringLiteral("Павел| |") + m_petrovHash));
    QCOMPARE(lastJournalLine(), QStringLiteral("Vintaro.AdministrationUsersEdit|Данные в таблице пользователи изменены"));

    clickRow(QStringLiteral("petrov"));
    press(list(), "editButton");
    // A typed password replaces the hash with a new one for that password.
    field("textBox3")->setText(QStringLiteral("новый"));
    press(dialog(), "pushButton");
    const QString stored = m_db->scalar(QStringLiteral("SELECT Password FROM Users WHERE Id = ") + m_petrovId);
    QVERIFY(PasswordHash::verify(stored, QStringLiteral("новый")));
}

void tst_usersadmin::editingSelectsTheRoleById()
{
    // A second role named like role 3, given to petrov.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO UsersRole (Name) SELECT Name FROM UsersRole WHERE Id = 3")));
    // Two roles now share a name; the dialog must pick petrov's role by its id.
    const QString twin = m_db->scalar(QStringLiteral("SELECT max(Id) FROM UsersRole"));
    QVERIFY(m_db->exec(QStringLiteral("UPDATE Users SET UserRole = %1 WHERE Id = %2").arg(twin, m_petrovId)));
    // Refills the list so it reflects the role changed behind its back.
    list()->fillTable();
    clickRow(QStringLiteral("petrov"));
    press(list(), "editButton");
    // The combo holds the twin's id, not the first role with the same name.
    QCOMPARE(combo("comboBox1")->currentData().toString(), twin);
    press(dialog(), "pushButton");
    // Saving untouched keeps the twin id, not the id of the first role with that name.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT UserRole FROM Users WHERE Id = ") + m_petrovId), twin);
}

void tst_usersadmin::deleting_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("refusal"); // a server rule that refuses the delete
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("deleted");

    const QString ask = QStringLiteral("Удалить запись?");
    // The main administrator is refused before any question, so the only box is the refusal.
    QTest::newRow("main administrator") << "admin" << int(QMessageBox::Yes) << QString()
                                        << QStringList({"Невозможно удалить основного администратора"}) << false;
    QTest::newRow("answered no") << "petrov" << int(QMessageBox::No) << QString() << QStringList({ask}) << false;
    QTest::newRow("answered yes") << "petrov" << int(QMessageBox::Yes) << QString() << QStringList({ask}) << true;
    // A trigger raising an exception makes the server refuse every delete after the user has said
    // yes.
    QTest::newRow("server refuses")
        << "petrov" << int(QMessageBox::Yes)
        << QStringLiteral("CREATE FUNCTION keep_users() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'users_kept'; "
                          "END $$ LANGUAGE plpgsql; CREATE TRIGGER keep BEFORE DELETE ON Users "
                          "FOR EACH ROW EXECUTE FUNCTION keep_users()")
        << QStringList({ask, "users_kept"}) << false;
}

void tst_usersadmin::deleting()
{
    QFETCH(QString, login);
    QFETCH(int, answer);
    QFETCH(QString, refusal);
    QFETCH(QStringList, messages);
    QFETCH(bool, deleted);

    if (!refusal.isEmpty())
        QVERIFY(m_db->exec(refusal));
    const QString id = m_db->scalar(QStringLiteral("SELECT Id FROM Users WHERE UserName = '%1'").arg(login));
    const QString journal = lastJournalLine();
    // The answer given to the confirmation box when it appears.
    m_app->boxes.answer(QMessageBox::StandardButton(answer));
    clickRow(login);
    press(list(), "deleteButton");

    // Boxes are checked in order, each one raised by the list window.
    QCOMPARE(m_app->boxes.seen().size(), messages.size());
    for (int i = 0; i < messages.size(); ++i) {
        QVERIFY2(m_app->boxes.seen()[i].text.contains(messages[i]), qPrintable(m_app->boxes.seen()[i].text));
        QCOMPARE(m_app->boxes.seen()[i].window, QStringLiteral("CAdministrationUsers"));
    }
    // The question speaks Russian down to Qt's own buttons.
    if (messages.first() == QStringLiteral("Удалить запись?"))
        QCOMPARE(m_app->boxes.seen().first().buttons, QStringList({QStringLiteral("Да"), QStringLiteral("Нет")}));
    // count(*) of the id shows whether the row is gone.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Users WHERE Id = ") + id),
             deleted ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(table()->findItems(login, Qt::MatchExactly).isEmpty(), deleted);
    // The journal gains a line with the id only after a successful delete.
    QCOMPARE(lastJournalLine(),
             deleted ? QStringLiteral("Vintaro.AdministrationUsers|Удаление записи с id:") + id : journal);
}

void tst_usersadmin::networksOfAnAdministratorBoundToOne()
{
    // Ties admin (Id 1) to network 1 and gives sidorov another network, then restarts so the login
    // sees the change.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO STATION (name) VALUES ('Другая сеть');"
                                      "UPDATE Users SET UserLan = 1 WHERE Id = 1;"
                                      "INSERT INTO Users (UserName, FirstName, LastName, SecondName, Position, "
                                      "Password, UserRole, UserLan) SELECT 'sidorov', 'С', 'С', 'С', 'С', "
                                      "'x', 2, max(id) FROM STATION")));
    const QString other = m_db->scalar(QStringLiteral("SELECT max(id) FROM STATION"));
    startAs(QStringLiteral("admin"), QStringLiteral("qorst"));

    press(list(), "addButton");
    // An administrator bound to a network is offered only that network when adding.
    QCOMPARE(combo("comboBox2")->count(), 1);
    QCOMPARE(combo("comboBox2")->currentData().toInt(), 1);
    // The add dialog is left through pushButton_2 before the edits.
    press(dialog(), "pushButton_2");

    // Each keeps a network the list would not offer: "Все" and the other network.
    const QList<QPair<QString, QString>> kept = {{QStringLiteral("petrov"), QStringLiteral("0")},
                                                 {QStringLiteral("sidorov"), other}};
    for (const auto &user : kept) {
        clickRow(user.first);
        press(list(), "editButton");
        // The combo shows the user's stored network even though the list would not offer it, and
        // saving keeps it.
        QCOMPARE(combo("comboBox2")->currentData().toString(), user.second);
        field("textBox3")->setText(QStringLiteral("пароль"));
        press(dialog(), "pushButton");
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT UserLan FROM Users WHERE UserName = '%1'").arg(user.first)),
                 user.second);
    }
    // The combo still names the last user's network after the loop.
    QCOMPARE(combo("comboBox2")->currentText(), QStringLiteral("Другая сеть"));
    QVERIFY(m_app->boxes.seen().isEmpty());
}

void tst_usersadmin::editedUserKeepsItsRow()
{
    // The server puts an updated row at the end of its table; the list keeps
    // the order of the ids all the same (the login has just updated the
    // administrator's row, the edit updates petrov's).
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Users (UserName, FirstName, LastName, SecondName, Position, "
                                      "Password, UserRole, UserLan) VALUES "
                                      "('sidorov', 'С', 'Сидоров', 'С', 'Техник', 'x', 2, 0),"
                                      "('kozlov', 'К', 'Козлов', 'К', 'Мастер', 'x', 2, 0)")));
    const QStringList logins = {QStringLiteral("admin"), QStringLiteral("petrov"), QStringLiteral("sidorov"),
                                QStringLiteral("kozlov")};
    // Column 4 of the table holds the login.
    const auto shownLogins = [this] {
        QStringList shown;
        for (int row = 0; row < table()->rowCount(); ++row)
            shown.append(table()->item(row, 4)->text());
        return shown;
    };
    list()->fillTable();
    QCOMPARE(shownLogins(), logins);

    // The rectangle of row 1 is taken once and reused after the edit to prove petrov did not move.
    const QRect petrovRow = table()->visualRect(table()->model()->index(1, 2));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, petrovRow.center());
    press(list(), "editButton");
    QCOMPARE(field("textBox2")->text(), QStringLiteral("petrov"));
    field("textBox6")->setText(QStringLiteral("Старший инженер"));
    press(dialog(), "pushButton");
    QVERIFY(m_app->boxes.seen().isEmpty());
    QCOMPARE(shownLogins(), logins);

    // The same row, clicked again, still edits petrov.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, petrovRow.center());
    press(list(), "editButton");
    QCOMPARE(field("textBox2")->text(), QStringLiteral("petrov"));
    QCOMPARE(field("textBox6")->text(), QStringLiteral("Старший инженер"));
}

void tst_usersadmin::userDeletedMeanwhile_data()
{
    QTest::addColumn<bool>("editing"); // else deleting
    QTest::newRow("edit") << true;
    QTest::newRow("delete") << false;
}

void tst_usersadmin::userDeletedMeanwhile()
{
    QFETCH(bool, editing);
    // Journal snapshot, compared at the end to prove nothing was logged.
    const QString journal = lastJournalLine();
    m_app->boxes.answer(QMessageBox::Yes);
    clickRow(QStringLiteral("petrov"));
    if (editing) {
        press(list(), "editButton");
        field("textBox4")->setText(QStringLiteral("Павел"));
    }
    // petrov vanishes after being selected, as if another session had deleted him.
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM Users WHERE Id = ") + m_petrovId));
    const QStringList users = m_db->rows(QStringLiteral("SELECT * FROM Users ORDER BY Id"));
    // The cast gives both branches one pointer type, which the conditional operator needs.
    press(editing ? static_cast<QWidget *>(dialog()) : list(), editing ? "pushButton" : "deleteButton");

    const QString gone = QStringLiteral("Запись не найдена: она удалена.");
    QCOMPARE(m_app->boxes.seen().last().title, QStringLiteral("Ошибка"));
    QCOMPARE(m_app->boxes.seen().last().text, gone);
    // A delete first asks for confirmation, answered Yes above, so two boxes appear instead of
    // one.
    QCOMPARE(m_app->boxes.seen().size(), editing ? 1 : 2); // a delete asks first
    QCOMPARE(m_db->rows(QStringLiteral("SELECT * FROM Users ORDER BY Id")), users);
    QCOMPARE(lastJournalLine(), journal);
    QVERIFY(!dialog()->isVisible());
    // The list is refreshed and no longer shows petrov.
    QVERIFY(table()->findItems(QStringLiteral("petrov"), Qt::MatchExactly).isEmpty());
}

void tst_usersadmin::mainAdministratorKeepsAdministration_data()
{
    QTest::addColumn<QString>("role"); // the role chosen for the main administrator
    QTest::addColumn<bool>("accepted");
    QTest::newRow("engineer, no administration") << "2" << false;
    QTest::newRow("dispatcher, no administration") << "5" << false;
    QTest::newRow("administrator") << "1" << true;
    // "new" makes the test create a further role flagged IsAdmin and use its id.
    QTest::newRow("another administering role") << "new" << true;
}

void tst_usersadmin::mainAdministratorKeepsAdministration()
{
    QFETCH(QString, role);
    QFETCH(bool, accepted);
    if (role == QLatin1String("new")) {
        // RETURNING Id makes the insert give back the new role's id as a scalar.
        role = m_db->scalar(QStringLiteral("INSERT INTO UsersRole (Name, IsAdmin) VALUES ('Второй администратор', true) "
                                           "RETURNING Id"));
        QVERIFY(!role.isEmpty());
    }
    const QString admin = QStringLiteral("SELECT UserRole FROM Users WHERE Id = 1");
    const QString journal = lastJournalLine();
    clickRow(QStringLiteral("admin"));
    press(list(), "editButton");
    combo("comboBox1")->setCurrentIndex(combo("comboBox1")->findData(role.toInt()));
    // Confirms the role was found in the combo, since findData returns -1 for an absent id.
    QCOMPARE(combo("comboBox1")->currentData().toString(), role);
    press(dialog(), "pushButton");
    // An administering role is saved without any box, and the test ends here.
    if (accepted) {
        QVERIFY(m_app->boxes.seen().isEmpty());
        QCOMPARE(m_db->scalar(admin), role);
        return;
    }
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка"));
    QCOMPARE(m_app->boxes.seen().first().text,
             QStringLiteral("Невозможно лишить основного администратора права администрирования"));
    QVERIFY(dialog()->isVisible());
    // A refused role leaves the main administrator at role 1 and adds no journal line.
    QCOMPARE(m_db->scalar(admin), QStringLiteral("1"));
    QCOMPARE(lastJournalLine(), journal);
}

void tst_usersadmin::passwordIsMasked()
{
    press(list(), "addButton");
    field("textBox3")->setText(QStringLiteral("тайна"));
    // The password field masks its text both when adding and when editing.
    QCOMPARE(field("textBox3")->echoMode(), QLineEdit::Password);
    QVERIFY(!field("textBox3")->displayText().contains(QStringLiteral("тайна")));
    // pushButton_2 leaves the add dialog before petrov is opened for editing.
    press(dialog(), "pushButton_2");
    clickRow(QStringLiteral("petrov"));
    press(list(), "editButton");
    QCOMPARE(field("textBox3")->echoMode(), QLineEdit::Password);
}

// QTEST_MAIN builds a widget application object, which the windows under test need.
QTEST_MAIN(tst_usersadmin)
#include "tst_usersadmin.moc"
