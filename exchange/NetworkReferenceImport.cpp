#include "exchange/NetworkReferenceImport.h"

#include "data/ReferenceRecords.h"
#include "exchange/CImportFromV3.h"
#include "exchange/ExchangeRows.h"
#include "exchange/ImportRun.h"
#include "exchange/NetworkExportTables.h"

#include <QVector>

using namespace NetworkExport;

namespace {

QString element(Section section)
{
    return table(section).rowElement;
}

QString v(const ExchangeRow &row, const char *column)
{
    return row.value(QLatin1String(column));
}

// The class ids of a beta coefficient's name, mapped to this database; an id
// without a pair would name another class here and is left out.
QStringList mappedClassList(const QString &name, const IdMap &classWires)
{
    QStringList mapped;
    for (const QString &part : name.split(QLatin1Char(';'))) {
        QString key;
        if (classWires.find(part, &key))
            mapped.append(key);
    }
    return mapped;
}

// The stored class list with the imported classes it lacks added behind it.
QString unitedClassList(const QString &stored, const QStringList &imported)
{
    QStringList united = stored.isEmpty() ? QStringList() : stored.split(QLatin1Char(';'));
    for (const QString &id : imported)
        if (!united.contains(id))
            united.append(id);
    return united.join(QLatin1Char(';'));
}

QString userWireTypeKey(const QString &storedId)
{
    return QString::number(storedId.toInt() + kUserWireTypeShift);
}

const QString kTypeWiresUser = QStringLiteral("TYPEWIRES_USER");

} // namespace

NetworkReferenceImport::NetworkReferenceImport(ImportRun &run, const ExchangeRows &rows,
                                               const NetworkImportChoice &choice, NetworkIdMaps &maps,
                                               ImportedFile file)
    : m_run(run)
    , m_rows(rows)
    , m_choice(choice)
    , m_maps(maps)
    , m_file(file)
    , m_checkedSubstations(QSet<QString>(choice.checkedSubstationIds.begin(), choice.checkedSubstationIds.end()))
    , m_checkedLines(QSet<QString>(choice.checkedLineIds.begin(), choice.checkedLineIds.end()))
{
}

void NetworkReferenceImport::importAll()
{
    const QVector<void (NetworkReferenceImport::*)()> steps = {
        &NetworkReferenceImport::importStations,    &NetworkReferenceImport::importSubstations,
        &NetworkReferenceImport::importVoltages,    &NetworkReferenceImport::importLines,
        &NetworkReferenceImport::importClassWires,  &NetworkReferenceImport::importMarkWires,
        &NetworkReferenceImport::importBetas,       &NetworkReferenceImport::importTypeWires,
        &NetworkReferenceImport::importLineSegments};
    for (const auto step : steps) {
        if (m_run.failed())
            return;
        (this->*step)();
    }
}

bool NetworkReferenceImport::takesSubstation(const QString &fileId) const
{
    return m_file == ImportedFile::V3Exchange || m_checkedSubstations.contains(fileId);
}

bool NetworkReferenceImport::takesLine(const QString &fileId) const
{
    return m_file == ImportedFile::V3Exchange || m_checkedLines.contains(fileId);
}

bool NetworkReferenceImport::parentExists(ImportRowScope &row, QSet<QString> &known, const QString &sql,
                                          const QStringList &keys)
{
    const QString key = keys.join(QLatin1Char(' '));
    if (known.contains(key))
        return true;
    QVector<QVariant> params;
    for (const QString &k : keys)
        params.append(boundText(k));
    if (!row.select(sql, params))
        return false;
    known.insert(key);
    return true;
}

void NetworkReferenceImport::importStations()
{
    const QString table = element(Station);
    m_run.startStep(table);
    m_maps.stationIdMap.clear();
    QStringList ids = m_choice.checkedStationIds;
    QStringList names = m_choice.checkedStationNames;
    if (m_file == ImportedFile::V3Exchange) {
        ids.clear();
        names.clear();
        for (const ExchangeRow &station : m_rows.rows(table)) {
            ids.append(v(station, "id"));
            names.append(v(station, "name"));
        }
    }
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names.at(i);
        const QString fileId = ids.value(i);
        const bool going = m_run.row(table, name, [&](ImportRowScope &row) {
            row.findOrInsert(m_maps.stationIdMap, fileId,
                             QStringLiteral("SELECT id FROM STATION WHERE name = $1 ORDER BY id LIMIT 1"),
                             {boundText(name)}, QStringLiteral("INSERT INTO STATION (name) VALUES ($1) RETURNING id"),
                             {boundText(name)});
        });
        if (!going)
            return;
    }
}

void NetworkReferenceImport::importSubstations()
{
    const QString table = element(Substation);
    m_run.startStep(table);
    m_maps.substationIdMap.clear();
    QSet<QString> existingNetworks;
    for (const ExchangeRow &substation : m_rows.rows(table)) {
        const QString fileId = v(substation, "sbs_id");
        if (!takesSubstation(fileId))
            continue;
        const QString name = v(substation, "name");
        QString network;
        if (!m_maps.stationIdMap.find(v(substation, "bs_id"), &network)) {
            m_run.skip(table, name, QStringLiteral("электрическая сеть не импортирована"));
            continue;
        }
        const bool going = m_run.row(table, name, [&](ImportRowScope &row) {
            if (!parentExists(row, existingNetworks, QStringLiteral("SELECT 1 FROM STATION WHERE id = $1"),
                              {network})) {
                row.skip(QStringLiteral("электрической сети нет в базе данных"));
                return;
            }
            const QVector<QVariant> values = {boundText(name), network};
            row.findOrInsert(m_maps.substationIdMap, fileId,
                             QStringLiteral("SELECT sbs_id FROM SUBSTATION WHERE name = $1 AND bs_id = $2 "
                                            "ORDER BY sbs_id LIMIT 1"),
                             values,
                             QStringLiteral("INSERT INTO SUBSTATION (name, bs_id) VALUES ($1, $2) RETURNING sbs_id"),
                             values);
        });
        if (!going)
            return;
    }
}

void NetworkReferenceImport::importVoltages()
{
    const QString table = element(Voltage);
    m_run.startStep(table);
    // A network export file carries the classes of its lines, the previous
    // version's file every class (its tasks may name one no line has).
    QSet<QString> usedVoltageIds;
    for (const ExchangeRow &line : m_rows.rows(element(Line)))
        if (m_checkedLines.contains(v(line, "l_id")))
            usedVoltageIds.insert(v(line, "vlt_id"));
    m_maps.voltageIdMap.clear();
    // The file repeats a class for every line of it; one copy settles them all.
    for (const ExchangeRow &voltage : m_rows.distinctRows(table)) {
        const QString fileId = v(voltage, "vlt_id");
        if (m_file == ImportedFile::NetworkExport && !usedVoltageIds.contains(fileId))
            continue;
        const QString name = v(voltage, "name");
        const bool going = m_run.row(table, name, [&](ImportRowScope &row) {
            row.findOrInsert(m_maps.voltageIdMap, fileId,
                             QStringLiteral("SELECT vlt_id FROM VOLTAGE WHERE name = $1 ORDER BY vlt_id LIMIT 1"),
                             {boundText(name)},
                             QStringLiteral("INSERT INTO VOLTAGE (name, description) VALUES ($1, $2) RETURNING vlt_id"),
                             {boundText(name), boundText(v(voltage, "description"))});
        });
        if (!going)
            return;
    }
}

void NetworkReferenceImport::importLines()
{
    const QString table = element(Line);
    m_run.startStep(table);
    m_maps.lineIdMap.clear();
    QSet<QString> existingParents;
    for (const ExchangeRow &line : m_rows.rows(table)) {
        const QString fileId = v(line, "l_id");
        if (!takesLine(fileId))
            continue;
        const QString name = v(line, "name");
        QString substation, voltage;
        if (!m_maps.substationIdMap.find(v(line, "sbs_id"), &substation)) {
            m_run.skip(table, name, QStringLiteral("подстанция не импортирована"));
            continue;
        }
        if (!m_maps.voltageIdMap.find(v(line, "vlt_id"), &voltage)) {
            m_run.skip(table, name, QStringLiteral("класс напряжения не импортирован"));
            continue;
        }
        const bool going = m_run.row(table, name, [&](ImportRowScope &row) {
            if (!parentExists(row, existingParents,
                              QStringLiteral("SELECT 1 FROM SUBSTATION, VOLTAGE "
                                             "WHERE SUBSTATION.sbs_id = $1 AND VOLTAGE.vlt_id = $2"),
                              {substation, voltage})) {
                row.skip(QStringLiteral("подстанции или класса напряжения нет в базе данных"));
                return;
            }
            // The second substation is not carried over: it is written 0.
            const QVector<QVariant> values = {boundText(name), substation, voltage};
            row.findOrInsert(m_maps.lineIdMap, fileId,
                             QStringLiteral("SELECT l_id FROM LINE WHERE name = $1 AND sbs_id = $2 AND vlt_id = $3 "
                                            "ORDER BY l_id LIMIT 1"),
                             values,
                             QStringLiteral("INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) "
                                            "VALUES ($1, $2, 0, $3) RETURNING l_id"),
                             values);
        });
        if (!going)
            return;
    }
}

void NetworkReferenceImport::importClassWires()
{
    const QString table = element(ClassWires);
    m_run.startStep(table);
    m_maps.classWireIdMap.clear();
    for (const ExchangeRow &wireClass : m_rows.distinctRows(table)) {
        const QString fileId = v(wireClass, "id");
        const QString name = v(wireClass, "name");
        const bool going = m_run.row(table, name, [&](ImportRowScope &row) {
            row.findOrInsert(m_maps.classWireIdMap, fileId,
                             QStringLiteral("SELECT id FROM classwires WHERE name = $1 ORDER BY id LIMIT 1"),
                             {boundText(name)}, QStringLiteral("INSERT INTO classwires (name) VALUES ($1) RETURNING id"),
                             {boundText(name)});
        });
        if (!going)
            return;
    }
}

void NetworkReferenceImport::importMarkWires()
{
    const QString table = element(MarkWires);
    m_run.startStep(table);
    m_maps.markWireIdMap.clear();
    QSet<QString> existingClasses;
    for (const ExchangeRow &mark : m_rows.distinctRows(table)) {
        const QString fileId = v(mark, "mk_w_id");
        const QString name = v(mark, "name");
        QString wireClass;
        if (!m_maps.classWireIdMap.find(v(mark, "c_w_id"), &wireClass)) {
            m_run.skip(table, name, QStringLiteral("класс провода не импортирован"));
            continue;
        }
        const bool going = m_run.row(table, name, [&](ImportRowScope &row) {
            if (!parentExists(row, existingClasses, QStringLiteral("SELECT 1 FROM classwires WHERE id = $1"),
                              {wireClass})) {
                row.skip(QStringLiteral("класса провода нет в базе данных"));
                return;
            }
            row.findOrInsert(m_maps.markWireIdMap, fileId,
                             QStringLiteral("SELECT mk_w_id FROM MARKWIRES WHERE name = $1 AND c_w_id = $2 "
                                            "ORDER BY mk_w_id LIMIT 1"),
                             {boundText(name), wireClass},
                             QStringLiteral("INSERT INTO MARKWIRES (name, description, c_w_id) "
                                            "VALUES ($1, $2, $3) RETURNING mk_w_id"),
                             {boundText(name), boundText(v(mark, "description")), wireClass});
        });
        if (!going)
            return;
    }
}

void NetworkReferenceImport::importBetas()
{
    const QString table = element(BetaTable);
    m_run.startStep(table);
    m_maps.betaIdMap.clear();
    for (const ExchangeRow &beta : m_rows.distinctRows(table)) {
        const QString fileId = v(beta, "id");
        const QString value = v(beta, "val");
        const QStringList classes = mappedClassList(v(beta, "name"), m_maps.classWireIdMap);
        const bool going = m_run.row(table, value, [&](ImportRowScope &row) {
            // A coefficient is known by its value (as text); a NULL value was written empty.
            QStringList found;
            if (row.select(QStringLiteral("SELECT id, name FROM beta_table WHERE coalesce(val, '') = $1 "
                                          "ORDER BY id LIMIT 1"),
                           {boundText(value)}, &found)) {
                // The stored row keeps its classes and gains the imported ones.
                const QString united = unitedClassList(found.at(1), classes);
                if (united == found.at(1)
                    || row.select(QStringLiteral("UPDATE beta_table SET name = $1 WHERE id = $2 RETURNING id"),
                                  {united, found.at(0)}))
                    row.record(m_maps.betaIdMap, fileId, found.at(0));
                return;
            }
            QString id;
            if (row.select(QStringLiteral("INSERT INTO beta_table (name, val) VALUES ($1, $2) RETURNING id"),
                           {boundText(classes.join(QLatin1Char(';'))), boundText(value)}, &id)) {
                row.record(m_maps.betaIdMap, fileId, id);
                row.countStored();
            }
        });
        if (!going)
            return;
    }
}

void NetworkReferenceImport::importTypeWires()
{
    const QString table = element(TypeWires);
    m_run.startStep(table);
    m_maps.typeWireIdMap.clear();
    // The file writes a wire type once for every segment of it; one copy settles them all.
    for (const ExchangeRow &wire : m_rows.distinctRows(table)) {
        const QString name = v(wire, "name");
        QString markWire, beta;
        if (!m_maps.markWireIdMap.find(v(wire, "mk_w_id"), &markWire)) {
            m_run.skip(table, name, QStringLiteral("марка провода не импортирована"));
            continue;
        }
        if (!m_maps.betaIdMap.find(v(wire, "b"), &beta)) {
            m_run.skip(table, name, QStringLiteral("коэффициент бета не импортирован"));
            continue;
        }
        if (!m_run.row(table, name, [&](ImportRowScope &row) { settleTypeWire(row, wire, markWire, beta); }))
            return;
    }
}

void NetworkReferenceImport::settleTypeWire(ImportRowScope &row, const ExchangeRow &wire, const QString &markWire,
                                            const QString &beta)
{
    const QString fileId = v(wire, "t_w_id");
    // Every compared value, with the name at $1; dst and the long-time
    // temperature may be NULL, which the file writes empty. The previous
    // version's file has no temperature: its types are compared without it
    // and come in with 90 degrees.
    const bool v3 = m_file == ImportedFile::V3Exchange;
    QVector<QVariant> values = {boundText(v(wire, "name")), markWire, boundText(v(wire, "sal")),
                                boundText(v(wire, "sst")),  boundText(v(wire, "mal")), boundText(v(wire, "mst")),
                                boundText(v(wire, "dpr")),  boundText(v(wire, "r20")), beta,
                                boundNumberOrNull(v(wire, "dst"))};
    QString sameValues = QStringLiteral(" WHERE name = $1 AND mk_w_id = $2 AND sal = $3 AND sst = $4 AND mal = $5 "
                                        "AND mst = $6 AND dpr = $7 AND r20 = $8 AND b = $9 "
                                        "AND dst IS NOT DISTINCT FROM $10::double precision ");
    if (!v3) {
        values.append(boundNumberOrNull(v(wire, "maxtempinlongtime")));
        sameValues += QStringLiteral("AND maxtempinlongtime IS NOT DISTINCT FROM $11::double precision ");
    }
    sameValues += QStringLiteral("ORDER BY t_w_id LIMIT 1");

    QString id;
    if (row.select(QStringLiteral("SELECT t_w_id FROM TYPEWIRES") + sameValues, values, &id)) {
        row.record(m_maps.typeWireIdMap, fileId, id);
        return;
    }
    const QString sameUserType = QStringLiteral("SELECT t_w_id FROM TYPEWIRES_USER") + sameValues;
    if (row.select(sameUserType, values, &id)) {
        row.record(m_maps.typeWireIdMap, fileId, userWireTypeKey(id));
        return;
    }
    if (!row.isGoing())
        return;
    // A user type of this name with other values: "~" goes in front until the
    // name is free, or names a user type with these very values (an earlier
    // import of the same file put it there).
    const QString name = values.at(0).toString();
    QString freeName = name;
    {
        CImportFromV3 probe;
        while (probe.countRows(kTypeWiresUser, QStringLiteral("name"), freeName) > 0) {
            freeName.prepend(QLatin1Char('~'));
            values[0] = freeName;
            if (row.select(sameUserType, values, &id)) {
                row.record(m_maps.typeWireIdMap, fileId, userWireTypeKey(id));
                return;
            }
            if (!row.isGoing())
                return;
        }
    }
    values[0] = freeName;
    if (v3)
        values.append(QStringLiteral("90"));
    if (row.select(QStringLiteral("INSERT INTO TYPEWIRES_USER (name, mk_w_id, sal, sst, mal, mst, dpr, r20, b, dst, "
                                  "maxtempinlongtime) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) "
                                  "RETURNING t_w_id"),
                   values, &id)) {
        row.record(m_maps.typeWireIdMap, fileId, userWireTypeKey(id));
        row.countStored();
    }
}

void NetworkReferenceImport::importLineSegments()
{
    const QString table = element(LineSegment);
    m_run.startStep(table);
    m_maps.lineSegmentIdMap.clear();

    // The file keys of wire types it carries, to tell a type the file lacks
    // (a user type of the exporting database) from one this import skipped.
    QSet<QString> carriedWireTypes;
    for (const ExchangeRow &wire : m_rows.rows(element(TypeWires)))
        carriedWireTypes.insert(v(wire, "t_w_id"));

    // Only segments of the same line can be duplicates: their ids, taken once
    // and kept up to date, let the duplicate look-up use the key index
    // instead of reading the whole table for every segment.
    QHash<QString, QStringList> segmentsOfLine;
    QStringList lines;
    for (const auto &pair : m_maps.lineIdMap.pairs())
        lines.append(pair.second);
    QVector<QStringList> existing;
    if (!m_run.selectAll(QStringLiteral("SELECT l_id, l_s_id FROM LINESEGMENT WHERE l_id = ANY($1::int[]) "
                                        "ORDER BY l_s_id"),
                         {QLatin1Char('{') + lines.join(QLatin1Char(',')) + QLatin1Char('}')}, &existing))
        return;
    for (const QStringList &segment : qAsConst(existing))
        segmentsOfLine[segment.at(0)].append(segment.at(1));

    QSet<QString> existingLines;
    for (const ExchangeRow &segment : m_rows.rows(table)) {
        if (!takesLine(v(segment, "l_id")))
            continue;
        const QString name = v(segment, "name");
        const QString fileWireType = v(segment, "t_w_id");
        QString line, wireType;
        if (!m_maps.lineIdMap.find(v(segment, "l_id"), &line)) {
            m_run.skip(table, name, QStringLiteral("линия не импортирована"));
            continue;
        }
        if (!m_maps.typeWireIdMap.find(fileWireType, &wireType)) {
            m_run.skip(table, name,
                       carriedWireTypes.contains(fileWireType)
                           ? QStringLiteral("тип провода не импортирован")
                           : QStringLiteral("тип провода %1 не передан в файле").arg(fileWireType));
            continue;
        }
        const QString fileId = v(segment, "l_s_id");
        QStringList &candidates = segmentsOfLine[line];
        const bool going = m_run.row(table, name, [&](ImportRowScope &row) {
            if (!parentExists(row, existingLines, QStringLiteral("SELECT 1 FROM LINE WHERE l_id = $1"), {line})) {
                row.skip(QStringLiteral("линии нет в базе данных"));
                return;
            }
            const QVector<QVariant> values = {boundText(name), line, boundText(v(segment, "length")),
                                              boundText(v(segment, "p_count")), wireType};
            QString id;
            if (!candidates.isEmpty()
                && row.select(QStringLiteral("SELECT l_s_id FROM LINESEGMENT WHERE l_s_id = ANY($6::int[]) "
                                             "AND name = $1 AND l_id = $2 AND length = $3 AND p_count = $4 "
                                             "AND t_w_id = $5 ORDER BY l_s_id LIMIT 1"),
                              QVector<QVariant>(values) << QLatin1Char('{') + candidates.join(QLatin1Char(','))
                                                               + QLatin1Char('}'),
                              &id)) {
                row.record(m_maps.lineSegmentIdMap, fileId, id);
            } else if (row.select(QStringLiteral("INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) "
                                                 "VALUES ($1, $2, $3, $4, $5) RETURNING l_s_id"),
                                  values, &id)) {
                row.record(m_maps.lineSegmentIdMap, fileId, id);
                row.countStored();
                candidates.append(id);
            }
        });
        if (!going)
            return;
    }
}
