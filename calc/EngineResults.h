#pragma once

#include <QVector>
#include <QtGlobal>

#include <cstddef>
#include <optional>

// Result blocks of the melting loops, owned by the caller. Each is a plain block
// of 8-byte slots whose layout the report writers and the rectifier regime rely
// on; the slot numbers are given beside the members.

constexpr int kSegmentSlots = 20; // per-segment slots of a cycle block
constexpr int kMaxCycles = 3;

// State of a DC melting run (175 slots).
struct CycleState
{
    qint32 cycleCount;                              // 0: number of cycles
    qint32 unused0;
    double maxPower;                                // 1: power at the largest first-minute current, MW
    double steadyPower;                             // 2: power at the largest last-minute current, MW
    double secondCycleStartCurrent;                 // 3: current at minute 0 of cycle 1, A
    double secondCycleStartWireCurrent;             // 4: slot 3 per wire
    double secondCycleStartAcCurrent;               // 5: slot 3 x 0.8
    double lastCurrent[kMaxCycles];                 // 6-8: rectified current at the last minute
    double lastWireCurrent[kMaxCycles];             // 9-11: the same per wire
    double lastAcCurrent[kMaxCycles];               // 12-14: the same x 0.8
    double admissibleCurrent[kSegmentSlots];        // 15-34: per wire (15-24 written)
    double antiIcingCurrent[kSegmentSlots];         // 35-54: per wire (35-44 written)
    double meltingTime[kMaxCycles][kSegmentSlots];  // 55-114: min, -1 while not freed
    double maxBareTemp[kMaxCycles][kSegmentSlots];  // 115-174: °C at the cycle's last step
};

// Currents and wire temperatures of a DC melting run (203 slots).
struct CycleTotals
{
    double foundCurrent[3];                         // 0-2: melting current found for segments 0-2
    double startAcCurrent;                          // 3: minute-0 current of cycle 0 x 0.8
    double startCurrentA;                           // 4: largest first-step phase-A current
    double startWireCurrentA;                       // 5: slot 4 per wire
    double currentA[kMaxCycles];                    // 6-8: phase-A current at the last step
    double startCurrentB;                           // 9
    double startWireCurrentB;                       // 10
    double currentB[kMaxCycles];                    // 11-13
    double startCurrentC;                           // 14
    double startWireCurrentC;                       // 15
    double currentC[kMaxCycles];                    // 16-18
    double startEarthCurrent;                       // 19: slot 4 - slot 9 - slot 14
    double earthCurrent[kMaxCycles];                // 20-22: A - B - C at the last step
    double tempA[kMaxCycles][kSegmentSlots];        // 23-82: bare-wire temperature, °C
    double tempB[kMaxCycles][kSegmentSlots];        // 83-142
    double tempC[kMaxCycles][kSegmentSlots];        // 143-202
};

// Per-segment results of an AC or protection-wire run.
struct AcResults
{
    static constexpr int kSlots = 10;

    double meltingTime[kSlots];       // min, 0 when not freed
    double wireTemp[kSlots];          // bare-wire temperature at the end, °C
    double wireCurrent[kSlots];       // current in one wire at the last step, A
    double antiIcingCurrent[kSlots];  // A
    double admissibleCurrent[kSlots]; // A
    double p[kSlots];                 // MW (codes 0 and 1 only)
    double q[kSlots];                 // Mvar
    double s[kSlots];                 // MVA
};

// Reactive (var) or apparent (VA) power of the rectifier, one entry per recorded
// minute of a run at a given current. An entry is absent where the unit cannot drive
// that current at its voltage: no regime exists there, the run says so in its
// messages, and reports show "-" for it. The active power is always recorded.
using RectifierPowerList = QVector<std::optional<double>>;

static_assert(sizeof(CycleState) == 175 * 8, "CycleState is 175 slots");
static_assert(offsetof(CycleState, admissibleCurrent) == 15 * 8, "CycleState slot 15");
static_assert(offsetof(CycleState, antiIcingCurrent) == 35 * 8, "CycleState slot 35");
static_assert(offsetof(CycleState, meltingTime) == 55 * 8, "CycleState slot 55");
static_assert(offsetof(CycleState, maxBareTemp) == 115 * 8, "CycleState slot 115");
static_assert(sizeof(CycleTotals) == 203 * 8, "CycleTotals is 203 slots");
static_assert(offsetof(CycleTotals, startEarthCurrent) == 19 * 8, "CycleTotals slot 19");
static_assert(offsetof(CycleTotals, tempA) == 23 * 8, "CycleTotals slot 23");
static_assert(offsetof(CycleTotals, tempC) == 143 * 8, "CycleTotals slot 143");
static_assert(sizeof(AcResults) == 80 * 8, "AcResults is eight arrays of ten");
