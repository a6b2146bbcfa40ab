/*
 * Fills and drives the archive table. loadTasks runs one query joining tasks with their lines,
 * schemes and substations, limited to the user's network when g_userStationId is set, and builds
 * one row per task from a tick box and read-only cells. The columns after the first seven are
 * hidden; they carry the task id, report path and substation for the row commands and for sorting.
 * placeRowButtons creates the row buttons lazily, on scrolling, re-layout and viewport resizes.
 * Sorting follows the bottom bar's check box and combo box, which sectionClicked keeps in step
 * with header clicks. The find button searches the column of the sort indicator, resuming after
 * the last match.
 */
#include "exchange/CarchiveTaskForm.h"
#include "ui_CarchiveTaskForm.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CDbReadCheck.h"
#include "data/CurrentUser.h"
#include "data/GuiSettingsFile.h"
#include "data/MainWindowLink.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QScrollBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QXmlStreamWriter>

namespace {

// Columns from kShownColumns up to ColumnCount are hidden by loadGuiSettings.
enum Column {
    TickColumn = 0,
    DateColumn = 1,
    LineColumn = 2,
    CommentColumn = 3,
    SchemeColumn = 4,
    OpenColumn = 5,
    RepeatColumn = 6,
    TaskIdColumn = 7,
    ReportColumn = 8,
    SubstationColumn = 9,
    ColumnCount = 11
};

// Columns 0 to 6 as the window opens before gui.ini is read; column 1 stretches.
const int kDefaultWidths[] = {30, 150, 195, 212, 100, 100, 100};
// Also bounds how many widths saveGuiSettings writes.
const int kShownColumns = 7;

const QString kColumnsElement = QStringLiteral("archiveTaskForm_TableWidget1");
const QString kWindowElement = QStringLiteral("archiveTaskForm_Form");

// loadTasks reads the result by position: 0 date, 1 task id, 2 report path, 3 comment, 4 line
// name, 5 scheme description, 6 substation name, 7 tower data. The trailing space lets a WHERE or
// ORDER BY be appended.
const QString kSelect = QStringLiteral(
    "SELECT T.data_calc, T.task_id, T.culc_rezalt, T.createComment, L.name, S.description, SS.name As s_name, "
    "T.opory FROM TASK T JOIN LINE L ON T.l_id = L.l_id JOIN SCHEME S ON T.scheme_id = S.scheme_id "
    "JOIN SUBSTATION SS ON L.sbs_id = SS.sbs_id ");

// The sort key of each item of the bottom bar's combo box.
int comboColumn(int index)
{
    // Item 2 sorts by the substation column, which is hidden.
    switch (index) {
    case 0:
        return DateColumn;
    case 1:
        return LineColumn;
    case 2:
        return SubstationColumn;
    case 3:
        return SchemeColumn;
    default:
        return -1;
    }
}

// The reverse of comboColumn for the headers that can be clicked; any other column leaves the
// combo box as it is.
int columnCombo(int column)
{
    switch (column) {
    case DateColumn:
        return 0;
    case LineColumn:
        return 1;
    case SchemeColumn:
        return 3;
    default:
        return -1;
    }
}

QTableWidgetItem *textItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    // Clearing the editable flag stops double-clicks from editing the cell; comments change
    // through the cell-click handler instead.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

CarchiveTaskForm::CarchiveTaskForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CarchiveTaskForm)
{
    ui->setupUi(this);
    QTableWidget *table = ui->tableWidget1;
    // A row is at least as high as its buttons, which come after the rows are fitted.
    table->verticalHeader()->setMinimumSectionSize(QPushButton(QStringLiteral("Повторить"), this).sizeHint().height());
    // Scrolling and re-layouts, which sorting causes, bring rows without buttons into view.
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, &CarchiveTaskForm::placeRowButtons);
    connect(table->model(), &QAbstractItemModel::layoutChanged, this, &CarchiveTaskForm::placeRowButtons);
    // Lets eventFilter see viewport resizes, which can also reveal rows.
    table->viewport()->installEventFilter(this);
    loadGuiSettings();
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    // Stays disabled until a tick is set.
    ui->deleteButton->setEnabled(false);
}

CarchiveTaskForm::~CarchiveTaskForm()
{
    delete ui;
}

void CarchiveTaskForm::loadGuiSettings()
{
    QHeaderView *header = ui->tableWidget1->horizontalHeader();
    // Every section stretches first, then each shown column except the date is switched back to
    // interactive, so only the date column takes up the spare width.
    header->setSectionResizeMode(QHeaderView::Stretch);
    for (int column = 0; column < kShownColumns; ++column) {
        if (column != DateColumn)
            header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, kDefaultWidths[column]);
    }
    // Columns 7 to 10 hold data for the commands and are never shown.
    for (int column = kShownColumns; column < ColumnCount; ++column)
        ui->tableWidget1->setColumnHidden(column, true);
    connect(header, &QHeaderView::sectionClicked, this, &CarchiveTaskForm::sectionClicked);

    m_guiSettings = GuiSettingsFile::load();
    // When no settings were loaded, the default widths set above remain.
    if (m_guiSettings.isNull())
        return;
    GuiSettingsFile::applyColumnWidths(m_guiSettings, kColumnsElement, header);
    GuiSettingsFile::applyWindowSize(m_guiSettings, kWindowElement, this);
}

void CarchiveTaskForm::saveGuiSettings(QXmlStreamWriter &xml) const
{
    // Only the shown columns are written, matching what applyColumnWidths reads from the same
    // element.
    GuiSettingsFile::writeColumns(xml, kColumnsElement, ui->tableWidget1->horizontalHeader(), kShownColumns);
    GuiSettingsFile::writeWindowSize(xml, kWindowElement, this);
}

void CarchiveTaskForm::journal(const QString &level, const QString &message)
{
    // Nothing is written unless logging is enabled in the configuration.
    if (g_mainWindowLink->config->logEnabled)
        logger.write(level, message);
}

void CarchiveTaskForm::showEvent(QShowEvent *event)
{
    journal(QStringLiteral("INFO"), QStringLiteral("Архив задач: Инициализация компонентов"));
    ui->tableWidget1->horizontalHeader()->setVisible(true);
    // The delete button is visible only when the user has the delete right.
    ui->deleteButton->setVisible(g_isCalcDelete != 0);
    // Reloaded on each showing, so the table reflects tasks saved since the last time.
    refill();
    // A search after reopening starts again from the top.
    findStartRow = 0;
    QWidget::showEvent(event);
}

void CarchiveTaskForm::refill()
{
    // With sorting on, setting items could move rows while they are filled by index.
    ui->tableWidget1->setSortingEnabled(false);
    loadTasks();
    applySortState();
}

void CarchiveTaskForm::loadTasks()
{
    QTableWidget *table = ui->tableWidget1;
    ui->deleteButton->setEnabled(false);
    table->setUpdatesEnabled(false);
    PGresult *result = nullptr;
    int rows = 0;
    // A query the server refused lists nothing too: told apart from an empty archive.
    CDbReadCheck check;
    {
        // Filling emits no change of ticks; the rows are filled in place, sorting is off.
        const QSignalBlocker blocker(table);
        table->setRowCount(0);
        // A user not bound to a network (id 0) sees every task; otherwise only tasks whose
        // substation belongs to that network are listed.
        rows = g_userStationId == 0
                   ? g_dbConnection.execQueryParams(kSelect + QStringLiteral("ORDER BY data_calc DESC"), {}, result)
                   : g_dbConnection.execQueryParams(
                         kSelect + QStringLiteral("Where SS.bs_id=$1 ORDER BY data_calc DESC"), {g_userStationId},
                         result);
        // A failed query (-1) leaves an empty table; the loop below then does nothing.
        table->setRowCount(qMax(rows, 0));
        for (int row = 0; row < rows; ++row) {
            auto *tick = new QTableWidgetItem();
            tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            tick->setCheckState(Qt::Unchecked);
            table->setItem(row, TickColumn, tick);
            table->setItem(row, DateColumn, textItem(cellText(result, row, 0)));
            table->setItem(row, LineColumn, textItem(cellText(result, row, 4)));
            table->setItem(row, CommentColumn, textItem(cellText(result, row, 3)));
            table->setItem(row, SchemeColumn, textItem(cellText(result, row, 5)));
            table->setItem(row, TaskIdColumn, textItem(cellText(result, row, 1)));
            table->setItem(row, ReportColumn, textItem(cellText(result, row, 2)));
            table->setItem(row, SubstationColumn, textItem(cellText(result, row, 6)));
            // A task without tower data is completed when it is repeated.
            if (cellText(result, row, 7).isEmpty())
                for (int column = TickColumn; column <= SchemeColumn; ++column)
                    table->item(row, column)->setBackground(Qt::yellow);
        }
        g_dbConnection.clearResult(result);
    }
    // Rows are fitted before buttons are placed, so placeRowButtons sees the real visible range.
    table->resizeRowsToContents();
    table->horizontalHeader()->setSortIndicator(DateColumn, Qt::AscendingOrder);
    placeRowButtons();
    table->setUpdatesEnabled(true);

    // Success needs both a query that ran and a check that saw no failure.
    if (rows >= 0 && !check.failed())
        return;
    journal(QStringLiteral("ERROR"), QStringLiteral("Архив задач: Ошибка при загрузке БД."));
    // A query that ran but was flagged by the check is reported by the check; a refused query gets
    // the general message.
    if (rows >= 0)
        check.report(this);
    else
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Возникла ошибка при загрузки из БД, обратитесь в службу технической "
                                             "поддержки"));
}

void CarchiveTaskForm::placeRowButtons()
{
    QTableWidget *table = ui->tableWidget1;
    const int rows = table->rowCount();
    if (rows == 0)
        return;
    // rowAt returns -1 above the first row, so the start is clamped to 0.
    const int first = qMax(table->rowAt(0), 0);
    const int last = table->rowAt(table->viewport()->height() - 1);
    // last is -1 when the viewport reaches past the last row; then every row to the end gets
    // buttons, so with 5 rows in a tall view rows 0 to 4 are filled.
    for (int row = first; row <= (last < 0 ? rows - 1 : last); ++row) {
        // A row with a repeat button already has both buttons and is skipped.
        if (table->cellWidget(row, RepeatColumn))
            continue;
        // The buttons carry their record in their names, so sorting may move the rows.
        auto *open = new QPushButton(QStringLiteral("Открыть"));
        // The report path is carried in the object name and read back by Open_Button_cellClicked.
        open->setObjectName(table->item(row, ReportColumn)->text());
        connect(open, &QPushButton::clicked, this, &CarchiveTaskForm::Open_Button_cellClicked);
        table->setCellWidget(row, OpenColumn, open);
        auto *repeat = new QPushButton(QStringLiteral("Повторить"));
        // The task id is carried the same way for Calc_Button_cellClicked.
        repeat->setObjectName(table->item(row, TaskIdColumn)->text());
        connect(repeat, &QPushButton::clicked, this, &CarchiveTaskForm::Calc_Button_cellClicked);
        table->setCellWidget(row, RepeatColumn, repeat);
    }
}

bool CarchiveTaskForm::eventFilter(QObject *watched, QEvent *event)
{
    // The event is always passed on, so the viewport still handles its resize.
    if (watched == ui->tableWidget1->viewport() && event->type() == QEvent::Resize)
        placeRowButtons();
    return QWidget::eventFilter(watched, event);
}

void CarchiveTaskForm::setCommentCell(int row, const QString &text)
{
    if (QTableWidgetItem *item = ui->tableWidget1->item(row, CommentColumn)) {
        item->setText(text);
        // New text can change the row height, which changes which rows are in view.
        ui->tableWidget1->resizeRowToContents(row);
        placeRowButtons();
    }
}

void CarchiveTaskForm::on_checkBox_stateChanged(int)
{
    applySortState();
}

void CarchiveTaskForm::applySortState()
{
    QTableWidget *table = ui->tableWidget1;
    if (ui->checkBox->isChecked()) {
        table->setSortingEnabled(true);
        // The combo box's choice is applied again, since the sort key may have changed while
        // sorting was off.
        on_comboBox_currentIndexChanged(ui->comboBox->currentIndex());
    } else {
        // With sorting on, this orders the rows by date, oldest first, before it goes off.
        table->horizontalHeader()->setSortIndicator(DateColumn, Qt::AscendingOrder);
        table->setSortingEnabled(false);
    }
}

void CarchiveTaskForm::on_comboBox_currentIndexChanged(int index)
{
    const int column = comboColumn(index);
    // With sorting on, moving the indicator sorts the table; with sorting off it only moves the
    // indicator, which the search then uses.
    if (column >= 0)
        ui->tableWidget1->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

void CarchiveTaskForm::sectionClicked(int column)
{
    // Header clicks change the combo box only while sorting is on.
    if (!ui->checkBox->isChecked())
        return;
    const int index = columnCombo(column);
    if (index < 0)
        return;
    // Blocked so the combo slot does not run; it would reset the order the header click chose to
    // ascending.
    const QSignalBlocker blocker(ui->comboBox);
    ui->comboBox->setCurrentIndex(index);
}

void CarchiveTaskForm::on_FindButton_clicked()
{
    QTableWidget *table = ui->tableWidget1;
    // The column of the sort indicator: the last sort key chosen or header clicked.
    const int column = table->horizontalHeader()->sortIndicatorSection();
    const QString text = ui->Find_lineEdit->text();
    // Only a changed search text restarts the search from the top.
    if (text != lastSearchText)
        findStartRow = 0;
    lastSearchText = text;

    const QString wanted = text.toLower();
    const int rows = table->rowCount();
    // The match is a case-insensitive substring of the cell's text.
    for (int row = findStartRow; row < rows; ++row) {
        const QTableWidgetItem *item = table->item(row, column);
        if (!item || !item->text().toLower().contains(wanted))
            continue;
        table->setCurrentCell(row, column);
        // After a match in the last row, the next search wraps to row 0; with 10 rows, a match in
        // row 9 sets the start back to 0.
        findStartRow = row + 1 < rows ? row + 1 : 0;
        return;
    }
    // With no match below the start row, the next search starts again from the top.
    findStartRow = 0;
}

void CarchiveTaskForm::on_closeButton_clicked()
{
    journal(QStringLiteral("INFO"), QStringLiteral("Архив задач: Закрытие формы"));
    // The window is only hidden; showEvent reloads the table when it is shown again.
    hide();
}
