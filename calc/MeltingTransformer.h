#pragma once

#include "data/ReferenceRecords.h"

#include <QString>

// Equivalent parameters of a melting transformer (ТПГ) for the winding that
// supplies the rectifier at a given melting voltage.
struct TpgParams
{
    double s = 0.0;  // rated power of the bank, MVA
    double r = 0.0;  // winding resistance referred to u1, ohm
    double x = 0.0;  // short-circuit reactance of the supplying pair referred to u1, ohm
    double u1 = 0.0; // rated high-voltage winding voltage, kV
    double u2 = 0.0; // supplying winding voltage at the tap position, kV
};

// Rated power of the transformer, MVA; a bank of single-phase units, whose
// type names carry "О", has three of them.
double ratedPowerMva(const TransformatorRec &tr);

// uMelt is the melting voltage of the end (kV); tap is negative for steps
// downwards. False with the reason in err when the tap or the melting voltage
// does not fit the transformer; out is then not to be used.
bool CalcTpgParam(double &uMelt, const TransformatorRec &tr, int tap, TpgParams &out, QString &err);
