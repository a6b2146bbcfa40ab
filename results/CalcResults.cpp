/*
 * Defines the single CalcResults object shared by calculation runs and report writers.
 */
#include "results/CalcResults.h"

CalcResults g_calcResults;
