#include "data/CConfiguration.h"

#include "data/CDbConnection.h"
#include "data/CurrentUser.h"

#include <libpq-fe.h>

namespace {

// Cells of one result row, read by position; a NULL cell or a text that is
// no number reads as 0.
class Row
{
public:
    Row(const PGresult *result, int row) : m_result(result), m_row(row) {}
    QString text(int column) const { return cellText(m_result, m_row, column); }
    int toInt(int column) const { return text(column).trimmed().toInt(); }
    unsigned toUInt(int column) const { return text(column).trimmed().toUInt(); }
    double toDouble(int column) const { return text(column).trimmed().toDouble(); }
    int flag(int column) const
    {
        return CDbConnection::isTrue(PQgetvalue(m_result, m_row, column)) ? 1 : 0;
    }

private:
    const PGresult *m_result;
    int m_row;
};

// Appends one record per row of the query, in row order.
template <typename Rec, typename Make>
void appendRows(QList<Rec> &list, const QString &sql, const QVector<QVariant> &params, Make make)
{
    PGresult *result = nullptr;
    const int rows = params.isEmpty() ? g_dbConnection.execQuery(sql, result)
                                      : g_dbConnection.execQueryParams(sql, params, result);
    for (int r = 0; r < rows; ++r)
        list.append(make(Row(result, r)));
    g_dbConnection.clearResult(result);
}

template <typename Rec, typename Make>
void reload(QList<Rec> &list, const QString &sql, Make make)
{
    list.clear();
    appendRows(list, sql, {}, make);
}

// The short dictionaries are put in order by exchanging a pair whenever the
// later key is strictly smaller (not stable, as the lists always were).
template <typename Rec, typename Key>
void exchangeSort(QList<Rec> &list, Key key)
{
    for (int i = 0; i < list.size(); ++i)
        for (int j = i + 1; j < list.size(); ++j)
            if (key(list.at(j)) < key(list.at(i)))
                list.swapItemsAt(i, j);
}

TypeWireRec typeWireFrom(const Row &row, int idShift)
{
    TypeWireRec rec;
    rec.t_w_id = row.toInt(0) + idShift;
    rec.name = row.text(1);
    rec.mk_w_id = row.toInt(2);
    rec.SAl = row.toDouble(3);
    rec.Sst = row.toDouble(4);
    rec.mAl = row.toDouble(5);
    rec.mst = row.toDouble(6);
    rec.dpr = row.toDouble(7);
    rec.r20 = row.toDouble(8);
    rec.b = row.toDouble(9);
    rec.dst = row.toDouble(10);
    rec.maxTempInLongTime = row.toDouble(11);
    return rec;
}

// Catalogue types first, then user types, each statement ordered by name.
void loadWireTypes(QList<TypeWireRec> &list, const QString &catalogueSql, const QString &userSql)
{
    list.clear();
    appendRows(list, catalogueSql, {}, [](const Row &row) { return typeWireFrom(row, 0); });
    appendRows(list, userSql, {},
               [](const Row &row) { return typeWireFrom(row, kUserWireTypeShift); });
}

const int kProtectionWireClass = 4;

QString wireTypeJoin(const QString &table, const QString &classTest)
{
    return QStringLiteral("SELECT * FROM %1 INNER JOIN MARKWIRES ON %1.mk_w_id = MARKWIRES.mk_w_id "
                          "WHERE MARKWIRES.c_w_id %2 %3  ORDER BY %1.name ASC")
        .arg(table, classTest)
        .arg(kProtectionWireClass);
}

} // namespace

void CConfiguration::loadVoltages()
{
    reload(voltages, QStringLiteral("SELECT * FROM VOLTAGE"), [](const Row &row) {
        VoltageRec rec;
        rec.vlt_id = row.toInt(0);
        rec.value = row.toDouble(1);
        rec.description = row.text(2);
        return rec;
    });
    exchangeSort(voltages, [](const VoltageRec &rec) { return rec.value; });
}

void CConfiguration::loadClassWires()
{
    reload(classWires, QStringLiteral("SELECT * FROM classwires;"), [](const Row &row) {
        ClassWireRec rec;
        rec.id = row.toInt(0);
        rec.name = row.text(1);
        return rec;
    });
    exchangeSort(classWires, [](const ClassWireRec &rec) { return rec.id; });
}

void CConfiguration::loadMarkWires()
{
    reload(markWires, QStringLiteral("SELECT * FROM MARKWIRES;"), [](const Row &row) {
        MarkWireRec rec;
        rec.mk_w_id = row.toInt(0);
        rec.name = row.text(1);
        rec.description = row.text(2);
        rec.c_w_id = row.toInt(3);
        return rec;
    });
    exchangeSort(markWires, [](const MarkWireRec &rec) { return rec.mk_w_id; });
}

void CConfiguration::loadBetaTable()
{
    reload(betaTable, QStringLiteral("SELECT * FROM beta_table;"), [](const Row &row) {
        BetaRec rec;
        rec.id = row.toInt(0);
        rec.name = row.text(1);
        rec.val = row.text(2);
        return rec;
    });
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

void CConfiguration::loadWindSpeeds()
{
    reload(windSpeeds, QStringLiteral("SELECT * FROM WINDSPEED ORDER BY avg ASC"),
           [](const Row &row) {
               WindSpeedRec rec;
               rec.w_s_id = row.toInt(0);
               rec.name = row.text(1);
               rec.ball = row.toInt(2);
               rec.min = row.toDouble(3);
               rec.max = row.toDouble(4);
               rec.avg = row.toDouble(5);
               return rec;
           });
}

void CConfiguration::loadSchemes()
{
    reload(typeSchemes, QStringLiteral("SELECT * FROM TYPE_SCHEME;"), [](const Row &row) {
        TypeSchemeRec rec;
        rec.t_sc_id = row.toInt(0);
        rec.name = row.text(1);
        return rec;
    });
    exchangeSort(typeSchemes, [](const TypeSchemeRec &rec) { return rec.t_sc_id; });

    reload(schemes, QStringLiteral("SELECT * FROM SCHEME ORDER BY numposition ASC"),
           [](const Row &row) {
               SchemeRec rec;
               rec.scheme_id = row.toInt(0);
               rec.name = row.text(1);
               rec.description = row.text(2);
               rec.img = row.text(3);
               rec.t_sc_id = row.toInt(4);
               rec.numPosition = row.toInt(5);
               return rec;
           });
}

void CConfiguration::loadSubstations()
{
    reload(substations, QStringLiteral("SELECT * FROM SUBSTATION ORDER BY Name ASC"),
           [](const Row &row) {
               SubstationRec rec;
               rec.sbs_id = row.toInt(0);
               rec.name = row.text(1);
               rec.bs_id = row.toInt(2);
               return rec;
           });
}

void CConfiguration::loadStations()
{
    const auto make = [](const Row &row) {
        StationRec rec;
        rec.id = row.toInt(0);
        rec.name = row.text(1);
        return rec;
    };
    stations.clear();
    if (g_userStationId == 0)
        appendRows(stations, QStringLiteral("SELECT * FROM STATION  ORDER BY name ASC"), {}, make);
    else
        appendRows(stations, QStringLiteral("SELECT * FROM STATION Where Id=$1 ORDER BY name ASC"),
                   {g_userStationId}, make);
}

void CConfiguration::loadLines()
{
    reload(lines,
           QStringLiteral("SELECT L.l_id, L.Name, L.sbs_id, L.vlt_id,  s.bs_id, V.name as voltage "
                          "FROM LINE L  JOIN SUBSTATION s ON s.sbs_id = L.sbs_id  "
                          "JOIN VOLTAGE V ON L.vlt_id = V.vlt_id ORDER BY L.name ASC"),
           [](const Row &row) {
               LineRec rec;
               rec.l_id = row.toInt(0);
               rec.name = row.text(1);
               rec.sbs_id = row.toInt(2);
               rec.vlt_id = row.toInt(3);
               return rec;
           });
}

void CConfiguration::loadLineSegments()
{
    reload(lineSegments,
           QStringLiteral("SELECT LINE.l_id, LINE.sbs_id, LINE.sbs_id_2, LINESEGMENT.l_s_id, "
                          "LINESEGMENT.name, LINESEGMENT.l_id, LINESEGMENT.length, "
                          "LINESEGMENT.p_count, LINESEGMENT.t_w_id, s.bs_id FROM LINE, LINESEGMENT, "
                          "SUBSTATION s WHERE LINESEGMENT.l_id = LINE.l_id and s.sbs_id = LINE.sbs_id "
                          "ORDER BY LINESEGMENT.name ASC"),
           [](const Row &row) {
               LineSegmentRec rec;
               rec.l_s_id = row.toInt(3);
               rec.name = row.text(4);
               rec.l_id = row.toInt(5);
               rec.length = row.toDouble(6);
               rec.p_count = row.toUInt(7);
               rec.t_w_id = row.toInt(8);
               return rec;
           });
}

void CConfiguration::loadTransformators()
{
    reload(transformators, QStringLiteral("SELECT * FROM transformator;"), [](const Row &row) {
        TransformatorRec rec;
        rec.id = row.toInt(0);
        rec.name = row.text(2);
        rec.snom = row.toDouble(3);
        rec.uvn = row.toDouble(4);
        rec.usvn = row.toDouble(5);
        rec.usn = row.toDouble(6);
        rec.ussn = row.toDouble(7);
        rec.unn = row.toDouble(8);
        rec.usnn = row.toDouble(9);
        rec.krpn_minus = row.toInt(10);
        rec.krpn_plus = row.toInt(11);
        rec.drpn = row.toDouble(12);
        rec.ukz_vn = row.toDouble(13);
        rec.ukz_sn = row.toDouble(14);
        rec.ukz_nn = row.toDouble(15);
        rec.pkz = row.toDouble(16);
        rec.pxx = row.toDouble(17);
        rec.ixx = row.toDouble(18);
        return rec;
    });
}

void CConfiguration::loadOpory()
{
    reload(opory, QStringLiteral("SELECT * FROM opory ORDER BY us_id ASC;"), [](const Row &row) {
        OporaRec rec;
        rec.id = row.toInt(0);
        rec.name = row.text(2);
        rec.us_id = row.toInt(3);
        rec.cep = row.toInt(4);
        rec.ab = row.toDouble(5);
        rec.bc = row.toDouble(6);
        rec.ca = row.toDouble(7);
        rec.a0 = row.toDouble(8);
        rec.b0 = row.toDouble(9);
        rec.c0 = row.toDouble(10);
        rec.hab = row.toDouble(11);
        rec.hac = row.toDouble(12);
        return rec;
    });
}

void CConfiguration::loadUsers()
{
    reload(users, QStringLiteral("SELECT u.*, ur.Name FROM Users u, UsersRole ur Where u.UserRole = ur.Id"),
           [](const Row &row) {
               UserRec rec;
               rec.Id = row.toInt(0);
               rec.UserName = row.text(1);
               rec.FirstName = row.text(2);
               rec.LastName = row.text(3);
               rec.SecondName = row.text(4);
               rec.Position = row.text(5);
               rec.Password = row.text(6);
               rec.UserRole = row.toInt(7);
               rec.UserLan = row.toInt(8);
               rec.roleName = row.text(9);
               return rec;
           });
}

void CConfiguration::loadUsersRoles()
{
    reload(usersRoles, QStringLiteral("SELECT * FROM UsersRole"), [](const Row &row) {
        UserRoleRec rec;
        rec.Id = row.toInt(0);
        rec.Name = row.text(1);
        rec.IsSysCreate = row.flag(2);
        rec.IsSysEdit = row.flag(3);
        rec.IsSysRead = row.flag(4);
        rec.IsSysPrint = row.flag(5);
        rec.IsSysDelete = row.flag(6);
        rec.IsCalcCreate = row.flag(7);
        rec.IsCalcEdit = row.flag(8);
        rec.IsCalcRead = row.flag(9);
        rec.IsCalcPrint = row.flag(10);
        rec.IsCalcDelete = row.flag(11);
        rec.IsAdmin = row.flag(12);
        return rec;
    });
}
