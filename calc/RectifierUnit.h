#pragma once

#include <QString>

// One rectifier unit (ВУПГ) at its operating point: finds the firing and
// commutation angles for the DC voltage it has to deliver at the melting
// current and the reactive power it then draws from the AC side.
struct RectifierUnit
{
    double xCom = 0.0; // commutation reactance, ohm
    double id = 0.0;   // DC current, A
    double ud = 0.0;   // DC voltage to deliver, V
    double pd = 0.0;   // DC power, W (also the active power drawn)
    double ud0 = 0.0;  // ideal no-load DC voltage at the rated melting voltage, V
    double uAc = 0.0;  // AC line voltage at the input in the present iteration, V

    // Ideal no-load DC voltage of a six-pulse bridge for a line voltage u (V).
    static double noLoadVoltage(double u);

    // q receives the reactive power (var); false with the reason in err when
    // the unit cannot reach the operating point at the input voltage u (V).
    bool calcRectifier(double &q, double u, QString &err);
};
