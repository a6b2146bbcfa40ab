// Reading exchange files (run with vintaro-bench-exchange, as its main file
// says): the generated export, the two hostile shapes and a regular file of
// about 200 MB, each in a process of its own so that its peak memory is its
// own (ChildFigure.h); and the SQL script reader on one long line. Each figure
// prints its goal beside it.
#include "exchange/NetworkExportWriter.h"
#include "exchange/V3Script.h"
#include "tests/bench/ChildFigure.h"
#include "tests/bench/ExchangeBenchDatabase.h"
#include "tests/support/HostileExchangeFiles.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <benchmark/benchmark.h>

namespace {

const int kMegabyte = 1024 * 1024;

// Where the files of these figures are written: beside the benchmark, since
// the test databases move the working folder into folders of their own.
QString benchFile(const QString &name)
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/exchange-files"));
    folder.mkpath(QStringLiteral("."));
    return folder.filePath(name);
}

// The bytes as a bench file; empty when it cannot be written.
QString writtenFile(const QString &name, const QByteArray &bytes)
{
    const QString path = benchFile(name);
    QSaveFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QString();
    return path;
}

// Runs the figure once per iteration in a child process; its time is the
// child's, its peak the largest of them.
void figureInChild(benchmark::State &state, const QString &figure, const QString &path, const char *goal)
{
    if (path.isEmpty()) {
        state.SkipWithError("no file");
        return;
    }
    ChildFigure last;
    double peak = 0;
    for (auto _ : state) {
        last = measureInChild(figure, path);
        if (!last.ran) {
            state.SkipWithError(qPrintable(last.message));
            return;
        }
        state.SetIterationTime(last.seconds);
        peak = qMax(peak, last.peakMegabytes);
    }
    state.counters["MB_file"] = double(QFileInfo(path).size()) / kMegabyte;
    state.counters["MB_peak"] = peak;
    QString label = QString::fromUtf8(goal);
    if (!last.read)
        label += QStringLiteral("; refused: ") + last.message;
    else if (figure == QLatin1String("import") && !last.imported)
        label += QStringLiteral("; import failed: ") + last.message;
    state.SetLabel(label.toStdString());
}

// The load command on the generated export: 1,000 lines with a task each.
void loadGeneratedExport(benchmark::State &state)
{
    static const QString path = writtenFile(QStringLiteral("ExportVintaro-1000-lines.xml"), exportedWithTasks());
    figureInChild(state, QStringLiteral("load"), path, "goal: 300 ms, 150 MB peak");
}
BENCHMARK(loadGeneratedExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The load and the import of 1 MB made to cost time or memory: 0, a row of
// distinct element names; 1, text under 250 nested names.
void importHostileFile(benchmark::State &state)
{
    const bool names = state.range(0) == 0;
    const QString path = names ? writtenFile(QStringLiteral("hostile-distinct-names.xml"),
                                             HostileExchangeFiles::distinctNames(kMegabyte))
                               : writtenFile(QStringLiteral("hostile-deep-text.xml"),
                                             HostileExchangeFiles::deepText(kMegabyte));
    figureInChild(state, QStringLiteral("import"), path, "goal: read or refused in 500 ms, 100 MB peak");
}
BENCHMARK(importHostileFile)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A regular export of about 200 MB: 170 networks of the generated shape (17,000
// lines, 170,000 segments, a task per line), written once; empty when the
// database cannot be had.
QString regularLargeExport()
{
    static const QString path = [] {
        static TestDatabase db; // lives until the process ends
        if (!db.ok())
            return QString();
        const NetworkSpec spec = exchangeBenchSpec(QStringLiteral("Ф"), 170);
        if (!generateNetworks(spec))
            return QString();
        const GeneratedKeys keys = generatedKeys(spec.prefix);
        const QString name = benchFile(QStringLiteral("ExportVintaro-17000-lines.xml"));
        QSaveFile file(name);
        NetworkExportWriter writer(keys.networks, keys.substations, keys.lines, true);
        return file.open(QIODevice::WriteOnly) && writer.write(&file) && file.commit() ? name : QString();
    }();
    return path;
}

void importRegularLargeFile(benchmark::State &state)
{
    figureInChild(state, QStringLiteral("import"), regularLargeExport(), "goal: imported within 2 GB peak");
}
BENCHMARK(importRegularLargeFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The SQL script reader on one INSERT line of as many values as the argument
// (refused, after reading them all, for holding more than its table's two).
void readScriptLine(benchmark::State &state)
{
    QString script = V3Script::createTableLine(V3Exchange::Station) + QLatin1Char('\n')
        + QStringLiteral("INSERT INTO STATION (id, name) VALUES (1,'a'");
    for (int k = 2; k < state.range(0); ++k)
        script += QStringLiteral(",'b''c'");
    script += QStringLiteral(");\n");
    for (auto _ : state) {
        QVector<V3Script::Statement> statements;
        int line = 0;
        QString error;
        benchmark::DoNotOptimize(V3Script::parse(script, &statements, &line, &error));
    }
    state.SetLabel("goal: time in proportion to the values");
}
BENCHMARK(readScriptLine)->Arg(80001)->Arg(320001)->Unit(benchmark::kMillisecond);

} // namespace
