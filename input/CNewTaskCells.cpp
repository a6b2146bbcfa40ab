// Edits in the task panel's segment table: the segment's own columns go into
// LINESEGMENT, the ice and weather columns into the task's ice record; every
// edit ends in a reload of both segment tables.
#include "input/CNewTask.h"
#include "ui_CNewTask.h"

#include "data/CConfiguration.h"
#include "data/MainWindowLink.h"
#include "data/RangeCheck.h"
#include "data/UserNumber.h"
#include "handbook/SegmentWrites.h"
#include "input/CsettingsTabPage.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"
#include "input/SegmentRules.h"

#include <QComboBox>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTableWidgetItem>

#include <algorithm>
#include <iterator>

namespace {
// Columns 5 to 9 are temperature, wind, angle, iced length and iced share, matching the Column
// enum of the segment load; both must change together.
enum Column { LengthColumn = 2, WiresColumn = 4, IceWeightColumn = 11 };
// The number, name, wire type and thickness columns (0, 1, 3, 10) are absent, so an edit there is
// dropped.
const int kNumberColumns[] = {LengthColumn, WiresColumn, 5, 6, 7, 8, 9, IceWeightColumn};
}

// Returns false for columns outside kNumberColumns, so the caller takes no action. The header
// caption, with line breaks made spaces, names the field in warnings; the wires column is read as
// a count per phase, every other column as a number.
bool CNewTask::readCellNumber(int column, const QString &typed, double &value, int &wires)
{
    if (std::find(std::begin(kNumberColumns), std::end(kNumberColumns), column) == std::end(kNumberColumns))
        return false;
    const QString caption =
        ui->sublineTableWidget->horizontalHeaderItem(column)->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (column != WiresColumn)
        return readNumberText(this, typed, caption, value);
    if (readWiresPerPhase(typed, wires))
        return true;
    warnNoNumber(this, caption);
    return false;
}

// snapshotSegments copies every row's ice values into segmentIce first, so the reload re-applies
// them by l_s_id instead of archived or default ones; only the edited row's record is replaced.
void CNewTask::on_sublineTableWidget_cellChanged(int row, int column)
{
    if (row < 0 || row >= segments.size())
        return;
    currentRow = row;
    snapshotSegments();
    SegmentIce ice = segmentIce.at(row);
    const TaskSegment segment = segments.at(row);
    const QTableWidgetItem *cell = ui->sublineTableWidget->item(row, column);
    // "1,5" becomes "1.5" and is kept that way in the ice record.
    const QString typed = cell ? QString(cell->text()).replace(QLatin1Char(','), QLatin1Char('.')) : QString();
    const bool segmentEditable = g_isCalcEdit == 1;

    // A text that is no number is refused; the reload below brings the old value back.
    double value = 0.0;
    int wires = 0;
    const int action = readCellNumber(column, typed, value, wires) ? column : -1;
    switch (action) {
    case LengthColumn: {
        // Held to the allowed range; with no edit right it is dropped and the reload shows the
        // stored length.
        const double length = heldSegmentLength(value);
        if (!segmentEditable)
            break;
        {
            // Blocked so setting the held text does not re-enter this slot.
            const QSignalBlocker blocker(ui->sublineTableWidget);
            ui->sublineTableWidget->item(row, column)->setText(numberText(length));
        }
        // Scaled only after a successful write: 2 km iced on 8 km, new length 4 km, gives 1 km.
        if (writeOneSegment(this, QStringLiteral("UPDATE LINESEGMENT SET length=$1"), {length}, segment.l_s_id))
            ice.Lgu = numberText(segment.Lgu / segment.length * length); // the iced share stays
        break;
    }
    case WiresColumn:
        if (segmentEditable)
            writeOneSegment(this, QStringLiteral("UPDATE LINESEGMENT SET p_count=$1"), {wires}, segment.l_s_id);
        break;
    // Range checks only warn and journal; they never refuse the typed text.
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
        // The share becomes km: 25 % of an 8 km segment gives 2 km, then held to the length.
        ice.Lgu = numberText(heldIcedLength(value / 100.0 * segment.length, segment.length));
        break;
    case IceWeightColumn:
        ice.gamma = typed;
        break;
    default:
        break;
    }
    // The record goes back at its row, which matches the snapshot order; loadSegments then
    // consumes segmentIce.
    segmentIce[row] = ice;
    loadSegments();
    g_inputPagesLink->settingsPage->loadSegments();
}

// Writes a row's new wire type only with the edit right; the snapshot keeps all rows' ice values
// across the reload.
void CNewTask::wireTypeChanged(int row)
{
    const auto *types = qobject_cast<QComboBox *>(ui->sublineTableWidget->cellWidget(row, 3));
    if (!types || row >= segments.size() || g_isCalcEdit != 1)
        return;
    currentRow = row;
    snapshotSegments();
    writeOneSegment(this, QStringLiteral("UPDATE LINESEGMENT SET t_w_id=$1"), {types->currentData().toInt()},
                    segments.at(row).l_s_id);
    loadSegments();
    g_inputPagesLink->settingsPage->loadSegments();
}

// Without a RANGES entry for the name there is neither a mark nor a journal line; the cell is
// marked only while range checking is on, but the journal line is written in or out of range.
void CNewTask::checkValueInRanges(const QString &name, double value, int row, int column)
{
    const CConfiguration *config = g_mainWindowLink->config;
    const RangeRec *range = findRange(config->ranges, name);
    if (!range)
        return;
    QTableWidgetItem *cell = ui->sublineTableWidget->item(row, column);
    if (config->checkRanges && cell) {
        // Colour changes emit cellChanged too; the blocker keeps them out of the edit slot.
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
