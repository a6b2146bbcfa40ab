/*
 * Answers the result window's questions about the current task by reading the main window's fields
 * and pages at each call, so nothing is cached here. Unit marks live in the window's calcFlags
 * array, where unit k maps to index k-1, and the bounds check keeps any unit outside 1 to the
 * array's length from touching it. Lengths are summed over the task panel's segments on every
 * call.
 */
#include "app/MainWindowResultsHost.h"

#include "app/MainWindow.h"
#include "input/CNewTask.h"
#include "input/CschemeSlipTabPage.h"
#include "input/CsettingsTabPage.h"
#include "results/RunSettings.h"

#include <algorithm>
#include <iterator>

namespace {
// Element count of calcFlags, taken from its size so the valid unit range follows the array.
constexpr int kMarkCount = int(sizeof(MainWindow::calcFlags) / sizeof(int));

bool isMarkedUnit(int unit)
{
    return unit >= 1 && unit <= kMarkCount;
}
} // namespace

QString MainWindowResultsHost::calcKind() const
{
    return m_window.calcKind;
}

QString MainWindowResultsHost::reportMode() const
{
    return m_window.reportMode;
}

void MainWindowResultsHost::setReportMode(const QString &mode)
{
    m_window.reportMode = mode;
}

void MainWindowResultsHost::clearUnitMarks()
{
    std::fill(std::begin(m_window.calcFlags), std::end(m_window.calcFlags), 0);
}

// Unit k owns the k-th mark.
void MainWindowResultsHost::markUnit(int unit)
{
    // Units outside the range are ignored: with N marks, unit N sets index N-1, while 0 or N+1
    // changes nothing.
    if (isMarkedUnit(unit))
        m_window.calcFlags[unit - 1] = 1;
}

bool MainWindowResultsHost::isUnitMarked(int unit) const
{
    // The range check short-circuits before indexing, so out-of-range units read as unmarked; only
    // a stored 1 counts as marked.
    return isMarkedUnit(unit) && m_window.calcFlags[unit - 1] == 1;
}

CalcSettings MainWindowResultsHost::runSettings() const
{
    // Derived from the configuration afresh on each call.
    return runSettingsFrom(*m_window.config);
}

TransformatorRec MainWindowResultsHost::meltingTransformer1() const
{
    return m_window.taskState.tr1;
}

TransformatorRec MainWindowResultsHost::meltingTransformer2() const
{
    return m_window.taskState.tr2;
}

std::array<SchemeRec, 2> MainWindowResultsHost::schemePair() const
{
    return m_window.taskState.pairSchemes;
}

QString MainWindowResultsHost::lineVoltage() const
{
    return m_window.taskState.voltageClass;
}

QString MainWindowResultsHost::lineText() const
{
    return m_window.taskPanel->comboText(QStringLiteral("lineComboBox"));
}

QString MainWindowResultsHost::schemeText() const
{
    return m_window.schemePage->comboText(QStringLiteral("schemeComboBox"));
}

QStringList MainWindowResultsHost::segmentNames() const
{
    QStringList names;
    for (const TaskSegment &segment : qAsConst(m_window.taskPanel->segments))
        names << segment.name;
    return names;
}

double MainWindowResultsHost::lineLength() const
{
    double sum = 0;
    // An empty segment list gives 0; segments of length 2.5 and 4 give 6.5.
    for (const TaskSegment &segment : qAsConst(m_window.taskPanel->segments))
        sum += segment.length;
    return sum;
}

double MainWindowResultsHost::icedLength() const
{
    double sum = 0;
    for (const TaskSegment &segment : qAsConst(m_window.taskPanel->segments))
        sum += segment.Lgu;
    return sum;
}

bool MainWindowResultsHost::rectifierRun() const
{
    return m_window.settingsPage->upgRun;
}

bool MainWindowResultsHost::loadSheetWanted() const
{
    return m_window.settingsPage->isChecked(QStringLiteral("CalcWightLoadCheckBox"));
}

double MainWindowResultsHost::spanLength() const
{
    // First entry of the load inputs; sag reads the seventh.
    return m_window.taskState.loadInputs[0];
}

double MainWindowResultsHost::sag() const
{
    return m_window.taskState.loadInputs[6];
}

QVector<std::array<double, 6>> MainWindowResultsHost::loadResults() const
{
    return m_window.taskState.loadResults;
}

bool MainWindowResultsHost::saveTaskToArchive(const QString &reportPath)
{
    return m_window.taskPanel->saveTaskToArchive(reportPath);
}
