/*
 * Writes the AC melting report onto sheet "Отчет": fill puts the common head rows, then the supply
 * block from row 4, then the per-segment results from row 11, or from row 14 when the scheme is
 * cVstr and rows 10–12 carry a second supply. writeResults lays two header rows and then a
 * four-row block per segment, each filled by writeSegment. writeSegment collects the problem lines
 * judgeMelting finds for its segment, and writeResults prints all of them below the last block.
 * writeResults is public, so another report can place the results at its own row and column with
 * its own interruption test.
 */
#include "results/CReportAC.h"

#include "calc/CRasPG.h"
#include "results/IResultsHost.h"

namespace {
const char *const kHeaderTop[] = {"Температура воздуха", "Скорость ветра, м/с", "Угол ветра",
                                  "Длина гол. участка, км", "Диаметр г.м., см ", "Толщина ст. гол., см",
                                  "Уд. Вес гол., г/cм3"};
const char *const kHeaderBottom[] = {"Тип провода", "Длина линии, км", "Ток плавки, А", "Макс.доп. ток, А",
                                     "Ток преп. гол., А", "Температура провода", "Время плавки, мин"};

// The earthing resistances count in the schemes that return through the earth.
bool usesEarthing(int scheme)
{
    // A range test on the scheme codes: every code from cZmY through c3F_ZD counts, so the order
    // of the CRasPG codes decides which schemes show rows 8 and 9.
    return scheme >= CRasPG::cZmY && scheme <= CRasPG::c3F_ZD;
}
} // namespace

CReportAC::CReportAC(const IResultsHost &host, int count, const SegmentCalcData *segments,
                     const MeltingParams *params, const AcResults &results)
    : CReportBySegment(host, count, segments, params, results)
{
}

void CReportAC::writeSupply(CReportLayout &sheet, int scheme) const
{
    const MeltingParams &p = m_params[0];
    struct SupplyRow
    {
        int row;
        const char *label;
        double value;
    };
    // A row keeps its label when its value does not count; it is then hidden.
    const auto write = [&sheet, this](const SupplyRow &r, bool counts) {
        sheet.merge(r.row, 1, r.row, 4);
        sheet.text(r.row, 1, QString::fromUtf8(r.label), fmt6);
        if (counts)
            sheet.number(r.row, 6, r.value);
        else
            sheet.hideRow(r.row);
    };

    sheet.merge(4, 1, 4, 4);
    sheet.text(4, 1, QStringLiteral("Схема плавки: "), fmt6);
    sheet.merge(4, 5, 4, 14);
    sheet.text(4, 5, m_host.schemeText());
    write({5, "Напряжение на шинах плавки гололеда 1, кВ: ", p.uLin1}, true);
    write({6, "X сис1,Ом: ", p.xSys1}, true);
    write({7, "R сис1,Ом: ", p.rSys1}, true);
    write({8, "R заз1,Ом: ", p.rZaz1}, usesEarthing(scheme));
    write({9, "R заз2,Ом: ", p.rZaz2}, usesEarthing(scheme));
    // Only cVstr writes rows 10–12; for other schemes those rows stay empty and fill starts the
    // results at row 11 instead of 14.
    if (scheme == CRasPG::cVstr) {
        write({10, "Напряжение на шинах плавки гололеда 2, кВ: ", p.uLin2}, true);
        write({11, "X сис2,Ом: ", p.xSys2}, true);
        write({12, "R сис2,Ом: ", p.rSys2}, true);
    }
}

void CReportAC::writeSegment(CReportLayout &sheet, int i, int r, int c0, bool interrupted, bool framed,
                             QStringList &problems) const
{
    const CXlsxFormat &first = framed ? fmt23 : fmt22;
    const SegmentCalcData &seg = m_segments[i];
    const AcResults &res = m_results;
    const int last = c0 + 6;

    // On paper a segment's name and its values share a page.
    sheet.keepRowsOnOnePage(r, r + 3);
    sheet.merge(r, c0, r, last, fmt24);
    sheet.text(r, c0, segmentCaption(i), fmt24);

    // The fifth value is the iced wire's outer diameter, twice the ice thickness plus the wire
    // diameter: bg 1.5 and dpr 2.1 give 5.1.
    const double weather[] = {seg.T, seg.Vv, seg.Ang, seg.Lgu, 2 * seg.bg + seg.dpr, seg.bg, seg.gamma};
    for (int c = 0; c < 7; ++c)
        sheet.number(r + 1, c0 + c, weather[c], c == 0 ? first : c < 6 ? fmt22 : fmt25);

    sheet.text(r + 2, c0, wireText(seg), first);
    const double run[] = {seg.length, res.wireCurrent[i], res.admissibleCurrent[i], res.antiIcingCurrent[i],
                          res.wireTemp[i]};
    for (int c = 0; c < 5; ++c)
        sheet.result(r + 2, c0 + 1 + c, run[c], fmt22);
    // The caller supplies the interrupted flag instead of the host's unit marks, so a combined
    // report can pass the stops of its own run.
    const MeltingVerdict verdict =
        judgeMelting(i, res.meltingTime[i], res.wireCurrent[i], res.admissibleCurrent[i], seg.Lgu, interrupted);
    // An empty timeText means the time is shown as a number; otherwise its text, such as "Плавки
    // нет", replaces it.
    if (verdict.timeText.isEmpty())
        sheet.number(r + 2, last, res.meltingTime[i], fmt25);
    else
        sheet.text(r + 2, last, verdict.timeText, fmt25);
    problems << verdict.problems;

    sheet.text(r + 3, c0, QStringLiteral("Sпг="), framed ? fmt16 : fmt26);
    // Only the runs whose scheme has them computed the supply's powers.
    sheet.result(r + 3, c0 + 1, res.s[i], fmt26);
    sheet.text(r + 3, c0 + 2, QStringLiteral("Pпг="), fmt26);
    sheet.result(r + 3, c0 + 3, res.p[i], fmt26);
    sheet.text(r + 3, c0 + 4, QStringLiteral("Qпг="), fmt26);
    sheet.result(r + 3, c0 + 5, res.q[i], fmt26);
    // An empty cell written only so that fmt27's medium right and bottom edges close the block's
    // corner.
    sheet.text(r + 3, last, QString(), fmt27);
}

void CReportAC::writeResults(CReportLayout &sheet, int h, int firstColumn,
                             const std::function<bool(int)> &interrupted, bool framed) const
{
    sheet.rowHeight(h, 28);
    sheet.rowHeight(h + 1, 28);
    sheet.columnWidths(firstColumn, {13, 17, 11, 13, 12, 13, 14});
    // In a framed block the first column gets a medium left edge (fmt11/fmt16), the last column
    // always gets a medium right edge (fmt13/fmt21), and the middle columns get thin edges.
    for (int c = 0; c < 7; ++c) {
        const bool left = framed && c == 0;
        sheet.text(h, firstColumn + c, QString::fromUtf8(kHeaderTop[c]), left ? fmt11 : c < 6 ? fmt9 : fmt13);
        sheet.text(h + 1, firstColumn + c, QString::fromUtf8(kHeaderBottom[c]),
                   left ? fmt16 : c < 6 ? fmt15 : fmt21);
    }

    // The captions stay with the first segment.
    sheet.keepRowsOnOnePage(h, h + 2);
    QVector<QStringList> problems(m_count);
    for (int i = 0; i < m_count; ++i)
        writeSegment(sheet, i, h + 2 + 4 * i, firstColumn, interrupted(i), framed, problems[i]);
    // The last block ends at h + 4·count + 1, so the problems start three blank rows lower: with h
    // 11 and two segments they start at row 24.
    writeProblemLines(sheet, h + 4 * m_count + 5, firstColumn, problems);
}

void CReportAC::fill(CReportLayout &sheet) const
{
    writeHead(sheet, QStringLiteral("Расчет параметров плавки гололеда"), 1, 7, 7);
    const int scheme = m_params[0].scheme;
    writeSupply(sheet, scheme);
    // The host's unit marks count from 1, hence i + 1.
    writeResults(sheet, scheme == CRasPG::cVstr ? 14 : 11, 1,
                 [this](int i) { return m_host.isUnitMarked(i + 1); });
}
