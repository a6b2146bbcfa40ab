// Speed of the previous-version exchange through the PostgreSQL ODBC peer:
// 1,000 lines, 10,000 segments and 1,000 tasks exported into an exchange
// file by the real window, and that file imported (run with
// vintaro-bench-exchange, as its main file says).
#include "exchange/CExportFromVintaro3.h"
#include "exchange/ExchangeDocument.h"
#include "exchange/ExchangeRows.h"
#include "exchange/V3Import.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/V3Peer.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

// Shared state of the two benchmarks: the restored server, the previous-version peer filled on it,
// and the exchange file's path, which the import benchmark reads back.
struct V3BenchPeer
{
    // Besides holding the peer's tables, the server supplies the host, user, password and work
    // directory that the export window and the file path are built from.
    std::unique_ptr<TestDatabase> server;
    std::unique_ptr<V3Peer> peer;
    QString exported;
};

// Made once per run; null when the server cannot be reached (the reason is printed).
V3BenchPeer *v3BenchPeer()
{
    // The lambda runs only on the first call, so setup happens once per process; a failed setup
    // returns null, is not tried again, and every later call also yields null.
    static V3BenchPeer *made = [] {
        auto *bench = new V3BenchPeer;
        bench->server = std::make_unique<TestDatabase>(TestDatabase::Restored, false);
        if (!bench->server->ok()) {
            qWarning("no test database: %s", qPrintable(bench->server->error()));
            return static_cast<V3BenchPeer *>(nullptr);
        }
        // The ini block and the ODBC setup are both done before the V3Peer is built on this
        // server.
        bench->server->writeIni(QString(), QString(), V3Peer::iniBlock());
        V3Peer::pointOdbcAtServer(*bench->server);
        bench->peer = std::make_unique<V3Peer>(*bench->server, V3Peer::PostgreSQL);
        // 1000 generated lines of 10 each make the 10,000 segments the benchmark is sized by; each
        // step is tried only if the one before it succeeded.
        if (!bench->peer->ok() || !bench->peer->createTables() || !bench->peer->fillDemonstration()
            || !bench->peer->fillGenerated(1000, 10)) {
            qWarning("no peer: %s", qPrintable(bench->peer->error()));
            return static_cast<V3BenchPeer *>(nullptr);
        }
        // Both benchmarks use this fixed path, so each export overwrites the file the import later
        // reads.
        bench->exported = bench->server->workDir() + QStringLiteral("/ExportVintaro.xmlv3");
        return bench;
    }();
    return made;
}

// Drives the real export window as a user would. Success is judged only by whether the success
// message box appeared, not by the file.
bool exportPeer(V3BenchPeer *bench)
{
    MessageBoxWatcher boxes;
    FileDialogAnswers dialogs;
    // The answer is queued before the window exists, so the save dialog that exportToXml opens
    // gets this path instead of waiting for input.
    dialogs.answer(bench->exported);
    CExportFromVintaro3 window;
    window.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(false);
    // The form's fields are found by object name and filled with the server's and the peer's
    // connection details.
    window.findChild<QLineEdit *>(QStringLiteral("serverNameText"))->setText(bench->server->host());
    window.findChild<QLineEdit *>(QStringLiteral("databaseNameText"))->setText(bench->peer->name());
    window.findChild<QLineEdit *>(QStringLiteral("loginText"))->setText(bench->server->user());
    window.findChild<QLineEdit *>(QStringLiteral("passwordText"))->setText(bench->server->password());
    // Runs the whole export in this call; the message boxes it shows are recorded by the watcher
    // while it is in scope.
    window.exportToXml();
    return boxes.sawText(QStringLiteral("Экспорт успешно завершен"));
}

void exportV3Peer(benchmark::State &state)
{
    V3BenchPeer *bench = v3BenchPeer();
    if (!bench) {
        state.SkipWithError("no peer");
        return;
    }
    // Any failed export stops the benchmark at once, leaving that iteration's timing unreported.
    for (auto _ : state)
        if (!exportPeer(bench)) {
            state.SkipWithError("export failed");
            return;
        }
    // The size comes from the file left by the last iteration.
    state.counters["bytes"] = QFileInfo(bench->exported).size();
}
BENCHMARK(exportV3Peer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The import from the file's document on, into a seed-only database
// (argument 0) and into one that imported the file already (argument 1).
void importV3Peer(benchmark::State &state)
{
    V3BenchPeer *bench = v3BenchPeer();
    // With no peer the path is empty, so the QFile is still valid to build and the check below
    // skips the benchmark.
    QFile file(bench ? bench->exported : QString());
    // The export runs here only when the file is missing, for example when this benchmark is run
    // without the export one.
    if (!bench || (!file.exists() && !exportPeer(bench)) || !file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no exchange file");
        return;
    }
    ExchangeDocument document;
    QString error;
    // The file is parsed once, outside the loop; only the import itself is timed.
    readExchangeDocument(&file, document, error);
    const bool again = state.range(0) == 1;
    NetworkImportOutcome outcome;
    for (auto _ : state) {
        // Making the database, and in the "again" case the untimed first import, are kept out of
        // the measurement.
        state.PauseTiming();
        auto target = std::make_unique<TestDatabase>();
        if (!target->ok() || (again && importV3File(ExchangeRows(document)).failed)) {
            state.SkipWithError("no database to import into");
            return;
        }
        state.ResumeTiming();
        // ExchangeRows is rebuilt from the document on every pass inside the timed part, so its
        // cost is counted.
        outcome = importV3File(ExchangeRows(document));
        state.PauseTiming();
        // Tearing down the database is also left out of the timing.
        target.reset();
        state.ResumeTiming();
        // The failure text of the import becomes the reason the benchmark is skipped.
        if (outcome.failed) {
            state.SkipWithError(qPrintable(outcome.failure));
            return;
        }
    }
    // The counters describe the last pass only; stored sums each step's stored count.
    int stored = 0;
    for (const ImportStepCount &step : outcome.steps)
        stored += step.stored;
    state.counters["stored"] = stored;
    state.counters["skipped"] = outcome.skipped.size();
}
// Argument 0 is the first import, argument 1 the repeated one; three passes each, reported in
// milliseconds.
BENCHMARK(importV3Peer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
