#include "calc/CRasPG.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// What sets the second pass of a rectifier run apart from the first.
struct CRasPG::DcPass
{
    bool givenCurrent = false;               // runMelting: the caller's current, P/Q/S recorded
    double current = 0;
    MeltingRows *temperatureRows = nullptr;  // first pass only
    MeltingRows *currentRows = nullptr;      // first pass only
    QVector<double> *pList = nullptr;        // second pass only
    QVector<double> *qList = nullptr;
    QVector<double> *sList = nullptr;
};

namespace {

constexpr int kCurrentRowLimit = 11900;
constexpr int kSearchSteps = 64;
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

// Working record of one melting cycle.
struct CycleWork
{
    std::vector<double> minuteCurrent; // loop current at each whole minute recorded
    int lastMinute = 0;
    bool firstStored = false;
    double firstA = -1, firstB = 0, firstC = 0; // phase currents at the first step
    double lastA = 0, lastB = 0, lastC = 0;     // and at the last one
    double meltingTime[kSegmentSlots] = {};
    double maxTemp[kSegmentSlots] = {};
    double temp[3][kSegmentSlots] = {};

    double minuteZero() const { return minuteCurrent.empty() ? 0 : minuteCurrent[0]; }
    double lastMinuteCurrent() const
    {
        return lastMinute < int(minuteCurrent.size()) ? minuteCurrent[size_t(lastMinute)] : 0;
    }
    void recordMinute(int minute, double current)
    {
        if (minute >= int(minuteCurrent.size()))
            minuteCurrent.resize(size_t(minute) + 1, 0);
        minuteCurrent[size_t(minute)] = current;
    }
};

// Per-segment constants of the time loop.
struct SegmentConstants
{
    double heatCapacity;  // J/(m·K)
    double solarGain;     // W/m
    double rOut;          // ice surface to air, m·K/W
    double rIceConcentric;
    double outerRadius;   // d/2 + b, cm
    double meltResistance; // (1 - 18 beta) r20 per metre
};

const QString kStart = QStringLiteral("START");
const QString kSuccess = QStringLiteral("SUCCESS");
const QString kEnd = QStringLiteral("END");
const QString kError = QStringLiteral("ERROR");

} // namespace

double CRasPG::findCurrent(int j, const SegmentCalcData *segments, const CalcSettings &settings)
{
    const SegmentCalcData &seg = segments[j];
    const double dt = settings.presision;
    if (!(seg.Lgu > 0.0001) || seg.T > 0 || !(dt > 0))
        return 0;
    const double d = seg.dpr;
    iceOuterRadius = (d + 2 * seg.bg) / 2;
    const MeltingCurrentCache::Inputs inputs{d, seg.bg, seg.gamma, seg.Vv, seg.T, seg.beta, seg.r20,
                                             dt, settings.maxTime, settings.nominTime, iceLambda};
    double known = 0;
    if (m_searches.find(inputs, known))
        return known;
    const double rOut = outerIceResistance(seg.Vv, d, seg.bg, seg.gamma);
    const double meltResistance = (1 - 18 * seg.beta) * seg.r20 / 1000;
    double lo = std::sqrt(std::fabs(seg.T) / (meltResistance * rOut));
    double hi = 10000;
    double I = 0;
    for (int step = 0; step < kSearchSteps && std::fabs(hi - lo) > 0.25; ++step) {
        I = lo + (hi - lo) / 2;
        const double heat = I * I * meltResistance;
        double a = d / 2;
        double elapsed = 0;
        if (settings.maxTime >= 0 && a < iceOuterRadius) {
            // Not clamped: a weak current may let the wire fall back. Past the nominal
            // time the verdict is known, so the rest of the melting is not simulated.
            do {
                a += meltingAdvance(dt, d, seg.gamma, seg.T, heat, rOut, a, iceOuterRadius);
                elapsed += dt;
            } while (elapsed <= settings.maxTime && elapsed <= settings.nominTime && a < iceOuterRadius);
        }
        if (elapsed > settings.nominTime)
            lo = I;
        else
            hi = I;
    }
    const double current = std::isfinite(I) ? I : 0;
    m_searches.store(inputs, current);
    return current;
}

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
                        QVector<double> &pList, QVector<double> &qList, QVector<double> &sList)
{
    DcPass pass;
    pass.givenCurrent = true;
    pass.current = current;
    pass.pList = &pList;
    pass.qList = &qList;
    pass.sList = &sList;
    runDcPass(segments, count, params, state, totals, settings, pass);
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
        reportStatus(kEnd);
        return;
    }
    if (pass.givenCurrent)
        std::memset(totals, 0, sizeof(CycleTotals));

    const int n = std::max(count, 0);
    const double dt = settings.presision;
    const bool fixedCurrent = settings.useFixedCurrent();

    // Preparation: supply, steady currents, the melting-current search, positions in the ice.
    double admissible[kSegmentSlots] = {};
    double antiIcing[kSegmentSlots] = {};
    double found[kSegmentSlots] = {};
    double position[3][kSegmentSlots] = {};
    schemeSupply(params[0]);
    for (int j = 0; j < n; ++j) {
        const SegmentCalcData &seg = segments[j];
        beta = seg.beta;
        schemeSupply(params[j]);
        if (seg.Lgu > 0.001)
            iceLambda = iceConductivity(seg.gamma);
        admissible[j] = admissibleCurrent(seg);
        // Only the first three searches reach the results.
        if (j < 3 && seg.Lgu > 0 && settings.nominTime > 0.1)
            found[j] = findCurrent(j, segments, settings);
        antiIcing[j] = antiIcingCurrent(seg);
        if (seg.Lgu > 0) {
            for (auto &phase : position)
                phase[j] = seg.dpr / 2;
        }
    }

    // The time loops use the conductivity of the last iced segment for all of them.
    SegmentConstants constants[kSegmentSlots];
    bool anyIced = false;
    for (int j = 0; j < n; ++j) {
        const SegmentCalcData &seg = segments[j];
        constants[j] = {heatCapacity(seg.mAl, seg.mst), solarGain(seg.dpr),
                        outerIceResistance(seg.Vv, seg.dpr, seg.bg, seg.gamma),
                        concentricIceResistance(seg.dpr, seg.bg), seg.dpr / 2 + seg.bg,
                        (1 - 18 * seg.beta) * seg.r20 / 1000};
        anyIced = anyIced || seg.Lgu > 0;
    }

    CycleWork cycles[kMaxCycles];
    int cyclesRun = 0;
    int temperatureRowsWritten = 0;
    int powerRowsWritten = 0;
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
        cyclesRun = c + 1;
        CycleWork &cycle = cycles[c];
        stopRequested = false;
        for (int j = 0; j < n; ++j) {
            const double ta = segments[j].T;
            cycle.meltingTime[j] = -1;
            wireTemp[FreeA][j] = wireTemp[FreeB][j] = wireTemp[FreeC][j] = ta;
            wireTemp[IcedA][j] = wireTemp[IcedB][j] = ta;
            wireTemp[IcedC][j] = ta > 0 ? 0 : ta;
        }
        if (!pass.givenCurrent)
            reportStatus(kStart);
        const bool skipSteps = count <= 0 || (!pass.givenCurrent && stopRequested);
        if (!skipSteps && cycleStopRequested)
            return;
        // The phase whose ice decides when a segment is freed in this cycle.
        const int watched = c == 0 ? 0 : (c == 1 && loopConductors == 3 ? 1 : 2);
        int freed = 0;
        double t = 0;
        while (!skipSteps) {
            loopResistance(c, segments, n, params);
            double I;
            if (pass.givenCurrent) {
                const double Ig = pass.current;
                const double X = params[0].xSys1 + params[0].rSys1;
                const double U = params[0].uLin1 * 1000;
                const double alpha = std::acos((1.909859317102744 * X * Ig + Ig * loopR) / (2.7009489484713187 * U));
                const double mu = std::acos(std::cos(alpha) - std::sqrt(2.0) * Ig * X / U) - alpha;
                const double P = Ig * Ig * loopR;
                const double Q = 2 * std::sqrt(2.0) * U * Ig * std::sqrt(1 - mu / (2 * kPi)) * std::sin(alpha + mu / 2);
                if (t > powerRowsWritten) {
                    pass.pList->append(P);
                    pass.qList->append(Q);
                    pass.sList->append(std::sqrt(P * P + Q * Q));
                    ++powerRowsWritten;
                }
                I = fixedCurrent ? settings.currentFusion : Ig;
            } else {
                I = fixedCurrent ? settings.currentFusion : 1.35 * supplyVoltage / (rectifierDrop + loopR);
            }
            if (!std::isfinite(I)) {
                reportStatus(kError);
                reportStatus(kEnd);
                return;
            }
            reportProgress(t, I);
            const bool wholeMinute = isWholeMinute(t);
            if (wholeMinute) {
                const int minute = int(std::round(t));
                cycle.recordMinute(minute, I);
                if (pass.currentRows) {
                    pass.currentRows->append(QVector<double>{I});
                    if (pass.currentRows->size() > kCurrentRowLimit)
                        break;
                }
                cycle.lastMinute = minute;
            }
            if (pass.givenCurrent)
                reportStatus(kStart);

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
                const SegmentConstants &k = constants[j];
                const double ta = seg.T;
                const double phaseCurrent[3] = {IA / seg.p_count, IB / seg.p_count, IC / seg.p_count};
                const double perDegree = dt * 60 / k.heatCapacity * 1000;
                double hottest = -std::numeric_limits<double>::infinity();
                for (int p = 0; p < 3; ++p) {
                    double &bare = wireTemp[FreeA + p][j];
                    const double Iw = phaseCurrent[p];
                    bare += perDegree * (k.solarGain + Iw * Iw * resistanceAt(bare, seg.r20, seg.beta)
                                         - heatLoss(bare, ta, seg.Vv, seg.Ang, seg.dpr) * (bare - ta));
                    hottest = std::max(hottest, bare);
                }
                segmentTemp[j] = hottest;
                for (int p = 0; p < 3; ++p) {
                    double &iced = wireTemp[IcedA + p][j];
                    const double Iw = phaseCurrent[p];
                    if (iced < 2) {
                        iced += perDegree * (Iw * Iw * resistanceAt(iced, seg.r20, seg.beta)
                                             - (iced - ta) / (k.rOut + k.rIceConcentric));
                    } else {
                        iced = 2;
                        const double advance = meltingAdvance(dt, seg.dpr, seg.gamma, ta, Iw * Iw * k.meltResistance,
                                                              k.rOut, position[p][j], k.outerRadius);
                        position[p][j] += std::max(0.0, advance);
                    }
                }
                if (cycle.meltingTime[j] < -0.01 && position[watched][j] >= k.outerRadius) {
                    ++freed;
                    cycle.meltingTime[j] = t;
                }
                if (pass.temperatureRows && t > temperatureRowsWritten) {
                    const QVector<double> row(segmentTemp, segmentTemp + kSegmentSlots);
                    const int copies = int(std::count_if(row.begin(), row.end(), [](double v) { return v != 0; }));
                    for (int copy = 0; copy < copies; ++copy)
                        pass.temperatureRows->append(row);
                    ++temperatureRowsWritten;
                }
            }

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
            reportStatus(kSuccess);
        for (int j = 0; j < n; ++j) {
            for (int p = 0; p < 3; ++p)
                cycle.temp[p][j] = wireTemp[FreeA + p][j];
            cycle.maxTemp[j] = std::max({cycle.temp[0][j], cycle.temp[1][j], cycle.temp[2][j]});
        }
    }

    // Results.
    const double nw = count > 0 ? segments[0].p_count : 1;
    // Under combined melting with three cycles the second, switched cycle stays out of the maxima.
    const bool skipSecond = combo && cyclesRun == 3 && !pass.givenCurrent;
    auto power = [this](double I) {
        return (1.35 * supplyVoltage - 0.9549578226961642 * rectifierDrop * I) * I / 1000000;
    };
    double firstMinuteMax = 0, lastMinuteMax = 0;
    if (pass.givenCurrent) {
        firstMinuteMax = cycles[0].minuteZero();
        lastMinuteMax = cycles[0].lastMinuteCurrent();
    } else {
        for (int c = 0; c < cyclesRun; ++c) {
            if (skipSecond && c == 1)
                continue;
            firstMinuteMax = std::max(firstMinuteMax, cycles[c].minuteZero());
            lastMinuteMax = std::max(lastMinuteMax, cycles[c].lastMinuteCurrent());
        }
    }
    state->cycleCount = cyclesRun;
    state->maxPower = power(firstMinuteMax);
    state->steadyPower = power(lastMinuteMax);
    state->secondCycleStartCurrent = cycles[1].minuteZero();
    state->secondCycleStartWireCurrent = state->secondCycleStartCurrent / nw;
    state->secondCycleStartAcCurrent = state->secondCycleStartCurrent * 0.8;
    for (int c = 0; c < cyclesRun; ++c) {
        const double last = cycles[c].lastMinuteCurrent();
        state->lastCurrent[c] = last;
        state->lastWireCurrent[c] = last / nw;
        state->lastAcCurrent[c] = last * 0.8;
    }
    for (int j = 0; j < n; ++j) {
        state->admissibleCurrent[j] = admissible[j];
        state->antiIcingCurrent[j] = antiIcing[j];
        for (int c = 0; c < cyclesRun; ++c) {
            state->meltingTime[c][j] = cycles[c].meltingTime[j];
            state->maxBareTemp[c][j] = cycles[c].maxTemp[j];
        }
    }

    for (int j = 0; j < 3; ++j)
        totals->foundCurrent[j] = found[j];
    totals->startAcCurrent = cycles[0].minuteZero() * 0.8;
    double startA = -1, startB = 0, startC = 0;
    for (int c = 0; c < kMaxCycles; ++c) {
        const bool zero = skipSecond && c == 1;
        startA = std::max(startA, zero ? 0 : cycles[c].firstA);
        startB = std::max(startB, zero ? 0 : cycles[c].firstB);
        startC = std::max(startC, zero ? 0 : cycles[c].firstC);
    }
    totals->startCurrentA = startA;
    totals->startWireCurrentA = startA / nw;
    totals->startCurrentB = startB;
    totals->startWireCurrentB = startB / nw;
    totals->startCurrentC = startC;
    totals->startWireCurrentC = startC / nw;
    totals->startEarthCurrent = startA - startB - startC;
    for (int c = 0; c < cyclesRun; ++c) {
        const CycleWork &cycle = cycles[c];
        totals->currentA[c] = cycle.lastA;
        totals->currentB[c] = cycle.lastB;
        totals->currentC[c] = cycle.lastC;
        totals->earthCurrent[c] = cycle.lastA - cycle.lastB - cycle.lastC;
        for (int j = 0; j < n; ++j) {
            totals->tempA[c][j] = cycle.temp[0][j];
            totals->tempB[c][j] = cycle.temp[1][j];
            totals->tempC[c][j] = cycle.temp[2][j];
        }
    }
    reportStatus(kEnd);
}
