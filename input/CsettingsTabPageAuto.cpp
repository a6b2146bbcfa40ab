// The automatic scheme choice: every ticked direct-current scheme runs
// through the rectifier unit twice, under normal and under worst cooling of
// the wire, and the automatic-choice report compares them.
#include "input/CsettingsTabPage.h"
#include "ui_CsettingsTabPage.h"

#include "calc/CRasPG.h"
#include "data/CConfiguration.h"
#include "input/CNewTask.h"
#include "input/CschemeSlipTabPage.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"
#include "results/CResultForm.h"
#include "results/CalcResults.h"
#include "results/RunSettings.h"

#include <QMessageBox>

#include <algorithm>
#include <iterator>

namespace {

// The weather a scheme is tried under; the iced share of each segment grows with it.
struct CoolingCase
{
    // A UTF-8 literal, turned into a QString only when it is logged.
    const char *title;
    double T;         // °C
    double Vv;        // m/s
    double Ang;       // degrees
    // Example: a 2000 m segment under normal cooling runs with Lgu = 0.1 × 2000 = 200 m.
    double icedShare; // of the segment's length
};

// The cases are run in this order, normal first, for each scheme.
const CoolingCase kCoolingCases[] = {
    {"Нормальные условия охлаждения", -5, 5, 90, 0.1},
    {"Наихудшие условия охлаждения", 0, 2, 0, 0.9},
};

// Entries before firstDirectCurrentScheme are never taken; from there on, only those with
// autoSelected equal to 1.
QList<SchemeRec> tickedSchemes()
{
    const QList<SchemeRec> &offered = g_inputPagesLink->schemePage->offeredSchemes;
    QList<SchemeRec> ticked;
    for (int i = CschemeSlipTabPage::firstDirectCurrentScheme; i < offered.size(); ++i)
        if (offered[i].autoSelected == 1)
            ticked.append(offered[i]);
    return ticked;
}

} // namespace

bool CsettingsTabPage::calcAuto()
{
    TaskState &task = g_inputPagesLink->taskState;
    const QList<TaskSegment> &segments = g_inputPagesLink->taskPanel->segments;
    // A refusal returns before any result or form state is touched.
    if (refuseUnusableTask(true) || !segmentsFitTheArrays(segments))
        return false;
    const int count = segments.size();
    CConfiguration &configuration = *config();

    cycleState.maxPower = 0;
    cycleState.steadyPower = 0;
    configuration.fixedCurrent = inputNumber(ui->currentSetFusionTextBox->text());
    upgRun = false;
    CResultForm *form = g_inputPagesLink->resultForm;
    form->clearLog();
    form->show();
    g_calcResults.segmentRows.clear();
    g_calcResults.schemeNames.clear();
    g_calcResults.runStates.clear();
    g_calcResults.runTotals.clear();
    g_calcResults.runStops.clear();
    g_calcResults.dcResults1.clear();
    g_calcResults.dcResults2.clear();
    g_inputPagesLink->calcKind = QStringLiteral("AUTO");
    // Marks this as an automatic run for the result forms and clears every calculation flag.
    std::fill(std::begin(g_inputPagesLink->calcFlags), std::end(g_inputPagesLink->calcFlags), 0);

    const QList<SchemeRec> schemes = tickedSchemes();
    for (const SchemeRec &scheme : schemes) {
        // Every scheme's transformer warning is shown before the first run starts.
        const QString warning = transformerWarning(CRasPG::schemeCode(scheme.name), -1, true);
        if (!warning.isEmpty())
            QMessageBox::warning(this, QStringLiteral("Внимание"), warning);
    }

    // One look at the beta table serves every scheme and case.
    collectBeta();
    form->beginCalculation();
    for (const SchemeRec &scheme : schemes) {
        form->appendLog(QStringLiteral("Схема плавки: %1").arg(scheme.description));
        // A scheme that finishes both cases adds 2 × count rows, each holding the weather it
        // actually ran under.
        QVector<SegmentCalcData> asRun;
        for (const CoolingCase &cooling : kCoolingCases) {
            task.schemeKey = scheme.name;
            // The inputs are rebuilt before each case, then the case's weather and iced length
            // overwrite them.
            buildEngineInputs(segments, CRasPG::schemeCode(scheme.name));
            for (int i = 0; i < count; ++i) {
                SegmentCalcData &data = segmentData[i];
                data.T = cooling.T;
                data.Vv = cooling.Vv;
                data.Ang = cooling.Ang;
                data.Lgu = cooling.icedShare * data.length;
                asRun.append(data);
            }
            form->appendLog(QString::fromUtf8(cooling.title));
            // Each run is forced out of the given-current mode, whatever the box on the page says.
            configuration.useFixedCurrent = false;
            configuration.fixedCurrent = 0;
            upgRun = true;
            form->runCycles(segmentData, count, meltingParams, &cycleState, &cycleTotals,
                            runSettingsFrom(configuration), powerP, powerQ, powerS);
            // Closing the window abandons the whole choice.
            if (form->isAbandoned())
                break;
            // Appended only after the abandon check, so an abandoned run adds no state, totals or
            // stops.
            g_calcResults.runStates.append(cycleState);
            g_calcResults.runTotals.append(cycleTotals);
            g_calcResults.runStops.append(form->stoppedSegments());
        }
        if (form->isAbandoned())
            break;
        // Names go in as pairs, code name then description, and only for schemes whose cases all
        // ran.
        g_calcResults.schemeNames << scheme.name << scheme.description;
        g_calcResults.segmentRows.append(asRun);
    }
    form->endCalculation();

    // The form receives this page's array itself, not a copy of it.
    form->meltingParams = meltingParams;
    form->segmentCount = count;
    configuration.useFixedCurrent = false;
    configuration.fixedCurrent = 0;
    // The key is left as the automatic choice rather than the last scheme tried.
    task.schemeKey = QStringLiteral("cAuto_DC");
    ui->SolvButton->setEnabled(true);
    // Returns false only when the result window was closed during the runs.
    return !form->isAbandoned();
}
