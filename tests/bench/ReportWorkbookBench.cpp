// Saving an AC report into a workbook of ten sheets, 5 MB on disk, one of
// them an older "Отчет": the report's sheet replaces it, the other nine are
// passed on as they are. Goal: 0.5 s a save.
#include "calc/CRasPG.h"
#include "results/CReportAC.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/results/PlainResultsHost.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace {

// Ten sheets of random numbers and texts, written row by row, until the file
// is about `bytes` large.
bool writeLargeWorkbook(const QString &path, qint64 bytes)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    QRandomGenerator random(36);
    // Random digits pack to about 3.5 bits each: 15 digits and the markup around them.
    const int rowsPerSheet = int(bytes / 10 / 10 / 12.7);
    for (int s = 0; s < 10; ++s) {
        const QByteArray name = s == 4 ? QByteArray("Отчет") : "Лист" + QByteArray::number(s + 1);
        lxw_worksheet *sheet = workbook_add_worksheet(book, name.constData());
        for (int r = 0; r < rowsPerSheet; ++r)
            for (int c = 0; c < 10; ++c) {
                if (c == 0)
                    worksheet_write_string(sheet, lxw_row_t(r), 0,
                                           QByteArray::number(random.generate()).prepend("участок ").constData(),
                                           nullptr);
                else
                    worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), random.generateDouble(), nullptr);
            }
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

void reportIntoALargeWorkbook(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("large.xlsx"));
    const QString target = dir.filePath(QStringLiteral("report.xlsx"));
    if (!writeLargeWorkbook(original, 5 * 1024 * 1024)) {
        state.SkipWithError("the large workbook was not written");
        return;
    }
    PlainResultsHost host;
    host.settings.maxTime = 120;
    host.names = QStringList{QStringLiteral("Северный-1"), QStringLiteral("Северный-2")};
    SegmentCalcData segments[kMaxSegments];
    MeltingParams params[kMaxSegments];
    std::fill(std::begin(segments), std::end(segments), CalcFixtures::icedAc240());
    params[0].scheme = CRasPG::c3FKz;
    params[0].uLin1 = 10;
    AcResults results{};
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        QFile::copy(original, target);
        state.ResumeTiming();
        QString error;
        if (!CReportAC(host, 2, segments, params, results).write(target, error)) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
    }
    state.counters["workbook_MB"] = double(QFileInfo(original).size()) / (1024 * 1024);
}

} // namespace

BENCHMARK(reportIntoALargeWorkbook)->Unit(benchmark::kMillisecond);
