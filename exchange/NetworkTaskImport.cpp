#include "exchange/NetworkTaskImport.h"

#include "exchange/ImportRun.h"
#include "exchange/NetworkExportTables.h"
#include "exchange/NetworkReferenceImport.h"
#include "exchange/TaskTexts.h"

using namespace NetworkExport;

namespace {

QString v(const ExchangeRow &row, const char *column)
{
    return row.value(QLatin1String(column));
}

// Encoded texts keep no more than their four items when a key in them is rewritten.
const int kEncodedItems = 4;
const int kTowerItem = 0;
const int kTransformerItem = 1;

// The text with the reference at item n replaced by its key here, or by 0
// when the file carries no row for it (what the exporting database itself
// found for it: a tower of the task's own distances, no transformer).
QString rewrittenReference(const QString &text, int n, NetworkTaskImport::Reference reference, const IdMap &map)
{
    QString fileKey;
    if (!TaskTexts::item(text, TaskTexts::kListSeparator, n, &fileKey))
        return text;
    QString key = QStringLiteral("0");
    if (reference == NetworkTaskImport::Mapped)
        map.find(fileKey, &key);
    return TaskTexts::withItem(text, TaskTexts::kListSeparator, n, key, kEncodedItems);
}

} // namespace

QVector<QVariant> boundCalculationValues(const ExchangeRow &task, const QString &reactances)
{
    QVector<QVariant> values;
    for (const char *column : {"i_pt", "Xsys1", "Xsys2", "Rsys1", "Rsys2", "Rzaz1", "Rzaz2", "Rzem", "Upg1", "Upg2"})
        values.append(boundText(v(task, column)));
    values << boundText(reactances) << boundText(v(task, "culc_rezalt")) << boundText(v(task, "data_calc"))
           << boundText(v(task, "user_who_calc"));
    for (const char *column : {"Xpeak1", "Xpeak2", "currentFusion"})
        values.append(boundNumberOrNull(v(task, column)));
    return values;
}

QHash<QString, QString> fileLineNames(const ExchangeRows &rows)
{
    QHash<QString, QString> names;
    for (const ExchangeRow &line : rows.rows(table(Line).rowElement))
        if (!names.contains(v(line, "l_id")))
            names.insert(v(line, "l_id"), v(line, "name"));
    return names;
}

QString reportedTaskName(const ExchangeRow &task, const QHash<QString, QString> &lineNames)
{
    // A task of a line the file does not carry is named by its time alone.
    const QString line = lineNames.value(v(task, "l_id"));
    return line.isEmpty() ? v(task, "data_calc") : line + QStringLiteral(", ") + v(task, "data_calc");
}

bool mapTaskKeys(ImportRun &run, const ExchangeRow &task, const QString &name, const NetworkIdMaps &maps,
                 QString *line, QString *voltage)
{
    const QString taskTable = table(Task).rowElement;
    if (!maps.lineIdMap.find(v(task, "l_id"), line)) {
        run.skip(taskTable, name, QStringLiteral("линия не импортирована"));
        return false;
    }
    if (!maps.voltageIdMap.find(v(task, "vlt_id"), voltage)) {
        run.skip(taskTable, name, QStringLiteral("класс напряжения не импортирован"));
        return false;
    }
    return true;
}

NetworkTaskImport::NetworkTaskImport(ImportRun &run, const ExchangeRows &rows, const NetworkImportChoice &choice,
                                     const NetworkIdMaps &maps)
    : m_run(run)
    , m_rows(rows)
    , m_maps(maps)
    , m_checkedLines(QSet<QString>(choice.checkedLineIds.begin(), choice.checkedLineIds.end()))
    , m_towers(carriedRows(rows, table(Opory).rowElement))
    , m_transformers(carriedRows(rows, table(Transformator).rowElement))
    , m_lineNames(fileLineNames(rows))
{
}

NetworkTaskImport::CarriedRows NetworkTaskImport::carriedRows(const ExchangeRows &rows, const QString &element)
{
    CarriedRows carried;
    carried.element = element;
    carried.rows = rows.rows(element);
    for (int i = 0; i < carried.rows.size(); ++i) {
        const QString id = v(carried.rows.at(i), "id");
        if (!carried.firstById.contains(id))
            carried.firstById.insert(id, i);
    }
    return carried;
}

NetworkTaskImport::Reference NetworkTaskImport::settle(CarriedRows &carried, const QString &reference, IdMap &map,
                                                       const FindOrStore &findOrStore)
{
    const auto settled = carried.settled.constFind(reference);
    if (settled != carried.settled.constEnd())
        return *settled;
    const auto first = carried.firstById.constFind(reference);
    Reference outcome = NoReference;
    if (first != carried.firstById.constEnd()) {
        const ExchangeRow &row = carried.rows.at(*first);
        m_run.row(carried.element, v(row, "name"), [&](ImportRowScope &scope) {
            QString key;
            if (findOrStore(scope, row, &key))
                scope.record(map, reference, key);
        });
        outcome = map.contains(reference) ? Mapped : NotStored;
    }
    carried.settled.insert(reference, outcome);
    return outcome;
}

void NetworkTaskImport::importTasks()
{
    m_run.startStep(table(Task).rowElement);
    m_towerIdMap.clear();
    m_transformerIdMap.clear();
    for (const ExchangeRow &task : m_rows.rows(table(Task).rowElement)) {
        // Towers and transformers come in for every task of the file, also
        // for those whose line is not imported.
        const Reference tower = importOpory(v(task, "opory"), m_towerIdMap);
        const Reference transformer1 = importTransformator(v(task, "ParamSys1"), m_transformerIdMap);
        const Reference transformer2 = importTransformator(v(task, "ParamSys2"), m_transformerIdMap);
        if (m_run.failed())
            return;
        if (m_checkedLines.contains(v(task, "l_id")))
            importTask(task, tower, transformer1, transformer2);
        if (m_run.failed())
            return;
    }
}

NetworkTaskImport::Reference NetworkTaskImport::importOpory(const QString &towerText, IdMap &towerIdMap)
{
    QString reference;
    // An empty tower text carries no tower data at all.
    if (towerText.isEmpty() || !TaskTexts::item(towerText, TaskTexts::kListSeparator, kTowerItem, &reference))
        return NoReference;
    return settle(m_towers, reference, towerIdMap, [](ImportRowScope &row, const ExchangeRow &tower, QString *key) {
        // A stored tower type of the same name stands for this one, whatever its values.
        const QString name = v(tower, "name");
        return row.select(QStringLiteral("SELECT id FROM opory WHERE name = $1 ORDER BY id LIMIT 1"),
                          {boundText(name)}, key)
            || row.select(QStringLiteral("INSERT INTO opory (name, us_id, cep, ab, bc, ca, a0, b0, c0, hab, hac) "
                                         "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) RETURNING id"),
                          {boundText(name), boundNumberOrNull(v(tower, "us_id")), boundText(v(tower, "cep")),
                           boundText(v(tower, "ab")), boundText(v(tower, "bc")), boundText(v(tower, "ca")),
                           boundText(v(tower, "a0")), boundText(v(tower, "b0")), boundText(v(tower, "c0")),
                           boundText(v(tower, "hab")), boundText(v(tower, "hac"))},
                          key);
    });
}

NetworkTaskImport::Reference NetworkTaskImport::importTransformator(const QString &powerSystemText,
                                                                    IdMap &transformerIdMap)
{
    QString reference;
    if (!TaskTexts::item(powerSystemText, TaskTexts::kListSeparator, kTransformerItem, &reference))
        return NoReference;
    return settle(m_transformers, reference, transformerIdMap,
                  [](ImportRowScope &row, const ExchangeRow &transformer, QString *key) {
        // A transformer is present only when a stored one equals it in every value.
        QVector<QVariant> values;
        for (const char *column : {"name", "snom", "uvn", "usvn", "usn", "ussn", "unn", "usnn", "krpn_minus",
                                   "krpn_plus", "drpn", "ukz_vn", "ukz_sn", "ukz_nn", "pkz", "pxx", "ixx"})
            values.append(qstrcmp(column, "ukz_sn") == 0 || qstrcmp(column, "ukz_nn") == 0
                              ? boundNumberOrNull(v(transformer, column))
                              : boundText(v(transformer, column)));
        return row.select(QStringLiteral("SELECT id FROM transformator WHERE name = $1 AND snom = $2 AND uvn = $3 "
                                         "AND usvn = $4 AND usn = $5 AND ussn = $6 AND unn = $7 AND usnn = $8 "
                                         "AND krpn_minus = $9 AND krpn_plus = $10 AND drpn = $11 AND ukz_vn = $12 "
                                         "AND ukz_sn IS NOT DISTINCT FROM $13::double precision "
                                         "AND ukz_nn IS NOT DISTINCT FROM $14::double precision "
                                         "AND pkz = $15 AND pxx = $16 AND ixx = $17 ORDER BY id LIMIT 1"),
                          values, key)
            || row.select(QStringLiteral("INSERT INTO transformator (name, snom, uvn, usvn, usn, ussn, unn, usnn, "
                                         "krpn_minus, krpn_plus, drpn, ukz_vn, ukz_sn, ukz_nn, pkz, pxx, ixx) "
                                         "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, "
                                         "$16, $17) RETURNING id"),
                          values, key);
    });
}

void NetworkTaskImport::importTask(const ExchangeRow &task, Reference tower, Reference transformer1,
                                   Reference transformer2)
{
    const QString taskTable = table(Task).rowElement;
    const QString name = reportedTaskName(task, m_lineNames);
    QString line, voltage;
    if (!mapTaskKeys(m_run, task, name, m_maps, &line, &voltage))
        return;
    if (tower == NotStored) {
        m_run.skip(taskTable, name, QStringLiteral("тип опоры не импортирован"));
        return;
    }
    if (transformer1 == NotStored || transformer2 == NotStored) {
        m_run.skip(taskTable, name, QStringLiteral("трансформатор не импортирован"));
        return;
    }

    QString segments = v(task, "l_segment");
    QString reactances = v(task, "Xyd");
    TaskTexts::rewriteWireTypes(segments, reactances, m_maps.typeWireIdMap);
    const QString towerText = v(task, "opory");
    const QString opory =
        towerText.isEmpty() ? towerText : rewrittenReference(towerText, kTowerItem, tower, m_towerIdMap);
    const QString paramSys1 = rewrittenReference(v(task, "ParamSys1"), kTransformerItem, transformer1, m_transformerIdMap);
    const QString paramSys2 = rewrittenReference(v(task, "ParamSys2"), kTransformerItem, transformer2, m_transformerIdMap);

    // $1..$26 in the column order of the table, Interface last.
    const QVector<QVariant> values = QVector<QVariant>{line, boundText(segments), boundText(v(task, "scheme_id")),
                                                       boundText(v(task, "list_schemes_id")), boundText(opory),
                                                       voltage}
        + boundCalculationValues(task, reactances)
        + QVector<QVariant>{boundText(v(task, "comment")), boundText(paramSys1), boundText(paramSys2),
                            boundText(v(task, "interface"))};
    m_run.row(taskTable, name, [&](ImportRowScope &row) {
        // Every column but the key and Interface; a text the exporting
        // database held as NULL was written empty.
        const QVector<QVariant> compared = values.mid(0, 26);
        if (row.select(QStringLiteral(
                           "SELECT task_id FROM TASK WHERE l_id = $1 AND l_segment = $2 AND scheme_id = $3 "
                           "AND coalesce(list_schemes_id, '') = $4 AND coalesce(opory, '') = $5 AND vlt_id = $6 "
                           "AND i_pt = $7 AND Xsys1 = $8 AND Xsys2 = $9 AND Rsys1 = $10 AND Rsys2 = $11 "
                           "AND Rzaz1 = $12 AND Rzaz2 = $13 AND Rzem = $14 AND Upg1 = $15 AND Upg2 = $16 "
                           "AND coalesce(Xyd, '') = $17 AND culc_rezalt = $18 AND data_calc = $19 "
                           "AND user_who_calc = $20 AND Xpeak1 IS NOT DISTINCT FROM $21::double precision "
                           "AND Xpeak2 IS NOT DISTINCT FROM $22::double precision "
                           "AND currentFusion IS NOT DISTINCT FROM $23::double precision "
                           "AND coalesce(createComment, '') = $24 AND coalesce(ParamSys1, '') = $25 "
                           "AND coalesce(ParamSys2, '') = $26 LIMIT 1"),
                       compared))
            return;
        if (row.select(QStringLiteral("INSERT INTO TASK (l_id, l_segment, scheme_id, list_schemes_id, opory, vlt_id, "
                                      "i_pt, Xsys1, Xsys2, Rsys1, Rsys2, Rzaz1, Rzaz2, Rzem, Upg1, Upg2, Xyd, "
                                      "culc_rezalt, data_calc, user_who_calc, Xpeak1, Xpeak2, currentFusion, "
                                      "createComment, ParamSys1, ParamSys2, Interface) VALUES ($1, $2, $3, $4, $5, "
                                      "$6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, $20, $21, "
                                      "$22, $23, $24, $25, $26, $27) RETURNING task_id"),
                       values))
            row.countStored();
    });
}
