#pragma once

// Supply of a rectifier's AC input from the power system. One pass answers:
// with the rectifier drawing p (W) and q (var) at the line voltage u (V),
// which voltage does the network deliver there? The whole voltage profile is
// scaled so that the source voltage equals emf.

// Supply through a melting transformer.
struct TpgSupplyModel
{
    double rSys = 0.0, xSys = 0.0;   // power system, ohm (not referred through the transformer)
    double rTpg = 0.0, xTpg = 0.0;   // transformer referred to the supplying winding, ohm
    double rReak = 0.0, xReak = 0.0; // reactor, ohm
    double emf = 0.0;                // source voltage referred to the supplying side, V
    double uNext = 0.0;              // next AC voltage at the rectifier input, V
    double uHvNode = 0.0;            // transformer high-voltage bus, referred to the supplying side, V
    double uBusNode = 0.0;           // melting bus on the system side of the reactor, V

    double nextVoltage(double &u, double &p, double &q);
};

// Supply directly at the melting voltage.
struct DirectSupplyModel
{
    double rSys = 0.0, xSys = 0.0;
    double rReak = 0.0, xReak = 0.0;
    double emf = 0.0;
    double uNext = 0.0;
    double uBusNode = 0.0; // bus on the system side of the reactor; 0 without a reactor

    // Through the system impedance alone.
    double nextVoltage(double &u, double &p, double &q);
    // Through the reactor and then the system impedance.
    double nextVoltageWithReactor(double &u, double &p, double &q);
};
