/*
 * Fills the description labels and the lower table of the network tree for a clicked line or
 * segment, reading each value with a parameterised query. describeLine sets the line's name,
 * substation, the summed length of its segments and its voltage class, then lists the segments
 * through showSegmentTable. describeSegment sets the segment's name, length and wires per phase
 * and passes its wire type to showWireTypeTable. Both tables reuse one widget, which is cleared
 * and given its columns and headers before any row is added, and each query result is handed to
 * clearResult right after it is read.
 */
#include "handbook/CsubstationLineForm.h"
#include "ui_CsubstationLineForm.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/MainWindowLink.h"
#include "data/UserNumber.h"

#include <QHeaderView>

namespace {
// The first cell of a one-value query, or an empty text without a row.
QString firstCell(const char *sql, int id)
{
    PGresult *result = nullptr;
    QString text;
    // Only a positive row count reads the cell; a zero or negative count leaves the text empty.
    if (g_dbConnection.execQueryParams(QString::fromLatin1(sql), {id}, result) > 0)
        text = cellText(result, 0, 0);
    g_dbConnection.clearResult(result);
    return text;
}

QString wireTypeName(int wireTypeId)
{
    TypeWireRec type;
    // A wire type that readWireType does not find gives an empty name, so its cell stays blank.
    return CConfiguration::readWireType(wireTypeId, type) ? type.name : QString();
}

void setCell(QTableWidget *table, int row, int column, const QString &text)
{
    // The table takes ownership of the new item.
    table->setItem(row, column, new QTableWidgetItem(text));
}
} // namespace

void CsubstationLineForm::describeLine(int lineId)
{
    PGresult *result = nullptr;
    // Without a matching row, label1 and label2 keep whatever the previous description left in
    // them.
    if (g_dbConnection.execQueryParams(QStringLiteral("SELECT LINE.name, SUBSTATION.Name FROM LINE, SUBSTATION "
                                                      "WHERE LINE.sbs_id = SUBSTATION.sbs_id and LINE.l_id=$1"),
                                       {lineId}, result)
        > 0) {
        ui->label1->setText(QStringLiteral("Линия: ") + cellText(result, 0, 0));
        ui->label2->setText(QStringLiteral("Подстанция: ") + cellText(result, 0, 1));
    }
    g_dbConnection.clearResult(result);
    // The length is the sum of the segments' lengths, for example 1.5 and 2.25 giving 3.75; with
    // no segments, or a failed query, it shows 0.
    double length = 0.0;
    const int segments = g_dbConnection.execQueryParams(
        QStringLiteral("SELECT length FROM LINESEGMENT WHERE l_id=$1"), {lineId}, result);
    for (int row = 0; row < segments; ++row)
        length += cellDouble(result, row, 0);
    g_dbConnection.clearResult(result);
    ui->label3->setText(QStringLiteral("Протяжённость, км:  ") + generalNumberText(length));
    // A line without a voltage row leaves label4 as it was.
    if (g_dbConnection.execQueryParams(QStringLiteral("SELECT voltage.name FROM voltage, line "
                                                      "WHERE voltage.vlt_id=line.vlt_id and line.l_id=$1"),
                                       {lineId}, result)
        > 0)
        ui->label4->setText(QStringLiteral("Класс напряжения: ") + cellText(result, 0, 0));
    g_dbConnection.clearResult(result);
    showSegmentTable(lineId);
}

void CsubstationLineForm::describeSegment(int segmentId)
{
    PGresult *result = nullptr;
    // Stays 0 when the segment is not found, and is passed on as it is.
    int wireTypeId = 0;
    if (g_dbConnection.execQueryParams(
            QStringLiteral("SELECT name, length, p_count, t_w_id FROM LINESEGMENT WHERE l_s_id=$1"), {segmentId},
            result)
        > 0) {
        ui->label1->setText(QStringLiteral("Участок: ") + cellText(result, 0, 0));
        ui->label2->setText(QStringLiteral("Протяжённость: ") + cellText(result, 0, 1));
        ui->label3->setText(QStringLiteral("Кол-во проводов в фазе: ") + cellText(result, 0, 2));
        wireTypeId = cellInt(result, 0, 3);
    }
    g_dbConnection.clearResult(result);
    showWireTypeTable(wireTypeId);
}

void CsubstationLineForm::showSegmentTable(int lineId)
{
    QTableWidget *table = ui->aboutLineTableWidget;
    // clear() also removes the header items, so the column count and headers are set again after
    // it.
    table->clear();
    table->setColumnCount(4);
    table->setHorizontalHeaderLabels({QStringLiteral("Наименование участка"), QStringLiteral("Длина"),
                                      QStringLiteral("Тип провода"), QStringLiteral("Количество проводов в фазе")});
    PGresult *result = nullptr;
    // In key order, as the task panel lists a line's segments.
    const int rows = g_dbConnection.execQueryParams(
        QStringLiteral("SELECT name, length, t_w_id, p_count FROM LINESEGMENT WHERE l_id=$1 ORDER BY l_s_id"),
        {lineId}, result);
    // A failed query can return a negative count; qMax keeps the row count at zero, and the loop
    // then adds no rows.
    table->setRowCount(qMax(rows, 0));
    for (int row = 0; row < rows; ++row) {
        setCell(table, row, 0, cellText(result, row, 0));
        setCell(table, row, 1, generalNumberText(cellDouble(result, row, 1)));
        setCell(table, row, 2, wireTypeName(cellInt(result, row, 2)));
        setCell(table, row, 3, QString::number(cellInt(result, row, 3)));
    }
    g_dbConnection.clearResult(result);
}

void CsubstationLineForm::showWireTypeTable(int wireTypeId)
{
    CConfiguration *config = g_mainWindowLink->config;
    // Loaded here because the temperature coefficient below is looked up in it.
    config->loadBetaTable();
    QTableWidget *table = ui->aboutLineTableWidget;
    table->clear();
    table->setColumnCount(9);
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Тип\nпровода"), QStringLiteral("Марка\nпровода"),
         QStringLiteral("Сечение\nалюминия\n(меди), мм2"), QStringLiteral("Сечение\nстали,\nмм2"),
         QStringLiteral("Диаметр\nпровода,\nсм"), QStringLiteral("Масса\nалюминия,\nкг/км"),
         QStringLiteral("Масса\nстали,\nкг/км"), QStringLiteral("Активное\nсопротивление\nпровода при\n20°С,Ом/км"),
         QStringLiteral("Температурный\nкоэффициент,\n1/°С")});
    // These widths stay for the segment tables of later clicks.
    table->setWordWrap(true);
    QHeaderView *header = table->horizontalHeader();
    // Column 0 keeps its resize mode; columns 1 to 6 become 90 wide and columns 7 and 8 become
    // 120.
    for (int column = 1; column < 9; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, column <= 6 ? 90 : 120);
    }

    TypeWireRec type;
    // An unknown type keeps the headers and shows no rows.
    if (!CConfiguration::readWireType(wireTypeId, type)) {
        table->setRowCount(0);
        return;
    }
    QString coefficient;
    // The first beta record whose id equals the type's b gives the coefficient; with no match that
    // cell stays empty.
    for (const BetaRec &beta : qAsConst(config->betaTable)) {
        if (beta.id == type.b) {
            coefficient = beta.val;
            break;
        }
    }
    table->setRowCount(1);
    // The order of the cells follows the header order; the brand name comes from MARKWIRES and is
    // empty when no brand row matches.
    const QString cells[] = {type.name,
                             firstCell("SELECT name FROM MARKWIRES WHERE mk_w_id=$1", type.mk_w_id),
                             generalNumberText(type.SAl),
                             generalNumberText(type.Sst),
                             generalNumberText(type.dpr),
                             generalNumberText(type.mAl),
                             generalNumberText(type.mst),
                             generalNumberText(type.r20),
                             coefficient};
    for (int column = 0; column < 9; ++column)
        setCell(table, 0, column, cells[column]);
}
