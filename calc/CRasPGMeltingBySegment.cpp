/*
 * Simulates ice melting segment by segment for the AC phase schemes and the protection-wire
 * schemes. runMeltingBySegment checks the scheme and finds each segment's admissible and
 * anti-icing current. It then steps time by settings.presision. Each step takes the loop current
 * from phaseLoopCurrent, wireLoopCurrent or the fixed setting and splits it over each segment's
 * p_count wires. It then advances the bare and the iced wire temperatures with explicit
 * heat-balance steps. Once the iced wire reaches 2 degrees, a melting front moves outward until it
 * reaches the ice's outer radius. The loop functions read the temperatures and currents the run
 * writes into results and icedTemp through AcLoopState, so each step's current follows from the
 * previous step's state.
 */
#include "calc/CRasPG.h"
#include "calc/MeltingStatus.h"

#include <algorithm>
#include <cmath>

namespace {

// Most fixed-point steps of the protection-wire admissible-current search; after that the last
// estimate is kept.
constexpr int kIterationCap = 1000;
constexpr double kSqrt3 = 1.73205080756;

bool isProtectionWire(int code)
{
    return code >= CRasPG::cTZW && code <= CRasPG::cTTD;
}

bool isBySegmentScheme(int code)
{
    // Accepted codes are the AC range c3FKz..cVstr plus the protection-wire range; any other code
    // ends the run at once.
    return (code >= CRasPG::c3FKz && code <= CRasPG::cVstr) || isProtectionWire(code);
}

// Reactance group of a protection-wire AC scheme.
int reactanceGroup(int code)
{
    // The UF variants read the reactance tables of their base scheme; their voltage is instead
    // divided by sqrt 3 in runMeltingBySegment.
    if (code == CRasPG::cTZW_UF)
        return CRasPG::cTZW;
    if (code == CRasPG::c2TZW_UF)
        return CRasPG::c2TZW;
    return code;
}

// State of the loop that the current formulas read.
struct AcLoopState
{
    // segments, params, tables and icedTemp are all indexed by segment, for j below count.
    const SegmentCalcData *segments;
    int count;
    const MeltingParams *params;
    const TrosTables &tables; // entry j belongs to segment j
    const double *icedTemp;
    // Written by phaseLoopCurrent (P, Q, S) and read for wireTemp and wireCurrent, so the loop
    // functions see the state left by the previous step.
    AcResults &results;
};

// Melting current of the AC phase schemes; codes 0 and 1 also record P, Q and S.
double phaseLoopCurrent(const AcLoopState &s)
{
    const MeltingParams &p = s.params[0];
    const int code = p.scheme;
    double sumR = 0, sumX = 0, earth = 0;
    // Share of a conductor's resistance in the earth return of schemes 2-7.
    const double earthShare = code <= CRasPG::cZmD ? 3 : (code <= CRasPG::cF_ZD ? 1 : 1.0 / 3);
    for (int j = 0; j < s.count; ++j) {
        const SegmentCalcData &seg = s.segments[j];
        auto factor = [&seg](double t) { return seg.beta * (t - 20) + 1; };
        // Resistance of the segment's p_count parallel wires: the iced length Lgu at the iced-wire
        // temperature, the rest at the bare-wire temperature, each scaled by 1 + beta * (t - 20);
        // e.g. beta 0.004 and t 70 give a factor of 1.2.
        const double Rs = seg.r20 / seg.p_count
                          * (factor(s.icedTemp[j]) * seg.Lgu + factor(s.results.wireTemp[j]) * (seg.length - seg.Lgu));
        sumR += Rs;
        sumX += seg.length * seg.xUd;
        earth += p.rUd * seg.length + earthShare * Rs;
    }
    // uLin1 is multiplied by 1000, so U is in volts when uLin1 is in kilovolts.
    const double U = 1000 * p.uLin1;
    const double earthLoop = p.rSys1 + p.rZaz1 + p.rZaz2 + earth;
    const double reactance = p.xSys1 + sumX;
    switch (code) {
    case CRasPG::c3FKz:
    case CRasPG::c2FKz: {
        // Two-phase short circuit: the loop runs out and back over two conductors.
        const double conductors = code == CRasPG::c2FKz ? 2 : 1;
        const double loopR = p.rSys1 + conductors * sumR;
        const double loopX = p.xSys1 + conductors * sumX;
        const double z2 = loopR * loopR + loopX * loopX;
        // Example for c3FKz with uLin1 10 on every record: loopR 3 and loopX 4 give z2 25 and a
        // current of 10000 / sqrt(75) ≈ 1154.7; then P = 100 * 3 / 25 = 12, Q = 16, S = 20.
        const double current = U / std::sqrt((code == CRasPG::c3FKz ? 3 : 1) * z2);
        // A loop without impedance gives no current and no powers; the run reports the error.
        if (!std::isfinite(current))
            return current;
        for (int j = 0; j < s.count; ++j) {
            // Each record j supplies its own uLin1 and system impedance, but sumR and sumX are the
            // sums over the whole loop.
            const MeltingParams &pj = s.params[j];
            const double u2 = pj.uLin1 * pj.uLin1;
            const double P = u2 * (pj.rSys1 + conductors * sumR) / z2;
            const double Q = u2 * (pj.xSys1 + conductors * sumX) / z2;
            s.results.p[j] = P;
            s.results.q[j] = Q;
            s.results.s[j] = std::sqrt(P * P + Q * Q);
        }
        return current;
    }
    case CRasPG::cZmY:
    case CRasPG::cF_ZY:
    case CRasPG::c3F_ZY:
        // The Y schemes divide by sqrt(3 * Z^2); the D schemes below divide by Z alone.
        return U / std::sqrt(3 * (earthLoop * earthLoop + reactance * reactance));
    case CRasPG::cZmD:
    case CRasPG::cF_ZD:
    case CRasPG::c3F_ZD:
        return U / std::sqrt(earthLoop * earthLoop + reactance * reactance);
    default: { // cVstr
        // cVstr adds both ends' system impedances (index 1 and 2) in series with the line.
        const double r = sumR + p.rSys1 + p.rSys2;
        const double x = sumX + p.xSys1 + p.xSys2;
        return U / std::sqrt(r * r + x * x);
    }
    }
}

// Melting current of the protection-wire schemes, from the wires' present currents.
double wireLoopCurrent(const AcLoopState &s)
{
    const MeltingParams &p = s.params[0];
    const int code = p.scheme;
    double wireR = 0, earthR = 0, sumX = 0;
    for (int j = 0; j < s.count; ++j) {
        const SegmentCalcData &seg = s.segments[j];
        // The wire's resistance and reactance depend on its current, so they are taken at the
        // previous step's current (100 A on the first step, as seeded by runMeltingBySegment).
        const double Iw = s.results.wireCurrent[j];
        const double r = CRasPG::trosResistance(Iw, s.icedTemp[j], seg, s.tables[j]) * seg.Lgu
                         + CRasPG::trosResistance(Iw, s.results.wireTemp[j], seg, s.tables[j]) * (seg.length - seg.Lgu);
        wireR += r;
        earthR += r + p.rUd * seg.length;
        // Only the codes up to cTTW collect reactance; the three rectifier schemes ignore sumX.
        if (code <= CRasPG::cTTW)
            sumX += CRasPG::trosReactance(Iw, reactanceGroup(code), s.params[j].uClass, seg, s.tables[j]) * seg.length;
    }
    const double U = 1000 * p.uLin1;
    const double rectifierDrop = 3 * (p.xSys1 + p.xReak1) / 3.1415;
    auto acCurrent = [&](double x, double r) { return U / std::sqrt(x * x + r * r); };
    switch (code) {
    case CRasPG::cTZW:
    case CRasPG::cTZW_UF:
        return acCurrent(p.xSys1 + sumX, p.rSys1 + p.rZaz1 + earthR);
    case CRasPG::c2TZW:
    case CRasPG::c2TZW_UF:
        // Two wires in parallel: the loop takes half their reactance and resistance, and the
        // result is halved to one wire's current. Example: U 10000, xSys1 1, sumX 4, rSys1 + rZaz1
        // 1 and earthR 6 give x 3 and r 4. The loop current is then 2000, or 1000 per wire.
        return acCurrent(p.xSys1 + sumX / 2, p.rSys1 + p.rZaz1 + earthR / 2) / 2;
    case CRasPG::cTTW:
        // Out and back through both wires, hence 2 * sumX and 2 * wireR with no earth term.
        return acCurrent(p.xSys1 + 2 * sumX, p.rSys1 + 2 * wireR);
    case CRasPG::cTZD:
        return 1.35 * U / (earthR + p.rZaz1 + rectifierDrop);
    case CRasPG::c2TZD:
        return 1.35 * U / (earthR / 2 + p.rZaz1 + rectifierDrop) / 2;
    default: // cTTD
        return 1.35 * U / (rectifierDrop + 2 * wireR);
    }
}

} // namespace

void CRasPG::runMeltingBySegment(const SegmentCalcData *segments, int count, MeltingParams *params,
                                 AcResults &results, const CalcSettings &settings, const TrosTables &tables,
                                 MeltingRows &temperatureRows, MeltingRows &wireCurrentRows)
{
    // A stop pressed while the segments are prepared ends the run too.
    cycleStopRequested = false;
    // stopRequested is also set below when the time limit is passed; it is tested after each step.
    stopRequested = false;
    const int code = params[0].scheme;
    // A refused run or a code outside the accepted ranges reports only the end status.
    if (!acceptsRun(settings, count) || !isBySegmentScheme(code)) {
        reportStatus(kStatusEnd);
        return;
    }
    // A negative count is treated as zero segments.
    const int n = std::max(count, 0);
    const bool wire = isProtectionWire(code);
    // Step length of the time loop; t grows by it and is compared with 240 and with the row count.
    const double dt = settings.presision;

    for (int j = 0; j < n; ++j) {
        if (params[j].scheme == cTZW_UF || params[j].scheme == c2TZW_UF)
            params[j].uLin1 /= kSqrt3; // melting at phase voltage
    }

    // Per-segment loop state: icedTemp is the wire temperature under the ice and position is the
    // front's radius, starting at the wire surface dpr / 2. melting marks a front that is still
    // moving; heating marks an iced part that is still simulated.
    double icedTemp[kMaxSegments] = {};
    double position[kMaxSegments] = {};
    bool melting[kMaxSegments] = {};
    bool heating[kMaxSegments] = {};
    for (int j = 0; j < n; ++j) {
        const SegmentCalcData &seg = segments[j];
        const double ta = seg.T;
        const double tlim = seg.maxTempInLongTime;
        // The member beta is overwritten for each segment and keeps the last segment's value.
        beta = seg.beta;
        position[j] = seg.dpr / 2;
        // The wire under ice starts at the ambient temperature, capped at 0.
        icedTemp[j] = ta > 0 ? 0 : ta;
        results.wireTemp[j] = ta;
        reportStatus(kStatusStart, j);
        if (!wire) {
            const double hL = heatLossLimit(tlim, seg.T, seg.Vv, seg.Ang, seg.dpr);
            // Admissible current from the balance I^2 R(tlim) = hL * (tlim - ta).
            results.admissibleCurrent[j] = std::sqrt(hL * (tlim - ta) / resistanceAt(tlim, seg.r20, seg.beta));
            // The anti-icing current holds the wire at 1 degree, since (1 - 19 beta) is 1 + beta *
            // (1 - 20). At or above 0 ambient no current is needed and 0 is stored.
            results.antiIcingCurrent[j] = ta < 0
                ? std::sqrt(heatLossLimit(1, ta, seg.Vv, seg.Ang, seg.dpr) * (1 - ta)
                            / ((1 - 19 * seg.beta) * seg.r20 / 1000))
                : 0;
            continue;
        }
        // The admissible current depends on the wire's resistance at that current.
        results.wireCurrent[j] = 100;
        // Protection wires start the iced part at 0 whatever the ambient.
        icedTemp[j] = 0;
        const double heatAtLimit = (tlim - ta) * heatLoss(tlim, ta, seg.Vv, seg.Ang, seg.dpr);
        double I = 100;
        for (int step = 0; step < kIterationCap; ++step) {
            // The resistance at tlim is looked up for the current estimate, and the next estimate
            // solves I^2 R = heatAtLimit. E.g. estimates 100, 140, 140.05 stop at 140.05, since
            // 0.05 is within 0.1.
            const double next = std::sqrt(heatAtLimit / trosResistance(I, tlim, seg, tables[j]) * 1000);
            // A non-finite estimate, such as one from a zero resistance, ends the run as an error.
            if (!std::isfinite(next)) {
                reportStatus(kStatusError);
                reportStatus(kStatusEnd);
                return;
            }
            const bool settled = std::fabs(next - I) <= 0.1;
            I = next;
            if (settled)
                break;
        }
        results.admissibleCurrent[j] = I;
        results.antiIcingCurrent[j] = antiIcingCurrent(seg);
    }

    bool anyIce = false;
    for (int j = 0; j < n; ++j) {
        results.meltingTime[j] = 0;
        // heating starts equal to melting but stays set after the ice is gone.
        melting[j] = heating[j] = hasIceToMelt(segments[j]);
        anyIce = anyIce || melting[j];
    }
    if (!anyIce) {
        reportStatus(kStatusEnd);
        return;
    }
    // A cycle stop returns without reporting the end status.
    if (cycleStopRequested)
        return;

    const AcLoopState loop{segments, n, params, tables, icedTemp, results};
    // Starting at -1 makes the step at t = 0 write a row. Later rows go at the first step whose t
    // exceeds the rows already written, e.g. with dt 0.5 at t 0, 0.5, 1.5, 2.5.
    int rowsWritten = -1;
    double t = 0;
    for (;;) {
        double I = settings.currentFusion;
        if (!settings.useFixedCurrent())
            I = wire ? wireLoopCurrent(loop) : phaseLoopCurrent(loop);
        if (!std::isfinite(I)) {
            reportStatus(kStatusError);
            reportStatus(kStatusEnd);
            return;
        }
        // Every wire's current first, so that a minute's row holds this step's currents.
        for (int j = 0; j < n; ++j)
            results.wireCurrent[j] = I / segments[j].p_count;
        for (int j = 0; j < n; ++j) {
            const SegmentCalcData &seg = segments[j];
            const double ta = seg.T;
            const double d = seg.dpr;
            const double Iw = results.wireCurrent[j];
            // Members set for each segment before its step; the melting front stops at
            // iceOuterRadius.
            iceOuterRadius = d / 2 + seg.bg;
            iceLambda = iceConductivity(seg.gamma);
            reportProgress(t, Iw);
            // rowsWritten rises on the first segment, so each qualifying step writes one row,
            // holding the temperatures from before this step's update.
            if (t > rowsWritten) {
                temperatureRows.append(QVector<double>(results.wireTemp, results.wireTemp + n));
                wireCurrentRows.append(QVector<double>(results.wireCurrent, results.wireCurrent + n));
                ++rowsWritten;
            }
            const double rOut = outerIceResistance(seg.Vv, d, seg.bg, seg.gamma);
            // Heat released in the wire per metre and the heat capacity per metre.
            auto wireHeat = [&](double temp) {
                return wire ? Iw * Iw * trosResistance(Iw, temp, seg, tables[j]) / 1000
                            : Iw * Iw * resistanceAt(temp, seg.r20, seg.beta);
            };
            // Temperature change per unit of net heat over one step: dt is multiplied by 60 and
            // divided by the heat capacity per metre.
            const double perDegree = dt * 60 * 1000 / (wire ? 375 * seg.mst : heatCapacity(seg.mAl, seg.mst));
            auto bareStep = [&](double &temp) {
                const double h = wire ? heatLoss(temp, ta, seg.Vv, seg.Ang, d) : heatLossLimit(temp, ta, seg.Vv, seg.Ang, d);
                // Explicit Euler step: heat generated minus heat lost to ambient at the present
                // temperature, times perDegree.
                temp += perDegree * (wireHeat(temp) - h * (temp - ta));
            };
            bareStep(results.wireTemp[j]);
            if (melting[j]) {
                double &iced = icedTemp[j];
                // Below 2 degrees the wire under the ice heats and loses heat through the
                // concentric and outer ice resistances in series; values just under 2 count as
                // reached.
                if (iced < 1.9999) {
                    iced += perDegree * (wireHeat(iced) - (iced - ta) / (rOut + concentricIceResistance(d, seg.bg)));
                } else {
                    // Held at 2, so the melting heat uses the resistance at 2 degrees: (1 - 18
                    // beta) is 1 + beta * (2 - 20).
                    iced = 2;
                    const double meltHeat = wire ? Iw * Iw * trosResistance(Iw, 2, seg, tables[j]) / 1000
                                                 : Iw * Iw * (1 - 18 * seg.beta) * seg.r20 / 1000;
                    // The front only moves outward; a negative advance counts as zero.
                    position[j] += std::max(0.0, meltingAdvance(dt, d, seg.gamma, ta, meltHeat, rOut, position[j],
                                                                iceOuterRadius));
                    // The time recorded is t before this step's dt is added.
                    if (position[j] >= iceOuterRadius) {
                        results.meltingTime[j] = t;
                        reportStatus(kStatusSuccess, j);
                        melting[j] = false;
                    }
                }
            } else if (heating[j]) {
                bareStep(icedTemp[j]); // the freed wire keeps heating
            }
        }

        t += dt;
        // With the time limit on, passing 240 sets stopRequested and ends the loop, with the end
        // status reported.
        if (settings.limitMeltingTime() && t > 240) {
            stopRequested = true;
            break;
        }
        // The loop ends when no segment is still melting or a stop was requested.
        if (std::none_of(melting, melting + n, [](bool m) { return m; }) || stopRequested)
            break;
        if (cycleStopRequested)
            return;
    }
    reportStatus(kStatusEnd);
}
