/*
 * Keeps a by-segment run's records and writes its workbook by passing the subclass's fill to
 * writeWorkbook; the segment count is first clamped to 0..AcResults::kSlots.
 */
#include "results/CReportBySegment.h"

CReportBySegment::CReportBySegment(const IResultsHost &host, int count, const SegmentCalcData *segments,
                                   const MeltingParams *params, const AcResults &results)
    : CReportBase(host)
    , m_count(qBound(0, count, int(AcResults::kSlots)))
    , m_segments(segments)
    , m_params(params)
    , m_results(results)
{
}

bool CReportBySegment::write(const QString &path, QString &error) const
{
    return writeWorkbook(path, m_count, m_segments, [this](CReportLayout &sheet) { fill(sheet); }, error);
}
