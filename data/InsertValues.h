#pragma once

#include <QString>
#include <QVector>

// One value of an INSERT's VALUES list as the script writes it.
struct InsertValue
{
    QString text;        // unquoted, with doubled quotes undone; null for NULL
    bool quoted = false; // written as '...' or N'...'
};

// The values of the first VALUES list of an INSERT statement, in order; empty
// when the statement has none. Quotes are honoured, so a text may hold "," or "'".
QVector<InsertValue> parseInsertValues(const QString &statement);
