#pragma once

// Rectifier regime of one substation end.
struct DcResult
{
    double uHv = 0.0;  // high-voltage bus feeding the melting transformer, kV; 0 without transformer
    double uBus = 0.0; // melting bus on the system side of the reactor, kV
    double uAc = 0.0;  // AC line voltage at the rectifier input, V
    double s = 0.0;    // apparent power, MVA
    double ud = 0.0;   // DC voltage, kV
    double id = 0.0;   // DC current, A
    double p = 0.0;    // active power, MW
    double q = 0.0;    // reactive power, Mvar
};
