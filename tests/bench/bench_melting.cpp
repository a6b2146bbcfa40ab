#include "calc/CRasPG.h"
#include "results/CResultForm.h"
#include "results/CalcResults.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/results/PlainResultsHost.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

namespace {

// A line of ten 8 km segments of АС-240/32 under a 0.6 cm glaze wall in frost and wind;
// the frost differs a little from segment to segment so that no two melting-current
// searches are alike.
void fillLine(SegmentCalcData *segments, int count)
{
    for (int j = 0; j < count; ++j) {
        segments[j] = CalcFixtures::icedAc240();
        segments[j].T = -5 - 0.5 * j;
    }
}

// The CONFIG defaults: 0.1 min step, 120 min at most, 40 min nominal.
CalcSettings defaultSettings()
{
    CalcSettings s;
    s.presision = 0.1;
    s.maxTime = 120;
    s.nominTime = 40;
    return s;
}

MeltingParams supply(int scheme, double kilovolts)
{
    MeltingParams p;
    p.scheme = scheme;
    p.uClass = CRasPG::U110;
    p.xSys1 = 1.2;
    p.xSys2 = 1.2;
    p.rZaz1 = 0.5;
    p.rZaz2 = 0.5;
    p.rUd = 0.05;
    p.uLin1 = kilovolts;
    p.uLin2 = kilovolts;
    return p;
}

void dcRunOverTenSegments(benchmark::State &state)
{
    SegmentCalcData segments[kMaxSegments];
    fillLine(segments, kMaxSegments);
    const CalcSettings settings = defaultSettings();
    for (auto _ : state) {
        MeltingParams params[kMaxSegments];
        std::fill(params, params + kMaxSegments, supply(CRasPG::cF_F10, 10));
        CycleState cycleState;
        CycleTotals totals;
        MeltingRows temperatures, currents;
        CRasPG engine;
        engine.runMeltingCycles(segments, kMaxSegments, params, &cycleState, &totals, settings, temperatures, currents);
        benchmark::DoNotOptimize(cycleState);
    }
}

void acRunOverTenSegments(benchmark::State &state)
{
    SegmentCalcData segments[kMaxSegments];
    fillLine(segments, kMaxSegments);
    for (auto &s : segments)
        s.length = s.Lgu = 5;
    CalcSettings settings = defaultSettings();
    settings.flags[CalcSettings::AcRunMark] = 1;
    for (auto _ : state) {
        MeltingParams params[kMaxSegments];
        std::fill(params, params + kMaxSegments, supply(CRasPG::c3FKz, 35));
        AcResults results;
        MeltingRows temperatures, currents;
        CRasPG engine;
        engine.runMeltingBySegment(segments, kMaxSegments, params, results, settings, TrosTables{}, temperatures,
                                   currents);
        benchmark::DoNotOptimize(results);
    }
}

// Cooling cases of the automatic choice: normal, then worst.
struct CoolingCase
{
    double airTemp, wind, angle, icedShare;
};
const CoolingCase kCoolingCases[] = {{-5, 5, 90, 0.1}, {0, 2, 0, 0.9}};

// Inputs of one DC scheme under one cooling case.
struct DcCase
{
    SegmentCalcData segments[kMaxSegments];
    MeltingParams params[kMaxSegments];
};

DcCase dcCase(int scheme, const CoolingCase &cooling)
{
    DcCase c;
    fillLine(c.segments, kMaxSegments);
    for (auto &s : c.segments) {
        s.T = cooling.airTemp;
        s.Vv = cooling.wind;
        s.Ang = cooling.angle;
        s.Lgu = cooling.icedShare * s.length;
    }
    std::fill(c.params, c.params + kMaxSegments, supply(scheme, 10));
    return c;
}

// Every DC scheme under both cooling cases, each as a rectifier run: the cycles at the
// supply current, then the second pass at the cycle current lowered by 20 %. Like the
// result window, one engine serves the whole set.
void dcSchemesUnderBothCoolingCases(benchmark::State &state)
{
    const CalcSettings settings = defaultSettings();
    for (auto _ : state) {
        CRasPG engine;
        for (int scheme = CRasPG::cF_F10; scheme <= CRasPG::cF_Z10; ++scheme) {
            for (const CoolingCase &cooling : kCoolingCases) {
                DcCase c = dcCase(scheme, cooling);
                CycleState cycleState;
                CycleTotals totals;
                MeltingRows temperatures, currents;
                engine.runMeltingCycles(c.segments, kMaxSegments, c.params, &cycleState, &totals, settings,
                                        temperatures, currents);
                double smallestAdmissible = cycleState.admissibleCurrent[0];
                for (int j = 1; j < kMaxSegments; ++j)
                    smallestAdmissible = std::min(smallestAdmissible, cycleState.admissibleCurrent[j]);
                const double largestPhase = std::max({totals.currentA[0], totals.currentB[0], totals.currentC[0],
                                                      totals.currentA[1], totals.currentB[1], totals.currentC[1]});
                const double cycleCurrent =
                    std::min(smallestAdmissible * c.segments[0].p_count, largestPhase) * 0.8;
                QVector<double> p;
                RectifierPowerList q, s;
                engine.runMelting(c.segments, kMaxSegments, c.params, &cycleState, &totals, settings, cycleCurrent,
                                  p, q, s);
                benchmark::DoNotOptimize(totals);
            }
        }
    }
}

// The same set run by the shown result window, which reports the course of
// every run on the screen and lets the events through.
void dcSchemesThroughTheShownResultWindow(benchmark::State &state)
{
    PlainResultsHost host;
    host.settings = defaultSettings();
    CResultForm form(&host);
    form.show();
    for (auto _ : state) {
        g_calcResults = CalcResults();
        for (int scheme = CRasPG::cF_F10; scheme <= CRasPG::cF_Z10; ++scheme) {
            for (const CoolingCase &cooling : kCoolingCases) {
                DcCase c = dcCase(scheme, cooling);
                CycleState cycleState;
                CycleTotals totals;
                QVector<double> p;
                RectifierPowerList q, s;
                form.clearLog();
                form.runCycles(c.segments, kMaxSegments, c.params, &cycleState, &totals, host.settings, p, q, s);
                benchmark::DoNotOptimize(totals);
            }
        }
    }
}

} // namespace

BENCHMARK(dcRunOverTenSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(acRunOverTenSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(dcSchemesUnderBothCoolingCases)->Unit(benchmark::kMillisecond);
BENCHMARK(dcSchemesThroughTheShownResultWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The result window is drawn offscreen unless a platform is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
