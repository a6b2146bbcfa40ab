/*
 * Adds one sheet to the report's workbook with one section per segment: a caption row, a row of
 * data labels with their values, and a row of load labels with their values. The load values come
 * from the host's load results, one array of six per segment. At the end the main sheet "Отчет" is
 * selected again, so later writes of the report land there.
 */
#include "results/CReportMechanical.h"

#include "results/IResultsHost.h"

namespace {
const char *const kDataLabels[] = {
    "Длина гол. участка, км", "Диаметр г.м., см ", "Толщина ст. гол., см", "Уд. Вес гол., г/cм3",
    "Тип провода", "Длина линии, км", "Расстояние между опорами в пролете, м"};
const char *const kLoadLabels[] = {
    "Стрела провеса, м", "Длина участка провода между опорами, м", "Масса  метра провода, кг",
    "Масса метра гололёда, кг", "Масса метра провода с гололедом, кг", "Масса провода с гололедом в пролете, кг",
    "Приведенная нагрузка провода с гололёдом в пролете, г/м*мм2"};
} // namespace

void CReportMechanical::addSheet(CReportLayout &sheet, int count, const SegmentCalcData *segments) const
{
    sheet.addSheet(QStringLiteral("Механические параметры"));
    writeHead(sheet, QStringLiteral("Расчет параметров плавки гололеда (механические параметры)"), 1, 7, 8);
    sheet.columnWidths(1, {12.3, 16.3, 10.3, 12.3, 13, 18.2, 17.3});

    const QVector<std::array<double, 6>> loads = m_host.loadResults();
    for (int i = 0; i < count; ++i) {
        const SegmentCalcData &seg = segments[i];
        // Each segment takes five rows plus one spare: segment 0 uses rows 4 to 8, segment 1 rows
        // 10 to 14.
        const int b = 4 + 6 * i;
        // On paper a segment's name and its two tables share a page.
        sheet.keepRowsOnOnePage(b, b + 4);
        sheet.merge(b, 1, b, 7);
        sheet.text(b, 1, segmentCaption(i));

        sheet.rowHeight(b + 1, 50);
        sheet.rowHeight(b + 3, 70);
        for (int c = 0; c < 7; ++c) {
            sheet.text(b + 1, c + 1, QString::fromUtf8(kDataLabels[c]), fmt1);
            sheet.text(b + 3, c + 1, QString::fromUtf8(kLoadLabels[c]), fmt1);
        }

        sheet.number(b + 2, 1, seg.Lgu, fmt2);
        // The wire's dpr plus twice the ice thickness bg, which itself goes to column 3.
        sheet.number(b + 2, 2, 2 * seg.bg + seg.dpr, fmt2);
        sheet.number(b + 2, 3, seg.bg, fmt2);
        sheet.number(b + 2, 4, seg.gamma, fmt2);
        sheet.text(b + 2, 5, wireText(seg), fmt2);
        sheet.number(b + 2, 6, seg.length, fmt2);
        sheet.number(b + 2, 7, m_host.spanLength(), fmt2);

        sheet.number(b + 4, 1, m_host.sag(), fmt2);
        for (int k = 0; k < 6; ++k) {
            // A segment beyond the load results gets formatted empty cells, so its table keeps its
            // look.
            if (i < loads.size())
                sheet.number(b + 4, k + 2, loads[i][k], fmt2);
            else
                sheet.blank(b + 4, k + 2, fmt2);
        }
    }
    sheet.selectSheet(QStringLiteral("Отчет"));
}
