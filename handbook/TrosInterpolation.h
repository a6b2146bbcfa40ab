#pragma once

// Straight-line look-ups in a protection wire's current/reactance/resistance
// table, used by the calculation input. Neither checks its arguments: equal
// abscissae give the floating-point result of a division by zero.
class TrosInterpolation
{
public:
    // The line through (x1, y1) and (x2, y2) at x.
    static double interpolate(double x1, double y1, double x2, double y2, double x);
    // The same line with the abscissae first; modes 0 and 1 are its two
    // ways of writing, any other mode gives 0.
    static double interpolateByMode(double x1, double x2, double x, double y1, double y2, int mode);
};
