/*
 * Carries the reference data of an exchange file into this database step by step. Each step
 * translates the file keys of its rows into keys here and records the pairs in the shared
 * NetworkIdMaps, so that later steps can resolve what earlier ones stored. Most steps hand their
 * rows to an ImportBatch together with the columns to compare. Beta coefficients and wire types go
 * row by row through ImportRun::row, because they are matched by hand-written statements. A row
 * whose reference has no pair is skipped with a reason and does not fail the run.
 */
#include "exchange/NetworkReferenceImport.h"

#include "data/ReferenceRecords.h"
#include "exchange/CImportFromV3.h"
#include "exchange/ExchangeRows.h"
#include "exchange/ImportBatch.h"
#include "exchange/ImportRun.h"
#include "exchange/NetworkExportTables.h"

#include <QVector>

using namespace NetworkExport;

namespace {

// The section's row element serves both to read the file's rows and to name the step and its
// skips.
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
    // Example: name "3;7;9" where classes 3 and 9 have the pairs 12 and 15 and 7 has none gives
    // [12, 15].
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
    // An empty stored list starts with no items, because splitting it would give one empty item
    // and a leading ';' after the join. Example: stored "1;4" with imported [4, 6] gives "1;4;6".
    QStringList united = stored.isEmpty() ? QStringList() : stored.split(QLatin1Char(';'));
    for (const QString &id : imported)
        if (!united.contains(id))
            united.append(id);
    return united.join(QLatin1Char(';'));
}

QString userWireTypeKey(const QString &storedId)
{
    // User wire types are recorded under their key shifted by kUserWireTypeShift, which keeps them
    // apart from TYPEWIRES keys in the same map. With the shift of 1000 that the header names,
    // stored id 5 is recorded as "1005".
    return QString::number(storedId.toInt() + kUserWireTypeShift);
}

const QString kTypeWiresUser = QStringLiteral("TYPEWIRES_USER");

} // namespace

// The checked ids are put into sets once, so each row test in the steps is a hash look-up. The
// run, rows, choice and maps are held by reference and must outlive this object.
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
    // The order is required because each step looks up maps that earlier steps filled: substations
    // need stations, lines need substations and voltages, marks need classes, betas need classes,
    // wire types need marks and betas, and segments need lines and wire types.
    const QVector<void (NetworkReferenceImport::*)()> steps = {
        &NetworkReferenceImport::importStations,    &NetworkReferenceImport::importSubstations,
        &NetworkReferenceImport::importVoltages,    &NetworkReferenceImport::importLines,
        &NetworkReferenceImport::importClassWires,  &NetworkReferenceImport::importMarkWires,
        &NetworkReferenceImport::importBetas,       &NetworkReferenceImport::importTypeWires,
        &NetworkReferenceImport::importLineSegments};
    for (const auto step : steps) {
        // Checked before each step, so a failure inside one step ends the import before the next
        // step starts; skipped rows do not stop it.
        if (m_run.failed())
            return;
        (this->*step)();
    }
}

bool NetworkReferenceImport::takesSubstation(const QString &fileId) const
{
    // The previous version's file is taken whole and ignores the user's checks.
    return m_file == ImportedFile::V3Exchange || m_checkedSubstations.contains(fileId);
}

bool NetworkReferenceImport::takesLine(const QString &fileId) const
{
    return m_file == ImportedFile::V3Exchange || m_checkedLines.contains(fileId);
}

void NetworkReferenceImport::importStations()
{
    const QString table = element(Station);
    m_maps.stationIdMap.clear();
    // Of a network export file only the checked networks come in, under the names the user saw.
    QStringList ids = m_choice.checkedStationIds;
    QStringList names = m_choice.checkedStationNames;
    // The V3 file replaces both lists with every station row of the file, in file order.
    if (m_file == ImportedFile::V3Exchange) {
        ids.clear();
        names.clear();
        for (const ExchangeRow &station : m_rows.rows(table)) {
            ids.append(v(station, "id"));
            names.append(v(station, "name"));
        }
    }
    // The step total is the number of names, which is also the number of rows given to the batch.
    m_run.startStep(table, names.size());
    ImportBatch batch(m_run, table, {QStringLiteral("STATION"), QStringLiteral("id"), {textColumn("name")}},
                      &m_maps.stationIdMap);
    // ids.value(i) keeps an id list shorter than the names from being read past its end.
    for (int i = 0; i < names.size(); ++i)
        batch.add(names.at(i), ids.value(i), {boundText(names.at(i))});
    batch.write();
}

void NetworkReferenceImport::importSubstations()
{
    const QString table = element(Substation);
    QVector<ExchangeRow> substations;
    for (const ExchangeRow &substation : m_rows.rows(table))
        if (takesSubstation(v(substation, "sbs_id")))
            substations.append(substation);
    m_run.startStep(table, substations.size());
    // Cleared before filling, so pairs from an earlier run of this object cannot resolve a
    // substation.
    m_maps.substationIdMap.clear();
    BatchTable stored{QStringLiteral("SUBSTATION"), QStringLiteral("sbs_id"), {textColumn("name"), keyColumn("bs_id")}};
    // Each incoming substation needs its network to exist in STATION; parentMissing is the reason
    // that goes with a failed test.
    stored.parentTest = QStringLiteral("EXISTS (SELECT 1 FROM STATION WHERE id = i.bs_id)");
    stored.parentMissing = QStringLiteral("электрической сети нет в базе данных");
    ImportBatch batch(m_run, table, stored, &m_maps.substationIdMap);
    for (const ExchangeRow &substation : substations) {
        const QString fileId = v(substation, "sbs_id");
        const QString name = v(substation, "name");
        QString network;
        // The network key here comes from the stations step. A substation whose network was not
        // imported there is reported with a reason instead of being stored.
        if (!m_maps.stationIdMap.find(v(substation, "bs_id"), &network))
            batch.skip(name, QStringLiteral("электрическая сеть не импортирована"));
        else
            batch.add(name, fileId, {boundText(name), network});
    }
    batch.write();
}

void NetworkReferenceImport::importVoltages()
{
    const QString table = element(Voltage);
    // A network export file carries the classes of its lines, the previous
    // version's file every class (its tasks may name one no line has).
    QSet<QString> usedVoltageIds;
    // Only the classes named by checked lines are wanted from a network export file. For the V3
    // file the set plays no part, because every class passes the test below.
    for (const ExchangeRow &line : m_rows.rows(element(Line)))
        if (m_checkedLines.contains(v(line, "l_id")))
            usedVoltageIds.insert(v(line, "vlt_id"));
    m_maps.voltageIdMap.clear();
    // The file repeats a class for every line of it; one copy settles them all.
    QVector<ExchangeRow> voltages;
    for (const ExchangeRow &voltage : m_rows.distinctRows(table))
        if (m_file == ImportedFile::V3Exchange || usedVoltageIds.contains(v(voltage, "vlt_id")))
            voltages.append(voltage);
    m_run.startStep(table, voltages.size());
    // Classes are matched on name, while the description is only stored.
    ImportBatch batch(m_run, table,
                      {QStringLiteral("VOLTAGE"), QStringLiteral("vlt_id"), {textColumn("name"), textColumn("description", BatchCompare::StoredOnly)}},
                      &m_maps.voltageIdMap);
    for (const ExchangeRow &voltage : voltages)
        batch.add(v(voltage, "name"), v(voltage, "vlt_id"), {boundText(v(voltage, "name")), boundText(v(voltage, "description"))});
    batch.write();
}

void NetworkReferenceImport::importLines()
{
    const QString table = element(Line);
    QVector<ExchangeRow> lines;
    for (const ExchangeRow &line : m_rows.rows(table))
        if (takesLine(v(line, "l_id")))
            lines.append(line);
    m_run.startStep(table, lines.size());
    m_maps.lineIdMap.clear();
    // The second substation is not carried over: it is written 0.
    BatchTable stored{QStringLiteral("LINE"), QStringLiteral("l_id"),
                      {textColumn("name"), keyColumn("sbs_id"), keyColumn("vlt_id")}};
    stored.fixedColumns = QStringLiteral("sbs_id_2");
    stored.fixedValues = QStringLiteral("0");
    stored.parentTest = QStringLiteral("EXISTS (SELECT 1 FROM SUBSTATION WHERE sbs_id = i.sbs_id) "
                                       "AND EXISTS (SELECT 1 FROM VOLTAGE WHERE vlt_id = i.vlt_id)");
    stored.parentMissing = QStringLiteral("подстанции или класса напряжения нет в базе данных");
    ImportBatch batch(m_run, table, stored, &m_maps.lineIdMap);
    for (const ExchangeRow &line : lines) {
        const QString fileId = v(line, "l_id");
        const QString name = v(line, "name");
        QString substation, voltage;
        // The substation is tested first, so a line lacking both pairs reports only the missing
        // substation.
        if (!m_maps.substationIdMap.find(v(line, "sbs_id"), &substation))
            batch.skip(name, QStringLiteral("подстанция не импортирована"));
        else if (!m_maps.voltageIdMap.find(v(line, "vlt_id"), &voltage))
            batch.skip(name, QStringLiteral("класс напряжения не импортирован"));
        else
            batch.add(name, fileId, {boundText(name), substation, voltage});
    }
    batch.write();
}

void NetworkReferenceImport::importClassWires()
{
    const QString table = element(ClassWires);
    // Every distinct wire class of the file comes in, whatever was checked, because marks and
    // betas of the chosen segments refer to them.
    const QVector<ExchangeRow> classes = m_rows.distinctRows(table);
    m_run.startStep(table, classes.size());
    m_maps.classWireIdMap.clear();
    ImportBatch batch(m_run, table, {QStringLiteral("classwires"), QStringLiteral("id"), {textColumn("name")}},
                      &m_maps.classWireIdMap);
    for (const ExchangeRow &wireClass : classes)
        batch.add(v(wireClass, "name"), v(wireClass, "id"), {boundText(v(wireClass, "name"))});
    batch.write();
}

void NetworkReferenceImport::importMarkWires()
{
    const QString table = element(MarkWires);
    const QVector<ExchangeRow> marks = m_rows.distinctRows(table);
    m_run.startStep(table, marks.size());
    m_maps.markWireIdMap.clear();
    BatchTable stored{QStringLiteral("MARKWIRES"), QStringLiteral("mk_w_id"),
                      {textColumn("name"), textColumn("description", BatchCompare::StoredOnly), keyColumn("c_w_id")}};
    stored.parentTest = QStringLiteral("EXISTS (SELECT 1 FROM classwires WHERE id = i.c_w_id)");
    stored.parentMissing = QStringLiteral("класса провода нет в базе данных");
    ImportBatch batch(m_run, table, stored, &m_maps.markWireIdMap);
    for (const ExchangeRow &mark : marks) {
        const QString name = v(mark, "name");
        QString wireClass;
        // The class key comes from the class step just before this one; a mark whose class was not
        // imported is reported with a reason.
        if (!m_maps.classWireIdMap.find(v(mark, "c_w_id"), &wireClass))
            batch.skip(name, QStringLiteral("класс провода не импортирован"));
        else
            batch.add(name, v(mark, "mk_w_id"), {boundText(name), boundText(v(mark, "description")), wireClass});
    }
    batch.write();
}

void NetworkReferenceImport::importBetas()
{
    const QString table = element(BetaTable);
    const QVector<ExchangeRow> betas = m_rows.distinctRows(table);
    m_run.startStep(table, betas.size());
    m_maps.betaIdMap.clear();
    // Counts rows handled, including reused ones, for ImportRun::advance.
    int done = 0;
    for (const ExchangeRow &beta : betas) {
        const QString fileId = v(beta, "id");
        const QString value = v(beta, "val");
        // Classes are mapped before the row scope opens, so both the union and the insert use keys
        // of this database.
        const QStringList classes = mappedClassList(v(beta, "name"), m_maps.classWireIdMap);
        // A false result from the row, or a stop from advance, ends the step at once, leaving the
        // remaining coefficients unhandled.
        const bool going = m_run.row(table, value, [&](ImportRowScope &row) {
            // A coefficient is known by its value (as text); a NULL value was written empty.
            QStringList found;
            if (row.select(QStringLiteral("SELECT id, name FROM beta_table WHERE coalesce(val, '') = $1 "
                                          "ORDER BY id LIMIT 1"),
                           {boundText(value)}, &found)) {
                // The stored row keeps its classes and gains the imported ones.
                const QString united = unitedClassList(found.at(1), classes);
                // When the union adds nothing, no UPDATE is issued. Example: stored "2;5" with
                // imported [5] stays "2;5". The file id is recorded only if the update succeeded
                // or was not needed.
                if (united == found.at(1)
                    || row.select(QStringLiteral("UPDATE beta_table SET name = $1 WHERE id = $2 RETURNING id"),
                                  {united, found.at(0)}))
                    row.record(m_maps.betaIdMap, fileId, found.at(0));
                // A found row ends the work even when its update failed, so no second row of the
                // same value is inserted.
                return;
            }
            QString id;
            // A new coefficient holds only the mapped classes. Only inserts are counted as stored;
            // reused rows are not.
            if (row.select(QStringLiteral("INSERT INTO beta_table (name, val) VALUES ($1, $2) RETURNING id"),
                           {boundText(classes.join(QLatin1Char(';'))), boundText(value)}, &id)) {
                row.record(m_maps.betaIdMap, fileId, id);
                row.countStored();
            }
        });
        if (!going || !m_run.advance(++done))
            return;
    }
}

void NetworkReferenceImport::importTypeWires()
{
    const QString table = element(TypeWires);
    // The file writes a wire type once for every segment of it; one copy settles them all.
    const QVector<ExchangeRow> wires = m_rows.distinctRows(table);
    m_run.startStep(table, wires.size());
    m_maps.typeWireIdMap.clear();
    int done = 0;
    for (const ExchangeRow &wire : wires) {
        const QString name = v(wire, "name");
        QString markWire, beta;
        // Mark is tested before beta, so a type lacking both pairs reports only the mark.
        if (!m_maps.markWireIdMap.find(v(wire, "mk_w_id"), &markWire))
            m_run.skip(table, name, QStringLiteral("марка провода не импортирована"));
        else if (!m_maps.betaIdMap.find(v(wire, "b"), &beta))
            m_run.skip(table, name, QStringLiteral("коэффициент бета не импортирован"));
        else if (!m_run.row(table, name, [&](ImportRowScope &row) { settleTypeWire(row, wire, markWire, beta); }))
            return;
        // Skipped types also advance the progress, so the count reaches the step total.
        if (!m_run.advance(++done))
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
    // The values are bound in the order of the placeholders $1 to $10 of sameValues. Mark and beta
    // are already keys of this database.
    QVector<QVariant> values = {boundText(v(wire, "name")), markWire, boundText(v(wire, "sal")),
                                boundText(v(wire, "sst")),  boundText(v(wire, "mal")), boundText(v(wire, "mst")),
                                boundText(v(wire, "dpr")),  boundText(v(wire, "r20")), beta,
                                boundNumberOrNull(v(wire, "dst"))};
    QString sameValues = QStringLiteral(" WHERE name = $1 AND mk_w_id = $2 AND sal = $3 AND sst = $4 AND mal = $5 "
                                        "AND mst = $6 AND dpr = $7 AND r20 = $8 AND b = $9 "
                                        "AND dst IS NOT DISTINCT FROM $10::double precision ");
    // Only the network export file carries the long-time temperature, so only its types are
    // compared with it, as $11.
    if (!v3) {
        values.append(boundNumberOrNull(v(wire, "maxtempinlongtime")));
        sameValues += QStringLiteral("AND maxtempinlongtime IS NOT DISTINCT FROM $11::double precision ");
    }
    // When several rows match, the lowest key is taken, so repeated imports map to the same row.
    sameValues += QStringLiteral("ORDER BY t_w_id LIMIT 1");

    QString id;
    // A system type with exactly these values is reused under its own key, unshifted.
    if (row.select(QStringLiteral("SELECT t_w_id FROM TYPEWIRES") + sameValues, values, &id)) {
        row.record(m_maps.typeWireIdMap, fileId, id);
        return;
    }
    const QString sameUserType = QStringLiteral("SELECT t_w_id FROM TYPEWIRES_USER") + sameValues;
    // Otherwise, a user type with the same values is reused under the shifted key.
    if (row.select(sameUserType, values, &id)) {
        row.record(m_maps.typeWireIdMap, fileId, userWireTypeKey(id));
        return;
    }
    // Once the row scope reports it is not going on, nothing more is looked up or inserted.
    if (!row.isGoing())
        return;
    // A user type of this name with other values: "~" goes in front until the
    // name is free, or names a user type with these very values (an earlier
    // import of the same file put it there).
    const QString name = values.at(0).toString();
    QString freeName = name;
    {
        // The probe is used only to count user types by name.
        CImportFromV3 probe;
        // Example: if "X" is taken with other values, "~X" is tried. If a user type "~X" has these
        // values it is reused; if "~X" is taken otherwise, "~~X" is tried next, and so on.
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
    // Also covers the case where the loop never ran, with freeName still the file's name.
    values[0] = freeName;
    // The V3 file gave no $11, so the new user type gets 90 degrees. Otherwise $11 is already the
    // file's temperature.
    if (v3)
        values.append(QStringLiteral("90"));
    // New types always go into TYPEWIRES_USER, never into TYPEWIRES, and are recorded under the
    // shifted key.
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
    QVector<ExchangeRow> segments;
    for (const ExchangeRow &segment : m_rows.rows(table))
        if (takesLine(v(segment, "l_id")))
            segments.append(segment);
    m_run.startStep(table, segments.size());
    m_maps.lineSegmentIdMap.clear();

    // The file keys of wire types it carries, to tell a type the file lacks
    // (a user type of the exporting database) from one this import skipped.
    QSet<QString> carriedWireTypes;
    // Every wire type row of the file is included, also those skipped by the wire type step.
    for (const ExchangeRow &wire : m_rows.rows(element(TypeWires)))
        carriedWireTypes.insert(v(wire, "t_w_id"));

    BatchTable stored{QStringLiteral("LINESEGMENT"), QStringLiteral("l_s_id"),
                      {textColumn("name"), keyColumn("l_id"), numberColumn("length"), keyColumn("p_count"), keyColumn("t_w_id")}};
    stored.parentTest = QStringLiteral("EXISTS (SELECT 1 FROM LINE WHERE l_id = i.l_id)");
    stored.parentMissing = QStringLiteral("линии нет в базе данных");
    ImportBatch batch(m_run, table, stored, &m_maps.lineSegmentIdMap);
    for (const ExchangeRow &segment : segments) {
        const QString name = v(segment, "name");
        const QString fileWireType = v(segment, "t_w_id");
        QString line, wireType;
        // The line is tested before the wire type, so a segment lacking both pairs reports only
        // the line.
        if (!m_maps.lineIdMap.find(v(segment, "l_id"), &line))
            batch.skip(name, QStringLiteral("линия не импортирована"));
        else if (!m_maps.typeWireIdMap.find(fileWireType, &wireType))
            batch.skip(name, carriedWireTypes.contains(fileWireType)
                                 ? QStringLiteral("тип провода не импортирован")
                                 : QStringLiteral("тип провода %1 не передан в файле").arg(fileWireType));
        else
            batch.add(name, v(segment, "l_s_id"),
                      {boundText(name), line, boundText(v(segment, "length")), boundText(v(segment, "p_count")),
                       wireType});
    }
    batch.write();
}
