/*
 * Compares the wire's starting current with the segment's admissible current.
 */
#include "results/SegmentFaults.h"

bool dcOverCurrent(const CycleState &state, const CycleTotals &totals, int segment)
{
    return totals.startWireCurrentA > state.admissibleCurrent[segment];
}
