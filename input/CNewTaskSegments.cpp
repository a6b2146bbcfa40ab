// The task panel's segment load: the table rows from the chosen line's
// segments, their ice and weather values, the length label and the snapshot
// of the ice values that carries edits across a reload.
#include "input/CNewTask.h"
#include "ui_CNewTask.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CDbReadCheck.h"
#include "data/FormWindows.h"
#include "data/MainWindowLink.h"
#include "input/ArchivedSegments.h"
#include "input/InputNumber.h"
#include "input/InputPagesLink.h"
#include "input/LineSegments.h"
#include "input/SegmentRules.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTableWidgetItem>

namespace {
// CNewTaskCells addresses these same columns by number, so both must change together.
enum Column {
    NumberColumn, NameColumn, LengthColumn, WireTypeColumn, WiresColumn, TemperatureColumn, WindColumn, AngleColumn,
    IcedLengthColumn, IcedShareColumn, ThicknessColumn, IceWeightColumn
};
// Brand class that isProtectionWire compares with c_w_id.
const int kProtectionWireClass = 4;
const double kDefaultThickness = 0.6; // cm, whatever RANGES says for "bg"
const QColor kHeldLengthColour(255, 235, 130);

// One line naming a segment whose stored length the calculation does not use, and both lengths.
QString heldLengthNote(const TaskSegment &segment)
{
    return QStringLiteral("Участок «%1»: длина %2 км, в расчете принята %3 км (допустимо от %4 до %5 км).")
        .arg(segment.name, numberText(segment.storedLength), numberText(segment.length),
             numberText(kShortestSegment), numberText(kLongestSegment));
}

CConfiguration *config()
{
    return g_mainWindowLink->config;
}

// Centred cell; the table owns it once setItem takes it.
QTableWidgetItem *numberItem(double value, bool editable)
{
    auto *item = new QTableWidgetItem(numberText(value));
    item->setTextAlignment(Qt::AlignCenter);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// Takes the class of the first brand whose mk_w_id matches the type's; an unreadable type or a
// brand missing from markWires counts as not a protection wire.
bool isProtectionWire(int t_w_id)
{
    TypeWireRec type;
    if (!CConfiguration::readWireType(t_w_id, type))
        return false;
    for (const MarkWireRec &brand : config()->markWires)
        if (brand.mk_w_id == type.mk_w_id)
            return brand.c_w_id == kProtectionWireClass;
    return false;
}

// The RANGES defaults, and the fixed thickness.
void setDefaults(TaskSegment &segment)
{
    const CConfiguration *configuration = config();
    const QString def = QStringLiteral("def");
    segment.T = configuration->rangeValue(QStringLiteral("T"), def);
    segment.Vv = configuration->rangeValue(QStringLiteral("Vv"), def);
    segment.Ang = configuration->rangeValue(QStringLiteral("Ang"), def);
    segment.Lgu = configuration->rangeValue(QStringLiteral("Lgu"), def);
    segment.gamma = configuration->rangeValue(QStringLiteral("gamma"), def);
    segment.bg = kDefaultThickness;
}

// bg keeps its current value when the record has no thickness text.
void applyIceRecord(TaskSegment &segment, const SegmentIce &ice)
{
    segment.T = inputNumber(ice.T);
    segment.Vv = inputNumber(ice.Vv);
    segment.Ang = inputNumber(ice.Ang);
    segment.Lgu = inputNumber(ice.Lgu);
    segment.gamma = inputNumber(ice.gamma);
    if (!ice.bg.isEmpty())
        segment.bg = inputNumber(ice.bg);
}

// Each archived value replaces the current one only when present, so a partial archive leaves
// defaults in the rest.
void applyArchived(TaskSegment &segment, const ArchivedSegmentValues &archived)
{
    segment.Vv = archived.Vv.value_or(segment.Vv);
    segment.Ang = archived.Ang.value_or(segment.Ang);
    segment.Lgu = archived.Lgu.value_or(segment.Lgu);
    segment.bg = archived.bg.value_or(segment.bg);
    segment.gamma = archived.gamma.value_or(segment.gamma);
    segment.T = archived.T.value_or(segment.T);
}
} // namespace

// With an archiveTaskId that task is read; otherwise, unless valueOfDefault is set, the line's
// newest task by data_calc is row 0. Only row 0, column 2 is parsed. Returns false when no query
// runs or no row comes back, leaving archived untouched.
bool CNewTask::readArchivedSegments(QList<ArchivedSegmentValues> &archived) const
{
    PGresult *result = nullptr;
    int rows = 0;
    const int taskId = g_inputPagesLink->taskState.archiveTaskId;
    if (taskId != 0)
        rows = g_dbConnection.execQueryParams(QStringLiteral("SELECT * FROM TASK WHERE task_id=$1"), {taskId}, result);
    else if (!g_mainWindowLink->valueOfDefault)
        rows = g_dbConnection.execQueryParams(
            QStringLiteral("SELECT * FROM TASK WHERE l_id=$1 order by data_calc desc "),
            {g_inputPagesLink->chosenLineId()}, result);
    else
        return false;
    if (rows > 0)
        archived = parseArchivedSegments(cellText(result, 0, 2));
    g_dbConnection.clearResult(result);
    return rows > 0;
}

void CNewTask::loadSegments()
{
    CDbReadCheck check;
    CConfiguration *configuration = config();
    configuration->loadTypeWiresWithoutTros();
    configuration->loadTypeTros();
    configuration->loadMarkWires();

    QTableWidget *table = ui->sublineTableWidget;
    // Blocked for the whole rebuild, so setting items does not fire cellChanged and write to the
    // database.
    const QSignalBlocker blocker(table);
    segments.clear();
    // editedSegment gives null until a row is chosen again.
    currentRow = -1;
    table->clearSelection();
    table->setRowCount(0);
    ui->button1->setEnabled(false);
    ui->button2->setEnabled(false);

    const QList<LineSegmentRec> rows = lineSegmentsOf(g_inputPagesLink->chosenLineId());
    // A failed read leaves segmentIce for a later load.
    if (check.failed()) {
        abandonSegmentLoad(check);
        return;
    }
    if (rows.isEmpty()) {
        segmentIce.clear();
        updateLengthLabel();
        return;
    }

    // Ice values edited in this task come first; otherwise an archived task may give them.
    QList<ArchivedSegmentValues> archived;
    // The archive is read only when no ice values wait in segmentIce. A count mismatch is refused
    // only while restoring from the archive; otherwise archived values go by row index to as many
    // rows as both have.
    if (segmentIce.isEmpty() && readArchivedSegments(archived) && g_inputPagesLink->archiveRestoring == 1
        && archived.size() != rows.size()) {
        // The archive's window, not this page, is the one in use during a repeat.
        QMessageBox::critical(messageParent(this), QStringLiteral("Ошибка"),
                              QStringLiteral("Восстановление из архива невозможно:\n"
                                             "в задаче участков линии: %1, у линии сейчас: %2.")
                                  .arg(archived.size())
                                  .arg(rows.size()));
        // segmentIce is left as it is on this path.
        g_mainWindowLink->newCalculation();
        return;
    }

    table->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        TaskSegment segment;
        segment.l_s_id = rows.at(i).l_s_id;
        segment.name = rows.at(i).name;
        segment.l_id = rows.at(i).l_id;
        segment.storedLength = rows.at(i).length;
        // length is the held value the calculation uses; storedLength keeps the row's own for the
        // note and the highlight.
        segment.length = heldSegmentLength(segment.storedLength);
        segment.p_count = static_cast<int>(rows.at(i).p_count);
        segment.t_w_id = rows.at(i).t_w_id;
        addSegmentRow(i, segment, archived);
    }
    // Reading wire types while building rows can fail too, so the check is repeated.
    if (check.failed()) {
        abandonSegmentLoad(check);
        return;
    }
    // Used up once the rows hold its values; the next edit takes a new snapshot.
    segmentIce.clear();
    updateLengthLabel();
}

void CNewTask::abandonSegmentLoad(CDbReadCheck &check)
{
    // No half-read line; the values typed for its segments wait for a load that can read them.
    ui->sublineTableWidget->setRowCount(0);
    segments.clear();
    updateLengthLabel();
    check.report(this);
}

// Appends in row order, so segments[i] is table row i, which cell edits and the editor's
// currentRow rely on. Ice values come from a waiting record with the same l_s_id (the last match
// wins), else from archived by row, else the RANGES defaults remain.
void CNewTask::addSegmentRow(int row, TaskSegment segment, const QList<ArchivedSegmentValues> &archived)
{
    QTableWidget *table = ui->sublineTableWidget;
    const bool segmentEditable = g_isCalcEdit == 1;

    setDefaults(segment);
    if (!segmentIce.isEmpty()) {
        for (const SegmentIce &ice : qAsConst(segmentIce))
            if (ice.l_s_id == segment.l_s_id)
                applyIceRecord(segment, ice);
    } else if (row < archived.size()) {
        applyArchived(segment, archived.at(row));
    }
    segment.Lgu = heldIcedLength(segment.Lgu, segment.length);

    table->setItem(row, NumberColumn, new QTableWidgetItem(QString::number(row + 1)));
    auto *name = new QTableWidgetItem(segment.name);
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    table->setItem(row, NameColumn, name);
    QTableWidgetItem *length = numberItem(segment.length, segmentEditable);
    // The calculation holds the length to its range; the cell says so.
    if (segment.length != segment.storedLength) {
        length->setBackground(kHeldLengthColour);
        length->setToolTip(heldLengthNote(segment));
    }
    table->setItem(row, LengthColumn, length);

    auto *types = new QComboBox;
    const CConfiguration *configuration = config();
    const QList<TypeWireRec> &offered =
        isProtectionWire(segment.t_w_id) ? configuration->typeTros : configuration->typeWires;
    for (const TypeWireRec &type : offered)
        types->addItem(type.name, type.t_w_id);
    // A type not in the offered list gives findData -1, leaving no selection.
    types->setCurrentIndex(types->findData(segment.t_w_id));
    types->setEnabled(segmentEditable);
    // Connected after the initial selection, so building the row does not call wireTypeChanged;
    // the captured row holds until the next load rebuilds the combos.
    connect(types, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, row] { wireTypeChanged(row); });
    table->setCellWidget(row, WireTypeColumn, types);
    // Wide enough for the longest name offered, such as "АС-300/48".
    QHeaderView *header = table->horizontalHeader();
    // The section only grows, to the widest combo seen.
    header->resizeSection(WireTypeColumn, qMax(header->sectionSize(WireTypeColumn), types->sizeHint().width()));

    table->setItem(row, WiresColumn, numberItem(segment.p_count, segmentEditable));
    table->setItem(row, TemperatureColumn, numberItem(segment.T, true));
    table->setItem(row, WindColumn, numberItem(segment.Vv, true));
    table->setItem(row, AngleColumn, numberItem(segment.Ang, true));
    table->setItem(row, IcedLengthColumn, numberItem(segment.Lgu, true));
    // 2 km iced on 8 km shows 25.
    table->setItem(row, IcedShareColumn, numberItem(segment.Lgu / segment.length * 100.0, true));
    table->setItem(row, ThicknessColumn, numberItem(segment.bg, false));
    table->setItem(row, IceWeightColumn, numberItem(segment.gamma, true));
    segments.append(segment);
}

// Totals use held lengths: segments of 3 and 5 km give 8 km; each held segment adds its note line.
void CNewTask::updateLengthLabel()
{
    double total = 0.0;
    double iced = 0.0;
    for (const TaskSegment &segment : qAsConst(segments)) {
        total += segment.length;
        iced += segment.Lgu;
    }
    QString text = QStringLiteral("Протяженность линии: ") + numberText(total)
                   + QStringLiteral(" км.\nПротяженность гололеда: ") + numberText(iced) + QStringLiteral(" км.");
    for (const TaskSegment &segment : qAsConst(segments))
        if (segment.length != segment.storedLength)
            text += QLatin1Char('\n') + heldLengthNote(segment);
    ui->label2->setText(text);
    ui->label2->show();
}

// Stores each row's values as text keyed by l_s_id; addSegmentRow parses them back at the next
// load, so editing one row keeps every other row's values.
void CNewTask::snapshotSegments()
{
    segmentIce.clear();
    for (const TaskSegment &segment : qAsConst(segments)) {
        SegmentIce ice;
        ice.l_s_id = segment.l_s_id;
        ice.T = numberText(segment.T);
        ice.Vv = numberText(segment.Vv);
        ice.Ang = numberText(segment.Ang);
        ice.Lgu = numberText(segment.Lgu);
        ice.bg = numberText(segment.bg);
        ice.gamma = numberText(segment.gamma);
        segmentIce.append(ice);
    }
}
