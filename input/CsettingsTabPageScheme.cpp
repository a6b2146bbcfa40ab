// Bringing the settings page in line with the chosen scheme: its inputs,
// the additions of a combined pair, the caption and every row's Xуд.
#include "input/CsettingsTabPage.h"
#include "ui_CsettingsTabPage.h"

#include "calc/CRasPG.h"
#include "input/InputPagesLink.h"
#include "input/SchemeInputs.h"

namespace {
bool isOneOf(const QString &key, std::initializer_list<const char *> keys)
{
    for (const char *each : keys)
        if (key == QLatin1String(each))
            return true;
    return false;
}

bool isCombinedKey(const QString &key)
{
    return isOneOf(key, {"cCombo_DC", "cCombo_AC"});
}
} // namespace

void CsettingsTabPage::applyPairAdditions()
{
    const TaskState &task = g_inputPagesLink->taskState;
    const auto pairHas = [&task](std::initializer_list<const char *> keys) {
        return isOneOf(task.pairSchemes[0].name, keys) || isOneOf(task.pairSchemes[1].name, keys);
    };
    // Called directly, so these fields open also in the given-current mode.
    if (pairHas({"c2FKz", "cF_ZY", "cF_ZD"})) {
        setDefault(true, ui->rSys1TextBox, QStringLiteral("rSys1"));
        ui->xUdDataTableWidget->show();
    } else {
        setDefault(true, ui->xReak1TextBox, QStringLiteral("xReak1"));
    }
    if (pairHas({"cF_ZY", "cF_ZD"})) {
        setDefault(true, ui->rZaz1TextBox, QStringLiteral("rZaz1"));
        setDefault(true, ui->rZaz2TextBox, QStringLiteral("rZaz2"));
        setDefault(true, ui->rUdTextBox, QStringLiteral("rUd"));
    }
    if (pairHas({"cF_F11", "cF_F22", "cF_2F11", "cF_2F22"})) {
        setDefault(true, ui->xSys2TextBox, QStringLiteral("xSys2"));
        setDefault(true, ui->uLin2TextBox, QStringLiteral("uLin2"));
        setDefault(true, ui->xReak2TextBox, QStringLiteral("xReak2"));
    }
}

void CsettingsTabPage::applyScheme(const QString &key, int pairIndex)
{
    SchemeInputs inputs;
    if (schemeInputs(key, inputs))
        setInputsShown(inputs);
    if (isCombinedKey(key))
        applyPairAdditions();
    showSchemeCaption();

    const TaskState &task = g_inputPagesLink->taskState;
    MeltingParams params;
    params.uClass = CRasPG::voltageClassCode(QStringLiteral("U") + task.voltageClass);
    params.scheme = CRasPG::schemeCode(isCombinedKey(key) ? task.pairSchemes[pairIndex == 1 ? 1 : 0].name
                                                          : task.schemeKey);
    // The engine leaves the result alone for the schemes it has no reactance
    // for (DC and protection wires), so their rows all show 0.
    double result = 0.0;
    for (int i = 0; i < segmentRows.size(); ++i) {
        CRasPG::lineReactance(params, task.tower.ab, task.tower.bc, task.tower.ca, 1000.0, segmentRows[i].dpr,
                              result, segmentRows[i].p_count);
        setReactanceCell(i, result);
    }
    ui->CalcTransButton2->setEnabled(ui->xSys2TextBox->isEnabled());
}
