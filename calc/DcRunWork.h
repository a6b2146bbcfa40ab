#pragma once

#include "calc/CRasPG.h"
#include "calc/EngineResults.h"

// Working records of a DC melting run, kept for its results.

// One melting cycle.
struct DcCycleWork
{
    bool firstStored = false;
    double firstA = -1, firstB = 0, firstC = 0; // phase currents at the first step
    double lastA = 0, lastB = 0, lastC = 0;     // and at the last one
    double meltingTime[kSegmentSlots] = {};
    double maxTemp[kSegmentSlots] = {};
    double temp[3][kSegmentSlots] = {};         // bare-wire temperatures at the last step

    double minuteZero() const { return m_minuteZero; }
    double lastMinuteCurrent() const { return m_lastMinuteCurrent; }
    // The results read only minute 0 and the last minute, so only those are kept;
    // a minute recorded again overwrites its current.
    void recordMinute(double minute, double current)
    {
        if (minute == 0)
            m_minuteZero = current;
        if (minute == m_lastMinute)
            m_lastMinuteCurrent = current;
        m_recorded = minute;
        m_recordedCurrent = current;
    }
    // The minute recorded last becomes the cycle's last minute.
    void closeMinute()
    {
        m_lastMinute = m_recorded;
        m_lastMinuteCurrent = m_recordedCurrent;
    }

private:
    double m_minuteZero = 0;
    double m_lastMinute = 0;
    double m_lastMinuteCurrent = 0;
    double m_recorded = 0;
    double m_recordedCurrent = 0;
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
    CRasPG::MeltingStep melting;
    CRasPG::WireCooling cooling; // of the bare wires
    int meltingKind;             // the first segment whose wires melt alike
};

// Advances through the ice worked out in the present time step. Wires that carry
// the same current from the same place in alike sleeves move alike: the two
// conductors of a phase-phase loop, and whole lines of one wire and one ice, as
// the cooling cases of the automatic choice make them. The sleeve sum, the
// costly part of a step, is then taken once for all of them.
class StepAdvances
{
public:
    void clear() { m_count = 0; }
    // The advance of a wire of the given kind at the given place and current, if known.
    const double *find(int kind, double position, double current) const
    {
        for (int i = 0; i < m_count; ++i) {
            const Entry &e = m_entries[i];
            if (e.kind == kind && e.position == position && e.current == current)
                return &e.advance;
        }
        return nullptr;
    }
    void add(int kind, double position, double current, double advance)
    {
        if (m_count < kCapacity)
            m_entries[m_count++] = {kind, position, current, advance};
    }

private:
    static constexpr int kCapacity = 3 * kSegmentSlots;
    struct Entry
    {
        int kind;
        double position;
        double current;
        double advance;
    };
    Entry m_entries[kCapacity];
    int m_count = 0;
};
