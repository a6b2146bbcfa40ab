#pragma once

#include <QString>

class CDbConnection;

// A transaction for statements that must succeed or fail together: BEGIN when
// made, COMMIT by commit(), ROLLBACK when the object goes without a commit.
class CDbTransaction
{
public:
    explicit CDbTransaction(CDbConnection &db);
    ~CDbTransaction();
    CDbTransaction(const CDbTransaction &) = delete;
    CDbTransaction &operator=(const CDbTransaction &) = delete;

    bool isOpen() const { return m_open; }
    // False, with the server's reason in error(), when BEGIN or COMMIT failed.
    bool commit();
    QString error() const { return m_error; }

private:
    CDbConnection &m_db;
    bool m_open = false;
    QString m_error;
};
