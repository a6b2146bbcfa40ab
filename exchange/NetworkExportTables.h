#pragma once

#include <QString>
#include <QStringList>

// The row elements of the network export file, one per section in the order the
// sections stand in the file: the table each is read from, the column its rows
// are looked up by, and the names of its column elements, one per result column
// by position. Element names are the file's own and differ from a few columns.
struct NetworkExportTable
{
    QString rowElement;
    QString table;
    QString keyColumn;
    int keyPosition = 0;
    QStringList columns;
};

namespace NetworkExport {

enum Section {
    Station,
    Substation,
    Line,
    Voltage,
    LineSegment,
    TypeWires,
    BetaTable,
    MarkWires,
    ClassWires,
    Task,
    Transformator,
    Opory,
    SectionCount
};

const NetworkExportTable &table(Section section);

} // namespace NetworkExport
