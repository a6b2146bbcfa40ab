/*
 * The constructor opens the transaction and records whether BEGIN succeeded. The destructor rolls
 * back only then, discarding any error.
 */
#include "data/CDbReadSnapshot.h"

#include "data/CDbConnection.h"

CDbReadSnapshot::CDbReadSnapshot(CDbConnection &db)
    : m_db(db)
{
    m_open = m_db.execCommand(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"), m_error)
             == PGRES_COMMAND_OK;
}

CDbReadSnapshot::~CDbReadSnapshot()
{
    if (!m_open)
        return;
    QString ignored;
    m_db.execCommand(QStringLiteral("ROLLBACK"), ignored);
}
