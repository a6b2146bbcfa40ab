/*
 * Fills CConfiguration's reference caches from their tables. Each loader describes a record as a
 * list of field-and-column pairs. reload empties the list, runs the query through g_dbConnection,
 * and builds one record per row with recordFrom, which reads each cell according to the field's
 * type. appendRows adds rows without emptying the list, which lets the wire-type loaders place
 * user types after catalogue types and lets the single-row readers collect into a local list. Some
 * dictionaries are then reordered in memory with exchangeSort.
 */
#include "data/CConfiguration.h"

#include "data/CDbConnection.h"
#include "data/CurrentUser.h"

#include <libpq-fe.h>

#include <variant>

namespace {

// Cells of one result row, read by position; a NULL cell or a text that is
// no number reads as 0.
class Row
{
public:
    // A Row keeps only the result pointer, so it is valid only until that result is cleared.
    // appendRows uses each Row before clearResult.
    Row(const PGresult *result, int row) : m_result(result), m_row(row) {}
    QString text(int column) const { return cellText(m_result, m_row, column); }
    int flag(int column) const { return cellBool(m_result, m_row, column); }
    void read(int column, QString &out) const { out = text(column); }
    void read(int column, int &out) const { out = cellInt(m_result, m_row, column); }
    // toUInt gives 0 for a negative value or non-numeric text, as well as for a NULL cell.
    void read(int column, unsigned &out) const { out = text(column).trimmed().toUInt(); }
    void read(int column, double &out) const { out = cellDouble(m_result, m_row, column); }

private:
    const PGresult *m_result;
    int m_row;
};

// A field of a record and the result column it is read from.
template <typename Rec>
struct Column
{
    // Only int, unsigned, double and QString members can be listed, since Row::read has overloads
    // for these four types alone.
    std::variant<int Rec::*, unsigned Rec::*, double Rec::*, QString Rec::*> field;
    int position;
};

template <typename Rec>
using Columns = QVector<Column<Rec>>;

template <typename Rec>
Rec recordFrom(const Row &row, const Columns<Rec> &columns)
{
    // Rec is default-constructed, so any field not listed in columns keeps its default value.
    Rec rec;
    for (const Column<Rec> &column : columns)
        std::visit([&](auto field) { row.read(column.position, rec.*field); }, column.field);
    return rec;
}

// Appends one record per row of the query, in row order.
template <typename Rec, typename Make>
void appendRows(QList<Rec> &list, const QString &sql, const QVector<QVariant> &params, Make make)
{
    PGresult *result = nullptr;
    // An empty parameter list runs a plain query, anything else a parameterized one. A count of
    // zero or less appends nothing.
    const int rows = params.isEmpty() ? g_dbConnection.execQuery(sql, result)
                                      : g_dbConnection.execQueryParams(sql, params, result);
    for (int r = 0; r < rows; ++r)
        list.append(make(Row(result, r)));
    // The result is freed only after every Row built from it has been read.
    g_dbConnection.clearResult(result);
}

template <typename Rec, typename Make>
void reload(QList<Rec> &list, const QString &sql, Make make)
{
    list.clear();
    appendRows(list, sql, {}, make);
}

template <typename Rec>
void reload(QList<Rec> &list, const QString &sql, const Columns<Rec> &columns)
{
    // The columns are captured by reference; the lambda is used only during this call.
    reload(list, sql, [&columns](const Row &row) { return recordFrom(row, columns); });
}

// The short dictionaries are put in order by exchanging a pair whenever the
// later key is strictly smaller (not stable, as the lists always were).
template <typename Rec, typename Key>
void exchangeSort(QList<Rec> &list, Key key)
{
    // For example, keys 3,1,2: with i=0, j=1 swaps to 1,3,2; with i=1, j=2 swaps to 1,2,3.
    for (int i = 0; i < list.size(); ++i)
        for (int j = i + 1; j < list.size(); ++j)
            if (key(list.at(j)) < key(list.at(i)))
                list.swapItemsAt(i, j);
}

// TYPEWIRES and TYPEWIRES_USER share this column layout, so one list serves both tables.
const Columns<TypeWireRec> kTypeWireColumns = {
    {&TypeWireRec::t_w_id, 0}, {&TypeWireRec::name, 1}, {&TypeWireRec::mk_w_id, 2},
    {&TypeWireRec::SAl, 3},    {&TypeWireRec::Sst, 4},  {&TypeWireRec::mAl, 5},
    {&TypeWireRec::mst, 6},    {&TypeWireRec::dpr, 7},  {&TypeWireRec::r20, 8},
    {&TypeWireRec::b, 9},      {&TypeWireRec::dst, 10}, {&TypeWireRec::maxTempInLongTime, 11}};

// Catalogue types first, then user types, each statement ordered by name.
void loadWireTypes(QList<TypeWireRec> &list, const QString &catalogueSql, const QString &userSql)
{
    reload(list, catalogueSql, kTypeWireColumns);
    appendRows(list, userSql, {}, [](const Row &row) {
        TypeWireRec rec = recordFrom(row, kTypeWireColumns);
        // readWireType later maps a shifted id back to the stored one through isUserWireType and
        // storedWireTypeId.
        rec.t_w_id += kUserWireTypeShift;
        return rec;
    });
}

// The MARKWIRES class id that wireTypeJoin compares c_w_id against.
const int kProtectionWireClass = 4;

QString wireTypeJoin(const QString &table, const QString &classTest)
{
    // .arg(table, classTest) fills both %1 markers and %2; the next .arg fills %3. For example,
    // ("TYPEWIRES", "=") selects rows WHERE MARKWIRES.c_w_id = 4, ordered by TYPEWIRES.name.
    return QStringLiteral("SELECT * FROM %1 INNER JOIN MARKWIRES ON %1.mk_w_id = MARKWIRES.mk_w_id "
                          "WHERE MARKWIRES.c_w_id %2 %3  ORDER BY %1.name ASC")
        .arg(table, classTest)
        .arg(kProtectionWireClass);
}

} // namespace

void CConfiguration::loadVoltages()
{
    // The name column holds the class voltage in kV.
    reload(voltages, QStringLiteral("SELECT * FROM VOLTAGE ORDER BY vlt_id"),
           {{&VoltageRec::vlt_id, 0}, {&VoltageRec::value, 1}, {&VoltageRec::description, 2}});
    // Ordered by the voltage value, not by the vlt_id order the query returns.
    exchangeSort(voltages, [](const VoltageRec &rec) { return rec.value; });
}

void CConfiguration::loadClassWires()
{
    reload(classWires, QStringLiteral("SELECT * FROM classwires ORDER BY id;"),
           {{&ClassWireRec::id, 0}, {&ClassWireRec::name, 1}});
    exchangeSort(classWires, [](const ClassWireRec &rec) { return rec.id; });
}

void CConfiguration::loadMarkWires()
{
    reload(markWires, QStringLiteral("SELECT * FROM MARKWIRES ORDER BY mk_w_id;"),
           {{&MarkWireRec::mk_w_id, 0}, {&MarkWireRec::name, 1}, {&MarkWireRec::description, 2},
            {&MarkWireRec::c_w_id, 3}});
    exchangeSort(markWires, [](const MarkWireRec &rec) { return rec.mk_w_id; });
}

void CConfiguration::loadBetaTable()
{
    reload(betaTable, QStringLiteral("SELECT * FROM beta_table ORDER BY id;"),
           {{&BetaRec::id, 0}, {&BetaRec::name, 1}, {&BetaRec::val, 2}});
    exchangeSort(betaTable, [](const BetaRec &rec) { return rec.id; });
}

void CConfiguration::loadTypeWires()
{
    loadWireTypes(typeWires, QStringLiteral("SELECT * FROM TYPEWIRES ORDER BY TYPEWIRES.name ASC"),
                  QStringLiteral("SELECT * FROM TYPEWIRES_USER ORDER BY TYPEWIRES_USER.name ASC"));
}

void CConfiguration::loadTypeWiresWithoutTros()
{
    loadWireTypes(typeWires, wireTypeJoin(QStringLiteral("TYPEWIRES"), QStringLiteral("<>")),
                  wireTypeJoin(QStringLiteral("TYPEWIRES_USER"), QStringLiteral("<>")));
}

void CConfiguration::loadTypeTros()
{
    loadWireTypes(typeTros, wireTypeJoin(QStringLiteral("TYPEWIRES"), QStringLiteral("=")),
                  wireTypeJoin(QStringLiteral("TYPEWIRES_USER"), QStringLiteral("=")));
}

bool CConfiguration::readWireType(int t_w_id, TypeWireRec &type)
{
    QList<TypeWireRec> found;
    // The table and the stored id both follow from the given id, so a shifted user id is looked up
    // unshifted in TYPEWIRES_USER.
    appendRows(found,
               isUserWireType(t_w_id) ? QStringLiteral("SELECT * FROM TYPEWIRES_USER WHERE t_w_id=$1")
                                      : QStringLiteral("SELECT * FROM TYPEWIRES WHERE t_w_id=$1"),
               {storedWireTypeId(t_w_id)}, [](const Row &row) { return recordFrom(row, kTypeWireColumns); });
    if (found.isEmpty())
        return false;
    type = found.first();
    // The record keeps the id as given, replacing the unshifted value read from column 0.
    type.t_w_id = t_w_id;
    return true;
}

void CConfiguration::loadWindSpeeds()
{
    // The rows keep the query's order by avg; there is no in-memory sort.
    reload(windSpeeds, QStringLiteral("SELECT * FROM WINDSPEED ORDER BY avg ASC"),
           {{&WindSpeedRec::w_s_id, 0}, {&WindSpeedRec::name, 1}, {&WindSpeedRec::ball, 2},
            {&WindSpeedRec::min, 3}, {&WindSpeedRec::max, 4}, {&WindSpeedRec::avg, 5}});
}

void CConfiguration::loadSchemes()
{
    reload(typeSchemes, QStringLiteral("SELECT * FROM TYPE_SCHEME ORDER BY t_sc_id;"),
           {{&TypeSchemeRec::t_sc_id, 0}, {&TypeSchemeRec::name, 1}});
    exchangeSort(typeSchemes, [](const TypeSchemeRec &rec) { return rec.t_sc_id; });

    // The schemes keep the query's numposition order.
    reload(schemes, QStringLiteral("SELECT * FROM SCHEME ORDER BY numposition ASC"),
           {{&SchemeRec::scheme_id, 0}, {&SchemeRec::name, 1}, {&SchemeRec::description, 2},
            {&SchemeRec::img, 3}, {&SchemeRec::t_sc_id, 4}, {&SchemeRec::numPosition, 5}});
}

void CConfiguration::loadSubstations()
{
    reload(substations, QStringLiteral("SELECT * FROM SUBSTATION ORDER BY Name ASC"),
           {{&SubstationRec::sbs_id, 0}, {&SubstationRec::name, 1}, {&SubstationRec::bs_id, 2}});
}

void CConfiguration::loadStations()
{
    const Columns<StationRec> columns = {{&StationRec::id, 0}, {&StationRec::name, 1}};
    // A user tied to network 0 sees every station; any other user sees only their own station.
    if (g_userStationId == 0) {
        reload(stations, QStringLiteral("SELECT * FROM STATION  ORDER BY name ASC"), columns);
        return;
    }
    // appendRows does not empty the list, so it is cleared here.
    stations.clear();
    appendRows(stations, QStringLiteral("SELECT * FROM STATION Where Id=$1 ORDER BY name ASC"),
               {g_userStationId}, [&columns](const Row &row) { return recordFrom(row, columns); });
}

void CConfiguration::loadLines()
{
    // The network id and the voltage name that the join also gives are not kept.
    reload(lines,
           QStringLiteral("SELECT L.l_id, L.Name, L.sbs_id, L.vlt_id,  s.bs_id, V.name as voltage "
                          "FROM LINE L  JOIN SUBSTATION s ON s.sbs_id = L.sbs_id  "
                          "JOIN VOLTAGE V ON L.vlt_id = V.vlt_id ORDER BY L.name ASC"),
           {{&LineRec::l_id, 0}, {&LineRec::name, 1}, {&LineRec::sbs_id, 2}, {&LineRec::vlt_id, 3}});
}

void CConfiguration::loadLineSegments()
{
    // Columns 0 to 2 and 9 belong to the line and its substation.
    reload(lineSegments,
           QStringLiteral("SELECT LINE.l_id, LINE.sbs_id, LINE.sbs_id_2, LINESEGMENT.l_s_id, "
                          "LINESEGMENT.name, LINESEGMENT.l_id, LINESEGMENT.length, "
                          "LINESEGMENT.p_count, LINESEGMENT.t_w_id, s.bs_id FROM LINE, LINESEGMENT, "
                          "SUBSTATION s WHERE LINESEGMENT.l_id = LINE.l_id and s.sbs_id = LINE.sbs_id "
                          "ORDER BY LINESEGMENT.name ASC"),
           {{&LineSegmentRec::l_s_id, 3}, {&LineSegmentRec::name, 4}, {&LineSegmentRec::l_id, 5},
            {&LineSegmentRec::length, 6}, {&LineSegmentRec::p_count, 7}, {&LineSegmentRec::t_w_id, 8}});
}

void CConfiguration::loadTransformators()
{
    // Column 1, the deletion mark, is not read.
    reload(transformators, QStringLiteral("SELECT * FROM transformator ORDER BY id;"),
           {{&TransformatorRec::id, 0},          {&TransformatorRec::name, 2},
            {&TransformatorRec::snom, 3},        {&TransformatorRec::uvn, 4},
            {&TransformatorRec::usvn, 5},        {&TransformatorRec::usn, 6},
            {&TransformatorRec::ussn, 7},        {&TransformatorRec::unn, 8},
            {&TransformatorRec::usnn, 9},        {&TransformatorRec::krpn_minus, 10},
            {&TransformatorRec::krpn_plus, 11},  {&TransformatorRec::drpn, 12},
            {&TransformatorRec::ukz_vn, 13},     {&TransformatorRec::ukz_sn, 14},
            {&TransformatorRec::ukz_nn, 15},     {&TransformatorRec::pkz, 16},
            {&TransformatorRec::pxx, 17},        {&TransformatorRec::ixx, 18}});
}

// Column 1, the deletion mark, is not read; cep holds a whole number of circuits.
const Columns<OporaRec> kOporaColumns = {
    {&OporaRec::id, 0}, {&OporaRec::name, 2}, {&OporaRec::us_id, 3}, {&OporaRec::cep, 4},
    {&OporaRec::ab, 5}, {&OporaRec::bc, 6},   {&OporaRec::ca, 7},    {&OporaRec::a0, 8},
    {&OporaRec::b0, 9}, {&OporaRec::c0, 10},  {&OporaRec::hab, 11},  {&OporaRec::hac, 12}};

void CConfiguration::loadOpory()
{
    // Each record is built from the shared kOporaColumns layout, which readTower also uses.
    reload(opory, QStringLiteral("SELECT * FROM opory ORDER BY us_id ASC;"), kOporaColumns);
}

bool CConfiguration::readTower(int id, OporaRec &tower)
{
    QList<OporaRec> found;
    // The query reads the tower by id; more than one matching row still yields only the first.
    appendRows(found, QStringLiteral("SELECT * FROM opory WHERE id=$1"), {id},
               [](const Row &row) { return recordFrom(row, kOporaColumns); });
    if (found.isEmpty())
        return false;
    tower = found.first();
    return true;
}

void CConfiguration::loadUsers()
{
    // Column 9 is the role name from the join. A user whose UserRole has no UsersRole row is left
    // out of the list.
    reload(users, QStringLiteral("SELECT u.*, ur.Name FROM Users u, UsersRole ur Where u.UserRole = ur.Id ORDER BY u.Id"),
           {{&UserRec::Id, 0}, {&UserRec::UserName, 1}, {&UserRec::FirstName, 2},
            {&UserRec::LastName, 3}, {&UserRec::SecondName, 4}, {&UserRec::Position, 5},
            {&UserRec::Password, 6}, {&UserRec::UserRole, 7}, {&UserRec::UserLan, 8},
            {&UserRec::roleName, 9}});
}

void CConfiguration::loadUsersRoles()
{
    // The eleven rights stand in columns 2 to 12, in this order.
    static int UserRoleRec::*const rights[] = {
        &UserRoleRec::IsSysCreate,  &UserRoleRec::IsSysEdit,   &UserRoleRec::IsSysRead,
        &UserRoleRec::IsSysPrint,   &UserRoleRec::IsSysDelete, &UserRoleRec::IsCalcCreate,
        &UserRoleRec::IsCalcEdit,   &UserRoleRec::IsCalcRead,  &UserRoleRec::IsCalcPrint,
        &UserRoleRec::IsCalcDelete, &UserRoleRec::IsAdmin};
    reload(usersRoles, QStringLiteral("SELECT * FROM UsersRole ORDER BY Id"), [](const Row &row) {
        // The template argument is spelled out because a braced column list cannot deduce Rec.
        UserRoleRec rec = recordFrom<UserRoleRec>(row, {{&UserRoleRec::Id, 0}, {&UserRoleRec::Name, 1}});
        int column = 2;
        for (int UserRoleRec::*right : rights)
            rec.*right = row.flag(column++);
        return rec;
    });
}
