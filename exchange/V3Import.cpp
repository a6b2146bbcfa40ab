#include "exchange/V3Import.h"

#include "data/CDbConnection.h"
#include "exchange/ExchangeRows.h"
#include "exchange/ImportBatch.h"
#include "exchange/ImportRun.h"
#include "exchange/NetworkReferenceImport.h"
#include "exchange/NetworkTaskImport.h"
#include "exchange/TaskTexts.h"


namespace {

QString v(const ExchangeRow &row, const char *column)
{
    return row.value(QLatin1String(column));
}

const QString kTaskTable = QStringLiteral("TASK");

// The columns of TASK as the previous version's tasks are compared and stored,
// in the order of the values of a task. The scheme is stored, not compared;
// the list of schemes and the tower data are left empty, for the archive to
// ask for when the task is repeated.
BatchTable taskTable()
{
    BatchTable task{kTaskTable, QStringLiteral("task_id"), {keyColumn("l_id"), textColumn("l_segment"), keyColumn("vlt_id")}};
    task.fixedColumns = QStringLiteral("list_schemes_id, opory");
    task.fixedValues = QStringLiteral("'', ''");
    task.columns += calculationColumns();
    task.columns += {textColumn("createComment", BatchCompare::EmptyAsNull),
                     keyColumn("scheme_id", BatchCompare::StoredOnly)};
    return task;
}

void addTask(ImportBatch &batch, const ExchangeRow &task, const NetworkIdMaps &maps, const QString &name)
{
    QString line, voltage, skipReason;
    if (!mapTaskKeys(task, maps, &line, &voltage, &skipReason)) {
        batch.skip(name, skipReason);
        return;
    }
    QString segments = v(task, "l_segment");
    QString reactances = v(task, "Xyd");
    TaskTexts::rewriteWireTypes(segments, reactances, maps.typeWireIdMap, TaskTexts::UnseparatedItems::Rename);
    batch.add(name, QString(),
              QVector<QVariant>{line, boundText(segments), voltage} + boundCalculationValues(task, reactances)
                  + QVector<QVariant>{boundText(v(task, "createComment")), boundText(v(task, "scheme_id"))});
}

void importTasks(ImportRun &run, const ExchangeRows &rows, const NetworkIdMaps &maps)
{
    const QVector<ExchangeRow> tasks = rows.rows(kTaskTable);
    run.startStep(kTaskTable, tasks.size());
    const QHash<QString, QString> lineNames = fileLineNames(rows);
    ImportBatch batch(run, kTaskTable, taskTable());
    for (const ExchangeRow &task : tasks)
        addTask(batch, task, maps, reportedTaskName(task, lineNames));
    batch.write();
}

} // namespace

NetworkImportOutcome importV3File(const ExchangeRows &rows, IExchangeFeedback *feedback)
{
    ImportRun run(g_dbConnection);
    run.setFeedback(feedback);
    if (run.begin()) {
        NetworkIdMaps maps;
        NetworkReferenceImport(run, rows, NetworkImportChoice(), maps, ImportedFile::V3Exchange).importAll();
        if (!run.failed())
            importTasks(run, rows, maps);
        run.commit();
    }
    return {run.failed(), run.failure(), run.steps(), run.skipped()};
}
