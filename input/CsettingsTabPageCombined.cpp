// Combined melting: the two schemes of the chosen pair melt the line
// together. Alternating current runs each scheme by segment in turn; direct
// current runs the pair once.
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

// The units the user stopped during the last run, counted from 1.
QVector<int> stoppedUnits(int count)
{
    // calcFlags is indexed from 0, units are counted from 1. For example, count 3 with flags {0,
    // 1, 1} gives {2, 3}.
    QVector<int> units;
    for (int unit = 1; unit <= count; ++unit)
        if (g_inputPagesLink->calcFlags[unit - 1] == 1)
            units.append(unit);
    return units;
}

// The first count values of each result array, zero elsewhere.
AcResults firstResults(const AcResults &block, int count)
{
    // Starts value-initialized, so slots at count and above read 0 instead of values left by an
    // earlier run.
    AcResults copy{};
    const auto take = [count](const double (&from)[AcResults::kSlots], double (&to)[AcResults::kSlots]) {
        std::copy(from, from + count, to);
    };
    take(block.meltingTime, copy.meltingTime);
    take(block.wireTemp, copy.wireTemp);
    take(block.wireCurrent, copy.wireCurrent);
    take(block.antiIcingCurrent, copy.antiIcingCurrent);
    take(block.admissibleCurrent, copy.admissibleCurrent);
    take(block.p, copy.p);
    take(block.q, copy.q);
    take(block.s, copy.s);
    return copy;
}

} // namespace

// For AC, two passes run: each switches the page to one scheme of the pair and stores its own
// results. For DC, the pair runs once. Returns false when refused or when the window was
// abandoned.
bool CsettingsTabPage::calcCombined()
{
    TaskState &task = g_inputPagesLink->taskState;
    const std::array<SchemeRec, 2> pair = task.pairSchemes;
    // A scheme_id of -1 marks a side of the pair with no scheme chosen.
    if (pair[0].scheme_id == -1 || pair[1].scheme_id == -1) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Не выбраны схемы плавки"));
        return false;
    }
    const QList<TaskSegment> &segments = g_inputPagesLink->taskPanel->segments;
    if (refuseUnusableTask(false) || !segmentsFitTheArrays(segments))
        return false;
    const int count = segments.size();
    const int codes[] = {CRasPG::schemeCode(pair[0].name), CRasPG::schemeCode(pair[1].name)};

    const QString warning = transformerWarning(codes[0], codes[1]);
    if (!warning.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Внимание"), warning);
    cycleState.maxPower = 0;
    cycleState.steadyPower = 0;
    CConfiguration &configuration = *config();
    configuration.fixedCurrent = inputNumber(ui->currentSetFusionTextBox->text());
    upgRun = false;

    CResultForm *form = g_inputPagesLink->resultForm;
    form->clearLog();
    form->show();
    // These lists hold one entry per completed pass, so they are cleared before the first pass.
    g_calcResults.segmentRows.clear();
    g_calcResults.schemeNames.clear();
    g_calcResults.runStates.clear();
    g_calcResults.runTotals.clear();
    g_calcResults.runStops.clear();
    g_calcResults.comboAcResults.clear();
    g_calcResults.comboAcStops.clear();
    QString &kind = g_inputPagesLink->calcKind;
    kind = QStringLiteral("COMBO");

    const bool alternating = g_inputPagesLink->schemePage->comboText(QStringLiteral("typeschemeComboBox"))
                             == QStringLiteral("Переменный ток");
    if (alternating)
        configuration.limitMeltingTime = true;
    // Saved because each pass overwrites schemeKey with the pair's joined names. It is restored
    // after the loop.
    const QString startKey = task.schemeKey;
    const QString pairLine = QStringLiteral("Схема плавки: %1 + %2").arg(pair[0].description, pair[1].description);
    collectBeta();
    std::fill(std::begin(g_inputPagesLink->calcFlags), std::end(g_inputPagesLink->calcFlags), 0);

    form->beginCalculation();
    // Closing the window abandons the whole command: no further pass runs.
    for (int pass = 0; pass < (alternating ? 2 : 1) && !form->isAbandoned(); ++pass) {
        form->appendLog(pairLine);
        if (alternating)
            applyScheme(QStringLiteral("cCombo_AC"), pass);
        // Pass 0 gives codes[0] with codes[1]; pass 1 gives codes[1] twice.
        buildEngineInputs(segments, codes[pass], codes[1]);
        task.schemeKey = pair[0].name + QStringLiteral(" + ") + pair[1].name;
        // Snapshot of the records before the run, stored per pass with that pass's results.
        const QVector<SegmentCalcData> asRun(segmentData, segmentData + count);
        const CalcSettings settings = runSettingsFrom(configuration);

        if (alternating) {
            form->clearLog();
            form->show();
            form->runBySegment(segmentData, count, meltingParams, &acResults, settings, TrosTables{});
            if (form->isAbandoned())
                break;
            g_calcResults.comboAcResults.append(firstResults(acResults, count));
            g_calcResults.comboAcStops.append(stoppedUnits(count));
            // Two entries per pass: the scheme's name, then its description.
            g_calcResults.schemeNames << pair[pass].name << pair[pass].description;
            g_calcResults.segmentRows.append(asRun);
            continue;
        }
        upgRun = g_inputPagesLink->schemePage->isUpgChecked(QStringLiteral("UPGCheckBox"));
        if (upgRun)
            form->runCycles(segmentData, count, meltingParams, &cycleState, &cycleTotals, settings,
                            form->powerSeries.p, form->powerSeries.q, form->powerSeries.s);
        else
            form->runDc(segmentData, count, meltingParams, &cycleState, &cycleTotals, settings);
        // A DC run replaces COMBO with cCombo_DC; AC passes keep COMBO.
        kind = QStringLiteral("cCombo_DC");
        if (form->isAbandoned())
            break;
        g_calcResults.segmentRows.append(asRun);
        g_calcResults.runStates.append(cycleState);
        g_calcResults.runTotals.append(cycleTotals);
        g_calcResults.runStops.append(form->stoppedSegments());
    }
    form->endCalculation();
    form->meltingParams = meltingParams;
    form->segmentCount = count;
    task.schemeKey = startKey;
    ui->SolvButton->setEnabled(true);
    showRunErrors(warning);
    return !form->isAbandoned();
}
