/*
 * Builds, once and on first use, the fixed description of the twelve exchange tables: each gets
 * its source table name, its row element name and its columns, with each column bound to a
 * position in a source row. byPosition numbers a plain column list from 0 in the order given, so a
 * column's position is its place in that list. SCHEME is spelt out by hand because its picture
 * column takes kConstantZero instead of position 3, while the columns after it keep positions 4
 * and 5. table() hands out a reference into the one shared vector, indexed by the Table
 * enumerator, and savedLinePrefix builds the export's progress text from the row element.
 */
#include "exchange/V3ExchangeTables.h"

namespace V3Exchange {

namespace {

// Numbers the columns 0, 1, 2 … in list order, so {"id", "name", "val"} gives id→0, name→1, val→2.
// The rows handed to the writer must therefore carry their values in this same order.
QVector<V3Column> byPosition(std::initializer_list<const char *> elements)
{
    QVector<V3Column> columns;
    int position = 0;
    for (const char *element : elements)
        columns.append({QLatin1String(element), position++});
    return columns;
}

QVector<V3Table> makeTables()
{
    // Sized to TableCount and filled by enumerator index, so every enumerator below TableCount
    // needs an entry here. Without one, its table stays default-constructed, with no names and no
    // columns.
    QVector<V3Table> tables(TableCount);
    tables[BetaTable] = {QStringLiteral("beta_table"), QStringLiteral("BETA_TABLE"), byPosition({"id", "name", "val"})};
    tables[ClassWires] = {QStringLiteral("classwires"), QStringLiteral("CLASSWIRES"), byPosition({"id", "name"})};
    tables[Line] = {QStringLiteral("LINE"), QStringLiteral("LINE"),
                    byPosition({"l_id", "name", "sbs_id", "sbs_id_2", "vlt_id"})};
    tables[LineSegment] = {QStringLiteral("LINESEGMENT"), QStringLiteral("LINESEGMENT"),
                           byPosition({"l_s_id", "name", "l_id", "length", "p_count", "t_w_id"})};
    tables[MarkWires] = {QStringLiteral("MARKWIRES"), QStringLiteral("MARKWIRES"),
                         byPosition({"mk_w_id", "name", "description", "c_w_id"})};
    // The picture at position 3 stays behind.
    tables[Scheme] = {QStringLiteral("SCHEME"),
                      QStringLiteral("SCHEME"),
                      {{QStringLiteral("scheme_id"), 0},
                       {QStringLiteral("name"), 1},
                       {QStringLiteral("description"), 2},
                       {QStringLiteral("img"), kConstantZero},
                       {QStringLiteral("t_sc_id"), 4},
                       {QStringLiteral("numPosition"), 5}}};
    tables[Station] = {QStringLiteral("STATION"), QStringLiteral("STATION"), byPosition({"id", "name"})};
    tables[Substation] = {QStringLiteral("SUBSTATION"), QStringLiteral("SUBSTATION"),
                          byPosition({"sbs_id", "name", "bs_id"})};
    tables[Task] = {QStringLiteral("TASK"), QStringLiteral("TASK"),
                    byPosition({"task_id", "l_id", "l_segment", "scheme_id", "vlt_id", "i_pt", "Xsys1", "Xsys2",
                                "Rsys1", "Rsys2", "Rzaz1", "Rzaz2", "Rzem", "Upg1", "Upg2", "Xyd", "culc_rezalt",
                                "data_calc", "user_who_calc", "Xpeak1", "Xpeak2", "currentFusion", "createComment"})};
    tables[TrosWire] = {QStringLiteral("TROSWIRE"), QStringLiteral("TROSWIRE"),
                        byPosition({"id", "t_w_id", "I", "X", "R", "R1", "R2"})};
    tables[TypeWires] = {QStringLiteral("TYPEWIRES"), QStringLiteral("TYPEWIRES"),
                         byPosition({"t_w_id", "name", "mk_w_id", "sal", "sst", "mal", "mst", "dpr", "r20", "b", "dst"})};
    tables[Voltage] = {QStringLiteral("VOLTAGE"), QStringLiteral("VOLTAGE"),
                       byPosition({"vlt_id", "name", "description"})};
    return tables;
}

} // namespace

const V3Table &table(Table t)
{
    // A function-local static, built on the first call and shared by every later one; t must be
    // below TableCount to index it.
    static const QVector<V3Table> tables = makeTables();
    return tables.at(t);
}

QString savedLinePrefix(Table t)
{
    // "Талица" is how the previous version spelt it; users know the line so.
    return QStringLiteral("Талица '%1'. Сохранено записей: ").arg(table(t).rowElement);
}

} // namespace V3Exchange
