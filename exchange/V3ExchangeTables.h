#pragma once

#include <QString>
#include <QVector>

// The twelve tables of the previous version's database as its exchange file
// and its SQL script carry them, in the order both are written (alphabetical).
// Each column element takes the source row's value at a fixed position; the
// scheme picture is never read and always written as "0".
struct V3Column
{
    QString element;
    int position; // kConstantZero: the text "0" whatever the row holds
};

struct V3Table
{
    QString sourceTable; // as the previous version's queries name it
    QString rowElement;
    QVector<V3Column> columns;
};

namespace V3Exchange {

const int kConstantZero = -1;

enum Table {
    BetaTable,
    ClassWires,
    Line,
    LineSegment,
    MarkWires,
    Scheme,
    Station,
    Substation,
    Task,
    TrosWire,
    TypeWires,
    Voltage,
    TableCount
};

const V3Table &table(Table t);

// The progress line of an export before its count.
QString savedLinePrefix(Table t);

} // namespace V3Exchange
