#pragma once

#include "tests/support/PrivateHome.h"

#include <QString>
#include <QTemporaryDir>

// A fresh database on the test run's private server, copied from the template
// that the real restore routine built (or empty, for restore tests). The
// process moves into a temporary working directory holding a vintaro.ini that
// points at the new database, gets a private home (so the program or shell a
// test runs never touches the user's files), and g_dbConnection is connected
// to the database.
class TestDatabase
{
public:
    enum Content { Restored, Empty };
    // Who the program logs in as: the server's superuser, or a role of the
    // database's own, made as scripts/database makes the program's role (it
    // logs in and owns this one with everything in it; no superuser, no
    // creating databases or roles).
    enum class Account { Superuser, OwnRole };
    explicit TestDatabase(Content content = Restored, bool connect = true, Account account = Account::Superuser);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    QString name() const { return m_name; }
    QString host() const { return m_host; }
    QString port() const { return m_port; }
    // The account the program uses: the own role's where there is one.
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    QString workDir() const { return m_dir.path(); }

    // Writes vintaro.ini of the working directory; the [Login] block is added when given.
    void writeIni(const QString &loginUser = QString(), const QString &loginPassword = QString(),
                  const QString &extra = QString()) const;
    // Runs SQL on a connection of its own, as user() (for arranging and inspecting).
    bool exec(const QString &sql, QString *error = nullptr) const;
    // As the server's administrator: whether new connections to the database
    // are let in, and ending every connection to it (waiting until they are gone).
    bool allowConnections(bool allowed);
    bool endConnections();
    // As the server's administrator: an empty database of that name owned by
    // user(), as scripts/database makes the script import's for the role.
    bool createOwnedDatabase(const QString &database);
    // First cell of the first row, or a null string.
    QString scalar(const QString &sql) const;
    // Every row, cells joined by '|'.
    QStringList rows(const QString &sql) const;

private:
    // As the server's superuser, on `database`.
    bool adminExec(const QString &sql, const QString &database = QStringLiteral("postgres"));
    bool makeOwnRole();
    PrivateHome m_home;
    QString m_host, m_port, m_user, m_password, m_name, m_error, m_oldDir;
    QString m_adminUser, m_adminPassword, m_role;
    QTemporaryDir m_dir;
    bool m_ok = false;
};
