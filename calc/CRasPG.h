#pragma once

#include "calc/CalcInputs.h"
#include "calc/EngineResults.h"
#include "calc/MeltingCurrentCache.h"

#include <QObject>
#include <QString>
#include <QVector>

class IMeltingHost;
struct DcRunWork;
struct DcSegmentConstants;

// Rows of doubles that the melting loops append once per simulated minute.
using MeltingRows = QVector<QVector<double>>;

// The thermal melting engine: scheme codes, the heat balance of an iced wire,
// the melting-loop impedances and the melting loops over time.
class CRasPG
{
    Q_GADGET
public:
    // Melting schemes. 0-8 AC on phases, 9-21 DC through rectifier units,
    // 22-26 protection wire with AC, 27-29 protection wire with DC.
    enum TCxPG {
        c3FKz, c2FKz, cZmY, cZmD, cF_ZY, cF_ZD, c3F_ZY, c3F_ZD, cVstr,
        cF_F10, cF_F20, cF_F11, cF_F22, cF_FZ10, cF_FZ11,
        cF_2F10, cF_2F20, cF_2F11, cF_2F22, cF_2FZ10, cF_2FZ11, cF_Z10,
        cTZW, cTZW_UF, c2TZW, c2TZW_UF, cTTW, cTZD, c2TZD, cTTD
    };
    Q_ENUM(TCxPG)

    // Voltage classes: "U" followed by the class in kV.
    enum TClassU { U500, U330, U220, U110, U35, U10 };
    Q_ENUM(TClassU)

    // Value of a key of the enumeration enumName ("TCxPG" or "TClassU"); -1 for a text that is no key.
    static int keyValue(const char *enumName, const QString &key);
    static int schemeCode(const QString &key) { return keyValue("TCxPG", key); }
    static int voltageClassCode(const QString &key) { return keyValue("TClassU", key); }
    // Key of a value of the enumeration enumName; empty for a value that has none.
    static QString valueKey(const char *enumName, int value);

    // Rectifier supply of a DC scheme: sets rectifierDrop, supplyVoltage and
    // loopConductors from the record's code and returns rectifierDrop.
    double schemeSupply(const MeltingParams &params);

    // --- Heat balance of an iced wire (d and b in cm, v in m/s, angles in degrees) ---
    static double windAngleFactor(double angle);
    // Heat-transfer coefficient of a bare wire, W/(m·K).
    static double heatLoss(double tw, double ta, double v, double angle, double d);
    // The same with the limits of the admissible-current check.
    static double heatLossLimit(double tw, double ta, double v, double angle, double d);
    // Resistance per metre at t from r20 in ohm/km.
    static double resistanceAt(double t, double r20, double beta);
    static double interpolate(double x1, double y1, double x2, double y2, double x);
    // Thermal conductivity of ice, W/(cm·K): glaze above 0.3 g/cm³, rime below.
    static double iceConductivity(double gamma);
    // Thermal resistance from the ice surface to the air, m·K/W.
    static double outerIceResistance(double v, double d, double b, double gamma);
    // Thermal resistance of the concentric ice sleeve, with iceLambda.
    double concentricIceResistance(double d, double b) const;
    // Thermal resistance of the eccentric ice sleeve with the wire's far side at a, with iceLambda.
    double iceLayerResistance(double a, double d, double R) const;
    // Solar gain per metre of a wire of diameter d, W/m.
    static double solarGain(double d);
    // Heat capacity per metre of aluminium and steel masses in kg/km, J/(m·K).
    static double heatCapacity(double mAl, double mSt);
    // Advance of the wire inside its sleeve over dt minutes at the heat wireHeat (W/m)
    // released in it; negative when the wire loses more than it gets.
    double meltingAdvance(double dt, double d, double gamma, double ta, double wireHeat,
                          double rOut, double a, double R) const;
    // Steady currents of one wire: at the temperature limit, and keeping +1 °C in frost.
    static double admissibleCurrent(const SegmentCalcData &segment);
    static double antiIcingCurrent(const SegmentCalcData &segment);
    // A by-segment run melts a segment only where ice lies on it: an iced length and an ice wall.
    static bool hasIceToMelt(const SegmentCalcData &segment) { return segment.Lgu > 0 && segment.bg > 0; }

    // --- Melting-loop resistance and reactance ---
    // Loop resistance and current shares of a DC scheme in a melting cycle, from wireTemp;
    // codes outside 9-21 (and cycles beyond 2 for codes 13-20) leave them untouched.
    void loopResistance(int cycle, const SegmentCalcData *segments, int count, const MeltingParams *params);
    // Specific reactance (ohm/km) of the AC phase schemes 0-8; other codes leave result untouched.
    static void lineReactance(const MeltingParams &params, double ab, double bc, double ca, double De,
                              double d, double &result, int n);
    // Resistance per km of a protection wire at current I and temperature t.
    static double trosResistance(double I, double t, const SegmentCalcData &segment, const TrosTable &table);
    // Reactance per km of a protection-wire loop at current I.
    static double trosReactance(double I, int scheme, int uClass, const SegmentCalcData &segment,
                                const TrosTable &table);

    // --- Melting loops ---
    // Current that frees segment j within nominTime; 0 when it cannot be searched.
    double findCurrent(int j, const SegmentCalcData *segments, const CalcSettings &settings);
    // DC melting cycle by cycle with the current of the rectifier supply.
    void runMeltingCycles(const SegmentCalcData *segments, int count, MeltingParams *params,
                          CycleState *state, CycleTotals *totals, const CalcSettings &settings,
                          MeltingRows &temperatureRows, MeltingRows &currentRows);
    // The same cycles at the given current, recording the rectifier's P, Q and S (W, var, VA)
    // once per minute; Q and S are absent where no rectifier regime exists.
    void runMelting(const SegmentCalcData *segments, int count, MeltingParams *params,
                    CycleState *state, CycleTotals *totals, const CalcSettings &settings, double current,
                    QVector<double> &pList, RectifierPowerList &qList, RectifierPowerList &sList);
    // AC melting of the phase conductors and melting of protection wires, all segments at once;
    // a protection-wire segment j takes its resistance and reactance from tables[j].
    void runMeltingBySegment(const SegmentCalcData *segments, int count, MeltingParams *params,
                             AcResults &results, const CalcSettings &settings, const TrosTables &tables,
                             MeltingRows &temperatureRows, MeltingRows &wireCurrentRows);

    // unit: the segment or cycle the status belongs to, from 0; -1 for none.
    void reportStatus(const QString &status, int unit = -1);
    void reportProgress(double minutes, double current);
    void reportMessage(const QString &line);
    void stop() { stopRequested = true; }        // ends the current DC cycle
    void stopCycle() { cycleStopRequested = true; } // ends the run at once, without results
    static double maxOfArray(const double *values, int n);

    bool stopRequested = false;
    bool cycleStopRequested = false;

    // Engine state used by the formulas and the loops.
    double iceOuterRadius = 0; // d/2 + b, cm
    double iceLambda = 0;      // ice conductivity, W/(cm·K)
    double beta = 0;           // temperature coefficient of the segment being computed

    double rectifierDrop = 0;  // commutation drop of the rectifier units, ohm
    double supplyVoltage = 0;  // supply voltage of the rectifier units, V
    int loopConductors = 2;    // conductors of the loop = melting cycles of a DC run

    enum WireTempRow { FreeA, FreeB, FreeC, IcedA, IcedB, IcedC };
    double wireTemp[6][kSegmentSlots] = {}; // °C, by WireTempRow and segment
    double loopR = 0;                       // ohm
    double shareA = 0;                      // parts of the loop current in each phase conductor
    double shareB = 0;
    double shareC = 0;

    // The window running the engine; without one the engine is silent.
    void setHost(IMeltingHost *host) { m_host = host; }
    QString calcKind() const;

private:
    struct DcPass;
    void runDcPass(const SegmentCalcData *segments, int count, MeltingParams *params,
                   CycleState *state, CycleTotals *totals, const CalcSettings &settings, const DcPass &pass);
    void prepareDcRun(const SegmentCalcData *segments, int count, const MeltingParams *params,
                      const CalcSettings &settings, DcRunWork &work);
    // Appends P, Q and S of the given current at the present loop resistance; where no
    // rectifier regime exists, Q and S are absent and the run says so once.
    void recordRectifierPowers(const DcPass &pass, const MeltingParams &params, bool &regimeMissingReported);
    // Advances one step of an iced segment's three phases; returns its hottest bare wire.
    double heatIcedSegment(int j, const SegmentCalcData &seg, const DcSegmentConstants &k,
                           const double phaseCurrent[3], double dt);
    void writeDcResults(const DcRunWork &work, const SegmentCalcData *segments, int count, bool combo,
                        bool givenCurrent, CycleState *state, CycleTotals *totals) const;
    // Refuses a run whose time step, time limit or segment count the loops cannot work with.
    bool acceptsRun(const CalcSettings &settings, int count) const;

    IMeltingHost *m_host = nullptr;
    MeltingCurrentCache m_searches;
    double m_icePosition[3][kSegmentSlots] = {}; // far side of each phase's wire in its sleeve, cm
};
