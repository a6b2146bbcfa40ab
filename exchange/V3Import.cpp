#include "exchange/V3Import.h"

#include "data/CDbConnection.h"
#include "exchange/ExchangeRows.h"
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

void importTask(ImportRun &run, const ExchangeRow &task, const NetworkIdMaps &maps, const QString &name)
{
    QString line, voltage;
    if (!mapTaskKeys(run, task, name, maps, &line, &voltage))
        return;
    QString segments = v(task, "l_segment");
    QString reactances = v(task, "Xyd");
    TaskTexts::rewriteWireTypes(segments, reactances, maps.typeWireIdMap, TaskTexts::UnseparatedItems::Rename);

    // $1..$20: the compared columns; the scheme ($21) is stored, not compared.
    const QVector<QVariant> compared =
        QVector<QVariant>{line, boundText(segments), voltage} + boundCalculationValues(task, reactances);
    const QString comment = v(task, "createComment");
    run.row(kTaskTable, name, [&](ImportRowScope &row) {
        // A text the previous version held as NULL was written empty.
        if (row.select(QStringLiteral("SELECT task_id FROM TASK WHERE l_id = $1 AND l_segment = $2 AND vlt_id = $3 "
                                      "AND i_pt = $4 AND Xsys1 = $5 AND Xsys2 = $6 AND Rsys1 = $7 AND Rsys2 = $8 "
                                      "AND Rzaz1 = $9 AND Rzaz2 = $10 AND Rzem = $11 AND Upg1 = $12 AND Upg2 = $13 "
                                      "AND coalesce(Xyd, '') = $14 AND culc_rezalt = $15 AND data_calc = $16 "
                                      "AND user_who_calc = $17 "
                                      "AND Xpeak1 IS NOT DISTINCT FROM $18::double precision "
                                      "AND Xpeak2 IS NOT DISTINCT FROM $19::double precision "
                                      "AND currentFusion IS NOT DISTINCT FROM $20::double precision "
                                      "AND coalesce(createComment, '') = $21 LIMIT 1"),
                       QVector<QVariant>(compared) << boundText(comment)))
            return;
        if (row.select(QStringLiteral("INSERT INTO TASK (l_id, l_segment, vlt_id, i_pt, Xsys1, Xsys2, Rsys1, Rsys2, "
                                      "Rzaz1, Rzaz2, Rzem, Upg1, Upg2, Xyd, culc_rezalt, data_calc, user_who_calc, "
                                      "Xpeak1, Xpeak2, currentFusion, createComment, scheme_id, list_schemes_id, "
                                      "opory) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, "
                                      "$15, $16, $17, $18, $19, $20, $21, $22, '', '') RETURNING task_id"),
                       QVector<QVariant>(compared) << boundText(comment) << boundText(v(task, "scheme_id"))))
            row.countStored();
    });
}

void importTasks(ImportRun &run, const ExchangeRows &rows, const NetworkIdMaps &maps)
{
    run.startStep(kTaskTable);
    const QHash<QString, QString> lineNames = fileLineNames(rows);
    for (const ExchangeRow &task : rows.rows(kTaskTable)) {
        importTask(run, task, maps, reportedTaskName(task, lineNames));
        if (run.failed())
            return;
    }
}

} // namespace

NetworkImportOutcome importV3File(const ExchangeRows &rows)
{
    ImportRun run(g_dbConnection);
    if (run.begin()) {
        NetworkIdMaps maps;
        NetworkReferenceImport(run, rows, NetworkImportChoice(), maps, ImportedFile::V3Exchange).importAll();
        if (!run.failed())
            importTasks(run, rows, maps);
        run.commit();
    }
    return {run.failed(), run.failure(), run.steps(), run.skipped()};
}
