#pragma once

#include <QString>

class CDbConnection;

// A read-only transaction at REPEATABLE READ: every query run on the connection
// while it is open sees the database as it stood at the first one, so rows read
// by key in several passes stay consistent with each other. It is rolled back
// when the object goes (nothing was written).
class CDbReadSnapshot
{
public:
    explicit CDbReadSnapshot(CDbConnection &db);
    ~CDbReadSnapshot();
    CDbReadSnapshot(const CDbReadSnapshot &) = delete;
    CDbReadSnapshot &operator=(const CDbReadSnapshot &) = delete;

    bool isOpen() const { return m_open; }
    // The server's reason when the snapshot could not be opened.
    QString error() const { return m_error; }

private:
    CDbConnection &m_db;
    bool m_open = false;
    QString m_error;
};
