// Restoring the settings page from the archived task being repeated. The
// encoded texts come from imports too, so nothing past their end is read.
#include "input/CsettingsTabPage.h"
#include "ui_CsettingsTabPage.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"

#include <cmath>
#include <limits>

namespace {

// TASK columns by position.
enum TaskColumn {
    IptColumn = 7,
    Xsys1Column = 8,
    Xsys2Column = 9,
    Rsys1Column = 10,
    Rsys2Column = 11,
    Rzaz1Column = 12,
    Rzaz2Column = 13,
    RzemColumn = 14,
    Upg1Column = 15,
    Upg2Column = 16,
    XydColumn = 17,
    Xpeak1Column = 21,
    Xpeak2Column = 22,
    CurrentFusionColumn = 23,
    ParamSys1Column = 25,
    ParamSys2Column = 26
};

// An id stored as a number; one that no int can hold is none.
int storedId(const QString &text)
{
    const double value = std::trunc(inputNumber(text));
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(value);
}

} // namespace

void CsettingsTabPage::restoreSupplySystem(const QString &text, int &uclass, TransformatorRec &transformer,
                                           const char *xrasField, const char *rrasField)
{
    if (text.isEmpty())
        return;
    // Voltage class id; transformer id; Xras; Rras. A missing part means none.
    const QStringList parts = text.split(QLatin1Char(';'));
    uclass = storedId(parts.value(0, QStringLiteral("-1")));
    transformer.id = storedId(parts.value(1, QStringLiteral("-1")));
    if (parts.size() > 2)
        setFieldText(QLatin1String(xrasField), parts[2]);
    if (parts.size() > 3)
        setFieldText(QLatin1String(rrasField), parts[3]);
}

void CsettingsTabPage::loadArchiveTask()
{
    TaskState &task = g_inputPagesLink->taskState;
    if (task.archiveTaskId == 0)
        return;
    loadSegments();
    PGresult *result = nullptr;
    if (g_dbConnection.execQueryParams(QStringLiteral("SELECT * FROM TASK WHERE task_id=$1"),
                                       {task.archiveTaskId}, result) < 1) {
        g_dbConnection.clearResult(result);
        return;
    }

    const double fusion = cellDouble(result, 0, CurrentFusionColumn);
    // Changing the box runs the given-current switch, which re-applies the scheme.
    ui->currentSetCheckBox->setChecked(fusion > 0);
    ui->currentSetFusionTextBox->setText(fusion > 0 ? numberText(fusion) : QStringLiteral("0"));

    const QList<QPair<const char *, int>> values = {
        {"xSys1TextBox", Xsys1Column},   {"xSys2TextBox", Xsys2Column},  {"rSys1TextBox", Rsys1Column},
        {"rSys2TextBox", Rsys2Column},   {"rZaz1TextBox", Rzaz1Column},  {"rZaz2TextBox", Rzaz2Column},
        {"rUdTextBox", RzemColumn},      {"uLin1TextBox", Upg1Column},   {"uLin2TextBox", Upg2Column},
        {"xReak1TextBox", Xpeak1Column}, {"xReak2TextBox", Xpeak2Column}, {"currentUPGTextBox", IptColumn}};
    for (const auto &value : values)
        setFieldText(QLatin1String(value.first), numberText(cellDouble(result, 0, value.second)));

    // Per row "<wire type>-<Xуд>;", matched by position; the value is all that
    // follows the first "-", so an exponent or a sign stays with it.
    const QStringList reactances = cellText(result, 0, XydColumn).split(QLatin1Char(';'));
    for (int i = 0; i < reactances.size() && i < segmentRows.size(); ++i) {
        const int dash = reactances[i].indexOf(QLatin1Char('-'));
        if (dash >= 0)
            setReactanceCell(i, inputNumber(reactances[i].mid(dash + 1)));
    }

    restoreSupplySystem(cellText(result, 0, ParamSys1Column), task.uclass1, task.tr1, "Xras1TextBox",
                        "Rras1TextBox");
    restoreSupplySystem(cellText(result, 0, ParamSys2Column), task.uclass2, task.tr2, "Xras2TextBox",
                        "Rras2TextBox");
    g_dbConnection.clearResult(result);

    // A transformer the catalogue no longer holds is none, not a stale record.
    CConfiguration *configuration = config();
    configuration->loadTransformators();
    task.tr1 = cachedTransformer(configuration->transformators, task.tr1.id);
    task.tr2 = cachedTransformer(configuration->transformators, task.tr2.id);
}
