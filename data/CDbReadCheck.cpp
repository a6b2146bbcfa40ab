/*
 * Each check registers with the connection for its lifetime. The connection passes a failed read's
 * cause to every registered check and will not reopen while any of them has failed. Only the first
 * cause is kept, and report() shows it once.
 */
#include "data/CDbReadCheck.h"

#include "data/CDbConnection.h"
#include "data/FormWindows.h"

#include <QMessageBox>

CDbReadCheck::CDbReadCheck(CDbConnection &db)
    : m_db(db)
{
    m_db.m_checks.append(this);
}

CDbReadCheck::CDbReadCheck()
    : CDbReadCheck(g_dbConnection)
{
}

CDbReadCheck::~CDbReadCheck()
{
    m_db.m_checks.removeOne(this);
}

void CDbReadCheck::noteFailure(const QString &cause)
{
    if (m_failed)
        return;
    m_failed = true;
    m_error = cause;
}

QString CDbReadCheck::message() const
{
    return QStringLiteral("Не удалось прочитать данные из базы данных:\n") + m_error;
}

bool CDbReadCheck::report(QWidget *window)
{
    if (!m_failed)
        return false;
    // Checks are appended as they are constructed, so first() is the outermost one still alive;
    // inner checks return true without a box.
    if (m_db.m_checks.first() == this && !m_reported) {
        m_reported = true;
        QMessageBox::critical(messageParent(window), QStringLiteral("Ошибка"), message());
    }
    return true;
}
