/*
 * Copies a finished DC run from its working buffers into the caller's CycleState and CycleTotals.
 * It covers peak and steady rectifier powers, currents at the first and last minute of each cycle,
 * melting times, temperatures and earth currents. Per-wire values divide by the first segment's
 * p_count, or by 1 when there are no segments. AC equivalents are 0.8 times the DC current.
 */
#include "calc/CRasPG.h"
#include "calc/DcRunWork.h"

#include <algorithm>

void CRasPG::writeDcResults(const DcRunWork &work, const SegmentCalcData *segments, int count, bool combo,
                            bool givenCurrent, CycleState *state, CycleTotals *totals) const
{
    const DcCycleWork *cycles = work.cycles;
    const int cyclesRun = work.cyclesRun;
    const int n = std::max(count, 0);
    const double nw = count > 0 ? segments[0].p_count : 1;
    // Under combined melting with three cycles the second, switched cycle stays out of the maxima.
    const bool skipSecond = combo && cyclesRun == 3 && !givenCurrent;
    // Power in MW at current I: e.g. supplyVoltage 10000 V, rectifierDrop 0 and I = 1000 A give
    // 1.35 · 10000 · 1000 / 1000000 = 13.5.
    auto power = [this](double I) {
        return (1.35 * supplyVoltage - 0.9549578226961642 * rectifierDrop * I) * I / 1000000;
    };
    double firstMinuteMax = 0, lastMinuteMax = 0;
    // With a given current only cycle 0 counts. Otherwise the largest first-minute and last-minute
    // currents are taken over the cycles run, leaving out the skipped second cycle.
    if (givenCurrent) {
        firstMinuteMax = cycles[0].minuteZero();
        lastMinuteMax = cycles[0].lastMinuteCurrent();
    } else {
        for (int c = 0; c < cyclesRun; ++c) {
            if (skipSecond && c == 1)
                continue;
            firstMinuteMax = std::max(firstMinuteMax, cycles[c].minuteZero());
            lastMinuteMax = std::max(lastMinuteMax, cycles[c].lastMinuteCurrent());
        }
    }
    state->cycleCount = cyclesRun;
    state->maxPower = power(firstMinuteMax);
    state->steadyPower = power(lastMinuteMax);
    state->secondCycleStartCurrent = cycles[1].minuteZero();
    state->secondCycleStartWireCurrent = state->secondCycleStartCurrent / nw;
    state->secondCycleStartAcCurrent = state->secondCycleStartCurrent * 0.8;
    for (int c = 0; c < cyclesRun; ++c) {
        const double last = cycles[c].lastMinuteCurrent();
        state->lastCurrent[c] = last;
        state->lastWireCurrent[c] = last / nw;
        state->lastAcCurrent[c] = last * 0.8;
    }
    for (int j = 0; j < n; ++j) {
        state->admissibleCurrent[j] = work.admissible[j];
        state->antiIcingCurrent[j] = work.antiIcing[j];
        for (int c = 0; c < cyclesRun; ++c) {
            state->meltingTime[c][j] = cycles[c].meltingTime[j];
            state->maxBareTemp[c][j] = cycles[c].maxTemp[j];
        }
    }

    for (int j = 0; j < 3; ++j)
        totals->foundCurrent[j] = work.found[j];
    totals->startAcCurrent = cycles[0].minuteZero() * 0.8;
    double startA = -1, startB = 0, startC = 0;
    // Scans all kMaxCycles cycles, not only those run. A starts from -1 and B and C from 0, so the
    // B and C maxima never go below 0.
    for (int c = 0; c < kMaxCycles; ++c) {
        const bool zero = skipSecond && c == 1;
        startA = std::max(startA, zero ? 0 : cycles[c].firstA);
        startB = std::max(startB, zero ? 0 : cycles[c].firstB);
        startC = std::max(startC, zero ? 0 : cycles[c].firstC);
    }
    totals->startCurrentA = startA;
    totals->startWireCurrentA = startA / nw;
    totals->startCurrentB = startB;
    totals->startWireCurrentB = startB / nw;
    totals->startCurrentC = startC;
    totals->startWireCurrentC = startC / nw;
    // Whatever phase A carries that B and C do not return is counted as earth current: e.g. A
    // 1000, B 600 and C 300 leave 100.
    totals->startEarthCurrent = startA - startB - startC;
    for (int c = 0; c < cyclesRun; ++c) {
        const DcCycleWork &cycle = cycles[c];
        totals->currentA[c] = cycle.lastA;
        totals->currentB[c] = cycle.lastB;
        totals->currentC[c] = cycle.lastC;
        totals->earthCurrent[c] = cycle.lastA - cycle.lastB - cycle.lastC;
        for (int j = 0; j < n; ++j) {
            // Rows 0, 1 and 2 of a cycle's temp hold phases A, B and C.
            totals->tempA[c][j] = cycle.temp[0][j];
            totals->tempB[c][j] = cycle.temp[1][j];
            totals->tempC[c][j] = cycle.temp[2][j];
        }
    }
}
