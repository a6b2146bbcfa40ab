// Speed of the network exchange on a generated database of the test server:
//   tests/pg/test-server.sh start BUILD BUILD/data/vintaro-dbtool
//   VINTARO_TEST_SERVER=BUILD/test-pg/server.ini BUILD/tests/bench/vintaro-bench-exchange
#include "data/SaveFileCommit.h"
#include "exchange/ExchangeDocument.h"
#include "exchange/ExchangeRows.h"
#include "exchange/NetworkExportWriter.h"
#include "exchange/NetworkImport.h"
#include "exchange/NetworkImportTree.h"
#include "tests/bench/ChildFigure.h"
#include "tests/bench/ExchangeBenchDatabase.h"
#include "tests/support/ImportFixtures.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

// The export command without its window: 1,000 lines, 10,000 segments and,
// with the archive option, 1,000 tasks into a file.
void exportGeneratedNetworks(benchmark::State &state)
{
    const ExchangeBenchDatabase *db = exchangeBenchDatabase();
    if (!db || !connectExchangeBenchDatabase()) {
        state.SkipWithError("no test database");
        return;
    }
    const bool withArchive = state.range(0) == 1;
    const QString path = QDir::current().filePath(QStringLiteral("ExportVintaro.xml"));
    for (auto _ : state) {
        QSaveFile file(path);
        NetworkExportWriter writer(db->networks, db->substations, db->lines, withArchive);
        if (!file.open(QIODevice::WriteOnly) || !writer.write(&file) || !commitSaveFile(file)) {
            state.SkipWithError(qPrintable(QStringLiteral("export failed: ") + writer.errorString()));
            return;
        }
    }
    state.counters["lines"] = db->lines.size();
    state.counters["bytes"] = QFileInfo(path).size();
}
BENCHMARK(exportGeneratedNetworks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The load command without its window: reading the file and building the tree.
void loadExportFile(benchmark::State &state)
{
    QByteArray file = exportedWithTasks();
    if (file.isEmpty()) {
        state.SkipWithError("no export file");
        return;
    }
    for (auto _ : state) {
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        ExchangeDocument document;
        QString error;
        if (!readExchangeDocument(&buffer, document, error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        const NetworkImportTree tree{ExchangeRows(document)};
        benchmark::DoNotOptimize(tree.networks().size());
    }
    state.counters["bytes"] = file.size();
}
BENCHMARK(loadExportFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The import command without its window (from the loaded document on),
// everything checked, tasks too: into a seed-only database (argument 0), and
// into one that imported the file already (argument 1). Making the database
// is not timed.
void importGeneratedNetworks(benchmark::State &state)
{
    QByteArray file = exportedWithTasks();
    if (file.isEmpty()) {
        state.SkipWithError("no export file");
        return;
    }
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    ExchangeDocument document;
    QString error;
    readExchangeDocument(&buffer, document, error);
    const NetworkImportChoice choice = ImportFixtures::everything(file);
    const bool again = state.range(0) == 1;
    NetworkImportOutcome outcome;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<TestDatabase>();
        if (!target->ok() || (again && importNetworks(ExchangeRows(document), choice, true).failed)) {
            state.SkipWithError("no database to import into");
            return;
        }
        state.ResumeTiming();
        outcome = importNetworks(ExchangeRows(document), choice, true);
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
        if (outcome.failed) {
            state.SkipWithError(qPrintable(outcome.failure));
            return;
        }
    }
    int stored = 0;
    for (const ImportStepCount &step : outcome.steps)
        stored += step.stored;
    state.counters["lines"] = choice.checkedLineIds.size();
    state.counters["stored"] = stored;
    state.counters["skipped"] = outcome.skipped.size();
}
BENCHMARK(importGeneratedNetworks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // A figure measured in a process of its own (ChildFigure.h) runs here.
    const int figure = runFigureIfAsked(argc, argv);
    if (figure >= 0)
        return figure;
    // The wire-type step makes a short-lived window object, which needs a
    // GUI application; nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
