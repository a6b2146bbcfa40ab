/*
 * Searches by bisection for the current that frees a segment's ice within the nominal time. For
 * each trial current it steps the wire's advance through its sleeve and compares the elapsed time
 * with nominTime. Results are cached by every input, iceLambda included, which is read as it
 * already stands.
 */
#include "calc/CRasPG.h"

#include <cmath>

namespace {

constexpr int kSearchSteps = 64;

} // namespace

double CRasPG::findCurrent(int j, const SegmentCalcData *segments, const CalcSettings &settings)
{
    const SegmentCalcData &seg = segments[j];
    const double dt = settings.presision;
    // Returns 0 for a segment with no iced length, air above 0 °C, or a step that is not positive.
    if (!(seg.Lgu > 0.0001) || seg.T > 0 || !(dt > 0))
        return 0;
    const double d = seg.dpr;
    iceOuterRadius = (d + 2 * seg.bg) / 2;
    const MeltingCurrentCache::Inputs inputs{d, seg.bg, seg.gamma, seg.Vv, seg.T, seg.beta, seg.r20,
                                             dt, settings.maxTime, settings.nominTime, iceLambda};
    double known = 0;
    if (m_searches.find(inputs, known))
        return known;
    const MeltingStep melting = meltingStep(dt, seg, outerIceResistance(seg.Vv, d, seg.bg, seg.gamma), iceOuterRadius);
    const double meltResistance = (1 - 18 * seg.beta) * seg.r20 / 1000;
    // Lower bound: the current whose heat in the melt resistance, times rOut, equals |T|.
    double lo = std::sqrt(std::fabs(seg.T) / (meltResistance * melting.rOut));
    double hi = 10000;
    double I = 0;
    // Stops after 64 halvings or once the bracket is within 0.25 A; the result is the last
    // midpoint, e.g. bounds 100 and 10000 give a first trial of 5050.
    for (int step = 0; step < kSearchSteps && std::fabs(hi - lo) > 0.25; ++step) {
        I = lo + (hi - lo) / 2;
        const double heat = I * I * meltResistance;
        double a = d / 2;
        double elapsed = 0;
        if (settings.maxTime >= 0 && a < iceOuterRadius) {
            // Not clamped: a weak current may let the wire fall back. Past the nominal
            // time the verdict is known, so the rest of the melting is not simulated.
            do {
                a += melting.advance(heat, a);
                elapsed += dt;
            } while (elapsed <= settings.maxTime && elapsed <= settings.nominTime && a < iceOuterRadius);
        }
        // A trial that runs past nominTime is too weak and raises the lower bound; one that melts
        // in time lowers the upper bound.
        if (elapsed > settings.nominTime)
            lo = I;
        else
            hi = I;
    }
    const double current = std::isfinite(I) ? I : 0;
    m_searches.store(inputs, current);
    return current;
}

