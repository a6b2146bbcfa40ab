#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class QWidget;

// Writes of LINESEGMENT rows from the network tree, the task panel and the
// segment editor, each limited to the logged-in user's network.

// Adds one segment: name, l_id, length, p_count and t_w_id as $1 to $5, the
// user's network as $6; nothing is added to a line of another network.
QString insertSegmentSql();
// The values of insertSegmentSql, or of a statement that ends in the
// network's value, followed by the user's network.
QVector<QVariant> withUsersNetwork(QVector<QVariant> values);

// Runs statement (an UPDATE ... SET or a DELETE FROM of LINESEGMENT) for the
// one segment l_s_id, limited to the user's network. A refused statement, or a
// segment that is gone or lies in another network, is shown over parent
// ("Ошибка") and gives false.
bool writeOneSegment(QWidget *parent, const QString &statement, QVector<QVariant> values, int l_s_id);
