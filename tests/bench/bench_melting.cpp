#include "calc/CRasPG.h"
#include "results/CResultForm.h"
#include "results/CalcResults.h"
#include "results/RectifierRunCurrent.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/bench/GoalReporter.h"
#include "tests/results/PlainResultsHost.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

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
void runSetHeadless(CRasPG &engine)
{
    const CalcSettings settings = defaultSettings();
    for (int scheme = CRasPG::cF_F10; scheme <= CRasPG::cF_Z10; ++scheme) {
        for (const CoolingCase &cooling : kCoolingCases) {
            DcCase c = dcCase(scheme, cooling);
            CycleState cycleState;
            CycleTotals totals;
            MeltingRows temperatures, currents;
            engine.runMeltingCycles(c.segments, kMaxSegments, c.params, &cycleState, &totals, settings, temperatures,
                                    currents);
            const double cycleCurrent = rectifierRunCurrent(cycleState, totals, kMaxSegments, c.segments);
            QVector<double> p;
            RectifierPowerList q, s;
            engine.runMelting(c.segments, kMaxSegments, c.params, &cycleState, &totals, settings, cycleCurrent, p, q,
                              s);
            benchmark::DoNotOptimize(totals);
        }
    }
}

// A new calculation empties the lists its runs append to, as the program's commands
// do: the lists keep their room and grow again in place.
void clearRunResults()
{
    g_calcResults.runStates.clear();
    g_calcResults.runTotals.clear();
    g_calcResults.runStops.clear();
    g_calcResults.dcResults1.clear();
    g_calcResults.dcResults2.clear();
    g_calcResults.messages.clear();
}

// The same set run by the shown result window as the automatic choice runs it: one
// calculation whose runs add their lines to one list, reporting the course of every
// run on the screen and letting the events through.
void runSetShown(CResultForm &form, const CalcSettings &settings)
{
    clearRunResults();
    form.clearLog();
    form.beginCalculation();
    for (int scheme = CRasPG::cF_F10; scheme <= CRasPG::cF_Z10; ++scheme) {
        for (const CoolingCase &cooling : kCoolingCases) {
            DcCase c = dcCase(scheme, cooling);
            CycleState cycleState;
            CycleTotals totals;
            QVector<double> p;
            RectifierPowerList q, s;
            form.runCycles(c.segments, kMaxSegments, c.params, &cycleState, &totals, settings, p, q, s);
            benchmark::DoNotOptimize(totals);
        }
    }
    form.endCalculation();
}

void dcSchemesUnderBothCoolingCases(benchmark::State &state)
{
    for (auto _ : state) {
        CRasPG engine;
        runSetHeadless(engine);
    }
}

void dcSchemesThroughTheShownResultWindow(benchmark::State &state)
{
    PlainResultsHost host;
    host.settings = defaultSettings();
    CResultForm form(&host);
    form.show();
    for (auto _ : state)
        runSetShown(form, host.settings);
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The shown window against the headless set, in pairs whose order alternates, so
// that a change in the machine's load falls on both alike: the median CPU times
// and the median of the pairs' ratios. Each side keeps its engine from pair to
// pair, as the window keeps its own.
void shownWindowAgainstHeadlessSet(benchmark::State &state)
{
    PlainResultsHost host;
    host.settings = defaultSettings();
    CResultForm form(&host);
    form.show();
    CRasPG engine;
    std::vector<double> headless, shown, ratios;
    for (auto _ : state) {
        double times[2];
        for (int k = 0; k < 2; ++k) {
            const bool window = (k == 0) == (ratios.size() % 2 == 0);
            const double start = threadCpuMs();
            if (window)
                runSetShown(form, host.settings);
            else
                runSetHeadless(engine);
            times[window] = threadCpuMs() - start;
        }
        headless.push_back(times[0]);
        shown.push_back(times[1]);
        ratios.push_back(times[1] / times[0]);
    }
    state.counters["headless_ms"] = medianOf(headless);
    state.counters["shown_ms"] = medianOf(shown);
    state.counters["ratio"] = medianOf(ratios);
}

} // namespace

BENCHMARK(dcRunOverTenSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(acRunOverTenSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(dcSchemesUnderBothCoolingCases)->Unit(benchmark::kMillisecond);
BENCHMARK(dcSchemesThroughTheShownResultWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(shownWindowAgainstHeadlessSet)->Unit(benchmark::kMillisecond)->MinTime(2);

namespace {

const std::vector<GoalReporter::Goal> kGoals = {
    {"dcRunOverTenSegments", "", "One DC run over 10 segments", 5, "ms"},
    {"acRunOverTenSegments", "", "One AC run over 10 segments", 1, "ms"},
    {"dcSchemesUnderBothCoolingCases", "", "Automatic set: 13 DC schemes, both cooling cases", 60, "ms"},
    {"shownWindowAgainstHeadlessSet", "ratio", "Shown result window / headless set (interleaved pairs)", 1.1, ""},
};

// The goals follow the console output; another output format goes out alone.
bool consoleOutput(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--benchmark_format=", 0) == 0 && arg != "--benchmark_format=console")
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const bool console = consoleOutput(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The result window is drawn offscreen unless a platform is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!console) {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    }
    GoalReporter reporter(kGoals);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printGoals(std::cout);
    return 0;
}
