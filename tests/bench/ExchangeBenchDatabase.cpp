/*
 * Builds the exchange benchmarks' database once per process and hands out its keys and an
 * in-memory export of it. generatedDatabase owns the TestDatabase for the whole process. make, run
 * once through the static in exchangeBenchDatabase, checks that database, generates networks of
 * the exchangeBenchSpec shape and looks their keys up by the spec's prefix. exportedWithTasks
 * first obtains those keys, then reconnects g_dbConnection and writes the export once. Failures
 * are printed to standard error and give a null pointer or empty bytes, which later calls keep
 * returning.
 */
#include "tests/bench/ExchangeBenchDatabase.h"

#include "data/CDbConnection.h"
#include "exchange/NetworkExportWriter.h"
#include "tests/support/TestDatabase.h"

#include <QBuffer>

#include <cstdio>
#include <memory>

namespace {

TestDatabase &generatedDatabase()
{
    // A function-local static is constructed on the first call, so the database is made only when
    // a benchmark first needs it.
    static TestDatabase db; // lives until the process ends
    return db;
}

std::unique_ptr<ExchangeBenchDatabase> make()
{
    TestDatabase &db = generatedDatabase();
    if (!db.ok()) {
        std::fprintf(stderr, "no test database: %s\n", qPrintable(db.error()));
        return nullptr;
    }
    const NetworkSpec spec = exchangeBenchSpec(QStringLiteral("Б"), 10);
    QString error;
    // Generation reports its reason through error; on failure the null result is cached by the
    // caller's static and never retried.
    if (!generateNetworks(spec, &error)) {
        std::fprintf(stderr, "generating failed: %s\n", qPrintable(error));
        return nullptr;
    }
    // The keys are found by the same prefix the spec was generated with, so only the networks
    // generated here are returned.
    return std::make_unique<ExchangeBenchDatabase>(generatedKeys(spec.prefix));
}

} // namespace

// Every count but the number of networks is fixed. With 10 networks this gives 100 substations,
// 1000 lines, 10000 segments and 1000 tasks.
NetworkSpec exchangeBenchSpec(const QString &prefix, int networks)
{
    NetworkSpec spec;
    spec.prefix = prefix;
    spec.networks = networks;
    spec.substationsPerNetwork = 10;
    spec.linesPerSubstation = 10;
    spec.segmentsPerLine = 10;
    spec.userWireTypes = 3;
    spec.userSegmentEvery = 5;
    spec.tasksPerLine = 1;
    return spec;
}

const ExchangeBenchDatabase *exchangeBenchDatabase()
{
    // Initialised once; a null result from make stays null for the rest of the process.
    static const std::unique_ptr<ExchangeBenchDatabase> data = make();
    return data.get();
}

bool connectExchangeBenchDatabase()
{
    const TestDatabase &db = generatedDatabase();
    // The current connection is dropped first, whatever database it points at; a return value of 0
    // from connectToServer counts as connected.
    g_dbConnection.disconnectFromServer();
    QString error;
    return g_dbConnection.connectToServer(db.host().toUtf8().constData(), db.name().toUtf8().constData(),
                                          db.user().toUtf8().constData(), db.password().toUtf8().constData(),
                                          db.port().toUtf8().constData(), error)
           == 0;
}

const QByteArray &exportedWithTasks()
{
    // Made on the first call only. If the database or the connection is missing, the empty array
    // is kept for the rest of the process.
    static const QByteArray bytes = [] {
        const ExchangeBenchDatabase *db = exchangeBenchDatabase();
        if (!db || !connectExchangeBenchDatabase())
            return QByteArray();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // The export covers the generated networks, substations and lines in the order the keys
        // hold them, with the true flag for their tasks.
        NetworkExportWriter writer(db->networks, db->substations, db->lines, true);
        // A failed write yields an empty array rather than a partial buffer.
        return writer.write(&buffer) ? buffer.data() : QByteArray();
    }();
    return bytes;
}
