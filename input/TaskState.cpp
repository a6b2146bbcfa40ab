/*
 * Holds the reset of the shared task state and the transformer lookup. An id of -1 marks no
 * transformer in both.
 */
#include "input/TaskState.h"

TransformatorRec noTransformer()
{
    TransformatorRec none;
    none.id = -1;
    return none;
}

TransformatorRec cachedTransformer(const QList<TransformatorRec> &catalogue, int id)
{
    for (const TransformatorRec &each : catalogue)
        if (each.id == id)
            return each;
    return noTransformer();
}

void TaskState::resetForNewCalculation()
{
    archiveTaskId = 0;
    // Both combined-melting slots go back to -1, so no pair stays chosen.
    pairSchemes[0].scheme_id = -1;
    pairSchemes[1].scheme_id = -1;
    // Manual tower parameters.
    tower.id = 0;
    // The default tower distances that a new calculation shows until the user or an archived task
    // changes them.
    tower.ab = 9.0;
    tower.bc = 5.39;
    tower.ca = 8.6;
    // All seven load inputs go back to 0, and the per-segment results are emptied.
    loadInputs.fill(0.0);
    loadResults.clear();
    uclass1 = -1;
    uclass2 = -1;
    tr1 = noTransformer();
    tr2 = noTransformer();
}
