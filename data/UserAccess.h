#pragma once

#include <QString>
#include <QVariant>

class QWidget;
struct pg_result;
typedef struct pg_result PGresult;

// What the logged-in user may change: the rights of the role and the electric
// network the user is bound to. Windows hide what the user may not use; the
// commands check again, so that no way round a hidden button writes a row.

enum class UserRight { Create, Edit, Delete };

bool hasUserRight(UserRight right);
// True when the role has the right; otherwise says so over parent ("Внимание") and gives false.
bool checkUserRight(QWidget *parent, UserRight right);

// SQL conditions that keep a statement inside the user's network, so that a
// window opened before a change cannot reach another network's rows either.
// networkParam is the number of the bound value that carries g_userStationId
// (0, a user bound to no network, passes every row). The expression names the
// id being tested: a column or a cast bound value such as "$2::int".
QString networkIsUsers(const QString &networkId, int networkParam);
QString substationInUsersNetwork(const QString &substationId, int networkParam);
QString lineInUsersNetwork(const QString &lineId, int networkParam);

// What to say when a write found no row: the row is gone, or it lies in
// another network. existsSql selects the row by its key, bound as $1.
QString unreachedRowMessage(const QString &existsSql, const QVariant &key);
QString otherNetworkMessage();
// Why an INSERT ... SELECT ... RETURNING kept to the user's network gave no
// row: the server's refusal, or the parent row (existsSql, key) is gone or
// lies in another network.
QString noInsertedRowMessage(const PGresult *result, const QString &existsSql, const QVariant &key);
