#pragma once

#include "calc/CalcInputs.h"
#include "calc/EngineResults.h"

// Current of the second pass of a rectifier run: the smaller of the largest
// phase current of the first two cycles and the admissible current of the
// weakest segment times the wires per phase, lowered by 20 %. Needs count >= 1.
double rectifierRunCurrent(const CycleState &state, const CycleTotals &totals, int count,
                           const SegmentCalcData *segments);
