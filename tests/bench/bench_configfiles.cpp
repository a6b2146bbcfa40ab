// Speed of reading the older programs' configuration files: a file of about
// 1 MB of each kind, specific reactances included (goal: 50 ms each, Release).
#include "exchange/ConfigFileReader.h"
#include "tests/support/ConfigFileFixtures.h"

#include <benchmark/benchmark.h>

using namespace ConfigFixtures;

namespace {

const int kMegabyte = 1 << 20;

QByteArray bigAcFile()
{
    QVector<AcSegment> segments;
    // (1048576 - 428) / 493 gives 2126 segments by integer division, which brings the AC file near
    // 1 MB.
    for (int k = 0; k < (kMegabyte - 428) / 493; ++k)
        segments.append({QStringLiteral("Опора %1").arg(k), QStringLiteral("Опора %1").arg(k + 1), QStringLiteral("АС-95"),
                         k / 10, 3, k % 9, double(k), 1.35});
    return acFile({QStringLiteral("Энергосистема")}, segments);
}

// 160 entries of 10 lines, one block of 3 segments per line.
QByteArray bigDcFile()
{
    QVector<DcEntry> entries;
    QVector<DcBlock> blocks;
    // 160 entries of 10 blocks make 1600 blocks of 3 segments each.
    for (int i = 0; i < 160; ++i) {
        DcEntry entry{10, QStringLiteral("Ввод %1").arg(i), {}, {}};
        for (int n = 0; n < 20; ++n)
            entry.names.append(QStringLiteral("ПС %1").arg(n));
        for (int j = 0; j < 10; ++j) {
            // The index is taken before the append, so it equals the block's position in blocks,
            // which the entry refers to.
            entry.blocks.append(blocks.size());
            DcBlock block{j % 13, double(j), {}};
            for (int r = 0; r < 3; ++r)
                block.segments.append({QStringLiteral("оп. %1").arg(r), QStringLiteral("оп. %1").arg(r + 1),
                                       QStringLiteral("АС-95"), 1, double(r)});
            blocks.append(block);
        }
        entries.append(entry);
    }
    return dcFile(entries, blocks);
}

QByteArray bigTrosFile()
{
    QVector<TrosSegment> segments;
    // (1048576 - 4) / 748 gives 1401 segments by integer division.
    for (int k = 0; k < (kMegabyte - 4) / 748; ++k)
        segments.append({QStringLiteral("Опора %1").arg(k), QStringLiteral("Опора %1").arg(k + 1), QStringLiteral("ТК-50"),
                         k / 10, 3, k % 5, double(k)});
    return trosFile(segments);
}

void read(benchmark::State &state, const QByteArray &file,
          bool (*reader)(const QByteArray &, ConfigFileData &, QString &))
{
    for (auto _ : state) {
        // Fresh output objects each iteration, so every read starts from empty data and the timing
        // holds no leftovers.
        ConfigFileData data;
        QString reason;
        if (!reader(file, data, reason))
            state.SkipWithError(qPrintable(reason));
        benchmark::DoNotOptimize(data);
    }
    // The report turns this into throughput: for example 20 iterations of a 1 MB file count 20 MB.
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}

void readAc(benchmark::State &state)
{
    // Built on the first call only, so generating the file stays outside the timed loop and later
    // runs reuse it.
    static const QByteArray file = bigAcFile();
    read(state, file, readAcConfig);
}

void readDc(benchmark::State &state)
{
    static const QByteArray file = bigDcFile();
    read(state, file, readDcConfig);
}

void readTros(benchmark::State &state)
{
    static const QByteArray file = bigTrosFile();
    read(state, file, readTrosConfig);
}

} // namespace

BENCHMARK(readAc)->Unit(benchmark::kMillisecond);
BENCHMARK(readDc)->Unit(benchmark::kMillisecond);
BENCHMARK(readTros)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
