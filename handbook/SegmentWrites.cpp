/*
 * Builds and runs LINESEGMENT writes that carry a condition from lineInUsersNetwork, so a row
 * outside the user's network is neither added nor changed. The network's value, g_userStationId,
 * is bound as the last parameter.
 */
#include "handbook/SegmentWrites.h"

#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/UserAccess.h"

#include <QMessageBox>

QString insertSegmentSql()
{
    return QStringLiteral("INSERT INTO LINESEGMENT (Name, l_id, length, p_count, t_w_id) "
                          "SELECT $1, $2::int, $3::float8, $4::int, $5::int WHERE ")
           + lineInUsersNetwork(QStringLiteral("$2::int"), 6);
}

QVector<QVariant> withUsersNetwork(QVector<QVariant> values)
{
    values << g_userStationId;
    return values;
}

bool writeOneSegment(QWidget *parent, const QString &statement, QVector<QVariant> values, int l_s_id)
{
    // The key and network parameters follow the caller's values: with three values the key is $4
    // and the network $5.
    const int keyParam = values.size() + 1;
    values << l_s_id << g_userStationId;
    const QString sql = statement + QStringLiteral(" WHERE l_s_id=$%1 AND ").arg(keyParam)
                        + lineInUsersNetwork(QStringLiteral("l_id"), keyParam + 1);
    QString error;
    int changed = 0;
    if (g_dbConnection.execCommandParams(sql, values, error, &changed) != PGRES_COMMAND_OK) {
        QMessageBox::critical(parent, QStringLiteral("Ошибка"), error);
        return false;
    }
    // A statement that ran but matched no row means the segment is gone or lies in another
    // network.
    if (changed == 0) {
        QMessageBox::critical(parent, QStringLiteral("Ошибка"),
                              unreachedRowMessage(QStringLiteral("SELECT 1 FROM LINESEGMENT WHERE l_s_id=$1"), l_s_id));
        return false;
    }
    return true;
}
