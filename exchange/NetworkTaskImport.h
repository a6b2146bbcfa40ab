#pragma once

#include "exchange/ExchangeRows.h"
#include "exchange/IdMap.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

struct BatchColumn;
struct BatchTable;
class ImportBatch;
class ImportRowScope;

// The values of a TASK row from i_pt to currentFusion, in the table's column
// order, bound as the file writes them; Xyd is the rewritten one.
QVector<QVariant> boundCalculationValues(const ExchangeRow &task, const QString &reactances);
// Those columns, as a task is compared with stored ones by them.
QVector<BatchColumn> calculationColumns();

class ImportRun;
struct NetworkIdMaps;
struct NetworkImportChoice;

// The names of the file's lines by their file key, for the skip report.
QHash<QString, QString> fileLineNames(const ExchangeRows &rows);
// How the skip report names a task: its line's name in the file, if any, and its time.
QString reportedTaskName(const ExchangeRow &task, const QHash<QString, QString> &lineNames);
// The task's line and voltage class in this database; false, with the reason
// it is skipped for, when either has no pair.
bool mapTaskKeys(const ExchangeRow &task, const NetworkIdMaps &maps, QString *line, QString *voltage,
                 QString *skipReason);

// The archived-task step of the network import: the tasks of checked lines,
// with the tower types and melting transformers that any task of the file
// names. Every key inside a task is rewritten to this database's: the line,
// the voltage class, the wire types in l_segment and Xyd, the tower type in
// opory and the transformer in each power-system text. A task equal to a
// stored one in every column but its key and Interface is not stored again.
class NetworkTaskImport
{
public:
    NetworkTaskImport(ImportRun &run, const ExchangeRows &rows, const NetworkImportChoice &choice,
                      const NetworkIdMaps &maps);

    void importTasks();

    // What became of a tower or transformer a task names.
    enum Reference {
        NoReference, // the text has no such item, or the file carries no row for it
        Mapped,      // found or stored here; the map holds its key
        NotStored    // carried by the file but refused or skipped
    };
    // Finds or stores the tower type whose id is item 0 of the tower text.
    Reference importOpory(const QString &towerText, IdMap &towerIdMap);
    // The same for the transformer whose id is item 1 of a power-system text.
    Reference importTransformator(const QString &powerSystemText, IdMap &transformerIdMap);

private:
    // The tower types or transformers of the file, the first element of each
    // id, and what became of each reference settled so far.
    struct CarriedRows
    {
        QString element;
        QVector<ExchangeRow> rows;
        QHash<QString, int> firstById;
        QHash<QString, Reference> settled;
    };
    using FindOrStore = std::function<bool(ImportRowScope &, const ExchangeRow &, QString *key)>;

    static CarriedRows carriedRows(const ExchangeRows &rows, const QString &element);
    // Settles a reference once: no row of that id in the file, or its row
    // found or stored (its key recorded in the map), or refused.
    Reference settle(CarriedRows &carried, const QString &reference, IdMap &map, const FindOrStore &findOrStore);
    // Finds or stores the towers and transformers the tasks name, a batch at a time.
    void settleInBatches(const QVector<ExchangeRow> &tasks);
    void settleInBatches(CarriedRows &carried, const QStringList &references, IdMap &map, const BatchTable &table,
                         const std::function<QVector<QVariant>(const ExchangeRow &)> &values);
    void addTask(ImportBatch &batch, const ExchangeRow &task, Reference tower, Reference transformer1,
                 Reference transformer2);

    ImportRun &m_run;
    const ExchangeRows &m_rows;
    const NetworkIdMaps &m_maps;
    QSet<QString> m_checkedLines;
    CarriedRows m_towers;
    CarriedRows m_transformers;
    QHash<QString, QString> m_lineNames;
    IdMap m_towerIdMap;
    IdMap m_transformerIdMap;
};
