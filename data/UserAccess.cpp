/*
 * Checks the logged-in user's calculation rights from global flags, and builds SQL fragments that
 * confine a statement to the user's electric network, plus the messages for a write that reached
 * no row.
 */
#include "data/UserAccess.h"

#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/DeletedRecordMessage.h"

#include <QMessageBox>

namespace {
QString param(int number)
{
    // Number 3 gives "$3::int", so the bound network id compares as an integer.
    return QStringLiteral("$%1::int").arg(number);
}
}

bool hasUserRight(UserRight right)
{
    // Only the calculation flags are read, and only the value 1 grants a right.
    switch (right) {
    case UserRight::Create:
        return g_isCalcCreate == 1;
    case UserRight::Edit:
        return g_isCalcEdit == 1;
    case UserRight::Delete:
        return g_isCalcDelete == 1;
    }
    return false;
}

bool checkUserRight(QWidget *parent, UserRight right)
{
    if (hasUserRight(right))
        return true;
    const QString what = right == UserRight::Create ? QStringLiteral("добавления")
                         : right == UserRight::Edit ? QStringLiteral("изменения")
                                                    : QStringLiteral("удаления");
    QMessageBox::warning(parent, QStringLiteral("Внимание"),
                         QStringLiteral("Недостаточно прав для %1 записей.").arg(what));
    return false;
}

QString networkIsUsers(const QString &networkId, int networkParam)
{
    const QString bound = param(networkParam);
    // With networkParam 2 and networkId "bs_id" this gives "($2::int = 0 OR bs_id = $2::int)".
    return QStringLiteral("(%1 = 0 OR %2 = %1)").arg(bound, networkId);
}

QString substationInUsersNetwork(const QString &substationId, int networkParam)
{
    const QString bound = param(networkParam);
    return QStringLiteral("(%1 = 0 OR %2 IN (SELECT sbs_id FROM SUBSTATION WHERE bs_id = %1))").arg(bound, substationId);
}

QString lineInUsersNetwork(const QString &lineId, int networkParam)
{
    const QString bound = param(networkParam);
    return QStringLiteral("(%1 = 0 OR %2 IN (SELECT NL.l_id FROM LINE NL JOIN SUBSTATION NS ON NS.sbs_id = NL.sbs_id "
                          "WHERE NS.bs_id = %1))")
        .arg(bound, lineId);
}

QString unreachedRowMessage(const QString &existsSql, const QVariant &key)
{
    PGresult *result = nullptr;
    // A row still found by its key exists but lies outside the user's network; otherwise it counts
    // as deleted.
    const int rows = g_dbConnection.execQueryParams(existsSql, {key}, result);
    g_dbConnection.clearResult(result);
    return rows > 0 ? otherNetworkMessage() : deletedRecordMessage();
}

QString otherNetworkMessage()
{
    return QStringLiteral("Запись относится к другой электрической сети: у пользователя нет доступа к ней.");
}

QString noInsertedRowMessage(const PGresult *result, const QString &existsSql, const QVariant &key)
{
    // A missing or failed result means the server refused the insert, so its failure text is
    // returned instead of probing the parent row.
    if (!result || PQresultStatus(result) != PGRES_TUPLES_OK)
        return g_dbConnection.lastFailure();
    return unreachedRowMessage(existsSql, key);
}
