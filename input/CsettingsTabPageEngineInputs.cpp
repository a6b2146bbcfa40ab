// The engine's per-segment records, built from the task panel's segments,
// the segment table and the page's inputs before each calculation.
#include "input/CsettingsTabPage.h"
#include "ui_CsettingsTabPage.h"

#include "calc/CRasPG.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"

namespace {
// A value computed by the power-system dialog replaces the typed one.
double computedOrTyped(const QLineEdit *computed, const QLineEdit *typed)
{
    // Empty or exactly "0" counts as not computed. For example, "0.0" is not "0", so it is used as
    // a computed value.
    const QString text = computed->text();
    return inputNumber(text.isEmpty() || text == QLatin1String("0") ? typed->text() : text);
}
} // namespace

// Returns false and leaves every array unchanged when there are too many segments or the counts
// differ. Every segment gets the same copy of the page's parameters and is marked included. Slots
// past count keep what an earlier call wrote.
bool CsettingsTabPage::buildEngineInputs(const QList<TaskSegment> &segments, int scheme, int scheme2)
{
    const int count = segments.size();
    if (count > kMaxSegments || count != segmentRows.size())
        return false;

    MeltingParams params;
    // The voltage class is prefixed with U before lookup, so class 110 is looked up as U110.
    params.uClass = CRasPG::voltageClassCode(QStringLiteral("U") + g_inputPagesLink->taskState.voltageClass);
    params.scheme = scheme;
    params.scheme2 = scheme2;
    params.xSys1 = computedOrTyped(ui->Xras1TextBox, ui->xSys1TextBox);
    params.xSys2 = computedOrTyped(ui->Xras2TextBox, ui->xSys2TextBox);
    params.rSys1 = computedOrTyped(ui->Rras1TextBox, ui->rSys1TextBox);
    params.rSys2 = computedOrTyped(ui->Rras2TextBox, ui->rSys2TextBox);
    params.rZaz1 = inputNumber(ui->rZaz1TextBox->text());
    params.rZaz2 = inputNumber(ui->rZaz2TextBox->text());
    params.rUd = inputNumber(ui->rUdTextBox->text());
    params.uLin1 = inputNumber(ui->uLin1TextBox->text());
    params.uLin2 = inputNumber(ui->uLin2TextBox->text());
    params.xReak1 = inputNumber(ui->xReak1TextBox->text());
    params.xReak2 = inputNumber(ui->xReak2TextBox->text());

    for (int i = 0; i < count; ++i) {
        const TaskSegment &segment = segments[i];
        const SegmentRow &row = segmentRows[i];
        SegmentCalcData &data = segmentData[i];
        data.typeName = row.typeName;
        data.SAl = row.SAl;
        data.Sst = row.Sst;
        data.dpr = row.dpr;
        data.mAl = row.mAl;
        data.mst = row.mst;
        data.r20 = row.r20;
        data.beta = row.beta;
        data.p_count = segment.p_count;
        data.maxTempInLongTime = row.maxTempInLongTime;
        data.length = segment.length;
        data.Lgu = segment.Lgu;
        data.included = 1;
        data.T = segment.T;
        data.Vv = segment.Vv;
        data.Ang = segment.Ang;
        data.bg = segment.bg;
        data.gamma = segment.gamma;
        data.xUd = row.xUd;
        meltingParams[i] = params;
    }
    return true;
}
