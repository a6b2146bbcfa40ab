#pragma once

#include "calc/EngineResults.h"

#include <vector>

// Working records of a DC melting run, kept for its results.

// One melting cycle.
struct DcCycleWork
{
    std::vector<double> minuteCurrent; // loop current at each whole minute recorded
    int lastMinute = 0;
    bool firstStored = false;
    double firstA = -1, firstB = 0, firstC = 0; // phase currents at the first step
    double lastA = 0, lastB = 0, lastC = 0;     // and at the last one
    double meltingTime[kSegmentSlots] = {};
    double maxTemp[kSegmentSlots] = {};
    double temp[3][kSegmentSlots] = {};         // bare-wire temperatures at the last step

    double minuteZero() const { return minuteCurrent.empty() ? 0 : minuteCurrent[0]; }
    double lastMinuteCurrent() const
    {
        return lastMinute < int(minuteCurrent.size()) ? minuteCurrent[size_t(lastMinute)] : 0;
    }
    void recordMinute(int minute, double current)
    {
        if (minute >= int(minuteCurrent.size()))
            minuteCurrent.resize(size_t(minute) + 1, 0);
        minuteCurrent[size_t(minute)] = current;
    }
};

struct DcRunWork
{
    double admissible[kSegmentSlots] = {};
    double antiIcing[kSegmentSlots] = {};
    double found[kSegmentSlots] = {};
    DcCycleWork cycles[kMaxCycles];
    int cyclesRun = 0;
};

// Per-segment constants of the time loop.
struct DcSegmentConstants
{
    double heatCapacity;   // J/(m·K)
    double solarGain;      // W/m
    double rOut;           // ice surface to air, m·K/W
    double rIceConcentric; // concentric sleeve, m·K/W
    double outerRadius;    // d/2 + b, cm
    double meltResistance; // (1 - 18 beta) r20 per metre
};
