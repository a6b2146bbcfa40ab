/*
 * Runs one benchmark figure in a child copy of this executable and reads the result back over a
 * line protocol on standard output. measureInChild starts the child with kFigureOption, the figure
 * name and the file, waits for it, and parses its "key=value" lines into a ChildFigure. In the
 * child, runFigureIfAsked recognises those arguments, makes an offscreen application and calls
 * runFigure. runFigure prints seconds, peak_kb, read, imported and an optional message, or prints
 * a single failed line when it cannot begin. The two sides share only these keys and the option
 * text.
 */
#include "tests/bench/ChildFigure.h"

#include "exchange/ExchangeDocument.h"
#include "exchange/ExchangeRows.h"
#include "exchange/NetworkImport.h"
#include "tests/support/ImportFixtures.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QHash>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char kFigureOption[] = "--figure";

qint64 peakResidentKilobytes()
{
    // Reads the kernel's status file for this process, so it gives -1 where that file is missing
    // or has no VmHWM line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

int runFigure(const QString &figure, const QString &path)
{
    // Only the figure name "import" makes a target database; any other name only reads the file.
    const bool import = figure == QLatin1String("import");
    std::unique_ptr<TestDatabase> target;
    if (import) {
        // The database is made before the clock starts, so its creation is not part of the timed
        // seconds.
        target = std::make_unique<TestDatabase>();
        if (!target->ok()) {
            // A "failed" line makes the parent stop parsing at once and report only this text.
            std::printf("failed=no test database: %s\n", qPrintable(target->error()));
            return 1;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("failed=cannot open %s\n", qPrintable(path));
        return 1;
    }
    // The timed span covers reading the document, building the choice and, for an import, the
    // import itself.
    QElapsedTimer clock;
    clock.start();
    ExchangeDocument document;
    QString error;
    const bool read = readExchangeDocument(&file, document, error);
    NetworkImportOutcome outcome;
    if (read) {
        // The choice is built even when nothing is imported, so its cost is inside the load
        // figure's time too.
        const NetworkImportChoice choice = ImportFixtures::everything(document);
        if (import)
            outcome = importNetworks(ExchangeRows(document), choice, true);
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    // imported is 1 only for the import figure, after a successful read and an outcome that did
    // not fail.
    std::printf("seconds=%.6f\npeak_kb=%lld\nread=%d\nimported=%d\n", seconds, peakResidentKilobytes(), read ? 1 : 0,
                import && read && !outcome.failed ? 1 : 0);
    if (!read)
        std::printf("message=%s\n", qPrintable(error));
    else if (outcome.failed)
        std::printf("message=%s\n", qPrintable(outcome.failure));
    // A refused read still exits with 0; the parent learns of it from read=0 and the message line.
    return 0;
}

} // namespace

// Returns a default ChildFigure, with ran false, whenever the child does not finish normally or
// reports a "failed" line.
ChildFigure measureInChild(const QString &figure, const QString &file)
{
    ChildFigure result;
    QProcess child;
    // The child's standard error is forwarded to this process's own, so the output that is parsed
    // carries only the protocol lines.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kFigureOption), figure, file});
    // Waits with no time limit; a crash or kill counts as not finishing.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit) {
        result.message = QStringLiteral("the child did not finish");
        return result;
    }
    QHash<QString, QString> said;
    for (const QString &line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // The key ends at the first '=', so a value may itself contain '='. Lines without one, or
        // starting with one, are ignored.
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            said.insert(line.left(equals), line.mid(equals + 1));
    }
    if (said.contains(QStringLiteral("failed"))) {
        result.message = said.value(QStringLiteral("failed"));
        return result;
    }
    // ran needs both a zero exit code and a seconds line.
    result.ran = child.exitCode() == 0 && said.contains(QStringLiteral("seconds"));
    result.read = said.value(QStringLiteral("read")) == QLatin1String("1");
    result.imported = said.value(QStringLiteral("imported")) == QLatin1String("1");
    result.seconds = said.value(QStringLiteral("seconds")).toDouble();
    // Kilobytes become megabytes: 204800 gives 200. A missing key gives 0, and the child's -1
    // gives a small negative figure.
    result.peakMegabytes = said.value(QStringLiteral("peak_kb")).toDouble() / 1024;
    result.message = said.value(QStringLiteral("message"));
    return result;
}

int runFigureIfAsked(int argc, char **argv)
{
    // Exactly three arguments after the program name, the first being the option. Otherwise -1
    // tells the caller to go on as the normal benchmark.
    if (argc != 4 || std::strcmp(argv[1], kFigureOption) != 0)
        return -1;
    // The import's wire-type step makes a short-lived window object.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runFigure(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
}
