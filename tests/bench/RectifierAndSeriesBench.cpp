#include "calc/CRasPG.h"
#include "calc/CRasUPG.h"
#include "calc/CWireSeriesCalc.h"
#include "tests/calc/CalcFixtures.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {
// Rectifier regime of one DC scheme (first argument) on a three-segment line,
// supplied through the 6 kV melting transformers (second argument 1) or directly (0).
void BM_RectifierRegime(benchmark::State &state)
{
    SegmentCalcData segments[kMaxSegments];
    MeltingParams params[kMaxSegments];
    CycleTotals totals;
    std::memset(&totals, 0, sizeof totals);
    const int count = 3;
    for (int i = 0; i < count; ++i) {
        segments[i].r20 = 0.121;
        segments[i].beta = 0.00403;
        segments[i].p_count = 1;
        segments[i].length = 4 + i;
        totals.tempA[0][i] = 2;
        totals.tempB[0][i] = 1;
        totals.tempC[0][i] = 0.5;
    }
    MeltingParams &mp = params[0];
    mp.scheme = static_cast<int>(state.range(0));
    mp.uLin1 = mp.uLin2 = 6;
    mp.xSys1 = mp.xSys2 = 0.4;
    mp.xReak1 = mp.xReak2 = 0.2;
    mp.rZaz1 = mp.rZaz2 = 0.5;
    TransformatorRec tr;
    tr.id = -1;
    if (state.range(1) != 0)
        tr = CalcFixtures::tmn6300();
    CRasUPG regime;
    {
        // A refused regime would measure the refusal, not the solver.
        DcResult out1;
        DcResult out2;
        QString err;
        if (!regime.calc(count, segments, params, totals, 600, tr, tr, out1, out2, err))
            state.SkipWithError(err.toUtf8().constData());
    }
    for (auto _ : state) {
        DcResult out1;
        DcResult out2;
        QString err;
        const bool ok = regime.calc(count, segments, params, totals, 600, tr, tr, out1, out2, err);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(out1);
        benchmark::DoNotOptimize(out2);
    }
}
BENCHMARK(BM_RectifierRegime)->ArgsProduct({benchmark::CreateDenseRange(CRasPG::cF_F10, CRasPG::cF_Z10, 1), {0, 1}});

// The curves page's run: wire "АС-240/32", 4 weather steps of wind speed
// (argument 0) or air temperature (1), 10 currents, 0.1 min steps over 60 min.
void BM_WireSeries(benchmark::State &state)
{
    QMap<QString, double> inputs = CalcFixtures::ac240SeriesInputs();
    inputs["Mt"] = 10;
    const CalcSettings settings = CalcFixtures::seededSettings();
    QStringList legend;
    SeriesCurves curves;
    QList<QStringList> table;
    for (auto _ : state) {
        CWireSeriesCalc calc(inputs, settings);
        calc.buildSeriesTable(4, legend, curves, static_cast<int>(state.range(0)), table);
        benchmark::DoNotOptimize(table.size());
    }
}
BENCHMARK(BM_WireSeries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
