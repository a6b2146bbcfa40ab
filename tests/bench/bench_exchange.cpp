// Speed of the network exchange on a generated database of the test server:
//   tests/pg/test-server.sh start BUILD BUILD/data/vintaro-dbtool
//   VINTARO_TEST_SERVER=BUILD/test-pg/server.ini BUILD/tests/bench/vintaro-bench-exchange
#include "data/CDbConnection.h"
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

#include <QElapsedTimer>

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

// The tables the import writes into a seed-only database, in an order that
// keeps every reference to a row behind the row.
const QStringList kImportedTables = {"STATION", "SUBSTATION", "VOLTAGE", "LINE", "classwires", "MARKWIRES",
                                     "beta_table", "TYPEWIRES_USER", "opory", "transformator", "LINESEGMENT", "TASK"};

// The rows of each table whose key is above the highest key of the seed rows,
// in COPY's text form, and how many.
struct CopiedRows
{
    QList<QByteArray> tables; // in the order of kImportedTables
    int rows = 0;
};

// Runs a COPY statement; its text for COPY TO, or with `data` for COPY FROM.
bool copy(const QString &sql, QByteArray *text, const QByteArray &data = QByteArray())
{
    PGconn *conn = g_dbConnection.conn;
    PGresult *result = PQexec(conn, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    if (status == PGRES_COPY_OUT) {
        char *buffer = nullptr;
        int size = 0;
        while ((size = PQgetCopyData(conn, &buffer, 0)) > 0) {
            text->append(buffer, size);
            PQfreemem(buffer);
        }
    } else if (status == PGRES_COPY_IN) {
        PQputCopyData(conn, data.constData(), data.size());
        PQputCopyEnd(conn, nullptr);
    } else {
        return false;
    }
    bool ok = true;
    while (PGresult *end = PQgetResult(conn)) {
        ok = ok && PQresultStatus(end) == PGRES_COMMAND_OK;
        PQclear(end);
    }
    return ok;
}

QString keyColumn(const QString &table)
{
    static const QMap<QString, QString> keys = {{"SUBSTATION", "sbs_id"}, {"VOLTAGE", "vlt_id"}, {"LINE", "l_id"},
                                                {"MARKWIRES", "mk_w_id"}, {"TYPEWIRES_USER", "t_w_id"},
                                                {"LINESEGMENT", "l_s_id"}, {"TASK", "task_id"}};
    return keys.value(table, QStringLiteral("id"));
}

// The highest key of each table, before an import.
QMap<QString, int> highestKeys()
{
    QMap<QString, int> keys;
    for (const QString &table : kImportedTables) {
        PGresult *result = nullptr;
        g_dbConnection.execQuery(QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(keyColumn(table), table),
                                 result);
        keys.insert(table, cellInt(result, 0, 0));
        g_dbConnection.clearResult(result);
    }
    return keys;
}

// The rows the import of everything stores into a seed-only database.
const CopiedRows &importedRows(const ExchangeDocument &document, const NetworkImportChoice &choice)
{
    static const CopiedRows rows = [&] {
        CopiedRows copied;
        TestDatabase target;
        const QMap<QString, int> seed = highestKeys();
        if (!target.ok() || importNetworks(ExchangeRows(document), choice, true).failed)
            return copied;
        for (const QString &table : kImportedTables) {
            QByteArray text;
            copy(QStringLiteral("COPY (SELECT * FROM %1 WHERE %2 > %3) TO STDOUT")
                     .arg(table, keyColumn(table))
                     .arg(seed.value(table)),
                 &text);
            copied.tables.append(text);
            copied.rows += text.count('\n');
        }
        return copied;
    }();
    return rows;
}

// The time of the last import into a seed-only database, for the ratio to COPY.
double g_importSeconds = 0;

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
        QElapsedTimer timer;
        timer.start();
        outcome = importNetworks(ExchangeRows(document), choice, true);
        if (!again)
            g_importSeconds = timer.nsecsElapsed() / 1e9;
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
    state.SetLabel("goal: 1 s");
}
BENCHMARK(importGeneratedNetworks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows that import stores, loaded with COPY into a seed-only database in
// one transaction: the least the import could cost. Its label gives the
// import's time as a multiple of it.
void copyImportedRows(benchmark::State &state)
{
    QByteArray file = exportedWithTasks();
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    ExchangeDocument document;
    QString error;
    readExchangeDocument(&buffer, document, error);
    const CopiedRows &rows = importedRows(document, ImportFixtures::everything(file));
    if (rows.rows == 0) {
        state.SkipWithError("no rows to copy");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<TestDatabase>();
        if (!target->ok()) {
            state.SkipWithError("no database to copy into");
            return;
        }
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        QString ignored;
        bool copied = g_dbConnection.execCommand(QStringLiteral("BEGIN"), ignored) == PGRES_COMMAND_OK;
        for (int t = 0; t < kImportedTables.size() && copied; ++t)
            copied = copy(QStringLiteral("COPY %1 FROM STDIN").arg(kImportedTables.at(t)), nullptr,
                          rows.tables.at(t));
        copied = copied && g_dbConnection.execCommand(QStringLiteral("COMMIT"), ignored) == PGRES_COMMAND_OK;
        seconds = timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
        if (!copied) {
            state.SkipWithError("COPY failed");
            return;
        }
    }
    state.counters["rows"] = rows.rows;
    state.SetLabel(QStringLiteral("import / COPY = %1 (goal: 5)").arg(g_importSeconds / seconds, 0, 'f', 1).toStdString());
}
BENCHMARK(copyImportedRows)->Unit(benchmark::kMillisecond)->Iterations(3);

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
