// The Calculate command: checks the task, builds the engine's records from
// the three input pages, warns about missing melting transformers and hands
// the records to one run of the result window.
#include "input/CsettingsTabPage.h"
#include "ui_CsettingsTabPage.h"

#include "calc/CRasPG.h"
#include "calc/CWeightLoad.h"
#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "handbook/TrosTableText.h"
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

const QString kTransformer1Missing = QStringLiteral(
    "Внимание! Не задан трансформатор плавки гололеда для питания ВУПГ1. Рассчет будет производиться с учетом "
    "указанного значения Rсис1 и Xсис1.\n");
const QString kTransformer2Missing = QStringLiteral(
    "Внимание! Не задан трансформатор плавки гололеда для питания ВУПГ2. Рассчет будет производиться с учетом "
    "указанного значения Rсис2 и Xсис2.\n");
const QString kTransformer2MissingAutomatic = QStringLiteral(
    "Внимание! Не задан трансформатор плавки гололеда для питания ВУПГ2. Рассчет будет производиться с учетом "
    "указанного значения Rсис2 и сис2.\n");

// Schemes fed by the rectifier units of both substations.
bool isTwoEndScheme(int code)
{
    return code == CRasPG::cF_F11 || code == CRasPG::cF_F22 || code == CRasPG::cF_FZ11 || code == CRasPG::cF_2F11
           || code == CRasPG::cF_2F22 || code == CRasPG::cF_2FZ11;
}

} // namespace

// Starts from empty engine messages and DC results so that showRunErrors and the report see only
// this run. The scheme key then picks the path: cAuto_DC goes to calcAuto, the two combined keys
// go to calcCombined, and every other key goes to calcScheme.
void CsettingsTabPage::on_SolvButton_clicked()
{
    g_calcResults.messages.clear();
    g_calcResults.dcResults1.clear();
    g_calcResults.dcResults2.clear();

    const QString key = g_inputPagesLink->taskState.schemeKey;
    bool ran = false;
    if (key == QLatin1String("cAuto_DC"))
        ran = calcAuto();
    else if (key == QLatin1String("cCombo_DC") || key == QLatin1String("cCombo_AC"))
        ran = calcCombined();
    else
        ran = calcScheme();
    // A refused, empty or abandoned calculation has nothing to add a load or a report to.
    if (!ran)
        return;
    // The weight load is computed only after a run that was not refused or abandoned, and only
    // when its checkbox is ticked.
    if (isChecked(QStringLiteral("CalcWightLoadCheckBox")))
        collectInputs();
    // With openXls set in the configuration, the report button of the result window is pressed for
    // the user as the last step.
    if (config()->openXls)
        g_inputPagesLink->resultForm->on_button1_clicked();
}

// Returns one caption per empty field, each ending in a newline except the last. An empty string
// means the task page and the scheme page are filled. calcScheme refuses to run on any non-empty
// result.
QString CsettingsTabPage::missingTaskFields() const
{
    const CNewTask *task = g_inputPagesLink->taskPanel;
    const CschemeSlipTabPage *scheme = g_inputPagesLink->schemePage;
    QString missing;
    if (task->comboText(QStringLiteral("oneSubstationComboBox")).isEmpty())
        missing += QStringLiteral("Подстанция 1 \n");
    if (task->comboText(QStringLiteral("lineComboBox")).isEmpty())
        missing += QStringLiteral("Линия \n");
    if (g_inputPagesLink->taskState.voltageClass.isEmpty())
        missing += QStringLiteral("Класс напряжения ВЛ \n");
    if (scheme->comboText(QStringLiteral("typeschemeComboBox")).isEmpty())
        missing += QStringLiteral("Тип схемы \n");
    if (scheme->comboText(QStringLiteral("schemeComboBox")).isEmpty())
        missing += QStringLiteral("Схема");
    return missing;
}

// A tr1 or tr2 id below 1 means that transformer is not set. For a two-end scheme both are
// checked. For example, a missing tr1 with tr2 id 5 gives only the first text plus an extra
// newline. For any other scheme only tr1 counts. calcScheme passes one code; calcCombined passes
// the codes of both schemes of the pair.
QString CsettingsTabPage::transformerWarning(int scheme, int scheme2, bool automaticChoice) const
{
    const TaskState &task = g_inputPagesLink->taskState;
    QString warning;
    if (isTwoEndScheme(scheme) || isTwoEndScheme(scheme2)) {
        if (task.tr1.id < 1)
            warning += kTransformer1Missing + QLatin1Char('\n');
        if (task.tr2.id < 1)
            warning += automaticChoice ? kTransformer2MissingAutomatic : kTransformer2Missing;
    } else if (task.tr1.id < 1) {
        warning += kTransformer1Missing;
    }
    return warning;
}

bool CsettingsTabPage::segmentsFitTheArrays(const QList<TaskSegment> &segments)
{
    // The arrays hold ten segments, and both pages must list the same ones.
    if (segments.size() > kMaxSegments) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Расчет невозможен: на линии более 10 участков."));
        return false;
    }
    // buildEngineInputs pairs segments[i] with segmentRows[i] by index, so equal counts keep each
    // segment with its own wire row.
    if (segments.size() != segmentRows.size()) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Расчет невозможен: выберите линию заново."));
        return false;
    }
    return true;
}

void CsettingsTabPage::buildTrosTables()
{
    trosTables = TrosTables{};
    if (g_inputPagesLink->lineWireClass != QLatin1String("4"))
        return;
    // The count is capped so that trosTables[i] stays inside its kMaxSegments slots.
    const int count = std::min(int(segmentRows.size()), kMaxSegments);
    for (int i = 0; i < count; ++i) {
        const SegmentRow &row = segmentRows[i];
        if (row.I.isEmpty())
            continue;
        QString error;
        if (!trosTableFromRecord(row.trosRecord(), row.trosMode, trosTables[i], error))
            findTrosWire(QString::number(row.Sst, 'g', 6), i);
    }
}

bool CsettingsTabPage::calcScheme()
{
    // Runs before buildEngineInputs, because that call copies row.beta into the engine records.
    collectBeta();

    const QString missing = missingTaskFields();
    if (!missing.isEmpty()) {
        showFillingErrors(missing);
        return false;
    }
    // false marks a scheme run, not the automatic choice. That choice keeps the given current and
    // segment weather in the checks.
    if (refuseUnusableTask(false))
        return false;
    journalInfo(QStringLiteral("Главная форма: Нажатие на кнопку: Расчитать"));

    TaskState &task = g_inputPagesLink->taskState;
    const QList<TaskSegment> &segments = g_inputPagesLink->taskPanel->segments;
    if (!segmentsFitTheArrays(segments))
        return false;
    // The return value can be ignored here, because segmentsFitTheArrays has just checked the same
    // two conditions.
    buildEngineInputs(segments, CRasPG::schemeCode(task.schemeKey));
    const int count = segments.size();
    CConfiguration &configuration = *config();
    configuration.fixedCurrent = inputNumber(ui->currentSetFusionTextBox->text());

    const QString warning = transformerWarning(CRasPG::schemeCode(task.schemeKey));
    if (!warning.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Внимание"), warning);

    // The power peaks are zeroed so the cycle run does not start from the previous run's maxima.
    cycleState.maxPower = 0;
    cycleState.steadyPower = 0;
    buildTrosTables();

    CResultForm *form = g_inputPagesLink->resultForm;
    const QString type = g_inputPagesLink->schemePage->comboText(QStringLiteral("typeschemeComboBox"));
    const bool alternating = type == QStringLiteral("Переменный ток");
    const bool protectionWire = type == QStringLiteral("Трос");
    const bool direct = type == QStringLiteral("Постоянный ток");
    // Any other type text refuses the run. The false result keeps the load and the report from
    // following.
    if (!alternating && !protectionWire && !direct) {
        ui->SolvButton->setEnabled(true);
        return false;
    }

    QString &kind = g_inputPagesLink->calcKind;
    if (alternating || protectionWire) {
        // calcKind tells the other pages which run produced the results: AC, TR (protection wire),
        // UP (rectifier cycles) or DC.
        kind = alternating ? QStringLiteral("AC") : QStringLiteral("TR");
        configuration.limitMeltingTime = true;
    } else {
        upgRun = g_inputPagesLink->schemePage->isUpgChecked(QStringLiteral("UPGCheckBox"));
        kind = upgRun ? QStringLiteral("UP") : QStringLiteral("DC");
    }
    // Clears the per-unit stop flags, so that flags from an earlier run are not read as stops of
    // this one.
    std::fill(std::begin(g_inputPagesLink->calcFlags), std::end(g_inputPagesLink->calcFlags), 0);
    form->clearLog();
    form->show();
    form->beginCalculation();
    // Built only after fixedCurrent and limitMeltingTime are written to the configuration.
    const CalcSettings settings = runSettingsFrom(configuration);
    // AC and protection wires run segment by segment with the wire tables. The rectifier runs
    // cycles that fill the window's P, Q and S series. Plain DC runs once.
    if (alternating || protectionWire)
        form->runBySegment(segmentData, count, meltingParams, &acResults, settings, trosTables);
    else if (upgRun)
        form->runCycles(segmentData, count, meltingParams, &cycleState, &cycleTotals, settings, form->powerSeries.p,
                        form->powerSeries.q, form->powerSeries.s);
    else
        form->runDc(segmentData, count, meltingParams, &cycleState, &cycleTotals, settings);
    form->endCalculation();
    ui->SolvButton->setEnabled(true);
    showRunErrors(warning);
    // true unless the user abandoned the result window during the run.
    return !form->isAbandoned();
}

// The transformer warning is shown again only when the engine added messages. For example, a
// warning with no messages shows no second box, because the warning was already shown before the
// run.
void CsettingsTabPage::showRunErrors(const QString &warning)
{
    QString errors = warning;
    for (const QString &message : qAsConst(g_calcResults.messages))
        errors += message;
    if (!g_calcResults.messages.isEmpty() && !errors.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Ошибка вычисления параметров ТПГ"), errors);
}

// Each row whose b equals a beta record's id takes that record's value. For example, b 3.0 matches
// id 3. A row without a match keeps the beta it had.
void CsettingsTabPage::collectBeta()
{
    CConfiguration &configuration = *config();
    configuration.loadBetaTable();
    for (const BetaRec &beta : qAsConst(configuration.betaTable))
        for (SegmentRow &row : segmentRows)
            if (row.b == double(beta.id))
                row.beta = inputNumber(beta.val);
}

// One six-value load is computed per segment that appears both in the task panel and in the table.
// task.loadInputs ends up holding the last segment's seven inputs.
void CsettingsTabPage::collectInputs()
{
    TaskState &task = g_inputPagesLink->taskState;
    task.loadResults.clear();
    const QList<TaskSegment> &segments = g_inputPagesLink->taskPanel->segments;
    const int count = std::min(segments.size(), segmentRows.size());
    for (int i = 0; i < count; ++i) {
        const SegmentRow &row = segmentRows[i];
        const TaskSegment &segment = segments[i];
        const double sag = inputNumber(ui->S_TextBox->text());
        const double span = inputNumber(ui->L_TextBox->text());
        task.loadInputs = {span, row.SAl + row.Sst, row.mAl + row.mst, row.dpr, segment.gamma, segment.bg, sag};
        std::array<double, 6> load{};
        CWeightLoad().calculate(task.loadInputs.data(), load.data());
        task.loadResults.append(load);
    }
}

// The steel section picks the query. 70 is looked up in the R1 to R2 bands. 80 or 60 takes every
// row except id 1. 42 or 20 takes every row except id 3. Text that is not a whole number gives
// section 0, so it too excludes id 3. The last row by id wins.
void CsettingsTabPage::findTrosWire(const QString &value, int segment)
{
    bool whole = false;
    const int n = value.toInt(&whole);
    const int section = whole ? n : 0;
    QString sql = QStringLiteral("SELECT I, X, R FROM TROSWIRE WHERE R1 <= $1::float8 AND R2 >= $1::float8 ORDER BY id");
    QVector<QVariant> params{value};
    // Sections outside the stored bands take the table of a neighbouring wire.
    if (section >= 76 || (section >= 56 && section <= 64)) {
        sql = QStringLiteral("SELECT I, X, R FROM TROSWIRE WHERE id <> $1 ORDER BY id");
        params = {1};
    } else if (section < 30 || (section >= 41 && section <= 44)) {
        sql = QStringLiteral("SELECT I, X, R FROM TROSWIRE WHERE id <> $1 ORDER BY id");
        params = {3};
    }
    PGresult *result = nullptr;
    const int rows = g_dbConnection.execQueryParams(sql, params, result);
    // With no rows, or a segment index out of range, the row keeps its old I, X and R.
    if (rows > 0 && segment >= 0 && segment < segmentRows.size()) {
        SegmentRow &row = segmentRows[segment];
        row.I = cellText(result, rows - 1, 0);
        row.X = cellText(result, rows - 1, 1);
        row.R = cellText(result, rows - 1, 2);
    }
    // The result is released whether or not any row was read.
    g_dbConnection.clearResult(result);
}
