#pragma once

#include <QString>
#include <QVector>

#include <array>

// Input records of the melting engine. The settings page keeps fixed arrays of
// kMaxSegments of the per-segment records; every consumer also receives the
// number of entries in use.

constexpr int kMaxSegments = 10;

// One segment of the line as the engine sees it (wire, weather and ice).
struct SegmentCalcData
{
    QString typeName;              // wire type name (not read by the engine)
    double SAl = 0;                // aluminium cross-section, mm²
    double Sst = 0;                // steel cross-section, mm²
    double dpr = 0;                // wire diameter, cm
    double mAl = 0;                // aluminium mass, kg/km
    double mst = 0;                // steel mass, kg/km
    double r20 = 0;                // resistance at 20 °C, ohm/km
    double beta = 0;               // temperature coefficient of resistance, 1/°C
    int p_count = 1;               // wires per phase
    double maxTempInLongTime = 0;  // admissible wire temperature, °C
    double length = 0;             // segment length, km
    double Lgu = 0;                // iced length, km
    int included = 1;
    double T = 0;                  // air temperature, °C
    double Vv = 0;                 // wind speed, m/s
    double Ang = 0;                // angle between wind and line, degrees
    double bg = 0;                 // ice wall thickness, cm
    double gamma = 0;              // ice density, g/cm³
    double xUd = 0;                // specific reactance of the loop, ohm/km
};

// Melting set-up of one segment: scheme codes and supply values.
struct MeltingParams
{
    int uClass = -1;   // CRasPG::TClassU code, -1 when the class has no key
    int scheme = -1;   // CRasPG::TCxPG code of the scheme being run
    int scheme2 = -1;  // CRasPG::TCxPG code of the second scheme of a combined pair
    double xSys1 = 0;  // supply reactance at substation 1, ohm
    double xSys2 = 0;
    double rSys1 = 0;  // supply resistance at substation 1, ohm
    double rSys2 = 0;
    double rZaz1 = 0;  // earthing resistance at substation 1, ohm
    double rZaz2 = 0;
    double rUd = 0;    // resistance of the earth return, ohm/km
    double uLin1 = 0;  // melting voltage at substation 1, kV
    double uLin2 = 0;
    double xReak1 = 0; // reactor reactance at substation 1, ohm
    double xReak2 = 0;
};

// Run settings, copied from the configuration before every run.
struct CalcSettings
{
    enum FlagByte { FullResult = 0, AcRunMark = 1, GivenCurrent = 2 };

    double presision = 0;   // time step, min
    double maxTime = 0;     // maximum melting time, min
    double nominTime = 0;   // nominal melting time, min
    double maxInTime = 0;   // admissible wire temperature, long-time mode, °C
    double maxInRepit = 0;  // the same for the repeated mode, °C
    std::array<quint8, 8> flags{};
    double currentFusion = 0; // given melting current, A

    // The AC-run mark stops AC and protection-wire runs after 240 minutes.
    bool limitMeltingTime() const { return flags[AcRunMark] != 0; }
    bool useFixedCurrent() const { return flags[GivenCurrent] != 0; }
};

static_assert(sizeof(CalcSettings) == 7 * 8, "CalcSettings is seven 8-byte members");

// Current / resistance / reactance table of a lightning-protection wire.
struct TrosTable
{
    static constexpr int kCapacity = 19;
    static constexpr int kConsulted = 10; // the engine reads at most this many points

    double I[kCapacity] = {}; // currents, A
    double R[kCapacity] = {}; // resistances, ohm/km
    double X[kCapacity] = {}; // internal reactances, ohm/km
    int mode = 0;             // reactance interpolation: 0, 1, 2 linear, other none
    int pointCount = 0;       // points filled from the wire's lists

    // Points the engine may use: the filled ones, at most kConsulted.
    int usablePoints() const
    {
        return pointCount < 0 ? 0 : (pointCount > kConsulted ? kConsulted : pointCount);
    }
};

// One protection-wire table per segment, indexed like the segments.
using TrosTables = std::array<TrosTable, kMaxSegments>;

// Per-segment work record of the older programs' configuration files.
struct CalcInputRow
{
    QString name1;
    QString name2;          // a segment's caption is name1 + "/" + name2
    QString wireName;
    int lineNumber = 0;
    double length = 0;      // km
    QVector<double> fileValues;            // values of the file kept with the row only
    std::array<double, 20> entryValues1{}; // per-entry tables of direct-current files
    std::array<double, 20> entryValues2{};
};
