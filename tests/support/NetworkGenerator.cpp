/*
 * Fills the database through g_dbConnection with a generated network tree whose names begin with a
 * prefix, then reads back its keys and writes them out as an export file. generateNetworks runs
 * six INSERTs, for stations, substations, lines, user wire types, segments and tasks, stopping at
 * the first failure; each finds the rows of the level above by the prefix in their names, so their
 * order matters. generatedKeys finds the same rows by name, and exportOfGenerated hands their keys
 * to NetworkExportWriter.
 */
#include "tests/support/NetworkGenerator.h"

#include "data/CDbConnection.h"
#include "exchange/NetworkExportWriter.h"

#include <QBuffer>
#include <QVariant>
#include <QVector>

namespace {

// Only PGRES_COMMAND_OK counts as success; otherwise the connection's message goes into *error
// when one is given.
bool run(const QString &sql, const QVector<QVariant> &params, QString *error)
{
    QString message;
    if (g_dbConnection.execCommandParams(sql, params, message) == PGRES_COMMAND_OK)
        return true;
    if (error)
        *error = message;
    return false;
}

QStringList firstColumn(const QString &sql, const QString &prefix)
{
    QStringList keys;
    PGresult *result = nullptr;
    // Every query here takes the prefix as its only parameter, $1.
    const int rows = g_dbConnection.execQueryParams(sql, {prefix}, result);
    for (int r = 0; r < rows; ++r)
        keys.append(cellText(result, r, 0));
    // A negative count marks a failed query, and the result is cleared only when the count is not
    // negative.
    if (rows >= 0)
        g_dbConnection.clearResult(result);
    return keys;
}

} // namespace

// Names nest level by level, e.g. "P сеть 1", "P сеть 1 / ПС 2", "P сеть 1 / ПС 2 / ВЛ 3", and
// each statement matches its parents by the prefix followed by " сеть ", so a second call with the
// same prefix also attaches rows to those of the first. A line takes voltage ids[1 + (sbs_id + k)
// % n] among the n listed voltages in id order: with six voltages, sbs_id 10 and k 1 give 1 + 11 %
// 6 = 6. User wire type k is named "P АС-(100+5k)/17", e.g. k 1 gives "P АС-105/17" with mAl 310
// and dpr 1.41, and has no dst when k is even.
bool generateNetworks(const NetworkSpec &spec, QString *error)
{
    // $1 is always the prefix; each statement takes the rows of the level above by it.
    const QString prefix = spec.prefix;
    // Segment length is 1 + ((l_id·7 + k·3) % 40)·0.37: l_id 1 and k 1 give 4.7. Every
    // userSegmentEvery-th segment takes 1000 plus a user wire type id, the others a catalogue wire
    // whose class is not 4. A task's l_segment joins its line's segments, so wire 3 of length 4.7
    // gives "3:5;90;4.7;0.6;0.9;-5;|". Tasks with even k leave Xpeak and currentFusion empty, and
    // ParamSys names transformers only when transformersPerTask is at least 1 or 2. The tower
    // comes through an inner join, so an empty opory table adds no tasks.
    return run(QStringLiteral("INSERT INTO STATION (name) "
                              "SELECT $1::text || ' сеть ' || n FROM generate_series(1, $2::int) n ORDER BY n"),
               {prefix, spec.networks}, error)
        && run(QStringLiteral("INSERT INTO SUBSTATION (name, bs_id) "
                              "SELECT s.name || ' / ПС ' || k, s.id FROM STATION s, generate_series(1, $2::int) k "
                              "WHERE starts_with(s.name, $1::text || ' сеть ') ORDER BY s.id, k"),
               {prefix, spec.substationsPerNetwork}, error)
        && run(QStringLiteral("INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) "
                              "SELECT p.name || ' / ВЛ ' || k, p.sbs_id, 0, v.ids[1 + (p.sbs_id + k) % cardinality(v.ids)] "
                              "FROM SUBSTATION p CROSS JOIN generate_series(1, $2::int) k "
                              "CROSS JOIN (SELECT array_agg(vlt_id ORDER BY vlt_id) ids FROM VOLTAGE "
                              "WHERE name IN ('10', '35', '110', '220', '330', '500')) v "
                              "WHERE starts_with(p.name, $1::text || ' сеть ') ORDER BY p.sbs_id, k"),
               {prefix, spec.linesPerSubstation}, error)
        && run(QStringLiteral("INSERT INTO TYPEWIRES_USER (name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b, dst, "
                              "maxTempInLongTime) "
                              "SELECT $1::text || ' АС-' || (100 + 5 * k) || '/17', 5, 100 + 5 * k, 17, 300 + 10 * k, "
                              "130, 1.4 + k / 100.0, 0.3, 2, CASE WHEN k % 2 = 0 THEN NULL ELSE 0.56 END, 90 "
                              "FROM generate_series(1, $2::int) k ORDER BY k"),
               {prefix, spec.userWireTypes}, error)
        && run(QStringLiteral(
                   "INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) "
                   "SELECT l.name || ' / уч. ' || k, l.l_id, round((1 + ((l.l_id * 7 + k * 3) % 40) * 0.37)::numeric, 2), "
                   "1 + k % 2, CASE WHEN $3::int > 0 AND k % $3::int = 0 AND cardinality(u.ids) > 0 "
                   "THEN 1000 + u.ids[1 + (l.l_id + k) % cardinality(u.ids)] "
                   "ELSE c.ids[1 + (l.l_id + k) % cardinality(c.ids)] END "
                   "FROM LINE l CROSS JOIN generate_series(1, $2::int) k "
                   "CROSS JOIN (SELECT array_agg(t.t_w_id ORDER BY t.t_w_id) ids FROM TYPEWIRES t "
                   "JOIN MARKWIRES m ON m.mk_w_id = t.mk_w_id WHERE m.c_w_id <> 4) c "
                   "CROSS JOIN (SELECT array_agg(t_w_id ORDER BY t_w_id) ids FROM TYPEWIRES_USER "
                   "WHERE starts_with(name, $1::text || ' ')) u "
                   "WHERE starts_with(l.name, $1::text || ' сеть ') ORDER BY l.l_id, k"),
               {prefix, spec.segmentsPerLine, spec.userSegmentEvery}, error)
        && run(QStringLiteral(
                   "INSERT INTO TASK (l_id, l_segment, scheme_id, list_schemes_id, opory, vlt_id, i_pt, Xsys1, Xsys2, "
                   "Rsys1, Rsys2, Rzaz1, Rzaz2, Rzem, Upg1, Upg2, Xyd, culc_rezalt, data_calc, user_who_calc, "
                   "Xpeak1, Xpeak2, currentFusion, createComment, ParamSys1, ParamSys2, Interface) "
                   "SELECT l.l_id, coalesce(s.l_segment, ''), sc.id, sc.id || ';', "
                   "CASE WHEN $4::boolean THEN o.id || ';' || trim_scale(round(o.ab::numeric, 3)) || ';' || "
                   "trim_scale(round(o.bc::numeric, 3)) || ';' || trim_scale(round(o.ca::numeric, 3)) ELSE '' END, "
                   "l.vlt_id, 0, 1.5, 2.5, 0.25, 0.5, 0.1, 0.2, 0.05, 220, 220, coalesce(s.xyd, ''), 'notsave', "
                   "timestamp '2024-01-15 10:30:00.125' + (l.l_id * 10 + k) * interval '1 minute', 'Администратор', "
                   "CASE WHEN k % 2 = 0 THEN NULL ELSE 0.35 END, CASE WHEN k % 2 = 0 THEN NULL ELSE 0.45 END, "
                   "CASE WHEN k % 2 = 0 THEN NULL ELSE 1250.5 END, "
                   "'Задание ' || k || E'\\nлинии «' || l.name || E'»\\r\\n\"O''Brien\" & <проверка>', "
                   "'2;' || CASE WHEN $3::int >= 1 THEN tr.ids[1 + (l.l_id + k) % cardinality(tr.ids)] ELSE 0 END "
                   "|| ';12.5;1.25', "
                   "'2;' || CASE WHEN $3::int >= 2 THEN tr.ids[1 + (l.l_id + k + 1) % cardinality(tr.ids)] ELSE 0 END "
                   "|| ';13.5;1.5', '0;' "
                   "FROM LINE l CROSS JOIN generate_series(1, $2::int) k "
                   "LEFT JOIN (SELECT l_id, string_agg(t_w_id || ':5;90;' || length || ';0.6;0.9;-5;|', '' "
                   "ORDER BY l_s_id) l_segment, string_agg(t_w_id || '-0.42;', '' ORDER BY l_s_id) xyd "
                   "FROM LINESEGMENT GROUP BY l_id) s ON s.l_id = l.l_id "
                   "CROSS JOIN (SELECT min(scheme_id) id FROM SCHEME WHERE name = 'c3FKz') sc "
                   "CROSS JOIN (SELECT array_agg(id ORDER BY id) ids FROM transformator) tr "
                   "CROSS JOIN (SELECT array_agg(id ORDER BY id) ids FROM opory) towers "
                   "JOIN opory o ON o.id = towers.ids[1 + (l.l_id + k) % cardinality(towers.ids)] "
                   "WHERE starts_with(l.name, $1::text || ' сеть ') ORDER BY l.l_id, k"),
               {prefix, spec.tasksPerLine, spec.transformersPerTask, spec.tasksWithTowers}, error);
}

// Each list is ordered by names as text, not by their numbers, and holds the keys as text.
GeneratedKeys generatedKeys(const QString &prefix)
{
    GeneratedKeys keys;
    keys.networks = firstColumn(QStringLiteral("SELECT id FROM STATION WHERE starts_with(name, $1::text || ' сеть ') "
                                               "ORDER BY name"),
                                prefix);
    keys.substations = firstColumn(QStringLiteral("SELECT s.sbs_id FROM SUBSTATION s JOIN STATION n ON n.id = s.bs_id "
                                                  "WHERE starts_with(n.name, $1::text || ' сеть ') "
                                                  "ORDER BY n.name, s.name"),
                                   prefix);
    keys.lines = firstColumn(QStringLiteral("SELECT l.l_id FROM LINE l JOIN SUBSTATION s ON s.sbs_id = l.sbs_id "
                                            "JOIN STATION n ON n.id = s.bs_id "
                                            "WHERE starts_with(n.name, $1::text || ' сеть ') "
                                            "ORDER BY n.name, s.name, l.name"),
                             prefix);
    return keys;
}

QByteArray exportOfGenerated(const QString &prefix, QString *error)
{
    const GeneratedKeys keys = generatedKeys(prefix);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    NetworkExportWriter writer(keys.networks, keys.substations, keys.lines, true);
    // The buffer's bytes are returned only when the writer succeeds; otherwise the result is an
    // empty array, and *error, when given, holds the writer's error string.
    if (writer.write(&buffer))
        return buffer.data();
    if (error)
        *error = writer.errorString();
    return QByteArray();
}
