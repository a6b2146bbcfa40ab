/*
 * Writes the DC ice-melting report in one of two forms: a whole workbook (write, then fill), or a
 * block placed beside others at a column shift with its body one row lower (writeBlock, when a
 * Block is given). Both forms write the head rows and then the body: inputs, supply, powers chosen
 * by the run's variant, steady values per cycle, instant values, the segment table, one block per
 * cycle and the problem list. A full rectifier run adds a power table on a second sheet. Each
 * section's first row is derived from the clamped cycle count, and the writers that take a shift
 * or a starting row, together with the static helpers, are reused by the combined report at its
 * own rows.
 */
#include "results/CReportDC.h"

#include "calc/CRasPG.h"
#include "results/DcSchemeSets.h"
#include "results/IResultsHost.h"
#include "results/SegmentFaults.h"

#include <algorithm>

namespace {

const QString kCycleCaption = QStringLiteral(" цикл плавки");

} // namespace

// The scheme comes from the block when one is given, otherwise from the first melting set-up; the
// segment and cycle counts are clamped to 0..kMaxSegments and 0..kMaxCycles.
CReportDC::CReportDC(const IResultsHost &host, const Run &run, const std::optional<Block> &block)
    : CReportBase(host)
    , m_run(run)
    , m_block(block)
    , m_count(qBound(0, run.count, kMaxSegments))
    , m_cycles(qBound(0, int(run.state->cycleCount), kMaxCycles))
    , m_scheme(block ? block->scheme : run.params[0].scheme)
    , m_variant(variantOf(run))
    , m_nominTime(host.runSettings().nominTime)
{
}

// A run is an error when its messages hold exactly two entries and the second is not empty.
// Otherwise it is a rectifier run when unit 1 reports a non-zero p, and a plain DC run when it
// does not.
CReportDC::Variant CReportDC::variantOf(const Run &run)
{
    if (run.messages.size() == 2 && !run.messages[1].isEmpty())
        return Variant::Error;
    return run.unit1.p != 0 ? Variant::Rectifier : Variant::Dc;
}

bool CReportDC::write(const QString &path, QString &error) const
{
    // A report that shows the rectifier's error ends with it, without the load sheet.
    return writeWorkbook(path, m_count, m_run.segments, [this](CReportLayout &sheet) { fill(sheet); }, error,
                         m_variant != Variant::Error);
}

void CReportDC::fill(CReportLayout &sheet) const
{
    writeHeadRows(sheet);
    // Segments printed on pages of their own keep the row labels at their left.
    sheet.repeatColumnsOnEveryPage(1, 1);
    writeBody(sheet);
}

void CReportDC::writeBlock(CReportLayout &sheet) const
{
    // firstColumn counts from 1, so a block starting at column 10 gets a shift of 9.
    const int shift = m_block ? m_block->firstColumn - 1 : 0;
    sheet.setOrigin(0, shift);
    writeHeadRows(sheet);
    // The body is written one row lower than in a full report, at the same column shift as the
    // head rows.
    sheet.setOrigin(1, shift);
    writeBody(sheet);
    // Resetting the origin keeps later writes at absolute rows and columns unshifted.
    sheet.setOrigin(0, 0);
}

void CReportDC::writeHeadRows(CReportLayout &sheet) const
{
    sheet.columnWidths(1, {43, 9.5, 9.5, 9.5, 9.5, 9.5, 9.5});
    writeHead(sheet, QStringLiteral("Расчет параметров плавки гололеда"), 1, 8, 8);
    sheet.merge(3, 1, 3, 8);
    // Row 3 is merged in every case, but only a block puts its caption there.
    if (m_block)
        sheet.text(3, 1, m_block->caption, fmt0);
}

void CReportDC::writeBody(CReportLayout &sheet) const
{
    writeInputs(sheet);
    // Rows 4 to 12 hold the inputs, supply and powers, and print on one page.
    sheet.keepRowsOnOnePage(4, 12);
    const bool twoEnded = isTwoEnded(m_scheme);
    writeSupply(sheet, 0, hasEarthResistances(m_scheme));
    // Row 8 is the second supply row, shown only for a two-ended scheme.
    if (!twoEnded)
        sheet.hideRow(8);
    // An error run shows its message on row 10 and no calculated sections.
    if (m_variant == Variant::Error) {
        sheet.text(10, 1, m_run.messages[1]);
        return;
    }
    writePowers(sheet, 0, twoEnded);

    // Each steady block takes 5 rows from row 15, so b shifts every section below it. With 2
    // cycles, b = 10: instant values fill rows 25–29, segment rows 31–45, cycle blocks start at 46
    // and 52, and the problems start at 58 = 11 × 2 + 36.
    const int b = 5 * m_cycles;
    writeSteadyValues(sheet);
    // A block shows the initial per-wire currents; a full report shows each phase's largest cycle
    // current per wire.
    writeInstantValues(sheet, b + 15, m_block ? PerWire::Initial : PerWire::LargestCycle, 1);
    writeSegments(sheet, b);
    writeCycles(sheet, b);
    keepSegmentColumns(sheet, m_count);
    writeProblems(sheet);
    // The power table sheet comes last, and only in a full report when the host marks the run as a
    // rectifier run.
    if (!m_block && m_host.rectifierRun())
        writePowerTable(sheet);
}

double CReportDC::lineLength() const
{
    // A full report shows the host's line length, while a block sums the lengths of its own
    // segments.
    if (!m_block)
        return m_host.lineLength();
    double sum = 0;
    for (int k = 0; k < m_count; ++k)
        sum += m_run.segments[k].length;
    return sum;
}

double CReportDC::icedLength() const
{
    // Same rule as lineLength, summing the iced lengths Lgu instead.
    if (!m_block)
        return m_host.icedLength();
    double sum = 0;
    for (int k = 0; k < m_count; ++k)
        sum += m_run.segments[k].Lgu;
    return sum;
}

void CReportDC::writeInputs(CReportLayout &sheet) const
{
    sheet.text(4, 1, QStringLiteral("Длина линии, км:"), fmt6);
    sheet.text(5, 1, QStringLiteral("Длина гололедного участка, км:"), fmt6);
    sheet.text(6, 1, QStringLiteral("Схема плавки:"), fmt6);
    sheet.number(4, 2, lineLength());
    sheet.number(5, 2, icedLength());
    sheet.text(6, 2, m_block ? m_block->schemeText : m_host.schemeText());
}

void CReportDC::writeSupply(CReportLayout &sheet, int shift, bool earthed) const
{
    // Only the first melting set-up is read.
    const MeltingParams &mp = m_run.params[0];
    const int r = 7 + shift;
    // An error run shows the system and reactor reactances, with values in columns 2 and 6.
    // Otherwise column 2 stays free for the supply voltages that writePowers fills in, and the
    // system reactances move to columns 5 and 6.
    if (m_variant == Variant::Error) {
        sheet.text(r, 1, QStringLiteral("X сис1,Ом:"), fmt6);
        sheet.text(r + 1, 1, QStringLiteral("X сис2,Ом:"), fmt6);
        sheet.text(r, 5, QStringLiteral("X реак1,Ом:"), fmt6);
        sheet.text(r + 1, 5, QStringLiteral("X реак2,Ом:"), fmt6);
        sheet.number(r, 2, mp.xSys1);
        sheet.number(r + 1, 2, mp.xSys2);
        sheet.number(r, 6, mp.xReak1);
        sheet.number(r + 1, 6, mp.xReak2);
    } else {
        sheet.text(r, 1, QStringLiteral("Фактическое напряжение питания ВУПГ1, кВ:"), fmt6);
        sheet.text(r + 1, 1, QStringLiteral("Фактическое напряжение питания ВУПГ2, кВ:"), fmt6);
        sheet.text(r, 5, QStringLiteral("X сис1,Ом:"), fmt6);
        sheet.text(r + 1, 5, QStringLiteral("X сис2,Ом:"), fmt6);
        sheet.number(r, 6, mp.xSys1);
        sheet.number(r + 1, 6, mp.xSys2);
    }
    // Earth resistances go in columns 8 and 9 of the same two rows.
    if (earthed) {
        sheet.text(r, 8, QStringLiteral("R заз1,Ом:"), fmt6);
        sheet.text(r + 1, 8, QStringLiteral("R заз2,Ом:"), fmt6);
        sheet.number(r, 9, mp.rZaz1);
        sheet.number(r + 1, 9, mp.rZaz2);
    }
}

void CReportDC::writePowers(CReportLayout &sheet, int shift, bool secondEnd) const
{
    // The error variant writes nothing here.
    if (m_variant == Variant::Rectifier)
        writeRectifierPowers(sheet, shift, secondEnd);
    else if (m_variant == Variant::Dc)
        writeDcPowers(sheet, shift, secondEnd);
}

void CReportDC::writeRectifierPowers(CReportLayout &sheet, int shift, bool secondEnd) const
{
    const DcResult &u1 = m_run.unit1;
    const DcResult &u2 = m_run.unit2;
    const bool twoEnded = isTwoEnded(m_scheme);
    // m is 2 for a doubled scheme and scales the circuit voltage and the melting powers; halve,
    // set below, divides unit 1's maximum power by 2 for a halved scheme.
    const double m = isDoubled(m_scheme) ? 2 : 1;
    const int r = 7 + shift;

    sheet.number(r, 2, u1.uAc / 1000, fmt18);
    if (secondEnd)
        writeSecondEndVoltage(sheet, r + 1);
    sheet.text(r + 2, 1,
               QStringLiteral("Напряжение контура плавки постоянного тока в установившемся режиме, кВ:"), fmt8);
    // The label wraps onto a second line, which spreadsheet programs do not make room for.
    sheet.rowHeight(r + 2, 30);
    // Sum of both units' rectified voltages, each doubled for a doubled scheme: ud values 10000
    // and 12000 give 22000, or 44000 when doubled.
    sheet.number(r + 2, 2, m * u1.ud + m * u2.ud, fmt18);

    // Unit 1 headings take columns 2–4; unit 2 headings take columns 5–7 when the scheme is
    // two-ended.
    const QStringList units1{QStringLiteral("1ПС,МВт"), QStringLiteral("1ПС,МВАР"), QStringLiteral("1ПС,МВА")};
    const QStringList units2{QStringLiteral("2ПС,МВт"), QStringLiteral("2ПС,МВАР"), QStringLiteral("2ПС,МВА")};
    for (int c = 0; c < 3; ++c) {
        sheet.text(r + 3, 2 + c, units1[c], fmt18);
        if (twoEnded)
            sheet.text(r + 3, 5 + c, units2[c], fmt18);
    }
    sheet.text(r + 4, 1, QStringLiteral("Максимальная мощность одной ВУПГ:"), fmt19);
    sheet.text(r + 5, 1, QStringLiteral("Мощность плавки:"), fmt19);

    const double halve = isHalved(m_scheme) ? 2 : 1;
    // For a doubled, not halved scheme with unit 1 p 5, q 3, s 6, the unit maximum is 5, 3, 3 and
    // the melting power is 10, 6, 6. Unit 2 is never divided by halve.
    const double unitMax1[] = {u1.p / halve, u1.q / halve, u1.s / (halve * m)};
    const double melting1[] = {u1.p * m, u1.q * m, u1.s};
    const double unitMax2[] = {u2.p, u2.q, u2.s / m};
    const double melting2[] = {u2.p * m, u2.q * m, u2.s};
    for (int c = 0; c < 3; ++c) {
        sheet.number(r + 4, 2 + c, unitMax1[c], fmt18);
        sheet.number(r + 5, 2 + c, melting1[c], fmt18);
        if (twoEnded) {
            sheet.number(r + 4, 5 + c, unitMax2[c], fmt18);
            sheet.number(r + 5, 5 + c, melting2[c], fmt18);
        }
    }
}

void CReportDC::writeDcPowers(CReportLayout &sheet, int shift, bool secondEnd) const
{
    const MeltingParams &mp = m_run.params[0];
    const int r = 7 + shift;
    // Plain DC shows the set line voltage instead of a unit's AC voltage.
    sheet.number(r, 2, mp.uLin1);
    if (secondEnd)
        writeSecondEndVoltage(sheet, r + 1);
    sheet.text(r + 2, 1, QStringLiteral("Максимальная мощность плавки, МВт:"), fmt6);
    sheet.text(r + 3, 1, QStringLiteral("Установившаяся мощность плавки, МВт:"), fmt6);
    sheet.number(r + 2, 2, m_run.state->maxPower, fmt28);
    sheet.number(r + 3, 2, m_run.state->steadyPower, fmt28);
    // Blocks beside it may show rectifier powers on these rows.
    if (!m_block) {
        sheet.hideRow(r + 4);
        sheet.hideRow(r + 5);
    }
}

void CReportDC::writeSecondEndVoltage(CReportLayout &sheet, int row) const
{
    // A block shows the second unit's voltage whenever that unit found a regime.
    const bool fromUnit = m_block ? m_run.unit2.p != 0 : m_variant == Variant::Rectifier;
    // A full report uses unit 2's AC voltage only for a rectifier run; otherwise it shows the set
    // second line voltage uLin2.
    if (fromUnit)
        sheet.number(row, 2, m_run.unit2.uAc / 1000, fmt18);
    else
        sheet.number(row, 2, m_run.params[0].uLin2);
}

void CReportDC::writeSteadyValues(CReportLayout &sheet) const
{
    const CycleState &cs = *m_run.state;
    const CycleTotals &ct = *m_run.totals;
    const double w = m_count > 0 ? m_run.segments[0].p_count : 1;

    sheet.merge(13, 1, 13, 8);
    sheet.merge(14, 1, 14, 8);
    sheet.text(13, 1, QStringLiteral("Расчетные параметры плавки гололеда"), fmt0);
    sheet.text(14, 1, QStringLiteral("Установившиеся значения"), fmt0);
    // The headings stay with the first cycle.
    sheet.keepRowsOnOnePage(13, m_cycles > 0 ? 19 : 14);
    for (int i = 1; i <= m_cycles; ++i) {
        // Cycle i takes 5 rows from 15 + 5(i − 1): cycle 1 uses rows 15–19 and cycle 2 uses rows
        // 20–24.
        const int r = 15 + 5 * (i - 1);
        sheet.keepRowsOnOnePage(r, r + 4);
        sheet.merge(r, 1, r, 8);
        sheet.text(r, 1, QString::number(i) + kCycleCaption, fmt0);
        sheet.text(r + 1, 1, QStringLiteral("Полный установ. выпрямленный ток, А"), fmt6);
        sheet.text(r + 2, 1, QStringLiteral("Выпрямленный ток в одном проводе, А"), fmt6);
        sheet.text(r + 3, 1, QStringLiteral("Ток в земле, А"), fmt6);
        sheet.text(r + 4, 1, QStringLiteral("Установившийся фазный ток ~I, А"), fmt6);
        const double phases[] = {ct.currentA[i - 1], ct.currentB[i - 1], ct.currentC[i - 1]};
        const QString names[] = {QStringLiteral("Ia="), QStringLiteral("Ib="), QStringLiteral("Ic=")};
        for (int p = 0; p < 3; ++p) {
            sheet.text(r + 1, 2 + 2 * p, names[p], fmt6);
            sheet.text(r + 2, 2 + 2 * p, names[p], fmt6);
            sheet.number(r + 1, 3 + 2 * p, phases[p], fmt29);
            // The per-wire value divides the phase current by the first segment's p_count, or by 1
            // when there are no segments.
            sheet.number(r + 2, 3 + 2 * p, phases[p] / w, fmt29);
        }
        sheet.text(r + 3, 2, QStringLiteral("Iз="), fmt6);
        sheet.number(r + 3, 3, ct.earthCurrent[i - 1], fmt29);
        sheet.number(r + 4, 2, cs.lastAcCurrent[i - 1], fmt29);
        // The earth row is hidden unless both the start earth current and this cycle's earth
        // current are above zero, and also when either value is NaN.
        if (!(ct.startEarthCurrent > 0) || !(ct.earthCurrent[i - 1] > 0))
            sheet.hideRow(r + 3);
    }
}

void CReportDC::writeInstantValues(CReportLayout &sheet, int r, PerWire perWire, double earthRowHeight) const
{
    const CycleTotals &ct = *m_run.totals;
    const double w = m_count > 0 ? m_run.segments[0].p_count : 1;

    sheet.keepRowsOnOnePage(r, r + 4);
    sheet.merge(r, 1, r, 8);
    sheet.text(r, 1, QStringLiteral("Мгновенные значения"), fmt0);
    sheet.text(r + 1, 1, QStringLiteral("Полный нач. выпрямленный ток, А"), fmt6);
    sheet.text(r + 2, 1, QStringLiteral("Выпрямленный ток в одном проводе, А"), fmt6);
    sheet.text(r + 3, 1, QStringLiteral("Ток в земле, А"), fmt6);
    sheet.text(r + 4, 1, QStringLiteral("Начальный фазный ток ~I, А"), fmt6);
    const double starts[] = {ct.startCurrentA, ct.startCurrentB, ct.startCurrentC};
    // CRasPG::maxOfArray takes the largest of the first m_cycles currents of each phase, which is
    // then divided by w.
    const double largest[] = {CRasPG::maxOfArray(ct.currentA, m_cycles) / w,
                              CRasPG::maxOfArray(ct.currentB, m_cycles) / w,
                              CRasPG::maxOfArray(ct.currentC, m_cycles) / w};
    const double initial[] = {ct.startWireCurrentA, ct.startWireCurrentB, ct.startWireCurrentC};
    const double *wires = perWire == PerWire::Initial ? initial : largest;
    const QString names[] = {QStringLiteral("Ia="), QStringLiteral("Ib="), QStringLiteral("Ic=")};
    // Right-aligned like the steady values: left-aligned they would run on from the label before them.
    for (int p = 0; p < 3; ++p) {
        sheet.text(r + 1, 2 + 2 * p, names[p], fmt6);
        sheet.text(r + 2, 2 + 2 * p, names[p], fmt6);
        sheet.number(r + 1, 3 + 2 * p, starts[p], fmt29);
        sheet.number(r + 2, 3 + 2 * p, wires[p], fmt29);
    }
    sheet.text(r + 3, 2, QStringLiteral("Iз="), fmt6);
    sheet.number(r + 3, 3, ct.startEarthCurrent, fmt29);
    sheet.number(r + 4, 2, ct.startAcCurrent, fmt29);
    // The earth row hides when the start earth current is not above zero, passing along the
    // caller's earthRowHeight.
    if (!(ct.startEarthCurrent > 0))
        sheet.hideRow(r + 3, earthRowHeight);
}

void CReportDC::keepSegmentColumns(CReportLayout &sheet, int count)
{
    // Columns 1–9 hold the labels and the first four segments' pairs and are kept on one page;
    // each segment's pair is then kept together so no page splits it.
    sheet.keepColumnsOnOnePage(1, 9);
    for (int k = 1; k <= count; ++k)
        sheet.keepColumnsOnOnePage(2 * k, 2 * k + 1);
}

void CReportDC::pairNumber(CReportLayout &sheet, int row, int k, double value, const CXlsxFormat &mergeFormat,
                           const CXlsxFormat &valueFormat)
{
    // The value is written into the first cell of the merged pair.
    sheet.merge(row, 2 * k, row, 2 * k + 1, mergeFormat);
    sheet.number(row, 2 * k, value, valueFormat);
}

void CReportDC::pairText(CReportLayout &sheet, int row, int k, const QString &text, const CXlsxFormat &format)
{
    sheet.merge(row, 2 * k, row, 2 * k + 1, format);
    sheet.text(row, 2 * k, text, format);
}

QStringList CReportDC::segmentLabels(double nominTime)
{
    // The order matches the rows of writeSegments, from b + 21 to b + 35. The nominal time prints
    // with up to 6 significant digits, so 60 gives "Ток 60-минутной плавки, А:".
    return {
        QStringLiteral("№ участка:"),
        QStringLiteral("Имя участка:"),
        QStringLiteral("ДО:"),
        QStringLiteral("Тип провода:"),
        QStringLiteral("Температура воздуха:"),
        QStringLiteral("Скорость ветра:"),
        QStringLiteral("Угол атаки ветра:"),
        QStringLiteral("Диаметр голедной муфты, см:"),
        QStringLiteral("Толщина стенки гололеда, см:"),
        QStringLiteral("Вес 1м голедной муфты, кг:"),
        QStringLiteral("Удельный вес гололеда, г/см3:"),
        QStringLiteral("Макс. допустимый ток одного провода, А:"),
        QStringLiteral("Ток ") + QString::number(nominTime, 'g', 6) + QStringLiteral("-минутной плавки, А:"),
        QStringLiteral("Ток преп.образ.гололеда, А:"),
        QStringLiteral("Макс. допустимая температура провода, °С:"),
    };
}

void CReportDC::writeSegments(CReportLayout &sheet, int b) const
{
    const CycleState &cs = *m_run.state;
    const CycleTotals &ct = *m_run.totals;
    const QStringList labels = segmentLabels(m_nominTime);
    // The 15 label rows, b + 21 to b + 35, print on one page.
    sheet.keepRowsOnOnePage(b + 21, b + 20 + labels.size());
    for (int i = 0; i < labels.size(); ++i)
        sheet.text(b + 21 + i, 1, labels[i], fmt14);
    // Row b + 23 holds the ДО label and stays hidden.
    sheet.hideRow(b + 23);

    for (int k = 1; k <= m_count; ++k) {
        const SegmentCalcData &seg = m_run.segments[k - 1];
        // D is the outer diameter of the ice sleeve: the wire diameter plus two ice walls.
        const double D = 2 * seg.bg + seg.dpr;
        const double d = seg.dpr;
        // π as 3.1415, as the weight has always been shown.
        const double sleeveWeight = seg.gamma / 10 * 3.1415 * 0.25 * (D * D - d * d);
        pairNumber(sheet, b + 21, k, k, fmt14, fmt14);
        pairText(sheet, b + 22, k, segmentName(k - 1), fmt18);
        pairText(sheet, b + 24, k, wireText(seg), fmt18);
        pairNumber(sheet, b + 25, k, seg.T, fmt20, fmt20);
        pairNumber(sheet, b + 26, k, seg.Vv, fmt20, fmt20);
        // Angles above 180 are reduced by 180, so 270 is shown as 90.
        pairNumber(sheet, b + 27, k, seg.Ang > 180 ? seg.Ang - 180 : seg.Ang, fmt20, fmt20);
        pairNumber(sheet, b + 28, k, D, fmt18, fmt18);
        pairNumber(sheet, b + 29, k, seg.bg, fmt18, fmt18);
        pairNumber(sheet, b + 30, k, sleeveWeight, fmt18, fmt18);
        pairNumber(sheet, b + 31, k, seg.gamma, fmt18, fmt18);
        pairNumber(sheet, b + 32, k, cs.admissibleCurrent[k - 1], fmt20, fmt20);
        // The engine searches the nominal-time current of the first three segments only.
        if (k <= 3)
            pairNumber(sheet, b + 33, k, ct.foundCurrent[k - 1], fmt20, fmt20);
        else
            sheet.merge(b + 33, 2 * k, b + 33, 2 * k + 1, fmt20);
        pairNumber(sheet, b + 34, k, cs.antiIcingCurrent[k - 1], fmt20, fmt20);
        // The last label row shows the segment's maxTempInLongTime.
        pairNumber(sheet, b + 35, k, seg.maxTempInLongTime, fmt20, fmt20);
    }
}

void CReportDC::writeCycles(CReportLayout &sheet, int b) const
{
    // Cycle blocks take 6 rows each from b + 36, and each is numbered and filled from the same
    // cycle.
    for (int j = 1; j <= m_cycles; ++j)
        writeCycleBlock(sheet, b + 36 + 6 * (j - 1), j, j - 1, fmt20);
}

void CReportDC::writeCycleBlock(CReportLayout &sheet, int r, int number, int cycle,
                                const CXlsxFormat &cellFormat) const
{
    const CycleState &cs = *m_run.state;
    const CycleTotals &ct = *m_run.totals;
    // Segment columns end at 2 × count + 1; with no segments that is column 1, and the caption
    // rows are not merged.
    const int lastColumn = 2 * m_count + 1;
    sheet.keepRowsOnOnePage(r, r + 5);
    if (lastColumn > 1) {
        sheet.merge(r, 1, r, lastColumn, fmt17);
        sheet.merge(r + 1, 2, r + 1, lastColumn, fmt17);
    }
    sheet.text(r, 1, QString::number(number) + kCycleCaption, fmt0);
    sheet.text(r + 1, 1, QStringLiteral("Температура провода без гололеда"), fmt17);
    sheet.text(r + 2, 1, QStringLiteral("в фазе А:"), fmt14);
    sheet.text(r + 3, 1, QStringLiteral("в фазе В:"), fmt14);
    sheet.text(r + 4, 1, QStringLiteral("в фазе С:"), fmt14);
    sheet.text(r + 5, 1, QStringLiteral("Время плавки, мин:"), fmt14);
    for (int k = 1; k <= m_count; ++k) {
        pairNumber(sheet, r + 2, k, ct.tempA[cycle][k - 1], cellFormat, cellFormat);
        pairNumber(sheet, r + 3, k, ct.tempB[cycle][k - 1], cellFormat, cellFormat);
        pairNumber(sheet, r + 4, k, ct.tempC[cycle][k - 1], cellFormat, cellFormat);
        const double time = cs.meltingTime[cycle][k - 1];
        // The no-ice test comes first, so a segment without ice shows Плавки нет whatever time it
        // holds. The engine's −1 marks a time above the maximum and is shown as text instead.
        if (m_run.segments[k - 1].Lgu <= 0) {
            pairText(sheet, r + 5, k, QStringLiteral("Плавки нет"), cellFormat);
        } else if (time == -1) {
            sheet.merge(r + 5, 2 * k, r + 5, 2 * k + 1, cellFormat);
            sheet.text(r + 5, 2 * k, QStringLiteral("больше ") + maxTimeText(), fmt18);
        } else {
            pairNumber(sheet, r + 5, k, time, cellFormat, cellFormat);
        }
    }
}

QVector<QStringList> CReportDC::problemsBySegment() const
{
    const CycleState &cs = *m_run.state;
    const CycleTotals &ct = *m_run.totals;
    QVector<QStringList> problems;
    for (int k = 1; k <= m_count; ++k) {
        // Stops count units from 1, so they are matched against k rather than k − 1.
        const bool interrupted = m_run.stops.contains(k);
        const bool overCurrent = dcOverCurrent(cs, ct, k - 1);
        const bool tooLong = overTime(k);
        // Only segments with at least one problem get an entry: a heading line followed by one
        // line per problem.
        if (!interrupted && !overCurrent && !tooLong)
            continue;
        QStringList lines{QStringLiteral("Участок ") + segmentName(k - 1) + QStringLiteral(" содержит следующие ошибки:")};
        if (interrupted)
            lines << QStringLiteral("- Расчет прерван пользователем");
        if (overCurrent)
            lines << QStringLiteral("- Ток плавки гололёда больше максимально допустимого тока провода.");
        if (tooLong)
            lines << QStringLiteral("- Время плавки выходит за допустимый диапазон (более ") + maxTimeText()
                         + QStringLiteral(" минут).");
        problems << lines;
    }
    return problems;
}

void CReportDC::writeProblems(CReportLayout &sheet) const
{
    // The list starts right below the last cycle block, since the blocks end at row 11 × cycles +
    // 35.
    writeProblemLines(sheet, 11 * m_cycles + 36, 1, problemsBySegment());
}

bool CReportDC::overTime(int k) const
{
    // A segment without ice has no melting time, and only the cycles of this run count.
    const CycleState &cs = *m_run.state;
    if (m_run.segments[k - 1].Lgu <= 0)
        return false;
    // A block tests cycle 1, where the engine writes -1 for a time above the maximum.
    if (m_block)
        return m_cycles > 0 && (cs.meltingTime[0][k - 1] == -1 || cs.meltingTime[0][k - 1] > maxTime());
    // A full report marks a segment when any cycle of the run holds −1 for it.
    for (int j = 0; j < m_cycles; ++j)
        if (cs.meltingTime[j][k - 1] == -1)
            return true;
    return false;
}

void CReportDC::writePowerTable(CReportLayout &sheet) const
{
    sheet.addSheet(QStringLiteral("Таблица"));
    const QStringList captions{QStringLiteral("Время (мин)"), QStringLiteral("Активная (P)"),
                               QStringLiteral("Реактивная (Q)"), QStringLiteral("Полная (S)")};
    for (int c = 0; c < 4; ++c)
        sheet.text(1, c + 1, captions[c], fmt0);
    sheet.columnWidths(1, {15, 15, 15, 15});
    // The run's p, q and s series are dereferenced here; p alone decides how many rows are
    // written.
    const QVector<double> &p = *m_run.p;
    // Minutes without a rectifier regime have no Q and S.
    const auto power = [&sheet](int row, int column, const std::optional<double> &value) {
        if (value)
            sheet.number(row, column, *value / 1000000);
        else
            sheet.text(row, column, QStringLiteral("-"));
    };
    // Row i + 1 shows minute i, starting from index 1, so index 0 is never written. The time is
    // written as i + 0.01, for example 5.01 for minute 5.
    for (int i = 1; i < p.size(); ++i) {
        sheet.number(i + 1, 1, i + 0.01);
        // Every power in the table is divided by 1,000,000.
        sheet.number(i + 1, 2, p[i] / 1000000);
        power(i + 1, 3, m_run.q->value(i));
        power(i + 1, 4, m_run.s->value(i));
    }
}
