/*
 * Fills in the CRefBookEditBase hooks for dialogs of the network tree. Before an add, it runs the
 * concrete dialog's name query and asks the user's consent if that query finds a row. After a
 * save, it has the main window's substation tree rebuilt.
 */
#include "handbook/CNetworkEditBase.h"

#include "data/CDbConnection.h"
#include "handbook/CsubstationLineForm.h"
#include "handbook/HandbookLink.h"

#include <QMessageBox>

CNetworkEditBase::CNetworkEditBase(QWidget *parent)
    : CRefBookEditBase(parent)
{
}

CsubstationLineForm *CNetworkEditBase::tree()
{
    return g_handbookLink->substationLineForm;
}

bool CNetworkEditBase::mayWrite(bool adding)
{
    // Edits skip the name check.
    if (!adding)
        return true;
    const NameCheck check = nameCheck();
    PGresult *result = nullptr;
    const int rows = g_dbConnection.execQueryParams(check.query.sql, check.query.values, result);
    g_dbConnection.clearResult(result);
    // No row found, or a failed query, lets the add go ahead without a question.
    if (rows < 1)
        return true;
    return QMessageBox::question(this, QStringLiteral("Вопрос"), check.question, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void CNetworkEditBase::refreshBook()
{
    tree()->updateTree();
}
