#include "calc/CRasPG.h"
#include "calc/DcRunWork.h"
#include "calc/MeltingStatus.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

// What sets the second pass of a rectifier run apart from the first.
struct CRasPG::DcPass
{
    bool givenCurrent = false;               // runMelting: the caller's current, P/Q/S recorded
    double current = 0;
    MeltingRows *temperatureRows = nullptr;  // first pass only
    MeltingRows *currentRows = nullptr;      // first pass only
    QVector<double> *pList = nullptr;        // second pass only
    RectifierPowerList *qList = nullptr;
    RectifierPowerList *sList = nullptr;
};

namespace {

// Minutes that each per-minute list of a run may cover; a cycle that would go
// beyond ends there, so no time setting can exhaust memory.
constexpr int kMinuteLimit = 11900;
constexpr double kPi = 3.141592653589793;

bool isDcScheme(int code)
{
    return code >= CRasPG::cF_F10 && code <= CRasPG::cF_Z10;
}

// True at a whole minute of simulated time, within 0.001 min.
bool isWholeMinute(double t)
{
    const double fraction = t - std::trunc(t);
    return fraction > 0.999 || fraction < 0.001;
}

// Reactive power (var) drawn by a six-pulse rectifier unit feeding the loop at the
// current I; none when the unit cannot drive I at its voltage, where the firing
// or the overlap angle has no cosine within [-1, 1].
std::optional<double> rectifierReactivePower(const MeltingParams &params, double I, double loopR)
{
    const double X = params.xSys1 + params.rSys1;
    const double U = params.uLin1 * 1000;
    const double alpha = std::acos((1.909859317102744 * X * I + I * loopR) / (2.7009489484713187 * U));
    const double mu = std::acos(std::cos(alpha) - std::sqrt(2.0) * I * X / U) - alpha;
    const double q = 2 * std::sqrt(2.0) * U * I * std::sqrt(1 - mu / (2 * kPi)) * std::sin(alpha + mu / 2);
    if (!std::isfinite(q))
        return std::nullopt;
    return q;
}

} // namespace

void CRasPG::runMeltingCycles(const SegmentCalcData *segments, int count, MeltingParams *params,
                              CycleState *state, CycleTotals *totals, const CalcSettings &settings,
                              MeltingRows &temperatureRows, MeltingRows &currentRows)
{
    DcPass pass;
    pass.temperatureRows = &temperatureRows;
    pass.currentRows = &currentRows;
    runDcPass(segments, count, params, state, totals, settings, pass);
}

void CRasPG::runMelting(const SegmentCalcData *segments, int count, MeltingParams *params,
                        CycleState *state, CycleTotals *totals, const CalcSettings &settings, double current,
                        QVector<double> &pList, RectifierPowerList &qList, RectifierPowerList &sList)
{
    DcPass pass;
    pass.givenCurrent = true;
    pass.current = current;
    pass.pList = &pList;
    pass.qList = &qList;
    pass.sList = &sList;
    runDcPass(segments, count, params, state, totals, settings, pass);
}

void CRasPG::prepareDcRun(const SegmentCalcData *segments, int count, const MeltingParams *params,
                          const CalcSettings &settings, DcRunWork &work)
{
    schemeSupply(params[0]);
    for (int j = 0; j < count; ++j) {
        const SegmentCalcData &seg = segments[j];
        beta = seg.beta;
        schemeSupply(params[j]);
        if (seg.Lgu > 0.001)
            iceLambda = iceConductivity(seg.gamma);
        work.admissible[j] = admissibleCurrent(seg);
        // Only the first three searches reach the results.
        if (j < 3 && seg.Lgu > 0 && settings.nominTime > 0.1)
            work.found[j] = findCurrent(j, segments, settings);
        work.antiIcing[j] = antiIcingCurrent(seg);
        // Later cycles go on from where the previous one left each phase.
        if (seg.Lgu > 0) {
            for (auto &phase : m_icePosition)
                phase[j] = seg.dpr / 2;
        }
    }
}

double CRasPG::heatIcedSegment(int j, const SegmentCalcData &seg, const DcSegmentConstants &k,
                               const double phaseCurrent[3], double dt)
{
    const double ta = seg.T;
    const double perDegree = dt * 60 / k.heatCapacity * 1000;
    double hottest = -std::numeric_limits<double>::infinity();
    for (int p = 0; p < 3; ++p) {
        double &bare = wireTemp[FreeA + p][j];
        const double Iw = phaseCurrent[p];
        bare += perDegree * (k.solarGain + Iw * Iw * resistanceAt(bare, seg.r20, seg.beta)
                             - heatLoss(bare, ta, seg.Vv, seg.Ang, seg.dpr) * (bare - ta));
        hottest = std::max(hottest, bare);
    }
    // Phases that carry the same current from the same place in their sleeves (the two
    // conductors of a phase-phase loop) move alike: the sleeve sum is taken once for them.
    double advancedFrom = -1, advancedCurrent = -1, advance = 0;
    for (int p = 0; p < 3; ++p) {
        double &iced = wireTemp[IcedA + p][j];
        const double Iw = phaseCurrent[p];
        if (iced < 2) {
            iced += perDegree * (Iw * Iw * resistanceAt(iced, seg.r20, seg.beta)
                                 - (iced - ta) / (k.rOut + k.rIceConcentric));
        } else {
            iced = 2;
            double &position = m_icePosition[p][j];
            if (position != advancedFrom || Iw != advancedCurrent) {
                advancedFrom = position;
                advancedCurrent = Iw;
                advance = std::max(0.0, meltingAdvance(dt, seg.dpr, seg.gamma, ta, Iw * Iw * k.meltResistance,
                                                       k.rOut, position, k.outerRadius));
            }
            position += advance;
        }
    }
    return hottest;
}

void CRasPG::recordRectifierPowers(const DcPass &pass, const MeltingParams &params, bool &regimeMissingReported)
{
    const double I = pass.current;
    const double p = I * I * loopR;
    const std::optional<double> q = rectifierReactivePower(params, I, loopR);
    pass.pList->append(p);
    pass.qList->append(q);
    if (q) {
        pass.sList->append(std::sqrt(p * p + *q * *q));
        return;
    }
    pass.sList->append(std::nullopt);
    if (!regimeMissingReported) {
        regimeMissingReported = true;
        reportMessage(QStringLiteral("Режим выпрямителя не существует: ток %1 А недостижим при напряжении %2 кВ;"
                                     " реактивная и полная мощность не определены")
                          .arg(I, 0, 'f', 2)
                          .arg(params.uLin1));
    }
}

void CRasPG::runDcPass(const SegmentCalcData *segments, int count, MeltingParams *params,
                       CycleState *state, CycleTotals *totals, const CalcSettings &settings, const DcPass &pass)
{
    cycleStopRequested = false;
    const bool combo = calcKind() == QLatin1String("COMBO");
    // Combined melting switches every record to its second scheme for the second cycle.
    const bool switchesScheme = combo && params[0].scheme != cF_Z10;
    if (!acceptsRun(settings, count) || !isDcScheme(params[0].scheme)
        || (switchesScheme && !isDcScheme(params[0].scheme2))) {
        reportStatus(kStatusEnd);
        return;
    }
    if (pass.givenCurrent)
        std::memset(totals, 0, sizeof(CycleTotals));

    const int n = std::max(count, 0);
    const double dt = settings.presision;
    DcRunWork work;
    prepareDcRun(segments, n, params, settings, work);

    // The time loops use the conductivity of the last iced segment for all of them.
    DcSegmentConstants constants[kSegmentSlots];
    bool anyIced = false;
    for (int j = 0; j < n; ++j) {
        const SegmentCalcData &seg = segments[j];
        constants[j] = {heatCapacity(seg.mAl, seg.mst), solarGain(seg.dpr),
                        outerIceResistance(seg.Vv, seg.dpr, seg.bg, seg.gamma),
                        concentricIceResistance(seg.dpr, seg.bg), seg.dpr / 2 + seg.bg,
                        (1 - 18 * seg.beta) * seg.r20 / 1000};
        anyIced = anyIced || seg.Lgu > 0;
    }

    int temperatureRowsWritten = 0;
    int powerRowsWritten = 0;
    bool regimeMissingReported = false;
    double segmentTemp[kSegmentSlots] = {};

    for (int c = 0; c < loopConductors && c < kMaxCycles; ++c) {
        if (c == 1 && switchesScheme) {
            for (int j = 0; j < n; ++j) {
                params[j].scheme = params[j].scheme2;
                schemeSupply(params[j]);
            }
        }
        if (pass.givenCurrent && count <= 0)
            continue;
        work.cyclesRun = c + 1;
        DcCycleWork &cycle = work.cycles[c];
        stopRequested = false;
        for (int j = 0; j < n; ++j) {
            const double ta = segments[j].T;
            cycle.meltingTime[j] = -1;
            wireTemp[FreeA][j] = wireTemp[FreeB][j] = wireTemp[FreeC][j] = ta;
            wireTemp[IcedA][j] = wireTemp[IcedB][j] = ta;
            wireTemp[IcedC][j] = ta > 0 ? 0 : ta;
        }
        if (!pass.givenCurrent)
            reportStatus(kStatusStart, c);
        const bool skipSteps = count <= 0 || (!pass.givenCurrent && stopRequested);
        if (!skipSteps && cycleStopRequested)
            return;
        // The phase whose ice decides when a segment is freed in this cycle.
        const int watched = c == 0 ? 0 : (c == 1 && loopConductors == 3 ? 1 : 2);
        int freed = 0;
        double t = 0;
        while (!skipSteps) {
            loopResistance(c, segments, n, params);
            double I = pass.givenCurrent ? pass.current : 1.35 * supplyVoltage / (rectifierDrop + loopR);
            if (settings.useFixedCurrent())
                I = settings.currentFusion;
            // The powers are those of the given current, whichever current heats; a current
            // or a power that is no number ends the run as an error.
            if (!std::isfinite(I) || (pass.givenCurrent && !std::isfinite(pass.current * pass.current * loopR))) {
                reportStatus(kStatusError);
                reportStatus(kStatusEnd);
                return;
            }
            if (pass.givenCurrent && t > powerRowsWritten) {
                recordRectifierPowers(pass, params[0], regimeMissingReported);
                ++powerRowsWritten;
            }
            reportProgress(t, I);
            if (isWholeMinute(t)) {
                cycle.recordMinute(std::round(t), I);
                if (pass.currentRows) {
                    pass.currentRows->append(QVector<double>{I});
                    if (pass.currentRows->size() > kMinuteLimit)
                        break;
                }
                cycle.closeMinute();
            }
            if (pass.givenCurrent)
                reportStatus(kStatusStart, c);

            const double IA = shareA * I, IB = shareB * I, IC = shareC * I;
            if (anyIced) {
                cycle.lastA = IA;
                cycle.lastB = IB;
                cycle.lastC = IC;
                if (!cycle.firstStored) {
                    cycle.firstStored = true;
                    cycle.firstA = IA;
                    cycle.firstB = IB;
                    cycle.firstC = IC;
                }
            }
            for (int j = 0; j < n; ++j) {
                const SegmentCalcData &seg = segments[j];
                if (!(seg.Lgu > 0))
                    continue;
                const double phaseCurrent[3] = {IA / seg.p_count, IB / seg.p_count, IC / seg.p_count};
                segmentTemp[j] = heatIcedSegment(j, seg, constants[j], phaseCurrent, dt);
                if (cycle.meltingTime[j] < -0.01 && m_icePosition[watched][j] >= constants[j].outerRadius) {
                    ++freed;
                    cycle.meltingTime[j] = t;
                }
                if (pass.temperatureRows && t > temperatureRowsWritten) {
                    // The row goes in once for every segment with a temperature.
                    const QVector<double> row(segmentTemp, segmentTemp + kSegmentSlots);
                    const auto copies = std::count_if(row.begin(), row.end(), [](double v) { return v != 0; });
                    for (int copy = 0; copy < copies; ++copy)
                        pass.temperatureRows->append(row);
                    ++temperatureRowsWritten;
                }
            }
            if (temperatureRowsWritten > kMinuteLimit || powerRowsWritten > kMinuteLimit)
                break;

            t += dt;
            if (t > settings.maxTime) {
                stopRequested = true;
                break;
            }
            if (freed >= count || stopRequested)
                break;
            if (cycleStopRequested)
                return;
        }
        if (stopRequested)
            reportStatus(kStatusSuccess, c);
        for (int j = 0; j < n; ++j) {
            for (int p = 0; p < 3; ++p)
                cycle.temp[p][j] = wireTemp[FreeA + p][j];
            cycle.maxTemp[j] = std::max({cycle.temp[0][j], cycle.temp[1][j], cycle.temp[2][j]});
        }
    }

    writeDcResults(work, segments, count, combo, pass.givenCurrent, state, totals);
    reportStatus(kStatusEnd);
}
