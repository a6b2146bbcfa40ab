/*
 * Derives the second-pass current from the first pass's weakest admissible segment current and
 * largest phase current, lowered by 20 %.
 */
#include "results/RectifierRunCurrent.h"

#include <algorithm>

double rectifierRunCurrent(const CycleState &state, const CycleTotals &totals, int count,
                           const SegmentCalcData *segments)
{
    double weakest = state.admissibleCurrent[0];
    for (int j = 1; j < count && j < kMaxSegments; ++j)
        weakest = std::min(weakest, state.admissibleCurrent[j]);

    // Phase A of the first cycle counts whatever the cycle count says.
    double largest = totals.currentA[0];
    const int cycles = std::min(state.cycleCount, 2);
    for (int c = 0; c < cycles; ++c)
        largest = std::max({largest, totals.currentA[c], totals.currentB[c], totals.currentC[c]});

    const double wires = segments[0].p_count;
    // Example: two wires, weakest 300 A, largest 700 A gives 700 > 600, so 2 × 240 = 480 A.
    if (largest > wires * weakest)
        return wires * (weakest - 0.2 * weakest);
    return largest - 0.2 * largest;
}
