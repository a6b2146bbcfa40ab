#include "data/CDbTransaction.h"

#include "data/CDbConnection.h"

CDbTransaction::CDbTransaction(CDbConnection &db)
    : m_db(db)
{
    m_open = m_db.execCommand(QStringLiteral("BEGIN"), m_error) == PGRES_COMMAND_OK;
}

CDbTransaction::~CDbTransaction()
{
    if (!m_open)
        return;
    QString ignored;
    m_db.execCommand(QStringLiteral("ROLLBACK"), ignored);
}

bool CDbTransaction::commit()
{
    if (!m_open)
        return false;
    // A COMMIT that fails has ended the transaction all the same.
    m_open = false;
    return m_db.execCommand(QStringLiteral("COMMIT"), m_error) == PGRES_COMMAND_OK;
}
