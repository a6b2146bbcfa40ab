// The report commands of the result window: which writer serves the kind of
// the last calculation, where it writes, and what is opened or archived.
#include "results/CResultForm.h"

#include "data/DesktopOpen.h"
#include "data/FileDialogs.h"
#include "results/CReportAC.h"
#include "results/CReportAuto.h"
#include "results/CReportCombo.h"
#include "results/CReportComboDC.h"
#include "results/CReportDC.h"
#include "results/CReportTros.h"
#include "results/CalcResults.h"
#include "results/IResultsHost.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRandomGenerator>

namespace {

// reportFileName returns this when the save dialog gives no name, and on_button5_clicked uses it
// after a failed write, so the archive gets it instead of a path.
const QString kNotSaved = QStringLiteral("notsave");

// The report of one calculation kind: whether the last run left what it
// reads, and the writer.
struct KindReport
{
    // Compared case-sensitively with the host's calculation kind.
    const char *kind;
    // Checked before any writing; false leaves the kind with no report from this table.
    bool (*ready)(const CResultForm &form);
    // Writes the workbook to path; on false, error holds the text shown to the user.
    bool (*write)(const CResultForm &form, const IResultsHost &host, const QString &path, QString &error);
};

// Both AC and TR use this check, and both writers dereference acResults, so all three pointers
// must be set.
bool acReady(const CResultForm &form)
{
    return form.segments && form.meltingParams && form.acResults;
}

bool writeAc(const CResultForm &form, const IResultsHost &host, const QString &path, QString &error)
{
    return CReportAC(host, form.segmentCount, form.segments, form.meltingParams, *form.acResults).write(path, error);
}

bool writeTros(const CResultForm &form, const IResultsHost &host, const QString &path, QString &error)
{
    return CReportTros(host, form.segmentCount, form.segments, form.meltingParams, *form.acResults).write(path, error);
}

// Both DC and UP use this check; the power series are not tested because writeDc only takes their
// addresses.
bool dcReady(const CResultForm &form)
{
    return form.segments && form.meltingParams && form.cycleState && form.cycleTotals;
}

// The run's messages and the rectifier regimes of both ends.
void addRectifierResults(CReportDC::Run &run)
{
    run.messages = g_calcResults.messages;
    // Entry 0 of each list is the zero record every run appends first.
    run.unit1 = g_calcResults.dcResults1.value(1);
    run.unit2 = g_calcResults.dcResults2.value(1);
}

bool writeDc(const CResultForm &form, const IResultsHost &host, const QString &path, QString &error)
{
    CReportDC::Run run;
    run.count = form.segmentCount;
    run.segments = form.segments;
    run.params = form.meltingParams;
    run.state = form.cycleState;
    run.totals = form.cycleTotals;
    run.p = &form.powerSeries.p;
    run.q = &form.powerSeries.q;
    run.s = &form.powerSeries.s;
    // The records shown are those the last pass left; so are its stops.
    run.stops = form.stoppedSegments();
    addRectifierResults(run);
    return CReportDC(host, run).write(path, error);
}

bool autoReady(const CResultForm &form)
{
    // AUTO reads the rest from g_calcResults and passes those lists on as they are, even when they
    // are empty.
    return form.meltingParams != nullptr;
}

bool writeAuto(const CResultForm &form, const IResultsHost &host, const QString &path, QString &error)
{
    CReportAuto::Results results;
    results.count = form.segmentCount;
    results.params = form.meltingParams;
    results.segmentRows = g_calcResults.segmentRows;
    results.runStates = g_calcResults.runStates;
    results.runTotals = g_calcResults.runTotals;
    results.runStops = g_calcResults.runStops;
    results.schemeNames = g_calcResults.schemeNames;
    results.messages = g_calcResults.messages;
    results.units1 = g_calcResults.dcResults1;
    results.units2 = g_calcResults.dcResults2;
    return CReportAuto(host, results).write(path, error);
}

// Both AC runs of the pair left their segments, results, names and stops.
bool comboReady(const CResultForm &form)
{
    // Two segment rows and two AC results with only three scheme names fail this check, so
    // on_button1_clicked falls back to the last report.
    return form.meltingParams && g_calcResults.segmentRows.size() >= 2 && g_calcResults.comboAcResults.size() >= 2
           && g_calcResults.schemeNames.size() >= 4;
}

bool writeCombo(const CResultForm &form, const IResultsHost &host, const QString &path, QString &error)
{
    CReportCombo::Runs runs;
    runs.count = form.segmentCount;
    runs.segments = g_calcResults.segmentRows;
    runs.params = form.meltingParams;
    runs.results = g_calcResults.comboAcResults;
    runs.schemeNames = g_calcResults.schemeNames;
    runs.stops = g_calcResults.comboAcStops;
    return CReportCombo(host, runs).write(path, error);
}

bool comboDcReady(const CResultForm &form)
{
    // Makes sure that index 0 exists in each list that writeComboDc indexes directly; runStops is
    // read with value(0), so it may be empty.
    return form.meltingParams && !g_calcResults.segmentRows.isEmpty() && !g_calcResults.runStates.isEmpty()
           && !g_calcResults.runTotals.isEmpty();
}

bool writeComboDc(const CResultForm &form, const IResultsHost &host, const QString &path, QString &error)
{
    CReportDC::Run run;
    const QVector<SegmentCalcData> &segments = g_calcResults.segmentRows[0];
    // Limited to the first row's length: with segmentCount 5 and 3 stored segments, the report
    // covers 3.
    run.count = qMin(form.segmentCount, int(segments.size()));
    run.segments = segments.constData();
    run.params = form.meltingParams;
    run.state = &g_calcResults.runStates[0];
    run.totals = &g_calcResults.runTotals[0];
    // The report shows the records of the first pass, and so its stops.
    run.stops = g_calcResults.runStops.value(0);
    addRectifierResults(run);
    return CReportComboDC(host, run).write(path, error);
}

// In the order the kinds are compared.
const KindReport kReports[] = {
    {"AC", acReady, writeAc},
    {"TR", acReady, writeTros},
    {"DC", dcReady, writeDc},
    {"UP", dcReady, writeDc},
    {"AUTO", autoReady, writeAuto},
    {"COMBO", comboReady, writeCombo},
    {"cCombo_DC", comboDcReady, writeComboDc},
};

// The first entry with the kind's name decides; if its data is not ready the result is null
// without looking further, and an unknown kind also gives null.
const KindReport *reportFor(const CResultForm &form, const QString &kind)
{
    for (const KindReport &report : kReports)
        if (kind == QLatin1String(report.kind))
            return report.ready(form) ? &report : nullptr;
    return nullptr;
}

} // namespace

QString CResultForm::reportFileName()
{
    // Any mode other than "open" goes through the save dialog.
    if (m_host->reportMode() == QLatin1String("open")) {
        // The random 32-bit value is read as signed, so the name may carry a minus sign, as in
        // tmp-17.xlsx.
        const qint32 number = qint32(QRandomGenerator::global()->generate());
        m_lastReportPath = QDir::currentPath() + QStringLiteral("/output/tmp%1.xlsx").arg(number);
        return m_lastReportPath;
    }
    // The proposed name is the current date and time in the pattern yyyy_MM_dd HH_mm_ss, in the
    // same output folder; save mode leaves m_lastReportPath unchanged.
    const QString proposed = QDir::currentPath() + QStringLiteral("/output/")
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd HH_mm_ss"))
                             + QStringLiteral(".xlsx");
    const QString chosen = askSaveFileName(this, QStringLiteral("Сохранить расчеты"), proposed,
                                           QStringLiteral("*.xlsx"), QStringLiteral("xlsx"));
    return chosen.isEmpty() ? kNotSaved : chosen;
}

void CResultForm::on_button1_clicked()
{
    // Must come before reportFileName, which reads the mode to produce a fresh temporary path.
    m_host->setReportMode(QStringLiteral("open"));
    if (const KindReport *report = reportFor(*this, m_host->calcKind())) {
        QString error;
        // After a successful write, m_lastReportPath already holds the new path, so openReport
        // opens the file just written; after a failed write nothing is opened.
        if (!report->write(*this, *m_host, reportFileName(), error)) {
            showFileError(error);
            return;
        }
    }
    // Without a report of its own the kind reopens the last one, if there is one.
    openReport(m_lastReportPath);
}

void CResultForm::on_button5_clicked()
{
    m_host->setReportMode(QStringLiteral("save"));
    const KindReport *report = reportFor(*this, m_host->calcKind());
    // A kind without a ready writer neither asks for a file name nor archives anything.
    if (!report)
        return;
    // The archive names the file only once it is written.
    QString path = reportFileName();
    if (path != kNotSaved) {
        QString error;
        if (!report->write(*this, *m_host, path, error)) {
            showFileError(error);
            // A failed write is archived as not saved, the same as a cancelled dialog.
            path = kNotSaved;
        }
    }
    m_host->saveTaskToArchive(path);
}

void CResultForm::showFileError(const QString &error)
{
    QMessageBox::critical(this, QStringLiteral("Ошибка файла"), error);
}

void CResultForm::openReport(const QString &path)
{
    // The path stays empty until a report has been written in this window.
    if (path.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Отчет не составлен: нет результатов расчета."));
        return;
    }
    // The stored path may name a file that no longer exists.
    if (!QFileInfo::exists(path)) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Файл отчета отсутствует:\n") + QDir::toNativeSeparators(path));
        return;
    }
    openWithDefaultApplication(this, path);
}
