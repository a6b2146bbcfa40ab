/*
 * Computes melting-loop impedances: the DC loop resistance with each phase's share of the loop
 * current, the specific reactance of the AC phase schemes, and a protection wire's resistance and
 * reactance from its table. loopResistance sums each phase over the segments from the free and
 * iced temperatures in wireTemp. It then joins the phases by the scheme's code range and the
 * cycle, and writes loopR and shareA–shareC for the melting loops. The table lookups interpolate
 * linearly against current.
 */
#include "calc/CRasPG.h"

#include <cmath>

namespace {

// Two resistances in parallel: parallel(2, 6) is 12 / 8 = 1.5.
double parallel(double x, double y)
{
    return x * y / (x + y);
}

// The main conductor of a cycle against the two others and, optionally, the earth.
struct LoopBranches
{
    double main;
    double first;
    double second;
};

} // namespace

void CRasPG::loopResistance(int cycle, const SegmentCalcData *segments, int count, const MeltingParams *params)
{
    // Combined melting is chosen when the host's calcKind is COMBO; with no host calcKind is
    // empty, so combo is false.
    loopResistance(cycle, segments, count, params, calcKind() == QLatin1String("COMBO"));
}

void CRasPG::loopResistance(int cycle, const SegmentCalcData *segments, int count, const MeltingParams *params,
                            bool combo)
{
    const int code = params[0].scheme;
    if (code < cF_F10 || code > cF_Z10)
        return;

    // In cycle 0 every phase is iced, in cycle 1 phases B and C, later phase C alone.
    const double icedA = cycle == 0 ? 1 : 0;
    const double icedB = cycle <= 1 ? 1 : 0;
    double RA = 0, RB = 0, RC = 0;
    // Only the first kSegmentSlots segments fit the columns of wireTemp.
    const int n = count < kSegmentSlots ? count : kSegmentSlots;
    for (int s = 0; s < n; ++s) {
        const SegmentCalcData &seg = segments[s];
        const double r = seg.r20 / 1000;
        const double L = seg.length;
        const double Lg = seg.Lgu;
        auto factor = [&seg](double t) { return seg.beta * (t - 20) + 1; };
        // A phase over one segment: the free length L − iced·Lg at its free temperature plus
        // iced·Lg at its iced temperature, divided by p_count; iced is 0 or 1.
        auto phase = [&](int freeRow, int icedRow, double iced) {
            return (factor(wireTemp[freeRow][s]) * r * (L - iced * Lg)
                    + factor(wireTemp[icedRow][s]) * r * iced * Lg) / seg.p_count * 1000;
        };
        RA += phase(FreeA, IcedA, icedA);
        RB += phase(FreeB, IcedB, icedB);
        RC += phase(FreeC, IcedC, 1);
    }
    const double Rz = params[0].rZaz1 + params[0].rZaz2;

    // Two-conductor schemes put two phases in series: A and B in cycle 0, then B and C under
    // combined melting, or A and C otherwise.
    if (code <= cF_F22) {
        if (cycle == 0) {
            loopR = RA + RB;
            shareA = 1; shareB = 1; shareC = 0;
        } else if (combo) {
            loopR = RB + RC;
            shareA = 0; shareB = 1; shareC = 1;
        } else {
            loopR = RA + RC;
            shareA = 1; shareB = 0; shareC = 1;
        }
        return;
    }
    // The single conductor returns through the earthing resistances Rz.
    if (code == cF_Z10) {
        loopR = RA + Rz;
        shareA = 1; shareB = 0; shareC = 0;
        return;
    }
    // Three-conductor schemes have cycles 0 to 2 only; any other cycle leaves loopR and the shares
    // as they were.
    if (cycle < 0 || cycle > 2)
        return;

    // Phase resistances and shares indexed A, B, C; the cycle's conductor carries all.
    const double R[3] = {RA, RB, RC};
    double share[3] = {0, 0, 0};
    const int mainPhase = cycle;
    // first and second are the two other phases in A, B, C order: B and C in cycle 0, A and C in
    // cycle 1, A and B in cycle 2.
    const int first = cycle == 0 ? 1 : 0;
    const int second = cycle == 2 ? 1 : 2;
    const LoopBranches b{R[mainPhase], R[first], R[second]};
    share[mainPhase] = 1;

    if (code <= cF_FZ11) {
        // One other phase, shunted by the earth: B in cycle 0, A otherwise.
        const int other = cycle == 0 ? 1 : 0;
        loopR = R[mainPhase] + parallel(R[other], Rz);
        // Current divider: the other phase takes Rz / (R + Rz) of the loop current and the rest
        // goes through earth.
        share[other] = Rz / (R[other] + Rz);
    } else if (code <= cF_2F22) {
        loopR = b.main + parallel(b.first, b.second);
        // Each branch takes the other's resistance over their sum: with 2 and 6 ohms the first
        // carries 0.75 and the second 0.25.
        share[first] = b.second / (b.first + b.second);
        share[second] = b.first / (b.first + b.second);
    } else {
        // Three branches in parallel. N is the sum of their pairwise products, so each phase's
        // share is Rz times the other phase over N, and earth is left b.first·b.second / N.
        loopR = b.main + 1 / (1 / b.first + 1 / b.second + 1 / Rz);
        const double N = b.first * b.second + Rz * b.first + Rz * b.second;
        share[first] = Rz * b.second / N;
        share[second] = Rz * b.first / N;
    }
    shareA = share[0];
    shareB = share[1];
    shareC = share[2];
}

void CRasPG::lineReactance(const MeltingParams &params, double ab, double bc, double ca, double De,
                           double d, double &result, int n)
{
    // Equivalent diameter of a bundle with 40 cm between sub-conductors.
    const double deq = 2 * std::pow(std::pow(40.0, n - 1) * d / 2, 1.0 / n);
    switch (params.scheme) {
    case c3FKz:
    case cVstr:
        result = 0.144 * std::log10(200 * std::cbrt(ab * bc * ca) / deq) + 0.016;
        break;
    case c2FKz:
        result = 0.144 * std::log10(200 * ab / deq) + 0.016;
        break;
    case cZmY:
    case cZmD:
        result = 0.144 * (2 * std::log10(200 * De / deq) + std::log10(200 * ab * bc / (deq * De))) + 0.048;
        break;
    case cF_ZY:
    case cF_ZD:
        result = 0.144 * std::log10(200 * De / deq) + 0.016;
        break;
    case c3F_ZY:
    case c3F_ZD:
        result = 0.144 * std::log10(200 * De * De * De / (deq * ab * ca)) + 0.016;
        break;
    // Other codes keep whatever value result already held.
    default:
        break;
    }
}

double CRasPG::trosResistance(double I, double t, const SegmentCalcData &segment, const TrosTable &table)
{
    const int n = table.usablePoints();
    // A table with no usable points gives 0.
    if (n == 0)
        return 0;
    double y;
    // Outside the table's current range the end value is held. Inside it, k advances until I ≤
    // I[k+1], and the value is taken on the line between points k and k+1.
    if (I <= table.I[0]) {
        y = table.R[0];
    } else if (I >= table.I[n - 1]) {
        y = table.R[n - 1];
    } else {
        int k = 0;
        while (k < n - 2 && !(I <= table.I[k + 1]))
            ++k;
        y = interpolate(table.I[k], table.R[k], table.I[k + 1], table.R[k + 1], I);
    }
    // Scaled by beta·(t − 20) + 1, so the table value is unchanged at 20 °C.
    return y * (segment.beta * (t - 20) + 1);
}

double CRasPG::trosReactance(double I, int scheme, int uClass, const SegmentCalcData &segment,
                             const TrosTable &table)
{
    const int n = table.usablePoints();
    double y = 0;
    // Table modes outside 0–2, or no usable points, add no table reactance.
    if (table.mode >= 0 && table.mode <= 2 && n > 0) {
        if (n == 1) {
            y = table.X[0];
        } else {
            // The line through the two nearest points, extended beyond both ends.
            int k = 0;
            if (I > table.I[0]) {
                while (k < n - 2 && !(I <= table.I[k + 1]))
                    ++k;
            }
            y = interpolate(table.I[k], table.X[k], table.I[k + 1], table.X[k + 1], I);
        }
    }
    const double radius = segment.dpr / 200;
    // The radius is dpr / 200, which is half the diameter in metres when dpr is in cm.
    const double own = 0.145 * std::log10(1000 / radius);
    // Mutual terms of two protection wires 20 m, 11 m or 4 m apart.
    const double apart20 = 0.24635065062872266;
    const double apart11 = 0.2839980606520573;
    const double apart4 = 0.34770130125744536;
    switch (scheme) {
    case cTZW:
    case cTZW_UF:
        return y + own;
    case c2TZW:
    case c2TZW_UF:
        // c2TZW schemes add the mutual term: 20 m at U500, 11 m otherwise. cTTW subtracts it: 20 m
        // at U500, 11 m at U330, 4 m for the other classes.
        return y + own + (uClass == U500 ? apart20 : apart11);
    case cTTW:
        return y + own - (uClass == U500 ? apart20 : uClass == U330 ? apart11 : apart4);
    // All other codes, among them the DC protection-wire schemes, give 0.
    default:
        return 0;
    }
}
