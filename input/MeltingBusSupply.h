#pragma once

#include "data/ReferenceRecords.h"

// Resistance and reactance (ohm) of a power system and the melting
// transformer that feeds the melting bus, seen from that bus.
struct MeltingBusSupply
{
    double r = 0.0;
    double x = 0.0;
};

// uSys: system voltage, kV; uMelt: melting voltage, V; rSys, xSys: the
// system's own resistance and reactance, ohm, referred through the
// transformer. A three-winding transformer feeds the bus from its medium
// winding when uMelt lies within 0.8 to 1.2 of that winding's class, else
// from its low winding.
MeltingBusSupply meltingBusSupply(const TransformatorRec &transformer, double uSys, double uMelt, double rSys,
                                  double xSys);
