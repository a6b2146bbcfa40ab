#include "calc/CRasPG.h"

#include <cmath>

namespace {

// Radiation of a wire with emissivity 0.6 at the film temperature of wire and air.
double radiation(double tw, double ta, double d)
{
    const double film = (tw + ta) / 2 + 273;
    const double scaled = film / 1000;
    return 7.24 * scaled * scaled * scaled * 0.6 * d;
}

double naturalConvection(double tw, double ta, double d)
{
    return 0.16 * std::pow(d, 0.75) * std::pow(std::fabs(tw - ta), 0.3);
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
    if (angle > 180)
        angle -= 180;
    if (v < 2) {
        if (tw < ta + 0.001)
            return 0;
        return naturalConvection(tw, ta, d) + radiation(tw, ta, d);
    }
    return forcedConvection(v, angle, d) + radiation(tw, ta, d);
}

double CRasPG::heatLossLimit(double tw, double ta, double v, double angle, double d)
{
    double convection = tw > ta ? naturalConvection(tw, ta, d) : 0;
    if (v >= 0.59)
        convection = forcedConvection(v, angle, d);
    return convection + radiation(tw, ta, d);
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

double CRasPG::iceLayerResistance(double a, double d, double R) const
{
    if (!(a < R))
        return 0; // the wire has cut through the ice
    const double r = d / 2;
    const double e = a - r;
    const double e2 = e * e;
    const double R2 = R * R;
    // Kept in separate passes so that the square roots and divisions vectorise;
    // the sum still runs in direction order.
    double term[kDirections];
    for (int k = 0; k < kDirections; ++k)
        term[k] = (-e * kDirectionTable.cosPhi[k] + std::sqrt(R2 - e2 * kDirectionTable.sin2Phi[k])) / r;
    for (double &t : term)
        t = std::log(t);
    for (double &t : term)
        t = 10 / t;
    double sum = 0;
    for (const double t : term)
        sum += t;
    return 1 / iceLambda / sum;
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

double CRasPG::meltingAdvance(double dt, double d, double gamma, double ta, double wireHeat,
                              double rOut, double a, double R) const
{
    const double latent = 0.000339282 * d * 0.5 * (gamma / 0.92) * 5580000;
    return dt / latent * (wireHeat - (2 - ta) / (rOut + iceLayerResistance(a, d, R)));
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
