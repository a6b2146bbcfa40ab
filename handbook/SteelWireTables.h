#pragma once

#include <cstddef>
#include <vector>

// Current/resistance/reactance points of a steel protection wire, currents
// ascending in A, resistance and reactance in ohm/km.
class VectIRX
{
public:
    std::vector<double> current;
    std::vector<double> resistance;
    std::vector<double> reactance;

    std::size_t count() const { return current.size(); }
};

// Ten points at 20 ... 200 A derived from the cross-section of the steel S
// (mm2), its resistance at 20 C and its internal reactance at 200 A, by
// cubic splines through the reference curves of 35, 50 and 70 mm2 wires.
void calcSteelWireRX(double S, double r20, double x200, double currents[10], double x[10],
                     double r[10]);

// The larger reference tables on a 20-A grid from 0 to 360 A, looked up by
// straight lines: the first set (35, 50, 70 mm2) and the second (50, 70 mm2).
class SteelWireTables
{
public:
    static VectIRX makeIrxTable(double S, double r20, double x200);
    static VectIRX makeIrxTableAlt(double S, double r20, double x200);

    // Index of the grid point that ends the look-up segment of current x.
    static int steelGridIndex(double x);
    // The straight line through (x1, y1) and (x2, y2) at x.
    static double linearInterpolate(double x1, double y1, double x, double x2, double y2);
};
