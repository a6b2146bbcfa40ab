#pragma once

#include "calc/EngineResults.h"

// Faults of a DC melting run that the result window and the reports judge alike.

// The initial melting current in one wire of segment (from 0) exceeds the
// current the wire may carry.
bool dcOverCurrent(const CycleState &state, const CycleTotals &totals, int segment);
