/*
 * Derives current/resistance/reactance tables of a steel wire of cross-section S from reference
 * curves of 35, 50 and 70 mm2 wires. calcSteelWireRX puts cubic splines through ten-point curves
 * at 20 ... 200 A, while SteelWireTables reads columns on a 0 ... 360 A grid by straight lines.
 * Both stretch a reference curve along the current axis by its section over S, blend two reference
 * sections linearly in S when S lies between them, make reactance at 200 A equal x200, and scale
 * resistance by r20 over a reference value near 20 A. Only the first grid set holds a 35 mm2
 * column.
 */
#include "handbook/SteelWireTables.h"

#include "handbook/CubicSpline.h"

#include <QString>

#include <algorithm>
#include <cstdio>

namespace {

// ---- Built-in ten-point curves (20 ... 200 A) ----

const double kX35[10] = {1.05, 1.6, 1.95, 1.88, 1.75, 1.67, 1.6, 1.53, 1.46, 1.4};
const double kX50[10] = {0.66, 0.77, 0.89, 1.03, 1.21, 1.3, 1.19, 1.12, 1.07, 1.04};
const double kX70[10] = {0.47, 0.51, 0.57, 0.67, 0.8, 0.91, 0.98, 0.92, 0.87, 0.85};
const double kR35[10] = {4.75, 5.5, 6.0, 5.9, 5.7, 5.5, 5.3, 5.15, 5.0, 4.85};
const double kR50[10] = {3.2, 3.35, 3.5, 3.7, 3.9, 4.0, 3.75, 3.6, 3.52, 3.4};
const double kR70[10] = {2.25, 2.35, 2.45, 2.55, 2.7, 2.85, 3.0, 2.95, 2.8, 2.7};

// A current outside the spline's range is reported and taken at the nearest
// end of the range, so that the table stays complete.
double splineValue(const CubicSpline &spline, double current, const char *quantity, int column)
{
    bool ok = false;
    const double value = spline.value(current, &ok);
    if (ok)
        return value;
    const QString line = QStringLiteral("Ошибка расчёта пропорционального значения %1.%2\n")
                             .arg(QLatin1String(quantity))
                             .arg(column);
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
    ok = false;
    return spline.value(std::clamp(current, spline.firstX(), spline.lastX()), &ok);
}

// Grid of ten currents from 20 A to 200*ratio A.
void stretchedGrid(double ratio, double grid[10])
{
    // grid[0] is always 20 A and grid[9] is 200*ratio A: ratio 0.7 gives 20, 33.3, 46.7 ... 140 A,
    // and ratio 1 the plain 20 ... 200 A.
    for (int j = 0; j < 10; ++j)
        grid[j] = j * ((ratio * 200.0 - 20.0) / 9.0) + 20.0;
}

// Called only when S equals a reference section exactly: x[9] becomes x200 and r[0] becomes r20,
// the other points keeping the curve's proportions.
void scaleExact(const double *xColumn, const double *rColumn, double r20, double x200, double x[10],
                double r[10])
{
    for (int i = 0; i < 10; ++i) {
        x[i] = xColumn[i] * (x200 / xColumn[9]);
        r[i] = rColumn[i] * (r20 / rColumn[0]);
    }
}

struct Section
{
    int mm2;
    const double *x, *r;
};

// One reference cross-section's curves placed on the abscissae knots and read at the currents at.
void singleSection(const Section &section, const double knots[10], const double at[10], double r20,
                   double x200, double x[10], double r[10])
{
    // Reactance is scaled by the value read at the last current, so x[9] equals x200 whatever the
    // curve gives there.
    CubicSpline spline(knots, section.x, 10);
    double xs[10];
    for (int i = 0; i < 10; ++i)
        xs[i] = splineValue(spline, at[i], "X", section.mm2);
    for (int i = 0; i < 10; ++i)
        x[i] = xs[i] * (x200 / xs[9]);
    spline.build(knots, section.r, 10);
    for (int i = 0; i < 10; ++i)
        r[i] = splineValue(spline, at[i], "R", section.mm2) * (r20 / section.r[0]);
}

// Blend of two reference cross-sections lo < S < hi, each on its own stretched grid.
struct Blend
{
    int lo, hi;
    const double *xLo, *xHi, *rLo, *rHi;
    double ratioLo, ratioHi; // grid end over 200 A
};

void blendColumns(const Blend &blend, double S, double r20, double x200, const double currents[10],
                  double x[10], double r[10])
{
    double gridLo[10];
    double gridHi[10];
    stretchedGrid(blend.ratioLo, gridLo);
    stretchedGrid(blend.ratioHi, gridHi);
    // Linear weights in S: for S = 40, weightLo = 10 and weightHi = 5, and with scale = 1/15 the
    // result is 2/3 of the 35 mm2 curve and 1/3 of the 50 mm2 one.
    const double weightLo = blend.hi - S;
    const double weightHi = S - blend.lo;
    const double scale = 1.0 / (blend.hi - blend.lo);

    CubicSpline a(gridLo, blend.xLo, 10);
    CubicSpline b(gridHi, blend.xHi, 10);
    double xs[10];
    // Both curves are read at the common currents; where a stretched grid ends below 200 A (for S
    // = 40 the 35 mm2 grid ends near 151 A) the higher currents are reported and read at the
    // grid's end.
    for (int i = 0; i < 10; ++i)
        xs[i] = (splineValue(a, currents[i], "X", blend.lo) * weightLo
                 + splineValue(b, currents[i], "X", blend.hi) * weightHi)
                * scale;
    for (int i = 0; i < 10; ++i)
        x[i] = xs[i] * (x200 / xs[9]);

    // Each resistance curve is scaled by its own first entry before blending, whereas reactance is
    // blended first and then scaled by the blend's 200 A value.
    a.build(gridLo, blend.rLo, 10);
    b.build(gridHi, blend.rHi, 10);
    for (int i = 0; i < 10; ++i)
        r[i] = ((r20 / blend.rLo[0]) * splineValue(a, currents[i], "R", blend.lo) * weightLo
                + (r20 / blend.rHi[0]) * splineValue(b, currents[i], "R", blend.hi) * weightHi)
               * scale;
}

// ---- Grid tables (0 ... 360 A in steps of 20 A) ----

const int kGridPoints = 19;
const int kShortPoints = 11; // columns that end at 200 A

struct Column
{
    const double *values;
    int points;
};

const double kGrid[kGridPoints] = {0,   20,  40,  60,  80,  100, 120, 140, 160, 180,
                                   200, 220, 240, 260, 280, 300, 320, 340, 360};

const double kR35Grid[kShortPoints] = {4.1, 4.75, 5.5, 6.0, 5.9, 5.7, 5.5, 5.3, 5.15, 5.0, 4.85};
const double kR50Grid[kShortPoints] = {3.1, 3.2, 3.35, 3.5, 3.7, 3.9, 4.0, 3.75, 3.6, 3.52, 3.35};
const double kR70Grid[kGridPoints] = {2.17, 2.25, 2.35, 2.45, 2.55, 2.7, 2.85, 3.0, 2.97, 2.95,
                                      2.93, 2.88, 2.84, 2.79, 2.75, 2.72, 2.71, 2.7, 2.69};
const double kX35Grid[kShortPoints] = {0.73, 1.05, 1.6, 1.95, 1.88, 1.75, 1.67, 1.6, 1.53, 1.46, 1.4};
const double kX50Grid[kShortPoints] = {0.57, 0.66, 0.77, 0.89, 1.03, 1.21, 1.3, 1.19, 1.12, 1.07, 1.04};
const double kX70Grid[kGridPoints] = {0.43, 0.47, 0.51, 0.57, 0.67, 0.8, 0.91, 0.96, 0.92, 0.85,
                                      0.78, 0.71, 0.65, 0.6, 0.56, 0.53, 0.5, 0.47, 0.45};
const double kR50Alt[kShortPoints] = {1.45, 1.56, 1.67, 1.77, 1.88, 1.98, 2.08, 2.19, 2.29, 2.39, 2.49};
const double kR70Alt[kGridPoints] = {0.98, 1.08, 1.18, 1.28, 1.38, 1.53, 1.68, 1.83, 1.8, 1.78,
                                     1.76, 1.71, 1.67, 1.62, 1.58, 1.55, 1.54, 1.53, 1.52};
const double kX50Alt[kShortPoints] = {0.74, 0.81, 0.88, 0.95, 1.03, 1.12, 1.16, 1.01, 1.01, 1.06, 1.15};
const double kX70Alt[kGridPoints] = {0.62, 0.62, 0.62, 0.63, 0.67, 0.71, 0.77, 0.78, 0.81, 0.84,
                                     0.89, 0.9, 0.91, 0.93, 0.96, 0.99, 1.02, 1.05, 1.08};

struct ColumnSet
{
    Column r50, r70, x50, x70;
};

const ColumnSet kFirstSet = {{kR50Grid, kShortPoints}, {kR70Grid, kGridPoints},
                             {kX50Grid, kShortPoints}, {kX70Grid, kGridPoints}};
const ColumnSet kSecondSet = {{kR50Alt, kShortPoints}, {kR70Alt, kGridPoints},
                              {kX50Alt, kShortPoints}, {kX70Alt, kGridPoints}};
const Column kR35Column = {kR35Grid, kShortPoints};
const Column kX35Column = {kX35Grid, kShortPoints};

// A short column holds its last value past 200 A; a full one extends its
// last segment past 360 A.
double lookUp(const Column &column, double x)
{
    // Example: x = 50 gives j = 3, the line through 40 and 60 A; x = 210 gives j = 11, which for a
    // short column returns values[10], its 200 A value. Any x up to 20 uses the 0 ... 20 A
    // segment.
    const int j = SteelWireTables::steelGridIndex(x);
    if (j >= column.points)
        return column.values[column.points - 1];
    return SteelWireTables::linearInterpolate(kGrid[j - 1], column.values[j - 1], x, kGrid[j],
                                              column.values[j]);
}

VectIRX emptyTable(int points)
{
    VectIRX table;
    // The points are kGrid[1] ... kGrid[points], that is 20, 40 ... 20*points A, never the 0 A
    // point; resistance and reactance start as zeros.
    table.current.assign(kGrid + 1, kGrid + 1 + points);
    table.resistance.resize(points);
    table.reactance.resize(points);
    return table;
}

// One reference cross-section (70 mm2) stretched to S, eighteen points.
VectIRX stretchedSingle(const Column &rColumn, const Column &xColumn, double S, double r20,
                        double x200)
{
    VectIRX table = emptyTable(18);
    // The argument 1400/S is t at the 20 A point, so resistance[0] equals r20; likewise 14000/S is
    // t at 200 A (index 9), so reactance[9] equals x200.
    const double kR = r20 / lookUp(rColumn, 1400.0 / S);
    const double kX = x200 / lookUp(xColumn, 14000.0 / S);
    for (int i = 0; i < 18; ++i) {
        const double t = table.current[i] * 70.0 / S;
        table.resistance[i] = lookUp(rColumn, t) * kR;
        table.reactance[i] = lookUp(xColumn, t) * kX;
    }
    return table;
}

// Blend of the 50 and 70 mm2 columns for 50 <= S < 70, ten points.
VectIRX blend50To70(const ColumnSet &set, double S, double r20, double x200)
{
    VectIRX table = emptyTable(10);
    // Each factor makes its column equal r20 at the 20 A point or x200 at the 200 A point, and the
    // weights (S-50)/20 and (70-S)/20 sum to one, so resistance[0] is r20 and reactance[9] is
    // x200.
    const double kR50 = r20 / lookUp(set.r50, 1000.0 / S);
    const double kR70 = r20 / lookUp(set.r70, 1400.0 / S);
    const double kX50 = x200 / lookUp(set.x50, 10000.0 / S);
    const double kX70 = x200 / lookUp(set.x70, 14000.0 / S);
    for (int i = 0; i < 10; ++i) {
        const double L = table.current[i] * 50.0 / S;
        const double K = table.current[i] * 70.0 / S;
        table.resistance[i] =
            (lookUp(set.r70, K) * kR70 * (S - 50.0) + lookUp(set.r50, L) * kR50 * (70.0 - S)) / 20.0;
        table.reactance[i] = ((S - 50.0) * lookUp(set.x70, K) * kX70
                              + (70.0 - S) * lookUp(set.x50, L) * kX50)
                             / 20.0;
    }
    return table;
}

} // namespace

void calcSteelWireRX(double S, double r20, double x200, double currents[10], double x[10],
                     double r[10])
{
    for (int i = 0; i < 10; ++i)
        currents[i] = 20.0 * (i + 1);

    // Exact comparisons: S = 50.0001 takes the 50 ... 70 blend, not scaleExact.
    if (S == 35.0) {
        scaleExact(kX35, kR35, r20, x200, x, r);
    } else if (S == 50.0) {
        scaleExact(kX50, kR50, r20, x200, x, r);
    } else if (S == 70.0) {
        scaleExact(kX70, kR70, r20, x200, x, r);
    } else if (S > 70.0) {
        // The 70 mm2 curves read at currents compressed towards 14000/S A.
        double at[10];
        // 140/(S+S) = 70/S: for S = 100 the curve is read at 20 ... 140 A in steps of 13.3 A.
        stretchedGrid(140.0 / (S + S), at);
        singleSection({70, kX70, kR70}, currents, at, r20, x200, x, r);
    } else if (S < 35.0) {
        // The 35 mm2 curves placed on a grid stretched to 7000/S A.
        double grid[10];
        // 65/(S*1.857142857) = 35/S: for S = 25 the 35 mm2 curve spans 20 ... 280 A in steps of
        // 28.9 A and is read at 20 ... 200 A.
        stretchedGrid(65.0 / (S * 1.8571428571428572), grid);
        singleSection({35, kX35, kR35}, grid, currents, r20, x200, x, r);
    } else if (S < 50.0) {
        // For S = 40, k = 86.1: the 35 mm2 grid ends at 200*65/k ≈ 151 A and the 50 mm2 grid near
        // 274 A.
        const double k = 2.152941176470588 * S;
        blendColumns({35, 50, kX35, kX50, kR35, kR50, 65.0 / k, 118.0 / k}, S, r20, x200, currents,
                     x, r);
    } else {
        // For S = 60, k = 129: the grids end near 183 A (50 mm2) and 217 A (70 mm2). A NaN S,
        // failing every comparison above, also lands here.
        const double k = 2.15 * S;
        blendColumns({50, 70, kX50, kX70, kR50, kR70, 118.0 / k, 140.0 / k}, S, r20, x200, currents,
                     x, r);
    }
}

int SteelWireTables::steelGridIndex(double x)
{
    // As kGrid[j] = 20*j, this is the smallest j in 1 ... 17 with 20*j >= x, or 18 past 340 A; it
    // never returns 0, so j - 1 in lookUp stays in range.
    for (int j = 1; j <= 17; ++j)
        if (kGrid[j] >= x)
            return j;
    return 18;
}

double SteelWireTables::linearInterpolate(double x1, double y1, double x, double x2, double y2)
{
    // Example: (0, 2) and (20, 4) at x = 5 give (5*4 + 2*15)/20 = 2.5; equal x1 and x2 divide by
    // zero.
    return ((x - x1) * y2 + y1 * (x2 - x)) / (x2 - x1);
}

VectIRX SteelWireTables::makeIrxTable(double S, double r20, double x200)
{
    if (S >= 70.0)
        return stretchedSingle(kFirstSet.r70, kFirstSet.x70, S, r20, x200);
    if (S >= 50.0)
        return blend50To70(kFirstSet, S, r20, x200);

    // Below 50 mm2: the 35 and 50 mm2 columns, extrapolated in S below 35.
    VectIRX table = emptyTable(10);
    // Below 35 the weight S - 35 turns negative: for S = 30 the 50 and 35 mm2 terms weigh -1/3 and
    // 4/3.
    const double kR35 = r20 / lookUp(kR35Column, 700.0 / S);
    const double kR50 = r20 / lookUp(kFirstSet.r50, 1000.0 / S);
    const double kX35 = x200 / lookUp(kX35Column, 7000.0 / S);
    const double kX50 = x200 / lookUp(kFirstSet.x50, 10000.0 / S);
    for (int i = 0; i < 10; ++i) {
        const double M = table.current[i] * 35.0 / S;
        const double L = table.current[i] * 50.0 / S;
        table.resistance[i] = (lookUp(kFirstSet.r50, L) * kR50 * (S - 35.0)
                               + lookUp(kR35Column, M) * kR35 * (50.0 - S))
                              / 15.0;
        table.reactance[i] = (lookUp(kFirstSet.x50, L) * kX50 * (S - 35.0)
                              + lookUp(kX35Column, M) * kX35 * (50.0 - S))
                             / 15.0;
    }
    return table;
}

VectIRX SteelWireTables::makeIrxTableAlt(double S, double r20, double x200)
{
    if (S >= 70.0)
        return stretchedSingle(kSecondSet.r70, kSecondSet.x70, S, r20, x200);
    if (S >= 50.0)
        return blend50To70(kSecondSet, S, r20, x200);

    // Below 50 mm2: the 50 mm2 column alone, eighteen points.
    VectIRX table = emptyTable(18);
    const double kR = r20 / linearInterpolate(kGrid[0], kR50Alt[0], 1000.0 / S, kGrid[1], kR50Alt[1]);
    // At the 200 A point (index 9) v is 10000/S, so reactance[9] equals x200.
    const double kX = x200 / lookUp(kSecondSet.x50, 10000.0 / S);
    for (int i = 0; i < 18; ++i) {
        // For S = 40, v runs 25 ... 450 A; past 200 A the short 50 mm2 columns hold their 200 A
        // values.
        const double v = table.current[i] * 50.0 / S;
        table.resistance[i] = lookUp(kSecondSet.r50, v) * kR;
        table.reactance[i] = lookUp(kSecondSet.x50, v) * kX;
    }
    return table;
}
