// Edits in the task panel's segment table: the segment's own columns go into
// LINESEGMENT, the ice and weather columns into the task's ice record; every
// edit ends in a reload of both segment tables.
#include "input/CNewTask.h"
#include "ui_CNewTask.h"

#include "data/CConfiguration.h"
#include "data/MainWindowLink.h"
#include "data/RangeCheck.h"
#include "data/UserNumber.h"
#include "input/CsettingsTabPage.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"
#include "input/SegmentRules.h"

#include <QComboBox>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTableWidgetItem>

void CNewTask::on_sublineTableWidget_cellChanged(int row, int column)
{
    if (row < 0 || row >= segments.size())
        return;
    currentRow = row;
    snapshotSegments();
    SegmentIce ice = segmentIce.at(row);
    const TaskSegment segment = segments.at(row);
    const QTableWidgetItem *cell = ui->sublineTableWidget->item(row, column);
    const QString typed = cell ? QString(cell->text()).replace(QLatin1Char(','), QLatin1Char('.')) : QString();
    const double value = inputNumber(typed);
    const bool segmentEditable = g_isCalcEdit == 1;

    switch (column) {
    case 2: {
        bool isNumber = false;
        const double length = heldSegmentLength(parseUserNumber(typed, &isNumber));
        // A text that is no number changes nothing; the reload shows the stored length.
        if (!segmentEditable || !isNumber)
            break;
        {
            const QSignalBlocker blocker(ui->sublineTableWidget);
            ui->sublineTableWidget->item(row, column)->setText(numberText(length));
        }
        if (changeSegments(QStringLiteral("UPDATE LINESEGMENT SET length=$1 WHERE l_s_id=$2"),
                           {length, segment.l_s_id}))
            ice.Lgu = numberText(segment.Lgu / segment.length * length); // the iced share stays
        break;
    }
    case 4: {
        int wires = 0;
        if (segmentEditable && readWiresPerPhase(typed, wires))
            changeSegments(QStringLiteral("UPDATE LINESEGMENT SET p_count=$1 WHERE l_s_id=$2"),
                           {wires, segment.l_s_id});
        break;
    }
    case 5:
        ice.T = typed;
        checkValueInRanges(QStringLiteral("T"), value, row, column);
        break;
    case 6:
        ice.Vv = typed;
        checkValueInRanges(QStringLiteral("Vv"), value, row, column);
        break;
    case 7:
        ice.Ang = typed;
        checkValueInRanges(QStringLiteral("Ang"), value, row, column);
        break;
    case 8:
        checkValueInRanges(QStringLiteral("Lgu"), value, row, column);
        ice.Lgu = numberText(heldIcedLength(value, segment.length));
        break;
    case 9:
        checkValueInRanges(QStringLiteral("Lgu_pr"), value, row, column);
        ice.Lgu = numberText(heldIcedLength(value / 100.0 * segment.length, segment.length));
        break;
    case 11:
        ice.gamma = typed;
        break;
    default:
        break;
    }
    segmentIce[row] = ice;
    loadSegments();
    g_inputPagesLink->settingsPage->loadSegments();
}

void CNewTask::wireTypeChanged(int row)
{
    const auto *types = qobject_cast<QComboBox *>(ui->sublineTableWidget->cellWidget(row, 3));
    if (!types || row >= segments.size() || g_isCalcEdit != 1)
        return;
    currentRow = row;
    snapshotSegments();
    changeSegments(QStringLiteral("UPDATE LINESEGMENT SET t_w_id=$1 WHERE l_s_id=$2"),
                   {types->currentData().toInt(), segments.at(row).l_s_id});
    loadSegments();
    g_inputPagesLink->settingsPage->loadSegments();
}

void CNewTask::checkValueInRanges(const QString &name, double value, int row, int column)
{
    const CConfiguration *config = g_mainWindowLink->config;
    const RangeRec *range = findRange(config->ranges, name);
    if (!range)
        return;
    QTableWidgetItem *cell = ui->sublineTableWidget->item(row, column);
    if (config->checkRanges && cell) {
        const QSignalBlocker blocker(ui->sublineTableWidget);
        if (isOutsideRange(*range, value)) {
            QMessageBox::warning(this, QStringLiteral("Внимание"), outOfRangeText(*range));
            cell->setBackground(QColor(255, 0, 0));
        } else {
            cell->setForeground(QColor(0, 0, 0));
        }
    }
    mainJournal(QStringLiteral("INFO"), QStringLiteral("Главная форма: Установлено в компоненте: ") + name
                                             + QStringLiteral(", значение: ") + numberText(value));
}
