#pragma once

#include "calc/CalcInputs.h"
#include "calc/EngineResults.h"

#include <QObject>
#include <QString>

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

    // Engine state used by the formulas and the loops.
    double iceOuterRadius = 0; // d/2 + b, cm
    double iceLambda = 0;      // ice conductivity, W/(cm·K)
    double beta = 0;           // temperature coefficient of the segment being computed

    double rectifierDrop = 0;  // commutation drop of the rectifier units, ohm
    double supplyVoltage = 0;  // supply voltage of the rectifier units, V
    int loopConductors = 2;    // conductors of the loop = melting cycles of a DC run
};
