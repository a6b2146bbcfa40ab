/*
 * Builds the combined DC melting workbook by reusing the DC report's row writers one row lower and
 * adding its own steady-value, segment and cycle sections. The constructor clamps the segment and
 * cycle counts, picks the cycles to show, and reads from the host's scheme pair whether any scheme
 * is two-ended or earthed. Those two flags decide which supply rows and second-end values appear.
 * fill lays the sections out from top to bottom, deriving each starting row from the number of
 * shown cycles. A CReportDC built on the same run writes the supply, powers, instant values, cycle
 * blocks and problem list.
 */
#include "results/CReportComboDC.h"

#include "results/DcSchemeSets.h"
#include "results/IResultsHost.h"

namespace {

// Appended to a block's sequence number to form its caption, for example "1 цикл плавки".
const QString kCycleCaption = QStringLiteral(" цикл плавки");

// Lists the cycles, counted from 1, that get a block: every cycle except the second, unless there
// are exactly two. For 3 cycles this gives {1, 3}, for 2 it gives {1, 2}, for 1 it gives {1}, and
// for 0 an empty list.
QVector<int> shownCycles(int cycles)
{
    QVector<int> shown;
    for (int c = 1; c <= cycles; ++c)
        if (c != 2 || cycles == 2)
            shown.append(c);
    return shown;
}

// True when either scheme of the pair has a code among codes; each scheme is matched through the
// code CRasPG derives from its name.
bool pairHasOneOf(const std::array<SchemeRec, 2> &pair, std::initializer_list<int> codes)
{
    for (const SchemeRec &scheme : pair)
        for (int code : codes)
            if (CRasPG::schemeCode(scheme.name) == code)
                return true;
    return false;
}

} // namespace

// run.state and run.params are read here, so they must be valid before construction; the segment
// and cycle counts are clamped to 0..kMaxSegments and 0..kMaxCycles before any loop uses them.
CReportComboDC::CReportComboDC(const IResultsHost &host, const CReportDC::Run &run)
    : CReportBase(host)
    , m_run(run)
    , m_count(qBound(0, run.count, kMaxSegments))
    , m_cycles(qBound(0, int(run.state->cycleCount), kMaxCycles))
    , m_shown(shownCycles(m_cycles))
    , m_scheme(run.params[0].scheme)
    , m_variant(CReportDC::variantOf(run))
    , m_pairTwoEnded(pairHasOneOf(host.schemePair(), {CRasPG::cF_F11, CRasPG::cF_2F11, CRasPG::cF_F22,
                                                      CRasPG::cF_FZ11, CRasPG::cF_2F22, CRasPG::cF_2FZ11}))
    , m_pairEarthed(pairHasOneOf(host.schemePair(), {CRasPG::cF_FZ10, CRasPG::cF_FZ11, CRasPG::cF_2FZ10,
                                                     CRasPG::cF_2FZ11, CRasPG::cF_Z10}))
    , m_nominTime(host.runSettings().nominTime)
{
}

bool CReportComboDC::write(const QString &path, QString &error) const
{
    // A report that shows the rectifier's error ends with it, without the load sheet.
    return writeWorkbook(path, m_count, m_run.segments, [this](CReportLayout &sheet) { fill(sheet); }, error,
                         m_variant != CReportDC::Variant::Error);
}

void CReportComboDC::fill(CReportLayout &sheet) const
{
    sheet.columnWidths(1, {42, 9.5, 9.5, 9.5, 9.5, 9.5, 9.5});
    writeHead(sheet, QStringLiteral("Расчет параметров плавки гололеда"), 1, 8, 8);
    sheet.merge(4, 1, 4, 8);
    writeInputs(sheet);
    // Rows 5 to 13 hold the inputs, supply and powers, and print on one page.
    sheet.keepRowsOnOnePage(5, 13);
    // The DC layout one row lower.
    const CReportDC dc(m_host, m_run);
    // Shift 1 moves the supply rows to 8 and 9; the earth resistances appear if any scheme of the
    // pair is earthed.
    dc.writeSupply(sheet, 1, m_pairEarthed);
    // Row 9 is the second supply row; it stays visible only when both this run's scheme and some
    // scheme of the pair are two-ended.
    if (!isTwoEnded(m_scheme) || !m_pairTwoEnded)
        sheet.hideRow(9);
    // An error run shows its message on row 11, and nothing below it is written.
    if (m_variant == CReportDC::Variant::Error) {
        sheet.text(11, 1, m_run.messages[1]);
        return;
    }
    dc.writePowers(sheet, 1, m_pairTwoEnded);

    // Steady-value blocks take 6 rows each from row 16, so d is the first row after them. With
    // shown {1, 3}, d = 28: instant values fill rows 28–32, segment rows start at 34, cycle blocks
    // start at 48 and 54, and the problems start at 61.
    const int d = 16 + 6 * m_shown.size();
    writeSteadyValues(sheet);
    // Per-wire instant currents come from the run's initial values rather than the largest cycle,
    // and 0.01 is passed for the earth row where the plain report passes 1.
    dc.writeInstantValues(sheet, d, CReportDC::PerWire::Initial, 0.01);
    writeSegments(sheet, d);
    writeCycles(sheet, d);
    CReportDC::keepSegmentColumns(sheet, m_count);
    // Segments printed on pages of their own keep the row labels at their left.
    sheet.repeatColumnsOnEveryPage(1, 1);
    writeProblemLines(sheet, d + 6 * m_shown.size() + 21, 1, dc.problemsBySegment());
}

void CReportComboDC::writeInputs(CReportLayout &sheet) const
{
    // The totals come from the segments as run rather than from the host, so they agree with the
    // segment table below.
    double length = 0;
    double iced = 0;
    for (int i = 0; i < m_count; ++i) {
        length += m_run.segments[i].length;
        iced += m_run.segments[i].Lgu;
    }
    sheet.text(5, 1, QStringLiteral("Длина линии, км:"), fmt6);
    sheet.text(6, 1, QStringLiteral("Длина гололедного участка, км:"), fmt6);
    sheet.text(7, 1, QStringLiteral("Схема плавки:"), fmt6);
    sheet.number(5, 2, length);
    sheet.number(6, 2, iced);
    sheet.text(7, 2, QStringLiteral("Комбинированная плавка"));
}

void CReportComboDC::writeSteadyValues(CReportLayout &sheet) const
{
    const CycleState &cs = *m_run.state;
    const CycleTotals &ct = *m_run.totals;
    // Per-wire currents divide each phase current by the first segment's p_count; with no segments
    // the divisor is 1, so there is no division by zero.
    const double w = m_count > 0 ? m_run.segments[0].p_count : 1;
    const std::array<SchemeRec, 2> pair = m_host.schemePair();

    sheet.merge(14, 1, 14, 8);
    sheet.merge(15, 1, 15, 8);
    sheet.text(14, 1, QStringLiteral("Расчетные параметры плавки гололеда"), fmt0);
    sheet.text(15, 1, QStringLiteral("Установившиеся значения"), fmt0);
    // The headings stay with the first cycle.
    sheet.keepRowsOnOnePage(14, m_shown.isEmpty() ? 15 : 21);
    for (int s = 0; s < m_shown.size(); ++s) {
        // Blocks are numbered s + 1 in sequence while their data come from cycle m_shown[s]. With
        // shown {1, 3}, the second block is captioned 2 but shows cycle 3.
        const int i = m_shown[s] - 1;
        const int r = 16 + 6 * s;
        sheet.keepRowsOnOnePage(r, r + 5);
        sheet.merge(r, 1, r, 8);
        sheet.text(r, 1, QString::number(s + 1) + kCycleCaption, fmt0);
        sheet.text(r + 1, 1, QStringLiteral("Схема плавки:"), fmt6);
        // The first block names the first scheme of the pair, and every later block names the
        // second.
        sheet.text(r + 1, 2, pair[s == 0 ? 0 : 1].description);
        sheet.text(r + 2, 1, QStringLiteral("Полный установ. выпрямленный ток, А"), fmt6);
        sheet.text(r + 3, 1, QStringLiteral("Выпрямленный ток в одном проводе, А"), fmt6);
        sheet.text(r + 4, 1, QStringLiteral("Ток в земле, А"), fmt6);
        sheet.text(r + 5, 1, QStringLiteral("Установившийся фазный ток ~I, А"), fmt6);
        const double phases[] = {ct.currentA[i], ct.currentB[i], ct.currentC[i]};
        const QString names[] = {QStringLiteral("Ia="), QStringLiteral("Ib="), QStringLiteral("Ic=")};
        // Right-aligned: left-aligned they would run on from the label before them.
        for (int p = 0; p < 3; ++p) {
            sheet.text(r + 2, 2 + 2 * p, names[p], fmt6);
            sheet.text(r + 3, 2 + 2 * p, names[p], fmt6);
            sheet.number(r + 2, 3 + 2 * p, phases[p], fmt29);
            sheet.number(r + 3, 3 + 2 * p, phases[p] / w, fmt29);
        }
        sheet.text(r + 4, 2, QStringLiteral("Iз="), fmt6);
        sheet.number(r + 4, 3, ct.earthCurrent[i], fmt29);
        sheet.number(r + 5, 2, cs.lastAcCurrent[i], fmt29);
        // The earth row is hidden unless both the start earth current and this cycle's earth
        // current are above zero; the negated test also hides it when either value is NaN.
        if (!(ct.startEarthCurrent > 0) || !(ct.earthCurrent[i] > 0))
            sheet.hideRow(r + 4);
    }
}

void CReportComboDC::pairNumber(CReportLayout &sheet, int row, int k, double value,
                                const CXlsxFormat &format) const
{
    CReportDC::pairNumber(sheet, row, k, value, format, format);
}

void CReportComboDC::writeSegments(CReportLayout &sheet, int d) const
{
    const CycleState &cs = *m_run.state;
    const CycleTotals &ct = *m_run.totals;
    // Without the admissible wire temperature.
    const QStringList labels = CReportDC::segmentLabels(m_nominTime).mid(0, 14);
    // The 14 label rows run from d + 6 to d + 19 and print on one page.
    sheet.keepRowsOnOnePage(d + 6, d + 5 + labels.size());
    for (int i = 0; i < labels.size(); ++i)
        sheet.text(d + 6 + i, 1, labels[i], fmt14);
    // Row d + 8 carries the ДО label and stays hidden.
    sheet.hideRow(d + 8);

    for (int k = 1; k <= m_count; ++k) {
        const SegmentCalcData &seg = m_run.segments[k - 1];
        // The sleeve diameter adds twice the ice wall to the wire diameter. With bg 1 and dpr 2, D
        // is 4; with gamma 0.9 the weight is 0.09 × 3.1415 × 0.25 × (16 − 4) ≈ 0.85.
        const double D = 2 * seg.bg + seg.dpr;
        const double wire = seg.dpr;
        // π as 3.1415, as the weight has always been shown.
        const double sleeveWeight = seg.gamma / 10 * 3.1415 * 0.25 * (D * D - wire * wire);
        // Segment k takes columns 2k and 2k + 1, so segment 1 uses columns 2 and 3.
        pairNumber(sheet, d + 6, k, k, fmt10);
        CReportDC::pairText(sheet, d + 7, k, segmentName(k - 1), fmt18);
        CReportDC::pairText(sheet, d + 9, k, wireText(seg), fmt18);
        pairNumber(sheet, d + 10, k, seg.T, fmt18);
        pairNumber(sheet, d + 11, k, seg.Vv, fmt18);
        // Angles above 180 are reduced by 180, so 270 is shown as 90.
        pairNumber(sheet, d + 12, k, seg.Ang > 180 ? seg.Ang - 180 : seg.Ang, fmt18);
        pairNumber(sheet, d + 13, k, D, fmt18);
        pairNumber(sheet, d + 14, k, seg.bg, fmt18);
        pairNumber(sheet, d + 15, k, sleeveWeight, fmt18);
        pairNumber(sheet, d + 16, k, seg.gamma, fmt18);
        pairNumber(sheet, d + 17, k, cs.admissibleCurrent[k - 1], fmt18);
        // The engine searches the nominal-time current of the first three segments only.
        if (k <= 3)
            pairNumber(sheet, d + 18, k, ct.foundCurrent[k - 1], fmt18);
        else
            sheet.merge(d + 18, 2 * k, d + 18, 2 * k + 1, fmt18);
        pairNumber(sheet, d + 19, k, cs.antiIcingCurrent[k - 1], fmt18);
    }
}

void CReportComboDC::writeCycles(CReportLayout &sheet, int d) const
{
    const CReportDC dc(m_host, m_run);
    // Block s starts 6 rows below the previous one, from d + 20; it is numbered s + 1 but filled
    // from cycle m_shown[s].
    for (int s = 0; s < m_shown.size(); ++s)
        dc.writeCycleBlock(sheet, d + 20 + 6 * s, s + 1, m_shown[s] - 1, fmt18);
}
