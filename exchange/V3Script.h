#pragma once

#include "exchange/V3ExchangeTables.h"

#include <QString>
#include <QVariant>
#include <QVector>

// The SQL script that carries the previous version's tables into a database
// of their own: per table one CREATE TABLE line, then one INSERT line per row
// with the values written as literals. The import runs nothing but these
// statements, and the values of each INSERT go to the server bound.
namespace V3Script {

// The script's file name in the working directory.
QString fileName();

// The table's CREATE TABLE statement, one line ending in ";".
QString createTableLine(V3Exchange::Table table);

// The row's INSERT line: texts in single quotes with quotes doubled, a NULL
// text as '', numbers as their text and a NULL number as NULL; the scheme
// picture is always 0.
QString insertLine(V3Exchange::Table table, const QVector<QVariant> &values);

// One statement of a checked script, ready to run.
struct Statement
{
    int line = 0; // where it starts in the file, from 1
    QString sql;  // a CREATE TABLE line of the format, or an INSERT with $n placeholders
    QVector<QVariant> params;
};

// Splits a script into its statements as the format writes them: lines end a
// statement at a final ";"; empty lines, lines starting with "-" and lines
// "GO" are passed over; a line break inside a quoted value belongs to the
// value. Every statement must be one of the CREATE TABLE lines or an INSERT
// of the format with literal values; otherwise the script is refused whole,
// with the line and the reason.
bool parse(const QString &text, QVector<Statement> *statements, int *errorLine, QString *error);

} // namespace V3Script
