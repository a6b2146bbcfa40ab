#pragma once

#include <QString>

class CDbConnection;
class QWidget;

// Watches the queries a window runs to fill itself, so that a read that
// failed (a lost connection, a refused statement) is told from a table
// without rows, and said once. Checks nest: only the outermost one shows the
// failure, so one action of the user gives one message however many reads
// failed under it. While a read under a check has failed, a connection the
// server ended is not opened again: the action fails as a whole.
class CDbReadCheck
{
public:
    explicit CDbReadCheck(CDbConnection &db);
    CDbReadCheck();
    ~CDbReadCheck();
    CDbReadCheck(const CDbReadCheck &) = delete;
    CDbReadCheck &operator=(const CDbReadCheck &) = delete;

    bool failed() const { return m_failed; }
    // Why the first failed read failed, in the server's words.
    QString error() const { return m_error; }
    // The message that says so.
    QString message() const;
    // When a read failed, says so over the window ("Ошибка"), unless an outer
    // check will; true when a read failed.
    bool report(QWidget *window);

private:
    friend class CDbConnection;
    void noteFailure(const QString &cause);

    CDbConnection &m_db;
    bool m_failed = false;
    bool m_reported = false;
    QString m_error;
};
