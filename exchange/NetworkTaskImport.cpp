/*
 * Carries the archived tasks of the checked lines into TASK, after the tower types (opory) and
 * transformers the tasks name. Tower and transformer references are first gathered from every task
 * and sent in batches ahead of the task step. What a batch leaves unsettled is settled one by one
 * when a task reaches it, and CarriedRows keeps each outcome so a reference is settled only once.
 * Each task then has its line, voltage class, wire types and references rewritten to keys of this
 * database before it joins the TASK batch; a task whose references failed is skipped with a
 * reason.
 */
#include "exchange/NetworkTaskImport.h"

#include "exchange/ImportBatch.h"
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

// The text with the reference at item n replaced by its key here. A text
// whose reference the file carries no row for ("-1" for no transformer, a
// tower of the task's own distances) comes in as it was written, so that a
// second import of the file finds the task.
QString rewrittenReference(const QString &text, int n, NetworkTaskImport::Reference reference, const IdMap &map)
{
    // Example: a tower text whose item 0 is file key 7, with 7 mapped to 31, comes back with 31 at
    // item 0. The text comes back unchanged when the reference is not Mapped, the item is absent
    // or the key has no pair.
    QString fileKey, key;
    if (reference != NetworkTaskImport::Mapped || !TaskTexts::item(text, TaskTexts::kListSeparator, n, &fileKey)
        || !map.find(fileKey, &key))
        return text;
    return TaskTexts::withItem(text, TaskTexts::kListSeparator, n, key, kEncodedItems);
}

// The columns of TASK as the network import compares and stores them, in the
// order of the values of a task.
BatchTable taskTable()
{
    // The column order must match the values addTask builds. Interface is stored but not compared,
    // so a task that differs only in it is found as already present.
    BatchTable task{QStringLiteral("TASK"), QStringLiteral("task_id"),
                    {keyColumn("l_id"), textColumn("l_segment"), keyColumn("scheme_id"),
                     textColumn("list_schemes_id", BatchCompare::EmptyAsNull),
                     textColumn("opory", BatchCompare::EmptyAsNull), keyColumn("vlt_id")}};
    task.columns += calculationColumns();
    task.columns += {textColumn("createComment", BatchCompare::EmptyAsNull),
                     textColumn("ParamSys1", BatchCompare::EmptyAsNull),
                     textColumn("ParamSys2", BatchCompare::EmptyAsNull),
                     textColumn("Interface", BatchCompare::StoredOnly)};
    return task;
}

// A tower type is known by its name; its other values are only stored.
BatchTable towerTable()
{
    BatchTable tower{QStringLiteral("opory"), QStringLiteral("id"),
                     {textColumn("name"), keyColumn("us_id", BatchCompare::StoredOnly),
                      keyColumn("cep", BatchCompare::StoredOnly)}};
    // The eight distances are number columns that are only stored.
    for (const char *column : {"ab", "bc", "ca", "a0", "b0", "c0", "hab", "hac"})
        tower.columns.append(numberColumn(column, BatchCompare::StoredOnly));
    return tower;
}

// In the order of towerTable().
QVector<QVariant> towerValues(const ExchangeRow &tower)
{
    // The order is name, us_id, cep, then the eight distances, matching the eleven placeholders of
    // the INSERT in importOpory. Only us_id may be bound as NULL.
    QVector<QVariant> values = {boundText(v(tower, "name")), boundNumberOrNull(v(tower, "us_id"))};
    for (const char *column : {"cep", "ab", "bc", "ca", "a0", "b0", "c0", "hab", "hac"})
        values.append(boundText(v(tower, column)));
    return values;
}

// The order of these columns is the order of $1 to $17 in both transformer statements of
// importTransformator.
const char *const kTransformerColumns[] = {"name", "snom", "uvn", "usvn", "usn", "ussn", "unn", "usnn", "krpn_minus",
                                           "krpn_plus", "drpn", "ukz_vn", "ukz_sn", "ukz_nn", "pkz", "pxx", "ixx"};

bool mayBeNull(const char *transformerColumn)
{
    // These are the two columns compared with IS NOT DISTINCT FROM in the transformer look-up.
    return qstrcmp(transformerColumn, "ukz_sn") == 0 || qstrcmp(transformerColumn, "ukz_nn") == 0;
}

// A transformer is known by all its values.
BatchTable transformerTable()
{
    BatchTable transformer{QStringLiteral("transformator"), QStringLiteral("id"), {}};
    for (const char *column : kTransformerColumns) {
        // name is a text column, the two krpn columns are key columns, and the rest are numbers,
        // with the null-safe comparison for the two that may be NULL.
        if (qstrcmp(column, "name") == 0)
            transformer.columns.append(textColumn(column));
        else if (qstrncmp(column, "krpn", 4) == 0)
            transformer.columns.append(keyColumn(column));
        else
            transformer.columns.append(
                numberColumn(column, mayBeNull(column) ? BatchCompare::NullSafe : BatchCompare::Equal));
    }
    return transformer;
}

// In the order of transformerTable().
QVector<QVariant> transformerValues(const ExchangeRow &transformer)
{
    QVector<QVariant> values;
    for (const char *column : kTransformerColumns)
        values.append(mayBeNull(column) ? boundNumberOrNull(v(transformer, column)) : boundText(v(transformer, column)));
    return values;
}

} // namespace

// The values follow the order of calculationColumns: ten numbers bound as text, then the
// reactances in the place of Xyd, then result, time and user, then three numbers that may be NULL.
// The reactances come from the caller, so a rewritten Xyd is what gets stored.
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

// Must list the same columns in the same order as boundCalculationValues; taskTable appends them
// after vlt_id.
QVector<BatchColumn> calculationColumns()
{
    QVector<BatchColumn> columns;
    for (const char *column : {"i_pt", "Xsys1", "Xsys2", "Rsys1", "Rsys2", "Rzaz1", "Rzaz2", "Rzem", "Upg1", "Upg2"})
        columns.append(numberColumn(column));
    // A text the exporting database held as NULL was written empty.
    columns << textColumn("Xyd", BatchCompare::EmptyAsNull) << textColumn("culc_rezalt") << timeColumn("data_calc")
            << textColumn("user_who_calc");
    for (const char *column : {"Xpeak1", "Xpeak2", "currentFusion"})
        columns.append(numberColumn(column, BatchCompare::NullSafe));
    return columns;
}

// When the file repeats a line id, the first name it gives wins.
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
    // Example: line "L1" with time t gives "L1, t".
    return line.isEmpty() ? v(task, "data_calc") : line + QStringLiteral(", ") + v(task, "data_calc");
}

bool mapTaskKeys(const ExchangeRow &task, const NetworkIdMaps &maps, QString *line, QString *voltage,
                 QString *skipReason)
{
    // The line is tested before the voltage class, so a task lacking both pairs reports only the
    // line.
    if (!maps.lineIdMap.find(v(task, "l_id"), line)) {
        *skipReason = QStringLiteral("линия не импортирована");
        return false;
    }
    if (!maps.voltageIdMap.find(v(task, "vlt_id"), voltage)) {
        *skipReason = QStringLiteral("класс напряжения не импортирован");
        return false;
    }
    return true;
}

// Tower and transformer rows are indexed once here. The reference maps are only read; the tower
// and transformer maps belong to this object.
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

// A repeated id resolves to its first row, so its values come from that row every time.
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

// A cached outcome, from a batch ahead of the step or an earlier task, is returned at once. A
// reference the file has no row for is NoReference. Otherwise its first row is found or stored in
// its own row scope, and the result is Mapped if the map then holds the reference, or NotStored if
// not. Either outcome is cached, so a refused row is tried and reported only once.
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
    const QString taskElement = table(Task).rowElement;
    const QVector<ExchangeRow> tasks = m_rows.rows(taskElement);
    // The step total counts only tasks of checked lines, because only those are added.
    int checked = 0;
    for (const ExchangeRow &task : tasks)
        checked += m_checkedLines.contains(v(task, "l_id")) ? 1 : 0;
    m_run.startStep(taskElement, checked);
    // Cleared before the batches fill them, so only keys from this run are recorded.
    m_towerIdMap.clear();
    m_transformerIdMap.clear();
    // Runs before the loop, so most tasks find their references already in the settled cache.
    settleInBatches(tasks);
    ImportBatch batch(m_run, taskElement, taskTable());
    for (const ExchangeRow &task : tasks) {
        // Towers and transformers come in for every task of the file, also
        // for those whose line is not imported.
        const int reportedBefore = m_run.skipped().size();
        const Reference tower = importOpory(v(task, "opory"), m_towerIdMap);
        const Reference transformer1 = importTransformator(v(task, "ParamSys1"), m_transformerIdMap);
        const Reference transformer2 = importTransformator(v(task, "ParamSys2"), m_transformerIdMap);
        // A failure while settling ends the task import without writing the tasks queued so far.
        if (m_run.failed())
            return;
        // Example: tasks 1 to 3 are queued when task 4's transformer is refused. The batch of 1 to
        // 3 is written first, and the transformer's skip is then reported again after theirs.
        if (m_run.skipped().size() > reportedBefore) {
            // A tower or transformer the server refused is reported after the
            // tasks before it, in the order of the file.
            const QVector<ImportSkip> refused = m_run.takeSkipped(reportedBefore);
            if (!batch.write())
                return;
            for (const ImportSkip &skip : refused)
                m_run.skip(skip.table, skip.name, skip.reason);
        }
        // Only tasks of checked lines are added, although tasks of unchecked lines still settled
        // their references above.
        if (m_checkedLines.contains(v(task, "l_id")))
            addTask(batch, task, tower, transformer1, transformer2);
    }
    batch.write();
}

void NetworkTaskImport::settleInBatches(const QVector<ExchangeRow> &tasks)
{
    // The towers and transformers the tasks name, in the order first named.
    QStringList towers, transformers;
    QSet<QString> named;
    // A reference is collected once per kind, keyed by element plus id, and only when the file has
    // a row for it. References without a row are left to settle, which returns NoReference for
    // them.
    const auto collect = [&](const CarriedRows &carried, const QString &text, int n, QStringList &references) {
        QString reference;
        if (TaskTexts::item(text, TaskTexts::kListSeparator, n, &reference) && carried.firstById.contains(reference)
            && !named.contains(carried.element + reference)) {
            named.insert(carried.element + reference);
            references.append(reference);
        }
    };
    for (const ExchangeRow &task : tasks) {
        // An empty tower text names no tower; transformer texts are always tried, and
        // TaskTexts::item decides whether they hold a reference.
        if (!v(task, "opory").isEmpty())
            collect(m_towers, v(task, "opory"), kTowerItem, towers);
        collect(m_transformers, v(task, "ParamSys1"), kTransformerItem, transformers);
        collect(m_transformers, v(task, "ParamSys2"), kTransformerItem, transformers);
    }
    settleInBatches(m_towers, towers, m_towerIdMap, towerTable(), towerValues);
    settleInBatches(m_transformers, transformers, m_transformerIdMap, transformerTable(), transformerValues);
}

void NetworkTaskImport::settleInBatches(CarriedRows &carried, const QStringList &references, IdMap &map,
                                        const BatchTable &table,
                                        const std::function<QVector<QVariant>(const ExchangeRow &)> &values)
{
    // A batch the server refuses, and every one after it, is left to the
    // tasks, which settle their rows one by one and report the refused ones
    // in the order of the file.
    ImportBatch batch(m_run, carried.element, table, &map);
    batch.settleAheadOfStep();
    for (const QString &reference : references) {
        // Adding stops once the batch is refused or the run has failed; references not added stay
        // unsettled and are handled by settle later.
        if (batch.refused() || m_run.failed())
            break;
        const ExchangeRow &row = carried.rows.at(carried.firstById.value(reference));
        batch.add(v(row, "name"), reference, values(row));
    }
    batch.write();
    // Only the references the batch recorded are cached as Mapped. The rest stay out of the cache
    // so that the tasks try them one by one and report refusals in file order.
    for (const QString &reference : references)
        if (map.contains(reference))
            carried.settled.insert(reference, Mapped);
}

NetworkTaskImport::Reference NetworkTaskImport::importOpory(const QString &towerText, IdMap &towerIdMap)
{
    QString reference;
    // An empty tower text carries no tower data at all.
    if (towerText.isEmpty() || !TaskTexts::item(towerText, TaskTexts::kListSeparator, kTowerItem, &reference))
        return NoReference;
    // The id found or inserted is returned through key, and settle records it in the tower map.
    return settle(m_towers, reference, towerIdMap, [](ImportRowScope &row, const ExchangeRow &tower, QString *key) {
        // A stored tower type of the same name stands for this one, whatever its values.
        const QString name = v(tower, "name");
        return row.select(QStringLiteral("SELECT id FROM opory WHERE name = $1 ORDER BY id LIMIT 1"),
                          {boundText(name)}, key)
            || row.select(QStringLiteral("INSERT INTO opory (name, us_id, cep, ab, bc, ca, a0, b0, c0, hab, hac) "
                                         "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) RETURNING id"),
                          towerValues(tower), key);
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
        const QVector<QVariant> values = transformerValues(transformer);
        // The seventeen values are bound once and used by both statements, with $13 and $14 as a
        // number or NULL. When several stored transformers match, the lowest id is taken.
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

void NetworkTaskImport::addTask(ImportBatch &batch, const ExchangeRow &task, Reference tower,
                                Reference transformer1, Reference transformer2)
{
    const QString name = reportedTaskName(task, m_lineNames);
    QString line, voltage, skipReason;
    // Reasons are checked in order: line and voltage first, then tower, then transformers, and
    // only the first reason met is reported.
    if (!mapTaskKeys(task, m_maps, &line, &voltage, &skipReason)) {
        batch.skip(name, skipReason);
        return;
    }
    // NoReference does not block the task; only a reference whose row was refused skips it.
    if (tower == NotStored) {
        batch.skip(name, QStringLiteral("тип опоры не импортирован"));
        return;
    }
    if (transformer1 == NotStored || transformer2 == NotStored) {
        batch.skip(name, QStringLiteral("трансформатор не импортирован"));
        return;
    }

    QString segments = v(task, "l_segment");
    QString reactances = v(task, "Xyd");
    // Segments and reactances are rewritten together through the wire type map, so both name the
    // same keys of this database.
    TaskTexts::rewriteWireTypes(segments, reactances, m_maps.typeWireIdMap);
    const QString opory = rewrittenReference(v(task, "opory"), kTowerItem, tower, m_towerIdMap);
    const QString paramSys1 = rewrittenReference(v(task, "ParamSys1"), kTransformerItem, transformer1, m_transformerIdMap);
    const QString paramSys2 = rewrittenReference(v(task, "ParamSys2"), kTransformerItem, transformer2, m_transformerIdMap);
    // In the order of taskTable().
    batch.add(name, QString(),
              QVector<QVariant>{line, boundText(segments), boundText(v(task, "scheme_id")),
                                boundText(v(task, "list_schemes_id")), boundText(opory), voltage}
                  + boundCalculationValues(task, reactances)
                  + QVector<QVariant>{boundText(v(task, "comment")), boundText(paramSys1), boundText(paramSys2),
                                      boundText(v(task, "interface"))});
}
