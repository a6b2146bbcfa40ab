// Speed of the network exchange on a generated database of the test server:
//   tests/pg/test-server.sh start BUILD BUILD/data/vintaro-dbtool
//   VINTARO_TEST_SERVER=BUILD/test-pg/server.ini BUILD/tests/bench/vintaro-bench-exchange
#include "data/SaveFileCommit.h"
#include "exchange/NetworkExportWriter.h"
#include "tests/bench/ExchangeBenchDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <benchmark/benchmark.h>

namespace {

// The export command without its window: 1,000 lines, 10,000 segments and,
// with the archive option, 1,000 tasks into a file.
void exportGeneratedNetworks(benchmark::State &state)
{
    const ExchangeBenchDatabase *db = exchangeBenchDatabase();
    if (!db) {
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
