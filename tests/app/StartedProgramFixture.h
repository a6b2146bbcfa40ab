#pragma once

#include "data/PasswordHash.h"
#include "tests/app/StartedProgram.h"
#include "tests/support/SlotWarnings.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

#include <memory>

// Adds the user `user` with the password "p", whose role has every right but
// the three calculation rights given; `network` binds the user to one electric
// network (0: none).
inline bool addUser(const TestDatabase &db, const QString &user, bool create, bool edit, bool remove, int network = 0)
{
    const auto text = [](bool right) { return right ? QStringLiteral("true") : QStringLiteral("false"); };
    return db.exec(QStringLiteral("INSERT INTO UsersRole (Name, IsSysCreate, IsSysEdit, IsSysRead, IsSysPrint, "
                                  "IsSysDelete, IsCalcCreate, IsCalcEdit, IsCalcRead, IsCalcPrint, IsCalcDelete, "
                                  "IsAdmin) VALUES ('%1', true, true, true, true, true, %2, %3, true, true, %4, false)")
                       .arg(user, text(create), text(edit), text(remove)))
           && db.exec(QStringLiteral("INSERT INTO Users (UserName, Password, UserRole, UserLan) "
                                     "SELECT '%1', '%2', Id, %3 FROM UsersRole WHERE Name = '%1'")
                          .arg(user, PasswordHash::hash(QStringLiteral("p")))
                          .arg(network));
}

// What the tests that drive the started program through its windows share: a
// fresh copy of the restored database for each test function, the program
// logged in when the test starts it, and a failed test when a form's
// on_<object>_<signal> slot found no signal. A test class derives from it
// beside QObject, calls openDatabase() in init() and closeProgram() in cleanup().
class StartedProgramFixture
{
protected:
    void openDatabase()
    {
        m_slotWarnings.reset(new SlotWarnings);
        m_db.reset(new TestDatabase);
        QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    }

    void closeProgram()
    {
        m_app.reset();
        m_db.reset();
        const QStringList warnings = m_slotWarnings->seen();
        m_slotWarnings.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void start(const QString &user = QStringLiteral("admin"), const QString &password = QStringLiteral("qorst"))
    {
        m_db->writeIni(user, password);
        m_app.reset(new StartedProgram);
        QVERIFY(m_app->loggedIn());
    }

    void startWithJournal(const QString &user = QStringLiteral("admin"),
                          const QString &password = QStringLiteral("qorst"))
    {
        start(user, password);
        setJournal(true);
    }

    void setJournal(bool on)
    {
        QVERIFY(m_db->exec(QStringLiteral("UPDATE CONFIG SET log = %1").arg(on ? 1 : 0)));
        m_app->window.config->loadConfig();
    }

    std::unique_ptr<SlotWarnings> m_slotWarnings;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<StartedProgram> m_app;
};
