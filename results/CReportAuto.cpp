/*
 * Writes the report of an automatic scheme choice. fill walks the schemes in order and, for each
 * of a scheme's four results, selects the summary sheet to write its row through writeSummaryRow,
 * then selects the scheme's own sheet to write a DC-style block through writeRunBlock.
 * writeSummaryRow returns the time that may count as the shortest; fill keeps the least of these
 * and marks its row, or writes a note when none qualifies. segmentsOf and blockColumn map a result
 * index to its segment records and to its column on the scheme sheet.
 */
#include "results/CReportAuto.h"

#include "calc/CRasPG.h"
#include "results/CReportDC.h"
#include "results/IResultsHost.h"
#include "results/SegmentFaults.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kSummary = QStringLiteral("Отчет");

// The limit the melting-time requirements set, whatever the configured maximum.
constexpr double kRequiredMinutes = 60;

// The summary's last column, that of its head; problem texts wrap up to it.
constexpr int kSummaryLastColumn = 8;

const char *const kTimeLabels[] = {
    "Время плавки неуправляемой ВУ и нормальными условиями охлаждения провода, мин:",
    "Время плавки управляемой ВУ и нормальными условиями охлаждения провода, мин:",
    "Время плавки неуправляемой ВУ и наихудшими условиями охлаждения провода, мин:",
    "Время плавки управляемой ВУ и наихудшими условиями охлаждения провода, мин:",
};

const char *const kBlockCaptions[] = {
    "Неуправляемая ВУ, нормальные условия охлаждения провода",
    "Управляемая ВУ, нормальные условия охлаждения провода",
    "Неуправляемая ВУ, наихудшие условия охлаждения провода",
    "Управляемая ВУ, наихудшие условия охлаждения провода",
};

// Each scheme needs one segment list and two names, so the count is the smaller of the two;
// surplus entries in the longer list are ignored.
int schemesIn(const CReportAuto::Results &results)
{
    return std::min(int(results.segmentRows.size()), int(results.schemeNames.size() / 2));
}

} // namespace

CReportAuto::CReportAuto(const IResultsHost &host, const Results &results)
    : CReportBase(host)
    , m_results(results)
    , m_count(qBound(0, results.count, kMaxSegments))
    , m_schemes(schemesIn(results))
{
}

bool CReportAuto::write(const QString &path, QString &error) const
{
    // The load sheet shows the segments of the last scheme.
    const SegmentCalcData *lastSegments = m_schemes > 0 ? segmentsOf(m_schemes - 1, 0) : nullptr;
    // With no scheme, or too few records in the last scheme, the load sheet gets count 0 and null.
    return writeWorkbook(path, lastSegments ? m_count : 0, lastSegments,
                         [this](CReportLayout &sheet) { fill(sheet); }, error);
}

void CReportAuto::fill(CReportLayout &sheet) const
{
    sheet.columnWidths(1, {83, 10});
    sheet.columnWidths(4, {30});
    writeHead(sheet, QStringLiteral("Расчет параметров плавки гололеда"), 1, kSummaryLastColumn, kSummaryLastColumn);

    // Any positive time below this start value replaces it; results returning -1 or 0 never
    // compete.
    double shortest = 1000000;
    int shortestRow = 0;
    for (int i = 0; i < m_schemes; ++i) {
        sheet.addSheet(m_results.schemeNames[2 * i]);
        for (int j = 0; j < 4; ++j) {
            sheet.selectSheet(kSummary);
            const double time = writeSummaryRow(sheet, i, j);
            // On equal times the earlier result stays the shortest.
            if (time > 0 && time < shortest) {
                shortest = time;
                // The summary row of result j of scheme i: the scheme line is at 4 + 5i, and its
                // four times are in the rows below it.
                shortestRow = 4 + 5 * i + 1 + j;
            }
            sheet.selectSheet(m_results.schemeNames[2 * i]);
            writeRunBlock(sheet, i, j);
        }
        // On paper each result reads on pages of its own, under the titles and its caption.
        sheet.printColumnBlocks({blockColumn(1), blockColumn(2), blockColumn(3)});
        sheet.repeatRowsOnEveryPage(1, 3);
    }
    sheet.selectSheet(kSummary);
    // shortestRow stays 0 when no result qualified; the note then goes to row 4 + 5·schemes,
    // directly below the last scheme.
    if (shortestRow > 0)
        sheet.text(shortestRow, 4, QStringLiteral("Минимальное время плавки"), fmt4);
    else
        sheet.wrappedText(
            4 + 5 * m_schemes, 1, kSummaryLastColumn,
            QStringLiteral("Минимальное время плавки не определено: ни одна схема не удовлетворяет требованиям"), fmt3);
}

double CReportAuto::writeSummaryRow(CReportLayout &sheet, int i, int j) const
{
    // Each scheme takes five rows from row 4. The scheme line and the labels are written again on
    // each of the four calls, with the same values.
    const int s = 4 + 5 * i;
    // On paper a scheme's line and its four times share a page.
    sheet.keepRowsOnOnePage(s, s + 4);
    sheet.text(s, 1, QStringLiteral("Схема плавки:"), fmt0);
    for (int r = 0; r < 4; ++r)
        sheet.text(s + 1 + r, 1, QString::fromUtf8(kTimeLabels[r]), fmt6);
    sheet.text(s, 2, m_results.schemeNames[2 * i + 1]);
    sheet.text(s, 7, m_results.schemeNames[2 * i]);

    const int row = s + 1 + j;
    const int result = 4 * i + j;
    // value() yields an empty string, or a default CycleState or CycleTotals, for an index past
    // the list's end, so a missing entry reads as a result without a message.
    const QString message = m_results.messages.value(result);
    // A result with a message has no times: the message goes red across the row, and the result
    // cannot be the shortest.
    if (!message.isEmpty()) {
        sheet.wrappedText(row, 4, kSummaryLastColumn, message, fmt3);
        return -1;
    }
    const CycleState state = m_results.runStates.value(result);
    const CycleTotals totals = m_results.runTotals.value(result);
    // The cycle count is clamped so that the meltingTime table is read only within kMaxCycles
    // rows.
    const int cycles = qBound(0, int(state.cycleCount), kMaxCycles);
    double time = 0;
    bool notFreed = false;
    bool tooLong = false;
    // The result's time is the longest segment time over all cycles: cycles whose longest times
    // are 12 and 25 give 25. A -1 marks a segment not freed and ends that cycle's scan.
    for (int cycle = 0; cycle < cycles; ++cycle) {
        double longest = 0;
        for (int k = 0; k < m_count; ++k) {
            const double minutes = state.meltingTime[cycle][k];
            if (minutes == -1) {
                notFreed = true;
                break;
            }
            // The test uses the fixed 60 minutes, not the configured maximum: with a maximum of
            // 90, a time of 70 still fails.
            tooLong = tooLong || minutes > kRequiredMinutes;
            longest = std::max(longest, minutes);
        }
        time = std::max(time, longest);
    }
    bool overCurrent = false;
    for (int k = 0; k < m_count; ++k)
        overCurrent = overCurrent || dcOverCurrent(state, totals, k);
    QString faults;
    if (tooLong)
        faults = QStringLiteral("Не соответствует требованиям");
    if (overCurrent)
        faults += faults.isEmpty() ? QStringLiteral("Ток плавки гололёда больше максимально допустимого тока провода")
                                   : QStringLiteral("; ток плавки гололёда больше максимально допустимого тока провода");
    if (!faults.isEmpty())
        sheet.wrappedText(row, 4, kSummaryLastColumn, faults, fmt3);
    // A segment not freed within the maximum time has no melting time to compare.
    if (notFreed) {
        // The configured maximum is shown truncated to whole minutes, so 90.7 gives "Более 90
        // минут"; any faults were already written in column 4.
        sheet.text(row, 2, QStringLiteral("Более %1 минут").arg(std::trunc(maxTime()), 0, 'f', 0));
        return -1;
    }
    sheet.number(row, 2, time);
    // Only a result without faults may be the shortest.
    return faults.isEmpty() ? time : -1;
}

int CReportAuto::blockColumn(int j) const
{
    // Blocks of more than four segments would reach into the next one.
    const int stride = m_count <= 4 ? 9 : 2 * m_count + 2;
    return 1 + stride * j;
}

const SegmentCalcData *CReportAuto::segmentsOf(int i, int j) const
{
    const QVector<SegmentCalcData> &rows = m_results.segmentRows[i];
    // Results 0 and 1 read the first count records (normal cooling), and results 2 and 3 read the
    // next count records (worst cooling). Null when the scheme's list is too short for that half.
    const int first = j < 2 ? 0 : m_count;
    return first + m_count <= rows.size() ? rows.constData() + first : nullptr;
}

void CReportAuto::writeRunBlock(CReportLayout &sheet, int i, int j) const
{
    const SegmentCalcData *segments = segmentsOf(i, j);
    // A missing half drops only this block; the summary row was already written.
    if (!segments)
        return;
    const int result = 4 * i + j;
    const CycleState state = m_results.runStates.value(result);
    const CycleTotals totals = m_results.runTotals.value(result);
    CReportDC::Run run;
    run.count = m_count;
    run.segments = segments;
    run.params = m_results.params;
    run.state = &state;
    run.totals = &totals;
    // Only the second of the two message slots carries this result's message.
    run.messages = {QString(), m_results.messages.value(result)};
    run.unit1 = m_results.units1.value(result);
    run.unit2 = m_results.units2.value(result);
    run.stops = m_results.runStops.value(result);

    CReportDC::Block block;
    block.firstColumn = blockColumn(j);
    block.caption = QString::fromUtf8(kBlockCaptions[j]);
    block.schemeText = m_results.schemeNames[2 * i + 1];
    // The scheme code comes from the key at 2i; the description at 2i + 1 is only displayed.
    block.scheme = CRasPG::schemeCode(m_results.schemeNames[2 * i]);
    CReportDC(m_host, run, block).writeBlock(sheet);
}
