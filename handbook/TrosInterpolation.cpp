/*
 * Evaluates the straight line through two table points in one form or, by mode, two rearranged
 * ones; mode 1 with (0, 4) and (10, 2) at x = 5 gives 3.
 */
#include "handbook/TrosInterpolation.h"

double TrosInterpolation::interpolate(double x1, double y1, double x2, double y2, double x)
{
    return (y2 - y1) * (x - x1) / (x2 - x1) + y1;
}

double TrosInterpolation::interpolateByMode(double x1, double x2, double x, double y1, double y2,
                                            int mode)
{
    switch (mode) {
    case 0:
        return y1 - ((x1 - x) / (x1 - x2)) * (y1 - y2);
    case 1:
        return y1 - ((x - x1) / (x2 - x1)) * (y1 - y2);
    default:
        return 0.0;
    }
}
