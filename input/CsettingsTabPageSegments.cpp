// The segment table of the settings page: its columns, the load from the
// chosen line's segments, the per-row button and the rows' Xуд cells.
#include "input/CsettingsTabPage.h"
#include "ui_CsettingsTabPage.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CLogger.h"
#include "input/CxydForm.h"
#include "input/InputPagesLink.h"
#include "input/LineSegments.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidgetItem>

namespace {

// Columns from FirstHiddenColumn on hold copies of the row's values for the hidden part of the
// table. loadSegments fills thirteen of them, in header order from sal to R2.
enum Column { NumberColumn, NameColumn, TypeColumn, WiresColumn, ReactanceColumn, ButtonColumn, FirstHiddenColumn };

QTableWidgetItem *centredItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Copies the wire type's row into row; false when the type has no row.
bool readWireType(SegmentRow &row)
{
    // When the type has no row, every field of row except its ids stays at its default.
    TypeWireRec type;
    if (!CConfiguration::readWireType(row.t_w_id, type))
        return false;
    row.storedWireType = type;
    row.typeId = storedWireTypeId(type.t_w_id);
    row.typeName = type.name;
    row.mk_w_id = type.mk_w_id;
    row.SAl = type.SAl;
    row.Sst = type.Sst;
    row.mAl = type.mAl;
    row.mst = type.mst;
    row.dpr = type.dpr;
    row.r20 = type.r20;
    row.b = type.b;
    row.dst = type.dst;
    row.maxTempInLongTime = type.maxTempInLongTime;
    return true;
}

// The wire class of the brand as text; empty when the brand has no row.
QString brandClass(int mk_w_id)
{
    // Column 3 of the MARKWIRES row, read by position. If several rows came back, the last one
    // would win.
    PGresult *result = nullptr;
    const int rows = g_dbConnection.execQueryParams(QStringLiteral("SELECT * FROM MARKWIRES WHERE mk_w_id=$1"),
                                                    {mk_w_id}, result);
    QString wireClass;
    for (int r = 0; r < rows; ++r)
        wireClass = cellText(result, r, 3);
    g_dbConnection.clearResult(result);
    return wireClass;
}

} // namespace

// Every section stretches except five, which are switched to fixed start widths the user can drag.
// The name column takes the remaining width.
void CsettingsTabPage::prepareSegmentTable()
{
    QTableWidget *table = ui->xUdDataTableWidget;
    const QStringList headers = {
        QStringLiteral("№"),     QStringLiteral("Участок"), QStringLiteral("Тип \nпровода"),
        QStringLiteral("Проводов\nв фазе"), QStringLiteral("Xуд, \nОм/км"), QString(),
        QStringLiteral("sal"),   QStringLiteral("sst"),     QStringLiteral("mal"),
        QStringLiteral("mst"),   QStringLiteral("r20"),     QStringLiteral("b"),
        QStringLiteral("markwires"), QStringLiteral("dpr"), QStringLiteral("I"),
        QStringLiteral("R"),     QStringLiteral("X"),       QStringLiteral("R1"),
        QStringLiteral("R2"),    QStringLiteral("vect")};
    table->setColumnCount(headers.size());
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    const QList<QPair<int, int>> widths = {
        {NumberColumn, 10}, {TypeColumn, 90}, {WiresColumn, 80}, {ReactanceColumn, 80}, {ButtonColumn, 90}};
    for (const auto &width : widths) {
        header->setSectionResizeMode(width.first, QHeaderView::Interactive);
        table->setColumnWidth(width.first, width.second);
    }
    for (int column = FirstHiddenColumn; column < headers.size(); ++column)
        table->setColumnHidden(column, true);
}

void CsettingsTabPage::showSchemeCaption()
{
    ui->label28->setText(schemeTitle.isEmpty() ? QStringLiteral("Схема: не выбрана")
                                               : QStringLiteral("Схема: ") + schemeTitle);
}

// Rebuilds rows and table from scratch for the chosen line. lineWireClass ends as the class of the
// last row whose brand has one. Each button's object name is its row index, which
// Calc_Button_cellClicked reads back.
void CsettingsTabPage::loadSegments()
{
    showSchemeCaption();
    segmentRows.clear();
    // Nothing of the previous line may survive into this one.
    g_inputPagesLink->lineWireClass.clear();
    QTableWidget *table = ui->xUdDataTableWidget;
    table->setRowCount(0);

    const QList<LineSegmentRec> segments = lineSegmentsOf(g_inputPagesLink->chosenLineId());
    table->setRowCount(segments.size());
    for (int i = 0; i < segments.size(); ++i) {
        SegmentRow row;
        row.l_s_id = segments.at(i).l_s_id;
        row.name = segments.at(i).name;
        row.l_id = segments.at(i).l_id;
        row.length = segments.at(i).length;
        row.p_count = static_cast<int>(segments.at(i).p_count);
        row.t_w_id = segments.at(i).t_w_id;

        table->setItem(i, NumberColumn, new QTableWidgetItem(QString::number(i + 1)));
        table->setItem(i, NameColumn, new QTableWidgetItem(row.name));
        table->setItem(i, WiresColumn, centredItem(QString::number(row.p_count)));
        table->setItem(i, ReactanceColumn, centredItem(QStringLiteral("0")));
        auto *button = new QPushButton(QStringLiteral("Рассчитать"));
        button->setObjectName(QString::number(i));
        button->setFixedWidth(90);
        connect(button, &QPushButton::clicked, this, &CsettingsTabPage::Calc_Button_cellClicked);
        table->setCellWidget(i, ButtonColumn, button);

        // A row whose type or brand is missing is no protection wire.
        QString rowClass;
        if (readWireType(row)) {
            table->setItem(i, TypeColumn, centredItem(row.typeName));
            rowClass = brandClass(row.mk_w_id);
            if (!rowClass.isEmpty())
                g_inputPagesLink->lineWireClass = rowClass;
        }
        // Only a class "4" row with at least one stored wire record gets values, taken from the
        // first record. trosMode 2 marks it for buildTrosTables.
        if (rowClass == QLatin1String("4") && config()->loadTrosWire(row.t_w_id) > 0) {
            const TrosWireRec &tros = config()->trosWires.first();
            row.trosId = tros.id;
            row.trosTypeId = tros.t_w_id;
            row.I = tros.I;
            row.X = tros.X;
            row.R = tros.R;
            row.R1 = tros.R1;
            row.R2 = tros.R2;
            row.trosMode = 2;
        }
        // Copies for the hidden columns.
        const QStringList hidden = {
            QString::number(row.SAl), QString::number(row.Sst), QString::number(row.mAl),
            QString::number(row.mst), QString::number(row.r20), QString::number(row.b),
            QString::number(row.mk_w_id), QString::number(row.dpr), row.I, row.R, row.X,
            QString::number(row.R1), QString::number(row.R2)};
        for (int h = 0; h < hidden.size(); ++h)
            table->setItem(i, FirstHiddenColumn + h, new QTableWidgetItem(hidden[h]));
        segmentRows.append(row);
    }
}

// The sender's object name carries the row index. A name that is not a number is ignored.
void CsettingsTabPage::Calc_Button_cellClicked()
{
    const auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    bool ok = false;
    const int row = button->objectName().toInt(&ok);
    if (ok)
        openReactanceDialog(row);
}

// The row's diameter, reactance and wire count go to the dialog through taskState. setXyd reads
// taskState.xydValue back for a row.
void CsettingsTabPage::openReactanceDialog(int row)
{
    if (row < 0 || row >= segmentRows.size())
        return;
    TaskState &task = g_inputPagesLink->taskState;
    task.segmentDiameter = segmentRows[row].dpr;
    task.xydValue = segmentRows[row].xUd;
    task.segmentWires = segmentRows[row].p_count;
    CxydForm *dialog = g_inputPagesLink->xydForm;
    dialog->row = row;
    dialog->show();
}

// Keeps the row's value and its cell in step. The cell shows five decimals, so 0.4 shows as
// 0.40000.
void CsettingsTabPage::setReactanceCell(int row, double value)
{
    segmentRows[row].xUd = value;
    ui->xUdDataTableWidget->setItem(row, ReactanceColumn, centredItem(QString::number(value, 'f', 5)));
}

// An out-of-range row is ignored; otherwise the row takes the value stored in taskState.xydValue.
void CsettingsTabPage::setXyd(int row)
{
    if (row < 0 || row >= segmentRows.size())
        return;
    setReactanceCell(row, g_inputPagesLink->taskState.xydValue);
    if (config()->logEnabled)
        g_inputPagesLink->logger->debug(QStringLiteral("Главная форма: Расчитаное значение Худ: ")
                                        + QString::number(segmentRows[row].xUd, 'f', 5));
}
