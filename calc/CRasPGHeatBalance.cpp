#include "calc/CRasPG.h"
#include "calc/Logarithms.h"

#include <cmath>

namespace {

// Radiation of a wire with emissivity 0.6 at the film temperature of wire and air.
double radiation(double tw, double ta, double d)
{
    const double film = (tw + ta) / 2 + 273;
    const double scaled = film / 1000;
    return 7.24 * scaled * scaled * scaled * 0.6 * d;
}

double forcedConvection(double v, double angle, double d)
{
    return 1.1 * CRasPG::windAngleFactor(angle) * std::sqrt(v * d);
}

// The 63 directions around the wire over which the eccentric sleeve is summed.
constexpr int kDirections = 63;

struct DirectionTable
{
    double cosPhi[kDirections];
    double sin2Phi[kDirections];

    DirectionTable()
    {
        for (int k = 0; k < kDirections; ++k) {
            const double phi = -3.1415 + 0.1 * k;
            cosPhi[k] = std::cos(phi);
            const double s = std::sin(phi);
            sin2Phi[k] = s * s;
        }
    }
};

const DirectionTable kDirectionTable;

// Sum of 10 / ln(rho / r) over the directions, rho the distance from the wire's
// centre (off the sleeve's centre by e) to the outer ice surface. The melting
// loops take it once per step of every melting wire, and each step waits for the
// last, so it is worked out in passes that vectorise (eight or four numbers at a
// time on processors that can) and summed in eight interleaved parts rather than
// one chain. Every build gives the same bits.
__attribute__((target_clones("avx512f", "avx2", "default"))) double sleeveSum(double e, double r, double R)
{
    // One direction more than there are, so that every pass runs in whole vectors;
    // its term is left out of the sum.
    constexpr int kLanes = kDirections + 1;
    constexpr int kParts = 8;
    static_assert(kLanes % kParts == 0, "whole rounds of parts");
    const double e2 = e * e;
    const double R2 = R * R;
    const double perRadius = 1 / r;
    double ratio[kLanes];
    for (int k = 0; k < kDirections; ++k)
        ratio[k] = (-e * kDirectionTable.cosPhi[k] + std::sqrt(R2 - e2 * kDirectionTable.sin2Phi[k])) * perRadius;
    ratio[kDirections] = 2;
    double term[kLanes];
    naturalLogarithms(ratio, term, kLanes);
    for (double &t : term)
        t = 10 / t;
    term[kDirections] = 0;
    double part[kParts] = {};
    for (int k = 0; k < kLanes; k += kParts) {
        for (int l = 0; l < kParts; ++l)
            part[l] += term[k + l];
    }
    return ((part[0] + part[4]) + (part[1] + part[5])) + ((part[2] + part[6]) + (part[3] + part[7]));
}

} // namespace

double CRasPG::windAngleFactor(double angle)
{
    static const double factorAt[] = {0.55, 0.55, 0.55, 0.67, 0.78, 0.88, 0.94, 0.98, 1.0};
    if (angle >= 80)
        return 1.0;
    if (!(angle > 20))
        return 0.55;
    const int i = static_cast<int>(angle / 10);
    return interpolate(10.0 * i, factorAt[i], 10.0 * (i + 1), factorAt[i + 1], angle);
}

double CRasPG::heatLoss(double tw, double ta, double v, double angle, double d)
{
    return WireCooling(ta, v, angle, d, false).at(tw);
}

double CRasPG::heatLossLimit(double tw, double ta, double v, double angle, double d)
{
    return WireCooling(ta, v, angle, d, true).at(tw);
}

// The admissible-current check takes forced convection from 0.59 m/s on and the
// angle as given; the heating loops from 2 m/s on, with angles beyond 180° folded.
CRasPG::WireCooling::WireCooling(double ta, double v, double angle, double d, bool limit)
    : m_ta(ta)
    , m_d(d)
    , m_limit(limit)
    , m_forced(limit ? v >= 0.59 : !(v < 2))
{
    if (!limit && angle > 180)
        angle -= 180;
    m_convection = m_forced ? forcedConvection(v, angle, d) : 0.16 * std::pow(d, 0.75);
}

CRasPG::WireCooling::WireCooling(const SegmentCalcData &segment, bool limit)
    : WireCooling(segment.T, segment.Vv, segment.Ang, segment.dpr, limit)
{
}

double CRasPG::WireCooling::at(double tw) const
{
    if (m_forced)
        return m_convection + radiation(tw, m_ta, m_d);
    if (m_limit)
        return (tw > m_ta ? m_convection * std::pow(std::fabs(tw - m_ta), 0.3) : 0) + radiation(tw, m_ta, m_d);
    if (tw < m_ta + 0.001)
        return 0; // no radiation either
    return m_convection * std::pow(std::fabs(tw - m_ta), 0.3) + radiation(tw, m_ta, m_d);
}

double CRasPG::resistanceAt(double t, double r20, double beta)
{
    return (beta * (t - 20) + 1) * r20 / 1000;
}

double CRasPG::interpolate(double x1, double y1, double x2, double y2, double x)
{
    return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

double CRasPG::iceConductivity(double gamma)
{
    if (gamma > 0.3)
        return 0.0227;
    // Empirical fit for rime, positive for every density.
    return (2.1 + 42 * gamma + 220 * gamma * gamma * gamma) * 0.0001;
}

double CRasPG::outerIceResistance(double v, double d, double b, double gamma)
{
    const double iced = d + 2 * b;
    return 1 / (1.1 * std::sqrt(v * d) + (gamma > 0.3 ? 0.09 : 0.04) * iced);
}

double CRasPG::concentricIceResistance(double d, double b) const
{
    return std::log10((d + 2 * b) / d) / (273 * iceLambda);
}

namespace {

double sleeveResistance(double perLambda, double a, double r, double R)
{
    if (!(a < R))
        return 0; // the wire has cut through the ice
    return perLambda / sleeveSum(a - r, r, R);
}

} // namespace

double CRasPG::iceLayerResistance(double a, double d, double R) const
{
    return sleeveResistance(1 / iceLambda, a, d / 2, R);
}

double CRasPG::solarGain(double d)
{
    // The sunlit projection of the wire is d / 100 metres wide (d in cm).
    return d / 100 * 0.611351687698213 * 1015.4273569375 * 0.8723997723221992;
}

double CRasPG::heatCapacity(double mAl, double mSt)
{
    return 923 * mAl + 375 * mSt;
}

CRasPG::MeltingStep CRasPG::meltingStep(double dt, const SegmentCalcData &segment, double rOut,
                                        double outerRadius) const
{
    const double d = segment.dpr;
    const double latent = 0.000339282 * d * 0.5 * (segment.gamma / 0.92) * 5580000;
    return {dt / latent, 2 - segment.T, rOut, d / 2, outerRadius, 1 / iceLambda};
}

double CRasPG::MeltingStep::advance(double wireHeat, double a) const
{
    return perHeat * (wireHeat - drive / (rOut + sleeveResistance(perLambda, a, wireRadius, outerRadius)));
}

double CRasPG::admissibleCurrent(const SegmentCalcData &s)
{
    const double tlim = s.maxTempInLongTime;
    return std::sqrt(heatLoss(tlim, s.T, s.Vv, s.Ang, s.dpr) * (tlim - s.T) / resistanceAt(tlim, s.r20, s.beta));
}

double CRasPG::antiIcingCurrent(const SegmentCalcData &s)
{
    if (s.T >= 0)
        return 0;
    return std::sqrt(heatLoss(1, s.T, s.Vv, s.Ang, s.dpr) * (1 - s.T) / ((1 - 19 * s.beta) * s.r20 / 1000));
}
