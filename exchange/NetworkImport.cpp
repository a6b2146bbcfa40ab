/*
 * Runs the network import as one ImportRun on g_dbConnection: the reference data first, then, only
 * when tasks are asked for and nothing has failed yet, the archived tasks, both reading and
 * filling one shared NetworkIdMaps. The outcome copies the run's failure, step counts and skips,
 * also when the run never began.
 */
#include "exchange/NetworkImport.h"

#include "data/CDbConnection.h"
#include "exchange/NetworkReferenceImport.h"
#include "exchange/NetworkTaskImport.h"

NetworkImportOutcome importNetworks(const ExchangeRows &rows, const NetworkImportChoice &choice, bool withTasks,
                                    IExchangeFeedback *feedback)
{
    NetworkImportOutcome outcome;
    ImportRun run(g_dbConnection);
    run.setFeedback(feedback);
    if (run.begin()) {
        NetworkIdMaps maps;
        NetworkReferenceImport(run, rows, choice, maps).importAll();
        if (withTasks && !run.failed())
            NetworkTaskImport(run, rows, choice, maps).importTasks();
        run.commit();
    }
    outcome.failed = run.failed();
    outcome.failure = run.failure();
    outcome.steps = run.steps();
    outcome.skipped = run.skipped();
    return outcome;
}
