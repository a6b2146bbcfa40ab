/*
 * Runs the task page's substation, line and segment table. The two lists only display the line
 * chosen elsewhere: refreshReferenceData rebuilds them from the ids held by g_inputPagesLink, and
 * setting the line restarts the scheme page and reloads the settings page's segments. Segment
 * edits go through the segment editor in "add" or "edit" mode and the ice thickness through the
 * CEdit_Bg dialog; each is preceded by snapshotSegments so typed ice and weather values survive
 * the reload that follows. Deletion writes to LINESEGMENT first and refreshes only on success.
 */
#include "input/CNewTask.h"
#include "ui_CNewTask.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/GuiSettingsFile.h"
#include "data/MainWindowLink.h"
#include "handbook/CsubstationLineForm.h"
#include "handbook/HandbookLink.h"
#include "handbook/SegmentWrites.h"
#include "input/CEdit_Bg.h"
#include "input/CeditLineOnMainForm.h"
#include "input/CschemeSlipTabPage.h"
#include "input/CsettingsTabPage.h"
#include "input/InputPagesLink.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSet>
#include <QSignalBlocker>

namespace {
const int kSavedColumns = 12; // the hidden columns 12 to 14 keep no layout
const int kNameColumn = 1;
const int kThicknessColumn = 10;
const int kDefaultWidths[kSavedColumns] = {50, 300, 80, 100, 80, 100, 80, 60, 100, 100, 80, 100};

CConfiguration *config()
{
    return g_mainWindowLink->config;
}

// The substations a user bound to a network is offered, as in the network tree.
QList<SubstationRec> usersSubstations()
{
    QList<SubstationRec> offered;
    // With g_userStationId 0 every substation is offered; otherwise only those whose bs_id equals
    // it.
    for (const SubstationRec &substation : qAsConst(config()->substations))
        if (g_userStationId == 0 || substation.bs_id == g_userStationId)
            offered << substation;
    return offered;
}
} // namespace

CNewTask::CNewTask(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CNewTask)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    setupTable();
    // The filters catch presses on both lists and double-clicks in the table; the viewport, not
    // the table, receives the mouse events.
    ui->oneSubstationComboBox->installEventFilter(this);
    ui->lineComboBox->installEventFilter(this);
    ui->sublineTableWidget->viewport()->installEventFilter(this);
    clear();
}

CNewTask::~CNewTask()
{
    delete ui;
}

void CNewTask::setupTable()
{
    QHeaderView *header = ui->sublineTableWidget->horizontalHeader();
    // Only the segment name takes the spare width.
    header->setSectionResizeMode(QHeaderView::Stretch);
    // Every saved column but the name becomes user-resizable at its default width; the hidden
    // columns keep Stretch.
    for (int column = 0; column < kSavedColumns; ++column) {
        if (column != kNameColumn)
            header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, kDefaultWidths[column]);
    }
    header->setSectionsMovable(true);
    for (int column = kSavedColumns; column < ui->sublineTableWidget->columnCount(); ++column)
        ui->sublineTableWidget->setColumnHidden(column, true);
    header->setDefaultAlignment(Qt::AlignCenter);
    // Once, here: the user's changes during the run hold until the file is written at exit.
    GuiSettingsFile::applyOrderedColumns(GuiSettingsFile::load(), QStringLiteral("sublineTableWidget"), header);
}

void CNewTask::saveTableState(QXmlStreamWriter &xml) const
{
    // Only the first kSavedColumns columns are written, matching what setupTable restores.
    GuiSettingsFile::writeOrderedColumns(xml, QStringLiteral("sublineTableWidget"),
                                         ui->sublineTableWidget->horizontalHeader(), kSavedColumns);
}

void CNewTask::showEvent(QShowEvent *event)
{
    ui->sublineTableWidget->horizontalHeader()->show();
    QWidget::showEvent(event);
}

void CNewTask::journalInfo(const QString &message)
{
    if (config()->logEnabled)
        m_logger.info(message);
}

void CNewTask::mainJournal(const QString &level, const QString &message) const
{
    if (config()->logEnabled)
        g_inputPagesLink->logger->write(level, message);
}

void CNewTask::updateAddButton()
{
    // Adding needs a chosen line and g_isCalcCreate equal to 1.
    ui->button3->setEnabled(ui->lineComboBox->currentIndex() >= 0 && g_isCalcCreate == 1);
}

void CNewTask::fillSubstations()
{
    config()->loadSubstations();
    {
        const QSignalBlocker blocker(ui->oneSubstationComboBox);
        ui->oneSubstationComboBox->clear();
        for (const SubstationRec &substation : usersSubstations())
            ui->oneSubstationComboBox->addItem(substation.name);
    }
    // Outside the blockers: the line slot gets -1 and returns at once.
    ui->oneSubstationComboBox->setCurrentIndex(-1);
    ui->lineComboBox->setCurrentIndex(-1);
    updateAddButton();
    // No line: no types of scheme to offer.
    g_inputPagesLink->schemePage->clear();
}

void CNewTask::clear()
{
    ui->oneSubstationComboBox->setCurrentIndex(-1);
    ui->lineComboBox->setCurrentIndex(-1);
    // Rows of the last line would still offer their wire types and cells to edit.
    ui->sublineTableWidget->setRowCount(0);
    segments.clear();
    currentRow = -1;
    ui->label2->hide();
    ui->button1->setEnabled(false);
    ui->button2->setEnabled(false);
    updateAddButton();
}

void CNewTask::refreshReferenceData()
{
    journalInfo(QStringLiteral("Обновление справочных данных"));
    CConfiguration *configuration = config();
    configuration->loadSubstations();
    configuration->loadLines();
    configuration->loadLineSegments();

    // Stays -1 when the chosen substation is not among those offered, so the list shows no choice.
    int substation = -1;
    QSet<int> offeredSubstations;
    {
        const QSignalBlocker blocker(ui->oneSubstationComboBox);
        ui->oneSubstationComboBox->clear();
        for (const SubstationRec &each : usersSubstations()) {
            // The offered ids then limit which lines are listed.
            offeredSubstations.insert(each.sbs_id);
            ui->oneSubstationComboBox->addItem(each.name, each.sbs_id);
            if (each.sbs_id == g_inputPagesLink->chosenSubstationId())
                substation = ui->oneSubstationComboBox->count() - 1;
        }
        ui->oneSubstationComboBox->setCurrentIndex(substation);
    }

    const int lineId = g_inputPagesLink->chosenLineId();
    int line = -1;
    int voltageId = -1;
    {
        const QSignalBlocker blocker(ui->lineComboBox);
        ui->lineComboBox->clear();
        for (const LineRec &each : configuration->lines) {
            if (!offeredSubstations.contains(each.sbs_id))
                continue;
            ui->lineComboBox->addItem(each.name, each.l_id);
            if (each.l_id == lineId) {
                line = ui->lineComboBox->count() - 1;
                voltageId = each.vlt_id;
            }
        }
        // After clear() the first addItem made index 0 current; resetting to -1 under the blocker
        // makes the next call a real change, so the line slot runs even when the chosen line is
        // the first item. With no match line stays -1 and the slot does not run.
        ui->lineComboBox->setCurrentIndex(-1);
    }
    // Setting the line from here runs its slot, as a choice in the list would.
    ui->lineComboBox->setCurrentIndex(line);
    updateAddButton();
    // The voltage id is taken only when the line was found in the list.
    if (line >= 0)
        g_inputPagesLink->taskState.lineVoltageId = voltageId;

    PGresult *result = nullptr;
    // The class is read by the chosen id even when the line was not listed; with no row
    // voltageClass is left as it was.
    const int rows = g_dbConnection.execQueryParams(
        QStringLiteral("select voltage.name from voltage, line where voltage.vlt_id=line.vlt_id and l_id=$1"),
        {lineId}, result);
    if (rows > 0) {
        g_inputPagesLink->taskState.voltageClass = cellText(result, 0, 0);
        mainJournal(QStringLiteral("DEBUG"), QStringLiteral("Главная форма: Выбор класса напряжения ВЛ: ")
                                                 + g_inputPagesLink->taskState.voltageClass);
    }
    // The result is released whatever the row count.
    g_dbConnection.clearResult(result);
    loadSegments();
}

void CNewTask::on_lineComboBox_currentIndexChanged(int index)
{
    // Index -1 from clear(), fillSubstations or a line not found does nothing.
    if (index < 0)
        return;
    mainJournal(QStringLiteral("INFO"), QStringLiteral("Главная форма: Выбор линии: ") + ui->lineComboBox->currentText());
    // Another line may take other kinds of scheme: the choice starts again from the types.
    g_inputPagesLink->schemePage->clear();
    g_inputPagesLink->settingsPage->loadSegments();
    g_inputPagesLink->schemePage->fillTypeScheme();
}

void CNewTask::selectArchiveTaskLine()
{
    const int taskId = g_inputPagesLink->taskState.archiveTaskId;
    // 0 means no archived task is being repeated: the lists stay as they are.
    if (taskId == 0)
        return;
    PGresult *result = nullptr;
    if (g_dbConnection.execQueryParams(QStringLiteral("SELECT * FROM TASK WHERE task_id=$1"), {taskId}, result) > 0) {
        // Column 1 of the TASK row is taken as the line id and column 2 of the LINE row as its
        // substation id.
        const int lineId = cellInt(result, 0, 1);
        g_inputPagesLink->setChosenLineId(lineId);
        // Freed before the same pointer takes the LINE query's result; the call after the block
        // frees whichever remains.
        g_dbConnection.clearResult(result);
        if (g_dbConnection.execQueryParams(QStringLiteral("SELECT * FROM LINE WHERE l_id=$1"), {lineId}, result) > 0)
            g_inputPagesLink->setChosenSubstationId(cellInt(result, 0, 2));
    }
    g_dbConnection.clearResult(result);
    // The page refreshes even when no task row was found, from the ids held before.
    refreshReferenceData();
}

QString CNewTask::comboText(const QString &objectName) const
{
    if (objectName == QLatin1String("oneSubstationComboBox"))
        return ui->oneSubstationComboBox->currentText();
    if (objectName == QLatin1String("lineComboBox"))
        return ui->lineComboBox->currentText();
    return QString();
}

bool CNewTask::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == ui->oneSubstationComboBox || watched == ui->lineComboBox) {
        // The two lists only show the chosen line: a press, a key or the wheel
        // must not change them, or the task would show another line than it holds.
        // The line is chosen in the network tree, which a left press opens.
        if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            CsubstationLineForm *tree = g_handbookLink->substationLineForm;
            // lineChoiceMode is set before show so the tree opens for choosing a line.
            tree->lineChoiceMode = 1;
            tree->show();
        }
        // True swallows the event; painting, focus and other events reach the lists as usual.
        return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress
               || type == QEvent::Wheel;
    }
    if (watched == ui->sublineTableWidget->viewport() && type == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex cell = ui->sublineTableWidget->indexAt(mouse->pos());
        // A right double-click on a cell selects its row as a click would and opens the segment
        // editor; anywhere else it is just swallowed.
        if (mouse->button() == Qt::RightButton) {
            if (cell.isValid()) {
                on_sublineTableWidget_cellClicked(cell.row(), cell.column());
                on_button1_clicked();
            }
            return true;
        }
        // A left double-click on the thickness column opens the ice dialog instead of cell
        // editing; other double-clicks go on to the table.
        if (mouse->button() == Qt::LeftButton && cell.isValid() && cell.column() == kThicknessColumn) {
            openIceDialog(cell.row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CNewTask::openIceDialog(int row)
{
    // currentRow is the row CEdit_Bg reads and saves into; the snapshot gives it a segmentIce
    // entry for that row, and caller is set before show because its showEvent tests it.
    currentRow = row;
    snapshotSegments();
    CEdit_Bg *dialog = g_inputPagesLink->iceDialog;
    dialog->caller = QStringLiteral("CNewTask");
    dialog->show();
}

void CNewTask::on_sublineTableWidget_cellClicked(int row, int column)
{
    // Column 0 disables edit and delete and leaves currentRow as it was.
    if (column == 0) {
        ui->button1->setEnabled(false);
        ui->button2->setEnabled(false);
        return;
    }
    mainJournal(QStringLiteral("INFO"),
                QStringLiteral("Главная форма: Редактирование линии, установлено в столбце: ") + QString::number(row));
    currentRow = row;
    ui->button1->setEnabled(true);
    // Delete additionally needs g_isCalcDelete equal to 1.
    ui->button2->setEnabled(g_isCalcDelete == 1);
}

void CNewTask::on_button1_clicked()
{
    if (currentRow < 0 || currentRow >= segments.size())
        return;
    snapshotSegments();
    CeditLineOnMainForm *editor = g_inputPagesLink->segmentEditor;
    // The mode is set before show; CEdit_Bg also reads it to tell an added segment from a table
    // row.
    editor->mode = QStringLiteral("edit");
    editor->show();
}

void CNewTask::on_button3_clicked()
{
    // Without a line an error is shown; with g_isCalcCreate not 1 the click is silently ignored.
    if (ui->lineComboBox->currentIndex() < 0) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Сначала выберите линию."));
        return;
    }
    if (g_isCalcCreate != 1)
        return;
    snapshotSegments();
    CeditLineOnMainForm *editor = g_inputPagesLink->segmentEditor;
    editor->mode = QStringLiteral("add");
    editor->show();
}

void CNewTask::on_button2_clicked()
{
    // Rechecks the row and g_isCalcDelete, then asks before deleting.
    if (currentRow < 0 || currentRow >= segments.size() || g_isCalcDelete != 1)
        return;
    if (QMessageBox::question(this, QStringLiteral("Вопрос"), QStringLiteral("Удалить запись?"),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // A refused delete, or a segment deleted meanwhile or of another network, is said so and changes nothing here.
    if (!writeOneSegment(this, QStringLiteral("DELETE FROM LINESEGMENT"), {}, segments.at(currentRow).l_s_id))
        return;
    // The other segments keep the ice and weather values typed for them.
    snapshotSegments();
    // Order: the lists and table first, then the settings page's segments, then the scheme types.
    refreshReferenceData();
    g_inputPagesLink->settingsPage->loadSegments();
    g_inputPagesLink->schemePage->fillTypeScheme();
}

