/*
 * Writes the lightning-wire report. fill writes the head and the supply block (rows 4 to 8), then
 * the two caption rows. After them come three rows per segment from row 12, each written by
 * writeSegment. Each segment adds its problems to its own list, and writeProblemLines prints the
 * lists below the last segment. Values the run did not compute show as "-", and a melting time may
 * be replaced by the verdict's text.
 */
#include "results/CReportTros.h"

#include "calc/CRasPG.h"
#include "results/IResultsHost.h"

namespace {
const char *const kHeaderTop[] = {"Температура воздуха", "Скорость ветра, м/с", "Угол ветра",
                                  "Длина гол. участка, км", "Толщина ст. гол., см", "Уд. Вес гол., г/cм3"};
const char *const kHeaderBottom[] = {"Тип троса", "Длина линии, км", "Ток плавки, А", "Макс.доп. ток, А",
                                     "Температура троса", "Время плавки, мин"};

// Schemes that return the melting current through grounded wire ends.
bool usesEarthing(int scheme)
{
    // The range test relies on the scheme codes between cTZW and c2TZW_UF being contiguous, plus
    // two further codes.
    return (scheme >= CRasPG::cTZW && scheme <= CRasPG::c2TZW_UF) || scheme == CRasPG::cTZD
           || scheme == CRasPG::c2TZD;
}
} // namespace

CReportTros::CReportTros(const IResultsHost &host, int count, const SegmentCalcData *segments,
                         const MeltingParams *params, const AcResults &results)
    : CReportBySegment(host, count, segments, params, results)
{
}

void CReportTros::writeSupply(CReportLayout &sheet) const
{
    const MeltingParams &p = m_params[0];
    sheet.merge(4, 1, 4, 2);
    sheet.merge(4, 3, 4, 7);
    sheet.text(4, 1, QStringLiteral("Схема плавки: "), fmt6);
    sheet.text(4, 3, m_host.schemeText());
    const struct
    {
        int row;
        const char *label;
        double value;
        const CXlsxFormat &format;
    } rows[] = {
        {5, "U лин1, кВ: ", p.uLin1, fmt29},
        {6, "X сис1,Ом: ", p.xSys1, CXlsxFormat()},
        {7, "R сис1,Ом: ", p.rSys1, CXlsxFormat()},
    };
    for (const auto &r : rows) {
        sheet.merge(r.row, 1, r.row, 2);
        sheet.text(r.row, 1, QString::fromUtf8(r.label), fmt6);
        sheet.number(r.row, 3, r.value, r.format);
    }
    // The earthing resistances keep their labels; without earthing the row is hidden.
    sheet.merge(8, 1, 8, 2);
    sheet.text(8, 1, QStringLiteral("R заз1,Ом: "), fmt6);
    sheet.text(8, 5, QStringLiteral("R заз2,Ом: "), fmt6);
    if (usesEarthing(p.scheme)) {
        sheet.number(8, 3, p.rZaz1);
        sheet.number(8, 6, p.rZaz2);
    } else {
        // The labels written above stay in the hidden row; only the values are left out.
        sheet.hideRow(8);
    }
}

void CReportTros::writeSegment(CReportLayout &sheet, int i, int r, QStringList &problems) const
{
    const SegmentCalcData &seg = m_segments[i];
    const AcResults &res = m_results;

    // On paper a segment's name and its values share a page.
    sheet.keepRowsOnOnePage(r, r + 2);
    sheet.merge(r, 1, r, 6, fmt24);
    sheet.text(r, 1, segmentCaption(i), fmt24);

    const double weather[] = {seg.T, seg.Vv, seg.Ang, seg.Lgu, seg.bg, seg.gamma};
    for (int c = 0; c < 6; ++c)
        sheet.number(r + 1, c + 1, weather[c], c < 5 ? fmt22 : fmt24);

    sheet.text(r + 2, 1, wireText(seg), fmt22);
    const double run[] = {seg.length, res.wireCurrent[i], res.admissibleCurrent[i], res.wireTemp[i]};
    // result prints "-" for any of these the run left as NaN.
    for (int c = 0; c < 4; ++c)
        sheet.result(r + 2, c + 2, run[c], fmt22);
    const MeltingVerdict verdict =
        judgeMelting(i, res.meltingTime[i], res.wireCurrent[i], res.admissibleCurrent[i], seg.Lgu);
    // An empty timeText means the verdict found the time fit to show as a number.
    if (verdict.timeText.isEmpty())
        sheet.number(r + 2, 6, res.meltingTime[i], fmt24);
    else
        sheet.text(r + 2, 6, verdict.timeText, fmt24);
    // The verdict's problems go to this segment's list, which writeProblemLines prints later.
    problems << verdict.problems;
}

void CReportTros::fill(CReportLayout &sheet) const
{
    writeHead(sheet, QStringLiteral("Расчет параметров плавки гололеда на тросах"), 1, 6, 6);
    writeSupply(sheet);

    sheet.rowHeight(10, 28);
    sheet.rowHeight(11, 28);
    sheet.columnWidths(1, {13, 17, 11, 13, 13, 13});
    for (int c = 0; c < 6; ++c) {
        sheet.text(10, c + 1, QString::fromUtf8(kHeaderTop[c]), c < 5 ? fmt9 : fmt13);
        sheet.text(11, c + 1, QString::fromUtf8(kHeaderBottom[c]), c < 5 ? fmt15 : fmt21);
    }

    // The captions stay with the first segment.
    sheet.keepRowsOnOnePage(10, 12);
    QVector<QStringList> problems(m_count);
    for (int i = 0; i < m_count; ++i)
        writeSegment(sheet, i, 12 + 3 * i, problems[i]);
    // Segments end at row 11 + 3·count, so two rows stay blank before the problems. With 2
    // segments they fill rows 12 to 17, and the problems start at row 21.
    writeProblemLines(sheet, 15 + 3 * m_count, 1, problems);
}
