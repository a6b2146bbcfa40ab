// Speed of the task archive window with 5,000 archived tasks on the test server:
//   tests/pg/test-server.sh start BUILD BUILD/data/vintaro-dbtool
//   QT_QPA_PLATFORM=offscreen VINTARO_TEST_SERVER=BUILD/test-pg/server.ini BUILD/tests/bench/vintaro-bench-archive
#include "app/MainWindow.h"
#include "data/CConfiguration.h"
#include "exchange/CarchiveTaskForm.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QTableWidget>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

const int kTasks = 5000;

// A restored database with kTasks tasks on the demonstration lines, every
// seventh without tower data and every third with a two-line comment, and the
// program logged in on it; made once.
struct ArchiveBench
{
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<MessageBoxWatcher> boxes;
    std::unique_ptr<MainWindow> window;
};

ArchiveBench *archiveBench()
{
    static ArchiveBench *bench = [] {
        auto *made = new ArchiveBench;
        made->db = std::make_unique<TestDatabase>();
        if (!made->db->ok()) {
            fprintf(stderr, "no test database: %s\n", qPrintable(made->db->error()));
            return static_cast<ArchiveBench *>(nullptr);
        }
        QString error;
        const bool filled = made->db->exec(
            QStringLiteral("INSERT INTO TASK (l_id, l_segment, scheme_id, opory, vlt_id, culc_rezalt, data_calc, "
                           "user_who_calc, createComment) SELECT (ARRAY[4, 5, 6, 12])[1 + i % 4], "
                           "'1:5;90;11.67;0.6;0.9;-5;|', 13, CASE WHEN i % 7 = 0 THEN '' ELSE '0;9;5.39;8.6' END, 5, "
                           "'output/Отчет ' || i || '.xlsx', timestamp '2020-01-01' + i * interval '1 hour', "
                           "'admin', CASE WHEN i % 3 = 0 THEN E'Плавка ' || i || E'\\nпосле ремонта' "
                           "ELSE 'Плавка ' || i END FROM generate_series(1, %1) AS i")
                .arg(kTasks),
            &error);
        if (!filled) {
            fprintf(stderr, "filling failed: %s\n", qPrintable(error));
            return static_cast<ArchiveBench *>(nullptr);
        }
        made->db->writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
        made->boxes = std::make_unique<MessageBoxWatcher>();
        made->window = std::make_unique<MainWindow>();
        made->window->config->logEnabled = false;
        return made;
    }();
    return bench;
}

// From the command to a filled window with fitted rows.
void showArchive(benchmark::State &state)
{
    ArchiveBench *bench = archiveBench();
    if (!bench) {
        state.SkipWithError("no test database");
        return;
    }
    CarchiveTaskForm *archive = bench->window->archiveTaskForm;
    for (auto _ : state) {
        archive->show();
        QApplication::processEvents();
        state.PauseTiming();
        archive->hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = archive->findChild<QTableWidget *>(QStringLiteral("tableWidget1"))->rowCount();
}
BENCHMARK(showArchive)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
